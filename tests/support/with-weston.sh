#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Wayland display: weston with its headless backend
# on a socket of its own in a runtime folder of its own, ended when the command
# ends, whose exit code is passed on.
#
#   tests/support/with-weston.sh [--debug] COMMAND [ARGUMENT...]
#
# --debug starts weston with its debug protocols, which weston-screenshooter
# needs, and with its CPU renderer: without it, weston draws nothing and so has
# nothing to take a picture of. Every wait has a limit; a failure says what
# weston printed.
set -euo pipefail

debug=()
if [ "${1-}" = --debug ]; then
    debug=(--debug --use-pixman)
    shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--debug] COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d)
weston_pid=""

# Failures are reported on the script's own standard error, also from inside wait_for.
exec {weston_errors}>&2
fail() {
    echo "FAIL: $* (weston on $work/runtime/wayland-kelimar); weston said: $(cat "$work/weston.log" 2>/dev/null)" >&"$weston_errors"
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

# Ends weston and the helpers it started (its shell and on-screen keyboard),
# which follow it once its socket closes; any still there 3 s after weston's
# SIGTERM are killed.
stop_weston() {
    [ -n "$weston_pid" ] || return 0
    local pid processes
    processes=("$weston_pid" $(pgrep -P "$weston_pid" || true))
    kill "$weston_pid" 2>/dev/null || true
    for pid in "${processes[@]}"; do
        wait_for 3 ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    wait "$weston_pid" 2>/dev/null || true
}

trap 'stop_weston; rm -rf "$work"' EXIT
# A script ended by a signal still ends weston.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# weston's runtime folder and the client's are one: the socket lies there.
# Should this script be killed outright, weston still gets SIGTERM.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
setpriv --pdeathsig TERM -- weston --backend=headless-backend.so --socket=wayland-kelimar --no-config \
    --idle-time=0 "${debug[@]}" >"$work/weston.log" 2>&1 &
weston_pid=$!
socket_ready() {
    ! ended "$weston_pid" || fail "weston ended while starting"
    test -S "$XDG_RUNTIME_DIR/wayland-kelimar"
}
wait_for 10 socket_ready || fail "weston made no socket within 10 s"

export WAYLAND_DISPLAY=wayland-kelimar QT_QPA_PLATFORM=wayland
unset DISPLAY
# Qt 6.4's Wayland input method asks for the seat's text input and crashes
# where the compositor has no seat, as weston's headless backend has none. No
# input method of that name exists, so Qt keeps its plain key handling, which
# needs no seat.
export QT_IM_MODULE=none

# Qt 6.4's Wayland client has a race of its own: a window hidden or closed while
# the compositor's "frame done" arrives has its frame callback destroyed twice,
# once by the main thread and once by the thread that receives the callback, and
# libwayland aborts with the assertion below. Nothing the program does can order
# the two. A command that dies of exactly that is run once more; any other
# failure, and that one twice, fails.
qt_frame_race="wl_proxy_unref: Assertion \`proxy->refcount > 0' failed."
run() {
    if "$@" 2>&1 | tee "$work/output"; then status=0; else status=${PIPESTATUS[0]}; fi
    ! ended "$weston_pid" || fail "weston ended while the command ran (exit code $status)"
}
run "$@"
if [ "$status" -ne 0 ] && grep -qF -- "$qt_frame_race" "$work/output"; then
    echo "with-weston: the command died of Qt's frame callback race ($qt_frame_race); running it once more"
    run "$@"
fi
exit "$status"
