#!/usr/bin/env bash
# Runs every libFuzzer target for a while, starting from its checked-in corpus.
set -euo pipefail
dir=${1:-build-fuzz/fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for target in "$dir"/fuzz_*; do
  name=$(basename "$target")            # fuzz_<folder id>_<target>
  rest=${name#fuzz_}
  corpus=$(find "$root" -path "*/fuzz/corpus/${rest##*_}" -type d | head -n 1)
  work=$(mktemp -d)
  [[ -n $corpus ]] && cp -r "$corpus"/. "$work"/
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 "$work"
  rm -rf "$work"
done
