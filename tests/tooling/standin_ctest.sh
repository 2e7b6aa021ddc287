#!/usr/bin/env bash
# A stand-in for ctest under tools/sanitizers/run.sh, for check_sanitized_run.sh: it plays the
# run its scene folder (STANDIN_SCENE) describes, as the sanitizers and ctest would have left it.
#   args          written: the arguments it was given, one a line
#   ran           written at its start
#   wait          a path: it goes on once a file is there
#   report.*      put where AddressSanitizer's options send a report, under the same ending
#   plainuser     a report written there by user 65534, under the writer's process number
#   mark.*        put in the marks folder
#   outputs.xml   put where --output-junit names
#   status        its exit status (0 without)
set -euo pipefail
scene=$STANDIN_SCENE
printf '%s\n' "$@" >"$scene/args"
: >"$scene/ran"

junit=""
while [ $# -gt 0 ]; do
  case $1 in
    --output-junit) junit=$2; shift ;;
  esac
  shift
done

# Where the options send a report: log_path's quoted value, a file name in the marks folder.
log_path=$(sed -n 's/^\(.*:\)\{0,1\}log_path="\([^"]*\)"\(:.*\)\{0,1\}$/\2/p' <<<"${ASAN_OPTIONS:-}")
marks=${QUINTARA_SANITIZER_MARKS:-}
if [ -z "$log_path" ] || [ -z "$marks" ] || [ "$(dirname "$log_path")" != "$marks" ]; then
  echo "standin: no quoted log_path in the marks folder: ASAN_OPTIONS=${ASAN_OPTIONS:-}, QUINTARA_SANITIZER_MARKS=$marks" >&2
  exit 99
fi

if [ -f "$scene/wait" ]; then
  for ((i = 0; i < 600; i++)); do
    [ -e "$(cat "$scene/wait")" ] && break
    sleep 0.1
  done
fi
shopt -s nullglob
for report in "$scene"/report.*; do
  cp "$report" "$log_path.${report##*/report.}"
done
if [ -f "$scene/plainuser" ]; then
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    sh -c 'cat >"$1.$$"' sh "$log_path" <"$scene/plainuser" || true
fi
for mark in "$scene"/mark.*; do
  cp "$mark" "$marks/"
done
[ -n "$junit" ] && [ -f "$scene/outputs.xml" ] && cp "$scene/outputs.xml" "$junit"
exit "$(cat "$scene/status" 2>/dev/null || echo 0)"
