#!/bin/sh
# Installs what is missing, builds, and runs every test with CTest.
# Widget and OpenGL tests (label "gui") each start an Xvfb of their own with
# Mesa's software OpenGL (tests/support/own-display.sh), so they run side by
# side; logic tests run with an empty DISPLAY.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh

BUILD_DIR="${TREVALO_BUILD_DIR:-build}"
JOBS="${TREVALO_JOBS:-$(nproc)}"

# The ten slowest tests follow the run, with their limits, whatever its end.
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$JOBS" "$@") || status=$?
python3 ./scripts/slowest-tests.py "$BUILD_DIR" 10 || true
exit "$status"
