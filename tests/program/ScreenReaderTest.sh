#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a blind user hears it: Orca, the desktop's screen reader,
# its speech written down as text (tests/support/screen-reader.sh), on an X
# display, a session bus and an accessibility bus of the test's own. Driven with
# xdotool as the user drives it: start; Tab once around the window; 12345 and
# Enter; Tab once around the filled window; abc and Enter; Orca's own commands
# to read the title and the status bar; Alt+Tab to another window and back.
# Each step waits for what Orca must say; the test fails when the request, the
# outcome of the calculation, a box the focus reaches (empty or filled, its
# value once and whole), the status area whole, the window's title or its
# status bar goes unsaid, when the focused box goes unnamed as the window comes
# back, when the request moves the focus, or when Orca says that a box the focus
# left is unselected. The test's Orca runs beside another of the same user
# (tests/support/screen-reader.sh), which it leaves running. A failure shows
# everything Orca said, step by step. Every process the test starts is ended
# before it exits.
set -euo pipefail
program=$1
support=$(dirname "$0")/../support
source "$support/xdisplay.sh"
source "$support/results.sh"
source "$support/screen-reader.sh"
start_display
# Settings, caches and logs of everything started below stay in the work folder.
export HOME=$work/home XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    GSETTINGS_BACKEND=memory
mkdir -p "$HOME"
start_session_bus
start_accessibility_bus

# Another Orca of the same user runs on the machine, as a user's own screen reader
# may: a process named orca. An Orca started beside it refuses to run; the test's
# own starts all the same, and the other one is still running when it has ended.
mkdir "$work/other-orca"
cp "$(command -v sleep)" "$work/other-orca/orca"
"$work/other-orca/orca" infinity &
other_orca=$!
started+=("$other_orca")
refusal=$(LC_ALL=C.UTF-8 LANGUAGE='' timeout 30 orca --user-prefs "$work/refused-orca" 2>&1 || true)
grep -q "Another screen reader process is already running" <<<"$refusal" ||
    fail "an Orca started beside another process named orca did not refuse to run: $refusal"
echo "ok: another Orca of the same user runs, and an Orca started beside it refuses to run"
start_screen_reader
echo "ok: Orca is on, its speech written to a file"

failures=()
# expect WHAT UTTERANCE...: Orca says each utterance within 10 s of the last mark,
# or WHAT is recorded as failed.
expect() {
    local what=$1 utterance
    shift
    for utterance in "$@"; do
        if ! wait_spoken 10 "$utterance"; then
            failures+=("$what: Orca did not say '$utterance'")
            echo "FAIL: $what: Orca did not say '$utterance'"
            return 0
        fi
    done
    echo "ok: $what"
}
key() { timeout 10 xdotool key --clearmodifiers "$@"; }
# orca_command KEY [KEY]: KEY with Orca's modifier, Insert, held: twice for the
# second command on a key. Orca takes a key as pressed twice when the key before
# it had the same text within half a second, and KP_Enter's text is Return's:
# Escape, which starts nothing in the window, comes between.
orca_command() {
    key Escape
    timeout 10 xdotool keydown Insert key --delay 100 "$@" keyup Insert
}
# spoken_between FROM TO: the utterances between two marks (line numbers of the transcript).
spoken_between() { sed -n "$(($1 + 1)),$(($2 - 1))p" "$speech_log" | grep -v '^--- '; }

mark_speech "start"
# Qt 6.4's bridge holds each key until the registry has answered for the screen
# reader, and gives up after 100 ms: on a busy machine it then hands every held
# key on at once, and drops without freeing one whose widget has gone meanwhile
# (a closed notice's button). That leak is Qt's and depends on the machine's
# load; the sanitizer build looks for leaks in every other test of the program,
# this one included the accessibility bus (EndToEndTest), but not here.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
started+=("$program_pid")
window=$(window_of "$program_pid")
expect "start: the amount box is named" "Suma text."

