#!/usr/bin/env python3
"""Checks that every question of the program that destroys or overwrites
data answers Return with its safe answer.

A question is a call of one of the program's message-box seams
(ShowMessageBox, ShowMessage, ShowBox, Ask, AskQuestion, messageBox, the
QMessageBox statics and TrevaloMessageBox) whose buttons offer a choice (Yes with No, Ok or Save
with Cancel, Retry with Cancel). It destroys or overwrites data when its
text, or the lines that build its text just before the call, speak of
deleting, removing, overwriting, replacing, discarding, clearing, resetting
or erasing something. Such a question must name No or Cancel as its
default button, so that Return, pressed before the question is read, keeps
what is there.

A question whose going on is the point of asking it, and whose text warns
of what it overwrites, may default to Ok where it is listed in
scripts/question-defaults.txt: its file, a quoted piece of its own text and
the reason. A listed question that is gone, that has a safe default or no
longer overwrites, and an entry without its reason fail too, so that the
list does not outlive its reasons.

Usage: scripts/check-question-defaults.py [--root DIR] [--list]
--list prints every question found with its default and kind.
Exit status 0 when every destructive question defaults to its safe answer,
1 otherwise.
"""

import argparse
import os
import re
import sys

FOLDERS = ["src", "libraries"]
CALLS = re.compile(
    r"\b(ShowMessageBox|ShowMessage|ShowBox|Ask|AskQuestion|messageBox|QMessageBox::question|QMessageBox::warning"
    r"|TrevaloMessageBox)\s*\(")
DESTRUCTIVE = re.compile(
    r"\b(delet\w*|remov\w*|overwrit\w*|replac\w*|discard\w*|clear\w*|reset\w*|eras\w*)\b", re.IGNORECASE)
BUTTON = re.compile(r"\b(?:Button)?(Yes|No|Ok|Cancel|Save|Discard|Retry|Abort|Ignore|Close|Apply)\b")
SAFE = {"No", "Cancel", "Abort", "Close", "Ignore"}
LIST = "scripts/question-defaults.txt"
# path, a quoted piece of the question's text, the reason.
ENTRY = re.compile(r'^(\S+)\s+"((?:[^"\\]|\\.)+)"\s*(.*)$')
# Lines before the call that may build its text.
CONTEXT_LINES = 14


def call_arguments(text, start):
    """The top-level arguments of the call whose '(' is at start, and the
    index after its ')'; string and character literals are skipped."""
    depth = 0
    args = []
    current = []
    i = start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            end = i + 1
            while end < len(text) and text[end] != c:
                end += 2 if text[end] == "\\" else 1
            current.append(text[i : end + 1])
            i = end + 1
            continue
        if c in "([{":
            depth += 1
            if depth > 1:
                current.append(c)
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current).strip())
                return args, i + 1
            current.append(c)
        elif c == "," and depth == 1:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
        i += 1
    return None, len(text)


def buttons_of(argument):
    return set(BUTTON.findall(argument))


def listed_questions(root):
    """(line of the list, path, piece of text, reason) of every listed
    question, and the faults of lines that are no entry."""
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
                faults.append("%s:%d: an entry is a file, a quoted piece of the question's text and the reason"
                              % (LIST, number))
                continue
            entries.append((number, match.group(1), match.group(2), match.group(3).strip()))
    return entries, faults


def questions(root):
    """(path, line, buttons, default, destructive, words, own text) of every
    question under root; own text is the call's string literals."""
    found = []
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as handle:
                    text = handle.read()
                for match in CALLS.finditer(text):
                    args, end = call_arguments(text, match.end() - 1)
                    if not args:
                        continue
                    # The buttons: the first argument that offers two or more;
                    # the default follows it.
                    choice = None
                    for index, argument in enumerate(args[:-1]):
                        if "|" in argument and len(buttons_of(argument)) >= 2:
                            choice = index
                            break
                    if choice is None:
                        continue
                    offered = buttons_of(args[choice])
                    default = buttons_of(args[choice + 1])
                    if len(default) != 1:
                        continue
                    line = text.count("\n", 0, match.start()) + 1
                    lines = text.splitlines()
                    before = "\n".join(lines[max(0, line - 1 - CONTEXT_LINES) : line - 1])
                    own = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', text[match.start() : end]))
                    said = " ".join(re.findall(r'"((?:[^"\\]|\\.)*)"', before + text[match.start() : end]))
                    words = sorted(set(word.lower() for word in DESTRUCTIVE.findall(said)))
                    relative = os.path.relpath(path, root)
                    found.append((relative.replace(os.sep, "/"), line, sorted(offered), default.pop(), bool(words), words, own))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()
    listed, faults = listed_questions(options.root)
    used = set()
    for path, line, offered, default, destructive, words, own in questions(options.root):
        if options.list:
            kind = "destroys or overwrites (" + ", ".join(words) + ")" if destructive else "keeps data"
            print("%s:%d: %s, default %s: %s" % (path, line, "|".join(offered), default, kind))
        if destructive and default not in SAFE and set(offered) & SAFE:
            entry = next((e for e in listed if e[1] == path and e[2] in own), None)
            if entry:
                used.add(entry[0])
                if not entry[3]:
                    faults.append("%s:%d: the question of %s:%d is listed without its reason"
                                  % (LIST, entry[0], path, line))
                continue
            faults.append(
                "%s:%d: a question that %s defaults to %s; Return must keep the data (No or Cancel)"
                % (path, line, "/".join(words), default))
    for number, path, piece, _ in listed:
        if number not in used:
            faults.append('%s:%d: no question of %s that says "%s" overwrites with Ok as its default; '
                          "the entry goes" % (LIST, number, path, piece))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
