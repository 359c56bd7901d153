#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzzing build for a while, each from its checked-in seeds and
# from the inputs earlier runs kept. A target that finds something stops alone; the others still
# run. Everything a run makes stays in the build folder:
#   <build>/fuzz-corpus/<target>/    inputs the fuzzer found interesting, kept for the next run
#   <build>/fuzz-findings/<target>/  crashing, leaking or slow inputs, with the run's log
# Exits non-zero when any target found something, after naming them.
# Usage: scripts/run-fuzzers.sh [folder of the fuzz targets] [seconds per target]
# FUZZ_TIMEOUT: the seconds one input may take before it counts as a hang (default 5).
set -uo pipefail
dir=$(cd "${1:-build-fuzz/fuzz}" && pwd) || exit 2
seconds=${2:-60}
timeout=${FUZZ_TIMEOUT:-5}
build=$(dirname "$dir")
corpora=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$corpora" "$findings" || exit 2

# The targets' own temporary folders (their homes, the files they open) go in here, so that
# nothing is left in /tmp, also when a target dies before its clean-up runs.
scratch=$(mktemp -d "$build/fuzz-scratch.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM

symbolizer=$(command -v llvm-symbolizer || true)
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:symbolize=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
# Leaks inside the system's own libraries (the font configuration's caches, the PDF library's
# damaged documents) are theirs, not the targets'.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:symbolize=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
[[ -n $symbolizer ]] && export ASAN_SYMBOLIZER_PATH=$symbolizer

shopt -s nullglob
found=()
ran=0
for target in "$dir"/fuzz_*; do
  name=$(basename "$target")
  [[ -f $target && -x $target && $name != *.* ]] || continue
  # The build names each target's checked-in seeds in <target>.seeds beside it.
  seeds=
  [[ -f $target.seeds ]] && seeds=$(<"$target.seeds")
  kept=$corpora/$name
  artifacts=$findings/$name
  work=$scratch/$name
  rm -rf "$artifacts"
  mkdir -p "$kept" "$artifacts" "$work"
  echo "== $name for ${seconds}s"
  # A few seconds for one input: a hang is a finding at once, not a run that never ends.
  args=(-max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 -artifact_prefix="$artifacts/")
  # A target may bound its inputs further (<target>.options beside it: more libFuzzer flags).
  extra=()
  [[ -f $target.options ]] && read -r -a extra <"$target.options" && args+=("${extra[@]}")
  args+=("$kept")
  [[ -n $seeds && -d $seeds ]] && args+=("$seeds")
  # Inside its own scratch folder: whatever the target or libFuzzer drops in the working folder
  # goes with the scratch folder.
  (cd "$work" && export TMPDIR=$work && exec "$target" "${args[@]}") 2>&1 | tee "$artifacts/log.txt"
  status=${PIPESTATUS[0]}
  ran=$((ran + 1))
  # libFuzzer ends well after keeping an input slower than its slow-unit limit: that input is
  # a finding too.
  slow=("$artifacts"/slow-unit-*)
  # A target whose options ignore timeouts (one over a library that may hang on its own) keeps
  # the inputs that timed out for whoever takes that library apart; they are not its findings.
  ignored=("$artifacts"/timeout-*)
  ((${#ignored[@]})) && echo "== $name: ${#ignored[@]} input(s) over ${timeout}s ignored by its options, kept in $artifacts"
  # In fork mode libFuzzer ends with its timeout code (70) when the last job timed out, even
  # though the options ignore timeouts: with nothing but such inputs kept, that is no finding.
  others=("$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/oom-*)
  if ((status == 70 && ${#ignored[@]} && ! ${#others[@]})) && [[ " ${extra[*]:-} " == *" -ignore_timeouts=1 "* ]]; then
    status=0
  fi
  if ((status != 0)); then
    found+=("$name")
    echo "== $name found something (exit $status): $artifacts"
  elif ((${#slow[@]})); then
    found+=("$name")
    echo "== $name found ${#slow[@]} slow input(s): $artifacts"
  else
    ((${#ignored[@]})) || rm -f "$artifacts/log.txt"
    rmdir "$artifacts" 2>/dev/null
  fi
  rm -rf "$work"
done

if ((ran == 0)); then
  echo "no fuzz targets in $dir" >&2
  exit 2
fi
echo "== $ran targets ran; inputs kept in $corpora"
if ((${#found[@]})); then
  echo "== found something: ${found[*]}"
  echo "== findings in $findings"
  exit 1
fi
echo "== nothing found"
