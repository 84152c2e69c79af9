#!/usr/bin/env bash
# The folders of app/ are layers: a file includes from its own folder and from the layers below
# it, never from one above or beside it. Models and services use only the standard library.
#   platform, models <- services <- providers <- widgets <- screens <- shell
# Usage: include_layers.sh <app folder>. Lists every include that breaks this; exits 1 if any.
set -euo pipefail
app="${1:?usage: $0 <app folder>}"

declare -A rank=([platform]=0 [models]=0 [services]=1 [providers]=2 [widgets]=3 [screens]=4 [shell]=5)
broken=0

for file in "$app"/*/*.cpp "$app"/*/*.h; do
    folder="$(basename "$(dirname "$file")")"
    if [[ -z "${rank[$folder]+set}" ]]; then
        echo "${file#"$app"/}: folder $folder is not a known layer"
        broken=1
        continue
    fi
    while IFS= read -r included; do
        target="${included%%/*}"
        [[ "$target" == "$included" || "$target" == "$folder" ]] && continue
        if [[ -z "${rank[$target]+set}" || ${rank[$target]} -ge ${rank[$folder]} ]]; then
            echo "${file#"$app"/}: includes $included from a layer at or above its own"
            broken=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [[ "$folder" == models || "$folder" == services ]] && grep -q '^#include <Q' "$file"; then
        echo "${file#"$app"/}: uses Qt, though its layer uses only the standard library"
        broken=1
    fi
done

for stray in "$app"/*.cpp "$app"/*.h; do
    [[ -e "$stray" ]] && { echo "${stray#"$app"/}: lies outside every layer"; broken=1; }
done
[[ $broken -eq 0 ]] && echo "every include points down the layers"
exit "$broken"
