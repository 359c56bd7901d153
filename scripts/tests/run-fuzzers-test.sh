#!/usr/bin/env bash
# The fuzz runner over stand-in targets: every target runs although an earlier one crashed, a
# target that only left slow inputs counts as having found something, and so does one that ends
# well after keeping a hang or an out-of-memory (as fork mode does, whatever its options ignore);
# an input slow in a thread of its own, where libFuzzer's alarm does not act, counts too, whether
# it ends or not; findings and kept inputs stay in the build folder, more inputs are read from the
# folders FUZZ_CORPORA names, and no scratch folder is left behind.
set -uo pipefail
runner=$(cd "$(dirname "$0")/.." && pwd)/run-fuzzers.sh
root=$(mktemp -d "${TMPDIR:-/tmp}/sodwick-fuzz-runner.XXXXXX") || exit 2
trap 'rm -rf "$root"' EXIT
build=$root/build
mkdir -p "$build/fuzz" "$root/tmp"
export FAKE_RAN=$root/ran.txt

# A stand-in for a libFuzzer target: notes that it ran, then does what its name says. Those
# that run an input in a thread of their own do as libFuzzer does there: the input's time is
# measured when it ends and it is kept as slow when that is -report_slow_units seconds or more
# (10 unless told, the last value given counting); the alarm libFuzzer sets for itself never
# reaches the input (it lands in the busy thread), but one sent to the process is judged against
# -timeout.
make_target() {
  cat >"$build/fuzz/$1" <<TARGET
#!/usr/bin/env bash
prefix= slow=10 timeout=1200
for a in "\$@"; do
  case \$a in
    -artifact_prefix=*) prefix=\${a#-artifact_prefix=} ;;
    -report_slow_units=*) slow=\${a#-report_slow_units=} ;;
    -timeout=*) timeout=\${a#-timeout=} ;;
  esac
done
echo "$1" >>"\$FAKE_RAN"
echo "$1 \$*" >>"\$FAKE_RAN.args"
touch "\$TMPDIR/left-by-$1"
case "$1" in
  *crash) echo "==1==ERROR: AddressSanitizer"; echo x >"\${prefix}crash-1"; exit 1 ;;
  *threadslow)
    start=\$(date +%s)
    sleep 1.2 >/dev/null & wait \$!
    took=\$((\$(date +%s) - start))
    if ((took >= slow)); then echo "Slowest unit: \$took s:"; echo x >"\${prefix}slow-unit-1"; fi
    exit 0 ;;
  *stuck)
    start=\$(date +%s)
    sleep 8 >/dev/null &
    worker=\$!
    trap 'if ((\$(date +%s) - start >= timeout)); then
            echo "ALARM: working on the last Unit"; echo x >"\${prefix}timeout-1"; kill \$worker; exit 70
          fi' ALRM
    while kill -0 \$worker 2>/dev/null; do wait \$worker; done
    exit 0 ;;
  # Long, but over before its time, and killed by an alarm it does not catch.
  *uncaught) sleep 1.5; exit 0 ;;
  *slow) echo "Slowest unit: 40 s"; echo x >"\${prefix}slow-unit-1"; exit 0 ;;
  # As libFuzzer's fork mode with its timeouts ignored: the hang kept, the run ended well.
  *hang) echo "oom/timeout/crash: 0/1/0"; echo x >"\${prefix}timeout-1"; exit 0 ;;
  *oom) echo "==1== ERROR: libFuzzer: out-of-memory"; echo x >"\${prefix}oom-1"; exit 0 ;;
esac
exit 0
TARGET
  chmod +x "$build/fuzz/$1"
}
make_target fuzz_a_crash
make_target fuzz_b_clean
make_target fuzz_c_slow
make_target fuzz_d_clean
make_target fuzz_e_hang
make_target fuzz_f_oom
echo "-max_len=64" >"$build/fuzz/fuzz_d_clean.options"
echo "-fork=1 -ignore_timeouts=1 -max_len=4096" >"$build/fuzz/fuzz_e_hang.options"
# More inputs for one target; another's folder there is empty, a third target has none.
mkdir -p "$root/real/fuzz_b_clean" "$root/real/fuzz_d_clean" "$root/more"
echo x >"$root/real/fuzz_b_clean/file"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

output=$(cd "$root" && TMPDIR=$root/tmp FUZZ_CORPORA="$root/more::$root/real" "$runner" "$build/fuzz" 1 2>&1)
status=$?
echo "$output"

