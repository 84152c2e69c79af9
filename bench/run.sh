#!/usr/bin/env bash
# Measures the game on this machine: start-up of the installed release program against a
# baseline Qt Widgets program, peak memory at the first frame, the table's refresh and frame
# costs, a flip frame, idle wake-ups, the time the exact odds take and the cost of
# keeping the player's record, and the table's sound: its delay, and the installed game's idle
# cost, peak memory and close with sound on and off.
# Usage: bash bench/run.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${1:-21}"

DOVRINEL_WITH_DISPLAY_TOOLS=1 bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dovrinel compressed_docs dovrinel_empty_window dovrinel_bench dovrinel_odds_bench dovrinel_record_bench dovrinel_text_query_bench dovrinel_sound_bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The game as a user has it: installed from the release build.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
game="$(find "$work/prefix" -type f -name dovrinel -perm -u+x | head -n 1)"
baseline="$build/bin/dovrinel_empty_window"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Two starts to measure: the first start (Hebrew, the default) and one with English stored.
mkdir -p "$work/hebrew" "$work/english/Dovrinel"
printf '[General]\nlocale=en\n' >"$work/english/Dovrinel/Dovrinel.conf"

startup() {
    local language="$1"
    echo "== start-up in $language ($game)"
    # With a sound server, so that the game's sound loads after each first frame as it does on
    # a desktop.
    XDG_CONFIG_HOME="$work/$language" \
        xvfb-run -a -s "-screen 0 1280x900x24" bash "$root/tests/sound/with_null_sink.sh" -- \
        bash "$root/bench/startup.sh" "$game" "$baseline" "$runs" "$work"
}
startup hebrew
startup english
export XDG_CONFIG_HOME="$work/hebrew"

echo "== table (QtTest benchmarks, median of 9 runs; offscreen, device pixel ratio 2)"
QT_QPA_PLATFORM=offscreen "$build/bin/dovrinel_bench" -median 9 2>&1 |
    grep -E "^(RESULT|PASS|FAIL|QINFO)|msecs per iteration|idle for" | sed 's/^/  /' ||
    echo "  MISSED: a table figure failed its check (above); the other figures follow"

echo "== exact odds (median of 9 runs each; it judges each figure against its target itself)"
"$build/bin/dovrinel_odds_bench" 9 2>&1 | sed 's/^/  /'

echo "== the player's record (QtTest benchmarks, median of 9 runs; on the record's worker thread)"
"$build/bin/dovrinel_record_bench" -median 9 2>&1 |
    grep -E "^(RESULT|PASS|FAIL)|msecs per iteration" | sed 's/^/  /'

echo "== a screen reader's text queries (each the least of three runs; it judges against its targets itself)"
QT_QPA_PLATFORM=offscreen "$build/bin/dovrinel_text_query_bench" 2>&1 | grep -E "^(text queries|targets|TARGET)" | sed 's/^/  /'

echo "== the table's sound (a sound server of its own with a null sink; 50 plays of the chip)"
bash "$root/tests/sound/with_null_sink.sh" -- "$build/bin/dovrinel_sound_bench" 50 2>&1 | sed 's/^/  /'

echo "== the installed game with its sound (Xvfb, a window manager, a sound server of its own; 5 starts each with sound on and off)"
xvfb-run -a -s "-screen 0 1280x900x24" bash "$root/tests/sound/with_null_sink.sh" -- \
    bash "$root/bench/sound_game.sh" "$game" 5 "$work"
