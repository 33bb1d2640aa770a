# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display for the scripts that run the real window: Xvfb on a free
# display number with openbox as window manager, and the end of every process a
# script starts. Sourced, not run:
#
#   source tests/support/xdisplay.sh   # $work: a folder of its own, removed at exit
#   start_display                      # exports DISPLAY once openbox manages windows
#   start_display 16                   # or so, a display of 16 bits per pixel (24 unless told)
#   "$program" & started+=($!)         # ended at exit, with whatever it started
#   window=$(window_of $!)             # its window, once the window manager shows it
#   start_program "$program"           # or so, with the waits for its start and its end below
#
# Every wait has a limit; a failure names the display and shows what Xvfb and
# openbox said.

work=$(mktemp -d)
started=()

# Failures are reported on the script's own standard error, also from a command
# whose output wait_for or a command substitution takes.
exec {xdisplay_errors}>&2
fail() {
    echo "FAIL: $*" >&"$xdisplay_errors"
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

# Each process with all its descendants, deepest first.
descendants() {
    local pid child
    for pid in "$@"; do
        for child in $(pgrep -P "$pid" || true); do descendants "$child"; done
        echo "$pid"
    done
}

# Ends every process in $started and whatever those started: the last started
# first, each child before its parent. Fails if one is still running 3 s after
# SIGTERM (it is then killed).
stop_started() {
    local i pid failed=0
    for ((i = ${#started[@]} - 1; i >= 0; --i)); do
        for pid in $(descendants "${started[i]}"); do
            kill "$pid" 2>/dev/null || continue
            wait_for 3 ended "$pid" && continue
            kill -KILL "$pid" 2>/dev/null || true
            echo "FAIL: still running 3 s after SIGTERM, killed: $(ps -o pid=,args= -p "$pid")" >&"$xdisplay_errors"
            failed=1
        done
    done
    started=()
    return "$failed"
}

# forget_started PID: a process of $started that has ended and been collected.
# Its number may go to another process, which stop_started must leave alone.
forget_started() {
    local pid kept=()
    for pid in "${started[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    started=("${kept[@]}")
}

trap 'stop_started || true; rm -rf "$work"' EXIT
# A script ended by a signal still ends what it started.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

display_failed() {
    fail "$1 (display ${DISPLAY:-not yet known}); Xvfb said: $(cat "$work/xvfb.log");" \
        "openbox said: $(cat "$work/openbox.log" 2>/dev/null)"
}

# starting NAME PID TEST...: whether TEST holds yet; fails the display if PID has ended.
starting() {
    ! ended "$2" || display_failed "$1 ended while starting"
    "${@:3}"
}

# start_display [DEPTH]: starts Xvfb on a free display, DEPTH bits per pixel (24
# unless told), and openbox on it, and returns once openbox manages windows: a
# window mapped while openbox is still starting may stay unmanaged and never be
# shown. Programs started afterwards run on this display with a runtime folder of
# their own, outside the user's desktop session.
start_display() {
    unset DISPLAY
    rm -f "$work/display" "$work/openbox-ready"
    Xvfb -displayfd 3 -screen 0 "1024x768x${1:-24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    started+=($!)
    wait_for 10 starting Xvfb $! test -s "$work/display" || display_failed "Xvfb gave no display number within 10 s"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY

    openbox --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
    started+=($!)
    wait_for 10 starting openbox $! test -e "$work/openbox-ready" ||
        display_failed "openbox did not finish starting within 10 s"
    settle_keyboard

    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XDG_CURRENT_DESKTOP
}

# The first key sent to a new display switches the server to the keyboard map of
# the device that sends it, and openbox then takes its key bindings anew: a key
# that comes meanwhile may miss them (Alt+F4 as the first key then closes
# nothing). Super+D, openbox's key to show the desktop, settles the
# map before the script's own first key, and is pressed again until openbox
# shows the desktop and then the windows: from then on openbox answers keys.
settle_keyboard() {
    local wanted tries
    for wanted in 1 0; do
        for ((tries = 0; ; ++tries)); do
            [ "$tries" -lt 5 ] || display_failed "openbox did not answer Super+D in 5 tries"
            timeout 10 xdotool key super+d
            wait_for 2 showing_desktop "$wanted" && break
        done
    done
}

# showing_desktop 1|0: whether openbox shows the desktop (1) or the windows (0).
showing_desktop() {
    [ "$(xprop -root _NET_SHOWING_DESKTOP)" = "_NET_SHOWING_DESKTOP(CARDINAL) = $1" ]
}

# Starts a private session bus in the work folder and exports its address; its
# process id is in session_bus_pid.
start_session_bus() {
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" --address="unix:dir=$work" \
        --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
    session_bus_pid=$!
    started+=("$session_bus_pid")
    wait_for 10 test -s "$work/bus" || fail "the session bus did not start: $(cat "$work/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# window_of PID [SECONDS]: prints the id of the process's window once it is
# shown; fails if the process ends first or SECONDS (default 20) pass.
window_of() {
    local pid=$1 seconds=${2:-20} window end
    end=$((SECONDS + seconds))
    until window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        ! ended "$pid" || fail "process $pid ended before it showed a window on $DISPLAY"
        [ "$SECONDS" -lt "$end" ] || fail "process $pid showed no window on $DISPLAY within $seconds s"
        sleep 0.1
    done
    echo "$window"
}

# start_program PROGRAM [ARGUMENT...]: the program in the background as a
# desktop starts it, not ignoring SIGINT; its id in program_pid, what it prints
# in $work/stdout and $work/stderr.
start_program() {
    program_file=$(realpath "$1")
    # With job control, the program does not inherit the ignored SIGINT of a background
    # command; env also undoes a SIGINT ignored by whoever started the test.
    set -m
    env --default-signal=INT "$@" >"$work/stdout" 2>"$work/stderr" &
    set +m
    program_pid=$!
    started+=("$program_pid")
}

# catching PID: whether the program (not the shell that starts it) catches
# SIGTERM yet, which it arranges first thing in main; before that the dynamic
# loader is still loading the toolkit, and no program can catch a signal then.
catching() {
    local key mask
    [ "$(readlink /proc/"$1"/exe)" = "$program_file" ] || return 1
    while read -r key mask; do
        [ "$key" = SigCgt: ] && return $(((16#$mask & (1 << 14)) == 0))
    done </proc/"$1"/status
    return 1
} 2>/dev/null

# wait_until_catching PID: a tight wait (a start takes only moments), up to 10 s.
wait_until_catching() {
    local end=$((SECONDS + 10))
    until catching "$1"; do
        ! ended "$1" || fail "the program ended before it caught signals"
        [ "$SECONDS" -lt "$end" ] || fail "the program caught no SIGTERM within 10 s of its start"
    done
}

# ends_cleanly PID WHAT SECONDS: the script's child PID ends within SECONDS of
# WHAT, with exit code 0.
ends_cleanly() {
    local pid=$1 what=$2 seconds=$3 status=0
    timeout "$seconds" tail -s 0.1 --pid="$pid" -f /dev/null || fail "the program did not end within $seconds s of $what"
    wait "$pid" || status=$?
    forget_started "$pid"
    [ "$status" -eq 0 ] || fail "exit code $status after $what, expected 0$(printed_on_stderr)"
}

# What a program of start_program printed on stderr, after ": ", if anything.
printed_on_stderr() { [ ! -s "$work/stderr" ] || echo ": $(cat "$work/stderr")"; }

# window_is_active WINDOW: whether keys go to WINDOW.
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# close_with_alt_f4 WINDOW PID: Alt+F4 on WINDOW, made active first if it is not,
# ends the script's child PID (the program, or what waits for it) within 20 s
# with exit code 0.
close_with_alt_f4() {
    wait_for 10 window_is_active "$1" || timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null || true
    timeout 10 xdotool key --clearmodifiers alt+F4
    ends_cleanly "$2" Alt+F4 20
    echo "ok: Alt+F4 ends the program with exit code 0"
}

# Whole lines the program may print without failing a test; none unless a
# script names them, each with its reason.
accepted_lines=()

# printed STREAM: what the program of start_program has printed on STREAM
# (stdout or stderr), without the accepted lines.
printed() {
    if [ "${#accepted_lines[@]}" -eq 0 ]; then
        cat "$work/$1"
    else
        grep -v -x -F "${accepted_lines[@]/#/-e}" "$work/$1" || true
    fi
}

# expect_clean_end WHAT SECONDS: the program of start_program ends within
# SECONDS, with exit code 0 and nothing printed.
expect_clean_end() {
    local what=$1 stream text
    ends_cleanly "$program_pid" "$what" "$2"
    for stream in stdout stderr; do
        text=$(printed "$stream")
        [ -z "$text" ] || fail "the program printed on $stream after $what: $text"
    done
}
