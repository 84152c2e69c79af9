#!/usr/bin/env bash
# Builds the Debian package the way the README's install steps do and checks it:
# lintian must report no errors and no warnings, and the installed tree must pass
# desktop-file-validate and appstreamcli validate. Slower than the test command (a release
# build), so it is a separate step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVRINEL_PACKAGE_BUILD_DIR:-$root/build-release}"

# Besides the usual set: lintian, and what cpack's Debian generator reads the binaries with.
DOVRINEL_EXTRA_PACKAGES="lintian dpkg-dev file" bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRINEL_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
package="$(ls "$build"/dovrinel_*_"$(dpkg --print-architecture)".deb)"
echo "== $package"
dpkg-deb --info "$package"
dpkg-deb --contents "$package"

echo "== lintian"
lintian --fail-on error,warning --info --display-info "$package"
echo "lintian: no errors, no warnings"

echo "== the installed tree"
bash "$root/tests/packaging/installed_tree.sh" "$build" "$version"
