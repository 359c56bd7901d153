#!/usr/bin/env bash
# Runs every benchmark executable of the build tree.
set -euo pipefail
dir=${1:-build/bench}
# The benchmarks read the shipped data (shader sources, models) from the source tree, and draw
# headless as the tests do.
export SODWICK_SOURCE_DIR=${SODWICK_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export EGL_PLATFORM=${EGL_PLATFORM:-surfaceless}
shopt -s nullglob
found=0
for bench in "$dir"/*_bench; do
  found=1
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true
done
[[ $found -eq 1 ]] || echo "no benchmarks built in $dir"
