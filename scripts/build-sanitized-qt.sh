#!/bin/sh
# Builds Debian's own Qt 5.15 with ThreadSanitizer, once per machine, so
# that scripts/sanitize-threads.sh sees the orders Qt gives inside its own
# code (its event queue's lock, a future's state, the thread pool's queue)
# instead of reporting every event posted across threads.
#
# Usage: scripts/build-sanitized-qt.sh          (build, or say it is there)
#        scripts/build-sanitized-qt.sh --prefix (print the install folder)
#
# Source: Debian's source packages of the Qt the machine has installed
# (qtbase, qtsvg, qtmultimedia, qtlocation for Positioning, qttools for
# Help), fetched with `apt-get source` through the machine's own package
# registry; a deb-src line for its suite is added in a sources file of its
# own when none is there. Debian's patches are applied (dpkg-source -x),
# so the libraries are Debian's but for the sanitizer.
#
# Folder: $TREVALO_TSAN_QT_CACHE (default ~/.cache/trevalo-tsan-qt), one
# folder per version, <version>/install the prefix, <version>/build.log
# the log. A finished build leaves <version>/install/.trevalo-complete
# holding the version and options; a second run with the same ones does
# nothing. Jobs: TREVALO_QT_JOBS, at most 6 (other work shares the
# machine). Compiler: clang, as the tree's sanitized build, so that one
# ThreadSanitizer runtime (the program's) serves Qt's libraries too.
#
# Time: qtbase is most of it; the whole took 14 minutes at 6 jobs on a
# 15-core machine busy with other builds (more on 8 cores), 2.1 GB.
set -eu

CACHE="${TREVALO_TSAN_QT_CACHE:-$HOME/.cache/trevalo-tsan-qt}"
JOBS="${TREVALO_QT_JOBS:-6}"
if [ "$JOBS" -gt 6 ]; then
    JOBS=6
fi

# The version is the installed Qt's, so the sanitized build and the
# headers the rest of the machine builds against agree.
VERSION=$(dpkg-query -W -f='${Version}' libqt5core5a 2>/dev/null | sed 's/[+~-].*//')
if [ -z "$VERSION" ]; then
    VERSION=5.15.8
fi
ROOT="$CACHE/$VERSION"
PREFIX="$ROOT/install"
if [ "${1:-}" = "--prefix" ]; then
    echo "$PREFIX"
    exit 0
fi

# Installed unstripped (-no-strip): the reports name Qt's internal
# functions and their lines. What the programs link: Core Gui Widgets OpenGL PrintSupport Xml Sql
# Network Concurrent Test (qtbase), Svg, Multimedia, Positioning, Help.
MODULES="qtbase qtsvg qtmultimedia qtlocation qttools"
CONFIGURE="-opensource -confirm-license -release -platform linux-clang \
-sanitize thread -nomake examples -nomake tests \
-xcb -xcb-xlib -opengl desktop -fontconfig -system-freetype -sql-sqlite \
-system-sqlite -system-zlib -dbus-runtime -no-openssl -no-cups -no-gtk -no-strip"
STAMP="version=$VERSION modules=$MODULES configure=$CONFIGURE"

if [ -f "$PREFIX/.trevalo-complete" ] && [ "$(cat "$PREFIX/.trevalo-complete")" = "$STAMP" ]; then
    echo "build-sanitized-qt.sh: Qt $VERSION with ThreadSanitizer is in $PREFIX"
    exit 0
fi

for tool in clang clang++ dpkg-source make perl python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "build-sanitized-qt.sh: $tool is needed (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done

