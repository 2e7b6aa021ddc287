#!/usr/bin/env bash
# Checks the death mark of the sanitized build on a program of its own: where a sanitizer ends
# a process whose output goes nowhere, that process leaves one mark naming its program, under
# its own process number, a forked child too; a process that ends well leaves none.
#   check_deathmark.sh PROBE
# The probe runs with the run's own options (tools/sanitizers/options.sh), its reports and marks
# going to a folder of this check, never to the run's; that folder's path holds a blank, a comma
# and a colon, which the options must carry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/sanitizers/options.sh"
probe=$(realpath "$1")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
folder="$top/a b,c:d"
mkdir "$folder"

failed=0
fail() {
  echo "$mode: $*" >&2
  failed=1
}

# row MODE: runs the probe, which prints its process number, and a forked child's after it. Each
# printed number is a process a sanitizer must have ended with a mark, but for "clean", which
# must end well and leave none, and the parent of "child", which ends well itself.
row() {
  local mode=$1 printed status=0 lines want=() pid mark
  rm -rf "$folder/marks"
  mkdir "$folder/marks"
  (sanitizer_options "$folder/marks" && exec "$probe" "$mode") >"$folder/out" 2>"$folder/err" ||
    status=$?
  printed=$(grep -E '^[0-9]+$' "$folder/out" || true)
  lines=2
  [ "$mode" = child ] || lines=1
  if [ "$(wc -l <"$folder/out")" -ne $lines ] || [ "$(grep -c . <<<"$printed")" -ne $lines ]; then
    if [ ! -s "$folder/out" ]; then
      fail "the probe printed nothing (exit $status); its error output:"
    else
      fail "the probe printed $(wc -l <"$folder/out") lines, not $lines process numbers (exit $status); its output and error output:"
      sed 's/^/  | /' "$folder/out" >&2
    fi
    if [ -s "$folder/err" ]; then sed 's/^/  | /' "$folder/err" >&2; else echo "  (none)" >&2; fi
    return
  fi
  case $mode in
    clean)
      [ $status -eq 0 ] || fail "the probe ended with $status, not 0"
      ;;
    child)
      [ $status -eq 0 ] || fail "the probe ended with $status, not 0"
      want=($(tail -n +2 <<<"$printed"))
      ;;
    *)
      [ $status -ne 0 ] || fail "the probe ended with 0"
      want=($(head -n1 <<<"$printed"))
      ;;
  esac
  local made=("$folder"/marks/mark.*)
  [ -e "${made[0]}" ] || made=()
  if [ ${#made[@]} -ne ${#want[@]} ]; then
    fail "${#made[@]} marks, not ${#want[@]}"
    return
  fi
  for pid in "${want[@]}"; do
    mark=$folder/marks/mark.$pid
    if [ ! -f "$mark" ] || [ "$(cat "$mark")" != "$probe" ]; then
      fail "no mark of process $pid naming $probe"
    fi
  done
}

for mode in clean undefined freed aborted child; do
  row "$mode"
done
exit $failed
