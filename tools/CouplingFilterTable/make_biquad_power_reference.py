#!/usr/bin/env python3
"""Writes biquad_power_reference.csv: the power response |H(jW)|^2 of the
analog prototype of each biquad type of the coupling graph, evaluated by
scipy.signal.freqs, for a spread of corner frequencies, Q values, gains and
evaluation frequencies. The coupling graph computes the same responses from
closed forms in single precision; its test compares them with this file, so
the test itself needs no scipy.

The prototypes are written in the normalised variable s = jW with W = f / f0.
A = 10^(g / 20) for a boost (g >= 0); a cut (g < 0) is the reciprocal of the
boost form written with B = 10^(-g / 20).

Run once with a python3 that has scipy: make_biquad_power_reference.py > biquad_power_reference.csv
"""

import math
import sys

from scipy import signal


def prototype(kind, q, gain):
    """Numerator and denominator coefficients (highest power first)."""
    boost = gain >= 0
    a = 10.0 ** (abs(gain) / 20.0)  # A for a boost, B for a cut
    den2 = [1.0, 1.0 / q, 1.0]
    if kind == 0:
        return [1.0], [1.0]
    if kind == 1:
        return [1.0], [1.0, 1.0]
    if kind == 2:
        return [1.0], den2
    if kind == 3:
        return [1.0, 0.0], [1.0, 1.0]
    if kind == 4:
        return [1.0, 0.0, 0.0], den2
    if kind == 5:
        return [-1.0, 1.0], [1.0, 1.0]
    if kind == 6:
        return [1.0, -1.0 / q, 1.0], den2
    if kind == 7:
        return [1.0 / q, 0.0], den2
    if kind == 15:
        return [1.0, 0.0, 1.0], den2
    shapes = {
        8: ([1.0, a / q, 1.0], den2),
        9: ([1.0, a], [1.0, 1.0]),
        10: ([1.0, math.sqrt(a) / q, a], den2),
        11: ([a, 1.0], [1.0, 1.0]),
        12: ([a, math.sqrt(a) / q, 1.0], den2),
        13: ([1.0, 1.0 / q, a], den2),
        14: ([a, 1.0 / q, 1.0], den2),
    }
    num, den = shapes[kind]
    return (num, den) if boost else (den, num)


def power(kind, f0, q, gain, f):
    num, den = prototype(kind, q, gain)
    _, h = signal.freqs(num, den, worN=[f / f0])
    return abs(h[0]) ** 2


def cases():
    corners = [(47.2, 2.33), (700.0, 0.707), (1491.7, 0.42)]
    ratios = [0.1, 0.5, 0.9, 1.0, 1.25, 3.0, 20.0]
    for kind in range(0, 16):
        gains = [6.0, -6.0, 12.17, -4.09, 0.0] if 8 <= kind <= 14 else [0.0]
        for gain in gains:
            for f0, q in corners:
                for ratio in ratios:
                    yield kind, f0, q, gain, f0 * ratio


def main():
    out = sys.stdout
    out.write("# type,frequency,q,gain,f,power -- written by make_biquad_power_reference.py (scipy.signal.freqs)\n")
    for kind, f0, q, gain, f in cases():
        out.write(f"{kind},{f0!r},{q!r},{gain!r},{f!r},{power(kind, f0, q, gain, f)!r}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
