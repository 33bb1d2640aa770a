#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb with a window manager: closing the window with
# Alt+F4 ends it with exit code 0, and Qt's options other than -platform and
# -display do not reach Qt; -platform and -display choose where it opens, and
# either alone at the end, without its value, changes nothing;
# --help and --version answer on standard output without a window, the first
# of them given, and a failed write of the answer is exit code 1; when no
# platform can start it ends with exit code 1 and one line that names the
# platform asked for and, if it is installed, the display it tried, without an
# abort; once a platform has started, Qt's own messages, in their order.
#
#   ProgramTest.sh PROGRAM VERSION QT-PLUGIN-FOLDER
set -euo pipefail
program=$1
version=$2
qt_plugins=$3
source "$(dirname "$0")/../support/xdisplay.sh"
start_display

# Options that Qt would act on, each with something to say about it on standard
# error: that the style does not exist, that the style sheet cannot be read, how
# many widgets were left at the end.
start_program "$program" -style nonesuch -stylesheet "$work/nonesuch.qss" -widgetcount
close_with_alt_f4 "$(window_of "$program_pid")" "$program_pid"
for stream in stdout stderr; do
    [ ! -s "$work/$stream" ] || fail "with Qt's -style, -stylesheet and -widgetcount the program printed on $stream: $(cat "$work/$stream")"
done
echo "ok: Qt's -style, -stylesheet and -widgetcount do not reach Qt"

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

# -platform or -display as the last argument, without its value, asks for nothing:
# the window opens where it opens without it, on Qt's default platform and display.
for option in -platform -display --platform --display; do
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" "$option" >"$work/stdout" 2>"$work/stderr" &
    program_pid=$!
    started+=("$program_pid")
    window_of "$program_pid" >/dev/null
    kill "$program_pid"
    ends_cleanly "$program_pid" "SIGTERM with $option alone" 10
    [ ! -s "$work/stderr" ] || fail "with $option alone the program printed: $(cat "$work/stderr")"
    echo "ok: with $option alone at the end the window opens on $DISPLAY"
done

# run_without_display ENV...: runs the program (or $run, a copy of it) with the
# arguments in $arguments where no display can be opened, with the environment
# changed as env takes it; a window would end the program with exit code 1. Sets $status.
run=$program
run_without_display() {
    status=0
    timeout 20 env -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH "$@" \
        "$run" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
}

# --help and --version: the answer on standard output, ending with a line break,
# exit code 0, no window; with both, the answer to the first, as it alone gets it.
answer() {
    arguments=("$@")
    run_without_display -u WAYLAND_DISPLAY DISPLAY=:9999
    [ "$status" -eq 0 ] || fail "exit code $status for $*, expected 0: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$* printed on standard error: $(cat "$work/stderr")"
    [ -s "$work/stdout" ] && [ "$(tail -c 1 "$work/stdout" | od -An -c | tr -d ' ')" = '\n' ] ||
        fail "the answer to $* does not end with a line break: '$(cat "$work/stdout")'"
}
answer --version
# The GNU form, in Slovak like --help: name and version, copyright, licence, no warranty.
version_answer="Kelimar $version
Copyright © 2026 Tím Kelimar
Licencia GPLv3+: GNU GPL verzie 3 alebo neskoršej <https://gnu.org/licenses/gpl.html>.
Toto je slobodný softvér: môžete ho slobodne meniť a šíriť.
Neposkytuje sa ŽIADNA ZÁRUKA v rozsahu povolenom zákonom."
# Compared byte for byte: a comparison through \$(...) cannot see a second line break at the end.
printf '%s\n' "$version_answer" >"$work/version-expected"
cmp -s "$work/stdout" "$work/version-expected" ||
    fail "--version printed:"$'\n'"$(od -c "$work/stdout")"$'\n'"expected:"$'\n'"$(od -c "$work/version-expected")"
cp "$work/stdout" "$work/version"
echo "ok: --version prints 'Kelimar $version', the copyright and GPLv3+, ends with one line break, exit code 0, without a window"

answer --help
usage=$(head -n 1 "$work/stdout")
[[ $usage == "Použitie: kelimar "* ]] || fail "--help begins with '$usage', expected the Slovak usage line"
for option in --help --version; do
    grep -q -- "^ *$option " "$work/stdout" || fail "--help does not describe $option: $(cat "$work/stdout")"
