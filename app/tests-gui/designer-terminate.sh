#!/usr/bin/env bash
# Ends Sodwick Designer from outside with SIGTERM (a session's logout, `kill`) in each state a
# user can leave it in: the graphics notice, the welcome window, a message box over a changed
# design, the close prompt of a changed design, and idle. Each time the program must end within 5 s with exit code 0 and "Close
# complete" logged; a changed design must be on disk as its automatic backup, and that backup
# must open at the next start (offered in a box when the start names no design). One case a run (notice, welcome, box, prompt, idle), from a fresh
# home; the compiled shaders are shared (XDG_CACHE_HOME), so only the first start compiles them.
set -uo pipefail
program=$1
design=$2
case=$3
root=${SODWICK_TERMINATE_HOME:?}

fail() { echo "FAIL: $*"; [[ -n ${text:-} ]] && echo "$text" | tail -n 30; [[ -n ${pid:-} ]] && kill -KILL "$pid" 2>/dev/null; exit 1; }
log_text() {
  local log
  log=$(find "$HOME" -name log.txt -path '*temp*' 2>/dev/null | head -n 1)
  [[ -n $log ]] && iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r'
}
# A fresh home with the profile's settings given as lines of its [Settings] section.
fresh_home() {
  export HOME=$root/$1 XDG_CONFIG_HOME=$root/$1/.config XDG_DATA_HOME=$root/$1/.local/share
  export XDG_DOCUMENTS_DIR=$root/$1/Documents
  rm -rf "$HOME"
  local profile="$XDG_CONFIG_HOME/Brackenfold/Sodwick Designer 2023/profile.ini"
  mkdir -p "$(dirname "$profile")" "$XDG_DOCUMENTS_DIR"
  shift
  { echo '[Settings]'; for line in "$@"; do echo "$line"; done; } > "$profile"
}
# Waits (the first start compiles the shaders: minutes) until the condition holds.
wait_for() {
  local what=$1; shift
  for _ in $(seq 1 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "$what: the program ended before"
    sleep 0.5
  done
  fail "$what: never came"
}
here=$(dirname "$0")
caption="Sodwick Designer 2023"
# The program's message boxes carry its caption and stand for the frame (transient for it); the
# frame is the other window of the caption, which soon adds the design's name.
captioned() { xwininfo -root -tree 2>/dev/null | grep -F "\"$caption" | awk '{print $1}'; }
is_box() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }
box_id() { local id; for id in $(captioned); do is_box "$id" && { echo "$id"; return; }; done; }
frame_id() { local id; for id in $(captioned); do is_box "$id" || { echo "$id"; return; }; done; }
frame_named() { xwininfo -root -tree 2>/dev/null | grep -q -F "\"$caption - $1"; }
box_shown() { [[ -n $(box_id) ]]; }
# Closes the boxes the start shows one after another by their title bar's X, until none has
# come for 2 s.
close_boxes() {
  local id quiet=0
  for _ in $(seq 1 60); do
    id=$(box_id)
    if [[ -z $id ]]; then
      ((++quiet >= 4)) && return 0
    else
      quiet=0
      # A box that went meanwhile cannot be asked any more: the next look tells.
      python3 "$here/x-close-window.py" "$id" 2>/dev/null || true
    fi
    sleep 0.5
  done
  fail "the boxes did not end"
}
# The program's processor time so far, in clock ticks (user and system, all threads).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0; }
# A state a user leaves the program in is a quiet one: the first picture of the view (seconds
# of software rendering on a busy machine) is drawn and the program waits for input. Quiet:
# less than 0.15 s of processor time in half a second.
settled() {
  local before after
  for _ in $(seq 1 120); do
    before=$(cpu_ticks)
    sleep 0.5
    after=$(cpu_ticks)
    ((after - before < 15)) && return 0
  done
  fail "the program never settled"
}
window_titled() { xwininfo -root -tree 2>/dev/null | grep -q -F "\"$1\""; }
logged() { log_text 2>/dev/null | grep -q -F -- "$1"; }
# SIGTERM, then exit code 0 within 5 s and "Close complete" as the log's last line.
terminate() {
  local what=$1
  kill -TERM "$pid"
  local ended=0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  ((ended)) || { text=$(log_text); fail "$what: still running 5 s after SIGTERM"; }
  wait "$pid"
  local code=$?
  pid=
  text=$(log_text)
  ((code == 0)) || fail "$what: exit code $code"
  [[ $(echo "$text" | tail -n 1) == *"Close complete" ]] || fail "$what: the log does not end with 'Close complete'"
  echo "ok: $what"
}

