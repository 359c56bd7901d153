#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzzing build for a while, each from its checked-in seeds and
# from the inputs earlier runs kept. A target that finds something stops alone; the others still
# run. Everything a run makes stays in the build folder:
#   <build>/fuzz-corpus/<target>/    inputs the fuzzer found interesting, kept for the next run
#   <build>/fuzz-findings/<target>/  crashing, leaking, out-of-memory, hanging or slow inputs, with
#                                    the run's log
# Exits non-zero when any target found something, after naming them; no target's options can set
# one of those aside.
# Usage: scripts/run-fuzzers.sh [folder of the fuzz targets] [seconds per target]
# FUZZ_TIMEOUT: the seconds one input may take before it counts as a hang (default 5).
# FUZZ_CORPORA: more inputs (real files, say) to start from, read beside the seeds and never
# written to: one or more folders, separated by colons, each holding a folder per target named
# after it (<folder>/fuzz_render_TexturePictureFuzz/ ...); a target without one there reads none.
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
  # No target's options may set a hang, a crash or an out-of-memory aside: each is a finding.
  # Nor an input that ran past the timeout unseen: libFuzzer's alarm acts only when it lands on
  # the thread running the input, and while the input's work runs in threads of its own the alarm
  # mostly lands on one of those. Any input that took the timeout or longer is kept as slow.
  args+=(-ignore_timeouts=0 -ignore_crashes=0 -ignore_ooms=0 -report_slow_units="$timeout")
  args+=("$kept")
  [[ -n $seeds && -d $seeds ]] && args+=("$seeds")
  IFS=: read -r -a more <<<"${FUZZ_CORPORA:-}"
  for folder in "${more[@]}"; do
    [[ -n $folder && -d $folder/$name ]] && args+=("$(cd "$folder/$name" && pwd)")
  done
  # Inside its own scratch folder: whatever the target or libFuzzer drops in the working folder
  # goes with the scratch folder. An input whose work never ends in another thread would hold the
  # run for good, the alarm being lost each time: the alarm is also sent from here, as a signal to
  # the process, which the system hands to its main thread, the one running the input; libFuzzer
  # then judges the input's time itself. Only to a target that catches the alarm: it would end
  # any other.
  (
    cd "$work" && export TMPDIR=$work || exit 2
    "$target" "${args[@]}" &
    pid=$!
    (
      while sleep $((timeout / 2 + 1)); do
        catching=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
        [[ -n $catching ]] || break
        ((0x$catching & (1 << 13))) && kill -ALRM "$pid" 2>/dev/null
      done
    ) >/dev/null 2>&1 &
    watchdog=$!
    wait "$pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    exit "$status"
  ) 2>&1 | tee "$artifacts/log.txt"
  status=${PIPESTATUS[0]}
  ran=$((ran + 1))
  # Every input libFuzzer kept as a crash, a leak, an out-of-memory, a timeout or a slow unit is a
  # finding, whatever the target's exit code says (in fork mode it may end well after keeping one).
  kept_inputs=("$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/oom-* "$artifacts"/timeout-* "$artifacts"/slow-unit-*)
  # A slow input it named but could not keep counts too.
  grep -q '^Slowest unit: ' "$artifacts/log.txt" && kept_inputs+=("$artifacts/log.txt")
  if ((status != 0)); then
    found+=("$name")
    echo "== $name found something (exit $status): $artifacts"
  elif ((${#kept_inputs[@]})); then
    found+=("$name")
    echo "== $name found ${#kept_inputs[@]} input(s): $artifacts"
  else
    rm -f "$artifacts/log.txt"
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
