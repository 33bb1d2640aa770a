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
#   folder-1252, folder-1250
#              on a system whose ANSI code page is 1252 (English) or 1250 (Slovak), the zip
#              unpacked into a folder whose name has letters outside that code page shows
#              the window pixel for pixel as from a plain folder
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
folder-*)
    codepage=${check#folder-}
    if [ "$codepage" = 1250 ]; then
        # Wine takes the system's code page from the locale, which glibc must know: one of the test's own.
        mkdir "$work/locales"
        localedef -i sk_SK -f UTF-8 "$work/locales/sk_SK.UTF-8" || fail "localedef cannot make sk_SK.UTF-8 (Debian package locales)"
        export LOCPATH=$work/locales LANG=sk_SK.UTF-8
        unset LC_ALL LC_CTYPE
        named="Søren Ærø/kelimar 1.0" # ø and Æ are not in code page 1250
    else
        export LANG=C.UTF-8
        unset LC_ALL LC_CTYPE
        named="Tomáš Čierny/Stiahnuté/kelimar 1.0" # Č is not in code page 1252
    fi
    system_codepage=$("${wine[@]}" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP </dev/null |
        tr -d '\r' | awk '$1 == "ACP" { print $3 }')
    [ "$system_codepage" = "$codepage" ] || fail "Wine's system code page is '$system_codepage', expected $codepage"
    mkdir -p "$work/$named"
    (cd "$work/$named" && cmake -E tar xf "$zip") || fail "cannot unpack $zip into $named"

    # picture PROGRAM FILE: the window of PROGRAM, its focus on the button (no caret to
    # blink), the pointer away from it, once it looks the same twice in a row, into FILE.
    picture() {
        local pid
        "${wine[@]}" "$1" &
        pid=$!
        started+=("$pid")
        window=$(window_of "$pid" 90)
        timeout 10 xdotool mousemove 1023 767
        wait_for 10 window_is_active "$window" || timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
        timeout 10 xdotool key Tab
        rm -f "$2"
        wait_for 10 settled "$window" "$2" || fail "the window did not settle within 10 s"
        close "$pid"
    }
    settled() {
        local same=1 new=${2%.png}-new.png
        import -window "$1" "$new"
        [ ! -e "$2" ] || ! compare -metric AE "$2" "$new" null: || same=0
        mv "$new" "$2"
        return "$same"
    }
    picture "$program" "$work/plain.png"
    picture "$work/$named/$(basename "$zip" .zip)/kelimar.exe" "$work/named.png"
    differing=$(compare -metric AE "$work/plain.png" "$work/named.png" null: 2>&1) ||
        fail "from the folder $named the window differs from the plain folder's in $differing pixels"
    echo "ok: with code page $codepage, from the folder $named the window is pixel for pixel the plain folder's"
    ;;
*)
    fail "unknown check '$check'"
    ;;
esac

stop_started || exit 1
echo "ok: every process the test started has ended"
