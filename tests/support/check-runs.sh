#!/bin/sh
# Checks that a test program's functions are those its runs name.
# Usage: check-runs.sh <program> <function...>
set -eu
program=$1
shift
found=$("$program" -functions | sed -n 's/^\([A-Za-z0-9_]*\)()$/\1/p' | sort)
named=$(printf '%s\n' "$@" | sort)
if [ -z "$found" ]; then
    echo "check-runs: $program lists no test functions" >&2
    exit 1
fi
if [ "$found" != "$named" ]; then
    echo "check-runs: the functions of $program and those its runs name differ:" >&2
    printf '%s\n' "$found" >"${TMPDIR:-/tmp}/check-runs-found.$$"
    printf '%s\n' "$named" | diff "${TMPDIR:-/tmp}/check-runs-found.$$" - >&2 || true
    rm -f "${TMPDIR:-/tmp}/check-runs-found.$$"
    exit 1
fi
echo "check-runs: every function of $program is in a run"
