#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's size and place on a real desktop, frame and title bar included:
# under Xvfb with openbox, which frames the window only after it is shown, the
# framed window is 261 × 449 pixels with its top-left corner at 312,109, as
# designed.
#
#   FramedSizeTest.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/xdisplay.sh"
start_display

start_program "$program"
window=$(window_of "$program_pid")

# framed: the window's place and size with openbox's frame, as "left,top width×height".
framed() {
    local left top width height frame
    left=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
    top=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
    width=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
    height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
    # left, right, top, bottom
    read -r -a frame < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    [ ${#frame[@]} -eq 4 ] || return 1
    echo "$((left - frame[0])),$((top - frame[2])) $((width + frame[0] + frame[1]))×$((height + frame[2] + frame[3]))"
}
framed_as() { [ "$(framed)" = "$1" ]; }

wait_for 10 framed_as "312,109 261×449" || fail "the framed window is at $(framed), not at 312,109 261×449"
echo "ok: framed by openbox, the window is 261×449 at 312,109"

kill "$program_pid"
ends_cleanly "$program_pid" SIGTERM 10
