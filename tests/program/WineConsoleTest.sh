#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Kelimar for Windows typed in a console, under Wine: kelimar from the zip's folder, which
# cmd finds as kelimar.com, the console companion of kelimar.exe.
#
#   WineConsoleTest.sh CHECK ZIP PREFIX CONSOLE_SCREEN VERSION
#
#   answers      --version and --help redirected to a file, and --version into a pipe: UTF-8
#                with Windows' line ends, exit code 0 through cmd /c; the help speaks of no
#                X11 or Wayland; a window that cannot start is exit code 1 through cmd /c,
#                with its message
#   console-CP   in wineconsole with the console's code page CP (437, 852, 1250), --help,
#                --version, a breakdown and a rejected amount show the same letters as in a
#                file, read back from the console's screen by CONSOLE_SCREEN (console-screen.exe);
#                the breakdown also from kelimar.exe, the window program, run in the console
#   waits        an interactive cmd waits while the window is open and goes on once it closes
#   breakdown    --breakdown and --csv through cmd /c: the breakdown, the rejected argument named
#                on standard error, exit codes 1 and 0, a file with Windows' line ends and the
#                CSV's own CR LF kept single
#
# The programs run in the Wine prefix PREFIX, which holds nothing but Wine's own Windows.
set -euo pipefail
check=$1
zip=$2
prefix=$3
console_screen=$4
version=$5
source "$(dirname "$0")/../support/wine-window.sh"

(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
folder=$work/$(basename "$zip" .zip)
[ -f "$folder/kelimar.com" ] || fail "$zip has no kelimar.com beside kelimar.exe"
use_wine_prefix "$prefix"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# in_folder COMMAND: cmd /c COMMAND in the program's folder; its exit code.
in_folder() { (cd "$folder" && "${wine[@]}" cmd /c "$1" </dev/null); }

version_answer="Kelimar $version
Copyright © 2026 Tím Kelimar
Licencia GPLv3+: GNU GPL verzie 3 alebo neskoršej <https://gnu.org/licenses/gpl.html>.
Toto je slobodný softvér: môžete ho slobodne meniť a šíriť.
Neposkytuje sa ŽIADNA ZÁRUKA v rozsahu povolenom zákonom."

# answer_in_file OPTION FILE: kelimar OPTION redirected to FILE by cmd, exit code 0, nothing
# on standard error; FILE then holds the answer without its carriage returns, after checking
# that every line ends with one.
answer_in_file() {
    local status=0
    in_folder "kelimar $1 >answer.txt" 2>"$work/stderr" || status=$?
    [ "$status" -eq 0 ] || fail "cmd /c kelimar $1 ended with exit code $status: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "kelimar $1 printed on standard error: $(cat "$work/stderr")"
    [ -s "$folder/answer.txt" ] || fail "kelimar $1 wrote nothing into the file"
    ! grep -q -v $'\r$' "$folder/answer.txt" || fail "kelimar $1: a line without Windows' line end: $(cat -A "$folder/answer.txt")"
    iconv -f UTF-8 -t UTF-8 "$folder/answer.txt" >/dev/null || fail "kelimar $1 wrote no UTF-8: $(cat -A "$folder/answer.txt")"
    tr -d '\r' <"$folder/answer.txt" >"$2"
}

# The answers as the file gets them: the text every console must show.
answers() {
    answer_in_file --version "$work/version.txt"
    [ "$(cat "$work/version.txt")" = "$version_answer" ] ||
        fail "--version wrote:"$'\n'"$(cat "$work/version.txt")"$'\n'"expected:"$'\n'"$version_answer"
    answer_in_file --help "$work/help.txt"
    [[ $(head -n 1 "$work/help.txt") == "Použitie: kelimar "* ]] || fail "--help begins with '$(head -n 1 "$work/help.txt")'"
    local option
    for option in --help --version; do
        grep -q -- "^ *$option " "$work/help.txt" || fail "--help does not describe $option: $(cat "$work/help.txt")"
    done
    ! grep -E 'DISPLAY|WAYLAND|-platform|-display' "$work/help.txt" || fail "--help on Windows speaks of X11 or Wayland"
}

# kelimar --breakdown 12345 abc through cmd /c, both streams into one file: exit code 1, every
# line with one Windows line end; the file then holds it without carriage returns.
breakdown_in_file() {
    local status=0
    in_folder "kelimar --breakdown 12345 abc >breakdown.txt 2>&1" || status=$?
    [ "$status" -eq 1 ] || fail "cmd /c kelimar --breakdown 12345 abc ended with exit code $status, expected 1"
    ! grep -q -v $'\r$' "$folder/breakdown.txt" || fail "--breakdown: a line without Windows' line end: $(cat -A "$folder/breakdown.txt")"
    ! grep -q $'\r\r' "$folder/breakdown.txt" || fail "--breakdown: a doubled carriage return: $(cat -A "$folder/breakdown.txt")"
    tr -d '\r' <"$folder/breakdown.txt" >"$work/breakdown.txt"
    local line
    for line in "kelimar: argument 3: Zadaj celočíselnú hodnotu." "Suma 12345 (argument 2)" "5000 x 2 = 10000" \
        "   5 x 1 =     5" "Spolu 12345"; do
        grep -q -x -F -- "$line" "$work/breakdown.txt" || fail "--breakdown 12345 abc wrote no line '$line': $(cat "$work/breakdown.txt")"
    done
}

case $check in
breakdown)
    breakdown_in_file
    echo "ok: kelimar --breakdown 12345 abc: exit code 1 through cmd /c, the breakdown and the request for argument 3, Windows' line ends"
    status=0
    in_folder "kelimar --csv 12345 >table.csv" 2>"$work/stderr" || status=$?
    [ "$status" -eq 0 ] || fail "cmd /c kelimar --csv 12345 ended with exit code $status: $(cat "$work/stderr")"
    expected=$'Vstup,Suma,5000,1000,500,200,100,50,20,10,5,2,1\r\nargument 2,12345,2,2,0,1,1,0,2,0,1,0,0\r\nSpolu,12345,2,2,0,1,1,0,2,0,1,0,0\r'
    [ "$(cat "$folder/table.csv")" = "$expected" ] || fail "kelimar --csv 12345 wrote: $(cat -A "$folder/table.csv")"
    echo "ok: kelimar --csv 12345: exit code 0 through cmd /c, the table with one CR LF a line"
    ;;
