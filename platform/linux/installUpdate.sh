#!/bin/sh
# Installs a new stage of the program once the running one has ended:
#   installUpdate.sh <pid> <stage folder> <new stage folder> <executable>
# waits (at most two minutes) for the process <pid> to end, renames the
# stage folder to a backup beside it, moves the new stage into its place
# and starts <executable> (relative to the stage folder) detached from the
# caller. When the move fails the backup is put back and the old stage is
# started instead. Only our own program starts this script; its arguments
# are never given to a shell.
set -u
if [ "$#" -ne 4 ]; then
    echo "usage: $0 <pid> <stage folder> <new stage folder> <executable>" >&2
    exit 2
fi
pid=$1
stage=$2
new=$3
executable=$4
case "$pid" in
    ''|*[!0-9]*) echo "$0: no process id: $pid" >&2; exit 2 ;;
esac
case "$executable" in
    /*|*..*) echo "$0: the executable must lie inside the stage: $executable" >&2; exit 2 ;;
esac
if [ ! -d "$stage" ] || [ ! -d "$new" ] || [ ! -x "$new/$executable" ]; then
    echo "$0: stage, new stage or its executable missing" >&2
    exit 2
fi

waited=0
while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge 1200 ]; then
        echo "$0: process $pid did not end" >&2
        exit 3
    fi
    sleep 0.1
    waited=$((waited + 1))
done

start() {
    if command -v setsid >/dev/null 2>&1; then
        setsid "$1" </dev/null >/dev/null 2>&1 &
    else
        nohup "$1" </dev/null >/dev/null 2>&1 &
    fi
}

backup="$stage.backup-$(date +%Y%m%d-%H%M%S)"
if ! mv -- "$stage" "$backup"; then
    echo "$0: the stage $stage cannot be moved aside" >&2
    start "$stage/$executable"
    exit 4
fi
if ! mv -- "$new" "$stage"; then
    echo "$0: the new stage cannot be moved into $stage; the old one stays" >&2
    rm -rf -- "$stage"
    mv -- "$backup" "$stage"
    start "$stage/$executable"
    exit 4
fi
start "$stage/$executable"
exit 0
