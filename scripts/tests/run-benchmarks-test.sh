#!/usr/bin/env bash
# The benchmark runner over stand-in benchmarks: every program runs, also one in a folder of its
# own and those after one that failed, each from its own folder with a home that is not the
# user's; the run fails naming the one that failed, and leaves no home behind.
set -uo pipefail
runner=$(cd "$(dirname "$0")/.." && pwd)/run-benchmarks.sh
root=$(mktemp -d "${TMPDIR:-/tmp}/sodwick-bench-runner.XXXXXX") || exit 2
trap 'rm -rf "$root"' EXIT
bench=$root/build/bench
mkdir -p "$bench/designer"
export FAKE_RAN=$root/ran.txt

# A stand-in benchmark: notes its name, folder and home, then does what its name says.
make_bench() {
  cat >"$1" <<BENCH
#!/usr/bin/env bash
echo "\$(basename "\$0") \$PWD \$HOME" >>"\$FAKE_RAN"
case "\$(basename "\$0")" in
  *crash_bench) kill -SEGV \$\$ ;;
esac
exit 0
BENCH
  chmod +x "$1"
}
make_bench "$bench/a_crash_bench"
make_bench "$bench/b_clean_bench"
make_bench "$bench/designer/designer_bench"
echo "not a benchmark" >"$bench/notes_bench.txt"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

output=$(HOME=$root/user "$runner" "$bench" 2>&1)
status=$?
echo "$output"

[[ $status -ne 0 ]] || fail "the run ended as if every benchmark had passed"
[[ $(cut -d' ' -f1 "$FAKE_RAN" | sort | tr '\n' ' ') == "a_crash_bench b_clean_bench designer_bench " ]] ||
  fail "not every benchmark ran: $(tr '\n' ' ' <"$FAKE_RAN")"
grep -q "failed: .*a_crash_bench" <<<"$output" || fail "the crashing benchmark is not named"
grep -q "failed: .*b_clean_bench" <<<"$output" && fail "a clean benchmark is named"
grep -q "^designer_bench $bench/designer " "$FAKE_RAN" || fail "the designer benchmark did not run from its folder"
grep -q " $root/user\$" "$FAKE_RAN" && fail "a benchmark ran in the user's home"
[[ -z $(ls -d "$bench"/bench-home.* 2>/dev/null) ]] || fail "a benchmark home was left behind"

((failures == 0)) || exit 1
echo "benchmark runner checks passed"