mkdir -p "$ROOT/src"
LOG="$ROOT/build.log"
echo "build-sanitized-qt.sh: building Qt $VERSION with ThreadSanitizer in $ROOT (log: $LOG)"
exec >>"$LOG" 2>&1
echo "== $(date -u) start: $STAMP"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# --- Source ------------------------------------------------------------
cd "$ROOT/src"
if ! ls qtbase-opensource-src_*.dsc >/dev/null 2>&1; then
    if ! apt-get source --download-only --simulate qtbase-opensource-src >/dev/null 2>&1; then
        suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
        cat >/tmp/trevalo-tsan-qt-src.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        as_root cp /tmp/trevalo-tsan-qt-src.sources /etc/apt/sources.list.d/trevalo-tsan-qt-src.sources
        as_root apt-get update
    fi
    for module in $MODULES; do
        apt-get source --download-only "$module-opensource-src"
    done
fi

# The libraries qtbase's configure looks for, as Debian's build has them
# for what the programs use (X11 through xcb, desktop OpenGL, fontconfig,
# SQLite); the database drivers, GTK and CUPS of Debian's build are left
# out, which the programs never load.
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    libx11-xcb-dev libxcb-glx0-dev libxcb-icccm4-dev libxcb-image0-dev \
    libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev \
    libxcb-shape0-dev libxcb-sync-dev libxcb-util-dev libxcb-xfixes0-dev \
    libxcb-xinerama0-dev libxcb-xinput-dev libxcb-xkb-dev libxcb-render0-dev \
    libxcb-shm0-dev libxkbcommon-x11-dev libxkbcommon-dev \
    libdouble-conversion-dev libfontconfig-dev libfreetype-dev libgl-dev \
    libegl-dev libsqlite3-dev libjpeg-dev libpcre2-dev zlib1g-dev \
    libxrender-dev libxi-dev libglib2.0-dev

for module in $MODULES; do
    if [ ! -d "$module" ]; then
        dpkg-source -x "$(ls "$module"-opensource-src_*.dsc | head -n 1)" "$module"
    fi
done

# --- qtbase --------------------------------------------------------------
# Line tables only: the reports name Qt's inlined functions and lines
# without the size and time of full debug information.
DEBUGINFO="QMAKE_CFLAGS_RELEASE+=-gline-tables-only QMAKE_CXXFLAGS_RELEASE+=-gline-tables-only"
mkdir -p "$ROOT/build/qtbase"
cd "$ROOT/build/qtbase"
if [ ! -f .trevalo-configured ] || [ "$(cat .trevalo-configured)" != "$STAMP" ]; then
    # shellcheck disable=SC2086
    "$ROOT/src/qtbase/configure" -prefix "$PREFIX" $CONFIGURE $DEBUGINFO
    echo "$STAMP" >.trevalo-configured
fi
# The host tools (moc, rcc, qmake's helpers) carry the sanitizer too and
# run during the build; their own reports are not ours to judge.
export TSAN_OPTIONS="report_bugs=0"
make -j"$JOBS"
make install

# --- The other modules, built against the sanitized qtbase ----------------
build_module() {
    module="$1"
    shift
    mkdir -p "$ROOT/build/$module"
    cd "$ROOT/build/$module"
    "$PREFIX/bin/qmake" "$ROOT/src/$module" $DEBUGINFO
    # Only the libraries the programs link; the module's tools, plugins
    # and examples are not built when subfolders are named.
    if [ "$#" -eq 0 ]; then
        make -j"$JOBS"
        make install
        return
    fi
    make -j"$JOBS" sub-src-qmake_all
    for dir in "$@"; do
        (cd "$dir" && make -j"$JOBS" && make install)
    done
}
build_module qtsvg
build_module qtmultimedia
# qtlocation: Positioning only (Location needs Qt Quick, which no program
# links), after the polygon libraries it links statically.
build_module qtlocation src/3rdparty/clipper src/3rdparty/poly2tri src/3rdparty/clip2tri src/positioning
# qttools: the Help library only; qhelpgenerator, a build-time tool, stays
# Debian's.
build_module qttools src/assistant/help

echo "$STAMP" >"$PREFIX/.trevalo-complete"
echo "== $(date -u) done"
