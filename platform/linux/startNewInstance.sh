#!/bin/sh
# Starts a further process of the executable given as the only argument
# and returns at once, without waiting for it; the new process leaves the
# caller's session so that it outlives the instance that asked for it.
if [ "$#" -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 <executable>" >&2
    exit 2
fi
if command -v setsid >/dev/null 2>&1; then
    setsid "$1" </dev/null >/dev/null 2>&1 &
else
    nohup "$1" </dev/null >/dev/null 2>&1 &
fi
exit 0
