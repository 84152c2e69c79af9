#!/usr/bin/env bash
# What a blind player hears: starts the real program on a virtual display with a window manager,
# a session bus, the accessibility bus and the Orca screen reader (speech off, its debug log on),
# plays rounds from the keyboard in each language and checks what Orca said (check_speech.py).
# Every run starts its own display and buses and stops all it started. A sanitized build runs
# without leak checks (the game is stopped by a signal) and without strict string checks, which
# the X11 keyboard library trips on its own buffers.
# Usage: heard_rounds.sh <path to dovrinel> <translations folder> [rounds]
set -uo pipefail
program="$(realpath "$1")"
translations="$(realpath "$2")"
rounds="${3:-3}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3  # Debian's, which has the accessibility bindings

for tool in Xvfb openbox xdotool dbus-run-session orca /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"
        exit 1
    fi
done

failures=0
for language in ${LANGUAGES:-en he}; do
    work="$(mktemp -d)"
    mkdir -p "$work/home" "$work/config/Dovrinel" "$work/data" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    printf '[General]\nlocale=%s\n' "$language" >"$work/config/Dovrinel/Dovrinel.conf"

    # A display of its own: Xvfb picks a free number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 1024x810x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    if [[ ! -s "$work/display" ]]; then
        echo "FAIL ($language): Xvfb did not start"; cat "$work/xvfb.log"
        kill "$xvfb" 2>/dev/null; failures=$((failures + 1)); continue
    fi

    # A session of its own, so that everything started in it (the accessibility bus's own daemon
    # and registry included, which outlive their launcher) is stopped together at the end.
    setsid --wait env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY=":$(cat "$work/display")" \
        XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
        XDG_RUNTIME_DIR="$work/runtime" GAME="$program" HERE="$here" WORK="$work" PYTHON="$python" \
        TRANSLATIONS="$translations/$language.json" ROUNDS="$rounds" \
        ASAN_OPTIONS="detect_leaks=0" \
        dbus-run-session -- bash -c '
            openbox >"$WORK/openbox.log" 2>&1 &
            /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
            sleep 0.5
            "$PYTHON" "$HERE/run_orca.py" --disable speech --disable braille --debug-file "$WORK/orca.log" \
                >"$WORK/orca.out" 2>&1 &
            orca=$!
            # Orca is ready once it says so in its log.
            for _ in $(seq 300); do
                grep -q "Startup complete" "$WORK/orca.log" 2>/dev/null && break
                sleep 0.1
            done
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$GAME" >"$WORK/game.log" 2>&1 &
            game=$!
            timeout 240 "$PYTHON" "$HERE/play_rounds.py" "$TRANSLATIONS" "$ROUNDS" "$WORK/rounds.json" \
                >"$WORK/play.log" 2>&1
            kill -INT "$orca" "$game" 2>/dev/null
            for _ in $(seq 30); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
            # Orca may hang in its shutdown; its log is written line by line, so nothing is lost.
            pkill -KILL -s 0
        '
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null

    echo "== $language"
    if [[ ! -s "$work/rounds.json" ]]; then
        echo "FAIL ($language): the rounds were not played"
        cat "$work/play.log" "$work/game.log"
        failures=$((failures + 1))
    elif ! "$python" "$here/check_speech.py" "$translations/$language.json" "$work/rounds.json" "$work/orca.log"; then
        failures=$((failures + 1))
        echo "--- the screen reader said:"
        grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | sed 's/{.*//'
        echo "--- the game printed:"
        cat "$work/game.log"
        echo "--- Orca printed:"
        cat "$work/orca.out"
    fi
    [[ -n "${KEEP_SCREEN_READER_RUN:-}" ]] && echo "kept $work" || rm -rf "$work"
done
exit $((failures > 0))
