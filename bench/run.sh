#!/usr/bin/env bash
# Measures the game on this machine: start-up to the first painted frame (against an empty Qt
# window, in the same run), peak memory, the table's refresh and frame costs, a flip frame and
# idle wake-ups. Usage: bash bench/run.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${1:-15}"

DOVRINEL_WITH_DISPLAY_TOOLS=1 bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dovrinel_startup_probe dovrinel_bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of the probe: prints "<milliseconds to first frame> <peak RSS in KB>".
start_once() {
    local started finished
    started=$(date +%s%N)
    finished=$("$build/bin/dovrinel_startup_probe" "$@" 2>/dev/null)
    local frame_ns rss_kb
    frame_ns=$(awk '/first_frame_ns/ { print $2 }' <<<"$finished")
    rss_kb=$(awk '/peak_rss_kb/ { print $2 }' <<<"$finished")
    echo "$(( (frame_ns - started) / 1000 )) $rss_kb"
}

measure_startup() {
    : >"$work/game.txt"; : >"$work/empty.txt"
    for _ in $(seq "$runs"); do
        start_once >>"$work/game.txt"
        start_once empty >>"$work/empty.txt"
    done
    local game empty rss
    game=$(awk '{ print $1 / 1000 }' "$work/game.txt" | median)
    empty=$(awk '{ print $1 / 1000 }' "$work/empty.txt" | median)
    rss=$(awk '{ print $2 / 1024 }' "$work/game.txt" | sort -n | tail -1)
    echo "start-up to first frame (median of $runs): game ${game} ms, empty Qt window ${empty} ms," \
         "ratio $(awk -v g="$game" -v e="$empty" 'BEGIN { printf "%.2f", g / e }') (target <= 1.5)"
    echo "peak RSS of the game at its first frame: ${rss} MB (target <= 60)"
}

if command -v xvfb-run >/dev/null; then
    export -f start_once measure_startup median
    export build work runs
    echo "== on Xvfb"
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c measure_startup
else
    echo "== on the offscreen platform"
    QT_QPA_PLATFORM=offscreen measure_startup
fi

echo "== table (QtTest benchmarks, median of 9 runs; offscreen, device pixel ratio 2)"
QT_QPA_PLATFORM=offscreen "$build/bin/dovrinel_bench" -median 9 2>&1 |
    grep -E "^(RESULT|PASS|FAIL|QINFO)|msecs per iteration|idle for" | sed 's/^/  /'
