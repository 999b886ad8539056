#!/usr/bin/env python3
"""Checks that every task the program starts names its pool, that its end
is waited for and heard only through the house's functions, and that no
code shares data under Qt's own locks.

Qt converts a large picture in slices on its global pool and waits for them
on the painting thread: a calculation there would hold a printout's
preview (and any paint of such a picture) until it ends. So the program's
tasks run on its own pools (CalculationPool() for calculations,
BackgroundPool() for work that waits, or a pool a class owns), named where
each task is started. Qt orders a task's start, its end and its waiters in
its own library, which the thread sanitizer does not see into; RunOnPool,
RunOnPoolThen, Await and WhenTaskEnds (src/Utility/Data/PoolTasks.h) tell
it. That no object starts a thread or a task past RunOnPool (a pool's own
start, QtConcurrent, QThread::create, std::thread, std::async,
pthread_create, moveToThread, Qt's global pool) nor waits for one past
Await (a future's waitForFinished() or result(), a watcher's), however it
is spelled, check-doors.py reads from the built objects (the doors threads
and task-waits of scripts/doors.txt). This check reads the rest from the
lines of src/ and libraries/:
- a RunOnPool call whose first argument is no pool fails;
- a connection to a future watcher's finished (by the member's address,
  or by its name through SIGNAL(finished())) fails outside PoolTasks.h
  (WhenTaskEnds hears).
A file listed in LISTED below (the libraries', which link Qt alone and
cannot reach src/) may hear tasks of its own pool, for the reason the list
gives.
In src/, libraries/, platform/, tools/ and bench/, QMutex, QMutexLocker,
QRecursiveMutex, QReadWriteLock, QReadLocker, QWriteLocker, QWaitCondition
and QSemaphore fail: they wait inside Qt's library, where the sanitizer
does not see the order they give (std's locks and SharedLock,
src/Utility/Data/ThreadSync.h, cost the same). Comments are skipped.

Usage: scripts/check-pools.py [--root DIR]
Exit status 0 when every task names its pool and no Qt lock is used, 1
otherwise.
"""

import argparse
import os
import re
import sys

from source_text import faults_in, report, strip_comments

FOLDERS = ["src", "libraries"]
LOCK_FOLDERS = ["src", "libraries", "platform", "tools", "bench"]
# The files that hear tasks of a pool of their own past WhenTaskEnds, and
# why (their starts and waits: scripts/doors.txt).
LISTED = {
    "libraries/VenueVault/VenueVault/UI/PictureSlider.cpp":
        "the venue database links Qt alone and cannot reach RunOnPool; its pictures are decoded on the slider's "
        "own pool of one thread, from a copy of their bytes into a value the future hands back",
}
START = re.compile(r"\bRunOnPool(?:Then)?\s*(?:<[^<>()]*>)?\s*\(")
# A pool as the first argument: Pool(), m_pool, *pool, a pool's name.
POOL = re.compile(r"^(\w+\s*\(\s*\)|\*?\s*(m_)?\w*[Pp]ool\w*)$")
FINISHED = re.compile(r"\bQFutureWatcher(?:Base|\s*<[^;{}]*?>)::finished\b|\bSIGNAL\s*\(\s*finished\s*\(\s*\)\s*\)")
# Where the house's functions wait and hear.
TASKS_HEADER = "src/Utility/Data/PoolTasks.h"
QT_LOCK = re.compile(
    r"\bQ(Mutex|MutexLocker|RecursiveMutex|BasicMutex|ReadWriteLock|ReadLocker|WriteLocker|WaitCondition|Semaphore"
    r"|SemaphoreReleaser)\b")


def first_argument(text, start):
    """The first top-level argument of the call whose '(' is at start."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
            if depth == 1:
                begin = i + 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return text[begin:i].strip()
        elif c == "," and depth == 1:
            return text[begin:i].strip()
    return ""


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def check_tasks(text, relative):
    faults = []
    relative = relative.replace(os.sep, "/")
    house = relative == TASKS_HEADER
    listed = relative in LISTED
    for match in START.finditer(text if not house else ""):
        argument = first_argument(text, match.end() - 1)
        if not POOL.match(argument):
            line = line_of(text, match.start())
            faults.append(f"{relative}:{line}: RunOnPool names no pool: {argument[:40]}")
    if not house and not listed:
        for match in FINISHED.finditer(text):
            faults.append(f"{relative}:{line_of(text, match.start())}: a task's finished() past WhenTaskEnds")
    return faults


def check_locks(text, relative):
    return [
        f"{relative}:{line_of(text, match.start())}: Qt's lock {match.group(0)}: the thread sanitizer does not see it"
        for match in QT_LOCK.finditer(text)
    ]


def read_code(path):
    with open(path, encoding="utf-8", errors="replace") as stream:
        return strip_comments(stream.read())


def check_file(path, relative):
    """Every fault of a file of src/."""
    text = read_code(path)
    return check_tasks(text, relative) + check_locks(text, relative)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    faults = faults_in(arguments.root, FOLDERS, check_file)
    faults += faults_in(
        arguments.root,
        [folder for folder in LOCK_FOLDERS if folder not in FOLDERS],
        lambda path, relative: check_locks(read_code(path), relative),
    )
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
