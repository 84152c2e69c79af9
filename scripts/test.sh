#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers,
# and runs every test without a display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_TEST_BUILD_DIR:-$root/build-tests}"

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDOVRINEL_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
runtime_dir="$(mktemp -d)"
config_dir="$(mktemp -d)"
trap 'rm -rf "$runtime_dir" "$config_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir" XDG_CONFIG_HOME="$config_dir"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
