#!/usr/bin/env python3
"""The start of a test in a fresh home (tests/support/fresh-home.sh): the
folders TREVALO_FRESH_FOLDERS names are empty when the program starts,
whatever an earlier run left in them, and made when missing; a folder that
is not absolute is refused before anything is removed or run; the program's
exit status is the script's."""

import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "tests", "support", "fresh-home.sh")

# Lists what each folder holds, one line a folder ("-" where it is missing),
# then ends with the status asked for.
LISTER = ('for f in "$@"; do if [ -d "$f" ]; then echo "$(ls -A "$f" | tr "\\n" " ")."; '
          'else echo -; fi; done; exit "${STATUS:-0}"')


class FreshHome(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.home = os.path.join(self.directory.name, "tst_example_home")
        self.config = os.path.join(self.home, "config")

    def tearDown(self):
        self.directory.cleanup()

    def run_script(self, folders, status=0):
        environment = dict(os.environ, TREVALO_FRESH_FOLDERS=":".join(folders), STATUS=str(status))
        return subprocess.run([SCRIPT, "sh", "-c", LISTER, "lister", self.home, self.config],
                              capture_output=True, text=True, env=environment)

    def test_what_an_earlier_run_left_is_gone(self):
        os.makedirs(os.path.join(self.config, "Kelvon GmbH"))
        with open(os.path.join(self.config, "Kelvon GmbH", "Trevalo V10.conf"), "w", encoding="utf-8") as stream:
            stream.write("[VenueView]\nSplitter=1,2\n")
        with open(os.path.join(self.home, ".stale"), "w", encoding="utf-8") as stream:
            stream.write("x")
        result = self.run_script([self.home, self.config])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), ["config .", "."])

    def test_missing_folders_are_made(self):
        result = self.run_script([self.home, self.config])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), ["config .", "."])

    def test_a_relative_folder_is_refused_before_anything_goes(self):
        os.makedirs(self.config)
        result = self.run_script([self.home, "config"])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not an absolute folder", result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertTrue(os.path.isdir(self.config))

    def test_the_programs_status_is_kept(self):
        result = self.run_script([self.home], status=3)
        self.assertEqual(result.returncode, 3)

    def test_without_folders_the_program_runs_as_it_is(self):
        os.makedirs(self.config)
        result = self.run_script([])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), ["config .", "."])


if __name__ == "__main__":
    unittest.main()
