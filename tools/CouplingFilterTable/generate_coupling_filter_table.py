#!/usr/bin/env python3
"""Writes the coupling-filter table that the coupling graph compiles in.

The coupling (CPL) setting of a main array is a pair of values: CPL low from
-5 to +5 dB and CPL mid from 0 to -8 dB, both in steps of 0.5 dB. Each of the
17 x 21 position pairs is realised by six biquad sections. They come from two
groups that are laid out independently and then merged:

* the mid group, four sections that depend on the mid position alone: two
  second-order low shelves of opposite sign that together lower the band
  between about 115 and 250 Hz, a broad bell lower in the mids and a bell
  above 1 kHz that lifts the presence range back. At 0 dB all four are flat
  (gain 0) and sit at their neutral corner frequencies.
* the low group, two sections that depend on the low position (and, for a
  boost, slightly on the mid position): a cut is a low shelf with a narrow
  bell that shapes its knee; a boost is a broad bell in the lowest octave
  with a narrower dip above it that keeps the upper bass clean. At 0 dB the
  group holds two empty sections (type 0 at 1 kHz).

The measured end points (neutral, full cut, full boost; mid 0 and -8 dB) are
the anchors below. Between them every gain follows the set value linearly;
every frequency moves geometrically and every Q linearly. Two paths bend:
the presence bell of the mid group rises above its end point on the way
(its highest corner is reached at mid position 12), and the broad boost bell
sits lower for small boosts (its lowest corner is at low position 12).

Sections 1 to 5 are the three lower mid sections and the low group, ordered
by frequency (the empty sections therefore come last); section 6 is always
the presence bell. Values are rounded to 0.001.

Usage: generate_coupling_filter_table.py [--output FILE | --check FILE]
Without arguments the C++ source is written to standard output.
"""

import argparse
import math
import sys

MID_POSITIONS = 17
LOW_POSITIONS = 21
NEUTRAL_LOW = 11
SECTIONS = 6

NONE, PEAK, LOW_SHELF = 0, 8, 10

# (type, frequency Hz, Q, gain dB) at mid 0 dB and at mid -8 dB.
MID_GROUP = [
    ((LOW_SHELF, 120.0, 0.707, 0.0), (LOW_SHELF, 114.792, 0.808, 8.139)),
    ((LOW_SHELF, 220.0, 0.707, 0.0), (LOW_SHELF, 251.696, 0.712, -8.102)),
    ((PEAK, 700.0, 0.707, 0.0), (PEAK, 583.838, 0.536, -4.251)),
]
PRESENCE = ((PEAK, 1000.0, 0.8, 0.0), (PEAK, 1397.963, 0.829, 2.091))
# The presence bell's highest corner and the mid position where it lies.
PRESENCE_PEAK = (12, 1559.335)

# Full cut (-5 dB); the cut does not depend on the mid position.
LOW_CUT = [(LOW_SHELF, 180.046, 0.824, -4.946), (PEAK, 271.331, 2.05, -0.889)]
# Full boost (+5 dB) at mid 0 dB and at mid -8 dB.
LOW_BOOST = [
    ((PEAK, 39.044, 0.427, 5.57), (PEAK, 39.516, 0.454, 5.689)),
    ((PEAK, 130.698, 1.114, -2.946), (PEAK, 121.795, 1.092, -3.107)),
]
# The broad boost bell's corner at the smallest boost (+0.5 dB, mid 0 dB).
SMALLEST_BOOST_CORNER = 31.196

EMPTY = (NONE, 1000.0, 0.707, 0.0)


def geometric(a, b, t):
    return a * (b / a) ** t


def linear(a, b, t):
    return a + (b - a) * t


def between(start, end, t):
    """The section between two anchors of the same type at fraction t."""
    return (start[0], geometric(start[1], end[1], t), linear(start[2], end[2], t), linear(start[3], end[3], t))


def mid_fraction(mid):
    return (mid - 1) / (MID_POSITIONS - 1)


def presence(mid):
    """The presence bell: its log frequency is the parabola through the
    neutral corner, the highest corner and the end point."""
    t = mid_fraction(mid)
    neutral, end = PRESENCE
    tp = mid_fraction(PRESENCE_PEAK[0])
    c_peak = math.log(PRESENCE_PEAK[1] / neutral[1])
    c_end = math.log(end[1] / neutral[1])
    b = (c_peak - c_end * tp) / (tp * tp - tp)
    a = c_end - b
    frequency = neutral[1] * math.exp(a * t + b * t * t)
    return (PEAK, frequency, linear(neutral[2], end[2], t), linear(neutral[3], end[3], t))


def low_group(low, mid):
    if low == NEUTRAL_LOW:
        return [EMPTY, EMPTY]
    depth = abs(low - NEUTRAL_LOW) / (LOW_POSITIONS - NEUTRAL_LOW)
    if low < NEUTRAL_LOW:
        return [(kind, f, q, gain * depth) for kind, f, q, gain in LOW_CUT]
    t = mid_fraction(mid)
    full = [between(start, end, t) for start, end in LOW_BOOST]
    broad = full[0]
    smallest = 1.0 / (LOW_POSITIONS - NEUTRAL_LOW)
    lowering = SMALLEST_BOOST_CORNER / LOW_BOOST[0][0][1]
    corner = broad[1] * lowering ** ((1.0 - depth) / (1.0 - smallest))
    return [(PEAK, corner, broad[2], broad[3] * depth), (PEAK, full[1][1], full[1][2], full[1][3] * depth)]


def rounded(section):
    kind, f, q, gain = section
    # Adding 0.0 turns a negative zero into 0.
    return (kind, round(f, 3) + 0.0, round(q, 3) + 0.0, round(gain, 3) + 0.0)


def pair(mid, low):
    t = mid_fraction(mid)
    lower = [between(start, end, t) for start, end in MID_GROUP] + low_group(low, mid)
    lower = [rounded(s) for s in lower]
    lower.sort(key=lambda s: s[1])
    return lower + [rounded(presence(mid))]


def table():
    rows = []
    for mid in range(1, MID_POSITIONS + 1):
        for low in range(1, LOW_POSITIONS + 1):
            for section, values in enumerate(pair(mid, low), start=1):
                rows.append((len(rows) + 1, mid, low, section) + values)
    return rows


def number(value):
    text = f"{value:.3f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def source():
    rows = table()
    lines = [
        "// Generated by tools/CouplingFilterTable/generate_coupling_filter_table.py;",
        "// edit the script, not this file.",
        "#include \"SourceGroups/UI/AdvancedCouplingGraph.h\"",
        "",
        "namespace kelvon",
        "{",
        "namespace Gui",
        "{",
        "namespace Graphics",
        "{",
        f"const AdvancedCouplingFilterDataEntry cplFilter[{len(rows)}] = {{",
    ]
    for row_id, mid, low, section, kind, f, q, gain in rows:
        lines.append(
            f"    {{{row_id}, {mid}, {low}, {section}, BiQuadType({kind}), {number(f)}, {number(q)}, {number(gain)}}},")
    lines += ["};", "} // namespace Graphics", "} // namespace Gui", "} // namespace kelvon", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--output", help="write the source to this file")
    group.add_argument("--check", help="fail when this file differs from the generated source")
    args = parser.parse_args()
    text = source()
    if args.check:
        with open(args.check, encoding="utf-8") as stored:
            if stored.read() != text:
                print(f"{args.check} differs from the generated table; run {sys.argv[0]} --output {args.check}",
                      file=sys.stderr)
                return 1
        return 0
    if args.output:
        with open(args.output, "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
