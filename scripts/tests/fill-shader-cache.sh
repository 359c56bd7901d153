#!/usr/bin/env bash
# fill-shader-cache.sh PROGRAM: the first start of the program in a test run, as a new user's
# first start: its shaders compiled into the caches the build's window tests share (the test
# environment's XDG_CACHE_HOME and MESA_SHADER_CACHE_DIR; each test has a home of its own), so
# that the outside runs, started together after it, do not each compile them at once on the same
# processors. The program is started in a home of its own past its greeting windows, waited for
# until it has made its first design (its shaders are compiled by then) and closed as a desktop
# closes it. Fails when it does not get there, exits otherwise than cleanly, or leaves either
# cache empty. Mesa keeps no cache in a folder whose parent is missing: the folders are made first.
set -uo pipefail
program=${1:?usage: fill-shader-cache.sh PROGRAM}
cache=${XDG_CACHE_HOME:?} driver_cache=${MESA_SHADER_CACHE_DIR:?}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$cache" "$driver_cache"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_DOCUMENTS_DIR=$home/Documents
profile="$XDG_CONFIG_HOME/Brackenfold/Sodwick Designer 2023/profile.ini"
mkdir -p "$(dirname "$profile")"
printf '[Settings]\nHWChecked=1\nShowIntro=0\n' > "$profile"
log="$XDG_DOCUMENTS_DIR/Sodwick Designer 2023/Custom Data/temp/log.txt"
fail() { echo "FAIL: $*"; [[ -f $log ]] && iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r' | tail -n 30; exit 1; }

start=$(date +%s)
"$program" > "$home/program-output.txt" 2>&1 &
pid=$!
# A loaded machine's software renderer takes minutes over a first start.
for _ in $(seq 1 1800); do
  [[ -f $log ]] && iconv -f UTF-16 -t UTF-8 "$log" 2>/dev/null | grep -q "New document" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended during its start: $(tail -n 20 "$home/program-output.txt")"
  sleep 0.5
done
iconv -f UTF-16 -t UTF-8 "$log" 2>/dev/null | grep -q "New document" || { kill -KILL "$pid"; fail "no first design within 15 minutes"; }
started=$(date +%s)
kill -TERM "$pid"
wait "$pid"
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
programs=$(find "$cache/sodwick-designer" -type f 2>/dev/null | wc -l)
driver=$(find "$driver_cache" -type f 2>/dev/null | wc -l)
(( programs > 0 )) || fail "no compiled shaders in $cache/sodwick-designer"
(( driver > 0 )) || fail "nothing in the driver's shader cache $driver_cache"
echo "outside-run time: $(($(date +%s) - start)) s in all; 1 program starts $((started - start)) s"
echo "PASS: the first design after $((started - start)) s; $programs files of compiled shaders, $driver in the driver's cache"
