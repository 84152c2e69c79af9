#!/usr/bin/env bash
# A scripted round heard through a real sound server: every step of the table with its sound,
# in order; and nothing at all once the sound is turned off as the M key does.
#   heard_round.sh <sound_round_player> <sounds-folder>
set -euo pipefail
player=$1
sounds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# start: the shuffle (which stands for the first deal); three chips and a clear; the confirm's card; the stop
# turns the dealer's card, the dealer draws, and the player wins.
expected=new_game,chip_placed,chip_placed,bet_cleared,chip_placed,card_dealt,card_turned,card_dealt,player_wins

echo "== sound on: each step of the round, in order"
bash "$here/with_null_sink.sh" --record "$work/on.raw" -- "$player" on
python3 "$here/recognise_sounds.py" "$work/on.raw" "$sounds" --expect "$expected"

echo "== turned off: nothing"
bash "$here/with_null_sink.sh" --record "$work/muted.raw" -- "$player" muted >/dev/null
python3 "$here/recognise_sounds.py" "$work/muted.raw" "$sounds" --expect ""
echo "heard_round: all checks passed"
