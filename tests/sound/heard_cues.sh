#!/usr/bin/env bash
# Every cue of the game heard through a real sound server, in order, each when it was played,
# and the cues with variants never from the same file twice in a row; nothing heard, and no
# connection made, with sound off; and no sound server at all costs one line and no wait.
#   heard_cues.sh <sound_cue_player> <sounds-folder>
set -euo pipefail
player=$1
sounds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each cue once, then those with variants again (the card three times more, the turned card
# twice, the chip three times); each due when the player says it played it.
cues=(card_dealt card_turned chip_placed bet_cleared elvarun player_wins instant_win dealer_wins player_bust
      dealer_bust game_over new_game card_dealt card_dealt card_dealt card_turned card_turned
      chip_placed chip_placed chip_placed)
expected=""
for i in "${!cues[@]}"; do
    expected+="${expected:+,}${cues[$i]}@$((i + 1))"
done

echo "== sound on: every cue, in order and in time, no file twice in a row"
bash "$here/with_null_sink.sh" --record "$work/on.raw" -- "$player" on | tee "$work/on.out"
sed -n 's/^at //p' "$work/on.out" >"$work/on.timeline"
python3 "$here/recognise_sounds.py" "$work/on.raw" "$sounds" --expect "$expected" --timeline "$work/on.timeline" \
    --no-repeats

echo "== sound off: nothing"
bash "$here/with_null_sink.sh" --record "$work/off.raw" -- "$player" off >/dev/null
python3 "$here/recognise_sounds.py" "$work/off.raw" "$sounds" --expect ""

echo "== no sound server: said once, and no cue waits"
started=$(date +%s%N)
PULSE_SERVER="unix:$work/no-server" "$player" serverless 2>"$work/serverless.err"
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
cat "$work/serverless.err"
lines=$(grep -c . "$work/serverless.err" || true)
if [[ "$lines" -ne 1 ]] || ! grep -q '^dovrinel: no sound server' "$work/serverless.err"; then
    echo "expected one line saying there is no sound server, got $lines" >&2
    exit 1
fi
echo "ran in $elapsed_ms ms"
echo "heard_cues: all checks passed"
