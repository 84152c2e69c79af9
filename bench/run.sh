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

if command -v xvfb-run >/dev/null; then
    echo "== start-up on Xvfb"
    xvfb-run -a -s "-screen 0 1280x900x24" bash "$root/bench/startup.sh" "$build" "$runs" "$work"
else
    echo "== start-up on the offscreen platform"
    QT_QPA_PLATFORM=offscreen bash "$root/bench/startup.sh" "$build" "$runs" "$work"
fi

echo "== table (QtTest benchmarks, median of 9 runs; offscreen, device pixel ratio 2)"
QT_QPA_PLATFORM=offscreen "$build/bin/dovrinel_bench" -median 9 2>&1 |
    grep -E "^(RESULT|PASS|FAIL|QINFO)|msecs per iteration|idle for" | sed 's/^/  /'
