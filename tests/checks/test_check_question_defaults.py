#!/usr/bin/env python3
"""The check of the questions' default answers on small source trees of its
own: a question that deletes or overwrites must fail with Yes or Ok as its
default and pass with No or Cancel, whether its text stands in the call or
is built just before it; a question that keeps the data passes with Yes. A
question listed with a piece of its text and its reason may default to Ok;
the list fails on an entry without its reason or whose question is gone."""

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

    SPLAY = ('void Splay::Ask()\n{\n    Ask(Icon, tr("Auto splay"), tr("This will overwrite all splay angles "\n'
             '        "currently set."), Box::Ok | Box::Cancel, Box::%s);\n}\n')
    LISTED = ('# the questions\n'
              'src/SourceGroups/Splay.cpp  "This will overwrite all splay angles currently set."  %s\n')

    def test_a_listed_overwrite_may_default_to_ok(self):
        self.write("src/SourceGroups/Splay.cpp", self.SPLAY % "Ok")
        self.write("scripts/question-defaults.txt", self.LISTED % "the command asked for it")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_listing_covers_no_other_question_of_its_file(self):
        self.write("src/SourceGroups/Splay.cpp", self.SPLAY % "Ok"
                   + 'void Splay::Clear()\n{\n    Ask(Icon, tr("Clear"), tr("This will clear all angles."),\n'
                   '        Box::Ok | Box::Cancel, Box::Ok);\n}\n')
        self.write("scripts/question-defaults.txt", self.LISTED % "the command asked for it")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/SourceGroups/Splay.cpp:8:", result.stderr)
        self.assertNotIn("Splay.cpp:3:", result.stderr)

    def test_a_listed_question_without_its_reason_fails(self):
        self.write("src/SourceGroups/Splay.cpp", self.SPLAY % "Ok")
        self.write("scripts/question-defaults.txt", self.LISTED % "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/question-defaults.txt:2:", result.stderr)
        self.assertIn("without its reason", result.stderr)

    def test_a_listed_question_that_is_gone_fails(self):
        self.write("src/SourceGroups/Splay.cpp", 'void Splay::Ask() {}\n')
        self.write("scripts/question-defaults.txt", self.LISTED % "the command asked for it")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/question-defaults.txt:2:", result.stderr)

    def test_a_listed_question_that_defaults_to_cancel_leaves_the_list(self):
        self.write("src/SourceGroups/Splay.cpp", self.SPLAY % "Cancel")
        self.write("scripts/question-defaults.txt", self.LISTED % "the command asked for it")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/question-defaults.txt:2:", result.stderr)

    def test_a_line_of_the_list_that_is_no_entry_fails(self):
        self.write("src/SourceGroups/Splay.cpp", self.SPLAY % "Ok")
        self.write("scripts/question-defaults.txt", self.LISTED % "the command asked for it"
                   + "src/SourceGroups/Splay.cpp without a quoted text\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/question-defaults.txt:3:", result.stderr)


if __name__ == "__main__":
    unittest.main()
