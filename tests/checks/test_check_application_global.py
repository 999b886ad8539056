#!/usr/bin/env python3
"""The check of the application's global in the venue page and the shared
views on small source trees of its own: the header included, a call and a
using-declaration fail with their lines, in both folders; a comment, a
file elsewhere and a page that holds its own application pass; a tree
without either folder fails."""

import unittest

from tree_check_case import TreeCheckCase


class CheckApplicationGlobal(TreeCheckCase):
    CHECK_SCRIPT = "check-application-global.py"

    def test_given_application_passes(self):
        self.write("src/Venue/UI/Panel.cpp",
                   "#include \"Venue/UI/Panel.h\"\n// Once read through ApplicationInstance::Get().\n"
                   "/* ApplicationInstance */\nbool Panel::Day() const { return IsDayMode(m_app); }\n")
        self.write("src/SharedViews/UI/Plan.cpp", "int Plan::Units() const { return m_settings.Units(); }\n")
        self.write("src/Application/UI/Window.cpp", "auto* app = ApplicationInstance::Get();\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_global_fails_with_its_line(self):
        self.write("src/Venue/UI/Panel.cpp",
                   "#include \"Venue/UI/Panel.h\"\n#include \"Application/Controller/ApplicationInstance.h\"\n"
                   "\nbool Panel::Day() const { return ApplicationInstance::IsDayMode(); }\n")
        self.write("src/Venue/UI/Panel.h", "using ApplicationInstance::Get;\n")
        self.write("src/SharedViews/UI/Plan.cpp", "\n\nauto units = ApplicationInstance :: GetMeasuringUnits();\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Venue/UI/Panel.cpp:2:", result.stderr)
        self.assertIn("src/Venue/UI/Panel.cpp:4:", result.stderr)
        self.assertNotIn("Panel.cpp:1:", result.stderr)
        self.assertIn("src/Venue/UI/Panel.h:1:", result.stderr)
        self.assertIn("src/SharedViews/UI/Plan.cpp:3:", result.stderr)

    def test_a_tree_without_the_folders_fails(self):
        self.write("src/Other/UI/Panel.cpp", "int x;\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("none of", result.stderr)


if __name__ == "__main__":
    unittest.main()
