#!/usr/bin/env python3
"""Checks that each door of the program is the only way to what it guards,
by what the compiled program calls rather than by how a line spells it.

A door is one function or class that guards a kind of call: an SQL
connection or an SQLite handle on a file from outside, a combo box, an XML
parse, a thread or a pool's start, a message box's question, the
application's global. The doors, and the objects allowed past each, are
the one table scripts/doors.txt (its head says how a row reads).

The check reads the symbols every object of the build refers to (nm over
the objects compile_commands.json names, in parallel) and fails on a
reference to a door's symbols from the object of any source of src/,
libraries/ or platform/ that is neither the door's own nor allowed by a
row of the table. A reference is a reference however the source spelled
it: through an alias, a template, a macro, a function pointer, a form's
generated code or a header's inline function. A door whose symbols are
`string:` reads the text the object holds (its literals, UTF-8 or
UTF-16) instead. An allowed row whose object no longer refers to the door,
a row whose source is gone, and a row without its reason fail too, so
that the table does not outlive its reasons.

The objects must be built: a source of those folders whose object is
missing fails the check (build first; scripts/run-tests.sh does).

A table may hold a second kind of row, a rule of what an object that
refers to some symbols must refer to besides: an object that formats a
value in the display units, say, must also read the units in force or
hear their change. An object that refers to the first and to none of the
second fails, unless a row allows it; an allowed row whose object no
longer needs allowing fails as above.

Usage: scripts/check-doors.py [--root DIR] [--build DIR] [--table FILE]
       [--list]
--list prints every door's references, allowed or not.
Exit status 0 when every reference takes its door, 1 otherwise.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FOLDERS = ("src/", "libraries/", "platform/")
TABLE = "scripts/doors.txt"
STRING = "string:"


class Door:
    """A door (reads is None), or a rule: an object that refers to the
    symbols refers to reads too."""

    def __init__(self, name, own, symbols, reason, number, reads=None):
        self.name = name
        self.own = own
        self.number = number
        self.reason = reason
        self.text = symbols.startswith(STRING)
        pattern = symbols[len(STRING):] if self.text else symbols
        self.pattern = re.compile(pattern.encode() if self.text else pattern)
        self.reads = re.compile(reads) if reads is not None else None
        self.allowed = {}


def read_table(path, relative):
    """The doors of the table at path (relative, as its faults name it) by
    name, and the faults of its rows."""
    doors, faults = {}, []
    if not os.path.exists(path):
        return doors, [f"{relative}: no table of doors"]
    with open(path, encoding="utf-8") as stream:
        rows = [(number, line.split(None, 4 if line.startswith(("door ", "follows ")) else 2))
                for number, line in enumerate(stream, 1) if line.strip() and not line.lstrip().startswith("#")]
    for number, fields in rows:
        if fields[0] == "follows":
            if len(fields) < 5:
                faults.append(f"{relative}:{number}: a rule row is: follows NAME SYMBOLS READS what it holds")
                continue
            try:
                doors[fields[1]] = Door(fields[1], "-", fields[2], fields[4].strip(), number, reads=fields[3])
            except re.error as error:
                faults.append(f"{relative}:{number}: the rule's symbols are no regular expression: {error}")
            continue
        if fields[0] != "door":
            continue
        if len(fields) < 5:
            faults.append(f"{relative}:{number}: a door row is: door NAME OWN-SOURCE SYMBOLS what it guards")
            continue
        try:
            doors[fields[1]] = Door(fields[1], fields[2], fields[3], fields[4].strip(), number)
        except re.error as error:
            faults.append(f"{relative}:{number}: the door's symbols are no regular expression: {error}")
    for number, fields in rows:
        if fields[0] in ("door", "follows"):
            continue
        if len(fields) < 3 or not fields[2].strip():
            faults.append(f"{relative}:{number}: an allowed row is: DOOR SOURCE reason")
        elif fields[0] not in doors:
            faults.append(f"{relative}:{number}: no door named {fields[0]}")
        else:
            doors[fields[0]].allowed[fields[1]] = number
    return doors, faults


def objects_of(root, build):
    """(source relative to root, object path) of every object the build
    compiles from src/, libraries/ and platform/."""
    commands = os.path.join(build, "compile_commands.json")
    if not os.path.exists(commands):
        return None
    root = os.path.realpath(root)
    found = []
    with open(commands, encoding="utf-8") as stream:
        for entry in json.load(stream):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            relative = os.path.relpath(source, root).replace(os.sep, "/")
            if not relative.startswith(FOLDERS):
                continue
            output = entry.get("output")
            if output is None:
                match = re.search(r"(?:^|\s)-o\s+(\S+)", entry.get("command", ""))
                output = match.group(1) if match else None
            if output is None and "arguments" in entry:
                arguments = entry["arguments"]
                output = arguments[arguments.index("-o") + 1] if "-o" in arguments else None
            if output:
                found.append((relative, os.path.join(entry["directory"], output)))
    return sorted(found)


def references(path, text_doors):
    """The demangled names the object refers to, and its bytes when a door
    reads the text."""
    result = subprocess.run(["nm", "-C", "--undefined-only", path], capture_output=True, text=True)
    names = [line.split(" U ", 1)[1] for line in result.stdout.splitlines() if " U " in line]
    data = b""
    if text_doors:
        with open(path, "rb") as stream:
            data = stream.read()
        # UTF-16 text of ASCII letters reads as the letters once the zero
        # bytes go.
        data = data + b"\n" + data.replace(b"\x00", b"")
    return result.returncode, names, data


def matches(door, names, data):
    if door.text:
        return [match.group(0).decode("latin-1") for match in door.pattern.finditer(data)][:1]
    return sorted({name for name in names if door.pattern.search(name)})


def allowed_by(door, source):
    if source == door.own:
        return True
    return any(source == path or (path.endswith("/") and source.startswith(path)) for path in door.allowed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, ".."))
    parser.add_argument("--build", default=None)
    parser.add_argument("--table", default=None)
    parser.add_argument("--list", action="store_true")
    arguments = parser.parse_args()
    root = arguments.root
    build = arguments.build or os.path.join(root, "build")
    table = arguments.table or os.path.join(root, TABLE)
    table_name = os.path.relpath(table, root).replace(os.sep, "/")
    doors, faults = read_table(table, table_name)
    objects = objects_of(root, build)
    if objects is None:
        faults.append(f"{build}/compile_commands.json: none; the check reads the built objects (build first)")
        return report(faults)
    missing = [source for source, path in objects if not os.path.exists(path)]
    if missing:
        faults.append(f"{len(missing)} objects are not built (the first: {missing[0]}); the check reads the built "
                      "objects (build first)")
        return report(faults)
    text_doors = any(door.text for door in doors.values())
    with ThreadPoolExecutor(max_workers=min(16, os.cpu_count() or 4)) as pool:
        read = list(pool.map(lambda item: references(item[1], text_doors), objects))
    referring = {name: set() for name in doors}
    for (source, path), (status, names, data) in zip(objects, read):
        if status != 0:
            faults.append(f"{source}: nm cannot read its object {path}")
            continue
        for door in doors.values():
            found = matches(door, names, data)
            if not found:
                continue
            if door.reads is not None and any(door.reads.search(name) for name in names):
                if arguments.list:
                    print(f"{door.name}: {source} (reads): {'; '.join(found)}")
                continue
            referring[door.name].add(source)
            allowed = allowed_by(door, source)
            if arguments.list:
                print(f"{door.name}: {source}{' (allowed)' if allowed else ''}: {'; '.join(found)}")
            if allowed:
                continue
            if door.reads is None:
                faults.append(f"{source}: refers to {'; '.join(found)} past the door {door.name} "
                              f"({door.own}); go through the door, or allow it in {table_name} with its reason")
            else:
                faults.append(f"{source}: refers to {'; '.join(found)} and to nothing of {door.reads.pattern} "
                              f"(the rule {door.name}: {door.reason}); read or hear it there, or allow it in "
                              f"{table_name} with its reason")
    for door in doors.values():
        if door.own != "-" and not os.path.exists(os.path.join(root, door.own)):
            faults.append(f"{table_name}:{door.number}: the door {door.name}'s own source {door.own} is gone")
        for path, number in sorted(door.allowed.items(), key=lambda item: item[1]):
            if not os.path.exists(os.path.join(root, path)):
                faults.append(f"{table_name}:{number}: {path} is gone; the row goes")
            elif not any(source == path or (path.endswith("/") and source.startswith(path))
                         for source in referring[door.name]):
                what = "the door" if door.reads is None else "the rule"
                faults.append(f"{table_name}:{number}: {path} no longer refers to {what} {door.name}'s symbols"
                              f"{'' if door.reads is None else ' without its reads'}; the row goes")
    if not faults:
        print(f"check-doors: {len(objects)} objects, {len(doors)} doors and rules of {table_name}, every reference "
              "through its door")
    return report(faults)


def report(faults):
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
