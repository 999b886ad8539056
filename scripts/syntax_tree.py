"""What the checks that read the compiler's syntax tree share: the build's
commands (compile_commands.json), clang-query run over translation units in
parallel with the build's own flags, and its dumps read back as trees.

clang-query parses each unit as clang does and matches the tree, so a name
reached through an alias, a template, a macro or a header counts as what
it is; the checks read what it binds, never the lines of a file."""

import json
import os
import re
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

TOOL = "clang-query"
# A unit's matches per process: few enough that the processes share the
# machine's cores.
UNITS_PER_RUN = 6


class Node:
    """A node of a dump: its kind, the rest of its line, its children."""

    def __init__(self, kind, text):
        self.kind = kind
        self.text = text
        self.children = []

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


def included_files(build):
    """{source: every file its unit read} from the build's own record of
    each object's dependencies (ninja -t deps), for the units built so far;
    {} where the build keeps none."""
    if shutil.which("ninja") is None or not os.path.exists(os.path.join(build, "build.ninja")):
        return {}
    result = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    found = {}
    current = None
    for line in result.stdout.splitlines():
        if line and not line.startswith(" "):
            current = []
            found[line.split(":", 1)[0]] = current
        elif current is not None and line.strip():
            current.append(os.path.realpath(line.strip()))
    # By source: the first file of an object's list is its source.
    return {files[0]: set(files) for files in found.values() if files}


def units(root, build, folders, reading=None):
    """The sources of the build's units under folders (relative to root),
    absolute, in a stable order; None without compile_commands.json. With
    reading (a test of a file's path), only the units that read such a file
    (by the build's record of their dependencies; a unit without a record
    is kept)."""
    commands = os.path.join(build, "compile_commands.json")
    if not os.path.exists(commands):
        return None
    root = os.path.realpath(root)
    found = set()
    with open(commands, encoding="utf-8") as stream:
        for entry in json.load(stream):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            relative = os.path.relpath(source, root).replace(os.sep, "/")
            if relative.startswith(tuple(folder.rstrip("/") + "/" for folder in folders)):
                found.add(source)
    if reading is not None:
        read = included_files(build)
        found = {source for source in found if source not in read or any(reading(path) for path in read[source])}
    return sorted(found)


def parse_dump(lines):
    """The tree of a dump's lines (clang's text dump, drawn with |- and `-)."""
    top = None
    stack = []
    for line in lines:
        match = re.match(r"^([ |`-]*)(\w+)(.*)$", line)
        if not match:
            continue
        depth = len(match.group(1)) // 2
        node = Node(match.group(2), match.group(3))
        while len(stack) > depth:
            stack.pop()
        if stack:
            stack[-1].children.append(node)
        elif top is None:
            top = node
        stack.append(node)
    return top


def parse_output(text, matchers):
    """Every match of clang-query's output over its units, as (unit index,
    matcher index, {binding: Node, "@binding": (file, line)}): the output
    gives each unit's matches matcher after matcher, each list closed by its
    count, and each binding's place (where a macro was used) before its
    dump."""
    matches = []
    lists = 0
    current = None
    binding = None
    lines = []

    def close():
        if current is not None and binding is not None:
            current[binding] = parse_dump(lines)

    for line in text.splitlines():
        if re.match(r"^Match #\d+:", line):
            close()
            binding = None
            current = {}
            matches.append((lists // matchers, lists % matchers, current))
            lines = []
        elif re.match(r"^\d+ match(es)?\.$", line):
            close()
            binding = None
            current = None
            lists += 1
        elif current is not None and binding is None and re.match(r'^(/[^:]+):(\d+):\d+: note: "(\w+)" binds here', line):
            place = re.match(r'^(/[^:]+):(\d+):\d+: note: "(\w+)" binds here', line)
            current["@" + place.group(3)] = (place.group(1), int(place.group(2)))
        elif line.startswith('Binding for "'):
            close()
            binding = line.split('"')[1]
            lines = []
        elif binding is not None:
            if not line.strip():
                close()
                binding = None
                lines = []
            else:
                lines.append(line)
    close()
    return matches


def run(build, sources, matchers):
    """(matches, faults): every match of the matchers over sources, as
    (source, matcher index, {binding: Node}), and a fault for each unit
    clang could not parse. The nodes of one source's matches share their
    addresses (one tree)."""
    if shutil.which(TOOL) is None:
        return [], [f"{TOOL} is needed to read the syntax tree (scripts/install-deps.sh installs clang-tools)"]
    # The dump for the tree, the diagnostic for each binding's place as the
    # reader sees it (a macro's use, not its definition).
    commands = ["set output dump", "enable output diag", "set bind-root false"] + [
        f"match {matcher}" for matcher in matchers]
    batches = [sources[i : i + UNITS_PER_RUN] for i in range(0, len(sources), UNITS_PER_RUN)]

    def one(batch):
        arguments = [TOOL, "-p", build, "--extra-arg=-w", "--extra-arg=-Wno-unknown-warning-option"]
        for command in commands:
            arguments += ["-c", command]
        return subprocess.run(arguments + batch, capture_output=True, text=True)

    matches, faults = [], []
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for batch, result in zip(batches, pool.map(one, batches)):
            errors = [line for line in result.stderr.splitlines() if ": error: " in line or "fatal error" in line]
            if result.returncode != 0 or errors:
                faults.append(f"{TOOL} could not read {', '.join(batch)}: {(errors or [result.stderr.strip()])[:3]}")
                continue
            for unit, matcher, bound in parse_output(result.stdout, len(matchers)):
                if unit < len(batch):
                    matches.append((batch[unit], matcher, bound))
    return matches, faults


def address(node):
    match = re.match(r"^ (0x[0-9a-f]+)", node.text)
    return match.group(1) if match else ""


def location(node):
    """(file, line) of the node: a declaration's own place (its name, where
    a macro's argument wrote it), else where the node begins; from its dump
    line, whose places after the first leave out the file and line they
    share with the one before."""
    match = re.match(r"^ 0x[0-9a-f]+ <(.*?)> ?((?:/[^:\s]+:\d+:\d+|line:\d+:\d+|col:\d+)?)", node.text)
    if not match:
        return ("", 0)
    path, line = "", 0
    places = re.findall(r"(/[^:<>,\s]+):(\d+):\d+|line:(\d+):\d+|col:\d+", match.group(1) + " " + match.group(2))
    first = None
    for file_part, file_line, only_line in places:
        if file_part:
            path, line = file_part, int(file_line)
        elif only_line:
            line = int(only_line)
        if first is None:
            first = (path, line)
    if match.group(2):
        return (path, line)
    return first or ("", 0)
