#!/usr/bin/env python3
"""Draws the main window's icons as 16 x 16 SVG files, each in a night
variant (light strokes for the dark look) and a day variant (dark strokes),
some with a greyed variant for the disabled look.

    tools/IconArtwork/main_window_icons.py src/Application/UI/Resources/mainWindow
"""
import os
import sys

NIGHT = "#d8d8d8"
DAY = "#3c3c3c"
NIGHT_DISABLED = "#6c6c6c"
DAY_DISABLED = "#b8b8b8"
ACCENT = "#f28c00"

# Each glyph: SVG elements drawn with stroke "C" (replaced by the variant's
# colour) on a 16 x 16 canvas; "A" is the accent colour.
GLYPHS = {
    "NavAdd": '<path d="M8 3v10M3 8h10" stroke="C" stroke-width="2" stroke-linecap="round"/>',
    "ToolbarAirAbsorption": '<path d="M2 5q3-2 6 0t6 0M2 8q3-2 6 0t6 0M2 11q3-2 6 0t6 0" fill="none" stroke="C" stroke-width="1.4"/>',
    "AutoSplay": '<path d="M8 2v4M8 6l-4 8M8 6l4 8M8 6v8" fill="none" stroke="C" stroke-width="1.3"/><circle cx="8" cy="2.5" r="1.5" fill="A"/>',
    "NavCopy": '<rect x="2.5" y="2.5" width="8" height="9" fill="none" stroke="C" stroke-width="1.2"/><rect x="5.5" y="5.5" width="8" height="9" fill="none" stroke="C" stroke-width="1.2"/>',
    "Dublicate": '<rect x="2.5" y="2.5" width="7" height="7" fill="none" stroke="C" stroke-width="1.2"/><rect x="6.5" y="6.5" width="7" height="7" fill="C"/>',
    "NavDelete": '<path d="M3 4h10M6 4V2.5h4V4M4.5 4l1 10h5l1-10" fill="none" stroke="C" stroke-width="1.3"/>',
    "ToolbarHamburger": '<path d="M2 4h12M2 8h12M2 12h12" stroke="C" stroke-width="1.6"/>',
    "ToolbarHelp": '<circle cx="8" cy="8" r="6.3" fill="none" stroke="C" stroke-width="1.3"/><path d="M6 6.3a2 2 0 1 1 2.8 1.8c-.6.3-.8.7-.8 1.4" fill="none" stroke="C" stroke-width="1.3"/><circle cx="8" cy="11.7" r=".9" fill="C"/>',
    "NavHelpTi": '<path d="M3.5 1.5h6l3 3v10h-9z" fill="none" stroke="C" stroke-width="1.2"/><path d="M5.5 7h5M5.5 9.5h5M5.5 12h3" stroke="C"/>',
    "NavHelpLicenses": '<circle cx="8" cy="6" r="4" fill="none" stroke="C" stroke-width="1.3"/><path d="M5.5 9l-1 5.5 3.5-2 3.5 2-1-5.5" fill="none" stroke="C" stroke-width="1.2"/>',
    "NavHelpSystemInfo": '<rect x="1.5" y="2.5" width="13" height="9" fill="none" stroke="C" stroke-width="1.2"/><path d="M5 14h6M8 11.5V14" stroke="C" stroke-width="1.2"/>',
    "NavHelpAbout": '<circle cx="8" cy="8" r="6.3" fill="none" stroke="C" stroke-width="1.3"/><path d="M8 7v5" stroke="C" stroke-width="1.6"/><circle cx="8" cy="4.8" r="1" fill="C"/>',
    "NavHelpWebSearch": '<circle cx="7" cy="7" r="4.5" fill="none" stroke="C" stroke-width="1.4"/><path d="M10.3 10.3l4 4" stroke="C" stroke-width="1.8"/>',
    "ToolbarHome": '<path d="M2 8l6-5.5L14 8M4 7v7h3v-4h2v4h3V7" fill="none" stroke="C" stroke-width="1.4" stroke-linejoin="round"/>',
    "NavProjectNew": '<path d="M3.5 1.5h6l3 3v10h-9z" fill="none" stroke="C" stroke-width="1.2"/><path d="M8 7v5M5.5 9.5h5" stroke="A" stroke-width="1.4"/>',
    "NavProjectOpen": '<path d="M1.5 4.5v9h11l2-6h-11l-2 6M1.5 4.5V3h4l1 1.5h6v3" fill="none" stroke="C" stroke-width="1.2"/>',
    "NavPaste": '<rect x="3" y="3" width="10" height="11.5" fill="none" stroke="C" stroke-width="1.2"/><rect x="6" y="1.5" width="4" height="3" fill="C"/>',
    "NavPasteAsNew": '<rect x="3" y="3" width="10" height="11.5" fill="none" stroke="C" stroke-width="1.2"/><rect x="6" y="1.5" width="4" height="3" fill="C"/><path d="M8 7v5M5.5 9.5h5" stroke="A" stroke-width="1.4"/>',
    "NavProjectPreferences": '<circle cx="8" cy="8" r="2.5" fill="none" stroke="C" stroke-width="1.3"/><path d="M8 1.5v3M8 11.5v3M1.5 8h3M11.5 8h3M3.4 3.4l2.1 2.1M10.5 10.5l2.1 2.1M3.4 12.6l2.1-2.1M10.5 5.5l2.1-2.1" stroke="C" stroke-width="1.3"/>',
    "NavProjectPrint": '<rect x="4.5" y="1.5" width="7" height="4" fill="none" stroke="C" stroke-width="1.1"/><rect x="1.5" y="5.5" width="13" height="6" fill="none" stroke="C" stroke-width="1.2"/><rect x="4.5" y="9.5" width="7" height="5" fill="none" stroke="C" stroke-width="1.1"/>',
    "NavRename": '<path d="M2 14l1-3.5 8-8 2.5 2.5-8 8z" fill="none" stroke="C" stroke-width="1.2" stroke-linejoin="round"/><path d="M9.5 4l2.5 2.5" stroke="C"/>',
    "NavProjectSave": '<path d="M2 2h10l2 2v10H2z" fill="none" stroke="C" stroke-width="1.2"/><rect x="4.5" y="2" width="6" height="4" fill="C"/><rect x="4.5" y="9" width="7" height="5" fill="none" stroke="C"/>',
    "NavProjectSaveAs": '<path d="M2 2h8l2 2v4M2 2v12h6" fill="none" stroke="C" stroke-width="1.2"/><rect x="4" y="2" width="5" height="3.5" fill="C"/><path d="M9 15l.6-2.2 4-4 1.6 1.6-4 4z" fill="A"/>',
    "NavProjectSettings": '<path d="M2 4h12M2 8h12M2 12h12" stroke="C" stroke-width="1.1"/><circle cx="5" cy="4" r="1.6" fill="C"/><circle cx="11" cy="8" r="1.6" fill="C"/><circle cx="7" cy="12" r="1.6" fill="C"/>',
    "NavExport": '<path d="M8 10V2M5 5l3-3 3 3" fill="none" stroke="C" stroke-width="1.4"/><path d="M2.5 9v5h11V9" fill="none" stroke="C" stroke-width="1.2"/>',
    "NavImport": '<path d="M8 2v8M5 7l3 3 3-3" fill="none" stroke="C" stroke-width="1.4"/><path d="M2.5 9v5h11V9" fill="none" stroke="C" stroke-width="1.2"/>',
    "NavPrintPreview": '<path d="M3.5 1.5h6l3 3v4M3.5 1.5v13h5" fill="none" stroke="C" stroke-width="1.2"/><circle cx="11" cy="11" r="2.5" fill="none" stroke="C" stroke-width="1.3"/><path d="M12.8 12.8l2 2" stroke="C" stroke-width="1.5"/>',
    "NavNewInstance": '<rect x="1.5" y="4.5" width="10" height="9" fill="none" stroke="C" stroke-width="1.2"/><path d="M4.5 4.5V2.5h10v9h-3" fill="none" stroke="C" stroke-width="1.2"/>',
    "NavSplitArray": '<path d="M5 2v12M11 2v12" stroke="C" stroke-width="2"/><path d="M8 1v14" stroke="A" stroke-width="1" stroke-dasharray="1.5 1.5"/>',
    "NavHelpSupportedAmplifier": '<rect x="1.5" y="4.5" width="13" height="7" fill="none" stroke="C" stroke-width="1.2"/><path d="M4 8h2M8 6.5l1.2 3 1.3-3" fill="none" stroke="C" stroke-width="1.2"/><circle cx="12.5" cy="8" r="1" fill="A"/>',
    "NavVenueDatabase": '<ellipse cx="8" cy="3.5" rx="5.5" ry="2" fill="none" stroke="C" stroke-width="1.2"/><path d="M2.5 3.5v9c0 1.1 2.5 2 5.5 2s5.5-.9 5.5-2v-9M2.5 8c0 1.1 2.5 2 5.5 2s5.5-.9 5.5-2" fill="none" stroke="C" stroke-width="1.2"/>',
    "ToolbarKvLogo": '<path d="M2 2h3v5l5-5h4l-6 6 6 6h-4L5 9v5H2z" fill="A"/>',
    "ToolbarUser": '<circle cx="8" cy="5" r="3" fill="none" stroke="C" stroke-width="1.3"/><path d="M2 15c0-3.5 2.7-5.5 6-5.5s6 2 6 5.5" fill="none" stroke="C" stroke-width="1.3"/>',
    "ToolbarProjectName": '<path d="M3.5 1.5h6l3 3v10h-9z" fill="none" stroke="C" stroke-width="1.2"/><path d="M9.5 1.5v3h3" fill="none" stroke="C"/>',
}
WITH_DISABLED = ["ToolbarAirAbsorption", "AutoSplay", "NavCopy", "Dublicate", "NavDelete", "NavPaste",
                 "NavPasteAsNew", "NavRename", "NavSplitArray"]


