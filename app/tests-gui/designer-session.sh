#!/usr/bin/env bash
# Starts Sodwick Designer on the X server that xvfb-run gives it, lets frames run, asks it to
# close the way a session does at logout (SIGTERM becomes the window's close request) and
# checks what it logged: start-up and close in their order, "Close complete" last, frames run,
# exit code 0, the desktop entry installed for the user, the compiled shaders in the user's cache
# and nothing written below the source tree (its build folders aside).
set -uo pipefail
program=$1
home=${SODWICK_SESSION_HOME:?}
rm -rf "$home"
mkdir -p "$home"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_DOCUMENTS_DIR=$home/Documents
# The session starts past the greeting windows, which would wait for a click.
profile="$XDG_CONFIG_HOME/Brackenfold/Sodwick Designer 2023/profile.ini"
mkdir -p "$(dirname "$profile")"
printf '[Settings]\nHWChecked=1\nShowIntro=0\n' > "$profile"

fail() { echo "FAIL: $*"; [[ -n ${text:-} ]] && echo "$text" | tail -n 40; exit 1; }
log_text() {
  local log
  log=$(find "$home" -name log.txt -path '*temp*' 2>/dev/null | head -n 1)
  [[ -n $log ]] && iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r'
}

source_dir=${SODWICK_SOURCE_DIR:-}
source_state() {
  [[ -n $source_dir ]] && git -C "$source_dir" status --porcelain --ignored=matching -- . ':!build*' 2>/dev/null
}
source_before=$(source_state)

"$program" &
pid=$!
# The first start compiles the shaders: allow it a few minutes.
for _ in $(seq 1 480); do
  log_text 2>/dev/null | grep -q "New document" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended during start-up"
  sleep 0.5
done
log_text | grep -q "New document" || fail "start-up did not finish"
started=$SECONDS
# Each frame draws the whole view, ground and all, in software here (about one a second on a
# busy machine): give the frames time.
sleep 40
kill -TERM "$pid"
wait "$pid"
code=$?
text=$(log_text)
[[ $code -eq 0 ]] || fail "exit code $code"

last=$(echo "$text" | tail -n 1)
[[ $last == *"] "??:??:??" Close complete" ]] || fail "last line is not 'Close complete': $last"
frames=$(echo "$last" | sed -n 's/^\[Frame \([0-9]*\)\].*/\1/p')
(( frames > 10 )) || fail "only $frames frames ran"

# Start-up and close in their order.
previous=0
for line in "Welcome to Version 23.11 (build " "Command line: '" "Device type: " "Video card: " \
            "New document" "App close requested" "Closing app..." "Close complete"; do
  at=$(echo "$text" | grep -n -F -- "$line" | head -n 1 | cut -d: -f1)
  [[ -n $at ]] || fail "missing log line: $line"
  (( at > previous )) || fail "out of order: $line"
  previous=$at
done

[[ $(source_state) == "$source_before" ]] || fail "the program wrote below the source tree: $(source_state)"
[[ -n $(find "${XDG_CACHE_HOME:-$HOME/.cache}/sodwick-designer" -name '*.o' 2>/dev/null | head -n 1) ]] ||
  fail "no compiled shaders in the user's cache folder"

entry=$XDG_DATA_HOME/applications/sodwick-designer.desktop
[[ -f $entry ]] || fail "no desktop entry"
grep -q '^MimeType=application/x-sodwick-design;$' "$entry" || fail "desktop entry without the design type"
[[ -f $XDG_DATA_HOME/mime/packages/sodwick-designer.xml ]] || fail "no MIME types"
# The window placement was stored on closing: the platform's 44-byte record.
placement=$(grep -rh '^AppWindow=@hex:' "$XDG_CONFIG_HOME" 2>/dev/null | head -n 1)
[[ ${#placement} -eq $((15 + 88)) ]] || fail "no 44-byte window placement stored: $placement"

# An import round trip: the design is made and the program closes by itself, asking nothing. A
# new design shows nothing, so there is no 3D design to hand back: the result says so ("0").
exchange=$home/exchange
mkdir -p "$exchange"
rm -f "$(find "$home" -name log.txt -path '*temp*' | head -n 1)"
"$program" -importdesign "$exchange/result.txt" "Sodwick ZezavPlan 2023" "$exchange/plan.swd" &
pid=$!
for _ in $(seq 1 240); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the import round trip did not close by itself"; }
wait "$pid"
code=$?
text=$(log_text)
[[ $code -eq 0 ]] || fail "import round trip: exit code $code"
[[ $(od -An -tx1 "$exchange/result.txt" | tr -d ' \n') == fffe3000 ]] || fail "result file: $(od -An -tx1 "$exchange/result.txt")"
echo "$text" | tail -n 1 | grep -q "Close complete" || fail "import round trip: no 'Close complete'"
echo "outside-run time: $SECONDS s in all; 1 program starts $started s"
echo "PASS: $frames frames, closed cleanly; import round trip closed by itself"
