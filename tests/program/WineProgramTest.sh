#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# kelimar.exe from the zip, unpacked afresh, under Wine on Xvfb with openbox (Qt's windows
# platform, the Windows window manager's part played by openbox), read back from outside.
#
#   WineProgramTest.sh CHECK ZIP PREFIX
#
#   results    1 2 3 4 5 and Enter fill the 22 result boxes, read back through the clipboard;
#              Alt+F4 ends the program with exit code 0
#   maximised  a start request to show the window maximised (wine start /max) opens it so
#   minimised  one to show it minimised (/min) leaves only the iconified window; restoring
#              it shows the window in its normal state
#
# The program runs in the Wine prefix PREFIX, which holds nothing but Wine's own Windows.
set -euo pipefail
check=$1
zip=$2
prefix=$3
source "$(dirname "$0")/../support/wine-window.sh"

(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
program=$work/$(basename "$zip" .zip)/kelimar.exe
[ -f "$program" ] || fail "$zip has no kelimar.exe in its folder $(basename "$zip" .zip)"

start_display
use_wine_prefix "$prefix"

case $check in
results)
    "${wine[@]}" "$program" &
    started+=($!)
    check_12345 $!
    ;;
maximised | minimised)
    show=/max
    [ "$check" = maximised ] || show=/min
    # start waits for the program (/wait) and ends with its exit code.
    "${wine[@]}" start /wait "$show" /unix "$program" &
    start_pid=$!
    started+=("$start_pid")
    wait_for 90 managed_window || fail "no window of the program is managed within 90 s"
    window=$(managed_window)
    if [ "$check" = maximised ]; then
        wait_for 10 state_is Normal || fail "the window is $(window_state), expected shown"
        net_wm_state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && net_wm_state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ ||
            fail "wine start /max: the window is not maximised ($(net_wm_state))"
        echo "ok: wine start /max opens the window maximised"
    else
        wait_for 10 state_is Iconic || fail "wine start /min: the window is $(window_state), expected minimised"
        echo "ok: wine start /min opens the window minimised"
        xdotool windowactivate "$window" 2>/dev/null || true
        wait_for 10 state_is Normal || fail "the window stays $(window_state) when restored"
        ! net_wm_state | grep -q '_NET_WM_STATE_MAXIMIZED\|_NET_WM_STATE_HIDDEN' ||
            fail "the restored window is not in its normal state ($(net_wm_state))"
        echo "ok: restored, the window is shown in its normal state"
    fi
    close "$start_pid"
    ;;
*)
    fail "unknown check '$check'"
    ;;
esac

stop_started || exit 1
echo "ok: every process the test started has ended"
