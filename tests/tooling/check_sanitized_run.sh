#!/usr/bin/env bash
# Checks the sanitized run (tools/sanitizers/run.sh) on small runs of its own, one row a rule:
# a stand-in for ctest (standin_ctest.sh) leaves what the row's scene says, reports, marks and
# outputs, in a temporary folder whose path holds a blank, a comma and a colon; the row wants
# the run's exit status and lines.
#   check_sanitized_run.sh RUN_SCRIPT STANDIN LIBRARY SOURCE_DIR
# LIBRARY is framelib.cpp's library, for a frame read by addr2line.
set -euo pipefail
run=$(realpath "$1") standin=$(realpath "$2") library=$(realpath "$3") root=$(realpath "$4")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
# User 65534 may pass through, for the plain user's row.
chmod 0711 "$top"
tmp="$top/t a,b:c"
mkdir "$tmp"

failed=0
row=""
out=""
status=0
fail() {
  echo "$row: $*" >&2
  failed=1
}

# begin NAME: a new row, with a fresh build folder ($build) and scene ($scene).
begin() {
  row=$1
  build=$top/$row/build
  scene=$top/$row/scene
  mkdir -p "$build" "$scene"
}
# play [ARG...]: runs the sanitized run with the stand-in on the row's scene.
play() {
  status=0
  out=$(TMPDIR=$tmp STANDIN_SCENE=$scene JOBS=2 "$run" "$root" "$build" "$standin" "$@" 2>&1) ||
    status=$?
}
wants_status() {
  [ "$status" -eq "$1" ] || fail "exit $status, not $1"
}
# wants LINE...: each line as a whole line of the run's output.
wants() {
  local line
  for line in "$@"; do
    grep -q -x -F -e "$line" <<<"$out" || fail "no line \"$line\""
  done
}
# wants_none TEXT...: no line holds any TEXT.
wants_none() {
  local text
  for text in "$@"; do
    if grep -q -F -e "$text" <<<"$out"; then fail "a line holds \"$text\""; fi
  done
}
# ends: reports the row's failures with the run's output.
any_failed=0
ends() {
  if [ $failed -ne 0 ]; then
    echo "--- $row printed:" >&2
    sed 's/^/  | /' <<<"$out" >&2
    any_failed=1
  fi
  failed=0
}

outputs() {  # outputs TEXT: one test case whose output is TEXT, escaped as ctest writes it
  cat >"$scene/outputs.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Quintara" tests="1" failures="0" disabled="0" skipped="0" hostname="" time="0">
	<testcase name="area/tst_one" classname="area/tst_one" time="0.1" status="run">
		<system-out>$1</system-out>
	</testcase>
</testsuite>
EOF
}
clean_outputs() { outputs "PASS   : One::row()"; }

# A report, its kind and first frame in the source tree named, not a frame before or after it;
# the reports kept in the build folder, a stale report of an earlier run gone.
begin report
clean_outputs
cat >"$scene/report.4242" <<EOF
=================================================================
==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010
READ of size 4 at 0x602000000010 thread T0
    #0 0x7f0000001000 in memcpy (/nonexistent/libasan.so.8+0x10)
    #1 0x555500001000 in Plan::load() $root/src/scheduling/Plan.cpp:42
    #2 0x555500002000 in Tests::row() $root/tests/scheduling/tst_plan.cpp:7
SUMMARY: AddressSanitizer: heap-use-after-free $root/src/scheduling/Plan.cpp:42 in Plan::load()
EOF
mkdir -p "$build/sanitizer-reports"
: >"$build/sanitizer-reports/report.999"
play
wants_status 1
wants "=== $build/sanitizer-reports/report.4242" "The sanitizers reported:" \
      "SUMMARY: AddressSanitizer: heap-use-after-free $root/src/scheduling/Plan.cpp:42 in Plan::load()" \
      "    at #1 0x555500001000 in Plan::load() $root/src/scheduling/Plan.cpp:42"
