#!/usr/bin/env bash
# Start-up figures, run by bench/run.sh on a display. Starts the installed game and the
# baseline (an empty window from a program that links Qt Widgets alone) in turn, each asked
# to report its first painted frame, and prints the medians: the time from launching the
# process to that frame, and the peak memory at it.
# Usage: startup.sh <game program> <baseline program> <runs> <work folder>
set -euo pipefail
game="$1" baseline="$2" runs="$3" work="$4"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start: "<milliseconds to the first frame> <peak RSS in MB>". The clock is read in the
# process itself just before it becomes the program (exec), so no launching cost of the
# harness is counted for either program.
start_once() {
    local report
    report=$(DOVRINEL_FIRST_FRAME_REPORT=quit \
        bash -c 'printf "launched-us %s\n" "${EPOCHREALTIME/./}" >&2; exec "$0"' "$1" 2>&1 >/dev/null |
        grep -E '^(launched-us|first-frame-ns)' || true)
    if ! grep -q '^first-frame-ns' <<<"$report"; then
        echo "no first frame reported by $1" >&2
        exit 1
    fi
    awk '/^launched-us/ { launched = $2 }
         /^first-frame-ns/ { frame = $2; rss = $4 }
         END { printf "%.2f %.1f\n", (frame / 1000 - launched) / 1000, rss / 1024 }' <<<"$report"
}

: >"$work/game.txt"
: >"$work/baseline.txt"
start_once "$game" >/dev/null  # a first start fills the system's caches for both
start_once "$baseline" >/dev/null
for _ in $(seq "$runs"); do
    start_once "$game" >>"$work/game.txt"
    start_once "$baseline" >>"$work/baseline.txt"
done
game_ms=$(awk '{ print $1 }' "$work/game.txt" | median)
baseline_ms=$(awk '{ print $1 }' "$work/baseline.txt" | median)
game_rss=$(awk '{ print $2 }' "$work/game.txt" | median)
baseline_rss=$(awk '{ print $2 }' "$work/baseline.txt" | median)
# Three decimals, and judged on the exact quotient: 1.405 is over 1.40, not "1.40".
ratio=$(awk -v g="$game_ms" -v b="$baseline_ms" 'BEGIN { printf "%.3f", g / b }')
exact_ratio=$(awk -v g="$game_ms" -v b="$baseline_ms" 'BEGIN { printf "%.9f", g / b }')
met() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }
echo "  start-up to first frame (median of $runs alternating starts): game $game_ms ms," \
     "baseline $baseline_ms ms, ratio $ratio; target <= 1.40: $(met "$exact_ratio" 1.40)"
echo "  peak RSS at the first frame (median): game $game_rss MB, baseline $baseline_rss MB;" \
     "target <= 45 MB: $(met "$game_rss" 45)"