# Once around: every control is named as the focus reaches it, the empty boxes
# too, and the status area is read whole.
banner="Kelimar verzia: 1.0 © Tím Kelimar 2026 kelimar@example.org."
names=("Rozmeň push button." "Počet kusov po 5000 text." "Spolu za kusy po 5000 text." "Stav statusbar.")
for row in "${rows[@]:1}"; do names+=("Počet kusov po $row text." "Spolu za kusy po $row text."); done
names+=("Suma text.")
for name in "${names[@]}"; do
    mark_speech "Tab"
    key Tab
    if [ "$name" = "Stav statusbar." ]; then
        expect "Tab to the status area: named and read whole" "$name" "$banner"
    else
        expect "Tab to '${name%.}'" "$name"
    fi
done

mark_speech "12345 and Enter"
timeout 10 xdotool type --delay 100 12345
key Return
expect "12345 and Enter: the filled boxes are announced with the amount" \
    "notification Suma 12345 je rozmenená, polia sú vyplnené."

# Once around the filled window: each box named as the focus reaches it, its
# value once and whole, and nothing said of the box the focus leaves (Qt
# deselects it, and Orca would say "Text unselected.").
mark_speech "Tab to the button"
around_from=$spoken_from
key Tab
expect "Tab to the button" "Rozmeň push button."
box_names=()
for row in "${rows[@]}"; do box_names+=("Počet kusov po $row text." "Spolu za kusy po $row text."); done
# Where each box's step begins in the transcript; it ends at the next step's mark.
box_from=()
for i in "${!box_names[@]}"; do
    mark_speech "Tab into '${box_names[i]%.}'"
    box_from+=("$spoken_from")
    key Tab
    expect "'${box_names[i]%.}': named, its value whole" "${box_names[i]}" "${expected[i]} selected."
    # The status area comes after the boxes of 5000.
    if [ "$i" -eq 1 ]; then
        mark_speech "Tab to the status area"
        key Tab
        expect "Tab to the status area: named and read whole" "Stav statusbar." "$banner"
    fi