answers)
    answers
    echo "ok: --version and --help redirected to a file: UTF-8 with Windows' line ends, exit code 0, the help without X11 or Wayland"
    (cd "$folder" && "${wine[@]}" kelimar.com --version </dev/null | tr -d '\r' >"$work/piped.txt") ||
        fail "kelimar.com --version into a pipe ended with exit code $?"
    cmp -s "$work/piped.txt" "$work/version.txt" || fail "--version into a pipe wrote: $(cat -A "$work/piped.txt")"
    echo "ok: --version into a pipe writes the same UTF-8"
    status=0
    # Without a display: with one, under Wine, a platform that cannot start left the program
    # running instead of ending it.
    (unset DISPLAY && in_folder "kelimar -platform nonexistent") >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 1 ] || fail "cmd /c kelimar -platform nonexistent ended with exit code $status, expected 1"
    grep -q '^kelimar: ' "$work/stderr" || fail "a window that cannot start says nothing: $(cat "$work/stderr")"
    echo "ok: a window that cannot start: exit code 1 through cmd /c, and its message: $(head -n 1 "$work/stderr")"
    ;;
console-*)
    codepage=${check#console-}
    answers
    start_display
    # wineconsole loses quotes in the command it runs: the reader comes through PATH, by a
    # plain name, from a folder of its own.
    mkdir "$work/reader"
    cp "$console_screen" "$work/reader/"
    # The same breakdown and the same rejected amount into a file.
    in_folder "kelimar --breakdown 12345 x1F >amounts.txt" || fail "cmd /c kelimar --breakdown 12345 x1F ended with exit code $?"
    status=0
    in_folder "kelimar --breakdown 12345 abc 2>rejected.txt >nul" || status=$?
    [ "$status" -eq 1 ] || fail "cmd /c kelimar --breakdown 12345 abc ended with exit code $status, expected 1"
    screen=$folder/screen-$codepage.txt
    (cd "$folder" && WINEPATH=$(windows_path "$work/reader") timeout 120 "${wine[@]}" wineconsole cmd /c \
        "chcp $codepage >nul & kelimar --help & kelimar --version & kelimar --breakdown 12345 x1F & kelimar --breakdown 12345 abc >nul & $(basename "$console_screen") screen-$codepage.txt kelimar.exe --breakdown 12345 x1F" \
        </dev/null) || fail "wineconsole ended with exit code $?"
    [ -s "$screen" ] || fail "nothing read back from the console"
    cat "$work/help.txt" "$work/version.txt" "$folder/amounts.txt" "$folder/rejected.txt" "$folder/amounts.txt" |
        tr -d '\r' >"$work/expected.txt"
    grep -q -x "Spolu 12376" "$work/expected.txt" || fail "--breakdown 12345 x1F wrote no total 12376 into the file: $(cat "$folder/amounts.txt")"
    grep -q -x "kelimar: argument 3: Zadaj celočíselnú hodnotu." "$work/expected.txt" ||
        fail "--breakdown 12345 abc wrote no request for argument 3 into the file: $(cat "$folder/rejected.txt")"
    diff "$work/expected.txt" "$screen" >"$work/screen.diff" ||
        fail "the console with code page $codepage shows other letters than the file holds: $(cat "$work/screen.diff")"
    echo "ok: in wineconsole with code page $codepage, --help, --version, a breakdown (from kelimar and kelimar.exe) and a rejected amount show the letters of the file"
    ;;
waits)
    start_display
    printf '%s\r\n' kelimar 'echo after the window %ERRORLEVEL%' 'exit 0' >"$work/commands.txt"
    (cd "$folder" && exec "${wine[@]}" cmd <"$work/commands.txt" >"$work/cmd.txt" 2>"$work/stderr") &
    cmd_pid=$!
    started+=("$cmd_pid")
    wait_for 90 managed_window || fail "kelimar typed in cmd shows no window within 90 s: $(cat "$work/cmd.txt")"
    window=$(managed_window)
    # Nothing to wait for but time: the next command must not come while the window is open.
    ! wait_for 3 grep -q 'after the window' "$work/cmd.txt" || fail "cmd went on while the window was open: $(cat "$work/cmd.txt")"
    echo "ok: cmd waits while the window is open"
    close "$cmd_pid"
    tr -d '\r' <"$work/cmd.txt" >"$work/said.txt"
    # The exit code itself is checked through cmd /c (answers): an interactive cmd under Wine
    # reported 1 here where kelimar.com, run alone, ends with 0 after Alt+F4.
    said=$(grep -o '>after the window [0-9]*$' "$work/said.txt") || fail "after Alt+F4 cmd says: $(cat "$work/said.txt")"
    echo "ok: once the window has closed cmd goes on (%ERRORLEVEL% ${said##* })"
    ;;
*)
    fail "unknown check '$check'"
    ;;
esac

stop_started || exit 1
echo "ok: every process the test started has ended"
