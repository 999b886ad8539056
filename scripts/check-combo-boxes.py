#!/usr/bin/env python3
"""Checks that every combo box of the program is the house box, ComboBox
(src/Utility/UI/ComboBox.h): it alone takes a typed number by the one
rule (the entry whose whole text or whole number was typed, else a
refusal that names the field and what it takes), where Qt's box searches
its entries by first characters and took "16" as "1" and "34" as "3".

In src/, tools/, platform/ and libraries/, these fail with their line:
- a plain box made in code: `new QComboBox`, a QComboBox (or
  QFontComboBox) held by value, `make_unique<QComboBox>`;
- a class of its own derived from QComboBox or QFontComboBox other than
  the house box;
- a form (.ui) widget of class QComboBox or QFontComboBox (promote it:
  class ComboBox, extends QComboBox, header Utility/UI/ComboBox.h).
libraries/VenueVault is left out: it links Qt alone (its own target, held
by VenueVault_links_alone), below the widget toolkit. Comments are
skipped; pointers, references and casts to QComboBox pass.

Usage: scripts/check-combo-boxes.py [--root DIR]
Exit status 0 when every box is the house box, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import report, sources, strip_comments

FOLDERS = ["src", "tools", "platform", "libraries"]
LINKS_QT_ALONE = ["libraries/VenueVault/"]
HOUSE = "src/Utility/UI/ComboBox."
PLAIN = r"Q(?:Font)?ComboBox"
MADE = re.compile(r"\bnew\s+(?:::)?" + PLAIN + r"\b|\bmake_(?:unique|shared)\s*<\s*" + PLAIN + r"\s*>")
# A box held by value: a declaration `QComboBox box;` or `QComboBox box(parent)`.
HELD = re.compile(r"(?<![\w:<,*&])(?:::)?(" + PLAIN + r")\s+(\w+)\s*(?:[;({=]|\[)")
DERIVED = re.compile(r"\bclass\s+(\w+)[^;{]*?:\s*[^;{]*?\b(?:public|protected|private)\s+(" + PLAIN + r")\b")
FORM = re.compile(r'<widget\s+class="(' + PLAIN + r')"(?:\s+name="([^"]*)")?')


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def check_code(text, relative):
    faults = []
    for match in MADE.finditer(text):
        faults.append(f"{relative}:{line_of(text, match.start())}: a plain box made: {match.group(0)}")
    for match in HELD.finditer(text):
        if match.group(2) in ("const", "final", "override"):
            continue
        faults.append(f"{relative}:{line_of(text, match.start())}: a plain {match.group(1)} held: {match.group(2)}")
    if not relative.replace(os.sep, "/").startswith(HOUSE):
        for match in DERIVED.finditer(text):
            faults.append(
                f"{relative}:{line_of(text, match.start())}: {match.group(1)} derives from {match.group(2)} "
                "past the house box")
    return faults


def check_form(text, relative):
    return [
        f"{relative}:{line_of(text, match.start())}: the form's {match.group(1)} {match.group(2) or ''} is not "
        "promoted to ComboBox"
        for match in FORM.finditer(text)
    ]


def left_out(relative):
    relative = relative.replace(os.sep, "/")
    return any(relative.startswith(folder) for folder in LINKS_QT_ALONE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    faults = []
    for folder in FOLDERS:
        for path, relative in sources(arguments.root, folder, (".cpp", ".h", ".ui")):
            if left_out(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as stream:
                text = stream.read()
            if relative.endswith(".ui"):
                faults += check_form(text, relative)
            else:
                faults += check_code(strip_comments(text), relative)
    return report(faults)


if __name__ == "__main__":
    sys.exit(main())
