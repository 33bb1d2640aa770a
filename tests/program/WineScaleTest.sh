#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The window at one of Windows' display scales, on Qt's windows platform under Wine on Xvfb
# with openbox: the window test of pixel densities (HighDensityTest) with the display's
# pixels per inch set as Windows' display settings set them, and the window's font from the
# build's fonts folder, as it ships.
#
#   WineScaleTest.sh DPI HIGH_DENSITY_TEST PREFIX
#
# DPI is 96, 120, 144, 168 or 192 (100, 125, 150, 175 or 200 %); PREFIX a Wine prefix of this DPI alone.
set -euo pipefail
dpi=$1
test_program=$2
prefix=$3
source "$(dirname "$0")/../support/wine-window.sh"

start_display
use_wine_prefix "$prefix"
# Where Windows keeps the display's pixels per inch, for the user and for the machine.
"${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null ||
    fail "reg add LogPixels failed"
"${wine[@]}" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null || fail "reg add LogPixels failed"
wine_ended || fail "Wine does not end after setting LogPixels"

scale=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
status=0
KELIMAR_TEST_SCALE=$scale "${wine[@]}" "$test_program" </dev/null || status=$?
[ "$status" -eq 0 ] || fail "at $dpi pixels per inch (scale $scale) the window test failed"
echo "ok: at $dpi pixels per inch (scale $scale) the window keeps its layout, with no scroll bar and every text whole"
wine_ended || fail "Wine processes still running 30 s after the test"
stop_started || exit 1
