#!/usr/bin/env bash
# What a blind player hears: starts the real program on a virtual display with a window manager,
# a session bus, the accessibility bus and the Orca screen reader, plays rounds from the keyboard
# in each language and checks what was said.
#
# By default Orca's speech is off and its debug log on: check_speech.py checks what Orca would
# have said. With --real-speech Orca speaks through speech-dispatcher and espeak-ng into a
# silent sound server (speech_server.sh), in the game's language, and cut_speech.py reports from
# the speech server's log which utterances were cut off; it fails when money or an outcome was.
# Real speech is slower than the game: after the last key the run waits up to SPEECH_CATCH_UP
# seconds (150 by default) for the speech to say what is queued, before the next language starts.
#
# Every run starts its own display, buses and sound and stops all it started. A sanitized build
# runs without leak checks (the game is stopped by a signal) and without strict string checks,
# which the X11 keyboard library trips on its own buffers.
# Usage: heard_rounds.sh [--real-speech | --whole-game] <path to dovrinel> <translations folder> [rounds]
set -uo pipefail
speech=off
driver=play_rounds.py
if [[ "${1:-}" == --real-speech ]]; then
    speech=real
    shift
elif [[ "${1:-}" == --whole-game ]]; then
    # Not a check: a whole game (whole_game.py) and the transcript of what Orca said in it.
    driver=whole_game.py
    shift
fi
program="$(realpath "$1")"
translations="$(realpath "$2")"
rounds="${3:-3}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3  # Debian's, which has the accessibility bindings

tools=(Xvfb openbox xdotool dbus-run-session orca /usr/libexec/at-spi-bus-launcher)
[[ "$speech" == real ]] && tools+=(pulseaudio pactl speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"
        exit 1
    fi
done

# Plays one language in a display and a session of its own, with its files in the folder <work>.
play_language() {
    local language="$1" work="$2"
    mkdir -p "$work/home" "$work/config/Dovrinel" "$work/data" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    printf '[General]\nlocale=%s\n' "$language" >"$work/config/Dovrinel/Dovrinel.conf"

    # A display of its own: Xvfb picks a free number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 1024x810x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    local xvfb=$!
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    if [[ ! -s "$work/display" ]]; then
        echo "Xvfb did not start" >"$work/failed-to-start"
        cat "$work/xvfb.log" >>"$work/failed-to-start"
        kill "$xvfb" 2>/dev/null
        return
    fi

    # A session of its own, so that everything started in it (the accessibility bus's own daemon
    # and registry included, which outlive their launcher) is stopped together at the end.
    # It forks, so that setsid itself stays outside the session it stops.
    setsid --fork --wait env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY=":$(cat "$work/display")" \
        XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
        XDG_RUNTIME_DIR="$work/runtime" GAME="$program" HERE="$here" WORK="$work" PYTHON="$python" \
        TRANSLATIONS="$translations/$language.json" GAME_LANGUAGE="$language" ROUNDS="$rounds" \
        SPEECH="$speech" PLAYER="$driver" BENCH="${BENCH:-}" SPEECH_CATCH_UP="${SPEECH_CATCH_UP:-150}" ASAN_OPTIONS="detect_leaks=0" \
        dbus-run-session -- bash "$here/in_session.sh" 2>"$work/session.log"
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}

# Checks what one language's run heard; prints what went wrong and returns non-zero on a failure.
check_language() {
    local language="$1" work="$2"
    echo "== $language"
    if [[ -s "$work/failed-to-start" ]]; then
        echo "FAIL ($language): $(cat "$work/failed-to-start")"
        return 1
    fi
    if [[ -s "$work/speech-start.log" ]]; then
        echo "FAIL ($language): $(cat "$work/speech-start.log")"
        return 1
    fi
    if [[ ! -s "$work/rounds.json" ]]; then
        echo "FAIL ($language): the rounds were not played"
        cat "$work/play.log" "$work/game.log"
        return 1
    fi
    if [[ "$driver" == whole_game.py ]]; then
        "$python" -c 'import json, sys; [print("FAIL:", p) for p in json.load(open(sys.argv[1]))["problems"]]' \
            "$work/rounds.json"
        grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | sed "s/{.*//; s/^SPEECH OUTPUT: //"
        return
    fi
    if [[ "$speech" == real ]]; then
        "$python" "$here/cut_speech.py" --rounds "$work/rounds.json" "$translations/$language.json" \
            "$work/speech/speech-dispatcher.log" "$work/orca.log"
        return
    fi
    if ! "$python" "$here/check_speech.py" "$translations/$language.json" "$work/rounds.json" "$work/orca.log"; then
        echo "--- the screen reader said:"
        grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | sed 's/{.*//'
        echo "--- the game printed:"
        cat "$work/game.log"
        echo "--- Orca printed:"
        cat "$work/orca.out"
        return 1
    fi
}

languages=(${LANGUAGES:-en he})
works=()
# One language after the other, each run over before the next starts: Orca refuses to start while
# another Orca of the same user still runs, and two speech and sound servers at once, one of them
# catching up, were seen to leave the second one silent.
for language in "${languages[@]}"; do
    work="$(mktemp -d)"
    works+=("$work")
    play_language "$language" "$work"
done

# Whether a real-speech run's server fell silent at its start (its log holds hardly an utterance):
# a fault of the speech stack, not of the game, which one more run tells apart.
speech_fell_silent() {
    local said
    said="$(grep -o '^[0-9]* utterances' <<<"$1" | head -n 1)"
    [[ "$speech" == real && -n "$said" && "${said%% *}" -lt 5 ]]
}

failures=0
for index in "${!languages[@]}"; do
    language="${languages[$index]}" work="${works[$index]}"
    report="$(check_language "$language" "$work")"
    result=$?
    echo "$report"
    if ((result != 0)) && speech_fell_silent "$report"; then
        echo "the speech server fell silent at the start: $language is played once more"
        rm -rf "$work"
        work="$(mktemp -d)"
        play_language "$language" "$work"
        check_language "$language" "$work"
        result=$?
    fi
    ((result == 0)) || failures=$((failures + 1))
    [[ -n "${KEEP_SCREEN_READER_RUN:-}" ]] && echo "kept $work" || rm -rf "$work"
done
exit $((failures > 0))
