#!/usr/bin/env python3
"""Reads a preset with xml.etree and prints what it holds, one fact a line:
   project <name>
   device <name> <friendly_name>
   tx <device> <danteId> <label or -> <name>
   rx <device> <danteId> <name> <subscribed_channel or -> <subscribed_device or ->
Fields are separated by a tab."""
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "preset", root.tag
out = ["project\t" + (root.findtext("name") or "")]
for device in root.findall("device"):
    name = device.findtext("name") or ""
    out.append("device\t%s\t%s" % (name, device.findtext("friendly_name") or ""))
    for tx in device.findall("txchannel"):
        out.append("tx\t%s\t%s\t%s\t%s" % (name, tx.get("danteId"), tx.findtext("label", "-"), tx.findtext("name")))
    for rx in device.findall("rxchannel"):
        out.append("rx\t%s\t%s\t%s\t%s\t%s" % (name, rx.get("danteId"), rx.findtext("name"),
                                               rx.findtext("subscribed_channel", "-"),
                                               rx.findtext("subscribed_device", "-")))
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
