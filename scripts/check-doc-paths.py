#!/usr/bin/env python3
"""Checks that every file or folder a note names exists in the clone.

A name counts as a path where a note writes it in backticks and it holds a
"/" (`src/Venue/`, `tests/support/FocusWalk.h`) or ends in a file's
extension (`Registered.h`); a name with a placeholder, a glob, a call or an
option (`libraries/<Series>/`, `*.h`, `Foo::Bar`, `-DX=ON`) is none. A path
is looked up from the root of the clone and from the build's include
folders (`src/`, `libraries/`), a class's path without its extension as its
header; a bare file name must be the name of some file of the clone.

A member a note names beside a file, `Class::Member` (`path`) or
`Class::Member` in `path` (the line may wrap between them), must be in that
file or in the header or source of the same name beside it: written as
`Class::Member`, or as `Member(` in a file that declares the class, struct
or namespace `Class`, each as a whole name (`Class::MemberOf` holds no
`Class::Member`).

Usage: scripts/check-doc-paths.py [--root DIR] NOTE...
Exit status 0 when every path exists and holds the members named with it,
1 otherwise.
"""

import argparse
import os
import re
import sys

CODE = re.compile(r"`([^`\n]+)`")
EXTENSIONS = (".h", ".hpp", ".cpp", ".py", ".sh", ".txt", ".cmake", ".md", ".json", ".qss", ".qrc", ".ui", ".htm")
NOT_A_PATH = re.compile(r"[\s<>*?()=:,$\[\]{}]")
INCLUDE_DIRS = ("", "src", "libraries")
# `Class::Member` and the path named right after it, in parentheses or after
# "in"; any whitespace (a wrapped line) between.
MEMBER_BESIDE_PATH = re.compile(
    r"`([A-Za-z_][A-Za-z0-9_]*)::(~?[A-Za-z_][A-Za-z0-9_]*)`\s*(?:\(\s*|in\s+)`([^`\s]+)`")
SKIPPED = {".git", "build"}


def named_paths(text):
    """(line, name) of every name in backticks that is a path."""
    for number, line in enumerate(text.splitlines(), 1):
        for match in CODE.finditer(line):
            name = match.group(1)
            if NOT_A_PATH.search(name) or name.startswith(("-", ".", "http")):
                continue
            if "/" in name or name.endswith(EXTENSIONS):
                yield number, name


def file_names(root):
    names = set()
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = [d for d in subdirs if d not in SKIPPED and not d.startswith("build")]
        names.update(files)
    return names


def exists(root, name, names):
    if "/" not in name:
        return name in names
    # A class named by its path without the extension stands for its header.
    return any(os.path.exists(os.path.join(root, base, name.rstrip("/")))
               or os.path.exists(os.path.join(root, base, name + ".h")) for base in INCLUDE_DIRS)


def member_places(text):
    """(line, class, member, path) of every member named beside a file."""
    for match in MEMBER_BESIDE_PATH.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1), match.group(2), match.group(3)


def unit_files(root, name):
    """The file a path names and the header and source of its name beside
    it, as far as they exist."""
    files = []
    for base in INCLUDE_DIRS:
        full = os.path.join(root, base, name)
        if os.path.isfile(full):
            stem = os.path.splitext(full)[0]
            files.append(full)
            files.extend(stem + ext for ext in (".h", ".cpp") if stem + ext != full and os.path.isfile(stem + ext))
            break
    return files


def holds_member(root, name, cls, member):
    declares = re.compile(r"\b(?:class|struct|namespace)\s+" + re.escape(cls) + r"\b")
    called = re.compile(r"(?<![\w~])" + re.escape(member) + r"\s*\(")
    # The whole name: a member renamed to a longer one that begins with it
    # holds it no more.
    qualified = re.compile(r"(?<![\w:])" + re.escape(f"{cls}::{member}") + r"(?!\w)")
    for path in unit_files(root, name):
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        if qualified.search(text) or (declares.search(text) and called.search(text)):
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("notes", nargs="+")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    names = file_names(root)
    missing = []
    count = 0
    for note in args.notes:
        path = note if os.path.isabs(note) else os.path.join(root, note)
        with open(path, encoding="utf-8") as stream:
            text = stream.read()
        for number, name in named_paths(text):
            count += 1
            if not exists(root, name, names):
                missing.append(f"{note}:{number}: names {name}, which the clone does not hold")
        for number, cls, member, name in member_places(text):
            count += 1
            if unit_files(root, name) and not holds_member(root, name, cls, member):
                missing.append(f"{note}:{number}: names {cls}::{member} in {name}, which does not hold it")
    for line in missing:
        print(line)
    if missing:
        print(f"note paths: {len(missing)} of {count} named paths and members missing")
        return 1
    print(f"note paths: all {count} named paths and members exist")
    return 0


if __name__ == "__main__":
    sys.exit(main())
