#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# On a Wayland desktop the window's app id names the menu entry the desktop shows
# it with (the icon, the launcher it is grouped with): the real program, on the
# Wayland display that with-weston.sh gives it, announces the name of the
# desktop file in the given folder, the build's packaging folder that installs it.
set -euo pipefail
program=$1
packaging=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/../support/wait.sh"

entries=("$packaging"/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -e "${entries[0]}" ] || fail "expected one desktop file in $packaging: ${entries[*]}"
expected=$(basename "${entries[0]}" .desktop)

work=$(mktemp -d)
program_pid=""
stop_program() {
    [ -n "$program_pid" ] || return 0
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}
trap 'stop_program; rm -rf "$work"' EXIT

# libwayland-client logs every request the program sends to the compositor.
WAYLAND_DEBUG=client "$program" 2>"$work/wayland.log" &
program_pid=$!
announced() {
    ! ended "$program_pid" || fail "the program ended: $(grep -v '^\[' "$work/wayland.log")"
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id(' "$work/wayland.log"
}
wait_for 20 announced || fail "the program announced no app id within 20 s"
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$work/wayland.log" | head -n 1)
[ "$app_id" = "$expected" ] || fail "app id '$app_id', expected '$expected', the name of ${entries[0]}"
echo "ok: the window's app id is $app_id, the name of its desktop file"
