#!/usr/bin/env bash
# Runs a command against a sound server of its own whose only sink is a null sink, and records
# what reaches that sink:
#   with_null_sink.sh [--record FILE] -- COMMAND [ARGS...]
# The server lives in a private runtime folder and the command finds it through PULSE_SERVER,
# so it never meets the desktop's own server. The recording is raw signed 16-bit little-endian
# mono at 44100 Hz, taken from the sink's monitor with parec; it starts before the command and
# ends half a second after it. FILE.start holds the wall-clock time (seconds since the epoch) of
# the recording's first sample, from the amount recorded by a known moment, so that what was
# heard can be set against when the command did something. The script exits with the command's
# status, or fails when the recorder never recorded, stopped early or recorded less than the run
# lasted (a dead recorder would otherwise pass for silence).
set -euo pipefail

record=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --record) record="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "with_null_sink.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -gt 0 ]] || { echo "usage: with_null_sink.sh [--record FILE] -- COMMAND [ARGS...]" >&2; exit 2; }

runtime=$(mktemp -d)
server_pid=""
recorder_pid=""
finish() {
    if [[ -n "$recorder_pid" ]]; then
        kill -INT "$recorder_pid" 2>/dev/null || true
        wait "$recorder_pid" 2>/dev/null || true
    fi
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap finish EXIT

mkdir -p "$runtime/pulse" "$runtime/home"
export XDG_RUNTIME_DIR="$runtime"
export PULSE_RUNTIME_PATH="$runtime/pulse"
export PULSE_STATE_PATH="$runtime/pulse"
export PULSE_SERVER="unix:$runtime/pulse/native"
# No cookie from the user's home and no autospawned second server.
export HOME="$runtime/home"
export PULSE_CLIENTCONFIG="$runtime/client.conf"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-null-sink sink_name=table rate=44100 channels=1 sink_properties=device.description=table" \
    --load="module-native-protocol-unix socket=$runtime/pulse/native auth-anonymous=1" \
    --log-target=file:"$runtime/server.log" &
server_pid=$!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "with_null_sink.sh: the sound server did not start" >&2
    cat "$runtime/server.log" >&2 || true
    exit 1
fi

bytes_per_second=88200
recorded_bytes() { stat -c %s "$record"; }
now_ns() { date +%s%N; }

if [[ -n "$record" ]]; then
    parec -d table.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=10 >"$record" &
    recorder_pid=$!
    # The null sink plays silence while nothing else plays: the recording is under way once
    # that silence arrives.
    for _ in $(seq 200); do
        [[ $(recorded_bytes) -gt 8820 ]] && break
        kill -0 "$recorder_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ $(recorded_bytes) -le 8820 ]]; then
        echo "with_null_sink.sh: parec recorded nothing" >&2
        exit 1
    fi
    # The sink's clock runs with the wall clock: the recording began as long ago as it lasts.
    # What is recorded arrives in blocks, so the recording only ever lags: the earliest of
    # several readings is the closest.
    origin_ns=""
    for _ in $(seq 40); do
        at=$(now_ns)
        estimate=$(( at - $(recorded_bytes) * 1000000000 / bytes_per_second ))
        [[ -z "$origin_ns" || $estimate -lt $origin_ns ]] && origin_ns=$estimate
        sleep 0.01
    done
    printf '%d.%09d\n' $(( origin_ns / 1000000000 )) $(( origin_ns % 1000000000 )) >"$record.start"
fi

status=0
"$@" || status=$?
if [[ -n "$record" ]]; then
    sleep 0.5
    if ! kill -0 "$recorder_pid" 2>/dev/null; then
        echo "with_null_sink.sh: parec died before the end of the run" >&2
        exit 1
    fi
    stopped_ns=$(now_ns)
    kill -INT "$recorder_pid"
    recorder_status=0
    wait "$recorder_pid" || recorder_status=$?
    recorder_pid=""
    if [[ $recorder_status -ne 0 ]]; then
        echo "with_null_sink.sh: parec ended with status $recorder_status" >&2
        exit 1
    fi
    # Whatever the recorder missed would pass for silence: the recording covers the whole run,
    # give or take the recorder's own buffering.
    run_ms=$(( (stopped_ns - origin_ns) / 1000000 ))
    recorded_ms=$(( $(recorded_bytes) * 1000 / bytes_per_second ))
    if [[ $recorded_ms -lt $(( run_ms - 250 )) ]]; then
        echo "with_null_sink.sh: the recording lasts $recorded_ms ms but the run $run_ms ms" >&2
        exit 1
    fi
fi
exit "$status"
