#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a random hand, watched from outside, under Xvfb with
# openbox: typed keys, clicks, middle clicks, context menus, pastes and drags
# into every box, while the clipboard and the selection are owned by nobody or
# hold nothing, only an image, only HTML, only a file list, a megabyte of text
# or a line of text with or without line breaks; the window resized, minimised
# and left for the desktop; the session ended by SIGTERM, SIGHUP or SIGINT while
# the window is shown and in the first moments of a start, often within 100 ms.
# It fails when the program ends by itself, ends with an exit code other than 0,
# prints a sanitizer report, or stops answering: every few actions the amount
# box is given a number and asked for a copy of it through the clipboard (see
# probe for when a window at work counts as answering late, not as stuck). A
# failure names the seed, the last actions and what the test saw, and keeps the
# run's record.
#
#   MonkeyTest.sh PROGRAM [SECONDS]    about SECONDS of actions (default 60)
#   KELIMAR_SEED=N repeats a run's actions; KELIMAR_MONKEY_ACTIONS=N runs N actions instead.
set -euo pipefail
program=$1
seconds=${2:-60}
source "$(dirname "$0")/../support/xdisplay.sh"
# The test's own xclip takes the clipboard and the selection while the program
# may still be working through older events (a sanitizer build lags seconds
# behind). When the program then selects text, it claims the selection with the
# time of the event it is at, which is before xclip's claim: the X server keeps
# the later owner, as it must, and the toolkit says so in this line. Only the
# test's quick claims cause it; anything else printed still fails.
accepted_lines=("qt.qpa.clipboard: QXcbClipboard::setMimeData: Cannot set X11 selection owner")
# LeakSanitizer, in a sanitizer build, knows the toolkit's own leaks.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "$0")/../support/lsan.supp"):print_suppressions=0}

seed=${KELIMAR_SEED:-$(($(date +%s%N) % 1000000000))}
RANDOM=$seed
echo "seed $seed: KELIMAR_SEED=$seed repeats this run's actions"
most_actions=${KELIMAR_MONKEY_ACTIONS:-}

# Every action is written to $work/actions; every failure, the display helpers'
# too, names the seed and shows the last actions, and keeps what the run saw in
# a folder of its own beside the test's (KELIMAR_MONKEY_KEEP chooses another):
# every action, what the program printed, the display's logs and the screen.
actions=0
kept=${KELIMAR_MONKEY_KEEP:-$PWD}/MonkeyTest-seed-$seed
report() {
    [ ! -e "$work/reported" ] || return 0 # once, also from a command substitution's shell
    : >"$work/reported"
    echo "FAIL: $* (seed $seed, action $actions); the last actions:" >&"$xdisplay_errors"
    tail -n 12 "$work/actions" >&"$xdisplay_errors" 2>/dev/null
    rm -rf "$kept" && mkdir -p "$kept" &&
        cp "$work"/{actions,stdout,stderr,xvfb.log,openbox.log} "$kept" 2>/dev/null || true
    echo "FAIL: $*" >"$kept/failure"
    [ -z "${DISPLAY:-}" ] || timeout 10 xwd -root -silent -out "$kept/screen.xwd" 2>/dev/null || true
    echo "kept in $kept: every action, what the program printed, the display's logs and the screen" >&"$xdisplay_errors"
}
fail() {
    report "$@"
    exit 1
}
# A command of the test's own that fails where it was not expected to ends the
# test too: reported the same way, before the display helpers end what it started.
trap 'status=$?; [ "$status" -eq 0 ] || report "the test stopped at: $BASH_COMMAND (exit code $status)"
    stop_started || true; rm -rf "$work"' EXIT
began=$EPOCHREALTIME
note() {
    local elapsed=$((${EPOCHREALTIME/./} - ${began/./}))
    printf '%d.%03d s, action %d: %s\n' $((elapsed / 1000000)) $((elapsed / 1000 % 1000)) "$actions" "$*" >>"$work/actions"
}

# random N: a number from 0 to N-1 in r, the next one of the seeded sequence.
# Called outside command substitutions, whose changes to the sequence are lost.
random() {
    r=$((((RANDOM << 15) | RANDOM) % $1))
}

