#!/usr/bin/env bash
# The generator still makes the shipped sounds, byte for byte, and nothing else:
#   reproduce_sounds.sh <dovrinel_sound_art> <assets/sounds>
set -euo pipefail
generator=$1
shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" "$work"
made=$(cd "$work/sounds" && ls)
kept=$(cd "$shipped" && ls)
if [[ "$made" != "$kept" ]]; then
    echo "the generator makes other files than are shipped:" >&2
    diff <(echo "$made") <(echo "$kept") >&2 || true
    exit 1
fi
status=0
for name in $made; do
    if ! cmp "$work/sounds/$name" "$shipped/$name"; then
        echo "$name differs from what the generator makes: run tools/sound_art again" >&2
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "all $(echo "$made" | wc -w) sounds reproduced byte for byte"
exit $status
