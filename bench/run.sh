#!/usr/bin/env bash
# Measures the game on this machine: start-up to the first painted frame (against an empty Qt
# window, in the same run), peak memory, the table's refresh and frame costs, a flip frame and
# idle wake-ups. Usage: bash bench/run.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${1:-31}"

DOVRINEL_WITH_DISPLAY_TOOLS=1 bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dovrinel_startup_probe dovrinel_bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Two starts to measure: the first start (Hebrew, the default) and one with English stored.
mkdir -p "$work/hebrew" "$work/english/Dovrinel"
printf '[General]\nlocale=en\n' >"$work/english/Dovrinel/Dovrinel.conf"

startup() {
    local language="$1"
    echo "== start-up in $language"
    if command -v xvfb-run >/dev/null; then
        XDG_CONFIG_HOME="$work/$language" \
            xvfb-run -a -s "-screen 0 1280x900x24" bash "$root/bench/startup.sh" "$build" "$runs" "$work"
    else
        XDG_CONFIG_HOME="$work/$language" QT_QPA_PLATFORM=offscreen \
            bash "$root/bench/startup.sh" "$build" "$runs" "$work"
    fi
}
startup hebrew
startup english
export XDG_CONFIG_HOME="$work/hebrew"

echo "== table (QtTest benchmarks, median of 9 runs; offscreen, device pixel ratio 2)"
QT_QPA_PLATFORM=offscreen "$build/bin/dovrinel_bench" -median 9 2>&1 |
    grep -E "^(RESULT|PASS|FAIL|QINFO)|msecs per iteration|idle for" | sed 's/^/  /'
