#!/usr/bin/python3
"""Writes the golden Beamcraft blobs data/blobs/blob_v4.bin, _v5, _v7 and _v8 with
Python's struct module (see blob_layout.py for the layout and the values).
Run: /usr/bin/python3 tests/beamcraft/make_blob_golden.py"""

import os

from blob_layout import encode, sample_fields

here = os.path.dirname(os.path.abspath(__file__))
for major in (4, 5, 7, 8):
    with open(os.path.join(here, "data", "blobs", "blob_v%d.bin" % major), "wb") as out:
        out.write(encode(sample_fields(major)))
