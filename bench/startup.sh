#!/usr/bin/env bash
# Start-up figures, run by bench/run.sh on a display: median time from launching the process to
# its first painted frame, for the game and for an empty Qt window, and the game's peak memory.
# Usage: startup.sh <build folder> <runs> <work folder>
set -euo pipefail
build="$1" runs="$2" work="$3"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of the probe: "<microseconds to first frame> <peak RSS in KB>".
start_once() {
    local started report frame_ns rss_kb
    started=$(date +%s%N)
    report=$("$build/bin/dovrinel_startup_probe" "$@" 2>/dev/null)
    frame_ns=$(awk '/first_frame_ns/ { print $2 }' <<<"$report")
    rss_kb=$(awk '/peak_rss_kb/ { print $2 }' <<<"$report")
    echo "$(( (frame_ns - started) / 1000 )) $rss_kb"
}

: >"$work/game.txt"
: >"$work/empty.txt"
for _ in $(seq "$runs"); do
    start_once >>"$work/game.txt"
    start_once empty >>"$work/empty.txt"
done
game=$(awk '{ print $1 / 1000 }' "$work/game.txt" | median)
empty=$(awk '{ print $1 / 1000 }' "$work/empty.txt" | median)
rss=$(awk '{ print $2 / 1024 }' "$work/game.txt" | sort -n | tail -1)
empty_rss=$(awk '{ print $2 / 1024 }' "$work/empty.txt" | sort -n | tail -1)
echo "start-up to first frame (median of $runs): game ${game} ms, empty Qt window ${empty} ms," \
     "ratio $(awk -v g="$game" -v e="$empty" 'BEGIN { printf "%.2f", g / e }') (target <= 1.5)"
echo "peak RSS at the first frame: game ${rss} MB (target <= 60), empty Qt window ${empty_rss} MB"
