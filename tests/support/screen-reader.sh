# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility bus of a desktop session and, on it, a real screen reader
# whose speech is written down as text. Sourced after xdisplay.sh, once the
# display and the session bus are up:
#
#   start_accessibility_bus   # the bus launcher and the registry; the bus address in a11y_bus
#   start_screen_reader       # speech-dispatcher and Orca, with settings of their own in $work
#   mark_speech "what now"    # a line in the transcript before the next step
#   wait_spoken 10 "Suma text."   # until Orca says it (a whole utterance), since the last mark
#
# Each utterance is one line of $speech_log (line breaks within it become
# blanks): speech-dispatcher's generic module writes it there instead of
# synthesising it, and no sound is made. Every wait has a limit.

# The accessibility bus as a desktop session has it: the launcher owns org.a11y.Bus
# on the session bus and runs the bus itself; the registry lists the programs on it.
start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher registry=/usr/libexec/at-spi2-registryd
    [ -x "$launcher" ] && [ -x "$registry" ] || fail "at-spi2-core is not installed ($launcher, $registry)"
    "$launcher" --launch-immediately 2>"$work/launcher.log" &
    started+=($!)
    wait_for 10 accessibility_bus_address || fail "no accessibility bus: $(cat "$work/launcher.log")"
    a11y_bus=$(accessibility_bus_address)
    AT_SPI_BUS_ADDRESS=$a11y_bus "$registry" >"$work/registry.log" 2>&1 &
    started+=($!)
    wait_for 10 registry_up || fail "the accessibility registry did not start: $(cat "$work/registry.log")"
}

accessibility_bus_address() {
    dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress | sed -n 's/^ *\(unix:.*\)$/\1/p' | grep .
}

registry_up() {
    dbus-send --bus="$a11y_bus" --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}

# speech-dispatcher with the configuration beside this file, and Orca with
# settings in the work folder (it writes its defaults there on its first start);
# returns once Orca has said that it is on. Orca refuses to start while any other
# process named orca of the same user runs on the machine (the user's own screen
# reader, another test's): it runs in a process namespace of its own, where it
# sees none of them and they never see it; as root directly, otherwise (or where
# root may not make one, in a container) in a user namespace that keeps the
# user's id. The process that waits for it is in orca_pid, Orca itself, as this
# script sees it, in orca_process.
start_screen_reader() {
    speech_log=$work/speech.txt
    : >"$speech_log"
    spoken_from=0
    # Read by the generic module's command, in the module's environment.
    export KELIMAR_SPEECH_LOG=$speech_log
    speech-dispatcher --run-single --config-dir "$(dirname "${BASH_SOURCE[0]}")/speech" \
        --communication-method unix_socket --socket-path "$work/speechd.sock" --timeout 0 \
        --log-dir "$work" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
    started+=($!)
    wait_for 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"
    export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
    local namespace=(unshare --pid --fork --mount-proc --kill-child)
    "${namespace[@]}" true 2>/dev/null || namespace=(unshare --map-current-user --pid --fork --mount-proc --kill-child)
    "${namespace[@]}" orca --user-prefs "$work/orca" >"$work/orca.log" 2>&1 &
    orca_pid=$!
    started+=("$orca_pid")
    wait_for 10 orca_in_namespace || fail "Orca did not start in a process namespace: $(cat "$work/orca.log")"
    orca_process=$(orca_in_namespace)
    wait_spoken 30 "Screen reader on." || fail "Orca did not start: $(cat "$work/orca.log")"
}

# Orca, the one process of its namespace, by its number outside it.
orca_in_namespace() { pgrep -P "$orca_pid" -x orca; }

# Orca handles SIGTERM by saying goodbye through speech-dispatcher, which can
# take longer than stop_started waits: it is ended first, with time to do so.
stop_screen_reader() {
    kill "$orca_process" 2>/dev/null || return 0
    wait_for 20 ended "$orca_pid" || { kill -KILL "$orca_process" 2>/dev/null || true; }
    wait "$orca_pid" 2>/dev/null || true
    forget_started "$orca_pid"
    # The registry answers one call at a time, and until it has seen Orca go it may be
    # waiting for Orca's answer about a key it handed on; the program's own calls to it
    # (each key, and the program's end) wait meanwhile. Once it lists no key listener,
    # it has.
    wait_for 10 no_key_listeners || echo "the registry still lists a key listener after Orca ended" >&2
}

# Whether the accessibility registry hands keys to no listener.
no_key_listeners() {
    local listeners
    listeners=$(dbus-send --bus="$a11y_bus" --print-reply --reply-timeout=1000 --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry/deviceeventcontroller org.a11y.atspi.DeviceEventController.GetKeystrokeListeners) ||
        return 1
    ! grep -q struct <<<"$listeners"
}

# mark_speech TEXT: a line "--- TEXT" in the transcript; waits look only past it.
mark_speech() {
    echo "--- $1" >>"$speech_log"
    spoken_from=$(wc -l <"$speech_log")
}

# What Orca said since the last mark.
spoken_since_mark() { tail -n +"$((spoken_from + 1))" "$speech_log"; }

# said UTTERANCE: whether Orca said exactly this since the last mark.
said() { spoken_since_mark | grep -qxF -- "$1"; }

# wait_spoken SECONDS UTTERANCE...: until Orca has said each of them since the last mark.
wait_spoken() {
    local seconds=$1 utterance
    shift
    for utterance in "$@"; do
        wait_for "$seconds" said "$utterance" || return 1
    done
}
