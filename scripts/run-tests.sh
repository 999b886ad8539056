#!/bin/sh
# Installs what is missing, builds, and runs every test with CTest.
# Widget and OpenGL tests (label "gui") get the X server of xvfb-run with
# Mesa's software OpenGL; logic tests run with an empty DISPLAY.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh

BUILD_DIR="${TREVALO_BUILD_DIR:-build}"
JOBS="${TREVALO_JOBS:-$(nproc)}"

cd "$BUILD_DIR"
exec xvfb-run -a -s "-screen 0 1920x1200x24" \
    ctest --output-on-failure --parallel "$JOBS" "$@"
