#!/usr/bin/env python3
"""The format check on a small git tree of its own: it passes on files that
the root .clang-format leaves as they are and fails, naming the file, on one
it would change."""

import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-format.sh")


class CheckFormat(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name
        shutil.copy(os.path.join(ROOT, ".clang-format"), self.root)
        subprocess.run(["git", "init", "-q", self.root], check=True)

    def tearDown(self):
        self.directory.cleanup()

    def add(self, path, text):
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as stream:
            stream.write(text)
        subprocess.run(["git", "-C", self.root, "add", path], check=True)

    def run_check(self):
        environment = dict(os.environ, TREVALO_FORMAT_ROOT=self.root)
        return subprocess.run([CHECK], capture_output=True, text=True, env=environment)

    def test_formatted_file_passes(self):
        self.add("Good.cpp", "int Twice(int value)\n{\n    return 2 * value;\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_unformatted_file_fails_by_name(self):
        self.add("Good.cpp", "int Twice(int value)\n{\n    return 2 * value;\n}\n")
        self.add("Bad.cpp", "int Twice(int value) {\n  return 2*value; }\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("Bad.cpp", result.stderr)
        self.assertNotIn("Good.cpp", result.stderr)


if __name__ == "__main__":
    unittest.main()
