#!/usr/bin/env bash
# Runs every benchmark executable of the build tree, also those in folders of their own (a
# program laid out as installed), each to its end even when an earlier one failed; exits
# non-zero after naming those that did not exit 0.
# Usage: scripts/run-benchmarks.sh [folder of the benchmarks]
set -uo pipefail
dir=${1:-build/bench}
# The benchmarks read the shipped data (shader sources, models) from the source tree, and draw
# headless as the tests do.
export SODWICK_SOURCE_DIR=${SODWICK_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export EGL_PLATFORM=${EGL_PLATFORM:-surfaceless}
[[ -d $dir ]] || { echo "no benchmarks built in $dir"; exit 0; }
dir=$(cd "$dir" && pwd)

# A home of their own, so that no benchmark reads or writes the user's profile, documents or
# caches; made afresh for each run and removed after it.
home=$(mktemp -d "$dir/bench-home.XXXXXX") || exit 2
trap 'rm -rf "$home"' EXIT
trap 'exit 130' INT TERM
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache XDG_DOCUMENTS_DIR=$home/Documents

mapfile -t benches < <(find "$dir" -path "$home" -prune -o -type f -name '*_bench' -perm -u+x -print | sort)
if ((${#benches[@]} == 0)); then
  echo "no benchmarks built in $dir"
  exit 0
fi
failed=()
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  # From its own folder: a program laid out as installed finds its data beside itself.
  (cd "$(dirname "$bench")" && exec "$bench" --benchmark_counters_tabular=true)
  status=$?
  if ((status != 0)); then
    failed+=("$(basename "$bench") (exit $status)")
    echo "== $(basename "$bench") failed with exit $status"
  fi
done
echo "== ${#benches[@]} benchmark programs ran"
if ((${#failed[@]})); then
  echo "== failed: ${failed[*]}"
  exit 1
fi
