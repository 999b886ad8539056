#!/usr/bin/env python3
"""Checks that every question of the program answers Return with its safe
answer, reading the compiler's syntax tree.

A question is a call of any function or constructor of the program with a
parameter named buttons and one named defaultButton (the message-box
entries: ShowMessageBox, Ask, AskQuestion, ShowBox, ShowMessage and those
to come), found by clang over every unit of src/ and libraries/ the build
compiles: through an alias, a template, a macro or a helper it is the same
call. Its buttons and its default are read from the call's arguments (the
enumerators named, the numbers written, the parameter's own default where
the call leaves it out). A question that offers a safe answer (No, Cancel,
Abort, Close, Ignore) beside another must name a safe answer as its
default, so that Return, pressed before the question is read, keeps what
is there; whatever its text says, and however far from the call the text
is built. A default that is no constant (a variable, a choice) fails too:
the check cannot read it. A call that passes on the parameters of the
function it stands in (an entry calling the next) is no question of its
own. Qt's own questions (QMessageBox) are held to the entries by
check-doors.py (scripts/doors.txt).

A question whose going on is the point of asking it may default to its
other answer where it is listed in scripts/question-defaults.txt: its file,
a quoted piece of the call's text (its source, from its first line to its
last) and the reason. A listed question that is gone or defaults to a safe
answer, and an entry without its reason, fail too.

Usage: scripts/check-question-defaults.py [--root DIR] [--build DIR] [--list]
--list prints every question found with its buttons and default.
Exit status 0 when every question defaults to its safe answer or is listed,
1 otherwise.
"""

import argparse
import os
import re
import sys

import syntax_tree

FOLDERS = ["src", "libraries"]
LIST = "scripts/question-defaults.txt"
ENTRY = re.compile(r'^(\S+)\s+"((?:[^"\\]|\\.)+)"\s*(.*)$')
SAFE = {"No", "Cancel", "Abort", "Close", "Ignore", "NoToAll"}
# The buttons' values, Qt's (Trevalo::MessageBoxValues takes them over).
VALUES = {
    0x400: "Ok", 0x800: "Save", 0x1000: "SaveAll", 0x2000: "Open", 0x4000: "Yes", 0x8000: "YesToAll",
    0x10000: "No", 0x20000: "NoToAll", 0x40000: "Abort", 0x80000: "Retry", 0x100000: "Ignore", 0x200000: "Close",
    0x400000: "Cancel", 0x800000: "Discard", 0x1000000: "Help", 0x2000000: "Apply", 0x4000000: "Reset",
    0x8000000: "RestoreDefaults", 0x10000000: "Quit", 0x20000000: "Overwrite", 0x40000000: "SaveAs",
}
NAMES = set(VALUES.values())
CALLEE = 'hasAnyParameter(hasName("buttons")), hasAnyParameter(hasName("defaultButton"))'
MATCHERS = [
    f'callExpr(isExpansionInMainFile(), callee(functionDecl({CALLEE}).bind("callee"))).bind("call")',
    f'cxxConstructExpr(isExpansionInMainFile(), hasDeclaration(cxxConstructorDecl({CALLEE}).bind("callee")))'
    '.bind("call")',
    # The constants a question may name its buttons by.
    'varDecl(isExpansionInMainFile(), hasType(isConstQualified()), anyOf(hasType(isInteger()), hasType(enumType())),'
    ' hasInitializer(expr())).bind("constant")',
]


def parameters(callee):
    return [re.search(r" (\w+) '", " " + child.text.split(">", 1)[-1]).group(1)
            if re.search(r" (\w+) '", " " + child.text.split(">", 1)[-1]) else ""
            for child in callee.children if child.kind == "ParmVarDecl"]


def arguments(call):
    """The call's arguments, in the order of the callee's parameters."""
    if call.kind == "CXXConstructExpr":
        return call.children
    if call.kind == "CXXOperatorCallExpr":
        return []
    return call.children[1:]


def buttons(node, constants, depth=0):
    """(buttons named, what could not be read) in an argument's tree; a
    constant of the unit is read through its initialiser."""
    found, unread = set(), []
    for part in node.walk():
        if part.kind == "DeclRefExpr":
            enumerator = re.search(r"EnumConstant 0x[0-9a-f]+ '(?:Button)?(\w+)'", part.text)
            variable = re.search(r"(ParmVar|Var) (0x[0-9a-f]+) '(\w+)'", part.text)
            if enumerator and enumerator.group(1) == "NoButton":
                found.add("NoButton")
            elif enumerator and enumerator.group(1) in NAMES:
                found.add(enumerator.group(1))
            elif variable and variable.group(1) == "Var" and variable.group(2) in constants and depth < 4:
                more, missed = buttons(constants[variable.group(2)], constants, depth + 1)
                found |= more
                unread += missed
            elif variable:
                unread.append((variable.group(1), variable.group(3)))
        elif part.kind == "IntegerLiteral":
            value = int(part.text.rsplit(" ", 1)[-1], 0)
            found |= {name for bit, name in VALUES.items() if value & bit}
        elif part.kind in ("ConditionalOperator", "BinaryConditionalOperator"):
            unread.append(("choice", "?:"))
    return found, unread


