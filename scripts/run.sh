#!/bin/sh
# Installs what is missing, builds, and starts Trevalo from the staged run
# layout in build/stage. Without arguments it opens the example project
# "Arena" of the stage. Without a display it runs in the non-interactive
# mode ("-CI") on an offscreen platform and returns the program's result.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh

BUILD_DIR="${TREVALO_BUILD_DIR:-build}"
APP="$BUILD_DIR/stage/bin/Trevalo"

if [ "$#" -eq 0 ]; then
    # "Arena" when it is staged, else the first example.
    EXAMPLE="$(find "$BUILD_DIR/stage/ExampleProjects" -name 'Arena.kvpr' | sort | head -n 1)"
    if [ -z "$EXAMPLE" ]; then
        EXAMPLE="$(find "$BUILD_DIR/stage/ExampleProjects" -name '*.kvpr' -not -name '*_backup.kvpr' | sort | head -n 1)"
    fi
    if [ -n "$EXAMPLE" ]; then
        set -- "$EXAMPLE"
    fi
fi

if [ -z "${DISPLAY:-}" ] || [ "${TREVALO_HEADLESS:-0}" = "1" ]; then
    QT_QPA_PLATFORM=offscreen exec "$APP" -CI -logQt "$@"
fi
exec "$APP" -logQt "$@"
