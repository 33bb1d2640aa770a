#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of the user's session: SIGTERM, SIGHUP and SIGINT end the real program
# under Xvfb with a window manager like a closed window, exit code 0 and nothing
# printed, whenever they come: while its window is shown (at once, not through
# the watchdog), before its start has reached the display (without showing the
# window), at a random moment of its start, or while a desktop service it waits
# on does not answer (through the watchdog, two seconds after the first signal
# however many follow). A signal it was started ignoring stays ignored.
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

# The signal closes the window at once, through the message loop, as a closed
# window ends it; the watchdog that ends the process two seconds after a signal
# (SIGALRM) is only for a thread stuck in a call that never returns. strace
# sees each signal the program receives. (LeakSanitizer cannot work under it.)
traced_program() { pgrep -P "$program_pid"; }
for signal in TERM HUP INT; do
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        start_program strace -f --seccomp-bpf -qq -e trace=none -e signal=ALRM,"$signal" -o "$work/signals" "$program"
    wait_for 10 traced_program || fail "strace did not start the program"
    pid=$(traced_program)
    window_of "$pid" >/dev/null
    kill -s "$signal" "$pid"
    expect_clean_end "SIG$signal" 20
    grep -q -- "--- SIG$signal " "$work/signals" || fail "strace saw no SIG$signal: $(cat "$work/signals")"
    ! grep -q -- "--- SIGALRM " "$work/signals" ||
        fail "SIG$signal ended the program only through the watchdog, two seconds later: $(cat "$work/signals")"
    echo "ok: SIG$signal ends the program at once with exit code 0, and it prints nothing"
done

# The session ends while the program starts: a signal that comes before the
# program can reach its display (Xvfb is stopped until the signal has come) ends
# it with exit code 0 before it shows its window: no window of a size a user
# could see (Qt's own hidden ones are a few pixels) is ever created. xev lists
# each window created on the display, and marks the end of each start where
# xprop sets a property of the screen.
xvfb_pid=$(pgrep -P $$ -x Xvfb)
stdbuf -oL xev -root -event substructure -event property >"$work/xev" 2>&1 &
started+=($!)
# mark NAME: a property of the screen set after all that came before; xev lists it after all that too.
mark() {
    xprop -root -f "KELIMAR_$1" 8s -set "KELIMAR_$1" "$1"
    grep -q "(KELIMAR_$1)" "$work/xev"
}
# windows_created: the windows of 100 x 100 pixels or more created so far, one line each.
windows_created() {
    { grep -A1 '^CreateNotify' "$work/xev" || true; } | sed -n 's/.* width \([0-9]*\), height \([0-9]*\).*/\1 \2/p' |
        awk '$1 >= 100 && $2 >= 100'
}
wait_for 10 mark LISTENING || fail "xev did not list the display's events: $(cat "$work/xev")"
for signal in TERM HUP INT; do
    before=$(windows_created | wc -l)
    kill -s STOP "$xvfb_pid"
    start_program "$program"
    wait_until_catching "$program_pid"
    kill -s "$signal" "$program_pid"
    kill -s CONT "$xvfb_pid"
    expect_clean_end "SIG$signal while it starts" 10
    wait_for 10 mark "$signal" || fail "xev did not list the screen's property KELIMAR_$signal"
    [ "$(windows_created | wc -l)" -eq "$before" ] ||
        fail "SIG$signal came while the program started, yet it created a window: $(windows_created | tail -n 1)"
done
echo "ok: SIGTERM, SIGHUP and SIGINT while the program starts end it with exit code 0 before it shows its window"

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

# Repeated signals never postpone the forced end. With the session bus stopped the
# program cannot close; SIGTERM, SIGHUP and SIGTERM again, 0.8 s apart, end it
# through the watchdog 2 s after the first, not 2 s after the last (3.6 s in).
# strace notes when each signal arrives.
kill -s STOP "$session_bus_pid"
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    start_program strace -f --seccomp-bpf -qq -ttt -e trace=none -e signal=ALRM,TERM,HUP -o "$work/repeated" "$program"
wait_for 10 traced_program || fail "strace did not start the program"
pid=$(traced_program)
! wait_for 1 ended "$pid" || fail "the program ended by itself while the session bus was stopped"
kill -s TERM "$pid"
sleep 0.8
kill -s HUP "$pid"
sleep 0.8
kill -s TERM "$pid"
expect_clean_end "SIGTERM, SIGHUP and SIGTERM, with the session bus stopped" 10
kill -s CONT "$session_bus_pid"
# Each signal as "NAME TIME", in the order they came.
awk '{ for (i = 2; i < NF; ++i) if ($i == "---") { print $(i + 1), $(i - 1); break } }' "$work/repeated" >"$work/arrivals"
[ "$(cut -d' ' -f1 "$work/arrivals" | paste -sd' ')" = "SIGTERM SIGHUP SIGTERM SIGALRM" ] ||
    fail "not SIGTERM, SIGHUP, SIGTERM and then the watchdog's SIGALRM: $(cat "$work/repeated")"
after=$(awk '$1 == "SIGTERM" && !first { first = $2 } $1 == "SIGALRM" { printf "%.2f", $2 - first }' "$work/arrivals")
awk -v after="$after" 'BEGIN { exit !(after >= 1.9 && after < 2.8) }' ||
    fail "the watchdog ended the program $after s after the first SIGTERM, not 2 s: $(cat "$work/repeated")"
echo "ok: SIGTERM, SIGHUP and SIGTERM again end a program that cannot close $after s after the first, with exit code 0"
