#!/usr/bin/env python3
"""Checks that the diagrams set OpenGL line widths, point sizes and dash
patterns only through OpenGLWidget::SetLineWidth, SetPointSize and
SetLineStipple.

A diagram's offscreen picture for a printout's preview is coarser than the
page (OpenGLWidget::RenderPixmap with a scale below 1), and its widths,
sizes and dashes are given in page pixels: the three functions draw them at
the picture's scale. A direct glLineWidth or glPointSize would draw a printout's line four
times as thick in the preview as on paper, a direct glLineStipple its dashes
four times as long. In src/, a call of any of them fails
outside src/Utility/UI/OpenGLWidget.cpp, however it is reached (plain, as a
member of QOpenGLFunctions, through a pointer or with ::). Comments and
strings are skipped.

Usage: scripts/check-gl-sizes.py [--root DIR]
Exit status 0 when no diagram sets a width, size or dash pattern past the
functions, 1 otherwise.
"""

import argparse
import os
import re
import sys

from source_text import faults_in, report, strip_comments

FOLDERS = ["src"]
HOUSE = "src/Utility/UI/OpenGLWidget.cpp"
CALL = re.compile(r"\b(glLineWidth|glPointSize|glLineStipple)\s*\(")
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
HELPER = {"glLineWidth": "SetLineWidth", "glPointSize": "SetPointSize", "glLineStipple": "SetLineStipple"}


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def check_file(path, relative):
    if relative.replace(os.sep, "/") == HOUSE:
        return []
    with open(path, encoding="utf-8", errors="replace") as stream:
        text = STRING.sub('""', strip_comments(stream.read()))
    return [
        f"{relative}:{line_of(text, match.start())}: {match.group(1)} past OpenGLWidget::{HELPER[match.group(1)]}"
        " (the preview's coarser picture needs the scaled size)"
        for match in CALL.finditer(text)
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    return report(faults_in(arguments.root, FOLDERS, check_file))


if __name__ == "__main__":
    sys.exit(main())
