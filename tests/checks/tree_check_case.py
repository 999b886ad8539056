"""What the tests of a source-tree check share: a small tree of their own in
a temporary folder, files written into it, and the check run over it."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


class TreeCheckCase(unittest.TestCase):
    # The script under scripts/ a subclass tests.
    CHECK_SCRIPT = ""

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as stream:
            stream.write(text)

    def run_check(self):
        check = os.path.join(SCRIPTS, self.CHECK_SCRIPT)
        return subprocess.run([sys.executable, check, "--root", self.root], capture_output=True, text=True)