done
grep -q "F1" "$work/stdout" || fail "--help does not tell that F1 shows the program's notice: $(cat "$work/stdout")"
cp "$work/stdout" "$work/usage"
echo "ok: --help prints the Slovak usage with --help and --version, ends with a line break, exit code 0, without a window"

for first in version usage; do
    if [ "$first" = version ]; then words=(--version --help); else words=(-platform xcb --help ignored --version); fi
    answer "${words[@]}"
    cmp -s "$work/stdout" "$work/$first" || fail "${words[*]} answered '$(cat "$work/stdout")', not as the first alone"
    echo "ok: ${words[*]} answers as the first of --help and --version alone"
done

# An answer that cannot be written, to a full disk or a closed standard output, is exit code 1.
for answer in --help --version; do
    for sink in '>/dev/full' '>&-'; do
        status=0
        eval 'timeout 20 "$program" "$answer" '"$sink" || status=$?
        [ "$status" -eq 1 ] || fail "exit code $status for $answer $sink, expected 1"
        echo "ok: $answer $sink ends with exit code 1"
    done
done

# When no platform can start: exit code 1 and one line that says why, as WHAT
# says it in the rows below. None of them blames this test's own display, which works.
arguments=()
without_display() {
    local what=$1
    shift
    run_without_display "$@"
    local tried="$* ${arguments[*]}"
    tried=${tried# }
    tried=${tried% }
    [ "$run" = "$program" ] || tried+=" (Qt's platforms: $(basename "$(dirname "$run")"))"
    [ "$status" -eq 1 ] || fail "exit code $status with $tried, expected 1: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "with $tried the program printed more than one line: $(cat "$work/stderr")"
    grep -q '^kelimar: program potrebuje grafické prostredie' "$work/stderr" ||
        fail "with $tried no message that a graphical desktop is needed: $(cat "$work/stderr")"
    grep -q -F -- "$what" "$work/stderr" || fail "with $tried the message does not name '$what': $(cat "$work/stderr")"
    ! grep -q -F -- "DISPLAY=$DISPLAY" "$work/stderr" || fail "with $tried the message names $DISPLAY, which works: $(cat "$work/stderr")"
    echo "ok: with $tried exit code 1 and: $(cat "$work/stderr")"
}
# An X11 or a Wayland display that cannot be opened, or none set; also where Qt's
# messages, which name the platforms it tried, are switched off.
without_display DISPLAY=:9999 -u WAYLAND_DISPLAY DISPLAY=:9999
without_display 'DISPLAY=:9999, WAYLAND_DISPLAY nie je nastavená' -u WAYLAND_DISPLAY DISPLAY=:9999 'QT_LOGGING_RULES=qt.*=false'
without_display WAYLAND_DISPLAY=wayland-none -u DISPLAY WAYLAND_DISPLAY=wayland-none
without_display 'DISPLAY ani WAYLAND_DISPLAY' DISPLAY= WAYLAND_DISPLAY=
without_display 'DISPLAY ani WAYLAND_DISPLAY' -u XDG_RUNTIME_DIR DISPLAY= WAYLAND_DISPLAY=
# The last of two -display, as Qt takes it.
arguments=(-display :9997 -display :9998)
without_display '(-display :9998)' DISPLAY=:9999
# No display in the environment, one on the command line: the one tried is named.
arguments=(-display :9996)
without_display 'displej sa nepodarilo otvoriť (-display :9996' DISPLAY= WAYLAND_DISPLAY=
# X11 asked for: its display alone is named, not the Wayland display Qt did not try.
arguments=()
without_display '(QT_QPA_PLATFORM=xcb, DISPLAY=:9999)' QT_QPA_PLATFORM=xcb DISPLAY=:9999 WAYLAND_DISPLAY=wayland-none
# Wayland asked for where no Wayland display is.
without_display 'displej sa nepodarilo otvoriť (QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY nie je nastavená)' \
    -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
arguments=(-platform wayland)
without_display 'displej sa nepodarilo otvoriť (-platform wayland, WAYLAND_DISPLAY=wayland-none)' \
    WAYLAND_DISPLAY=wayland-none
# A platform that is not installed, as asked for.
arguments=(-platform nonesuch)
without_display 'platforma „nonesuch“ nie je nainštalovaná (-platform nonesuch)'
arguments=()
without_display 'platforma „nonesuch“ nie je nainštalovaná (QT_QPA_PLATFORM=nonesuch)' QT_QPA_PLATFORM=nonesuch
# As Qt takes them: -platform before QT_QPA_PLATFORM, the last -platform of two.
arguments=(-platform xcb -platform nonesuch)
without_display 'platforma „nonesuch“ nie je nainštalovaná (-platform nonesuch)' QT_QPA_PLATFORM=xcb
arguments=()
# Qt's platforms as a machine without qt6-wayland has them, or without any: a copy of
# the program whose qt.conf names a plugin folder with the X11 platform alone, or empty.
for plugins in x11-only none; do
    mkdir -p "$work/$plugins/platforms"
    cp "$program" "$work/$plugins/"
    printf '[Paths]\nPlugins = %s\n' "$work/$plugins" >"$work/$plugins/qt.conf"
done
ln -s "$qt_plugins/platforms/libqxcb.so" "$work/x11-only/platforms/"
run=$work/x11-only/$(basename "$program")
without_display 'platforma „wayland“ nie je nainštalovaná (QT_QPA_PLATFORM=wayland), prináša ju balík qt6-wayland' \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
without_display 'platforma „wayland-egl“ nie je nainštalovaná (QT_QPA_PLATFORM=wayland-egl), prináša ju balík qt6-wayland' \
    QT_QPA_PLATFORM=wayland-egl WAYLAND_DISPLAY=wayland-0
without_display 'platforma „wayland“ nie je nainštalovaná (predvolená platforma Qt), prináša ju balík qt6-wayland' \
    -u DISPLAY WAYLAND_DISPLAY=wayland-0
run=$work/none/$(basename "$program")
without_display 'platforma „xcb“ nie je nainštalovaná (predvolená platforma Qt)'
run=$program

# A platform that ends the start itself, with a fatal message of its own before Qt
# names it: Qt's messages held back, in their order (Qt's word that the first platform
# is not installed), then the platform's own message behind the program's name.
arguments=()
run_without_display "QT_QPA_PLATFORM=nonesuch;offscreen:configfile=$work/nonesuch.json"
[ "$status" -eq 1 ] || fail "exit code $status with an offscreen platform's missing configuration, expected 1: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" -eq 2 ] && grep -q -F '"nonesuch"' <(head -n 1 "$work/stderr") &&
    grep -q -F "kelimar: Could not find platform config file $work/nonesuch.json" <(tail -n 1 "$work/stderr") ||
    fail "with an offscreen platform's missing configuration not Qt's two messages: $(cat "$work/stderr")"
