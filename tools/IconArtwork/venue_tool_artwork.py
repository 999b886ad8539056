#!/usr/bin/env python3
"""Draws the venue editor's tool artwork:

- the legend pictures of the two measurement tabs, 420 x 160 PNG files by
  day (light grey ground, file name ending in "_day") and by night (dark
  grey ground): the plane drawing (the floor and an elevated plane seen
  obliquely) and the arena drawing (the arena floor inside the tribune's
  ring, in the oblique frame the overlay's axes use);
- the SVG icons of the tool panel, the element table and the common editor
  row, each glyph by night and by day and, where a button can be disabled,
  its "Disabled" variant.

The overlay of the drawings (arrows, labels, markers) is laid by the
program over these pictures at fixed pixel positions, so the geometry here
is chosen to meet them: the plane tab's front-edge arrow ends at (280, 78)
on the near edge of the elevated plane and the back-edge arrow at
(370, 32) on its far edge; the arena tab's arrows start at the centre
(228, 78) and end on the tribune's lower edge (0 deg at (318, 46), 90 deg at
(198, 56)) and upper edge (0 deg at (354, 16), 90 deg at (182, 23)).

    tools/IconArtwork/venue_tool_artwork.py src/Venue/UI/Resources
"""
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 420, 160
GROUND = {"_day": (230, 230, 230), "": (83, 83, 83)}
BLUE = (63, 147, 199)
RED = (245, 1, 1)


class Canvas:
    def __init__(self, ground):
        self.pixels = [list(ground) for _ in range(WIDTH * HEIGHT)]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT and alpha > 0.0:
            p = self.pixels[y * WIDTH + x]
            for c in range(3):
                p[c] = p[c] + (colour[c] - p[c]) * min(alpha, 1.0)

    def line(self, a, b, colour, width):
        """An anti-aliased stroke: coverage falls off over one pixel at the
        edge of a band of the given width around the segment."""
        half = width / 2.0
        x0 = int(math.floor(min(a[0], b[0]) - half - 1))
        x1 = int(math.ceil(max(a[0], b[0]) + half + 1))
        y0 = int(math.floor(min(a[1], b[1]) - half - 1))
        y1 = int(math.ceil(max(a[1], b[1]) + half + 1))
        dx, dy = b[0] - a[0], b[1] - a[1]
        length2 = dx * dx + dy * dy
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px, py = x + 0.5, y + 0.5
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / length2))
                d = math.hypot(px - a[0] - t * dx, py - a[1] - t * dy)
                self.blend(x, y, colour, half + 0.5 - d)

    def polyline(self, points, colour, width, closed=True):
        ends = points + [points[0]] if closed else points
        for a, b in zip(ends, ends[1:]):
            self.line(a, b, colour, width)

    def fill(self, polygons, colour, alpha):
        """Even-odd fill of one or more closed polygons, by scan lines
        through the pixel centres."""
        for y in range(HEIGHT):
            cy = y + 0.5
            crossings = []
            for polygon in polygons:
                for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
                    if (ay <= cy < by) or (by <= cy < ay):
                        crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                for x in range(int(math.ceil(left - 0.5)), int(math.floor(right - 0.5)) + 1):
                    self.blend(x, y, colour, alpha)

    def png(self):
        raw = bytearray()
        for y in range(HEIGHT):
            raw.append(0)
            for x in range(WIDTH):
                raw.extend(int(round(v)) for v in self.pixels[y * WIDTH + x])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def plane_legend(ground):
    canvas = Canvas(ground)
    floor = [(25, 117), (292, 117), (271, 87), (55, 87)]
    plane = [(267, 69), (363, 30), (395, 39), (293, 85)]
    canvas.fill([floor], BLUE, 0.18)
    canvas.fill([plane], RED, 0.18)
    canvas.polyline(floor, BLUE, 2.0)
    canvas.polyline(plane, RED, 2.0)
    return canvas.png()


