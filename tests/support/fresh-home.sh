#!/bin/sh
# Runs one test in a home of its own that starts empty: TREVALO_FRESH_FOLDERS
# names the folders (':' between them) that CTest gives the test as its home
# and its XDG folders in the build tree. They are emptied before the
# program starts, so that a run never finds what an earlier run left there:
# settings (a page's saved splitter shares, a look, recent projects), logs,
# downloads and caches.
# Usage: fresh-home.sh <program> [arguments...]
set -u
set -f

old_ifs=$IFS
IFS=:
# Every folder is checked before any is emptied.
for folder in ${TREVALO_FRESH_FOLDERS:-}; do
    case "$folder" in
    /?*) ;;
    *)
        echo "fresh-home: '$folder' is not an absolute folder" >&2
        exit 1
        ;;
    esac
done
for folder in ${TREVALO_FRESH_FOLDERS:-}; do
    if ! rm -rf -- "$folder" || ! mkdir -p -- "$folder"; then
        echo "fresh-home: cannot empty $folder" >&2
        exit 1
    fi
done
IFS=$old_ifs

exec "$@"
