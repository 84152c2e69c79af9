#!/usr/bin/env bash
# Runs the built program the way a user at a terminal would, with no display at all:
# --help and --version answer on standard output and exit 0, an unknown option gets a short
# message on standard error and a non-zero status, and nothing waits for a window.
# Usage: command_line.sh <path to dovrinel> <expected version>
set -uo pipefail
program="$1"
version="$2"
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
failures=0

# Runs the program without any display or platform choice; a window would hang, so time out.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" >"$out" 2>"$err"
}

fail() {
    echo "FAIL: $*"
    echo "--- stdout:"; cat "$out"
    echo "--- stderr:"; cat "$err"
    failures=$((failures + 1))
}

expect() {  # expect <status> <stdout pattern> <stderr pattern> -- <arguments...>
    local status="$1" stdout_pattern="$2" stderr_pattern="$3"
    shift 4
    run "$@"
    local actual=$?
    if [[ $actual -ne $status ]]; then
        fail "dovrinel $* exited with $actual, expected $status"
    elif [[ -n $stdout_pattern ]] && ! grep -Eq -- "$stdout_pattern" "$out"; then
        fail "dovrinel $*: standard output does not match '$stdout_pattern'"
    elif [[ -n $stderr_pattern ]] && ! grep -Eq -- "$stderr_pattern" "$err"; then
        fail "dovrinel $*: standard error does not match '$stderr_pattern'"
    else
        echo "ok: dovrinel $* (status $actual)"
    fi
}

expect 0 "^dovrinel ${version//./\\.}\$" '' -- --version
expect 0 "^dovrinel ${version//./\\.}\$" '' -- -v
expect 0 '^Usage: dovrinel \[options\]' '' -- --help
expect 0 '--version' '' -- -h
expect 0 "^dovrinel ${version//./\\.}\$" '' -- -platform offscreen -reverse --version
expect 2 '' 'bogus' -- --bogus
expect 2 '' 'help' -- --bogus
expect 2 '' 'unexpected argument' -- stray

# What is printed goes to the right stream only.
run --version; [[ -s "$err" ]] && fail "--version wrote to standard error"
run --help; [[ -s "$err" ]] && fail "--help wrote to standard error"
run --bogus; [[ -s "$out" ]] && fail "--bogus wrote to standard output"
[[ $(wc -l <"$err") -le 3 ]] || fail "--bogus wrote more than a short message"

exit $((failures > 0))
