#!/bin/sh
# Installs the Debian packages Trevalo needs to build, run and test.
# Idempotent: when every package is present it returns without touching apt.
# clang and its runtime libraries (libFuzzer, the sanitizers) serve the
# sanitizer and fuzzing script; the normal build uses g++. clang-tools
# brings clang-query, through which the checks of held elements and of the
# questions' defaults read the compiler's syntax tree. qt5-assistant is
# the help viewer behind helpViewer, qttools5-dev-tools brings qhelpgenerator
# for the manual, shared-mime-info and desktop-file-utils check the desktop
# entry and the MIME types. xdotool and imagemagick drive and photograph the
# staged program in the GUI smoke test. fonts-liberation gives the printouts'
# "Arial" a metric-compatible face, so page breaks and counts are the same on
# every machine. libxcb1-dev lets the main window hear the window manager's
# close request that Qt drops while a dialog is in front.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
ccache
pkg-config
git
qtbase5-dev
qtbase5-dev-tools
libqt5opengl5-dev
libqt5svg5-dev
qtmultimedia5-dev
libqt5sql5-sqlite
qtpositioning5-dev
qttools5-dev
qttools5-dev-tools
qt5-assistant
shared-mime-info
desktop-file-utils
zlib1g-dev
libminizip-dev
libsqlite3-dev
libgl1-mesa-dev
libgl1-mesa-dri
libglx-mesa0
libglu1-mesa-dev
xvfb
xauth
xdotool
libxcb1-dev
imagemagick
fonts-dejavu-core
fonts-liberation
sqlite3
python3
clang-format
python3-ezdxf
python3-numpy
python3-scipy
libxml2-utils
clang
clang-tools
libclang-rt-dev
poppler-utils
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $PACKAGES
