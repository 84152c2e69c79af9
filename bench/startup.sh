#!/usr/bin/env bash
# Start-up figures, run by bench/run.sh on a display. Starts the installed game and the
# baseline (an empty window from a program that links Qt Widgets alone) in turn, each asked
# to report its first painted frame, and prints the medians: the time from launching the
# process to that frame, and the peak memory at it.
# Usage: startup.sh <game program> <baseline program> <runs> <work folder>
set -euo pipefail
game="$1" baseline="$2" runs="$3" work="$4"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start: "<milliseconds to the first frame> <peak RSS in MB>".
start_once() {
    local started report
    started=$(date +%s%N)
    report=$(DOVRINEL_FIRST_FRAME_REPORT=quit "$1" 2>&1 >/dev/null | grep -m1 '^first-frame-ns' || true)
    if [[ -z "$report" ]]; then
        echo "no first frame reported by $1" >&2
        exit 1
    fi
    awk -v started="$started" '{ printf "%.2f %.1f\n", ($2 - started) / 1e6, $4 / 1024 }' <<<"$report"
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
ratio=$(awk -v g="$game_ms" -v b="$baseline_ms" 'BEGIN { printf "%.2f", g / b }')
met() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }
echo "  start-up to first frame (median of $runs alternating starts): game $game_ms ms," \
     "baseline $baseline_ms ms, ratio $ratio; target <= 1.40: $(met "$ratio" 1.40)"
echo "  peak RSS at the first frame (median): game $game_rss MB, baseline $baseline_rss MB;" \
     "target <= 45 MB: $(met "$game_rss" 45)"
