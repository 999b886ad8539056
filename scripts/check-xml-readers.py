#!/usr/bin/env python3
"""Checks that every XML parse of the program is checked first.

An XML parse is a QDomDocument::setContent call, or a QXmlStreamReader or
QXmlSimpleReader made, in a C++ file under src/ or libraries/. The file of
each must call XmlText::DocumentError (src/Utility/Controller/XmlText.*),
which refuses a document type declaration that declares anything and a
document nested or sized past the bounds, before the parse: a parse on an
earlier line than the file's first check counts as unchecked. XmlText's own
files are the check and are left out.

Usage: scripts/check-xml-readers.py [--root DIR] [--list]
--list prints every parse found with the line of the check before it.
Exit status 0 when every parse is checked, 1 otherwise.
"""

import argparse
import os
import re
import sys

FOLDERS = ["src", "libraries"]
OWN = {os.path.join("src", "Utility", "Controller", "XmlText.cpp"),
       os.path.join("src", "Utility", "Controller", "XmlText.h")}
PARSE = re.compile(r"\bsetContent\s*\(|\bQXmlStreamReader\s+\w+\s*[({;]|\bQXmlSimpleReader\b")
CHECK = re.compile(r"\bXmlText::DocumentError\s*\(")
COMMENT = re.compile(r"^\s*//")


def parses(root):
    """(path, line, check line or None) of every parse under root."""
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
                checks = [n for n, line in enumerate(lines, 1) if CHECK.search(line) and not COMMENT.match(line)]
                for number, line in enumerate(lines, 1):
                    if COMMENT.match(line) or not PARSE.search(line):
                        continue
                    before = [n for n in checks if n <= number]
                    found.append((path, number, before[-1] if before else None))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--list", action="store_true")
    arguments = parser.parse_args()
    found = parses(arguments.root)
    failed = [entry for entry in found if entry[2] is None]
    if arguments.list:
        for path, line, check in found:
            print(f"{path}:{line}: " + (f"checked at line {check}" if check else "unchecked"))
    for path, line, _ in failed:
        print(f"{path}:{line}: an XML parse without XmlText::DocumentError before it", file=sys.stderr)
    print(f"check-xml-readers: {len(found)} parses, {len(failed)} unchecked")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
