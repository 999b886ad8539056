#!/bin/sh
# Builds the test programs whose calculations run beside opens, restores
# and edits of the project, and the program itself, with ThreadSanitizer
# in their own tree, runs them against a Qt built with the sanitizer too
# and judges the reports.
#
# Usage: scripts/sanitize-threads.sh [ctest regular expression]
#
#   The programs are tst_diagramsarena, tst_application and
#   tst_mainwindow_files, and tst_hiddenpathindex and tst_sourcegroupbase
#   (their threads' reads of the venue's opaque planes and of a group's
#   cabinets fail only here), unless a ctest -R expression names others; then
#   the program runs for TREVALO_TSAN_MINUTES (default 3) of seeded random
#   input (scripts/random-venue-input.py, seed TREVALO_TSAN_SEED, default
#   1), with opens. TREVALO_TSAN_MINUTES=0 leaves the program out.
#
# Qt: the sanitized build of scripts/build-sanitized-qt.sh (once per
# machine, a quarter of an hour; its folder: build-sanitized-qt.sh --prefix, or
# TREVALO_TSAN_QT_PREFIX). The tree compiles against the installed Qt's
# headers, which are the same version's (checked), and runs with the
# sanitized libraries first on the library path (checked for every Qt
# library a program loads), so Qt's locks, atomics and posted events are
# seen like ours and a rebuilt Qt needs no rebuilt tree.
#
# The tree is build-tsan (TREVALO_TSAN_BUILD_DIR), built with clang and at
# most 4 jobs (TREVALO_JOBS). scripts/tsan-suppressions.txt holds no race
# suppression (one would match a frame anywhere in either stack, ours too);
# each of its lines is printed with its hits (print_suppressions). What a
# library not built with the sanitizer (Mesa, fontconfig) copies or frees
# through the C library is listed apart (LIB), not judged; its locks still
# order. The run first proves the options report a race planted on every
# way a thread body of ours starts (scripts/tsan/planted-races.cpp), and
# stops when one goes unreported. Each
# report is shown by the first frame of ours (a file of this tree) of each
# access, counted, in <tree>/tsan/summary.txt; a report where an access's
# own frame is in a program or library of this tree is ours and fails the
# run, one whose accesses are Qt's or a system library's is listed apart. The exit code is non-zero when a
# test failed, the program's run failed or a report of ours was made.
set -eu
cd "$(dirname "$0")/.."

BUILD_DIR="${TREVALO_TSAN_BUILD_DIR:-build-tsan}"
JOBS="${TREVALO_JOBS:-4}"
if [ "$JOBS" -gt 4 ]; then
    JOBS=4
fi
PROGRAMS="${1:-^(tst_diagramsarena|tst_application|tst_mainwindow_files|tst_hiddenpathindex|tst_sourcegroupbase)\$}"
MINUTES="${TREVALO_TSAN_MINUTES:-3}"
SEED="${TREVALO_TSAN_SEED:-1}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "sanitize-threads.sh: clang++ is needed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
QT_PREFIX="${TREVALO_TSAN_QT_PREFIX:-$(./scripts/build-sanitized-qt.sh --prefix)}"
if [ ! -f "$QT_PREFIX/.trevalo-complete" ]; then
    echo "sanitize-threads.sh: no Qt built with ThreadSanitizer in $QT_PREFIX;" \
        "scripts/build-sanitized-qt.sh builds it (once per machine, a quarter of an hour)" >&2
    exit 2
fi
# The tree's objects are compiled against the installed headers: the
# sanitized libraries must be of the very same version.
installed=$(dpkg-query -W -f='${Version}' libqt5core5a 2>/dev/null | sed 's/[+~-].*//')
if ! grep -q "^version=$installed " "$QT_PREFIX/.trevalo-complete"; then
    echo "sanitize-threads.sh: the sanitized Qt in $QT_PREFIX is not of the installed version $installed;" \
        "scripts/build-sanitized-qt.sh builds it" >&2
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
if [ "$MINUTES" != "0" ]; then
    TARGETS="$TARGETS Trevalo ExampleProjects RemoteDriverDatabase"
fi
# shellcheck disable=SC2086
TSAN_OPTIONS="report_bugs=0 exitcode=0" cmake --build "$BUILD_DIR" --parallel "$JOBS" --target $TARGETS

