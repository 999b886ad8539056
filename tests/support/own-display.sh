#!/bin/sh
# Runs one GUI test on an X server of its own: an Xvfb that picks a free
# display number itself and reports it once it takes connections. GUI
# tests then run side by side without sharing a keyboard focus, a
# clipboard or a window stacking order.
# Usage: own-display.sh <program> [arguments...]
set -u

SCREEN="${TREVALO_TEST_SCREEN:-1920x1200x24}"
work=$(mktemp -d "${TMPDIR:-/tmp}/trevalo-display.XXXXXX") || exit 1

# -noreset: without it the server resets when its last client leaves, and a
# test that opens a second connection during the reset finds no display.
Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset 3>"$work/display" >"$work/log" 2>&1 &
server=$!

stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

waited=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "own-display: Xvfb ended before it took connections:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    waited=$((waited + 1))
    if [ "$waited" -gt 600 ]; then
        echo "own-display: Xvfb did not report a display within 60 s" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
"$@"
status=$?
exit "$status"
