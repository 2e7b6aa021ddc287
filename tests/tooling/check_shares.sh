#!/usr/bin/env bash
# Checks tests/share.sh on a program of its own: at share counts of one, of some and of as many
# as it lists rows, every row it lists runs in exactly one share, and a share that would hold
# none fails without running any.
#   check_shares.sh SHARE_SCRIPT PROGRAM
set -euo pipefail
share=$1 program=$2

# The rows a run passed, one a line: "function(tag)", or "function()" for one without data.
passed() {
  sed -n 's/^PASS   : [A-Za-z_]*::\(.*\)$/\1/p' | grep -v -e '^initTestCase()$' -e '^cleanupTestCase()$' || true
}

all=$("$program" | passed | sort)
rows=$("$program" -datatags | wc -l)
if [[ -z $all || $(wc -l <<<"$all") -ne $rows ]]; then
  echo "the program alone passed other rows than it lists:" >&2
  echo "$all" >&2
  exit 1
fi

failed=0
for n in 1 3 "$rows"; do
  ran=""
  for ((k = 1; k <= n; k++)); do
    one=$("$share" "$k" "$n" "$program" | passed) || {
      echo "share $k of $n failed" >&2
      exit 1
    }
    if [[ -z $one ]]; then
      echo "share $k of $n ran no row" >&2
      failed=1
    fi
    ran+="$one"$'\n'
  done
  if ! difference=$(diff <(echo "$all") <(grep -v '^$' <<<"$ran" | sort)); then
    echo "the shares of $n ran other rows than the program (< left out, > more than once):" >&2
    echo "$difference" >&2
    failed=1
  fi
done

# Without a selection the program would run every row: an empty share must not come to it.
empty=$((rows + 1))
if output=$("$share" "$empty" "$empty" "$program" 2>&1); then
  echo "share $empty of $empty, which holds no row, did not fail" >&2
  failed=1
fi
if [[ -n $(passed <<<"$output") ]]; then
  echo "share $empty of $empty, which holds no row, ran rows:" >&2
  passed <<<"$output" >&2
  failed=1
fi
exit "$failed"
