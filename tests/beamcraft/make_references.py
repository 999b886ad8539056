#!/usr/bin/python3
"""Writes data/reference_vectors.txt, the outside references of the
Beamcraft kernel tests: numpy and scipy conventions for logspace, the Tukey
window, phase unwrapping and the inverse FFT, and the pure-tone air
absorption of ISO 9613-1 written here from the standard's own equations
(reference 293.15 K, 101.325 kPa).

Each line: a name (its parameters joined by ':'), the count of values, the values (repr of a double).
Run: /usr/bin/python3 tests/beamcraft/make_references.py
(needs python3-numpy and python3-scipy)."""

import math
import os

import numpy as np
from scipy.signal import windows

rng = np.random.default_rng(20261219)
lines = []


def put(name, values):
    values = [float(v) for v in values]
    lines.append(" ".join([name, str(len(values))] + [repr(v) for v in values]))


for a, b, n in ((2.0, math.log10(300.0), 5), (math.log10(100.0), math.log10(300.0), 3), (0.0, 3.0, 7)):
    put("logspace:%r:%r:%d" % (a, b, n), np.logspace(a, b, n))

for alpha, n in ((0.1, 512), (0.5, 9), (1.0, 11), (0.0, 5), (0.3, 1), (0.25, 64)):
    put("tukey:%r:%d" % (alpha, n), windows.tukey(n, alpha, sym=True))

steps = rng.uniform(-3.0 * math.pi, 3.0 * math.pi, 200)
phase = np.concatenate(([0.0], np.cumsum(steps)))
wrapped = np.angle(np.exp(1j * phase))
wrapped[0] = 0.0
put("unwrap_in", wrapped)
put("unwrap_out", np.unwrap(wrapped))
jumps = np.array([0.0, 1.5 * math.pi, 0.0, -1.5 * math.pi, 0.0, math.pi, 0.0, 0.9 * math.pi, 3.0 * math.pi])
put("unwrap_jumps_in", jumps)
put("unwrap_jumps_out", np.unwrap(jumps))

for n in (1, 2, 8, 64, 4096):
    spectrum = rng.normal(size=n) + 1j * rng.normal(size=n)
    out = np.fft.ifft(spectrum)
    put("ifft_in_re:%d" % n, spectrum.real)
    put("ifft_in_im:%d" % n, spectrum.imag)
    put("ifft_out_re:%d" % n, out.real)
    put("ifft_out_im:%d" % n, out.imag)


def iso9613(f, kelvin, humidity, kpa=101.325):
    """ISO 9613-1:1993, equations (3) to (5) with annex B for h, in dB/m."""
    pr = 101.325
    t0 = 293.15
    t01 = 273.16
    pa = kpa / pr
    c = -6.8346 * (t01 / kelvin) ** 1.261 + 4.6151
    h = humidity * 10.0 ** c / pa
    fro = pa * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h))
    tr = kelvin / t0
    frn = pa * tr ** -0.5 * (9.0 + 280.0 * h * math.exp(-4.170 * (tr ** (-1.0 / 3.0) - 1.0)))
    return 8.686 * f * f * (1.84e-11 / pa * tr ** 0.5 + tr ** -2.5 * (
        0.01275 * math.exp(-2239.1 / kelvin) / (fro + f * f / fro)
        + 0.1068 * math.exp(-3352.0 / kelvin) / (frn + f * f / frn)))


grid = []
for kelvin in (263.15, 273.15, 283.15, 293.15, 303.15, 313.15):
    for humidity in (10.0, 30.0, 50.0, 70.0, 90.0):
        for f in (63.0, 250.0, 1000.0, 4000.0, 10000.0, 16000.0):
            grid += [kelvin, humidity, f, iso9613(f, kelvin, humidity)]
put("iso9613_grid", grid)

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "data", "reference_vectors.txt"), "w") as out:
    out.write("\n".join(lines) + "\n")
