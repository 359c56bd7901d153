#!/usr/bin/env bash
# Runs a program with a temporary folder of its own and fails when the program fails or leaves
# anything in that folder: what a fuzz target makes for itself it also takes away.
# Usage: scripts/tests/run-leaving-nothing.sh program [arguments...]
set -uo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sodwick-run.XXXXXX") || exit 2
# Qt keeps its runtime folder below the temporary folder when none is set; that one is Qt's.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/sodwick-runtime.XXXXXX") || exit 2
trap 'rm -rf "$scratch" "$runtime"' EXIT
TMPDIR=$scratch XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} "$@"
status=$?
left=$(ls -A "$scratch")
if [[ -n $left ]]; then
  echo "left in the temporary folder: $left"
  ((status == 0)) && status=1
fi
exit $status
