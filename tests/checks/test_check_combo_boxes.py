#!/usr/bin/env python3
"""The check of the combo boxes on small source trees of its own: a plain
QComboBox made in code, held by value, derived from past the house box or
left unpromoted in a form fails with its line; the house box, pointers,
casts, a promoted form's widget and a comment pass, and so does the venue
database's library, which links Qt alone."""

import unittest

from tree_check_case import TreeCheckCase


class CheckComboBoxes(TreeCheckCase):
    CHECK_SCRIPT = "check-combo-boxes.py"

    def test_the_house_box_passes(self):
        self.write("src/Utility/UI/ComboBox.h", "class ComboBox : public QComboBox\n{\n};\n")
        self.write("src/Venue/UI/Panel.cpp",
                   "void Panel::Build()\n{\n    // Not a new QComboBox: it searched by first characters.\n"
                   "    auto* box = new ComboBox(this);\n    QComboBox* same = box;\n"
                   "    for (QComboBox* each : {static_cast<QComboBox*>(box)})\n        Fill(each);\n"
                   "    box->setInsertPolicy(QComboBox::NoInsert);\n}\n"
                   "int IndexOf(const QComboBox& box, double value);\n")
        self.write("src/Venue/UI/Panel.ui",
                   '<widget class="ComboBox" name="cmbSegments">\n'
                   "<customwidget><class>ComboBox</class><extends>QComboBox</extends></customwidget>\n")
        self.write("libraries/VenueVault/VenueVault/UI/Opener.cpp", "m_files = new QComboBox(this);\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_plain_boxes_fail_with_their_line(self):
        self.write("src/Devices/UI/Panel.cpp",
                   "void Panel::Build()\n{\n    auto* box = new QComboBox(this);\n    QComboBox local;\n"
                   "    auto owned = std::make_unique<QFontComboBox>();\n}\n")
        self.write("src/Devices/UI/Picker.h", "class Picker : public QComboBox\n{\n    Q_OBJECT\n};\n")
        self.write("tools/Builder/Form.ui", '<ui>\n<widget class="QComboBox" name="cmbSegments">\n</ui>\n')
        self.write("libraries/Frame/UI/Box.h", "class Holder\n{\n    QComboBox m_box;\n};\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for place in ["src/Devices/UI/Panel.cpp:3:", "src/Devices/UI/Panel.cpp:4:", "src/Devices/UI/Panel.cpp:5:",
                      "src/Devices/UI/Picker.h:1:", "tools/Builder/Form.ui:2:", "libraries/Frame/UI/Box.h:3:"]:
            self.assertIn(place, result.stderr)
        self.assertIn("cmbSegments", result.stderr)


if __name__ == "__main__":
    unittest.main()
