#!/usr/bin/env bash
# The folders of app/ are layers: a file includes from its own layer and from the layers below it,
# never from one above. Models and services use only the standard library.
#   platform, models <- services <- providers <- widgets <- screens <- shell
# A layer may hold sub-folders, at any depth; they belong to the layer of their top folder. The
# screens are rooms of their own: a file under screens/<room>/ includes from its own room and from
# the shared screens/list/, never from another screen's room. Every quoted include must name a file
# that exists under app/.
# Usage: include_layers.sh <app folder>. Lists every include that breaks this; exits 1 if any.
set -euo pipefail
app="${1:?usage: $0 <app folder>}"

declare -A rank=([platform]=0 [models]=0 [services]=1 [providers]=2 [widgets]=3 [screens]=4 [shell]=5)
shared_screen_room=list
broken=0

# The room of a path under screens/ (its second component), or nothing for any other path.
screen_room() {
    local path="$1"
    [[ "$path" == screens/*/* ]] || return 0
    path="${path#screens/}"
    echo "${path%%/*}"
}

while IFS= read -r -d '' file; do
    relative="${file#"$app"/}"
    layer="${relative%%/*}"
    if [[ "$layer" == "$relative" ]]; then
        echo "$relative: lies outside every layer"
        broken=1
        continue
    fi
    if [[ -z "${rank[$layer]+set}" ]]; then
        echo "$relative: folder $layer is not a known layer"
        broken=1
        continue
    fi
    room="$(screen_room "$relative")"
    while IFS= read -r included; do
        [[ "$included" == */* ]] || continue
        target="${included%%/*}"
        if [[ ! -e "$app/$included" ]]; then
            echo "$relative: includes $included, which is not a file of app/"
            broken=1
        elif [[ -z "${rank[$target]+set}" ]]; then
            echo "$relative: includes $included from outside every layer"
            broken=1
        elif [[ "$target" != "$layer" && ${rank[$target]} -ge ${rank[$layer]} ]]; then
            echo "$relative: includes $included from a layer at or above its own"
            broken=1
        fi
        target_room="$(screen_room "$included")"
        if [[ -n "$room" && -n "$target_room" && "$target_room" != "$room" && "$target_room" != "$shared_screen_room" ]]; then
            echo "$relative: includes $included from another screen's room"
            broken=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [[ "$layer" == models || "$layer" == services ]] && grep -q '^#include <Q' "$file"; then
        echo "$relative: uses Qt, though its layer uses only the standard library"
        broken=1
    fi
done < <(find "$app" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

[[ $broken -eq 0 ]] && echo "every include points down the layers"
exit "$broken"
