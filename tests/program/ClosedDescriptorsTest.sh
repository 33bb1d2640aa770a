#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started as some launchers and cron-like starters start it, with
# standard input, output or error closed, in each of their eight combinations, under
# Xvfb with openbox: its window works (12345 and Enter break the amount down, the
# subtotal of the first row is copied out through the clipboard) and Alt+F4 ends it with
# exit code 0. WAY makes Qt write a message on the way, into whatever standard error is:
#
#   ClosedDescriptorsTest.sh PROGRAM WAY
#
#   quiet             nothing
#   runtime-dir       without XDG_RUNTIME_DIR, a warning while the program starts
#   session-manager   with a session manager that cannot be reached, a warning and
#                     the session library's own lines while the program starts
#   compose           in a locale without a compose table, a warning at the first key
#
# With nothing closed, the message is on standard error: Qt's messages while the program
# starts are held back, and printed once it runs.
set -euo pipefail
program=$1
way=$2
support=$(dirname "$0")/../support
source "$support/xdisplay.sh"
source "$support/results.sh"
start_display

case "$way" in
quiet) environment=() message="" ;;
runtime-dir) environment=(-u XDG_RUNTIME_DIR) message="XDG_RUNTIME_DIR not set" ;;
session-manager)
    environment=("SESSION_MANAGER=local/none:@/tmp/.ICE-unix/0,unix/none:/tmp/.ICE-unix/0")
    message="Session management error"
    ;;
compose) environment=(LANG=sk_SK LC_ALL= LC_CTYPE=) message="failed to create compose table" ;;
*) fail "unknown way to write a message: $way" ;;
esac

# The subtotal box of the first row is the third stop of Tab from the amount box; Tab
# selects its text, which Ctrl+C then copies.
first_subtotal=${expected[1]}
copied_first_subtotal() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "$first_subtotal" ]; }

for closed in "" 0 1 2 "0 1" "0 2" "1 2" "0 1 2"; do
    what="${closed:+descriptors $closed closed}"
    what=${what:-nothing closed}
    rm -f "$work/1" "$work/2"
    # Standard output and error open on files of the work folder, then those of $closed closed.
    (
        exec 0</dev/null 1>"$work/1" 2>"$work/2"
        for descriptor in $closed; do exec {descriptor}>&-; done
        exec env "${environment[@]}" "$program"
    ) &
    program_pid=$!
    started+=("$program_pid")

    window=$(window_of "$program_pid")
    wait_for 10 window_is_active "$window" || timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
    timeout 10 xdotool type --delay 50 12345
    timeout 10 xdotool key Return Tab Tab Tab ctrl+c
    wait_for 10 copied_first_subtotal ||
        fail "with $what ($way) the first subtotal copied out reads '$(timeout 5 xclip -selection clipboard -o 2>&1)', expected $first_subtotal$(ended "$program_pid" && echo '; the program has ended')"
    close_with_alt_f4 "$window" "$program_pid" >/dev/null

    if [ -z "$closed" ]; then
        if [ -n "$message" ]; then
            grep -q -F "$message" "$work/2" || fail "$way wrote no '$message' on standard error: $(cat "$work/2")"
        else
            [ ! -s "$work/2" ] || fail "the program printed on standard error: $(cat "$work/2")"
        fi
    fi
    echo "ok: with $what ($way) the window breaks 12345 down, and Alt+F4 ends it with exit code 0"
done