def default_of(parameter_node):
    """The tree of a parameter's own default value, if any."""
    return parameter_node.children[0] if parameter_node.children else None


def questions(root, build):
    root = os.path.realpath(root)
    # The units that read a file of the tree declaring such a function (by
    # the build's record of what each unit read); the tree then decides.
    declaring = {}

    def declares(path):
        if path not in declaring:
            declaring[path] = False
            if path.startswith(root + os.sep) and os.path.isfile(path):
                with open(path, encoding="utf-8", errors="replace") as stream:
                    text = stream.read()
                declaring[path] = "defaultButton" in text and "buttons" in text
        return declaring[path]

    sources = syntax_tree.units(root, build, FOLDERS, declares)
    if sources is None:
        return None, [f"{build}/compile_commands.json: none; the check reads the build's units (configure first)"]
    matches, faults = syntax_tree.run(build, sources, MATCHERS)
    found = {}
    constants = {}
    for source, _, match in matches:
        if "constant" in match and match["constant"].children:
            constants.setdefault(source, {})[syntax_tree.address(match["constant"])] = match["constant"].children[-1]
    for source, _, match in matches:
        call, callee = match.get("call"), match.get("callee")
        if call is None or callee is None:
            continue
        names = parameters(callee)
        if "buttons" not in names or "defaultButton" not in names:
            continue
        path, line = match.get("@call") or syntax_tree.location(call)
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        begun = syntax_tree.location(call)
        end = re.search(r", (?:line:(\d+):\d+|col:\d+)>", call.text)
        last = int(end.group(1)) if end and end.group(1) and begun == (path, line) else line
        args = arguments(call)
        values = []
        for name in ("buttons", "defaultButton"):
            index = names.index(name)
            argument = args[index] if index < len(args) else None
            if argument is None or argument.kind == "CXXDefaultArgExpr":
                parameter = [child for child in callee.children if child.kind == "ParmVarDecl"][index]
                argument = default_of(parameter)
            values.append(buttons(argument, constants.get(source, {})) if argument is not None else (set(), [("none", "")]))
        (offered, offered_unread), (default, default_unread) = values
        # An entry handing its own question on to the next.
        if any(kind == "ParmVar" for kind, _ in default_unread) and not default:
            continue
        found[(relative, line)] = (last, offered, offered_unread, default, default_unread)
    return found, faults


def listed_questions(root):
    path = os.path.join(root, LIST)
    entries, faults = [], []
    if not os.path.exists(path):
        return entries, faults
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            match = ENTRY.match(line)
            if not match:
                faults.append(f"{LIST}:{number}: an entry is a file, a quoted piece of the question's text and the "
                              "reason")
                continue
            entries.append((number, match.group(1), match.group(2), match.group(3).strip()))
    return entries, faults


def call_text(root, relative, first, last):
    try:
        with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as stream:
            lines = stream.read().splitlines()
    except OSError:
        return ""
    return "\n".join(lines[first - 1 : last])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, ".."))
    parser.add_argument("--build", default=None)
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()
    build = options.build or os.path.join(options.root, "build")
    listed, faults = listed_questions(options.root)
    found, more = questions(options.root, build)
    faults += more
    used = set()
    for (path, line), (last, offered, offered_unread, default, default_unread) in sorted((found or {}).items()):
        shown = "|".join(sorted(offered)) or "?"
        if options.list:
            print(f"{path}:{line}: {shown}, default {'|'.join(sorted(default)) or '?'}")
        if default_unread or len(default) != 1:
            faults.append(f"{path}:{line}: the question's default button is no one constant "
                          f"({', '.join(name for _, name in default_unread) or '|'.join(sorted(default)) or 'none'});"
                          " name it at the call")
            continue
        answer = next(iter(default))
        if answer in SAFE:
            continue
        if offered_unread:
            why = (f"a question whose buttons are no constants ({', '.join(name for _, name in offered_unread)}) "
                   f"defaults to {answer}; name them at the call")
        elif not (offered & SAFE) or len(offered - {"NoButton"}) < 2:
            continue
        else:
            why = (f"a question offering {shown} defaults to {answer}; Return must keep what is there "
                   f"({'/'.join(sorted(offered & SAFE))})")
        text = call_text(options.root, path, line, last)
        entry = next((e for e in listed if e[1] == path and e[2] in text), None)
        if entry:
            used.add(entry[0])
            if not entry[3]:
                faults.append(f"{LIST}:{entry[0]}: the question of {path}:{line} is listed without its reason")
            continue
        faults.append(f"{path}:{line}: {why}, or list it with its reason in {LIST}")
    for number, path, piece, _ in listed:
        if number not in used:
            faults.append(f'{LIST}:{number}: no question of {path} that says "{piece}" defaults past its safe '
                          "answer; the entry goes")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
