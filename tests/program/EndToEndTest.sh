#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a person uses it, read back from outside its process: under
# Xvfb with openbox, a private D-Bus session and the accessibility bus. With
# nothing copied on the display yet (the X11 clipboard then has no owner), and
# with only a picture copied, every paste gesture leaves the boxes as they were;
# the keys 1 2 3 4 5 and Enter fill every result box, which AT-SPI then reads; a
# copied "12345" with its line break pastes as 12345 and Enter breaks it down;
# Alt+F4 ends the program with exit code 0. Started again with Qt's own options
# (-reverse, -qwindowtitle ...), the window is the same. Every wait has a limit;
# every process the test starts is ended before it exits.
set -euo pipefail
program=$1
support=$(dirname "$0")/../support
source "$support/xdisplay.sh"
source "$support/results.sh"
source "$support/screen-reader.sh"
start_display
# Caches and settings of everything started below stay in the work folder.
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"

start_session_bus
# The accessibility bus as a desktop session has it.
start_accessibility_bus

# read_controls [SECONDS]: the program's named controls, through read-controls.py:
# their texts in controls, their places in places, the focused one's name in focused.
declare -A controls places
focused=""
read_controls() {
    local name text has_focus place
    controls=()
    places=()
    focused=""
    timeout 30 /usr/bin/python3 "$support/read-controls.py" "$program_pid" "${1:-5}" >"$work/controls" ||
        fail "reading the controls through AT-SPI failed"
    while IFS=$'\x1f' read -r name text has_focus place; do
        controls[$name]=$text
        places[$name]=$place
        [ "$has_focus" = 0 ] || focused=$name
    done <"$work/controls"
}

QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
program_pid=$!
started+=("$program_pid")
window=$(window_of "$program_pid")

box_names=(Suma Rozmeň Stav)
for row in "${rows[@]}"; do box_names+=("Počet kusov po $row" "Spolu za kusy po $row"); done

