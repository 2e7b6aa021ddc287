#!/usr/bin/env bash
# Runs the sanitized suite that ./test has built and fails on any report of AddressSanitizer or
# UndefinedBehaviorSanitizer, in any process of the run (a test, its forked child, a program it
# starts), whatever ctest says of the test; a run that ran no test or left no outputs fails too.
#   run.sh SOURCE_DIR BUILD_DIR CTEST [ARG...]
# runs CTEST (ctest itself, or a stand-in) in BUILD_DIR with the run's options and ARG...; a
# report's first frame is looked for in SOURCE_DIR's src/ and tests/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/options.sh"
root=$1 build=$2 ctest=$3
shift 3
jobs=${JOBS:-$(nproc)}
sanitizer_tmp_carried || exit 2
cd "$build"
build=$PWD

# The reports are kept in the build folder once the run ends, however it ends: in
# sanitizer-reports, or, while another run of this build folder keeps that one, in the first of
# sanitizer-reports-2, -3, ... that no running run keeps. A run holds its kept folder's lock
# (descriptor 9, which the tests do not get) until it ends.
n=1
while :; do
  kept=$build/sanitizer-reports
  [ $n -gt 1 ] && kept+=-$n
  exec 9>"$kept.lock"
  flock -n 9 && break
  n=$((n + 1))
done
rm -rf "$kept"

# The reports go to a folder of the run that every user may write into, wherever the checkout
# lies: a test's child that became a plain user reports there too.
reports=$(mktemp -d "${TMPDIR:-/tmp}/quintara-sanitizer.XXXXXX")
reports=$(cd "$reports" && pwd)  # the tests run in folders of their own
chmod 1777 "$reports"
trap 'mv -T "$reports" "$kept" && chmod 0755 "$kept"' EXIT
sanitizer_options "$reports"
status=0
QT_QPA_PLATFORM=offscreen "$ctest" --output-on-failure --no-tests=error -j"$jobs" \
  --output-junit "$reports/outputs.xml" \
  --test-output-size-passed 100000000 --test-output-size-failed 100000000 "$@" 9>&- || status=$?
if [ ! -s "$reports/outputs.xml" ]; then
  echo "The run left no outputs to search for the sanitizers' reports ($kept/outputs.xml)."
  exit 1
fi
# A run that ran nothing (ctest -N, say) proves nothing either.
if ! grep -q '<testcase ' "$reports/outputs.xml"; then
  echo "The run ran no test."
  exit 1
fi
# Prints the first frame of a report in the source tree. A frame the runtime could not read
# (a child that became a plain user cannot open libraries below a folder closed to it) is read
# here from its library and offset.
first_frame() {
  local line place
  # read trims the frame's leading blanks.
  while read -r line; do
    case $line in
      *" $root/src/"* | *" $root/tests/"*)
        echo "    at $line"
        return ;;
    esac
    [[ $line =~ ^#[0-9]+\ 0x[0-9a-f]+\ .*\((.+)\+(0x[0-9a-f]+)\)$ ]] || continue
    # A library that is gone or unreadable names nothing, and the search goes on.
    place=$(addr2line -C -f -i -e "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" 2>/dev/null | head -n2 |
            paste -s -d ' ' -) || true
    case $place in
      *" $root/src/"* | *" $root/tests/"*)
        echo "    at $line: $place"
        return ;;
    esac
  done < "$1"
}

shopt -s nullglob
found=("$reports"/report.*)
marks=("$reports"/mark.*)
# Undefined behaviour as it was printed, and a runtime's word that it could not write a report:
# a test's output begins on the line of its tag.
unescaped() {
  sed -e 's|^[[:blank:]]*<system-out>||' -e 's|</system-out>$||' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g'
}
printed=$(grep -h 'runtime error: ' "$reports/outputs.xml" | unescaped || true)
unwritten=$(grep -h -o -E "Can(&apos;|')t open file: .* \(reason: [0-9]+\)" "$reports/outputs.xml" |
            unescaped || true)
if [ ${#found[@]} -gt 0 ] || [ ${#marks[@]} -gt 0 ] || [ -n "$printed$unwritten" ]; then
  for report in "${found[@]}"; do
    echo "=== ${report/#"$reports"/$kept}"
    cat "$report"
  done
  echo
  echo "The sanitizers reported:"
  # Each report's kind, and where in our code it happened: its first frame in the source tree.
  for report in "${found[@]}"; do
    grep -h -m1 '^SUMMARY:' "$report" || true
    first_frame "$report"
  done
  [ -n "$printed" ] && echo "$printed"
  [ -n "$unwritten" ] && echo "$unwritten" | sed 's/^/A report could not be written: /'
  # A process a sanitizer ended without a report file of its own here: its program, by its mark.
  for mark in "${marks[@]}"; do
    pid=${mark##*.}
    [ -e "$reports/report.$pid" ] && continue
    echo "A sanitizer ended $(head -n1 "$mark") (process $pid)."
  done
  exit 1
fi
[ $status -eq 0 ] && echo "No report of AddressSanitizer or UndefinedBehaviorSanitizer."
exit $status