# From here on every program loads the sanitized Qt; one that would load
# an uninstrumented Qt library (a module the build left out) is refused
# rather than run half blind.
export LD_LIBRARY_PATH="$QT_PREFIX/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export QT_PLUGIN_PATH="$QT_PREFIX/plugins"
for target in $TARGETS; do
    binary=$(find "$BUILD_DIR" -type f -name "$target" -perm -u+x | head -n 1)
    [ -n "$binary" ] || continue
    blind=$(ldd "$binary" | awk -v prefix="$QT_PREFIX/lib/" '/libQt5/ && index($3, prefix) != 1 { print $1 " => " $3 }')
    if [ -n "$blind" ]; then
        echo "sanitize-threads.sh: $binary loads Qt libraries not built with the sanitizer:" >&2
        echo "$blind" >&2
        exit 2
    fi
done

LOGS="$(pwd)/$BUILD_DIR/tsan"
rm -rf "$LOGS"
mkdir -p "$LOGS"
# The maps and diagrams run several times slower under the sanitizer.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-1800000}"
SUPPRESSIONS="$(pwd)/scripts/tsan-suppressions.txt"
# A race suppression matches a frame anywhere in either stack of a report,
# so it could hide an access of ours: the file may hold none.
if grep -Eq '^[[:space:]]*race(_top)?:' "$SUPPRESSIONS"; then
    echo "sanitize-threads.sh: $SUPPRESSIONS holds a race suppression, which would hide the other side of a report" >&2
    exit 2
fi
# ignore_noninstrumented_modules=0: with it, every call an uninstrumented
# library makes through an intercepted function is unwatched to its end,
# and so is the body of ours it calls back: std::call_once's (libstdc++
# calls it inside pthread_once) and QThread::create's (a std::future's
# call_once). What such a library (Mesa, fontconfig) copies or frees is
# judged apart below instead.
OPTIONS="halt_on_error=0 exitcode=0 second_deadlock_stack=1 history_size=4 print_suppressions=1 ignore_noninstrumented_modules=0 suppressions=$SUPPRESSIONS"
status=0

# The control: a race planted on each way a thread body of ours starts (a
# QThread subclass's run, QThread::create, the pool, std::call_once), each
# in a process of its own (scripts/tsan/planted-races.cpp). A way whose race
# goes unreported under these options fails the run before anything else:
# a race of ours there would go unreported too.
CONTROL="$BUILD_DIR/planted-races/planted-races"
mkdir -p "$(dirname "$CONTROL")" "$LOGS/control"
# shellcheck disable=SC2046
clang++ -std=c++17 $SANITIZER -g -O1 -fPIC $(pkg-config --cflags Qt5Core) scripts/tsan/planted-races.cpp \
    -o "$CONTROL" -L"$QT_PREFIX/lib" -lQt5Core
# Each way has three tries: a loaded machine once let one race of the
# call_once way go unreported in a run of its own, where the option that
# hides it hides it on every try.
for way in qthread-subclass qthread-create pool call-once; do
    for try in 1 2 3; do
        TSAN_OPTIONS="$OPTIONS log_path=$LOGS/control/$way" "$CONTROL" "$way" || true
        if cat "$LOGS/control/$way".* 2>/dev/null | grep -q 'PlantedWrite'; then
            break
        fi
    done
    if cat "$LOGS/control/$way".* 2>/dev/null | grep -q 'PlantedWrite'; then
        echo "== control: the race planted in a thread body started by $way is reported (try $try)"
    else
        echo "sanitize-threads.sh: the race planted in a thread body started by $way went unreported, 3 tries" \
            "under TSAN_OPTIONS=\"$OPTIONS\" (scripts/tsan/planted-races.cpp)" >&2
        exit 1
    fi
done
started=$(date +%s)
(
    cd "$BUILD_DIR"
    TSAN_OPTIONS="$OPTIONS log_path=$LOGS/report" \
        ctest --output-on-failure --parallel "$JOBS" -R "$PROGRAMS" --timeout 3600
) || status=1
if [ "$MINUTES" != "0" ]; then
    echo "== the program: $MINUTES minutes of random input (seed $SEED)"
    TSAN_OPTIONS="$OPTIONS log_path=$LOGS/report-program" \
        python3 scripts/random-venue-input.py --program "$BUILD_DIR/stage/bin/Trevalo" \
        --seed "$SEED" --minutes "$MINUTES" --opens 2 --out "$LOGS/program" || status=1
fi
echo "== ran in $(( $(date +%s) - started )) s"

# One line per report: each access's own frame (the first past the
# sanitizer's interceptors) with its library, then the first frame of ours
# of each stack (a source file of this tree). A report is ours, OURS in
# front, when an access's own frame is in a program or library of this
# tree (Qt's inline code compiled into ours included); one whose accesses
# are both in Qt's or the system's libraries is Qt's, QT in front, even
# when our code called down into them. One where an access is made by a
# library not built with the sanitizer other than the C and C++ runtimes
# (Mesa, fontconfig: a copy or a free through the C library) is LIB:
# that library's own atomics and futexes, which order it, are not seen.
ROOT="$(pwd)"
summary="$LOGS/summary.txt"
modules="$LOGS/modules.txt"
find "$BUILD_DIR" -type f \( -name '*.so' -o -name '*.so.*' -o -perm -u+x \) ! -name '*.sh' ! -name '*.py' \
    -exec basename {} \; | sort -u >"$modules"
