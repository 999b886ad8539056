#!/usr/bin/env python3
"""Checks that every task the program starts on a thread pool names its
pool, and that no code of src/ uses Qt's global pool.

Qt converts a large picture in slices on its global pool and waits for them
on the painting thread: a calculation there would hold a printout's
preview (and any paint of such a picture) until it ends. So the program's
tasks run on its own pools (CalculationPool() for calculations,
BackgroundPool() for work that waits, or a pool a class owns), named where
each task is started:
- a QtConcurrent::run call whose first argument is no pool (a function or a
  lambda: Qt then takes its global pool) fails, and so does any other
  QtConcurrent call (map, mapped, filter, filtered: they have no pool);
- QThreadPool::globalInstance fails wherever it is written;
- a task on CalculationPool() whose call does not lower its thread
  (ThreadPriority::RunAsCalculation, in the task's own lambda) fails: a
  thread of the pool that took such a task first would sum a map beside
  the GUI thread at its priority.
Comments are skipped.

Usage: scripts/check-pools.py [--root DIR]
Exit status 0 when every task names its pool, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import strip_comments

FOLDERS = ["src"]
SUFFIXES = (".cpp", ".h")
CONCURRENT = re.compile(r"\bQtConcurrent::(\w+)\s*(?:<[^<>()]*>)?\s*\(")
GLOBAL = re.compile(r"\bQThreadPool::globalInstance\b")
# A pool as the first argument: &Pool(), &m_pool, a pool pointer's name.
POOL = re.compile(r"^(&\s*\w+\s*\(\s*\)|&\s*(m_)?\w*[Pp]ool\w*|\w*[Pp]ool\w*)$")
CALCULATION_POOL = re.compile(r"^&\s*CalculationPool\s*\(\s*\)$")
LOWERED = re.compile(r"\bThreadPriority::RunAsCalculation\s*\(")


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


def call_text(text, start):
    """The text of the call whose '(' is at start, to its closing ')'."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] in "([{":
            depth += 1
        elif text[i] in ")]}":
            depth -= 1
            if depth == 0:
                return text[start : i + 1]
    return text[start:]


def check_file(path, relative):
    with open(path, encoding="utf-8", errors="replace") as stream:
        text = strip_comments(stream.read())
    faults = []
    for match in CONCURRENT.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        if match.group(1) != "run":
            faults.append(f"{relative}:{line}: QtConcurrent::{match.group(1)} runs on Qt's global pool")
            continue
        argument = first_argument(text, match.end() - 1)
        if not POOL.match(argument):
            faults.append(f"{relative}:{line}: QtConcurrent::run names no pool (Qt's global pool): {argument[:40]}")
        elif CALCULATION_POOL.match(argument) and not LOWERED.search(call_text(text, match.end() - 1)):
            faults.append(f"{relative}:{line}: a task on CalculationPool() that does not lower its thread "
                          f"(ThreadPriority::RunAsCalculation)")
    for match in GLOBAL.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        faults.append(f"{relative}:{line}: Qt's global pool")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    faults = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(arguments.root, folder)):
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    path = os.path.join(directory, name)
                    faults.extend(check_file(path, os.path.relpath(path, arguments.root)))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