# The arena's oblique frame: venue x and y as picture vectors (one unit is
# the lower edge's semi-axis), z upwards in pixels.
CENTRE = (228.0, 78.0)
EX = (90.0, -32.0)
EY = (-30.0, -22.0)


def superellipse(a, b, n, z, steps=144):
    points = []
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        u = a * math.copysign(abs(c) ** (2.0 / n), c)
        v = b * math.copysign(abs(s) ** (2.0 / n), s)
        points.append((CENTRE[0] + u * EX[0] + v * EY[0], CENTRE[1] + u * EX[1] + v * EY[1] - z))
    return points


def arena_legend(ground):
    canvas = Canvas(ground)
    floor = superellipse(0.86, 0.82, 4.0, 0.0)
    lower = superellipse(1.0, 1.0, 2.3, 0.0)
    upper = superellipse(1.4, 1.53, 2.3, 19.0)
    canvas.fill([floor], BLUE, 0.18)
    canvas.fill([upper, lower], RED, 0.14)
    canvas.polyline(floor, BLUE, 2.0)
    for i in range(0, len(lower), 12):
        canvas.line(lower[i], upper[i], RED, 1.0)
    canvas.polyline(lower, RED, 1.6)
    canvas.polyline(upper, RED, 1.6)
    return canvas.png()


NIGHT = "#d8d8d8"
DAY = "#3c3c3c"
NIGHT_DISABLED = "#6c6c6c"
DAY_DISABLED = "#b8b8b8"
ACCENT = "#f28c00"

