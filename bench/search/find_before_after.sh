#!/usr/bin/env bash
# Find before and after a change of the text engine: find_fold_bench built
# twice with the same compiler and flags, against the engine of BASE (a
# commit) and against this tree's, then run in turns (the order swapped each
# round) on the same generated files. Prints each row's best processor time
# on both sides and their ratio (after / before).
#
#   bench/search/find_before_after.sh BASE [--size 100M] [--rounds 5] [--dir DIR]
set -euo pipefail
base=${1:?usage: find_before_after.sh BASE [--size 100M] [--rounds 5] [--dir DIR]}
shift
size=100M rounds=5 dir=${TMPDIR:-/tmp}
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "$dir/find-before-after.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/before" "$work/after/src"
git -C "$root" archive "$base" src/textengine | tar -x -C "$work/before"
cp -r "$root/src/textengine" "$work/after/src/"
for side in before after; do
  g++ -std=c++20 -O2 -g -DNDEBUG -I"$work/$side/src" -I"$root/bench/common" "$work/$side"/src/textengine/*.cpp \
    "$root/bench/common/BenchFiles.cpp" "$root/bench/search/FindFoldBench.cpp" -o "$work/$side/find_fold_bench"
done
"$work/after/find_fold_bench" --dir "$work" --size "$size" --generate

for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order="before after"; else order="after before"; fi
  for side in $order; do
    "$work/$side/find_fold_bench" --dir "$work" --size "$size" --runs 3 | sed "s/^/$side: /" >> "$work/runs.txt"
  done
done

# The best processor time of each row on each side.
awk -F' [|] ' '
  { side = substr($1, 1, index($1, ": ") - 1); row = substr($1, index($1, ": ") + 2); ms = $2 + 0
    if (!((side, row) in best) || ms < best[side, row]) best[side, row] = ms
    if (!(row in seen)) { seen[row] = 1; rows[++n] = row } }
  END { printf "%-30s %12s %12s %7s\n", "row", "before ms", "after ms", "ratio"
        for (i = 1; i <= n; ++i) { r = rows[i]
          printf "%-30s %12.3f %12.3f %7.2f\n", r, best["before", r], best["after", r], best["after", r] / best["before", r] } }
' "$work/runs.txt"
