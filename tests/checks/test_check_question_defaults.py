#!/usr/bin/env python3
"""The check of the questions' default answers on small source trees of its
own: a question that deletes or overwrites must fail with Yes or Ok as its
default and pass with No or Cancel, whether its text stands in the call or
is built just before it; a question that keeps the data passes with Yes."""

import unittest

from tree_check_case import TreeCheckCase


class CheckQuestionDefaults(TreeCheckCase):
    CHECK_SCRIPT = "check-question-defaults.py"

    def test_an_overwrite_answered_by_ok_fails_with_its_line(self):
        self.write("src/Devices/UI/Amps.cpp",
              'void Amps::Configure()\n{\n    const int answer = m_app->ShowMessageBox(Icon,\n'
              '        tr("Configure"), tr("This will overwrite all current amplifier settings."),\n'
              '        App::ButtonOk | App::ButtonCancel, App::ButtonOk);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Devices/UI/Amps.cpp:3:", result.stderr)

    def test_an_overwrite_answered_by_cancel_passes(self):
        self.write("src/Devices/UI/Amps.cpp",
              'void Amps::Configure()\n{\n    Ask(Icon, tr("Configure"), tr("This will overwrite the IDs (all)."),\n'
              '        Box::Ok | Box::Cancel, Box::Cancel);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_delete_built_before_the_call_counts(self):
        self.write("libraries/kvGui/Rows.cpp",
              'void Rows::Remove()\n{\n    text = tr("Are you sure you want to delete \\"%1\\"?").arg(name);\n'
              '    const int answer = AskQuestion(title, text, ButtonYes | ButtonNo, ButtonYes);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("libraries/kvGui/Rows.cpp:4:", result.stderr)

    def test_a_question_that_keeps_the_data_may_default_to_yes(self):
        self.write("src/Application/Controller/Save.cpp",
              'int Save()\n{\n    return Ask(Box::Question, title, tr("Do you want to save the changes?"),\n'
              '        Box::Yes | Box::No | Box::Cancel, Box::Yes);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_notice_of_one_button_is_no_question(self):
        self.write("src/Venue/UI/Notice.cpp",
              'void Notice()\n{\n    Ask(0, title, tr("The element was removed."), ButtonOk, ButtonOk);\n}\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
