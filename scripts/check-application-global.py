#!/usr/bin/env python3
"""Checks that the venue page and the shared views reach the application
only through the one they were given, never through its global.

The venue page's commands hold the venue they were built for, and its
views, rulers, panels and items the application the page gives them; the
shared views take the look and the units through the toolkit's settings.
The application's global (ApplicationInstance) would let one of them
follow another application than its page's, or act on a project opened
since. Every file of src/Venue/UI and src/SharedViews/UI that names
ApplicationInstance fails with its line: its header included, a call, a
using-declaration. Comments are skipped. There is no listed exception.

Usage: scripts/check-application-global.py [--root DIR]
Exit status 0 when no such file names the global, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import faults_in, report, strip_comments

FOLDERS = ["src/Venue/UI", "src/SharedViews/UI"]
GLOBAL = re.compile(r"\bApplicationInstance\b")


def check_file(path, relative):
    with open(path, encoding="utf-8", errors="replace") as stream:
        text = strip_comments(stream.read())
    return [
        f"{relative}:{number}: names the application's global ApplicationInstance"
        " (use the application or the venue the page, view or command was given)"
        for number, line in enumerate(text.splitlines(), start=1)
        if GLOBAL.search(line)
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    if not any(os.path.isdir(os.path.join(arguments.root, folder)) for folder in FOLDERS):
        print(f"check-application-global.py: none of {', '.join(FOLDERS)} under {arguments.root}", file=sys.stderr)
        return 1
    return report(faults_in(arguments.root, FOLDERS, check_file))


if __name__ == "__main__":
    sys.exit(main())
