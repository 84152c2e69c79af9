#!/usr/bin/env bash
# Builds the game and saves pictures of every screen (both languages, two window sizes, several
# palettes) for a look by eye or a comparison: bash scripts/screenshots.sh [folder], by default
# ./screenshots. Two folders from two builds compare with `compare -metric AE a.png b.png null:`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-$root/screenshots}")"

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TESTS=OFF -DDOVRINEL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target dovrinel_screenshots

# No display needed; the stored choices of the player are not read or touched.
runtime_dir="$(mktemp -d)"
config_dir="$(mktemp -d)"
trap 'rm -rf "$runtime_dir" "$config_dir"' EXIT
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" XDG_RUNTIME_DIR="$runtime_dir" XDG_CONFIG_HOME="$config_dir" \
    "$build/bin/dovrinel_screenshots" "$folder"
