#!/usr/bin/env bash
# Runs share K of N of a QtTest program: of the test functions and data rows the program itself
# lists (-datatags), those numbered K, K + N, K + 2N, ... in its order. CTest runs the N shares
# side by side, and every row, one added later too, lies in exactly one of them.
#   share.sh K N PROGRAM [OPTION...]
set -euo pipefail
k=$1 n=$2 program=$3
shift 3
if ! [[ $k =~ ^[1-9][0-9]*$ && $n =~ ^[1-9][0-9]*$ ]] || ((k > n)); then
  echo "share.sh: no share $k of $n" >&2
  exit 2
fi
listing=$("$program" -datatags)
mapfile -t rows <<<"$listing"
selected=()
for ((i = k - 1; i < ${#rows[@]}; i += n)); do
  line=${rows[i]}
  # "Class function" or "Class function tag"; a tag may hold blanks.
  rest=${line#* }
  function=${rest%% *}
  if [[ -z $line || $rest == "$line" ]]; then
    echo "share.sh: cannot read the listed row '$line'" >&2
    exit 2
  fi
  if [[ $line == *" __global__ "* ]]; then
    echo "share.sh: rows of global data are not shared: '$line'" >&2
    exit 2
  fi
  if [[ $rest == "$function" ]]; then selected+=("$function"); else selected+=("$function:${rest#* }"); fi
done
# Without a selection the program would run every row.
if ((${#selected[@]} == 0)); then
  echo "share.sh: share $k of $n holds none of the ${#rows[@]} rows" >&2
  exit 2
fi
echo "Share $k of $n: ${#selected[@]} of ${#rows[@]} rows"
exec "$program" "$@" "${selected[@]}"
