#!/usr/bin/env python3
"""Draws the icons of the source-group dock, the cabinet table and the
main-array panel as SVG files: state lamps on a 32 x 32 grid, the load
lamps, the pictures of the four kinds of source group and the header and
cell buttons, each glyph in a night variant (light strokes) and a day
variant (dark strokes, file name ending in "_day").

    tools/IconArtwork/source_group_icons.py src/SourceGroups/UI/Resources
"""
import os
import sys

NIGHT = "#d8d8d8"
DAY = "#3c3c3c"
NIGHT_DISABLED = "#6c6c6c"
DAY_DISABLED = "#b8b8b8"
ACCENT = "#f28c00"
RING = "#2a2a2a"

# Lamp colours: (night, day).
LAMPS = {
    "LedOff": ("#545454", "#D9D9D9"),
    "LedGreen": ("#19E619", "#00DC00"),
    "LedOrange": ("#FAA000", "#FF8C00"),
}


def lamp(fill):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 32 32">'
            '<circle cx="16" cy="16" r="11" fill="%s" stroke="%s" stroke-width="1.5"/></svg>\n' % (fill, RING))


def load_lamp(fill):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 32 32">'
            '<circle cx="16" cy="16" r="13" fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<rect x="14" y="7" width="4" height="12" rx="1" fill="%s"/>'
            '<circle cx="16" cy="24" r="2.2" fill="%s"/></svg>\n' % (fill, RING, RING, RING))


# 16 x 16 glyphs; "C" is the variant's stroke colour, "A" the accent.
GLYPHS = {
    # A line array: a curved column of boxes.
    "SourcesArrays": '<path d="M4 2h6v3H4zM4.5 6h6v3h-6zM5.5 10h6v3h-6z" fill="none" stroke="C" stroke-width="1.1"/>'
                     '<path d="M12.5 3.5l1.5 10" stroke="A" stroke-width="1"/>',
    # Point sources: two cabinets angled apart.
    "SourcesPointSource": '<path d="M2 4l4-1.5 1.5 4-4 1.5zM14 4l-4-1.5-1.5 4 4 1.5z" fill="none" stroke="C" stroke-width="1.1"/>'
                          '<circle cx="8" cy="12" r="1.6" fill="A"/>',
    # A SUB array: a row of low boxes on the floor.
    "SourcesSubArray": '<path d="M1.5 9h4v4h-4zM6 9h4v4H6zM10.5 9h4v4h-4z" fill="none" stroke="C" stroke-width="1.1"/>'
                       '<path d="M1 14.5h14" stroke="A" stroke-width="1"/>',
    # Additional amplifiers: an amplifier front with a meter.
    "SourcesAdditionalAmplifiers": '<rect x="1.5" y="4.5" width="13" height="7" fill="none" stroke="C" stroke-width="1.2"/>'
                                   '<path d="M4 8h4" stroke="C" stroke-width="1.2"/><circle cx="11.5" cy="8" r="1.3" fill="A"/>',
    "Execute": '<path d="M6 3l5 5-5 5" fill="none" stroke="C" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>',
    "NavShow": '<path d="M1.5 8q6.5-7 13 0q-6.5 7-13 0z" fill="none" stroke="C" stroke-width="1.2"/><circle cx="8" cy="8" r="2" fill="C"/>',
    "OptionAdd": '<path d="M8 3v10M3 8h10" stroke="C" stroke-width="1.8" stroke-linecap="round"/>',
    "OptionMore": '<circle cx="3.5" cy="8" r="1.4" fill="C"/><circle cx="8" cy="8" r="1.4" fill="C"/><circle cx="12.5" cy="8" r="1.4" fill="C"/>',
    "ViewEdit": '<path d="M2 14l1-3.5 8-8 2.5 2.5-8 8z" fill="none" stroke="C" stroke-width="1.2" stroke-linejoin="round"/>'
                '<path d="M9.5 4l2.5 2.5" stroke="A"/>',
    "HideLayoutSection": '<path d="M2 3.5h12M2 8h7M2 12.5h7" stroke="C" stroke-width="1.3"/><path d="M11 7l3 3M14 7l-3 3" stroke="A" stroke-width="1.3"/>',
    "Link": '<path d="M6.5 9.5l3-3M5 8l-1.5 1.5a2.1 2.1 0 0 0 3 3L8 11M11 8l1.5-1.5a2.1 2.1 0 0 0-3-3L8 5" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round"/>',
    "SourcesNonSimutable_b": '<circle cx="8" cy="8" r="6" fill="none" stroke="C" stroke-width="1.3"/><path d="M4 12L12 4" stroke="A" stroke-width="1.5"/>',
    "DigitalMinus": '<path d="M4 8h8" stroke="C" stroke-width="1.8" stroke-linecap="round"/>',
    "DigitalPlus": '<path d="M8 4v8M4 8h8" stroke="C" stroke-width="1.8" stroke-linecap="round"/>',
    "OptionMaxWindow": '<rect x="2.5" y="2.5" width="11" height="11" fill="none" stroke="C" stroke-width="1.2"/><path d="M2.5 5.5h11" stroke="C" stroke-width="1.2"/>',
    # A left/right pair: two hanging columns either side of the centre line.
    "Paired": '<path d="M2 3h3.5v2.5H2zM2.3 6.5h3.5V9H2.3zM2.9 10h3.5v2.5H2.9zM14 3h-3.5v2.5H14zM13.7 6.5h-3.5V9h3.5zM13.1 10h-3.5v2.5h3.5z" fill="none" stroke="C" stroke-width="1"/>'
              '<path d="M8 1.5v13" stroke="A" stroke-width="1" stroke-dasharray="1.5 1.2"/>',
}
WITH_DISABLED = ["Link", "OptionMaxWindow", "Paired"]


def svg(body, colour, accent):
    body = body.replace('"C"', '"%s"' % colour).replace('"A"', '"%s"' % accent)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n'
            % body)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {}
    for name, (night, day) in LAMPS.items():
        files["kelvon%s.svg" % name] = lamp(night)
        files["kelvon%s_day.svg" % name] = lamp(day)
    files["kelvonLoadWarning.svg"] = load_lamp("#FFD200")
    files["kelvonLoadError.svg"] = load_lamp("#F50000")
    for name, body in GLYPHS.items():
        variants = [("", NIGHT, ACCENT), ("_day", DAY, ACCENT)]
        if name in WITH_DISABLED:
            variants += [("Disabled", NIGHT_DISABLED, NIGHT_DISABLED), ("Disabled_day", DAY_DISABLED, DAY_DISABLED)]
        for suffix, colour, accent in variants:
            files["kelvon%s%s.svg" % (name, suffix)] = svg(body, colour, accent)
    for file, text in files.items():
        with open(os.path.join(folder, file), "w") as out:
            out.write(text)
    return sorted(files)


if __name__ == "__main__":
    for file in main(sys.argv[1] if len(sys.argv) > 1 else "."):
        print(file)
