#!/usr/bin/env bash
# The installed game with its sound, as a player runs it: on a display with a window manager and
# against a sound server (bench/run.sh runs it on Xvfb under tests/sound/with_null_sink.sh).
# With sound on and with sound off, in turn, <runs> times each, it starts the game, opens the
# table from the keyboard and waits until the sounds are with the server (sound on) or for the
# same time (sound off), then takes:
#   - the CPU time and wake-ups (context switches) of every thread of the idle table over 5 s;
#   - the peak memory (VmHWM) after those 5 s;
#   - the time from a close request (Alt+F4, which the window manager turns into a close of the
#     window) to the end of the process.
# Usage: sound_game.sh <game program> <runs> <work folder>
set -euo pipefail
game="$1" runs="$2" work="$3"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_us() { echo "${EPOCHREALTIME/./}"; }

openbox >"$work/openbox.log" 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true' EXIT
sleep 1

# CPU nanoseconds and context switches of every thread of a process, summed.
thread_costs() {
    local pid="$1" cpu=0 switches=0 task ns
    for task in /proc/"$pid"/task/*; do
        read -r ns _ <"$task/schedstat" || continue
        cpu=$((cpu + ns))
        switches=$((switches + $(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status")))
    done
    echo "$cpu $switches"
}

# One run: "<idle CPU ms> <idle wake-ups> <peak RSS MB> <close ms> <sound client seen: 1 or 0>".
run_once() {
    local sound="$1" config="$work/config-$1"
    rm -rf "$config"
    mkdir -p "$config/Dovrinel"
    if [[ "$sound" == off ]]; then
        printf '[General]\nsound_on=0\n' >"$config/Dovrinel/Dovrinel.conf"
    fi
    XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config/data" QT_QPA_PLATFORM=xcb "$game" >"$work/game-$sound.log" 2>&1 &
    local pid=$! window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && break
        sleep 0.05
    done
    if [[ -z "$window" ]]; then
        echo "sound_game.sh: the game showed no window" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.5
    # The focus starts in the bank field; Tab reaches the start button.
    xdotool key --clearmodifiers Tab
    sleep 0.2
    xdotool key --clearmodifiers Return
    # The sounds are with the server once the game's client holds its samples; with sound off
    # the game waits as long and the server must never see it.
    local client=0
    for _ in $(seq 40); do
        if pactl list clients 2>/dev/null | grep -q 'application.name = "Dovrinel"' &&
            [[ $(pactl list samples short 2>/dev/null | wc -l) -ge 12 ]]; then
            client=1
            break
        fi
        sleep 0.1
    done
    sleep 3  # the deal and its sounds are over
    local before after
    before=$(thread_costs "$pid")
    sleep 5
    after=$(thread_costs "$pid")
    local peak_kb
    peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/"$pid"/status)
    pactl list clients 2>/dev/null | grep -q 'application.name = "Dovrinel"' && client=1
    local asked ended
    asked=$(now_us)
    xdotool key --clearmodifiers alt+F4
    while kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' /proc/"$pid"/status 2>/dev/null; do
        sleep 0.002
    done
    ended=$(now_us)
    wait "$pid" 2>/dev/null || true
    awk -v b="$before" -v a="$after" -v kb="$peak_kb" -v asked="$asked" -v ended="$ended" -v client="$client" 'BEGIN {
        split(b, x, " "); split(a, y, " ")
        printf "%.3f %d %.1f %.1f %d\n", (y[1] - x[1]) / 1e6, y[2] - x[2], kb / 1024, (ended - asked) / 1000, client
    }'
}

: >"$work/sound-on.txt"
: >"$work/sound-off.txt"
for _ in $(seq "$runs"); do
    run_once on >>"$work/sound-on.txt"
    run_once off >>"$work/sound-off.txt"
done

met() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }
column() { awk -v c="$2" '{ print $c }' "$work/sound-$1.txt" | median; }
largest() { awk -v c="$2" '{ print $c }' "$work/sound-$1.txt" | sort -n | tail -n 1; }
clients_on=$(awk '{ s += $5 } END { print s + 0 }' "$work/sound-on.txt")
clients_off=$(awk '{ s += $5 } END { print s + 0 }' "$work/sound-off.txt")
echo "  the sounds with the server in $clients_on of $runs starts with sound on; a client at the server in" \
     "$clients_off of $runs starts with sound off (expected: $runs and 0): $([[ $clients_on == "$runs" && $clients_off == 0 ]] && echo met || echo MISSED)"
echo "  idle table, 5 s, every thread, sound on: at most $(largest on 1) ms of CPU and $(largest on 2) wake-ups" \
     "in $runs runs (sound off: $(largest off 1) ms, $(largest off 2)); target 0: $(
         [[ $(largest on 1) == 0.000 && $(largest on 2) == 0 ]] && echo met || echo MISSED)"
echo "  peak RSS with the sounds loaded, at the idle table (median): sound on $(column on 3) MB, sound off" \
     "$(column off 3) MB; target <= 45 MB: $(met "$(largest on 3)" 45) (largest $(largest on 3) MB)"
echo "  close, from Alt+F4 to the end of the process (median): sound on $(column on 4) ms, sound off" \
     "$(column off 4) ms (longest $(largest on 4) and $(largest off 4) ms)"