# The changed design's automatic backup, in the backup folder the design settings name.
backup_file() { find "$XDG_DOCUMENTS_DIR" -path '*Landscapes/AutoBackup/*' -name 'Untitled_AutoBackup_*.swd' | head -n 1; }
backup_kept() {
  echo "$text" | grep -q -F "(auto backup)" || fail "$1: no automatic backup logged"
  [[ -s $(backup_file) ]] || fail "$1: no automatic backup on disk: $(find "$XDG_DOCUMENTS_DIR" | tail -n 5)"
}

# The graphics notice (a fresh profile, the software renderer of Xvfb).
case_notice() {
fresh_home notice
"$program" & pid=$!
wait_for "the graphics notice" window_titled "Video Card Compatibility Check"
settled
terminate "the graphics notice"
}

# The welcome window.
case_welcome() {
fresh_home welcome HWChecked=1
"$program" & pid=$!
wait_for "the welcome window" window_titled "Welcome"
settled
terminate "the welcome window"
}

# A changed design under a message box: the restart after a lost device opens its recovery file
# as a changed, untitled design and says so in a box.
case_box() {
fresh_home changed HWChecked=1 ShowIntro=0
cp "$design" "$root/recovery.swd"
"$program" -devicerecovery "$root/recovery.swd" & pid=$!
wait_for "the recovery box" box_shown
settled
box_shown || fail "the recovery box went by itself"
terminate "a message box over a changed design"
backup_kept "a message box over a changed design"
backup=$(backup_file)
# The next start opens it.
rm -f "$(find "$HOME" -name log.txt -path '*temp*' | head -n 1)"
"$program" "$backup" & pid=$!
# Opened, the design names its file in the frame's title.
wait_for "the backup opened" frame_named "$(basename "$backup")"
wait_for "the backup's first picture" logged "Resizing render target: 9"
sleep 4
terminate "the backup opened at the next start"
}

# The close prompt of a changed design: the start's boxes closed by their title bar's X, then
# the frame; SIGTERM while the program asks whether to save.
case_prompt() {
fresh_home prompt HWChecked=1 ShowIntro=0
cp "$design" "$root/recovery.swd"
"$program" -devicerecovery "$root/recovery.swd" & pid=$!
wait_for "the recovery box" box_shown
close_boxes
python3 "$here/x-close-window.py" "$(frame_id)" || fail "could not close the frame"
wait_for "the close prompt" box_shown
settled
logged "App close requested" || fail "the frame did not hear its close"
terminate "the close prompt of a changed design"
backup_kept "the close prompt of a changed design"
backup=$(backup_file)
# The next start, given no design, offers the kept backup in a box; Return takes its default, Yes.
rm -f "$(find "$HOME" -name log.txt -path '*temp*' | head -n 1)"
"$program" & pid=$!
wait_for "the offer of the kept design" box_shown
settled
offer=$(box_id)
xdotool windowfocus --sync "$offer" 2>/dev/null || true
xdotool key Return
wait_for "the kept design opened" frame_named "$(basename "$backup")"
box_shown && fail "a box stayed after the offer was taken"
wait_for "the kept design's first picture" logged "Resizing render target: 9"
sleep 2
terminate "the kept design opened at the next start"
}

# Idle, with nothing changed: no backup written.
case_idle() {
fresh_home idle HWChecked=1 ShowIntro=0
"$program" & pid=$!
# Idle, the view draws frame after frame: once its first picture is drawn, a frame takes a
# second or two.
wait_for "idle" logged "Resizing render target: 9"
sleep 4
terminate "idle"
echo "$text" | grep -q -F "(auto backup)" && fail "an unchanged design was backed up"
}

"case_$case"
echo "passed: $case"