# choose NAME: one element of the array NAME, at random, in chosen.
choose() {
    local -n list=$1
    random ${#list[@]}
    chosen=${list[r]}
}

# The controls in window coordinates (left, top, width, height), as the window's
# layout places them, by kind; each kind is as likely as another. The count
# boxes are the even-numbered edit boxes from Edit2 on, the subtotal boxes the
# odd-numbered ones from Edit3 on.
declare -A places
while read -r name left top width height; do
    places[$name]="$left $top $width $height"
done < <(awk -F '[<>"]' '/<widget / { name = $5 } /<property name="geometry">/ { print name, $9, $13, $17, $21 }' \
    "$(dirname "$0")/../../resources/Unit1.ui")
kinds=(amount_box button status_area picture count_boxes subtotal_boxes)
amount_box=("${places[Edit1]}")
button=("${places[Button1]}")
status_area=("${places[Memo1]}")
picture=("${places[Image1]}")
count_boxes=() subtotal_boxes=()
for ((box = 2; ${#places[Edit$box]} > 0; box += 2)); do
    count_boxes+=("${places[Edit$box]}")
    subtotal_boxes+=("${places[Edit$((box + 1))]}")
done
# Sizes of the window a resize chooses from: tiny, around the controls' extent, large.
read -r _ _ controls_width controls_height <<<"${places[ClientArea]}"

# point: a point in a control, or now and then anywhere in the window, in x and y.
# Where the window is smaller than designed, the point is moved into it: a
# click beside the window would reach the desktop, whose menus belong to openbox.
point() {
    local left top width height
    random 5
    if [ "$r" -eq 0 ]; then
        random "$designed_width" && x=$r
        random "$designed_height" && y=$r
    else
        choose kinds
        choose "$chosen"
        read -r left top width height <<<"$chosen"
        random "$width" && x=$((left + r))
        random "$height" && y=$((top + r))
    fi
    x=$((x < area_width ? x : x * area_width / designed_width))
    y=$((y < area_height ? y : y * area_height / designed_height))
}

# measure: the window's size now, in area_width and area_height.
measure() {
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
    area_width=${WIDTH:-1} area_height=${HEIGHT:-1}
}

# xdo WHAT...: one xdotool command; one that fails (the window may be gone) is not
# this test's failure, only what happens to the program.
xdo() {
    timeout 10 xdotool "$@" >/dev/null 2>&1 || true
}

# rest SECONDS: a wait timed by the shell itself, without starting a process:
# a read from a pipe that nobody writes to.
mkfifo "$work/never"
exec {never}<>"$work/never"
rest() {
    read -r -t "$1" -u "$never" || true
}

# pause: a few random milliseconds between the steps of an action.
pause() {
    random 40
    printf -v r '0.%03d' "$r"
    rest "$r"
}

# The clipboard and the selection: what each holds, and the xclip that owns it.
printf '%s' iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg== |
    base64 -d >"$work/picture.png"
printf '<p><b>12 345</b><br>67</p>' >"$work/page.html"
printf 'file:///tmp/12345.txt\r\nfile:///home/ucet/suma%%20n.txt\r\n' >"$work/files"
: >"$work/nothing"
head -c 1048576 </dev/zero | tr '\0' 7 | fold -w 80 >"$work/megabyte-lines"
head -c 1048576 </dev/zero | tr '\0' 3 >"$work/megabyte"
texts=(12345 $'12345\n' $'12\n34' $'12345\r\n' $'\n12345' ' 1 000 ' -17 999999999999 sto '12,50 €' $'3\t4'
    $'\u200f12345' $'\r')
for i in "${!texts[@]}"; do printf '%s' "${texts[i]}" >"$work/text$i"; done
# Owned by nobody comes twice as often as each other state: a new desktop's
# clipboard, and one whose owner has quit.
contents=(nobody nobody nothing picture page files megabyte megabyte-lines text)
declare -A owner=([clipboard]="" [primary]="")
# What the test last put in each; nothing has been copied on a new display.
declare -A state=([clipboard]=nobody [primary]=nobody)

# offers SELECTION TYPE: whether the selection offers TYPE alone, as xclip does.
offers() {
    [ "$(timeout 5 xclip -o -selection "$1" -t TARGETS 2>/dev/null)" = "TARGETS"$'\n'"$2" ]
}
# unowned SELECTION: whether no program owns the selection.
unowned() {
    ! timeout 5 xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1
}

# hold SELECTION TYPE FILE: an xclip that owns the selection and offers only FILE as TYPE.
hold() {
    release "$1"
    xclip -quiet -selection "$1" -t "$2" -i "$3" >/dev/null 2>&1 &
    # The number of an xclip that has ended may come again.
    [ "${owner[clipboard]}" != $! ] || owner[clipboard]=""
    [ "${owner[primary]}" != $! ] || owner[primary]=""
    owner[$1]=$!
    started+=("${owner[$1]}")
    wait_for 10 offers "$1" "$2" || fail "xclip did not take the $1 selection within 10 s"
}

# release SELECTION: ends the selection's xclip. It has ended already when
# another program took the selection, and then its number may be another's.
release() {
    local pid=${owner[$1]} parent name
    owner[$1]=""
    [ -n "$pid" ] || return 0
    forget_started "$pid"
    read -r parent name < <(ps -o ppid=,comm= -p "$pid") && [ "$parent $name" = "$$ xclip" ] || return 0
    # It may end between the look and the kill: the program took the selection.
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# set_selection: the clipboard or the selection (the middle click's) in one of the states.
set_selection() {
    local selection=clipboard
    random 2 && [ "$r" -eq 0 ] || selection=primary
    choose contents
    state[$selection]=$chosen
    if [ "$chosen" = text ]; then
        random ${#texts[@]}
        state[$selection]="text $r"
    fi
    put "$selection"
}

# put SELECTION: the selection in the state last chosen for it.
put() {
    local content number
    read -r content number <<<"${state[$1]}"
    case $content in
    nobody)
        # The owner ends without handing the selection to anyone.
        hold "$1" UTF8_STRING "$work/text0"
        release "$1"
        wait_for 10 unowned "$1" || fail "the $1 selection still has an owner"
        ;;
    nothing) hold "$1" UTF8_STRING "$work/nothing" ;;
    picture) hold "$1" image/png "$work/picture.png" ;;
    page) hold "$1" text/html "$work/page.html" ;;
    files) hold "$1" text/uri-list "$work/files" ;;
    megabyte | megabyte-lines) hold "$1" UTF8_STRING "$work/$content" ;;
    text) hold "$1" UTF8_STRING "$work/text$number" ;;
    esac
    note "the $1 selection: $content${number:+ ${texts[number]@Q}}"
}

