#!/usr/bin/env bash
# Compares two folders made by scripts/screenshots.sh, picture by picture, and lists every
# picture that differs with its number of differing pixels. Exits with 1 when any differs or is
# missing: bash scripts/compare-screenshots.sh before/ after/
set -euo pipefail
if [[ $# -ne 2 ]]; then
    echo "usage: $0 <folder-before> <folder-after>" >&2
    exit 2
fi
# ImageMagick's compare, installed if missing; /usr/local/bin may hold another program of that name.
DOVRINEL_EXTRA_PACKAGES=imagemagick bash "$(dirname "${BASH_SOURCE[0]}")/install-deps.sh"
compare=/usr/bin/compare
differs=0
for before in "$1"/*.png; do
    name="$(basename "$before")"
    after="$2/$name"
    if [[ ! -f "$after" ]]; then
        echo "$name: missing in $2"
        differs=1
        continue
    fi
    pixels="$("$compare" -metric AE "$before" "$after" null: 2>&1 || true)"
    if [[ "$pixels" != 0 ]]; then
        echo "$name: $pixels pixels differ"
        differs=1
    fi
done
[[ $differs -eq 0 ]] && echo "all pictures match"
exit "$differs"
