#!/usr/bin/env bash
# The end of the user's session: SIGTERM, SIGHUP and SIGINT, each sent to the
# real program while its window is shown under Xvfb with a window manager, end
# it like a closed window: exit code 0, and nothing printed.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xdisplay.sh"
start_display

for signal in TERM HUP INT; do
    # With job control, the program does not inherit the ignored SIGINT of a background command.
    set -m
    "$program" >"$work/stdout" 2>"$work/stderr" &
    set +m
    program_pid=$!
    started+=("$program_pid")
    window_of "$program_pid" >/dev/null
    kill -s "$signal" "$program_pid"
    timeout 20 tail --pid="$program_pid" -f /dev/null || fail "the program did not end within 20 s of SIG$signal"
    status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status after SIG$signal, expected 0"
    for stream in stdout stderr; do
        [ ! -s "$work/$stream" ] || fail "the program printed on $stream after SIG$signal: $(cat "$work/$stream")"
    done
    echo "ok: SIG$signal ends the program with exit code 0, and it prints nothing"
done
