#!/usr/bin/env bash
# Runs every benchmark executable of the build tree.
set -euo pipefail
dir=${1:-build/bench}
shopt -s nullglob
found=0
for bench in "$dir"/*_bench; do
  found=1
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true
done
[[ $found -eq 1 ]] || echo "no benchmarks built in $dir"
