#!/usr/bin/env bash
# Checks the death mark of the sanitized build on a program of its own: where a sanitizer ends
# a process whose output goes nowhere, that process leaves one mark naming its program, under
# its own process number, a forked child too; a process that ends well leaves none.
#   check_deathmark.sh PROBE
# The probe's reports and marks go to a folder of this check, never to the run's.
set -euo pipefail
probe=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

failed=0
# row MODE: runs the probe; the process numbers that must leave a mark are the lines it printed,
# all of them but the first for "child", none for "clean".
row() {
  local mode=$1 pids want mark
  rm -rf "$folder/marks"
  mkdir "$folder/marks"
  pids=$(QUINTARA_SANITIZER_MARKS=$folder/marks \
         ASAN_OPTIONS="detect_leaks=0:handle_abort=1:log_path=$folder/marks/report" \
         UBSAN_OPTIONS="halt_on_error=1" "$probe" "$mode" 2>/dev/null) || true
  case $mode in
    clean) want=() ;;
    child) want=($(tail -n +2 <<<"$pids")) ;;
    *) want=($(head -n1 <<<"$pids")) ;;
  esac
  local made=("$folder"/marks/mark.*)
  [ -e "${made[0]}" ] || made=()
  if [ ${#made[@]} -ne ${#want[@]} ]; then
    echo "$mode: ${#made[@]} marks, not ${#want[@]}" >&2
    failed=1
    return
  fi
  for pid in "${want[@]}"; do
    mark=$folder/marks/mark.$pid
    if [ ! -f "$mark" ] || [ "$(cat "$mark")" != "$probe" ]; then
      echo "$mode: no mark of process $pid naming $probe" >&2
      failed=1
    fi
  done
}

for mode in clean undefined freed aborted child; do
  row "$mode"
done
exit $failed
