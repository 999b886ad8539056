#!/usr/bin/env python3
"""Lists the slowest tests of the last CTest run of a build tree, each with
its time limit, so that a program drifting towards its limit is seen before
it fails. Usage: slowest-tests.py [build folder] [count]"""
import json
import os
import re
import subprocess
import sys


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    log = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(log):
        print("slowest-tests: no CTest log in %s" % build)
        return 0
    times = {}
    name = None
    with open(log, errors="replace") as lines:
        for line in lines:
            started = re.match(r"^\d+/\d+ Test: (\S+)", line)
            if started:
                name = started.group(1)
                continue
            ended = re.match(r"^Test time =\s*([0-9.]+) sec", line)
            if ended and name:
                times[name] = float(ended.group(1))
                name = None
    limits = {}
    try:
        listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True,
                                 check=True).stdout
        for test in json.loads(listing).get("tests", []):
            for prop in test.get("properties", []):
                if prop.get("name") == "TIMEOUT":
                    limits[test["name"]] = float(prop["value"])
    except (OSError, subprocess.CalledProcessError, ValueError):
        pass
    slowest = sorted(times.items(), key=lambda item: item[1], reverse=True)[:count]
    print("The %d slowest tests of the run:" % len(slowest))
    for test, seconds in slowest:
        limit = limits.get(test)
        if limit:
            share = " of %.0f s%s" % (limit, ", over half its limit" if seconds > limit / 2 else "")
        else:
            share = ""
        print("  %7.1f s%s  %s" % (seconds, share, test))
    return 0


if __name__ == "__main__":
    sys.exit(main())
