#!/usr/bin/env python3
"""The check of the XML parses on small source trees of its own: a DOM or
stream parse outside XmlText's files fails with its line, wherever it
stands and whatever check precedes it; XmlText's own files, include lines
and comments are no parses."""

import unittest

from tree_check_case import TreeCheckCase


class CheckXmlReaders(TreeCheckCase):
    CHECK_SCRIPT = "check-xml-readers.py"

    def test_a_dom_parse_fails_with_its_line(self):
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

    def test_a_reader_made_on_the_heap_or_a_legacy_source_counts(self):
        self.write("src/Application/Controller/Index.cpp",
              "void Index(QIODevice* device)\n{\n    auto* reader = new QXmlStreamReader(device);\n"
              "    QXmlInputSource source(device);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Application/Controller/Index.cpp:3:", result.stderr)
        self.assertIn("src/Application/Controller/Index.cpp:4:", result.stderr)

    def test_a_check_before_the_parse_does_not_make_it_a_door(self):
        self.write("src/Venue/Controller/Reader.cpp",
              "bool Read(const QByteArray& bytes, QDomDocument& document)\n{\n"
              "    if (!XmlText::DocumentError(bytes).isEmpty())\n        return false;\n"
              "    return document.setContent(bytes);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Venue/Controller/Reader.cpp:5:", result.stderr)

    def test_the_door_itself_includes_comments_and_margins_are_no_parses(self):
        self.write("src/Utility/Controller/XmlText.cpp",
              "bool Read(const QByteArray& bytes)\n{\n    QXmlStreamReader reader(bytes);\n}\n")
        self.write("src/Utility/UI/Panel.cpp",
              "#include <QXmlStreamReader>\nvoid Panel::Build()\n{\n"
              "    // QDomDocument::setContent( is never called here\n"
              "    layout->setContentsMargins(0, 0, 0, 0);\n    setContentLayout(layout);\n"
              "    XmlText::Read(bytes, document); // not QXmlStreamReader\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
