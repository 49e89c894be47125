#!/bin/sh
# Runs a test program on an X server of its own, so that the key presses it
# sends through the server reach only its own windows, whatever runs beside
# it. The server picks a free display number itself (-displayfd), so any
# number of these can start at the same time. A window manager (openbox)
# runs on it, as on a user's desktop: it frames, places and focuses the
# windows, and the test waits until it manages the screen. Listing the
# tests needs no display.
for arg in "$@"; do
    case "$arg" in
        --gtest_list_tests*) exec "$@" ;;
    esac
done

work=$(mktemp -d) || exit 2
manager=
stop_server() {
    if [ -n "$manager" ]; then
        kill "$manager" 2>/dev/null
        wait "$manager" 2>/dev/null
    fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
# Gives up with the server's and the manager's logs.
fail() {
    echo "own_display: $1" >&2
    cat "$work/server.log" "$work/manager.log" >&2 2>/dev/null
    stop_server
    exit 2
}
trap 'stop_server; exit 2' INT TERM
# The server does not reset when its last client leaves (-noreset): one that
# does refuses the clients that come while it resets, and the probes below
# come and go while the window manager connects.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/server.log" &
server=$!
# The server writes its display number once it accepts clients.
tries=0
until [ -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
        fail "Xvfb did not start"
    fi
    tries=$((tries + 1))
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# The manager has taken over the screen once it names its check window on
# the root window. Its own configuration only, none from the user's home.
mkdir "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/manager.log" 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if ! kill -0 "$manager" 2>/dev/null || [ "$tries" -ge 200 ]; then
        fail "the window manager did not start"
    fi
    tries=$((tries + 1))
    sleep 0.05
done
"$@"
status=$?
stop_server
exit "$status"