read_controls 15
missing=()
for name in "${box_names[@]}"; do [ -n "${controls[$name]+set}" ] || missing+=("$name"); done
[ ${#missing[@]} -eq 0 ] || fail "not on the accessibility bus: ${missing[*]} (read: $(cut -d $'\x1f' -f1 "$work/controls" | paste -sd,))"
[ -z "${controls[Suma]}" ] || fail "the amount box holds '${controls[Suma]}' before any key"
# The window's size on the screen and where each named control is in it, as
# designed, for the starts with Qt's options below.
window_size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
designed_size=$(window_size)
declare -A designed_places
for name in "${!places[@]}"; do designed_places[$name]=${places[$name]}; done
echo "ok: the amount box, the button, the status area and every result box are on the accessibility bus by name"

# Keys go to the focused control of the active window: wait until that is the amount box.
amount_box_focused() {
    xdotool windowactivate "$window"
    read_controls
    [ "$focused" = Suma ]
}
wait_for 10 amount_box_focused || fail "the amount box does not get the keyboard focus (focused: '$focused')"
echo "ok: the window is active with the focus in the amount box"

# paste_everywhere WHAT: with WHAT in the clipboard and the selection, Ctrl+V,
# Shift+Insert and a middle click in the amount box, a result box and the status
# area (reached by Tab, each at its designed place) change nothing, and the
# program runs on.
declare -A tabs_to=([Suma]=0 ["Počet kusov po 5000"]=2 [Stav]=4)
declare -A middle_of=([Suma]="72 42" ["Počet kusov po 5000"]="92 82" [Stav]="164 380")
paste_everywhere() {
    local what=$1 before name gesture i
    read_controls
    before=$(cat "$work/controls")
    for name in Suma "Počet kusov po 5000" Stav; do
        timeout 10 xdotool key --clearmodifiers ctrl+a
        for ((i = 0; i < tabs_to[$name]; ++i)); do timeout 10 xdotool key Tab; done
        for gesture in ctrl+v shift+Insert middle-click; do
            if [ "$gesture" = middle-click ]; then
                # shellcheck disable=SC2086 # two coordinates
                timeout 10 xdotool mousemove --window "$window" ${middle_of[$name]} click 2 2>/dev/null || true
            else
                timeout 10 xdotool key --clearmodifiers "$gesture"
            fi
            ! wait_for 2 ended "$program_pid" || fail "the program ended on $gesture into '$name' with $what"
        done
        timeout 10 xdotool mousemove --window "$window" 72 42 click 1
    done
    # A click puts the caret in the amount box again: what was selected there is no change.
    read_controls
    [ "$(cut -d $'\x1f' -f1,2 "$work/controls")" = "$(cut -d $'\x1f' -f1,2 <<<"$before")" ] ||
        fail "pastes with $what changed the boxes: $(diff <(echo "$before") "$work/controls" | tr '\n\x1f' '|,')"
    echo "ok: with $what, Ctrl+V, Shift+Insert and a middle click change no box and the program runs on"
}
# Nothing has been copied on this display: the clipboard and the selection have no owner.
paste_everywhere "nothing copied"

# Then only a picture, in the clipboard and in the selection, as an image viewer offers one.
printf '%s' iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg== |
    base64 -d >"$work/picture.png"
offers_picture() { [ "$(timeout 5 xclip -o -selection "$1" -t TARGETS 2>/dev/null)" = "TARGETS"$'\n'"image/png" ]; }
for selection in clipboard primary; do
    xclip -quiet -selection "$selection" -t image/png -i "$work/picture.png" >/dev/null 2>&1 &
    started+=($!)
    wait_for 10 offers_picture "$selection" || fail "xclip did not take the $selection selection within 10 s"
done
paste_everywhere "only a picture copied"
for selection in clipboard primary; do
    offers_picture "$selection" || fail "the $selection selection no longer holds the picture alone after the pastes"
done

timeout 10 xdotool type --delay 50 12345
amount_typed() {
    read_controls
    [ "${controls[Suma]-}" = 12345 ]
}
wait_for 10 amount_typed || fail "the amount box reads '${controls[Suma]-}' after typing 12345"
echo "ok: the amount box reads 12345"
timeout 10 xdotool key Return

shown() {
    local i
    read_controls
    for i in "${!rows[@]}"; do
        [ "${controls["Počet kusov po ${rows[i]}"]-}" = "${expected[2 * i]}" ] &&
            [ "${controls["Spolu za kusy po ${rows[i]}"]-}" = "${expected[2 * i + 1]}" ] || return 1
    done
}
# check_shown WHEN: the result boxes, once they show the expected texts or 10 s have passed.
check_shown() {
    local row results=()
    wait_for 10 shown || true
    for row in "${rows[@]}"; do
        results+=("${controls["Počet kusov po $row"]-}" "${controls["Spolu za kusy po $row"]-}")
    done
    check_results "$1" "${results[@]}"
}
check_shown "10 s after Enter"

# A line copied from a terminal or a spreadsheet comes with its line break: the
# amount box keeps the line, and Enter breaks it down.
printf '12345\n' | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
started+=($!)
clipboard_holds_line() { [ "$(xclip -selection clipboard -o 2>/dev/null | od -An -c | tr -d ' ')" = '12345\n' ]; }
wait_for 5 clipboard_holds_line || fail "xclip could not take the clipboard"
timeout 10 xdotool key --clearmodifiers ctrl+a ctrl+v
pasted() {
    read_controls
    [ "${controls[Suma]-}" = 12345 ]
}
wait_for 10 pasted || fail "the amount box reads '${controls[Suma]-}' after pasting 12345 and a line break"
echo "ok: 12345 and a line break paste as 12345"
timeout 10 xdotool key Return
check_shown "10 s after the pasted amount and Enter"

close_with_alt_f4 "$window" "$program_pid"

# The window is designed for no arguments: started with one of Qt's own options,
# which would mirror it, rename it or resize it, it still reads "Kelimar", has
# its designed size, and every named control (the window itself among them) has
# its designed place and size in it.
for option in -reverse "-qwindowtitle Foo" "-title Foo" "-qwindowgeometry 300x500"; do
    # shellcheck disable=SC2086 # the option and its value, as two words
    QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" $option &
    program_pid=$!
    started+=("$program_pid")
    window=$(window_of "$program_pid")
    title=$(xdotool getwindowname "$window")
    [ "$title" = Kelimar ] || fail "with $option the window's title reads '$title'"
    size=$(window_size)
    [ "$size" = "$designed_size" ] || fail "with $option the window is $size, not $designed_size"
    read_controls 15
    misplaced=()
    for name in "${!designed_places[@]}"; do
        [ "${places[$name]-}" = "${designed_places[$name]}" ] ||
            misplaced+=("$name at '${places[$name]-}', not at ${designed_places[$name]}")
    done
    [ ${#misplaced[@]} -eq 0 ] || fail "with $option $(printf '%s; ' "${misplaced[@]}")"
    kill "$program_pid"
    ends_cleanly "$program_pid" "SIGTERM with $option" 10
    echo "ok: with $option the window reads Kelimar, is $size, and its ${#designed_places[@]} named controls are where they were designed"
done

stop_started || exit 1
echo "ok: every process the test started has ended"
