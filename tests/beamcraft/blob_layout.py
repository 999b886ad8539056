#!/usr/bin/python3
"""The byte layout of the Beamcraft coefficient blob, written with Python's
struct module (little-endian) independently of the C++ code.

  make_blob_golden.py  writes data/blobs/blob_v4.bin, _v5, _v7 and _v8 from the
                       field values below;
  blob_layout.py FILE  decodes a blob and prints one "name=value" line per
                       field (the blob test runs it on the program's bytes).
"""

import struct
import sys

HEADER = 256
STAGE = struct.Struct("<Ifff")


def sample_fields(major):
    """The field values of the golden blobs (the blob test builds the same)."""
    fields = {
        "major": major, "minor": 3, "session": bytes(range(1, 17)), "checksum": 0xDEADBEEF,
        "name": "Top 1".encode(), "comment": "Beamcraft \u00fc".encode(), "amplifierType": 2,
        "speakerId": 1234, "format": 5, "control": 7, "firCount": 4, "iirCount": 2, "ways": 2,
        "trimStages": 1 if major >= 5 else 0, "settings": 2 if major in (6, 7) else 3,
        "trimOff": 1 if major in (6, 7) else 0,
        "temperature": 293.15 if major >= 8 else 0.0, "humidity": 50.0 if major >= 8 else 0.0,
        "distance": 13 if major >= 8 else 0, "powerGlory": 0.25 if major >= 8 else 0.0,
        "gains": [0.5, 1.25], "delays": [0, 3],
        "fir": [[0x7FFFFFFF, -0x80000000, 1073741824, 0], [1, 2, 3, 4]],
    }
    fields["iir"] = [[(8, 100.0 * (s + 1) + w, 2.5, -3.0 + s) for s in range(2)] for w in range(2)]
    settings = 3 if major == 5 else fields["settings"]
    fields["trim"] = [[[(0 if t == 0 else 8, 2000.0 + 1000.0 * t + w, 1.5, 0.5 * t)] for t in range(settings)]
                      for w in range(2)] if major >= 5 else [[], []]
    return fields


def encode(f):
    major = f["major"]
    out = bytearray(HEADER)
    struct.pack_into("<HH", out, 0, major, f["minor"])
    out[4:20] = f["session"]
    struct.pack_into("<I", out, 20, f["checksum"])
    out[24:40] = f["name"].ljust(16, b"\0")
    out[40:168] = f["comment"].ljust(128, b"\0")
    struct.pack_into("<III", out, 168, f["amplifierType"], f["speakerId"], f["format"])
    struct.pack_into("<IIII", out, 188, f["control"], f["firCount"], f["iirCount"], f["ways"])
    struct.pack_into("<III", out, 204, f["trimStages"] if major >= 5 else 0,
                     f["settings"] if major >= 6 else 3, f["trimOff"] if major >= 6 else 0)
    struct.pack_into("<ffH", out, 216, f["temperature"], f["humidity"], f["distance"])
    struct.pack_into("<f", out, 226, f["powerGlory"])
    for w in range(f["ways"]):
        out += struct.pack("<fI", f["gains"][w], f["delays"][w])
        out += struct.pack("<%di" % f["firCount"], *f["fir"][w])
        for stage in f["iir"][w]:
            out += STAGE.pack(*stage)
        for setting in f["trim"][w]:
            for stage in setting:
                out += STAGE.pack(*stage)
    return bytes(out)


def decode(data):
    major, minor = struct.unpack_from("<HH", data, 0)
    lines = ["major=%d" % major, "minor=%d" % minor]
    checksum, = struct.unpack_from("<I", data, 20)
    amp, speaker, fmt = struct.unpack_from("<III", data, 168)
    control, fir, iir, ways = struct.unpack_from("<IIII", data, 188)
    trim_stages, settings, trim_off = struct.unpack_from("<III", data, 204)
    temperature, humidity, distance = struct.unpack_from("<ffH", data, 216)
    power_glory, = struct.unpack_from("<f", data, 226)
    lines += ["checksum=%d" % checksum, "name=%s" % data[24:40].split(b"\0")[0].decode(),
              "comment=%s" % data[40:168].split(b"\0")[0].decode(), "amplifierType=%d" % amp,
              "speakerId=%d" % speaker, "format=%d" % fmt, "control=%d" % control, "firCount=%d" % fir,
              "iirCount=%d" % iir, "ways=%d" % ways, "trimStages=%d" % trim_stages, "settings=%d" % settings,
              "trimOff=%d" % trim_off, "temperature=%r" % temperature, "humidity=%r" % humidity,
              "distance=%d" % distance, "powerGlory=%r" % power_glory]
    at = HEADER
    count = 3 if major == 5 else settings
    for w in range(ways):
        gain, delay = struct.unpack_from("<fI", data, at)
        at += 8
        coefficients = struct.unpack_from("<%di" % fir, data, at)
        at += 4 * fir
        lines += ["gain%d=%r" % (w, gain), "delay%d=%d" % (w, delay),
                  "fir%d=%s" % (w, ",".join(str(c) for c in coefficients))]
        for s in range(iir):
            lines.append("iir%d_%d=%d,%r,%r,%r" % ((w, s) + STAGE.unpack_from(data, at)))
            at += STAGE.size
        if major >= 5:
            for t in range(count):
                for s in range(trim_stages):
                    lines.append("trim%d_%d_%d=%d,%r,%r,%r" % ((w, t, s) + STAGE.unpack_from(data, at)))
                    at += STAGE.size
    lines.append("size=%d" % at)
    return lines


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as blob:
        print("\n".join(decode(blob.read())))
