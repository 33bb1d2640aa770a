# What the start-up, idle and leak scripts share: building the baseline and the
# watcher, and a private X display with a window manager. Sourced, not run.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# The baseline and the watcher are built here (STARTUP_BUILD=path: elsewhere).
tools=${STARTUP_BUILD:-$root/build-startup}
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

# The private display with a window manager; the pointer rests in the bottom
# right corner, away from both programs' windows, and neither program has a
# desktop session (no session bus, no theme).
source "$root/tools/xdisplay.sh"
start_bench_display() {
    start_display
    xdotool mousemove 1023 767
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
