#!/bin/sh
# Runs a test program on an X server of its own, so that the key presses it
# sends through the server reach only its own windows, whatever runs beside
# it. The server picks a free display number itself (-displayfd), so any
# number of these can start at the same time. Listing the tests needs no
# display.
for arg in "$@"; do
    case "$arg" in
        --gtest_list_tests*) exec "$@" ;;
    esac
done

work=$(mktemp -d) || exit 2
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap 'stop_server; exit 2' INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its display number once it accepts clients.
tries=0
until [ -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "own_display: Xvfb did not start" >&2
        cat "$work/server.log" >&2
        stop_server
        exit 2
    fi
    tries=$((tries + 1))
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
"$@"
status=$?
stop_server
exit "$status"
