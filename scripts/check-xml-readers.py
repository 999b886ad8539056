#!/usr/bin/env python3
"""Checks that every XML document is read through the one door.

The one reading of a document from outside is XmlText::Read
(src/Utility/Controller/XmlText.*): it decodes the bytes once, checks the
parser's own tokens of that text (its type declaration, depth and errors)
and builds the DOM from the same text, read the same way. Any other parse
in a C++ file under src/ or libraries/ is a second door, whose reading the
check does not see: a QDomDocument::setContent call, a QXmlStreamReader,
QXmlSimpleReader or QXmlInputSource made or named. XmlText's own files are
the door and are left out; comments and include lines are no parses.

Usage: scripts/check-xml-readers.py [--root DIR] [--list]
--list prints every parse found.
Exit status 0 when no parse stands outside the door, 1 otherwise.
"""

import argparse
import os
import re
import sys

FOLDERS = ["src", "libraries"]
OWN = {os.path.join("src", "Utility", "Controller", "XmlText.cpp"),
       os.path.join("src", "Utility", "Controller", "XmlText.h")}
PARSE = re.compile(r"\bsetContent\s*\(|\bQXmlStreamReader\b|\bQXmlSimpleReader\b|\bQXmlInputSource\b")
SKIPPED = re.compile(r"^\s*(//|#\s*include\b)")


def parses(root):
    """(path, line) of every parse under root outside the door."""
    found = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(directory, name)
                path = os.path.relpath(full, root)
                if path in OWN:
                    continue
                with open(full, encoding="utf-8", errors="replace") as stream:
                    lines = stream.read().splitlines()
                for number, line in enumerate(lines, 1):
                    if not SKIPPED.match(line) and PARSE.search(line.split("//")[0]):
                        found.append((path, number))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--list", action="store_true")
    arguments = parser.parse_args()
    found = parses(arguments.root)
    for path, line in found:
        print(f"{path}:{line}: an XML parse outside XmlText::Read", file=sys.stderr)
    print(f"check-xml-readers: {len(found)} parses outside the one reading")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