done
mark_speech "Tab back to the amount box"
key Tab
expect "back in the amount box" "Suma text." "12345 selected."
mark_speech "once around"
around_to=$spoken_from
# Each value once and whole as the focus arrives: a value said before the box
# is named (as a selection) and again after it is one too many, and the value
# without its last digit is one that is not whole. The box's name may hold the
# same number.
# said_at BOX: what Orca said from Tab into the box (an index of box_names) to the next Tab, but the box's name.
said_at() { tail -n +"$((box_from[$1] + 1))" "$speech_log" | sed -n '/^--- /q;p' | grep -vxF "${box_names[$1]}"; }
for i in "${!box_names[@]}"; do
    value=${expected[i]}
    whole=$(said_at "$i" | grep -cE "(^|[^0-9])$value([^0-9]|$)" || true)
    cut=0
    [ ${#value} -eq 1 ] || cut=$(said_at "$i" | grep -cE "(^|[^0-9])${value%?}([^0-9]|$)" || true)
    if [ "$whole" != 1 ] || [ "$cut" != 0 ]; then
        failures+=("as the focus reached '${box_names[i]%.}', $value was said $whole times whole and $cut times cut short")
        echo "FAIL: as the focus reached '${box_names[i]%.}', $value was said $whole times whole and $cut times cut short"
    fi
done
if spoken_between "$around_from" "$around_to" | grep -qi unselected; then
    failures+=("as the focus left a filled box Orca said: $(spoken_between "$around_from" "$around_to" | grep -i unselected | head -n 1)")
    echo "FAIL: as the focus left a filled box Orca said it was unselected"
else
    echo "ok: once around the filled window, nothing said of a box the focus left"
fi

mark_speech "abc and Enter"
request_from=$spoken_from
timeout 10 xdotool type --delay 100 abc
key Return
expect "abc and Enter: the request is spoken" "notification    Zadaj celočíselnú hodnotu."
focused_control() {
    timeout 30 /usr/bin/python3 "$support/read-controls.py" "$program_pid" 5 | awk -F $'\x1f' '$3 == 1 { print $1 }'
}
focused=$(focused_control)
if [ "$focused" != Suma ]; then
    failures+=("after the request the focus is on '$focused', not in the amount box")
    echo "FAIL: after the request the focus is on '$focused', not in the amount box"
fi

mark_speech "Orca: read the title"
title_from=$spoken_from
orca_command KP_Enter
expect "Orca reads the window's title" "Kelimar"
requests=$(spoken_between "$request_from" "$title_from" | grep -c "Zadaj celočíselnú hodnotu" || true)
if [ "$requests" != 1 ] || spoken_between "$request_from" "$title_from" | grep -qxF "Suma text."; then
    failures+=("after abc and Enter the request was said $requests times, or the focus moved")
    echo "FAIL: after abc and Enter the request was said $requests times, or the focus moved"
fi

mark_speech "Orca: read the status bar"
orca_command KP_Enter KP_Enter
expect "Orca reads the status bar" "Stav statusbar." "    Zadaj celočíselnú hodnotu."

# Alt+Tab to another window and back, with no other key in between: Orca names
# the window and the box that has the focus.
xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
started+=($!)
# xmessage gives its window no process id.
other_window_shown() { xdotool search --onlyvisible --class Xmessage | head -n 1 | grep .; }
wait_for 10 other_window_shown || fail "xmessage showed no window"
other_window=$(other_window_shown)
wait_for 10 window_is_active "$window" || timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
key alt+Tab
wait_for 10 window_is_active "$other_window" || fail "Alt+Tab did not activate the other window"
# Qt lets the window go a moment later (a focus that comes straight back is no
# change): then nothing in it has the focus.
nothing_focused() { [ -z "$(focused_control)" ]; }
wait_for 10 nothing_focused || fail "after Alt+Tab to another window '$(focused_control)' still has the focus"
mark_speech "Alt+Tab back to the window"
key alt+Tab
wait_for 10 window_is_active "$window" || fail "Alt+Tab did not activate the window again"
expect "back to the window: the amount box is named again" "Kelimar frame." "Suma text."

# F1: the program's notice is read as it opens, its title and every text (Orca
# reads the texts of a dialog that have three words or more), and then the button
# with the focus. Escape closes it, and the focus is back in the amount box.
mark_speech "F1: the program's notice"
key F1
expect "F1: the notice opens with the focus on its close button" "Zavrieť push button."
notice=$(spoken_since_mark | tr -d '\n')
for text in "O programe Kelimar dialog" "Kelimar, verzia 1.0" "© 2026 Tím Kelimar" \
    "GNU General Public License verzie 3 alebo" "© The Qt Company Ltd. a ďalší prispievatelia" \
    "GNU Lesser General Public License verzie 3" "/usr/share/common-licenses" "/usr/share/doc"; do
    if [[ $notice != *"$text"* ]]; then
        failures+=("F1: Orca did not read '$text' from the notice")
        echo "FAIL: F1: Orca did not read '$text' from the notice"
    fi
done
if ! [[ $notice =~ "Používa Qt "[0-9]+\.[0-9]+\.[0-9]+ ]]; then
    failures+=("F1: Orca did not read the version of Qt from the notice")
    echo "FAIL: F1: Orca did not read the version of Qt from the notice"
fi
mark_speech "Escape closes the notice"
key Escape
expect "Escape: back in the amount box" "Suma text."
focused=$(focused_control)
if [ "$focused" != Suma ]; then
    failures+=("after the notice closed the focus is on '$focused', not in the amount box")
    echo "FAIL: after the notice closed the focus is on '$focused', not in the amount box"
fi

# Orca goes first, so that Alt+F4 is the program's alone.
mark_speech "Orca ends; Alt+F4"
stop_screen_reader
close_with_alt_f4 "$window" "$program_pid"
! ended "$other_orca" || fail "the other Orca of the same user ended with the test's"
echo "ok: the other Orca of the same user is still running"

echo "What Orca said, step by step (--- marks a step):"
cat "$speech_log"
if [ ${#failures[@]} -gt 0 ]; then
    fail "${#failures[@]} steps went unsaid or were said wrongly: $(printf '%s; ' "${failures[@]}")"
fi
echo "ok: Orca said everything a user needs to hear, each once"
stop_started || exit 1
echo "ok: every process the test started has ended"
