#!/usr/bin/env python3
"""The check of the door of outside databases on small source trees of its
own: a connection made past OutsideDatabase::Open fails with its line, the
door's own and a listed file's pass, a listed file with more or fewer calls
than its count fails, and a comment is no call."""

import unittest

from tree_check_case import TreeCheckCase

LIST = ("# path  calls  reason\n"
        "src/Project/Data/Save.cpp  1  the save's new file, made empty beside the project\n")
DOOR = ("void Open(const QString& name)\n{\n"
        "    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral(\"QSQLITE\"), name);\n}\n")
SAVE = ("void Save(const QString& name)\n{\n"
        "    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral(\"QSQLITE\"), name);\n}\n")


class CheckOutsideDatabases(TreeCheckCase):
    CHECK_SCRIPT = "check-outside-databases.py"

    def setUp(self):
        super().setUp()
        self.write("scripts/own-databases.txt", LIST)
        self.write("src/Project/Controller/OutsideDatabase.cpp", DOOR)
        self.write("src/Project/Data/Save.cpp", SAVE)

    def test_the_door_and_a_listed_file_pass(self):
        self.write("src/Application/UI/Recent.cpp",
                   "void Read()\n{\n    // not QSqlDatabase::addDatabase(: through the door\n"
                   "    OutsideDatabase::Open(name, path, options);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_connection_past_the_door_fails_with_its_line(self):
        self.write("src/Utility/Controller/Watcher.cpp",
                   "bool Probe()\n{\n    auto database =\n        QSqlDatabase::addDatabase(\"QSQLITE\", name);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Utility/Controller/Watcher.cpp:4:", result.stderr)

    def test_a_listed_file_past_its_count_fails(self):
        self.write("src/Project/Data/Save.cpp", SAVE + SAVE)
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("makes 2 connections, listed 1", result.stderr)

    def test_a_listed_file_without_its_call_fails(self):
        self.write("src/Project/Data/Save.cpp", "void Save()\n{\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/own-databases.txt:2:", result.stderr)


if __name__ == "__main__":
    unittest.main()