wants_none "at #0" "at #2" "A sanitizer ended" "No report"
[ -f "$build/sanitizer-reports/report.4242" ] || fail "the report is not kept in the build folder"
[ ! -e "$build/sanitizer-reports/report.999" ] || fail "an earlier run's report is kept"
[ "$(stat -c %a "$build/sanitizer-reports" 2>/dev/null)" = 755 ] || fail "the kept folder is not 0755"
[ -z "$(ls -A "$tmp")" ] || fail "the run left $(ls -A "$tmp") in the temporary folder"
ends

# A frame the runtime could not read, read from its library and offset.
begin library
clean_outputs
symbol=$(nm --defined-only "$library" | grep -m1 ' T frameOfTheCheck$' || true)
[ -n "$symbol" ] || { echo "library: no frameOfTheCheck in $library" >&2; exit 1; }
offset=0x${symbol%% *}
cat >"$scene/report.4243" <<EOF
==4243==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x7ffc00000010
    #0 0x7f0000001000 (/nonexistent/libasan.so.8+0x10)
    #1 0x7f0000002000 ($library+$offset)
    #2 0x555500002000 in Tests::row() $root/tests/scheduling/tst_plan.cpp:7
SUMMARY: AddressSanitizer: stack-buffer-overflow ($library+$offset)
EOF
play
wants_status 1
wants "SUMMARY: AddressSanitizer: stack-buffer-overflow ($library+$offset)"
# The line is the function's first or its body's, as the build's optimisation has it.
out=$(sed -E 's/(framelib\.cpp):[0-9]+( \(discriminator [0-9]+\))?$/\1:LINE/' <<<"$out")
wants "    at #1 0x7f0000002000 ($library+$offset): frameOfTheCheck $root/tests/tooling/framelib.cpp:LINE"
ends

# A mark without its report: the process by its program.
begin mark
clean_outputs
echo /opt/quintara/tst_gone >"$scene/mark.777"
play
wants_status 1
wants "A sanitizer ended /opt/quintara/tst_gone (process 777)."
ends

# A mark beside its report: the report alone.
begin markedreport
clean_outputs
echo /opt/quintara/tst_freed >"$scene/mark.778"
printf '%s\n' "==778==ERROR: AddressSanitizer: SEGV on unknown address" \
  "SUMMARY: AddressSanitizer: SEGV ($root/src/shell/Plan.cpp:3)" >"$scene/report.778"
play
wants_status 1
wants "SUMMARY: AddressSanitizer: SEGV ($root/src/shell/Plan.cpp:3)"
wants_none "A sanitizer ended"
ends

# Undefined behaviour, printed in a test's output alone.
begin undefined
outputs "$root/src/shell/Plan.cpp:9:12: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type &apos;int&apos;
    #0 0x555500001000 in Plan::slot() $root/src/shell/Plan.cpp:9"
play
wants_status 1
wants "$root/src/shell/Plan.cpp:9:12: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type 'int'"
outputs "********* Start testing of One *********
$root/src/shell/Plan.cpp:9:12: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type &apos;int&apos;"
play
wants_status 1
wants "$root/src/shell/Plan.cpp:9:12: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type 'int'"
ends

# A report the runtime could not write.
begin unwritten
outputs "==5150==ERROR: Can&apos;t open file: /tmp/quintara-sanitizer.x/report.5150 (reason: 13)"
play
wants_status 1
wants "A report could not be written: Can't open file: /tmp/quintara-sanitizer.x/report.5150 (reason: 13)"
ends

# No outputs to search.
begin nooutputs
play
wants_status 1
wants "The run left no outputs to search for the sanitizers' reports ($build/sanitizer-reports/outputs.xml)."
ends

# Outputs without a test case: nothing ran.
begin notest
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<testsuite name="Quintara" tests="0" failures="0" disabled="0" skipped="0" hostname="" time="0">' \
  '</testsuite>' >"$scene/outputs.xml"