# 16 x 16 glyphs; "C" is the variant's stroke colour, "A" the accent.
GLYPHS = {
    "VenueTriangle": '<path d="M2 13.5L8 2.5l6 11z" fill="none" stroke="C" stroke-width="1.3" stroke-linejoin="round"/>',
    "VenueQuadrangular": '<path d="M1.5 13h13l-3-9h-7z" fill="none" stroke="C" stroke-width="1.3" stroke-linejoin="round"/>',
    "VenueArcSegment": '<path d="M2 13.5A11.5 11.5 0 0 1 13.5 2V6.5A7 7 0 0 0 6.5 13.5z" fill="none" stroke="C" stroke-width="1.3" stroke-linejoin="round"/>',
    "VenueSuperelliptic": '<path d="M8 1.5C14 1.5 14.5 2 14.5 8S14 14.5 8 14.5 1.5 14 1.5 8 2 1.5 8 1.5z" fill="none" stroke="C" stroke-width="1.3"/>'
                          '<path d="M8 5C10.8 5 11 5.2 11 8S10.8 11 8 11 5 10.8 5 8 5.2 5 8 5z" fill="none" stroke="C" stroke-width="1"/>',
    "VenueObstacle": '<path d="M2 5.5l5-3 7 2v7l-5 3-7-2z" fill="none" stroke="C" stroke-width="1.2" stroke-linejoin="round"/>'
                     '<path d="M2 5.5l7 2 5-3M9 7.5v7" fill="none" stroke="C" stroke-width="1.2"/>',
    "VenueOrigin": '<path d="M3 13V3M3 13h10" stroke="C" stroke-width="1.3"/><path d="M1.5 4.5L3 2.5l1.5 2M11.5 11.5l2 1.5-2 1.5" fill="none" stroke="C" stroke-width="1.1"/>'
                   '<circle cx="3" cy="13" r="1.8" fill="A"/>',
    "ZoomIn": '<circle cx="6.5" cy="6.5" r="4.5" fill="none" stroke="C" stroke-width="1.3"/><path d="M10 10l4.5 4.5" stroke="C" stroke-width="1.8" stroke-linecap="round"/>'
              '<path d="M4.5 6.5h4M6.5 4.5v4" stroke="A" stroke-width="1.2"/>',
    "ZoomOut": '<circle cx="6.5" cy="6.5" r="4.5" fill="none" stroke="C" stroke-width="1.3"/><path d="M10 10l4.5 4.5" stroke="C" stroke-width="1.8" stroke-linecap="round"/>'
               '<path d="M4.5 6.5h4" stroke="A" stroke-width="1.2"/>',
    # Mirror at the xz plane: a shape and its copy across a horizontal line.
    "MirrorX": '<path d="M1.5 8h13" stroke="A" stroke-width="1" stroke-dasharray="1.5 1.2"/>'
               '<path d="M4 6.5L8 2l4 4.5zM4 9.5L8 14l4-4.5z" fill="none" stroke="C" stroke-width="1.2" stroke-linejoin="round"/>',
    # Mirror at the yz plane: across a vertical line.
    "MirrorY": '<path d="M8 1.5v13" stroke="A" stroke-width="1" stroke-dasharray="1.5 1.2"/>'
               '<path d="M6.5 4L2 8l4.5 4zM9.5 4L14 8l-4.5 4z" fill="none" stroke="C" stroke-width="1.2" stroke-linejoin="round"/>',
    "Undo": '<path d="M5 3.5L2 6.5l3 3" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M2.5 6.5h7a4 4 0 0 1 0 8H6" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round"/>',
    "Redo": '<path d="M11 3.5l3 3-3 3" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M13.5 6.5h-7a4 4 0 0 0 0 8H10" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round"/>',
    # Join/split: two squares bound by a bracket.
    "VenueItemJoin": '<rect x="2" y="5" width="5" height="6" fill="none" stroke="C" stroke-width="1.2"/><rect x="9" y="5" width="5" height="6" fill="none" stroke="C" stroke-width="1.2"/>'
                     '<path d="M1 3.5h14M1 12.5h14" stroke="A" stroke-width="1.1"/>',
    "Color": '<circle cx="8" cy="8" r="6" fill="none" stroke="C" stroke-width="1.2"/><path d="M8 2a6 6 0 0 1 0 12z" fill="A"/>',
    "Lock": '<rect x="3" y="7" width="10" height="7.5" rx="1" fill="none" stroke="C" stroke-width="1.3"/><path d="M5 7V5a3 3 0 0 1 6 0v2" fill="none" stroke="C" stroke-width="1.3"/>'
            '<circle cx="8" cy="10.7" r="1.2" fill="A"/>',
    "Transparency": '<rect x="1.5" y="1.5" width="8" height="8" fill="none" stroke="C" stroke-width="1.2"/>'
                    '<rect x="6.5" y="6.5" width="8" height="8" fill="C" fill-opacity="0.35" stroke="C" stroke-width="1.2"/>',
}
# The origin picture of the tool panel has no disabled look.
WITHOUT_DISABLED = ["VenueOrigin", "Color", "Lock", "Transparency"]


def svg(body, colour, accent):
    body = body.replace('"C"', '"%s"' % colour).replace('"A"', '"%s"' % accent)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n'
            % body)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {}
    for suffix, ground in GROUND.items():
        files["kelvonPlaneMeasuringLegend%s.png" % suffix] = plane_legend(ground)
        files["kelvonArenaMeasuringLegend%s.png" % suffix] = arena_legend(ground)
    for name, body in GLYPHS.items():
        variants = [("", NIGHT, ACCENT), ("_day", DAY, ACCENT)]
        if name not in WITHOUT_DISABLED:
            variants += [("Disabled", NIGHT_DISABLED, NIGHT_DISABLED), ("Disabled_day", DAY_DISABLED, DAY_DISABLED)]
        for suffix, colour, accent in variants:
            files["kelvon%s%s.svg" % (name, suffix)] = svg(body, colour, accent).encode()
    for file, data in files.items():
        with open(os.path.join(folder, file), "wb") as out:
            out.write(data)
    return sorted(files)


if __name__ == "__main__":
    for file in main(sys.argv[1] if len(sys.argv) > 1 else "."):
        print(file)