[[ $status -ne 0 ]] || fail "the run ended as if nothing was found"
grep -q "^fuzz_b_clean .*-timeout=5 " "$FAKE_RAN.args" || fail "no timeout of a few seconds an input: $(cat "$FAKE_RAN.args")"
grep -q "^fuzz_d_clean .*-max_len=64 " "$FAKE_RAN.args" || fail "a target's own options were not passed: $(cat "$FAKE_RAN.args")"
grep -q "^fuzz_b_clean .* $root/real/fuzz_b_clean\$" "$FAKE_RAN.args" || fail "the more inputs were not read: $(cat "$FAKE_RAN.args")"
grep -q "^fuzz_d_clean .* $root/real/fuzz_d_clean\$" "$FAKE_RAN.args" || fail "an empty folder of more inputs was not read: $(cat "$FAKE_RAN.args")"
grep -q "^fuzz_a_crash .*/real/" "$FAKE_RAN.args" && fail "a target read another's inputs: $(cat "$FAKE_RAN.args")"
grep -q "^fuzz_e_hang .*-ignore_timeouts=1 .*-ignore_timeouts=0 " "$FAKE_RAN.args" ||
  fail "a target's options set timeouts aside: $(cat "$FAKE_RAN.args")"
[[ $(sort "$FAKE_RAN" | tr '\n' ' ') == "fuzz_a_crash fuzz_b_clean fuzz_c_slow fuzz_d_clean fuzz_e_hang fuzz_f_oom " ]] ||
  fail "not every target ran: $(tr '\n' ' ' <"$FAKE_RAN")"
grep -q "found something: .*fuzz_a_crash" <<<"$output" || fail "the crashing target is not named"
grep -q "found something: .*fuzz_c_slow" <<<"$output" || fail "the target with slow inputs is not named"
grep -q "found something: .*fuzz_e_hang" <<<"$output" || fail "the target that kept a hang is not named"
grep -q "found something: .*fuzz_f_oom" <<<"$output" || fail "the target that kept an out-of-memory is not named"
grep -q "found something: .*fuzz_b_clean" <<<"$output" && fail "a clean target is named"
[[ -f $build/fuzz-findings/fuzz_a_crash/crash-1 && -f $build/fuzz-findings/fuzz_a_crash/log.txt ]] ||
  fail "the crash or its log is not in the build folder"
[[ -f $build/fuzz-findings/fuzz_c_slow/slow-unit-1 && -f $build/fuzz-findings/fuzz_c_slow/log.txt ]] ||
  fail "the slow input or its log is not in the build folder"
[[ -f $build/fuzz-findings/fuzz_e_hang/timeout-1 && -f $build/fuzz-findings/fuzz_f_oom/oom-1 ]] ||
  fail "the hang or the out-of-memory is not in the build folder"
[[ ! -e $build/fuzz-findings/fuzz_b_clean ]] || fail "a clean target left a findings folder"
[[ -d $build/fuzz-corpus/fuzz_d_clean ]] || fail "no corpus folder for kept inputs"
[[ -z $(ls -A "$root/tmp") ]] || fail "left in the temporary folder: $(ls -A "$root/tmp")"
[[ -z $(ls -d "$build"/fuzz-scratch.* 2>/dev/null) ]] || fail "a scratch folder was left behind"
[[ $(ls -A "$root" | sort | tr '\n' ' ') == "build more ran.txt ran.txt.args real tmp " ]] ||
  fail "files outside the build folder: $(ls -A "$root" | tr "\n" " ")"

# With a timeout of one second: an input that runs over 1 s in a thread and ends is counted
# although the target's options would only note one of 1000 s; one that never ends in its thread
# is caught by the alarm the runner sends; a target that catches no alarm is left to end its long
# input.
slowbuild=$root/slow
mkdir -p "$slowbuild/fuzz"
build=$slowbuild
make_target fuzz_g_threadslow
make_target fuzz_h_stuck
make_target fuzz_i_uncaught
echo "-report_slow_units=1000" >"$slowbuild/fuzz/fuzz_g_threadslow.options"
started=$(date +%s)
output=$(cd "$root" && TMPDIR=$root/tmp FUZZ_TIMEOUT=1 "$runner" "$slowbuild/fuzz" 1 2>&1)
status=$?
took=$(($(date +%s) - started))
echo "$output"
[[ $status -ne 0 ]] || fail "the run with slow inputs ended as if nothing was found"
grep -q "found something: .*fuzz_g_threadslow" <<<"$output" || fail "the input slow in a thread is not counted"
[[ -f $slowbuild/fuzz-findings/fuzz_g_threadslow/slow-unit-1 ]] || fail "the input slow in a thread is not kept"
grep -q "found something: .*fuzz_h_stuck" <<<"$output" || fail "the input stuck in a thread is not counted"
[[ -f $slowbuild/fuzz-findings/fuzz_h_stuck/timeout-1 ]] || fail "the input stuck in a thread is not kept"
((took < 8)) || fail "the input stuck in a thread held the run $took s"
grep -q "found something: .*fuzz_i_uncaught" <<<"$output" && fail "a target that catches no alarm was ended by one"

((failures == 0)) || exit 1
echo "fuzz runner checks passed"