: >"$summary"
: >"$summary.lines"
for log in "$LOGS"/report*.*; do
    [ -f "$log" ] || continue
    awk -v root="$ROOT/" -v modules="$modules" '
        BEGIN { while ((getline entry < modules) > 0) mine[entry] = 1 }
        function name(text,    fn) {
            fn = text; sub(/^    #[0-9]+ /, "", fn); sub(/ (\/|<null>).*$/, "", fn)
            gsub(/\(anonymous namespace\)/, "{anonymous}", fn); sub(/\(.*$/, "", fn)
            return fn
        }
        function library(text,    found) {
            if (!match(text, /\([^ ()]+\+0x[0-9a-f]+\)/)) return ""
            found = substr(text, RSTART + 1, RLENGTH - 2); sub(/\+0x.*$/, "", found)
            return found
        }
        function flush(    line, i) {
            if (inReport) {
                line = ""
                for (i = 1; i <= m; i++) line = line (i > 1 ? " | " : "") own[i]
                if (n > 0) {
                    line = line "; ours: "
                    for (i = 1; i <= n; i++) line = line (i > 1 ? " | " : "") frames[i]
                }
                print (foreign ? "LIB " : isOurs ? "OURS " : "QT ") (named ? "SETTINGS " : "") kind ": " line
            }
            inReport = 0; n = 0; m = 0; named = 0; took = 0; access = 0; isOurs = 0; foreign = 0
        }
        /^WARNING: ThreadSanitizer:/ {
            flush(); inReport = 1
            kind = $0; sub(/^WARNING: ThreadSanitizer: /, "", kind); sub(/ \(pid=.*$/, "", kind)
            next
        }
        /^SUMMARY: ThreadSanitizer:/ { flush(); next }
        inReport && /^  (Read|Write|Previous|Atomic)/ { took = 0; access = 1 }
        inReport && /^  (Location|Mutex|Thread)/ { took = 1; access = 0 }
        inReport && access && /^    #[0-9]+ / {
            lib = library($0)
            # The sanitizer runtime is linked into the program: its
            # interceptors (memcpy, free) show there without a source.
            if (!((lib in mine) && index($0, " <null> ") > 0)) {
                own[++m] = name($0) " (" lib ")"; access = 0
                if (lib in mine) isOurs = 1
                else if (lib !~ /^(libQt5|libc\.|libstdc\+\+|libm\.|libgcc_s|ld-linux)/) foreign = 1
            }
        }
        inReport && /^    #[0-9]+ / && index($0, root) > 0 && !took {
            frames[++n] = name($0); took = 1
            if (frames[n] ~ /^ProjectSettings::/) named = 1
        }
        END { flush() }
    ' "$log" >>"$summary.lines"
done
reports=$(wc -l <"$summary.lines")
ours=$(grep -c '^OURS ' "$summary.lines" || true)
foreign=$(grep -c '^LIB ' "$summary.lines" || true)
sort "$summary.lines" | uniq -c | sort -rn >"$summary"
rm -f "$summary.lines"

# Each suppression line with its hits over every process
# (print_suppressions prints the lines that matched at a process's end).
echo "== Suppressions (scripts/tsan-suppressions.txt), hits in all programs:"
grep -Eq '^[[:space:]]*[^#[:space:]]' "$SUPPRESSIONS" || echo "  (none)"
grep -Ev '^[[:space:]]*(#|$)' "$SUPPRESSIONS" | while read -r suppression; do
    hits=$(cat "$LOGS"/report*.* 2>/dev/null | awk -v line="$suppression" '
        /^ThreadSanitizer: Matched [0-9]+ suppressions/ { inList = 1; next }
        inList && /^[0-9]+ / { text = $0; sub(/^[0-9]+ /, "", text); if (text == line) sum += $1; next }
        { inList = 0 }
        END { print sum + 0 }')
    echo "  $hits $suppression"
done
echo "== ThreadSanitizer: $reports reports, $ours of ours (an access made in code of this tree), $foreign with an access by a library not built with the sanitizer, $((reports - ours - foreign)) of Qt's or the system's alone (see $summary)"
if [ "$reports" -gt 0 ]; then
    head -n 40 "$summary"
fi
if [ "$ours" -gt 0 ]; then
    status=1
fi
exit "$status"
