#!/usr/bin/env python3
"""Checks that every task the program starts goes through RunOnPool and
names its pool, that its end is waited for and heard only through the
house's functions, and that no code shares data under Qt's own locks.

Qt converts a large picture in slices on its global pool and waits for them
on the painting thread: a calculation there would hold a printout's
preview (and any paint of such a picture) until it ends. So the program's
tasks run on its own pools (CalculationPool() for calculations,
BackgroundPool() for work that waits, or a pool a class owns), named where
each task is started. Qt orders a task's start, its end and its waiters in
its own library, which the thread sanitizer does not see into; RunOnPool,
Await and WhenTaskEnds (src/Utility/Data/PoolTasks.h) tell it. In src/:
- QtConcurrent::run fails (RunOnPool starts a task, and runs one on
  CalculationPool() below the GUI thread), and so does any other
  QtConcurrent call (map, mapped, filter, filtered: they have no pool);
- a RunOnPool call whose first argument is no pool fails;
- QThreadPool::globalInstance fails wherever it is written;
- a future's waitForFinished() and a connection to a future watcher's
  finished fail outside PoolTasks.h (Await and WhenTaskEnds wait and hear).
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

FOLDERS = ["src"]
LOCK_FOLDERS = ["src", "libraries", "platform", "tools", "bench"]
CONCURRENT = re.compile(r"\bQtConcurrent::(\w+)\s*(?:<[^<>()]*>)?\s*\(")
START = re.compile(r"\bRunOnPool\s*(?:<[^<>()]*>)?\s*\(")
GLOBAL = re.compile(r"\bQThreadPool::globalInstance\b")
# A pool as the first argument: Pool(), m_pool, *pool, a pool's name.
POOL = re.compile(r"^(\w+\s*\(\s*\)|\*?\s*(m_)?\w*[Pp]ool\w*)$")
WAIT = re.compile(r"\bwaitForFinished\s*\(\s*\)")
FINISHED = re.compile(r"\bQFutureWatcher(?:Base|\s*<[^;{}]*?>)::finished\b")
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
    house = relative.replace(os.sep, "/") == TASKS_HEADER
    for match in CONCURRENT.finditer(text):
        line = line_of(text, match.start())
        if match.group(1) != "run":
            faults.append(f"{relative}:{line}: QtConcurrent::{match.group(1)} runs on Qt's global pool")
        else:
            faults.append(f"{relative}:{line}: QtConcurrent::run starts a task past RunOnPool")
    for match in START.finditer(text if not house else ""):
        argument = first_argument(text, match.end() - 1)
        if not POOL.match(argument):
            line = line_of(text, match.start())
            faults.append(f"{relative}:{line}: RunOnPool names no pool: {argument[:40]}")
    for match in GLOBAL.finditer(text):
        faults.append(f"{relative}:{line_of(text, match.start())}: Qt's global pool")
    if not house:
        for match in WAIT.finditer(text):
            faults.append(f"{relative}:{line_of(text, match.start())}: waitForFinished() past Await")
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
