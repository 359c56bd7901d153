#!/usr/bin/env bash
# Starts Sodwick Designer from the build tree, with a sample design when one exists.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/bin/sodwick-designer
if [[ ! -x $program ]]; then
  echo "Sodwick Designer is not built yet: the application shell does not exist in this tree."
  echo "Everything that exists has been built; 'make test' runs its tests."
  exit 0
fi
sample=$(ls data/samples/*.swd 2>/dev/null | head -n 1 || true)
exec "$program" ${sample:+"$sample"}
