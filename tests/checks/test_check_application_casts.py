#!/usr/bin/env python3
"""The check of the casts to the application class on small source trees of
its own: a cast in any of its forms outside a listed file fails with its
file; a listed cast with its comment passes, without the comment it fails;
more casts than listed fail, and so do fewer (the list shrinks with them);
the hiding helper fails; the application object's own folder, comments and
other classes' casts (through names of their own too) are left alone. The
forms include the global name, a const pointer, names made for the class
or its pointer elsewhere in the tree, and casts in the libraries."""

import unittest

from tree_check_case import TreeCheckCase

EXPLAINED = "    // The count of edits is the application object's alone.\n"


def body(*lines):
    return "void View::Edit()\n{\n" + "".join(lines) + "}\n"


class CheckApplicationCasts(TreeCheckCase):
    CHECK_SCRIPT = "check-application-casts.py"

    def listing(self, *rows):
        self.write("scripts/application-casts.txt", "# path casts service\n" + "".join(rows))

    def test_every_form_of_the_cast_fails_outside_the_list(self):
        forms = {
            "dynamic": "    auto* a = dynamic_cast<Application*>(m_app);\n",
            "const dynamic": "    const auto* a = dynamic_cast<const Application*>(m_app);\n",
            "static": "    auto* a = static_cast<Application *>(m_app);\n",
            "reference": "    Application& a = static_cast<Application&>(*m_app);\n",
            "qobject": "    auto* a = qobject_cast<Application*>(qApp);\n",
            "reinterpret": "    auto* a = reinterpret_cast<Application*>(m_app);\n",
            "C cast": "    auto* a = (Application*)m_app;\n",
            "const C cast": "    auto* a = ( const Application * )m_app;\n",
            "global qobject": "    auto* a = qobject_cast<::Application*>(qApp);\n",
            "global C cast": "    auto* a = (::Application*)m_app;\n",
            "const pointer": "    auto* a = static_cast<Application* const>(m_app);\n",
            "const reference": "    const auto& a = static_cast<Application const&>(*m_app);\n",
            "class alias": "    auto* a = dynamic_cast<App*>(m_app);\n",
            "const class alias": "    auto* a = dynamic_cast<const App*>(m_app);\n",
            "typedef": "    auto* a = static_cast<Shell*>(m_app);\n",
            "pointer alias": "    auto* a = static_cast<AppPointer>(m_app);\n",
            "pointer typedef": "    auto* a = (ShellPointer)m_app;\n",
        }
        # The names a header elsewhere makes for the class and its pointer.
        aliases = ("using App = Application;\ntypedef ::Application Shell;\n"
                   "using AppPointer = Application*;\ntypedef const Application * ShellPointer;\n")
        for name, cast in forms.items():
            with self.subTest(form=name):
                self.listing()
                self.write("src/Common/Controller/Names.h", aliases)
                self.write("src/Snapshots/UI/View.cpp", body(EXPLAINED, cast))
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("src/Snapshots/UI/View.cpp: 1 casts to Application (lines 4), 0 listed", result.stderr)

    def test_a_cast_in_the_libraries_fails(self):
        self.listing()
        self.write("libraries/VenueVault/VenueVault/UI/Dialog.cpp",
                   body(EXPLAINED, "    auto* a = qobject_cast<Application*>(qApp);\n"))
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("libraries/VenueVault/VenueVault/UI/Dialog.cpp: 1 casts to Application (lines 4)", result.stderr)

    def test_aliases_of_other_classes_pass(self):
        self.listing()
        self.write("src/Common/Controller/Names.h",
                   "using Style = ApplicationStyle;\nusing Shell = Application_Interface;\n")
        self.write("src/Snapshots/UI/View.cpp",
                   body("    auto* s = dynamic_cast<Style*>(style());\n",
                        "    auto* i = dynamic_cast<Shell*>(m_app);\n"))
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_listed_cast_with_its_comment_passes(self):
        self.listing("src/Snapshots/UI/View.cpp  1  the count of edits\n")
        self.write("src/Snapshots/UI/View.cpp",
                   body(EXPLAINED, "    const auto* a = dynamic_cast<const Application*>(m_app);\n"))
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_listed_cast_without_its_comment_fails(self):
        self.listing("src/Snapshots/UI/View.cpp  1  the count of edits\n")
        self.write("src/Snapshots/UI/View.cpp",
                   body("    // Not the reason.\n", "\n", "\n", "\n",
                        "    const auto* a = dynamic_cast<const Application*>(m_app);\n"))
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Snapshots/UI/View.cpp:7: a cast to Application without a comment", result.stderr)

    def test_more_or_fewer_casts_than_listed_fail(self):
        cast = "    auto* a = dynamic_cast<Application*>(m_app);\n"
        self.listing("src/Snapshots/UI/View.cpp  1  the count of edits\n",
                     "src/Acoustics/UI/Memory.cpp  2  the live project replaced\n")
        self.write("src/Snapshots/UI/View.cpp", body(EXPLAINED, cast, EXPLAINED, cast))
        self.write("src/Acoustics/UI/Memory.cpp", body(EXPLAINED, cast))
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Snapshots/UI/View.cpp: 2 casts to Application (lines 4, 6), 1 listed", result.stderr)
        self.assertIn("src/Acoustics/UI/Memory.cpp lists 2 casts to Application, 1 remain", result.stderr)

    def test_the_hiding_helper_fails(self):
        self.listing()
        self.write("src/Application/UI/Window.cpp",
                   "Application* AsApplication(Interface* application);\n"
                   "void Window::Close()\n{\n    AsApplication(m_app)->CloseProject();\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Application/UI/Window.cpp:1: AsApplication", result.stderr)
        self.assertIn("src/Application/UI/Window.cpp:4: AsApplication", result.stderr)

    def test_the_own_folder_comments_and_other_classes_pass(self):
        self.listing()
        self.write("src/Application/Controller/ApplicationProject.cpp",
                   body("    auto* a = dynamic_cast<Application*>(qApp);\n"))
        self.write("src/Application/UI/Style.cpp",
                   body("    // Once: dynamic_cast<Application*>(m_app) stood here.\n",
                        "    /* (Application*) */\n",
                        "    auto* s = dynamic_cast<ApplicationStyle*>(style());\n",
                        "    auto* i = dynamic_cast<ApplicationExtended_Interface*>(object);\n",
                        "    auto* u = qobject_cast<ApplicationUi*>(object);\n"))
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_row_without_its_count_fails(self):
        self.listing("src/Snapshots/UI/View.cpp  the count of edits\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/application-casts.txt:2:", result.stderr)


if __name__ == "__main__":
    unittest.main()
