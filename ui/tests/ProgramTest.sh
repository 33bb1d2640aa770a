#!/usr/bin/env bash
# The real program under Xvfb with a window manager: closing the window with
# Alt+F4 ends it with exit code 0, and a display it cannot reach ends it with
# exit code 1 and a message, without an abort.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xdisplay.sh"
start_display

"$program" &
program_pid=$!
started+=("$program_pid")
window=$(window_of "$program_pid")
timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
timeout 10 xdotool key --clearmodifiers alt+F4
timeout 20 tail --pid="$program_pid" -f /dev/null || fail "the program did not end within 20 s of Alt+F4"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after Alt+F4, expected 0"
echo "ok: Alt+F4 ends the program with exit code 0"

status=0
DISPLAY=:9999 "$program" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status without a display, expected 1: $(cat "$work/stderr")"
grep -q '^kelimar: ' "$work/stderr" || fail "no message on stderr: $(cat "$work/stderr")"
echo "ok: without a display the program ends with exit code 1: $(grep '^kelimar: ' "$work/stderr" | head -n 1)"
