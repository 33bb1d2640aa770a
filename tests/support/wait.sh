# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Waiting for processes and servers, for the scripts that start them. Sourced, not run.

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds, false once SECONDS have passed.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Ended, though perhaps not yet collected by its parent.
ended() {
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}
