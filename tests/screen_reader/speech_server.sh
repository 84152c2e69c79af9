# Real speech for a screen-reader run, sourced by in_session.sh: a PulseAudio server whose only
# sink is a null sink (it takes the sound at the pace of real playback and drops it), and
# speech-dispatcher speaking through espeak-ng into it, its log at the highest level in
# $WORK/speech/. Both run in the caller's session, so they are stopped with it.
#
# The configuration is put where speech-dispatcher looks for a user's own ($XDG_CONFIG_HOME),
# so that one started on demand by a client would be the same. The client sets the language of
# the voice.

# Usage: start_speech_server; sets SPEECH_SERVER to speech-dispatcher's process id,
# or fails with a message on standard output.
start_speech_server() {
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    mkdir -p "$WORK/speech" "$XDG_CONFIG_HOME/speech-dispatcher"

    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-null-sink \
        --load=module-native-protocol-unix >"$WORK/speech/pulseaudio.log" 2>&1 &
    local ready=
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && { ready=1; break; }
        sleep 0.1
    done
    if [[ -z "$ready" ]]; then
        echo "PulseAudio did not start:"; cat "$WORK/speech/pulseaudio.log"
        return 1
    fi

    # Debian's own settings (the symbols read out as words included), with the log at its highest
    # level and espeak-ng the one voice.
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 5
LogDir "$WORK/speech"
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
EOF
    # -s: one server for this session, not a daemon; -t 0: it stays when its clients leave.
    speech-dispatcher -s -t 0 >"$WORK/speech/speech-dispatcher.out" 2>&1 &
    SPEECH_SERVER=$!
    # It listens once it has listed espeak-ng's voices, a few seconds.
    for _ in $(seq 300); do
        grep -q "waiting for clients" "$WORK/speech/speech-dispatcher.log" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "speech-dispatcher did not start:"; cat "$WORK/speech/speech-dispatcher.out"
    return 1
}
