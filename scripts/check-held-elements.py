#!/usr/bin/env python3
"""Checks that the venue page and the shared views hold venue elements only
through HeldElements or a guarded pointer, reading the compiler's syntax
tree.

A panel, view or tool that keeps an element past the turn it was given it
in must never reach it once it is freed: a venue's clear deletes its
elements with its signals blocked, so a holder is not always told. The
element classes are RoomObject and every class derived from it, as clang
sees them in the units of src/Venue and src/SharedViews/UI. Every data member declared in a file
of src/Venue/UI or src/SharedViews/UI (a header's or a .cpp's class,
whatever its name) fails when its type, as the compiler resolves it
(aliases and typedefs followed), holds an element class by a raw pointer:
alone, or in a list, vector, map or set. What passes: HeldElements,
QPointer, an element held as the identity key of a set or a map (a pointer
to const, never read through), and an item's own element in an item's
header (*Item.h: the view deletes the item as its element goes). A
lambda's captures are no members.

Usage: scripts/check-held-elements.py [--root DIR] [--build DIR]
Exit status 0 when no member holds an element by a raw pointer, 1
otherwise.
"""

import argparse
import os
import re
import sys

import syntax_tree

HOLDERS = ["src/Venue/UI", "src/SharedViews/UI"]
ELEMENTS = ["src/Venue"]
MATCHERS = [
    'cxxRecordDecl(isDefinition(), isSameOrDerivedFrom(hasName("RoomObject"))).bind("element")',
    # A lambda's captures are no members (a connection's receiver goes with
    # its sender).
    'fieldDecl(isExpansionInFileMatching("/src/(Venue|SharedViews)/UI/"), unless(isInstantiated()),'
    ' unless(hasParent(cxxRecordDecl(isLambda())))).bind("field")',
]


def raw_holds(member_type, classes):
    """The element classes member_type holds by a raw pointer, less the
    forms that pass."""
    text = re.sub(r"QPointer<[^<>]*>", "Guarded", member_type)
    text = re.sub(r"\b(QSet|QHash|QMap|std::set|std::unordered_set|std::map|std::unordered_map)\s*<\s*const\s+[\w:]+\s*\*",
                  r"\1<Key", text)
    return sorted({name.split("::")[-1] for name in re.findall(r"([\w:]+)\s*(?:const\s*)?\*", text)
                   if name.split("::")[-1] in classes})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, ".."))
    parser.add_argument("--build", default=None)
    arguments = parser.parse_args()
    root = os.path.realpath(arguments.root)
    build = arguments.build or os.path.join(root, "build")
    sources = syntax_tree.units(root, build, ELEMENTS + HOLDERS)
    if sources is None:
        print(f"{build}/compile_commands.json: none; the check reads the build's units (configure first)",
              file=sys.stderr)
        return 1
    matches, faults = syntax_tree.run(build, sources, MATCHERS)
    classes = set()
    fields = {}
    for _, _, match in matches:
        if "element" in match:
            name = re.search(r"\b(?:class|struct) (\w+)", match["element"].text)
            if name:
                classes.add(name.group(1))
        if "field" in match:
            node = match["field"]
            path, line = match.get("@field") or syntax_tree.location(node)
            types = re.findall(r"'([^']*)'", node.text)
            if types:
                fields[(path, line)] = types[-1]
    if len(classes) < 2:
        faults.append(f"check-held-elements.py: no element classes derived from RoomObject in the units of {ELEMENTS}")
    for (path, line), member_type in sorted(fields.items()):
        held = raw_holds(member_type, classes)
        if not held:
            continue
        single = re.fullmatch(r"\s*(?:const\s+)?[\w:]+\s*\*\s*(?:const\s*)?", member_type) is not None
        if os.path.basename(path).endswith("Item.h") and single:
            continue
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        faults.append(f"{relative}:{line}: holds {', '.join(held)} by a raw pointer ({member_type}); hold elements "
                      "through HeldElements or QPointer")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