type_text() {
    local characters=0123456789012345678901234567890123456789.,-+eEaZ/*\ \ \  text="" count
    random 12 && count=$((r + 1))
    for ((; count > 0; --count)); do
        random ${#characters}
        text+=${characters:r:1}
    done
    note "type '$text'"
    xdo type --delay 5 -- "$text"
}

keys=(Return Return KP_Enter Tab Tab shift+Tab BackSpace Delete Left Right Up Down Home End shift+Home shift+End
    ctrl+a ctrl+z ctrl+shift+z ctrl+y ctrl+x ctrl+c Escape ctrl+Return shift+Return alt+r alt+shift+r r R space
    Page_Up Page_Down Menu shift+F10 Insert ctrl+Insert ctrl+Left ctrl+BackSpace alt+v alt+Return F1)
press_key() {
    choose keys
    note "key $chosen"
    xdo key --clearmodifiers "$chosen"
}

click() {
    local repeat
    point
    random 6 && repeat=$((r < 4 ? 1 : r - 2))
    note "left click x$repeat at $x,$y"
    xdo mousemove --window "$window" "$x" "$y" click --repeat "$repeat" --delay 30 1
}

middle_click() {
    point
    note "middle click at $x,$y"
    xdo mousemove --window "$window" "$x" "$y" click 2
}

# paste_keys: Ctrl+V or Shift+Insert, mostly into a control clicked first, else into the focused one.
paste_keys() {
    local gestures=(ctrl+v shift+Insert ctrl+v shift+Insert ctrl+shift+v)
    random 4
    if [ "$r" -ne 0 ]; then
        point
        note "left click at $x,$y"
        xdo mousemove --window "$window" "$x" "$y" click 1
    fi
    choose gestures
    note "key $chosen"
    xdo key --clearmodifiers "$chosen"
}

# context_menu: the context menu of a box, then Escape, an item by the arrow keys, Paste by its letter, a click elsewhere, or nothing.
context_menu() {
    local downs
    point
    note "right click at $x,$y"
    xdo mousemove --window "$window" "$x" "$y" click 3
    pause
    random 5
    case $r in
    0) note "key Escape" && xdo key Escape ;;
    1)
        random 10 && downs=()
        for ((; r > 0; --r)); do downs+=(Down); done
        note "key Down x${#downs[@]}, Return"
        xdo key --delay 10 "${downs[@]}" Return
        ;;
    2) note "key v (Paste)" && xdo key v ;;
    3) point && note "left click at $x,$y" && xdo mousemove --window "$window" "$x" "$y" click 1 ;;
    4) note "the menu left open" ;;
    esac
}

# drag: a word selected with a double click, dragged to another place and dropped.
drag() {
    local from_x from_y
    point
    from_x=$x from_y=$y
    point
    note "drag from $from_x,$from_y to $x,$y"
    xdo mousemove --window "$window" "$from_x" "$from_y" click --repeat 2 --delay 30 1
    pause
    xdo mousedown 1
    xdo mousemove --window "$window" $(((from_x + x) / 2)) $(((from_y + y) / 2))
    pause
    xdo mousemove --window "$window" "$x" "$y"
    pause
    xdo mouseup 1
}

resize() {
    local sizes=(8 60 150 $((controls_width - 1)) "$controls_width" $((controls_height - 1)) "$controls_height" 600 1000)
    local width height
    choose sizes && width=$((chosen + RANDOM % 20))
    choose sizes && height=$((chosen + RANDOM % 20))
    note "resize to ${width}x$height"
    xdo windowsize "$window" "$width" "$height"
    measure
}

# minimise: the window minimised and, a moment later, shown again.
minimise() {
    note "minimise and restore"
    xdo windowminimize --sync "$window"
    pause
    xdo windowactivate --sync "$window"
}

# leave: a click on the desktop, which takes the focus from the window, or back to the window.
leave() {
    random 2
    if [ "$r" -eq 0 ]; then
        note "click on the desktop"
        xdo mousemove 0 767 click 1
    else
        note "activate the window"
        xdo windowactivate "$window"
    fi
}

# close: Alt+F4, once the window answers: then it is active, and no menu holds the keyboard.
close() {
    probe
    note "key alt+F4"
    xdo key --clearmodifiers alt+F4
    expect_clean_end Alt+F4 20
    start
}

signals=(TERM HUP INT)
end_session() {
    choose signals
    note "SIG$chosen"
    kill -s "$chosen" "$program_pid" || true
    expect_clean_end "SIG$chosen" 10
    start
}

# start: the program again; half the time the session first ends while it starts,
# at a random moment of its first 1.5 s, within its first 100 ms half of those times.
start() {
    local signal delay
    random 2
    if [ "$r" -eq 0 ]; then
        choose signals && signal=$chosen
        random 2
        if [ "$r" -eq 0 ]; then random 100; else random 1500; fi
        printf -v delay '%d.%03d' $((r / 1000)) $((r % 1000))
        note "start, SIG$signal $delay s into main"
        start_program "$program"
        wait_until_catching "$program_pid"
        rest "$delay"
        kill -s "$signal" "$program_pid" || true
        expect_clean_end "SIG$signal $delay s into main" 10
    fi
    note "start"
    start_program "$program"
    window=$(window_of "$program_pid" 60)
    xdo windowactivate --sync "$window"
    measure
}

# close_boxes: a box the program shows over its window (F1's notice, and Qt's own
# about box over that) takes the keyboard from the window until it is closed. As
# a user does, each is made active and closed with Escape, the topmost first.
# Tooltips and menus are no boxes: the window manager does not manage them.
close_boxes() {
    local box
    for box in $(timeout 10 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | tac); do
        [ "$box" != "$window" ] || continue
        timeout 5 xprop -id "$box" WM_STATE 2>/dev/null | grep -q 'window state:' || continue
        xdo windowactivate --sync "$box"
        xdo key Escape
    done
}

# answering: whether the window copies what the amount box was given: the boxes
# over it closed, the window at its designed size, a click into the amount box, a
# number typed over its text, selected and copied (Ctrl+C), and the copy read
# back from the clipboard.
probes=0
answering() {
    local number=$((100000000 + probes))
    close_boxes
    xdo key Escape
    xdo windowactivate --sync "$window"
    xdo windowsize "$window" "$designed_width" "$designed_height"
    measure
    xdo mousemove --window "$window" $((amount_left + 4)) $((amount_top + amount_height / 2)) click 1
    xdo key ctrl+a
    xdo type "$number"
    xdo key ctrl+a ctrl+c
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | head -c 60 || true)
    [ "$copied" = "$number" ] && return 0
    seen="the clipboard held '$copied', the active window was '$(timeout 5 xdotool getactivewindow getwindowname 2>/dev/null || true)'"
    note "no copy of $number yet: $seen"
    return 1
}
# probe: fails when the window stops answering. A window that is working is not
# stuck: on a busy machine the pastes of a few megabytes into the status area
# may keep it at work for longer than 30 s, and its share of the processor
# tells the two apart. It has stopped answering when 30 s pass while it used
# less than a tenth of them, when it works through 60 s of processor time, or
# after 150 s in any case.
ticks=$(getconf CLK_TCK)
# processor_time: the program's processor time so far, in clock ticks.
processor_time() {
    local fields
    read -r -a fields </proc/"$program_pid"/stat
    echo $((fields[13] + fields[14]))
}
probe() {
    local began_at=$SECONDS processor_before waited worked
    quiet
    ((++probes))
    note "is the window answering? (probe $probes)"
    processor_before=$(processor_time)
    until answering; do
        check_running
        waited=$((SECONDS - began_at))
        worked=$((($(processor_time) - processor_before) / ticks))
        if { [ "$waited" -ge 30 ] && [ $((worked * 10)) -lt "$waited" ]; } || [ "$worked" -ge 60 ] ||
            [ "$waited" -ge 150 ]; then
            fail "the window stopped answering: the amount box gave no copy of $((100000000 + probes))" \
                "in $waited s, in which the program used $worked s of processor time; the last look saw that $seen"
        fi
        sleep 0.1
    done
    note "answered in $((SECONDS - began_at)) s"
    # The probe took the clipboard and the selection: they go back to what they held.
    put clipboard
    put primary
}

# check_running: fails if the program has ended, naming how and what it printed.
# Read from /proc, not by ps: this comes after every action.
check_running() {
    local status=0 fields
    read -r -a fields 2>/dev/null </proc/"$program_pid"/stat && [ "${fields[2]}" != Z ] && return 0
    wait "$program_pid" || status=$?
    forget_started "$program_pid"
    fail "the program ended by itself with exit code $status$( ((status <= 128)) ||
        echo " (SIG$(kill -l $((status - 128))))"): $(head -c 4000 "$work/stderr")"
}

# quiet: fails if the program has printed anything: a sanitizer report that let it
# go on, a warning of the toolkit.
quiet() {
    local stream text
    for stream in stdout stderr; do
        text=$(printed "$stream")
        [ -z "$text" ] || fail "the program printed on $stream: ${text:0:4000}"
    done
}

start_display
start
# The size the window opens with holds every control without scroll bars.
designed_width=$area_width designed_height=$area_height
read -r amount_left amount_top _ amount_height <<<"${places[Edit1]}"

# Action names and how often each comes, out of their sum.
weights=(type_text 10 press_key 12 click 8 middle_click 8 paste_keys 14 context_menu 8 drag 3 set_selection 10
    resize 3 minimise 1 leave 2 end_session 1 close 1)
declare -a table=()
for ((i = 0; i < ${#weights[@]}; i += 2)); do
    for ((j = 0; j < weights[i + 1]; ++j)); do table+=("${weights[i]}"); done
done

end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ] && [ -z "$most_actions" ] || [ "$actions" -lt "${most_actions:-0}" ]; do
    ((++actions))
    choose table
    "$chosen"
    pause
    check_running
    [ $((actions % 40)) -ne 0 ] || probe
done
[ $((actions % 40)) -eq 0 ] || probe
kill -s TERM "$program_pid"
expect_clean_end "SIGTERM at the end" 10
echo "ok: $actions actions in $SECONDS s ($probes probes, $(grep -c ' start' "$work/actions") starts), seed $seed"