echo "ok: a platform that ends the start itself: exit code 1 and $(paste -sd '|' "$work/stderr")"

# Once a platform has started, a failed start ends with Qt's own messages, held back
# while the application object was made, in their order, then Qt's last one behind the
# program's name: the Linux framebuffer platform without its framebuffer has no screen
# for the window.
arguments=(-platform "linuxfb:fb=$work/nonesuch")
run_without_display
[ "$status" -eq 1 ] || fail "exit code $status with ${arguments[*]}, expected 1: $(cat "$work/stderr")"
line_of() { grep -n -m 1 -F -- "$1" "$work/stderr" | cut -d: -f1; }
opened=$(line_of "$work/nonesuch")
screen=$(line_of "Failed to initialize screen")
last=$(wc -l <"$work/stderr")
[ -n "$opened" ] && [ -n "$screen" ] && [ "$opened" -lt "$screen" ] && [ "$screen" -lt "$last" ] ||
    fail "with ${arguments[*]} Qt's messages are not all there in their order: $(cat "$work/stderr")"
tail -n 1 "$work/stderr" | grep -q '^kelimar: ' && ! tail -n 1 "$work/stderr" | grep -q 'grafické prostredie' ||
    fail "with ${arguments[*]} the last line is not Qt's own message behind 'kelimar: ': $(cat "$work/stderr")"
echo "ok: with ${arguments[*]} exit code 1, Qt's messages in their order, and $(tail -n 1 "$work/stderr")"
