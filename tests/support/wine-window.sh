# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real kelimar.exe under Wine on the private X display of xdisplay.sh, driven and read
# from outside as a person uses it, for the tests of the Windows program. Sourced, not run;
# brings xdisplay.sh and results.sh with it:
#
#   use_wine_prefix PREFIX      # Windows programs run in PREFIX: "${wine[@]}" PROGRAM [ARGUMENT...]
#   "${wine[@]}" "$program" &   # started+=($!)
#   check_12345 $!              # its icons, 1 2 3 4 5 and Enter, the 22 result boxes read back, Alt+F4, exit code 0
#
# The results are read through the clipboard that Wine shares with X: Tab reaches each box with
# its text selected, Ctrl+C copies it, and xclip reads it.

source "$(dirname "${BASH_SOURCE[0]}")/xdisplay.sh"
source "$(dirname "${BASH_SOURCE[0]}")/results.sh"

# use_wine_prefix PREFIX: Windows programs run in the Wine prefix PREFIX, made on first use,
# in which nothing of an earlier run, with a display of its own, may still run.
use_wine_prefix() {
    wine_prefix=$1
    wine=("$(dirname "${BASH_SOURCE[0]}")/wine-run" "$wine_prefix")
    # The Windows program has a platform of its own.
    unset QT_QPA_PLATFORM
    wine_ended || fail "Wine processes of an earlier run in $wine_prefix do not end"
}

# wine_ended: whether every Wine process of the prefix has ended, waiting up to 30 s.
wine_ended() { [ ! -e "$wine_prefix/.made" ] || WINEPREFIX=$wine_prefix timeout 30 /usr/lib/wine/wineserver --wait; }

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

clipboard() { xclip -selection clipboard -o 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_is_not() { ! clipboard_is "$1"; }
# copy KEY...: presses the keys (the last of them Ctrl+C) and sets $copied to what the clipboard
# then holds, or to "(nothing copied)". A mark of the test's own goes to the clipboard first, so
# that a text copied before cannot pass for the one asked for. Wine hands the clipboard between
# X and Windows programs on a thread of its own, and now and then a copy made just after the mark
# was taken does not reach X, which keeps the mark: Ctrl+C is then pressed once more, on the same
# box.
copy() {
    local mark="kelimar-test-mark-$RANDOM$RANDOM"
    printf %s "$mark" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
    started+=($!)
    wait_for 5 clipboard_is "$mark" || fail "xclip could not take the clipboard"
    timeout 10 xdotool key --delay 50 "$@"
    copied="(nothing copied)"
    if wait_for 5 clipboard_is_not "$mark"; then
        copied=$(clipboard)
    else
        timeout 10 xdotool key "${@: -1}"
        if wait_for 5 clipboard_is_not "$mark"; then copied=$(clipboard); fi
    fi
}

# close PID: Alt+F4 on the window ends the program (or the start request waiting for it,
# PID) with exit code 0, and with it every Wine process of the prefix.
close() {
    close_with_alt_f4 "$window" "$1"
    wine_ended || fail "Wine processes still running 30 s after the program ended"
}

# check_12345 PID: the program PID shows its window; 1 2 3 4 5 and Enter fill the 22 result
# boxes with the texts of results.sh; Alt+F4 ends it with exit code 0.
check_12345() {
    local program_pid=$1 i
    # The first program in a new prefix waits for Wine to make it.
    window=$(window_of "$program_pid" 90)
    xdotool windowactivate "$window" 2>/dev/null || true
    wait_for 10 window_is_active "$window" || fail "the window does not become active"
    echo "ok: the window is shown and active"
    # Alt+Tab and the taskbar show the window's large icon (Wine hands both of a window's icons
    # to X): one drawn at 32 pixels, not the 16 enlarged.
    local icons
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
    [[ $icons == *"Icon (32 x 32)"* ]] || fail "the window has no large icon of 32 pixels, only: $icons"
    echo "ok: the window's icons: $icons"

    timeout 10 xdotool type --delay 50 12345
    copy ctrl+a ctrl+c
    [ "$copied" = 12345 ] || fail "the amount box reads '$copied' after typing 12345"
    echo "ok: the amount box reads 12345"
    timeout 10 xdotool key Return

    # Tab order: the amount box, the button, the boxes of 5000, the status area, the other boxes.
    timeout 10 xdotool key Tab
    local results=()
    for i in "${!rows[@]}"; do
        [ "$i" -ne 1 ] || timeout 10 xdotool key Tab
        copy Tab ctrl+c
        results+=("$copied")
        copy Tab ctrl+c
        results+=("$copied")
    done
    check_results "after 12345 and Enter" "${results[@]}"
    close "$program_pid"
}
