#!/usr/bin/env python3
"""The note-paths check on a small tree of its own: it must pass a note whose
paths all exist and fail, naming the line, on each kind of path that does
not, while names that are no paths never count; and a member named beside
a file must be in that file or the header or source beside it, by its
whole name."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-doc-paths.py")


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as stream:
        stream.write(text)


class CheckDocPaths(unittest.TestCase):
    # Each case: the note's text, and the missing name the check must report
    # (None: the note passes).
    NOTES = [
        ("paths that exist", "`src/Venue/Data/Plane.h`, `src/Venue/`, `kvCore/ShownText.h`, `Plane.h`, "
                             "`src/Venue/Data/Plane` and `scripts/`", None),
        ("names that are no paths", "`libraries/<Series>/`, `src/*/UI/*`, `Plane::Read`, `-DX=ON`, "
                                    "`ApplicationReset`, `https://example.org/a.h`", None),
        ("a file that moved", "the plane in `src/Venue/Data/Plane.h` and\nits reader `src/Venue/Data/Reader.cpp`",
         "note.md:2: names src/Venue/Data/Reader.cpp"),
        ("a folder that is gone", "`src/Halls/`", "note.md:1: names src/Halls/"),
        ("a bare file name no file has", "the kernel `Kernel.cpp`", "note.md:1: names Kernel.cpp"),
        ("a class without its header", "`src/Venue/Data/Wall`", "note.md:1: names src/Venue/Data/Wall"),
        ("members their files hold", "`Plane::Read` (`src/Venue/Data/Plane.cpp`), `Plane::Area` in\n"
                                     "`src/Venue/Data/Plane.cpp` and `Plane::Read` (`src/Venue/Data/Plane.h`)", None),
        ("a member its file does not hold", "`Plane::Write` (`src/Venue/Data/Plane.cpp`)",
         "note.md:1: names Plane::Write in src/Venue/Data/Plane.cpp"),
        ("a member renamed to a longer name", "`Plane::Load` (`src/Venue/Data/Plane.cpp`)",
         "note.md:1: names Plane::Load in src/Venue/Data/Plane.cpp"),
        ("a member of a longer class's name", "`Plane::Keep` (`src/Venue/Data/Plane.cpp`)",
         "note.md:1: names Plane::Keep in src/Venue/Data/Plane.cpp"),
        ("a member named with another class's file, the line wrapped",
         "the area\n`Wall::Area`\n(`src/Venue/Data/Plane.cpp`)", "note.md:2: names Wall::Area"),
    ]

    def test_notes(self):
        for name, text, missing in self.NOTES:
            with self.subTest(name):
                with tempfile.TemporaryDirectory() as root:
                    write(root, "src/Venue/Data/Plane.h",
                          "#pragma once\nclass Plane\n{\n    double Area() const;\n    void Read();\n};\n")
                    write(root, "src/Venue/Data/Plane.cpp",
                          "void Plane::Read() {}\nvoid Plane::LoadAll() {}\nvoid SubPlane::Keep() {}\n")
                    write(root, "libraries/kvCore/ShownText.h", "#pragma once\n")
                    write(root, "scripts/check.py")
                    write(root, "note.md", text + "\n")
                    result = subprocess.run([sys.executable, CHECK, "--root", root, "note.md"],
                                            capture_output=True, text=True)
                    self.assertEqual(result.returncode, 1 if missing else 0, result.stdout)
                    if missing:
                        self.assertIn(missing, result.stdout)


if __name__ == "__main__":
    unittest.main()
