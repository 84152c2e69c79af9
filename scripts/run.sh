#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TESTS=OFF -DDOVRINEL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target dovrinel
exec "$build/bin/dovrinel" "$@"
