# `cpack -G DEB` in a build folder makes an installable Debian package.
set(CPACK_PACKAGE_NAME dovrinel)
set(CPACK_PACKAGE_VENDOR "Dovrinel")
set(CPACK_PACKAGE_CONTACT "Dovrinel developers <dev@dovrinel.game>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dovrinel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The extended description: CPack indents it and turns the empty lines into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Dovrinel is a single-player card game. You sit at a table against a computer
dealer and play rounds of twenty-one with a 24-card deck, the values 1 to 12
twice each: stake chips from your bank, draw towards 21 without passing it,
and let the dealer play its hand by fixed rules.

The 12 counts 12, 10 or 9, whichever serves the hand best; some two-card
hands win at once; and once a round each side may draw with elvarun, setting
a drawn 11 aside. The dealer draws at 14 or less, sometimes at 15 or 16, and
stands at 17 or more. The chips are play money; the game ends when the bank
is empty.

The interface speaks Hebrew (right to left) and English, offers five colour
palettes and an illustrated guide to the rules, marks every event of the table
with a sound of its own, and can be played entirely from the keyboard.]=])

# A game: the program is in /usr/games, its manual page in section 6.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound module's client library, libpulse0, comes in through dpkg-shlibdeps like Qt.
# Recommended: Hebrew fonts, Qt's own translations, Qt's Wayland plugin so that the game runs
# natively in a Wayland session (without it Qt falls back to XWayland), and a sound server for
# the table's sounds (PipeWire's PulseAudio service or PulseAudio itself).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-core, culmus, qt6-translations-l10n, qt6-wayland, pipewire-pulse | pulseaudio")
include(CPack)
