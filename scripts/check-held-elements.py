#!/usr/bin/env python3
"""Checks that the venue page and the shared views hold venue elements only
through HeldElements or a guarded pointer.

A panel, view or tool that keeps an element past the turn it was given it
in must never reach it once it is freed: a venue's clear deletes its
elements with its signals blocked, so a holder is not always told. The
element classes are found from the code (every class of src/Venue/Data
that derives from RoomObject, directly or through another). In the
headers of src/Venue/UI and src/SharedViews/UI a member that holds one of
them by a raw pointer fails: alone, or in a list, vector, map or set. What
passes: HeldElements, QPointer, an element held as the identity key of a
set or a map (const, never read through), and an item's own element in an
item's header (*Item.h: the view deletes the item as its element goes).
Comments are skipped.

Usage: scripts/check-held-elements.py [--root DIR]
Exit status 0 when no member holds an element by a raw pointer, 1
otherwise.
"""

import argparse
import os
import re
import sys

from source_text import faults_in, report, sources, strip_comments

DATA = "src/Venue/Data"
FOLDERS = ["src/Venue/UI", "src/SharedViews/UI"]
CLASS = re.compile(r"\bclass\s+(?:[A-Z0-9_]+_EXPORT\s+)?(\w+)(?:\s+final)?\s*:\s*([^{;]+)\{")
BASE = re.compile(r"(?:public|protected|private)?\s*(?:virtual\s+)?(\w+)")
# A member declaration: a type, then a name of the house's m_ form.
MEMBER = re.compile(r"^[ \t]+((?:[\w:<>,*&\s]|\([^)]*\))+?)\s*\bm_\w+\s*(?:=[^;]*|\{[^;]*\})?;", re.MULTILINE)


def element_classes(root):
    """RoomObject and every class of the venue's data derived from it."""
    bases = {}
    for path, _ in sources(root, DATA, (".h",)):
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = strip_comments(stream.read())
        for match in CLASS.finditer(text):
            bases[match.group(1)] = [base.group(1) for base in BASE.finditer(match.group(2))]
    found = {"RoomObject"}
    grew = True
    while grew:
        grew = False
        for name, parents in bases.items():
            if name not in found and any(parent in found for parent in parents):
                found.add(name)
                grew = True
    return found


def raw_holds(member_type, classes):
    """The element classes member_type holds by a raw pointer, less the
    forms that pass."""
    # A guarded pointer holds nothing raw.
    text = re.sub(r"QPointer\s*<[^<>]*>", "Guarded", member_type)
    # The identity key of a set or a map.
    text = re.sub(r"\b(QSet|QHash|QMap|std::set|std::unordered_set|std::map|std::unordered_map)\s*<\s*const\s+\w+\s*\*",
                  r"\1<Key", text)
    return sorted({name for name in re.findall(r"\b(\w+)\s*(?:const\s*)?\*", text) if name in classes})


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def checker(classes):
    def check_file(path, relative):
        if not relative.endswith(".h"):
            return []
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = strip_comments(stream.read())
        item = os.path.basename(relative).endswith("Item.h")
        faults = []
        for match in MEMBER.finditer(text):
            member_type = match.group(1)
            held = raw_holds(member_type, classes)
            if not held:
                continue
            single = re.fullmatch(r"\s*(?:const\s+)?\w+\s*\*\s*", member_type) is not None
            if item and single:
                continue
            faults.append(f"{relative}:{line_of(text, match.start(1))}: holds {', '.join(held)} by a raw pointer"
                          " (hold elements through HeldElements or QPointer)")
        return faults

    return check_file


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    classes = element_classes(arguments.root)
    if len(classes) < 2:
        print(f"check-held-elements.py: no element classes found under {DATA}", file=sys.stderr)
        return 1
    return report(faults_in(arguments.root, FOLDERS, checker(classes)))


if __name__ == "__main__":
    sys.exit(main())
