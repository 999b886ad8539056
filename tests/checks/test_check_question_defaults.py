#!/usr/bin/env python3
"""The check of the questions' default answers on small source trees of its
own: a question that deletes or overwrites must fail with Yes or Ok as its
default and pass with No or Cancel, whether its text stands in the call or
is built just before it; a question that keeps the data passes with Yes."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-question-defaults.py")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as stream:
        stream.write(text)


class CheckQuestionDefaults(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def run_check(self):
        return subprocess.run([sys.executable, CHECK, "--root", self.root], capture_output=True, text=True)

    def test_an_overwrite_answered_by_ok_fails_with_its_line(self):
        write(self.root, "src/Devices/UI/Amps.cpp",
              'void Amps::Configure()\n{\n    const int answer = m_app->ShowMessageBox(Icon,\n'
              '        tr("Configure"), tr("This will overwrite all current amplifier settings."),\n'
              '        App::ButtonOk | App::ButtonCancel, App::ButtonOk);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Devices/UI/Amps.cpp:3:", result.stderr)

    def test_an_overwrite_answered_by_cancel_passes(self):
        write(self.root, "src/Devices/UI/Amps.cpp",
              'void Amps::Configure()\n{\n    Ask(Icon, tr("Configure"), tr("This will overwrite the IDs (all)."),\n'
              '        Box::Ok | Box::Cancel, Box::Cancel);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_delete_built_before_the_call_counts(self):
        write(self.root, "libraries/kvGui/Rows.cpp",
              'void Rows::Remove()\n{\n    text = tr("Are you sure you want to delete \\"%1\\"?").arg(name);\n'
              '    const int answer = AskQuestion(title, text, ButtonYes | ButtonNo, ButtonYes);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("libraries/kvGui/Rows.cpp:4:", result.stderr)

    def test_a_question_that_keeps_the_data_may_default_to_yes(self):
        write(self.root, "src/Application/Controller/Save.cpp",
              'int Save()\n{\n    return Ask(Box::Question, title, tr("Do you want to save the changes?"),\n'
              '        Box::Yes | Box::No | Box::Cancel, Box::Yes);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_notice_of_one_button_is_no_question(self):
        write(self.root, "src/Venue/UI/Notice.cpp",
              'void Notice()\n{\n    Ask(0, title, tr("The element was removed."), ButtonOk, ButtonOk);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
