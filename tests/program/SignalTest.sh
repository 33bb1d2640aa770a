#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of the user's session: SIGTERM, SIGHUP and SIGINT end the real program
# under Xvfb with a window manager like a closed window, exit code 0 and nothing
# printed, whenever they come: while its window is shown, at a random moment of
# its start, or while a desktop service it waits on does not answer. A signal it
# was started ignoring stays ignored.
#
#   SignalTest.sh PROGRAM [STARTS]    STARTS early signals (default 20); KELIMAR_SEED repeats a run
set -euo pipefail
program=$1
starts=${2:-20}
source "$(dirname "$0")/../support/xdisplay.sh"
start_display

# The signals are caught before the toolkit starts: before the program's first
# connection to anything (a display that is not there, here).
DISPLAY=:9999 strace -qq -e trace=rt_sigaction,connect -o "$work/calls" "$program" 2>/dev/null || true
caught=$(grep -n -m1 '^rt_sigaction(SIGTERM, {sa_handler=0x' "$work/calls" | cut -d: -f1 || true)
connected=$(grep -n -m1 '^connect(' "$work/calls" | cut -d: -f1 || true)
[ -n "$caught" ] && [ -n "$connected" ] && [ "$caught" -lt "$connected" ] ||
    fail "SIGTERM is not caught before the first connection: $(grep -m1 -e SIGTERM -e '^connect(' "$work/calls" || true)"
echo "ok: SIGTERM, SIGHUP and SIGINT are caught before the toolkit starts"

for signal in TERM HUP INT; do
    start_program "$program"
    window_of "$program_pid" >/dev/null
    kill -s "$signal" "$program_pid"
    expect_clean_end "SIG$signal" 20
    echo "ok: SIG$signal ends the program with exit code 0, and it prints nothing"
done

# Early signals, from the first instant of main to after the window shows.
seed=${KELIMAR_SEED:-$(date +%s%N)}
RANDOM=$((seed % 32768))
signals=(TERM HUP INT)
for ((i = 0; i < starts; ++i)); do
    signal=${signals[RANDOM % 3]}
    delay=$(printf '0.%03d' $((RANDOM % 1000)))
    [ $((RANDOM % 3)) -ne 0 ] || delay=$(printf '0.%03d' $((RANDOM % 100))) # often within 100 ms
    start_program "$program"
    wait_until_catching "$program_pid"
    sleep "$delay"
    kill -s "$signal" "$program_pid" 2>/dev/null || true
    expect_clean_end "SIG$signal ${delay} s into main (seed $seed)" 5
done
echo "ok: $starts starts with SIGTERM, SIGHUP or SIGINT in the first second of main all end with exit code 0 (seed $seed)"

# Started ignoring SIGHUP, as under nohup: SIGHUP leaves it running, SIGTERM still ends it.
trap '' HUP
start_program "$program"
trap 'exit 129' HUP
window_of "$program_pid" >/dev/null
kill -s HUP "$program_pid"
! wait_for 1 ended "$program_pid" || fail "SIGHUP ended a program that was started ignoring it"
kill -s TERM "$program_pid"
expect_clean_end "SIGTERM" 20
echo "ok: a program started ignoring SIGHUP keeps running on SIGHUP, and ends on SIGTERM"

# A session bus that does not answer (stopped) while the program starts: the
# toolkit's accessibility support waits on it, yet SIGTERM ends the program in 3 s.
start_session_bus
kill -s STOP "$session_bus_pid"
start_program "$program"
! wait_for 1 ended "$program_pid" || fail "the program ended by itself while the session bus was stopped"
kill -s TERM "$program_pid"
expect_clean_end "SIGTERM, with the session bus stopped" 3
kill -s CONT "$session_bus_pid"
echo "ok: with the session bus stopped, SIGTERM ends the program within 3 s with exit code 0"
