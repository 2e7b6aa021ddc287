# The sanitizers' options of a sanitized run, in one place: the run (tools/sanitizers/run.sh)
# and the death mark's check (tests/tooling/check_deathmark.sh) both source this file.
#
# AddressSanitizer writes each report to a file of its own in the folder (log_path), so that one
# in a forked child or in a program a test starts is seen whatever its output;
# UndefinedBehaviorSanitizer beside it writes to the output alone, which the run keeps whole and
# searches. Where a sanitizer ends a process, the program leaves a mark in the folder too
# (deathmark.cpp). An abort is a report as well (a failed assert, the standard library's
# checks). Leaks are not judged: Qt and fontconfig keep memory until exit.

# sanitizer_carries PATH: whether the options can carry PATH. The runtimes take the path quoted,
# so that a blank, a colon or a comma in it works; a quote mark cannot be carried.
sanitizer_carries() {
  [[ $1 != *[\'\"]* ]]
}

# sanitizer_tmp_carried: whether a folder made in TMPDIR (or /tmp) can be carried; where it
# cannot, says so.
sanitizer_tmp_carried() {
  sanitizer_carries "${TMPDIR:-/tmp}" && return
  echo "SANITIZE=1: the temporary folder \"${TMPDIR:-/tmp}\" holds a quote mark, which the sanitizers' options cannot carry; set TMPDIR to a folder without one" >&2
  return 1
}

# sanitizer_options FOLDER: exports the options that send reports and marks to FOLDER; where
# FOLDER cannot be carried, says so and fails.
sanitizer_options() {
  if ! sanitizer_carries "$1"; then
    echo "The folder \"$1\" holds a quote mark, which the sanitizers' options cannot carry." >&2
    return 1
  fi
  export QUINTARA_SANITIZER_MARKS=$1
  export ASAN_OPTIONS="detect_leaks=0:handle_abort=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=\"$1/report\""
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}
