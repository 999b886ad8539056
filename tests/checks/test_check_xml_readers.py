#!/usr/bin/env python3
"""The check of the XML parses on small source trees of its own: a DOM or
stream parse without XmlText::DocumentError before it fails with its line,
one after the check passes, and XmlText's own files and comments are no
parses."""

import unittest

from tree_check_case import TreeCheckCase


class CheckXmlReaders(TreeCheckCase):
    CHECK_SCRIPT = "check-xml-readers.py"

    def test_a_parse_without_the_check_fails_with_its_line(self):
        self.write("src/Venue/Controller/Reader.cpp",
              "bool Read(const QString& text, QDomDocument& document)\n{\n"
              "    return document.setContent(text);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Venue/Controller/Reader.cpp:3:", result.stderr)

    def test_a_stream_reader_in_a_library_counts(self):
        self.write("libraries/kvCore/Index.cpp",
              "void Index(const QByteArray& bytes)\n{\n    QXmlStreamReader reader(bytes);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("libraries/kvCore/Index.cpp:3:", result.stderr)

    def test_a_parse_after_the_check_passes(self):
        self.write("src/Venue/Controller/Reader.cpp",
              "bool Read(const QString& text, QDomDocument& document)\n{\n"
              "    if (!XmlText::DocumentError(text).isEmpty())\n        return false;\n"
              "    return document.setContent(text);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_check_after_the_parse_does_not_count(self):
        self.write("src/Venue/Controller/Reader.cpp",
              "bool Read(const QString& text, QDomDocument& document)\n{\n"
              "    const bool parsed = document.setContent(text);\n"
              "    return parsed && XmlText::DocumentError(text).isEmpty();\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)

    def test_the_check_itself_comments_and_margins_are_no_parses(self):
        self.write("src/Utility/Controller/XmlText.cpp",
              "QString DocumentError(const QString& text)\n{\n    QXmlStreamReader reader(text);\n}\n")
        self.write("src/Utility/UI/Panel.cpp",
              "void Panel::Build()\n{\n    // QDomDocument::setContent( is never called here\n"
              "    layout->setContentsMargins(0, 0, 0, 0);\n    setContentLayout(layout);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
