#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb with a window manager: closing the window with
# Alt+F4 ends it with exit code 0; -platform and -display choose where it opens;
# --help and --version answer on standard output without a window; and without
# a display it ends with exit code 1 and one line that names the display it
# tried, without an abort.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/xdisplay.sh"
start_display

"$program" &
program_pid=$!
started+=("$program_pid")
close_with_alt_f4 "$(window_of "$program_pid")" "$program_pid"

# Where the window opens is still Qt's choice: -platform and -display, behind one
# dash or two, bring it to this display past a Wayland and an X11 display that do
# not exist.
for options in "-platform xcb -display $DISPLAY" "--platform xcb --display $DISPLAY"; do
    # shellcheck disable=SC2086 # the options and their values, as words
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-none DISPLAY=:9999 "$program" $options &
    program_pid=$!
    started+=("$program_pid")
    window_of "$program_pid" >/dev/null
    kill "$program_pid"
    ends_cleanly "$program_pid" "SIGTERM with $options" 10
    echo "ok: with $options the window opens on $DISPLAY"
done

# run_without_display ENV...: runs the program with the arguments in $arguments
# where no display can be opened, with the environment changed as env takes it;
# a window would end the program with exit code 1. Sets $status.
run_without_display() {
    status=0
    timeout 20 env -u QT_QPA_PLATFORM "$@" "$program" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
}

# --help and --version: the answer on standard output, exit code 0, no window.
arguments=(--version)
run_without_display -u WAYLAND_DISPLAY DISPLAY=:9999
[ "$status" -eq 0 ] || fail "exit code $status for --version, expected 0: $(cat "$work/stderr")"
# The GNU form, in Slovak like --help: name and version, copyright, licence, no warranty.
version_answer="Kelimar 1.0
Copyright © 2026 Tím Kelimar
Licencia GPLv3+: GNU GPL verzie 3 alebo neskoršej <https://gnu.org/licenses/gpl.html>.
Toto je slobodný softvér: môžete ho slobodne meniť a šíriť.
Neposkytuje sa ŽIADNA ZÁRUKA v rozsahu povolenom zákonom."
[ "$(cat "$work/stdout")" = "$version_answer" ] ||
    fail "--version printed:"$'\n'"$(cat "$work/stdout")"$'\n'"expected:"$'\n'"$version_answer"
[ ! -s "$work/stderr" ] || fail "--version printed on standard error: $(cat "$work/stderr")"
echo "ok: --version prints 'Kelimar 1.0', the copyright and GPLv3+ and exit code 0, without a window"

arguments=(--help)
run_without_display -u WAYLAND_DISPLAY DISPLAY=:9999
[ "$status" -eq 0 ] || fail "exit code $status for --help, expected 0: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "--help printed on standard error: $(cat "$work/stderr")"
usage=$(head -n 1 "$work/stdout")
[[ $usage == "Použitie: kelimar "* ]] || fail "--help begins with '$usage', expected the Slovak usage line"
for option in --help --version; do
    grep -q -- "^ *$option " "$work/stdout" || fail "--help does not describe $option: $(cat "$work/stdout")"
done
echo "ok: --help prints the Slovak usage with --help and --version, exit code 0, without a window"

# Without a display: exit code 1 and one line that names what was tried, as WHAT
# (a display's name or the variables that are not set) in the rows below.
arguments=()
without_display() {
    local what=$1
    shift
    run_without_display "$@"
    [ "$status" -eq 1 ] || fail "exit code $status with $*${arguments[*]:+ ${arguments[*]}}, expected 1: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "with $* the program printed more than one line: $(cat "$work/stderr")"
    grep -q '^kelimar: program potrebuje grafické prostredie' "$work/stderr" ||
        fail "with $* no message that a graphical desktop is needed: $(cat "$work/stderr")"
    grep -q -F -- "$what" "$work/stderr" || fail "with $* the message does not name '$what': $(cat "$work/stderr")"
    echo "ok: with $*${arguments[*]:+ ${arguments[*]}} exit code 1 and: $(cat "$work/stderr")"
}
without_display DISPLAY=:9999 -u WAYLAND_DISPLAY DISPLAY=:9999
without_display WAYLAND_DISPLAY=wayland-none -u DISPLAY WAYLAND_DISPLAY=wayland-none
without_display 'DISPLAY ani WAYLAND_DISPLAY' DISPLAY= WAYLAND_DISPLAY=
without_display 'DISPLAY ani WAYLAND_DISPLAY' -u XDG_RUNTIME_DIR DISPLAY= WAYLAND_DISPLAY=
arguments=(-display :9998)
without_display '-display :9998' DISPLAY=:9999
