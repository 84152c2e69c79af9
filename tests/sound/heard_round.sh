#!/usr/bin/env bash
# Two scripted rounds heard through a real sound server: every step of the table with its
# sound, in order and each within 300 ms of when the table's plan has it (its state's
# publication, and for the outcome that came with the deal, after the turned card has landed);
# no file twice in a row; and nothing at all once the sound is turned off as the M key does.
#   heard_round.sh <sound_round_player> <sounds-folder>
set -euo pipefail
player=$1
sounds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# @N is the N-th state the player published. Round one: the game starts (two states: the shuffle
# stands for the first deal), three chips and a clear, a chip, the confirm's card, the stop turns
# the dealer's card, the dealer draws, and the player wins. Round two: the next deal, a chip, and
# the confirm's card (14) that wins at once (15): the dealer's card turns with it, and the win
# comes a beat after the turn has landed.
expected=new_game@1,chip_placed@3,chip_placed@4,bet_cleared@5,chip_placed@6,card_dealt@7,card_turned@8
expected+=,card_dealt@9,player_wins@10,card_dealt@12,chip_placed@13,card_dealt@14,card_turned@15,instant_win@15+600

echo "== sound on: each step of the rounds, in order and in time"
bash "$here/with_null_sink.sh" --record "$work/on.raw" -- "$player" on | tee "$work/on.out"
sed -n 's/^at //p' "$work/on.out" >"$work/on.timeline"
python3 "$here/recognise_sounds.py" "$work/on.raw" "$sounds" --expect "$expected" --timeline "$work/on.timeline" \
    --no-repeats

echo "== turned off: nothing"
bash "$here/with_null_sink.sh" --record "$work/muted.raw" -- "$player" muted >/dev/null
python3 "$here/recognise_sounds.py" "$work/muted.raw" "$sounds" --expect ""
echo "heard_round: all checks passed"
