#!/usr/bin/env python3
"""Draws the maker's logo that the printouts carry in their header: a
diamond and the name in stroke capitals, dark on a transparent ground,
460 x 200 pixels, anti-aliased by 4 x 4 supersampling.

    tools/IconArtwork/maker_logo.py src/SourceGroups/UI/Resources/sourcesView/kelvonLogoWithText_day.png
"""
import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 460, 200
INK = (30, 30, 30)
ACCENT = (242, 140, 0)
SUPERSAMPLE = 4

# Capitals on a 4 x 6 grid (x to the right, y downwards), as polylines.
LETTERS = {
    "K": [[(0, 0), (0, 6)], [(3.6, 0), (0, 3.4)], [(1.2, 2.3), (3.8, 6)]],
    "E": [[(3.4, 0), (0, 0), (0, 6), (3.4, 6)], [(0, 3), (2.8, 3)]],
    "L": [[(0, 0), (0, 6), (3.3, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "O": "ellipse",
    "N": [[(0, 6), (0, 0), (3.6, 6), (3.6, 0)]],
}


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


WIDTHS = {"K": 3.8, "E": 3.4, "L": 3.3, "V": 4.0, "O": 4.0, "N": 3.6}


def name_segments(text, left, top, scale, advance):
    """The strokes of text, each letter followed by a gap of advance grid units."""
    segments, ellipses = [], []
    x = left
    for letter in text:
        shape = LETTERS[letter]
        if shape == "ellipse":
            ellipses.append((x + 2 * scale, top + 3 * scale, 2 * scale, 3 * scale))
        else:
            for line in shape:
                for (ax, ay), (bx, by) in zip(line, line[1:]):
                    segments.append((x + ax * scale, top + ay * scale, x + bx * scale, top + by * scale))
        x += (WIDTHS[letter] + advance) * scale
    return segments, ellipses


def coverage(px, py, segments, ellipses, half_stroke):
    """0 (ground), 1 (ink) or 2 (accent) of one sample point."""
    # The diamond: |x - cx| + |y - cy| <= r, with a lighter accent core.
    cx, cy, r = 100, 100, 78
    d = abs(px - cx) + abs(py - cy)
    if d <= r * 0.38:
        return 2
    if d <= r:
        return 1
    for ax, ay, bx, by in segments:
        if segment_distance(px, py, ax, ay, bx, by) <= half_stroke:
            return 1
    for ex, ey, rx, ry in ellipses:
        # Distance to the ellipse's outline, in the scale of its radii.
        q = math.hypot((px - ex) / rx, (py - ey) / ry)
        if abs(q - 1.0) * min(rx, ry) <= half_stroke:
            return 1
    return 0


def render():
    scale = 8.0
    segments, ellipses = name_segments("KELVON", 204, 76, scale, 1.2)
    half_stroke = 3.6
    rows = []
    step = 1.0 / SUPERSAMPLE
    for y in range(HEIGHT):
        row = bytearray([0])
        for x in range(WIDTH):
            counts = [0, 0, 0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    counts[coverage(x + (sx + 0.5) * step, y + (sy + 0.5) * step, segments, ellipses,
                                    half_stroke)] += 1
            covered = counts[1] + counts[2]
            if covered == 0:
                row += bytes((0, 0, 0, 0))
                continue
            colour = [(INK[i] * counts[1] + ACCENT[i] * counts[2]) // covered for i in range(3)]
            alpha = 255 * covered // (SUPERSAMPLE * SUPERSAMPLE)
            row += bytes(colour + [alpha])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png(render()))
