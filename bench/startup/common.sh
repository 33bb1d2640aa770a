# What the start-up, idle and leak scripts share: building the baseline and the
# watcher, and a private X display with a window manager. Sourced, not run.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
tools=$root/build-startup
kelimar=${KELIMAR:-$root/build/ui/kelimar}
baseline=$tools/baseline
firstshown=$tools/firstshown

# Builds the baseline with the build type that Kelimar's build directory uses,
# so that both programs are compiled alike.
build_tools() {
    [ -x "$kelimar" ] || {
        echo "no $kelimar: build it first with: cmake --preset default && cmake --build --preset default" >&2
        exit 2
    }
    kelimar_build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$(dirname "$kelimar")/../CMakeCache.txt" 2>/dev/null)
    kelimar_build_type=${kelimar_build_type:-RelWithDebInfo}
    cmake -S "$here" -B "$tools" -DCMAKE_BUILD_TYPE="$kelimar_build_type" >/dev/null
    nice cmake --build "$tools" -j 2 >/dev/null
}

display_pids=()
stop_display() {
    local pid
    for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${display_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "${scratch:-}" ] && rm -rf "$scratch"
    return 0
}

# Xvfb and openbox on a free display; the pointer rests in the bottom right
# corner, away from both programs' windows.
start_display() {
    scratch=$(mktemp -d)
    trap stop_display EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    display_pids+=($!)
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$scratch/display")"
    openbox >/dev/null 2>&1 &
    display_pids+=($!)
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
    xdotool mousemove 1023 767
    # Both programs run without a desktop session: no session bus, no theme.
    unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP
    export XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# The value of key=value in a line of the watcher's output.
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

# The median of the numbers on standard input.
median() { quantile 0.5; }

# The p-quantile of the numbers on standard input, interpolated between neighbours.
quantile() {
    sort -g | awk -v p="$1" '{ v[NR] = $1 } END {
        h = (NR - 1) * p + 1; i = int(h); f = h - i
        print (i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[i] }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

load() { cut -d' ' -f1-3 /proc/loadavg; }
