#!/usr/bin/env python3
"""The check of the questions' default answers on small trees of its own,
read by clang with the build's own flags: a question offering a safe answer
fails with its line when it defaults to its other one, whatever its text
says and wherever the text is built, however the call is spelled (an entry
of any name with buttons and defaultButton, a macro, a template, a helper
handing on its own question), and when its default is left to the entry's
own or is no constant; it passes with No or Cancel, with one button, and as
an entry forwarding its parameters. A question listed with a piece of its
call and its reason may default to Ok; the list fails on an entry without
its reason or whose question is gone."""

import unittest

from build_check_case import BuildCheckCase

ENTRIES = ("#pragma once\n#include <QString>\n"
           "struct Box\n{\n    enum Button\n    {\n        NoButton = 0,\n        Ok = 0x400,\n        Yes = 0x4000,\n"
           "        No = 0x10000,\n        Retry = 0x80000,\n        Cancel = 0x400000\n    };\n};\n"
           "struct App\n{\n    enum Buttons\n    {\n        ButtonOk = 0x400,\n        ButtonYes = 0x4000,\n"
           "        ButtonNo = 0x10000,\n        ButtonCancel = 0x400000\n    };\n"
           "    virtual int ShowMessageBox(int icon, const QString& title, const QString& text, int buttons,\n"
           "        int defaultButton) = 0;\n};\n"
           "int Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton);\n"
           "int Wipe(const QString& text, int buttons = Box::Ok | Box::Cancel, int defaultButton = Box::Ok);\n")
HEAD = "#include \"Common/Entries.h\"\n"


class CheckQuestionDefaults(BuildCheckCase):
    CHECK_SCRIPT = "check-question-defaults.py"

    def tree(self, files, listed=None):
        self.write("src/Common/Entries.h", ENTRIES)
        for path, text in files.items():
            self.write(path, HEAD + text)
        if listed is not None:
            self.write("scripts/question-defaults.txt", listed)
        self.write_commands(sorted(files))

    def test_questions_past_their_safe_answer_fail_with_their_line(self):
        far = "\n".join(["    text += QString();"] * 16)
        self.tree({
            "src/Devices/UI/Amps.cpp":
                "int Configure(App* app)\n{\n    return app->ShowMessageBox(1,\n"
                "        \"Configure\", \"This will wipe all current amplifier settings.\",\n"
                "        App::ButtonOk | App::ButtonCancel, App::ButtonOk);\n}\n",
            "libraries/kvGui/Rows.cpp":
                "int Remove(const QString& name)\n{\n    QString text = \"Are you sure you want to delete \" + name;\n"
                + far + "\n    return Ask(0, \"Rows\", text, Box::Yes | Box::No, Box::Yes);\n}\n",
            "src/Venue/UI/Macro.cpp":
                "#define ASK_YES(text) Ask(0, \"t\", text, Box::Yes | Box::No, Box::Yes)\n"
                "int Go()\n{\n    return ASK_YES(\"Go?\");\n}\n",
            "src/Venue/UI/Template.cpp":
                "template <typename B>\nint AskOk(const QString& text)\n{\n"
                "    return Ask(0, \"t\", text, B::Ok | B::Cancel, B::Ok);\n}\nint Go() { return AskOk<Box>(\"x\"); }\n",
            "src/Venue/UI/LeftOut.cpp": "int Go()\n{\n    return Wipe(\"Clear the list?\");\n}\n",
            "src/Venue/UI/Chosen.cpp":
                "int Go(bool careful)\n{\n    const int safe = careful ? Box::No : Box::Yes;\n"
                "    return Ask(0, \"t\", \"x\", Box::Yes | Box::No, safe);\n}\n",
        })
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for place in ["src/Devices/UI/Amps.cpp:4:", "libraries/kvGui/Rows.cpp:21:", "src/Venue/UI/Macro.cpp:5:",
                      "src/Venue/UI/Template.cpp:5:", "src/Venue/UI/LeftOut.cpp:4:", "src/Venue/UI/Chosen.cpp:5:"]:
            self.assertIn(place, result.stderr)

    def test_safe_defaults_notices_and_entries_pass(self):
        self.tree({
            "src/Devices/UI/Amps.cpp":
                "int Configure(App* app)\n{\n    const int keep = App::ButtonCancel;\n"
                "    app->ShowMessageBox(1, \"Configure\", \"This will overwrite the IDs.\",\n"
                "        App::ButtonOk | App::ButtonCancel, keep);\n"
                "    return Ask(0, \"Notice\", \"The element was removed.\", Box::Ok, Box::Ok);\n}\n",
            "src/Application/UI/Entry.cpp":
                "int Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton)\n{\n"
                "    return Wipe(title + text, buttons, defaultButton);\n}\n"
                "int Many(int buttons)\n{\n    return Ask(0, \"t\", \"x\", buttons | Box::Retry, Box::Cancel);\n}\n",
        })
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    SPLAY = ("int Splay()\n{\n    return Ask(0, \"Auto splay\", \"This will overwrite all splay angles \"\n"
             "        \"currently set.\", Box::Ok | Box::Cancel, Box::%s);\n}\n")
    LISTED = ("# the questions\n"
              "src/SourceGroups/Splay.cpp  \"This will overwrite all splay angles\"  %s\n")

    def test_a_listed_question_may_default_to_ok(self):
        self.tree({"src/SourceGroups/Splay.cpp": self.SPLAY % "Ok"}, self.LISTED % "the command the user chose")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_listed_question_without_its_reason_fails(self):
        self.tree({"src/SourceGroups/Splay.cpp": self.SPLAY % "Ok"}, self.LISTED % "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("without its reason", result.stderr)

    def test_an_entry_whose_question_defaults_safely_goes(self):
        self.tree({"src/SourceGroups/Splay.cpp": self.SPLAY % "Cancel"}, self.LISTED % "the command the user chose")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/question-defaults.txt:2:", result.stderr)
        self.assertIn("the entry goes", result.stderr)


if __name__ == "__main__":
    unittest.main()
