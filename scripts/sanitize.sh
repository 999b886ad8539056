#!/bin/sh
# Builds Trevalo with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own tree, runs the whole test suite there, then fuzzes every importer.
#
# Usage: scripts/sanitize.sh [seconds per fuzz target] [ctest arguments...]
#
#   seconds   how long each libFuzzer program runs (default 60; 0 runs the
#             suite only). New inputs are kept in <tree>/fuzz/<target>/
#             corpus, faults in <tree>/fuzz/<target>/artifacts.
#
# The tree is build-sanitize (TREVALO_SANITIZE_BUILD_DIR), built with clang
# when present (the fuzzers need it) and with g++ otherwise, with at most 6
# jobs (TREVALO_JOBS). A sanitizer finding fails the test it occurs in; the
# leak reports of Qt's platform plug-ins, Mesa and D-Bus are suppressed by
# scripts/lsan-suppressions.txt. The exit code is non-zero when a test
# failed or a fuzzer found a fault or a leak.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

FUZZ_SECONDS="${1:-60}"
[ $# -gt 0 ] && shift
case "$FUZZ_SECONDS" in
    ''|*[!0-9]*) echo "sanitize.sh: seconds per fuzz target must be a whole number" >&2; exit 2 ;;
esac

BUILD_DIR="${TREVALO_SANITIZE_BUILD_DIR:-build-sanitize}"
JOBS="${TREVALO_JOBS:-6}"
if [ "$JOBS" -gt 6 ]; then
    JOBS=6
fi

./scripts/install-deps.sh

if command -v ccache >/dev/null 2>&1; then
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/trevalo-ccache}"
fi

SANITIZERS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if command -v clang++ >/dev/null 2>&1; then
    COMPILER=clang++
    # Coverage for the fuzzers in every library they call.
    COMPILE_FLAGS="$SANITIZERS -fsanitize=fuzzer-no-link"
    FUZZERS=ON
else
    COMPILER=g++
    COMPILE_FLAGS="$SANITIZERS"
    FUZZERS=OFF
    echo "sanitize.sh: clang++ not found; the suite runs under the sanitizers, the fuzzers are left out" >&2
fi

GENERATOR=""
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    GENERATOR="-G Ninja"
fi
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" $GENERATOR \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$COMPILER" \
    -DCMAKE_CXX_FLAGS="$COMPILE_FLAGS" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_EXE_LINKER_FLAGS="$SANITIZERS" \
    -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZERS" \
    -DCMAKE_MODULE_LINKER_FLAGS="$SANITIZERS" \
    -DTREVALO_FUZZERS="$FUZZERS"

# The build runs the sanitized seed and series-data generators; their own
# findings stop it. Allocation stacks are taken with the fast unwinder:
# Qt and Mesa have no frame pointers, so a stack ends at the first frame in
# them, which is where the suppressions look.
SUPPRESSIONS="$ROOT/scripts/lsan-suppressions.txt"
# An allocation that fails returns null, as it does outside the sanitizer:
# the tests that give a process too little address space (a picture too
# large to decode) see the program's own refusal, not the sanitizer's end.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_odr_violation=0:allocator_may_return_null=1"
# The sanitized maps run several times slower: Qt Test's watchdog gives a
# test function 30 minutes rather than 5.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-1800000}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS:print_suppressions=0"
cmake --build "$BUILD_DIR" --parallel "$JOBS"

# Mesa unloads its software driver when a display connection closes; the
# driver's globals then no longer point at what it allocated, and LeakSanitizer
# would report that memory from an unknown module (no frame left to suppress).
# Loaded from the start, the driver stays, and its memory stays reachable.
MESA_DRIVER=""
for candidate in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    if [ -f "$candidate" ]; then
        MESA_DRIVER="$candidate"
        break
    fi
done

status=0
echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
(
    cd "$BUILD_DIR"
    ctest --output-on-failure --parallel "$JOBS" -LE gui "$@"
) || status=1
(
    cd "$BUILD_DIR"
    env ${MESA_DRIVER:+LD_PRELOAD="$MESA_DRIVER"} \
        ctest --output-on-failure --parallel "$JOBS" -L gui "$@"
) || status=1

if [ "$FUZZ_SECONDS" -gt 0 ] && [ "$FUZZERS" = ON ]; then
    MANIFEST="$BUILD_DIR/tests/fuzz/fuzz-targets.txt"
    while IFS='|' read -r target program dictionary seeds; do
        [ -n "$target" ] || continue
        work="$BUILD_DIR/fuzz/$target"
        mkdir -p "$work/corpus" "$work/artifacts"
        echo "== Fuzzing $target for $FUZZ_SECONDS s"
        # Leaks are looked for afterwards (below): with fast stacks, neither
        # libFuzzer's check per input nor the one at exit can tell leaks
        # inside Qt from ours.
        set -- -max_total_time="$FUZZ_SECONDS" -timeout=30 -rss_limit_mb=4096 -detect_leaks=0 \
            -print_final_stats=1 -artifact_prefix="$work/artifacts/"
        if [ -n "$dictionary" ]; then
            set -- "$@" -dict="$dictionary"
        fi
        # New inputs go to the first folder; the seed folders are only read.
        set -- "$@" "$work/corpus"
        old_ifs="$IFS"
        IFS='|'
        for folder in $seeds; do
            set -- "$@" "$folder"
        done
        IFS="$old_ifs"
        if ! env DISPLAY= QT_QPA_PLATFORM=minimal ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
            "$program" "$@" </dev/null >"$work/fuzz.log" 2>&1; then
            echo "   FAULT: see $work/fuzz.log and $work/artifacts/" >&2
            tail -n 40 "$work/fuzz.log" >&2
            status=1
            continue
        fi
        grep -E "^stat::number_of_executed_units|^Done " "$work/fuzz.log" || true

        # Every input the fuzzer kept, once more with full allocation stacks,
        # so that LeakSanitizer sees leaks of our code and the suppressions
        # recognise those inside the outside libraries.
        if [ -n "$(ls -A "$work/corpus")" ]; then
            echo "   leak check over $(ls "$work/corpus" | wc -l) new inputs"
            if ! env DISPLAY= QT_QPA_PLATFORM=minimal \
                ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" \
                "${program}_replay" "$work/corpus" </dev/null >"$work/leaks.log" 2>&1; then
                echo "   LEAK or FAULT: see $work/leaks.log" >&2
                tail -n 40 "$work/leaks.log" >&2
                status=1
            fi
        fi
    done <"$MANIFEST"
fi

exit "$status"
