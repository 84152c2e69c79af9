#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a packager would, and checks what lands there:
# the program in games/, its library and its sound module in a private folder that the program
# finds by itself, the desktop entry, icons and AppStream metadata under one id and passing their
# validators, the manual page, and the copyright file and changelog.
# Usage: installed_tree.sh <build folder> <expected version>
set -uo pipefail
build="$1"
version="$2"
id=game.dovrinel.Dovrinel
prefix="$(mktemp -d)/usr"
trap 'rm -rf "$(dirname "$prefix")"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

check_file() {
    if [[ -f "$prefix/$1" ]]; then echo "ok: $1"; else fail "$1 is not installed"; fi
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

check_file games/dovrinel
check_file "lib/games/dovrinel/libApp.so.${version%%.*}"
check_file lib/games/dovrinel/libdovrinel_sound.so
check_file "share/applications/$id.desktop"
check_file "share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256 512; do
    check_file "share/icons/hicolor/${size}x${size}/apps/$id.png"
done
check_file share/man/man6/dovrinel.6.gz
check_file share/doc/dovrinel/copyright
check_file share/doc/dovrinel/changelog.gz

# Nothing of the program's own goes into a folder that the dynamic linker searches.
public="$(find "$prefix/lib" -maxdepth 2 \( -name 'libApp*' -o -name 'libdovrinel*' \) -not -path '*/games/*')"
[[ -z $public ]] || fail "a library of the game's own in a public library folder: $public"

# The installed program finds its library through its relative run path alone.
answer="$(env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY "$prefix/games/dovrinel" --version 2>&1)"
[[ $answer == "dovrinel $version" ]] || fail "installed dovrinel --version answered '$answer'"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# The desktop entry names the program and the icon that the installation holds.
grep -qx "Exec=dovrinel" "$prefix/share/applications/$id.desktop" || fail "desktop entry: Exec"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "desktop entry: Icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
    || fail "metainfo: launchable"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo: release $version"
# The Hebrew name is the one the setup screen shows under the title.
hebrew_name="דאווירנעל"
grep -qx "Name\[he\]=$hebrew_name" "$prefix/share/applications/$id.desktop" || fail "desktop entry: Name[he]"
grep -q "<name xml:lang=\"he\">$hebrew_name</name>" "$prefix/share/metainfo/$id.metainfo.xml" \
    || fail "metainfo: Hebrew name"

# The manual page reads without complaints from the formatter.
if command -v man >/dev/null; then
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man6/dovrinel.6.gz" 2>&1 >/dev/null)"
    [[ -z $warnings ]] || fail "manual page: $warnings"
fi
zcat "$prefix/share/doc/dovrinel/changelog.gz" | head -n 1 | grep -q "^dovrinel ($version)" \
    || fail "the changelog's newest entry is not $version"

exit $((failures > 0))
