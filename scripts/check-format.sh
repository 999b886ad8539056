#!/bin/sh
# Checks that every tracked C++ file is formatted by the root .clang-format.
# Usage: scripts/check-format.sh [clang-format binary]
# Exit status 0 when clang-format would change nothing, 1 otherwise (its
# messages name each file and line). TREVALO_FORMAT_ROOT names another tree
# to check (the tests of this script use it).
set -eu
cd "${TREVALO_FORMAT_ROOT:-$(dirname "$0")/..}"

CLANG_FORMAT="${1:-${CLANG_FORMAT:-clang-format}}"
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
    echo "check-format: $CLANG_FORMAT not found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi

# Outside a git checkout (an exported tree) every C++ file counts.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c')
else
    files=$(find src libraries tools tests bench platform -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) 2>/dev/null)
fi

# shellcheck disable=SC2086
if ! "$CLANG_FORMAT" --style=file --dry-run --Werror $files; then
    echo "check-format: run 'clang-format -i' on the files above" >&2
    exit 1
fi
echo "check-format: $(echo "$files" | wc -w) files formatted"
