#!/usr/bin/env python3
"""The layering check on small source trees of its own: it must fail on an
upward include, pass once that include is listed, fail again when a listed
include is gone, and fail on a file that belongs to no module."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering.py")


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as stream:
        stream.write(text)


class CheckLayering(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name
        self.allowlist = os.path.join(self.root, "allowlist.txt")
        write(self.root, "src/SourceGroups/Controller/SourceGroupsManager.h", "#pragma once\n")
        write(self.root, "src/Common/Controller/Common.h", "#pragma once\n")
        write(self.root, "src/Venue/Data/Plane.h", '#pragma once\n#include "Common/Controller/Common.h"\n')
        write(self.root, "allowlist.txt")

    def tearDown(self):
        self.directory.cleanup()

    def run_check(self):
        return subprocess.run(
            [sys.executable, CHECK, "--root", self.root, "--allowlist", self.allowlist],
            capture_output=True, text=True)

    def test_downward_includes_pass(self):
        write(self.root, "src/SourceGroups/Controller/SourceGroupsManager.cpp",
              '#include "SourceGroups/Controller/SourceGroupsManager.h"\n#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_upward_include_fails_with_its_line(self):
        write(self.root, "src/Venue/Data/Plane.cpp",
              '#include "Venue/Data/Plane.h"\n\n#include "SourceGroups/Controller/SourceGroupsManager.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/Venue/Data/Plane.cpp:3: Venue (layer 3", result.stdout)
        self.assertIn("SourceGroups/Controller/SourceGroupsManager.h", result.stdout)

    def test_listed_include_passes_and_a_stale_entry_fails(self):
        write(self.root, "src/Venue/Data/Plane.cpp", '#include "SourceGroups/Controller/SourceGroupsManager.h"\n')
        write(self.root, "allowlist.txt",
              "# reason\nsrc/Venue/Data/Plane.cpp -> SourceGroups/Controller/SourceGroupsManager.h # why\n")
        self.assertEqual(self.run_check().returncode, 0)

        write(self.root, "src/Venue/Data/Plane.cpp", '#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("no longer a forbidden include", result.stdout)

    def test_file_of_no_module_fails(self):
        write(self.root, "src/Unplaced/Data/Thing.cpp", "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/Unplaced/Data/Thing.cpp: belongs to no module", result.stdout)

    def test_series_plugin_sees_only_the_descriptor_library(self):
        write(self.root, "src/Loudspeaker/Data/LoudspeakerDescriptor.h", "#pragma once\n")
        write(self.root, "libraries/Garnet/GarnetPlugin.cpp",
              '#include "Loudspeaker/Data/LoudspeakerDescriptor.h"\n#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("libraries/Garnet/GarnetPlugin.cpp:2:", result.stdout)
        self.assertNotIn("GarnetPlugin.cpp:1:", result.stdout)


if __name__ == "__main__":
    unittest.main()
