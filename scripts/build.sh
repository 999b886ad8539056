#!/bin/sh
# Configures and builds Trevalo (Release with assertions kept) in ./build.
# Usage: scripts/build.sh [extra cmake --build arguments]
set -eu
cd "$(dirname "$0")/.."

BUILD_DIR="${TREVALO_BUILD_DIR:-build}"
JOBS="${TREVALO_JOBS:-$(nproc)}"

# ccache lives outside the clone so that a fresh checkout still hits it.
# Paths stay absolute (no CCACHE_BASEDIR): the log records source files
# relative to the real source root, which needs the real path in __FILE__.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/trevalo-ccache}"
    ccache --max-size=5G >/dev/null 2>&1 || true
fi

GENERATOR=""
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    GENERATOR="-G Ninja"
fi

# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" $GENERATOR -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