play
wants_status 1
wants "The run ran no test."
ends

# A failing test and no report: ctest's own status.
begin failing
outputs "FAIL!  : One::row() Compared values are not the same"
echo 8 >"$scene/status"
play
wants_status 8
wants_none "No report" "The sanitizers reported"
ends

# A clean run passes, with ./test's arguments given to ctest after the run's own.
begin clean
clean_outputs
play -R tst_one
wants_status 0
wants "No report of AddressSanitizer or UndefinedBehaviorSanitizer."
[ "$(tail -n 2 "$scene/args" 2>/dev/null | paste -s -d ' ' -)" = "-R tst_one" ] ||
  fail "ctest was not given the arguments: $(paste -s -d ' ' - <"$scene/args" 2>/dev/null)"
grep -q -x -e '--output-junit' "$scene/args" 2>/dev/null || fail "ctest was not given --output-junit"
ends

# A temporary folder whose path holds a quote mark: refused before ctest runs.
begin quoted
clean_outputs
mkdir "$top/it's"
status=0
out=$(TMPDIR="$top/it's" STANDIN_SCENE=$scene "$run" "$root" "$build" "$standin" 2>&1) || status=$?
wants_status 2
wants "SANITIZE=1: the temporary folder \"$top/it's\" holds a quote mark, which the sanitizers' options cannot carry; set TMPDIR to a folder without one"
[ ! -e "$scene/ran" ] || fail "ctest ran"
ends

# A child that became a plain user writes its report into the run's folder.
begin plainuser
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP plainuser: the check does not run as root, so it cannot become user 65534"
elif ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$tmp"; then
  echo "SKIP plainuser: user 65534 cannot reach $tmp (a folder above it is closed)"
else
  clean_outputs
  printf '%s\n' "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1" \
    "SUMMARY: AddressSanitizer: heap-buffer-overflow $root/src/shell/NewFile.cpp:5 in child" \
    >"$scene/plainuser"
  play
  wants_status 1
  wants "SUMMARY: AddressSanitizer: heap-buffer-overflow $root/src/shell/NewFile.cpp:5 in child"
  ends
fi

# Two runs of one build folder at once, the one started first ending last: each keeps its own
# reports, in a folder of its own, neither inside the other.
begin tworuns
first=$top/tworuns/first second=$top/tworuns/second
mkdir "$first" "$second"
for scene in "$first" "$second"; do
  clean_outputs
done
echo "SUMMARY: AddressSanitizer: SEGV in the first" >"$first/report.1001"
echo "SUMMARY: AddressSanitizer: SEGV in the second" >"$second/report.1002"
echo "$top/tworuns/go" >"$first/wait"
scene=$first
(play; printf '%s\n' "$status" "$out" >"$top/tworuns/firstrun") &
waiter=$!
for ((i = 0; i < 600; i++)); do
  [ -e "$first/ran" ] && break
  sleep 0.1
done
scene=$second
play
secondout=$out secondstatus=$status
: >"$top/tworuns/go"
wait $waiter
status=$(head -n1 "$top/tworuns/firstrun")
out=$(tail -n +2 "$top/tworuns/firstrun")
wants_status 1
wants "=== $build/sanitizer-reports/report.1001" "SUMMARY: AddressSanitizer: SEGV in the first"
out=$secondout status=$secondstatus
wants_status 1
wants "=== $build/sanitizer-reports-2/report.1002" "SUMMARY: AddressSanitizer: SEGV in the second"
for kept in sanitizer-reports:1001 sanitizer-reports-2:1002; do
  held=$(cd "$build/${kept%:*}" 2>/dev/null && ls -A | grep -v '^outputs.xml$' | paste -s -d ' ' -)
  [ "$held" = "report.${kept#*:}" ] || fail "${kept%:*} holds \"$held\", not report.${kept#*:}"
done
ends

exit $any_failed
