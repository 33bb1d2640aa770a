#!/usr/bin/env bash
# The real program under Xvfb with a window manager: closing the window with
# Alt+F4 ends it with exit code 0, and a display it cannot reach ends it with
# exit code 1 and a message, without an abort.
set -euo pipefail
program=$1
work=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# openbox overlooks a window that appears while it is still starting.
openbox --startup "touch $work/openbox-ready" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/openbox-ready" ] && break; sleep 0.1; done
[ -e "$work/openbox-ready" ] || { echo "FAIL: openbox did not start"; exit 1; }

QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kelimar$' | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
status=0
timeout 20 tail --pid="$program_pid" -f /dev/null || { echo "FAIL: the program did not end after Alt+F4"; exit 1; }
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status after Alt+F4, expected 0"; exit 1; }
echo "ok: Alt+F4 ends the program with exit code 0"

status=0
DISPLAY=:9999 QT_QPA_PLATFORM=xcb "$program" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit code $status without a display, expected 1"; cat "$work/stderr"; exit 1; }
grep -q '^kelimar: ' "$work/stderr" || { echo "FAIL: no message on stderr"; cat "$work/stderr"; exit 1; }
echo "ok: without a display the program ends with exit code 1: $(grep '^kelimar: ' "$work/stderr" | head -n 1)"
