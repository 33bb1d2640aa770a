#!/usr/bin/env bash
# Runs a Windows test program under Wine on Qt's windows platform, on a private X display (Xvfb
# with openbox), in the Wine prefix PREFIX: the test then runs with the settings the program has
# beside it (qt.conf) and the fonts the windows platform reads, as the program does.
#
#   OnWineDisplay.sh PREFIX PROGRAM [ARGUMENT...]
#
# The exit code is the program's.
set -euo pipefail
prefix=$1
shift
tools=$(cd "$(dirname "$0")/../../../tools" && pwd)
source "$tools/xdisplay.sh"

start_display
unset QT_QPA_PLATFORM
# Nothing of an earlier run, with a display of its own, may still run in the prefix.
wine_ended() { [ ! -e "$prefix/.made" ] || WINEPREFIX=$prefix timeout 30 /usr/lib/wine/wineserver --wait; }
wine_ended || fail "Wine processes of an earlier run in $prefix do not end"

"$tools/wine-run" "$prefix" "$@" &
started+=($!)
status=0
wait "${started[-1]}" || status=$?
wine_ended || fail "Wine processes still running 30 s after $1 ended"
stop_started || exit 1
exit "$status"
