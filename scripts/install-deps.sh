#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n libgl-dev libfontconfig-dev
    # The table's sounds go to the desktop's sound server through its client library.
    libpulse-dev
    fonts-noto-core culmus fonts-material-design-icons-iconfont
    # Qt's Wayland platform plugin: the game runs natively in a Wayland session.
    qt6-wayland
    # The tests check the installed desktop entry, AppStream metadata and manual page.
    appstream desktop-file-utils man-db
    # ... and what a screen reader hears: a virtual display with a window manager, the session
    # and accessibility buses, Orca, Python's accessibility bindings and a key typist.
    xvfb xauth openbox dbus-x11 at-spi2-core orca python3-pyatspi xdotool
    # ... and with real speech: the speech server, its espeak-ng voices and a sound server.
    speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio pulseaudio-utils
)
# Callers with more to check add their own (scripts/check-package.sh adds lintian).
read -r -a extra <<<"${DOVRINEL_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")
if [[ "${DOVRINEL_WITH_DISPLAY_TOOLS:-0}" == 1 ]]; then
    packages+=(xvfb xauth imagemagick x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
