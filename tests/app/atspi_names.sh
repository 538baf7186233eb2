#!/usr/bin/env bash
# The names a screen reader hears, read through the desktop's accessibility
# bus: a virtual X server, a D-Bus session with the AT-SPI bus, then
# atspi_names.py drives the program through the bus.
#   atspi_names.sh PROGRAM CLI [--measure]
# Exits 77 (skipped) when Xvfb, D-Bus, the AT-SPI bus or pyatspi is missing.
set -euo pipefail
program=$1 cli=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in Xvfb xdpyinfo dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "manca $tool"; exit 77; }
done
# pyatspi belongs to the system's Python, not to one found first on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "manca pyatspi"; exit 77; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/data"  # private, as the program makes it: no question after the login
# session: a display of our own, then the D-Bus session on it. Another test
# may start a server on the same number at the same moment: the display is
# ours only when its lock file holds our server's process id and the server
# answers.
session() {
    local first=$((200 + $$ % 50)) n owner
    for n in $(seq "$first" 259) $(seq 200 "$first"); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        for _ in $(seq 1 50); do
            kill -0 "$xvfb" 2>/dev/null || break
            owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock" || true)
            if [ "$owner" = "$xvfb" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                break 2
            fi
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
        xvfb=
    done
    [ -n "$xvfb" ] || { cat "$work/xvfb.log"; return 1; }

    # The bus launcher lives as long as the session; the session ends with the script.
    local status=0
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
        launcher=$!
        trap "kill $launcher 2>/dev/null" EXIT
        /usr/bin/python3 "$0" "$@"
    ' "$here/atspi_names.py" "$program" "$cli" "$work/data" "$@" || status=$?
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    return "$status"
}

# A program that could not reach its display (exit 3) is tried again on another.
for attempt in 1 2 3; do
    status=0
    session "$@" || status=$?
    [ "$status" -eq 3 ] || exit "$status"
    echo "nuovo tentativo ($attempt): il programma non ha raggiunto il display"
    tail -n 5 "$work/xvfb.log" || true
done
exit 3
