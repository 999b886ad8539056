#!/bin/sh
# Builds the test programs whose calculations run beside opens, restores
# and edits of the project with ThreadSanitizer in their own tree, runs
# them there and judges the reports.
#
# Usage: scripts/sanitize-threads.sh [ctest regular expression]
#
#   The programs are tst_diagramsarena, tst_application and
#   tst_mainwindow_files unless a ctest -R expression names others.
#
# The tree is build-tsan (TREVALO_TSAN_BUILD_DIR), built with clang and at
# most 4 jobs (TREVALO_JOBS). Debian's Qt is not built with the sanitizer:
# what Qt orders inside its own code is not seen. Our threads therefore
# share data under std's locks, which the sanitizer sees, never Qt's
# (check_pools), and the tasks tell it the orders Qt gives them (a task's
# start, its end and its waiters: RunOnPool, Await, WhenTaskEnds);
# scripts/tsan-suppressions.txt holds the reports of Qt's and Mesa's own
# accesses to their own objects, never one of ours. An event posted to
# another thread is still ordered by Qt's lock alone, and its reports (the
# event, its arguments, Qt's list of posted events) remain to be judged
# by hand. Each report is shown by the first frame of
# ours (a file of this tree) of each access, counted, in
# <tree>/tsan/summary.txt; a report where that frame of an access is one
# of the project settings' (ProjectSettings::) fails the run. The exit
# code is non-zero when a test failed or such a report was made.
set -eu
cd "$(dirname "$0")/.."

BUILD_DIR="${TREVALO_TSAN_BUILD_DIR:-build-tsan}"
JOBS="${TREVALO_JOBS:-4}"
if [ "$JOBS" -gt 4 ]; then
    JOBS=4
fi
PROGRAMS="${1:-^(tst_diagramsarena|tst_application|tst_mainwindow_files)\$}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "sanitize-threads.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/trevalo-ccache}"
fi

SANITIZER="-fsanitize=thread -fno-omit-frame-pointer"
GENERATOR=""
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    GENERATOR="-G Ninja"
fi
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" $GENERATOR \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$SANITIZER" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_EXE_LINKER_FLAGS="$SANITIZER" \
    -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZER" \
    -DCMAKE_MODULE_LINKER_FLAGS="$SANITIZER" \
    -DTREVALO_FUZZERS=OFF

# The build runs the generators and the example projects' builder, which
# are not judged here.
TARGETS=$(cd "$BUILD_DIR" && ctest -N -R "$PROGRAMS" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ -z "$TARGETS" ]; then
    echo "sanitize-threads.sh: no test matches $PROGRAMS" >&2
    exit 2
fi
# shellcheck disable=SC2086
TSAN_OPTIONS="report_bugs=0 exitcode=0" cmake --build "$BUILD_DIR" --parallel "$JOBS" --target $TARGETS

LOGS="$(pwd)/$BUILD_DIR/tsan"
rm -rf "$LOGS"
mkdir -p "$LOGS"
# The maps and diagrams run several times slower under the sanitizer.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-1800000}"
# Qt's own accesses to its own objects, ordered inside its library; never
# an access of ours (see the file).
SUPPRESSIONS="$(pwd)/scripts/tsan-suppressions.txt"
export TSAN_OPTIONS="halt_on_error=0 exitcode=0 second_deadlock_stack=1 history_size=4 suppressions=$SUPPRESSIONS log_path=$LOGS/report"
status=0
(
    cd "$BUILD_DIR"
    ctest --output-on-failure --parallel "$JOBS" -R "$PROGRAMS" --timeout 3600
) || status=1

# One line per report: the first frame of ours of each stack it shows
# (ours: a source file under src/, tests/ or libraries/ of this tree).
ROOT="$(pwd)"
summary="$LOGS/summary.txt"
: >"$summary"
settings_reports=0
reports=0
for log in "$LOGS"/report.*; do
    [ -f "$log" ] || continue
    awk -v root="$ROOT/" '
        function flush() {
            if (inReport) {
                line = ""
                for (i = 1; i <= n; i++) line = line (i > 1 ? " | " : "") frames[i]
                print (named ? "SETTINGS " : "") (line == "" ? "(no frame of ours)" : line)
            }
            inReport = 0; n = 0; named = 0; took = 0
        }
        /^WARNING: ThreadSanitizer:/ { flush(); inReport = 1; kind = $0; next }
        /^SUMMARY: ThreadSanitizer:/ { flush(); next }
        inReport && /^  (Read|Write|Previous|Atomic)/ { took = 0 }
        inReport && /^  (Location|Mutex|Thread)/ { took = 1 }
        inReport && /^    #[0-9]+ / && index($0, root) > 0 && !took {
            fn = $0; sub(/^    #[0-9]+ /, "", fn); sub(/ \/.*$/, "", fn); sub(/\(.*$/, "", fn)
            frames[++n] = fn; took = 1
            if (fn ~ /^ProjectSettings::/) named = 1
        }
        END { flush() }
    ' "$log" >>"$summary.lines"
done
if [ -f "$summary.lines" ]; then
    reports=$(wc -l <"$summary.lines")
    settings_reports=$(grep -c '^SETTINGS ' "$summary.lines" || true)
    sort "$summary.lines" | uniq -c | sort -rn >"$summary"
    rm -f "$summary.lines"
fi
echo "== ThreadSanitizer: $reports reports, $settings_reports naming the project's settings (see $summary)"
if [ "$reports" -gt 0 ]; then
    head -n 40 "$summary"
fi
if [ "$settings_reports" -gt 0 ]; then
    status=1
fi
exit "$status"
