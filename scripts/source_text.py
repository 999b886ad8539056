"""What the source-tree checks share in reading a C++ file."""

import os
import sys


def strip_comments(text):
    """The text with // and /* */ comments blanked, strings kept, so that
    line numbers stay."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            out.append("".join("\n" if c == "\n" else " " for c in text[i:end]))
            i = end
        elif text[i] == '"':
            end = i + 1
            while end < len(text) and text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            out.append(text[i : end + 1])
            i = end + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def sources(root, folder, suffixes=(".cpp", ".h")):
    """(path, path relative to root) of every file of folder under root
    whose name ends in one of suffixes, in a stable order."""
    for directory, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if name.endswith(suffixes):
                path = os.path.join(directory, name)
                yield path, os.path.relpath(path, root)


def faults_in(root, folders, check_file):
    """Every fault check_file(path, relative) finds in the files of
    folders under root."""
    return [
        fault
        for folder in folders
        for path, relative in sources(root, folder)
        for fault in check_file(path, relative)
    ]


def report(faults):
    """Prints faults to stderr; the check's exit code."""
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0
