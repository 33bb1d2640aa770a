#!/usr/bin/env bash
# The real program as a person uses it, read back from outside its process: under
# Xvfb with openbox, a private D-Bus session and the accessibility bus. With
# nothing copied on the display yet, every paste gesture leaves the boxes as they
# were (the X11 clipboard then has no owner); the keys 1 2 3 4 5 and Enter fill
# the 22 result boxes that AT-SPI then reads; a copied "12345" with its line
# break pastes as 12345 and Enter breaks it down; Alt+F4 ends the program with
# exit code 0. Every wait has a limit; every process the test starts is ended
# before it exits.
set -euo pipefail
program=$1
expected_results=$2
source "$(dirname "$0")/../../tools/xdisplay.sh"
source "$(dirname "$0")/../../tools/results.sh"
start_display
# Caches and settings of everything started below stay in the work folder.
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"

start_session_bus

# The accessibility bus as a desktop session has it: the launcher owns org.a11y.Bus
# on the session bus and runs the bus itself; the registry lists the programs on it.
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
[ -x "$launcher" ] && [ -x "$registry" ] || fail "at-spi2-core is not installed ($launcher, $registry)"
"$launcher" --launch-immediately 2>"$work/launcher.log" &
started+=($!)
a11y_address() {
    dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress | sed -n 's/^ *\(unix:.*\)$/\1/p' | grep .
}
wait_for 10 a11y_address || fail "no accessibility bus: $(cat "$work/launcher.log")"
a11y_bus=$(a11y_address)
AT_SPI_BUS_ADDRESS=$a11y_bus "$registry" >"$work/registry.log" 2>&1 &
started+=($!)
registry_up() {
    dbus-send --bus="$a11y_bus" --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}
wait_for 10 registry_up || fail "the accessibility registry did not start: $(cat "$work/registry.log")"

# Prints the program's named controls as AT-SPI reports them, one line each:
# name, text, and 1 if it has the keyboard focus, separated by the ASCII unit
# separator (tabs would run together around an empty text). Waits up to the given
# seconds for the amount box to be on the bus. Debian's python3 is the one with
# python3-pyatspi.
cat >"$work/read_controls.py" <<'END'
import sys
import time

import pyatspi

pid = int(sys.argv[1])
deadline = time.monotonic() + float(sys.argv[2])


def program_accessible():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def named_controls(node):
    for child in node:
        if child is None:
            continue
        if child.name:
            try:
                text = child.queryText().getText(0, -1)
            except NotImplementedError:
                text = ""
            focused = child.getState().contains(pyatspi.STATE_FOCUSED)
            yield child.name, text.replace("\\", "\\\\").replace("\n", "\\n"), int(focused)
        yield from named_controls(child)


while True:
    application = program_accessible()
    controls = list(named_controls(application)) if application is not None else []
    if any(name == "Suma" for name, _, _ in controls) or time.monotonic() > deadline:
        break
    time.sleep(0.2)
for name, text, focused in controls:
    print(f"{name}\x1f{text}\x1f{focused}")
END
declare -A controls
focused=""
read_controls() {
    local name text has_focus
    controls=()
    focused=""
    timeout 30 /usr/bin/python3 "$work/read_controls.py" "$program_pid" "${1:-5}" >"$work/controls" ||
        fail "reading the controls through AT-SPI failed"
    while IFS=$'\x1f' read -r name text has_focus; do
        controls[$name]=$text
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
echo "ok: the amount box, the button, the status area and the 22 result boxes are on the accessibility bus by name"

# Keys go to the focused control of the active window: wait until that is the amount box.
amount_box_focused() {
    xdotool windowactivate "$window"
    read_controls
    [ "$focused" = Suma ]
}
wait_for 10 amount_box_focused || fail "the amount box does not get the keyboard focus (focused: '$focused')"
echo "ok: the window is active with the focus in the amount box"

# Nothing has been copied on this display: the clipboard and the selection have
# no owner. Ctrl+V, Shift+Insert and a middle click in the amount box, a result
# box and the status area (reached by Tab, each at its designed place) change nothing.
before=$(cat "$work/controls")
declare -A tabs_to=([Suma]=0 ["Počet kusov po 5000"]=2 [Stav]=4)
declare -A middle_of=([Suma]="72 42" ["Počet kusov po 5000"]="92 82" [Stav]="164 380")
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
        ! wait_for 2 ended "$program_pid" || fail "the program ended on $gesture into '$name' with nothing copied"
    done
    timeout 10 xdotool mousemove --window "$window" 72 42 click 1
done
# A click puts the caret in the amount box again: what was selected there is no change.
read_controls
[ "$(cut -d $'\x1f' -f1,2 "$work/controls")" = "$(cut -d $'\x1f' -f1,2 <<<"$before")" ] ||
    fail "pastes with nothing copied changed the boxes: $(diff <(echo "$before") "$work/controls" | tr '\n\x1f' '|,')"
echo "ok: with nothing copied, Ctrl+V, Shift+Insert and a middle click change no box and the program runs on"

timeout 10 xdotool type --delay 50 12345
amount_typed() {
    read_controls
    [ "${controls[Suma]-}" = 12345 ]
}
wait_for 10 amount_typed || fail "the amount box reads '${controls[Suma]-}' after typing 12345"
echo "ok: the amount box reads 12345"
timeout 10 xdotool key Return

# Pieces and subtotal for 12345, row by row from 5000 down to 1, as the window tests expect them.
read_expected "$expected_results"
shown() {
    local i
    read_controls
    for i in "${!rows[@]}"; do
        [ "${controls["Počet kusov po ${rows[i]}"]-}" = "${expected[2 * i]}" ] &&
            [ "${controls["Spolu za kusy po ${rows[i]}"]-}" = "${expected[2 * i + 1]}" ] || return 1
    done
}
wait_for 10 shown || true
results=()
for row in "${rows[@]}"; do
    results+=("${controls["Počet kusov po $row"]-}" "${controls["Spolu za kusy po $row"]-}")
done
check_results "10 s after Enter" "${results[@]}"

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
wait_for 10 shown || true
results=()
for row in "${rows[@]}"; do
    results+=("${controls["Počet kusov po $row"]-}" "${controls["Spolu za kusy po $row"]-}")
done
check_results "10 s after the pasted amount and Enter" "${results[@]}"

timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || true
timeout 10 xdotool key --clearmodifiers alt+F4
timeout 20 tail --pid="$program_pid" -f /dev/null || fail "the program did not end within 20 s of Alt+F4"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after Alt+F4, expected 0"
echo "ok: Alt+F4 ends the program with exit code 0"

stop_started || exit 1
echo "ok: every process the test started has ended"
