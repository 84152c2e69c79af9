#!/usr/bin/env bash
# A round by ear against a round by eye, with real speech: the same scripted player plays standard
# rounds (one chip, confirm, draw once, stop) in each language, once with the screen reader's speech
# off, timed from the screen, and once as a blind player hears them, Orca speaking through
# speech-dispatcher and espeak-ng into a null sink (tests/screen_reader/heard_rounds.sh), each key
# 0.5 s after the speech ended. bench/round_by_ear.py prints the figures.
# Usage: bash bench/round_by_ear.sh [path to dovrinel] [rounds, 5 by default]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-}"
rounds="${2:-5}"
if [[ -z "$program" ]]; then
    build="${DOVRINEL_BENCH_BUILD_DIR:-$root/build-bench}"
    DOVRINEL_WITH_DISPLAY_TOOLS=1 bash "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TOOLS=OFF >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target dovrinel >/dev/null
    program="$build/bin/dovrinel"
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for language in ${LANGUAGES:-en he}; do
    for mode in eye ear; do
        flag=()
        [[ "$mode" == ear ]] && flag=(--real-speech)
        BENCH=1 KEEP_SCREEN_READER_RUN=1 LANGUAGES="$language" \
            bash "$root/tests/screen_reader/heard_rounds.sh" "${flag[@]}" "$program" "$root/assets/translations" \
            "$rounds" >"$out/$language-$mode.log" 2>&1
        grep -o '^kept .*' "$out/$language-$mode.log" | tail -n 1 | cut -d' ' -f2- >"$out/$language-$mode.work"
    done
    eye="$(cat "$out/$language-eye.work")" ear="$(cat "$out/$language-ear.work")"
    if [[ -z "$eye" || -z "$ear" ]]; then
        echo "== $language: a run did not finish"
        cat "$out/$language-eye.log" "$out/$language-ear.log"
        continue
    fi
    /usr/bin/python3 "$root/bench/round_by_ear.py" "$root/assets/translations/$language.json" "$eye" "$ear"
    rm -rf "$eye" "$ear"
done
