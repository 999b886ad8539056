#!/usr/bin/env python3
"""Checks that code outside the application object's own folder reaches the
application object through its interfaces, not by a cast to its class.

Pages, dialogs and the main window hold the application as
ApplicationExtended_Interface; what a dialog asks of the shell beyond the
model (help, the program's name) it asks through ShellServices_Interface.
A cast to Application is left only where a service exists on the
application object alone, and each such cast
- stands in a file listed in scripts/application-casts.txt, at most as
  often as the list says (a list whose casts went away fails too, so that
  it shrinks with them), and
- has a comment naming that service on one of the three lines above it
  ("... the application object's alone").
A helper that hides the cast (AsApplication) fails wherever it is written.
Casts are dynamic_cast, static_cast, reinterpret_cast, qobject_cast and
C casts to Application* or Application& (written ::Application too),
const or not on either side of the class or the pointer, and casts to a
name the tree makes for the class or its pointer (using App = Application,
typedef Application* AppPointer); comments are skipped. Files of src/ and
libraries/ are read; src/Application/Controller/ is the application
object's own.

Usage: scripts/check-application-casts.py [--root DIR]
Exit status 0 when every cast is listed and explained, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import strip_comments

FOLDERS = ["src", "libraries"]
OWN_FOLDER = "src/Application/Controller/"
SUFFIXES = (".cpp", ".h")
LIST = os.path.join("scripts", "application-casts.txt")
CLASS = r"(?:::)?\s*Application\b"
# A name made for the class (group 1) or for its pointer or reference
# (group 2): using Name = Application; typedef const Application* Name;
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*(?:const\s+)?" + CLASS + r"\s*(?:const\s*)?([*&]?)\s*(?:const\s*)?;"
                   r"|\btypedef\s+(?:const\s+)?" + CLASS + r"\s*(?:const\s*)?([*&]?)\s*(?:const\s*)?(\w+)\s*;")


def cast_pattern(classes, pointers):
    """Casts to the class (or a name made for it) by pointer or reference,
    and to a name made for its pointer."""
    names = "|".join([CLASS] + [r"\b" + re.escape(name) + r"\b" for name in sorted(classes)])
    target = r"(?:const\s+)?(?:" + names + r")\s*(?:const\s*)?[*&]\s*(?:const\s*)?"
    if pointers:
        target = (r"(?:" + target + r"|(?:const\s+)?(?:" + "|".join(r"\b" + re.escape(name) + r"\b"
                                                                 for name in sorted(pointers)) + r")\s*(?:const\s*)?)")
    return re.compile(r"\b(?:dynamic_cast|static_cast|reinterpret_cast|qobject_cast)\s*<\s*" + target + r"\s*>"
                      r"|\(\s*" + target + r"\s*\)")


HELPER = re.compile(r"\bAsApplication\b")
EXPLAINED = re.compile(r"//.*application object", re.IGNORECASE)
LINES_ABOVE = 3


def read_list(root):
    """{path: allowed count} and the faults of the list itself."""
    allowed = {}
    faults = []
    path = os.path.join(root, LIST)
    if not os.path.exists(path):
        return allowed, faults
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split(None, 2)
            if len(fields) < 3 or not fields[1].isdigit():
                faults.append(f"{LIST}:{number}: a row is a path, a count of casts and the service they reach")
                continue
            allowed[fields[0]] = int(fields[1])
    return allowed, faults


def aliases_of(texts):
    """The names the tree makes for the class and for its pointer."""
    classes, pointers = set(), set()
    for text in texts:
        for match in ALIAS.finditer(text):
            name, pointer = (match.group(1), match.group(2)) if match.group(1) else (match.group(4), match.group(3))
            (pointers if pointer else classes).add(name)
    return classes, pointers


def casts_of(raw, relative, cast):
    """The lines of the file's casts to the application class, and its
    faults (a cast without its comment, the hiding helper)."""
    text = strip_comments(raw)
    raw_lines = raw.split("\n")
    lines = []
    faults = []
    for match in cast.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        lines.append(line)
        above = raw_lines[max(0, line - 1 - LINES_ABOVE) : line - 1]
        if not any(EXPLAINED.search(entry) for entry in above):
            faults.append(f"{relative}:{line}: a cast to Application without a comment above naming the service "
                          "only the application object has")
    for match in HELPER.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        faults.append(f"{relative}:{line}: AsApplication hides a cast to Application: reach the interface instead")
    return lines, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    allowed, faults = read_list(arguments.root)
    files = {}
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(arguments.root, folder)):
            for name in sorted(names):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as stream:
                    files[os.path.relpath(path, arguments.root).replace(os.sep, "/")] = stream.read()
    cast = cast_pattern(*aliases_of(strip_comments(raw) for raw in files.values()))
    found = {}
    for relative, raw in sorted(files.items()):
        if relative.startswith(OWN_FOLDER):
            continue
        lines, file_faults = casts_of(raw, relative, cast)
        faults.extend(file_faults)
        if lines:
            found[relative] = lines
    for relative, lines in sorted(found.items()):
        limit = allowed.get(relative, 0)
        if len(lines) > limit:
            where = ", ".join(str(line) for line in lines)
            faults.append(f"{relative}: {len(lines)} casts to Application (lines {where}), {limit} listed in {LIST}: "
                          "reach ApplicationExtended_Interface or ShellServices_Interface")
    for relative, limit in sorted(allowed.items()):
        count = len(found.get(relative, []))
        if count < limit:
            faults.append(f"{LIST}: {relative} lists {limit} casts to Application, {count} remain: lower the count")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
