#!/usr/bin/env bash
# kelimar.exe from the zip, unpacked afresh, under Wine on Xvfb with openbox (Qt's windows
# platform, the Windows window manager's part played by openbox), read back from outside.
#
#   WineProgramTest.sh CHECK ZIP DISPLAY_PREFIX EXPECTED_RESULTS PREFIX
#
#   results    1 2 3 4 5 and Enter fill the 22 result boxes: Tab reaches each box with its text
#              selected, Ctrl+C copies it to the clipboard that Wine shares with X, where xclip
#              reads it; Alt+F4 ends the program with exit code 0
#   maximised  a start request to show the window maximised (wine start /max) opens it so
#   minimised  one to show it minimised (/min) leaves only the iconified window; restoring
#              it shows the window in its normal state
#
# The program runs in the Wine prefix DISPLAY_PREFIX, which holds nothing but Wine's own
# Windows; EXPECTED_RESULTS (the window tests' table for 12345) runs without a display in PREFIX.
set -euo pipefail
check=$1
zip=$2
display_prefix=$3
expected_results=$4
prefix=$5
tools=$(cd "$(dirname "$0")/../../../tools" && pwd)
source "$tools/xdisplay.sh"
source "$tools/results.sh"

(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
program=$work/$(basename "$zip" .zip)/kelimar.exe
[ -f "$program" ] || fail "$zip has no kelimar.exe in its folder $(basename "$zip" .zip)"

start_display
# The Windows program has a platform of its own.
unset QT_QPA_PLATFORM
wine=("$tools/wine-run" "$display_prefix")
# wine_ended: whether every Wine process of the prefix has ended, waiting up to 30 s.
wine_ended() { [ ! -e "$display_prefix/.made" ] || WINEPREFIX=$display_prefix timeout 30 /usr/lib/wine/wineserver --wait; }
# Nothing of an earlier run, with a display of its own, may still run in the prefix.
wine_ended || fail "Wine processes of an earlier run in $display_prefix do not end"

# The program's top-level window, once the window manager manages it (openbox sets WM_STATE).
managed_window() {
    local window
    for window in $(xdotool search --name '^Kelimar$' 2>/dev/null); do
        if xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state:'; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
window_state() { xprop -id "$window" WM_STATE | sed -n 's/^.*window state: //p'; }
net_wm_state() { xprop -id "$window" _NET_WM_STATE; }
state_is() { [ "$(window_state)" = "$1" ]; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }

clipboard() { xclip -selection clipboard -o 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_is_not() { ! clipboard_is "$1"; }
# copy KEY...: presses the keys (the last of them Ctrl+C) and sets $copied to what the clipboard
# then holds, or to "(nothing copied)". A mark of the test's own goes to the clipboard first, so
# that a text copied before cannot pass for the one asked for.
copy() {
    local mark="kelimar-test-mark-$RANDOM$RANDOM"
    printf %s "$mark" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
    started+=($!)
    wait_for 5 clipboard_is "$mark" || fail "xclip could not take the clipboard"
    timeout 10 xdotool key --delay 50 "$@"
    copied="(nothing copied)"
    if wait_for 5 clipboard_is_not "$mark"; then copied=$(clipboard); fi
}

# close PID: Alt+F4 on the active window ends the program (or the start request waiting for
# it, PID) with exit code 0, and with it every Wine process of the prefix.
close() {
    wait_for 10 active || xdotool windowactivate "$window" 2>/dev/null || true
    timeout 10 xdotool key --clearmodifiers alt+F4
    timeout 20 tail --pid="$1" -f /dev/null || fail "the program did not end within 20 s of Alt+F4"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status after Alt+F4, expected 0"
    echo "ok: Alt+F4 ends the program with exit code 0"
    wine_ended || fail "Wine processes still running 30 s after the program ended"
}

case $check in
results)
    read_expected "$tools/wine-run" "$prefix" "$expected_results"

    "${wine[@]}" "$program" &
    program_pid=$!
    started+=("$program_pid")
    # The first program in a new prefix waits for Wine to make it.
    window=$(window_of "$program_pid" 90)
    xdotool windowactivate "$window" 2>/dev/null || true
    wait_for 10 active || fail "the window does not become active"
    echo "ok: the window is shown and active"

    timeout 10 xdotool type --delay 50 12345
    copy ctrl+a ctrl+c
    [ "$copied" = 12345 ] || fail "the amount box reads '$copied' after typing 12345"
    echo "ok: the amount box reads 12345"
    timeout 10 xdotool key Return

    # Tab order: the amount box, the button, the boxes of 5000, the status area, the other boxes.
    timeout 10 xdotool key Tab
    results=()
    for i in "${!rows[@]}"; do
        [ "$i" -ne 1 ] || timeout 10 xdotool key Tab
        copy Tab ctrl+c
        results+=("$copied")
        copy Tab ctrl+c
        results+=("$copied")
    done
    check_results "after 12345 and Enter" "${results[@]}"
    close "$program_pid"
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