def svg(body, colour, accent):
    body = body.replace('"C"', '"%s"' % colour).replace('"A"', '"%s"' % accent)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n'
            % body)


def png(pixels, colour):
    """A 10 x 10 RGBA PNG: '#' pixels in the colour, the rest transparent."""
    import struct
    import zlib
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    raw = b"".join(b"\0" + b"".join(bytes((r, g, b, 255)) if c == "#" else bytes(4) for c in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# An open padlock, 10 x 10.
UNLOCKED = [
    "...####...",
    "..#....#..",
    "..#....#..",
    "..#.......",
    ".########.",
    ".#......#.",
    ".#..##..#.",
    ".#..##..#.",
    ".#......#.",
    ".########.",
]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    written = []
    for name, body in GLYPHS.items():
        variants = [("", NIGHT, ACCENT), ("_day", DAY, ACCENT)]
        if name in WITH_DISABLED:
            variants += [("Disabled", NIGHT_DISABLED, NIGHT_DISABLED), ("Disabled_day", DAY_DISABLED, DAY_DISABLED)]
        for suffix, colour, accent in variants:
            file = "kelvon%s%s.svg" % (name, suffix)
            with open(os.path.join(folder, file), "w") as out:
                out.write(svg(body, colour, accent))
            written.append(file)
    for suffix, colour in (("", NIGHT), ("_day", DAY)):
        file = "ic_status_unlocked_10x10%s.png" % suffix
        with open(os.path.join(folder, file), "wb") as out:
            out.write(png(UNLOCKED, colour))
        written.append(file)
    return written


if __name__ == "__main__":
    for file in main(sys.argv[1] if len(sys.argv) > 1 else "."):
        print(file)
