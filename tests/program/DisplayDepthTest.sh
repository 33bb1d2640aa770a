#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The window drawn on X displays of other depths than 24 bits per pixel, as VNC and
# remote-desktop sessions often run, against the same window on a 24-bit display: every
# label, the button's caption, the boxes' digits and the status area's lines have the same
# pixels, in the colours the depth can hold.
#
#   DisplayDepthTest.sh PROGRAM DEPTH...
set -euo pipefail
program=$1
shift
source "$(dirname "$0")/../support/xdisplay.sh"

# window_at DEPTH: the program's window on a new display of DEPTH bits, in $work/DEPTH.png,
# after 12345, Enter and Tab: the result boxes filled, and the focus on the button, which
# has no blinking caret. The pointer is away from the window, which then shows no hover.
window_at() {
    local depth=$1 window
    stop_started
    start_display "$depth"
    "$program" &
    program_pid=$!
    started+=("$program_pid")
    window=$(window_of "$program_pid")
    timeout 10 xdotool mousemove 1023 767
    wait_for 10 window_is_active "$window" || timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
    timeout 10 xdotool type --delay 50 12345
    timeout 10 xdotool key Return Tab
    rm -f "$work/$depth.png"
    wait_for 10 settled "$window" "$work/$depth.png" || fail "at depth $depth the window did not settle within 10 s"
    close_with_alt_f4 "$window" "$program_pid" >/dev/null
}

# settled WINDOW FILE: whether WINDOW looks as it did in FILE, the screenshot of the try
# before; FILE then holds the new one.
settled() {
    local same=1 new=${2%.png}-new.png
    import -window "$1" "$new"
    [ ! -e "$2" ] || ! compare -metric AE "$2" "$new" null: || same=0
    mv "$new" "$2"
    return "$same"
}

window_at 24
for depth in "$@"; do
    window_at "$depth"
    # 16 bits keep 5 or 6 bits of each colour, 15 bits 5: the same colour differs by
    # less than 1/32 from its 24-bit self, a letter's pixel from the background around
    # it by far more.
    if ! differing=$(compare -metric AE -fuzz 10% "$work/24.png" "$work/$depth.png" null: 2>&1); then
        area=$(convert "$work/24.png" "$work/$depth.png" -compose difference -composite \
            -threshold 10% -trim -format '%wx%h at %X%Y' info: 2>/dev/null || true)
        fail "at depth $depth the window differs from the 24-bit one in $differing pixels (${area:-none found}, from its top left corner)"
    fi
    echo "ok: at depth $depth the window has the same pixels as at depth 24"
done
