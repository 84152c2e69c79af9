#!/usr/bin/env bash
# One language's run inside the session heard_rounds.sh gives it (its own display, session bus and
# folders): the window manager, the accessibility bus, with SPEECH=real a speech server, the Orca
# screen reader (its debug log on, speaking through the server or not at all), the game and the
# player (play_rounds.py, or $PLAYER). Everything it starts is stopped with the session at the end.
# Environment: GAME HERE WORK PYTHON TRANSLATIONS GAME_LANGUAGE ROUNDS SPEECH (off or real) and, with
# real speech, SPEECH_CATCH_UP: the seconds the speech may take after the last key to say what is
# queued.
set -uo pipefail

openbox >"$WORK/openbox.log" 2>&1 &
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &

orca_command=("$PYTHON" "$HERE/run_orca.py" --disable braille --debug-file "$WORK/orca.log")
if [[ "$SPEECH" == real ]]; then
    source "$HERE/speech_server.sh"
    # What it prints says why the speech server did not start.
    if ! start_speech_server >"$WORK/speech-start.log"; then
        pkill -KILL -s 0
    fi
    # Orca speaks in the voice of its locale's language, as a player of the game's language
    # would have it (the locale need not be installed for that).
    case "$GAME_LANGUAGE" in
        he) orca_command=(env LC_ALL=he_IL.UTF-8 "${orca_command[@]}") ;;
        *) orca_command=(env LC_ALL=en_US.UTF-8 "${orca_command[@]}") ;;
    esac
else
    orca_command+=(--disable speech)
    sleep 0.5
fi

"${orca_command[@]}" >"$WORK/orca.out" 2>&1 &
orca=$!
# Orca is ready once it says so in its log.
for _ in $(seq 300); do
    grep -q "Startup complete" "$WORK/orca.log" 2>/dev/null && break
    sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$GAME" >"$WORK/game.log" 2>&1 &
game=$!
timeout 600 "$PYTHON" "$HERE/${PLAYER:-play_rounds.py}" "$TRANSLATIONS" "$ROUNDS" "$WORK/rounds.json" \
    >"$WORK/play.log" 2>&1

if [[ "$SPEECH" == real ]]; then
    # What Orca queued is spoken by the server without it. Orca goes without a word, then the
    # game; the server speaks what is left to its end, then goes before anything else is stopped.
    kill -KILL "$orca"
    wait "$orca" 2>/dev/null
    kill -INT "$game" 2>/dev/null
    "$PYTHON" "$HERE/speech_log.py" --wait-until-quiet "$SPEECH_CATCH_UP" "$WORK/speech/speech-dispatcher.log"
    kill -TERM "$SPEECH_SERVER"
    sleep 0.3
else
    kill -INT "$orca" "$game" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    # Orca may hang in its shutdown; its log is written line by line, so nothing is lost.
fi
pkill -KILL -s 0
