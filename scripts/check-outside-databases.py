#!/usr/bin/env python3
"""Checks that every Qt SQL connection of the program on a database it did
not make in this run goes through the one door, OutsideDatabase::Open
(src/Project/Controller/OutsideDatabase.cpp), which guards the connection
(defensive mode, no trusted schema, a step budget, the walk over the schema)
before any statement runs on it.

In src/, a call of addDatabase fails outside the door's file, but in the
files listed with their count of calls and their reason in
scripts/own-databases.txt: those make connections on files the program
makes itself (a save's new file). A listed file whose calls are more or
fewer than its count fails too, so that no new connection hides behind an
entry and the list does not outlive its reason. Comments are skipped.

Usage: scripts/check-outside-databases.py [--root DIR]
Exit status 0 when every connection takes its door, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import faults_in, report, strip_comments

FOLDERS = ["src"]
DOOR = "src/Project/Controller/OutsideDatabase.cpp"
LIST = "scripts/own-databases.txt"
CALL = re.compile(r"\baddDatabase\s*\(")


def listed_files(root):
    """The files of the list, by path relative to root."""
    path = os.path.join(root, LIST)
    if not os.path.exists(path):
        return {}
    files = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            count = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else -1
            files[parts[0]] = (number, count, parts[2] if len(parts) > 2 else "")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    listed = listed_files(arguments.root)
    calls = {}
    faults = []

    def check_file(path, relative):
        relative = relative.replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = strip_comments(stream.read())
        found = []
        for match in CALL.finditer(text):
            calls[relative] = calls.get(relative, 0) + 1
            if relative == DOOR or relative in listed:
                continue
            line = text.count("\n", 0, match.start()) + 1
            found.append(f"{relative}:{line}: a connection past OutsideDatabase::Open")
        return found

    faults += faults_in(arguments.root, FOLDERS, check_file)
    for relative, (number, count, reason) in sorted(listed.items()):
        if count < 0 or not reason:
            faults.append(f"{LIST}:{number}: {relative} is listed without its count of calls and its reason")
        elif calls.get(relative, 0) != count:
            faults.append(f"{LIST}:{number}: {relative} makes {calls.get(relative, 0)} connections, listed {count}")
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
