#!/usr/bin/env python3
"""The rules of scripts/setting-reads.txt on small trees of their own,
compiled with the build's own compiler and Qt flags: a formatter of a
length or a temperature and a colour set from the look that read neither
the setting in force nor hear it fail, through an alias, a template and a
macro, in src/, libraries/ and platform/ alike; one that reads the setting
when it draws (ToolkitSettings::Current() or a member that passes it on)
or hears its change passes; an allowed object passes, and an allowed row
whose object reads the setting after all, or formats nothing, fails."""

import os
import re
import unittest

from build_check_case import BuildCheckCase

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "setting-reads.txt")

HEAD = ("#include <QColor>\n#include <QObject>\n#include <QString>\n#include <functional>\n"
        "class StringHelpers\n{\npublic:\n"
        "    static QString FormatMeasuringValueWithUnit(double value, int unit, int units, int decimals, bool space);\n"
        "    static QString FormatKelvinValueWithUnit(double kelvin, int unit, int decimals, bool space);\n};\n"
        "class ToolkitSettings\n{\npublic:\n    static const ToolkitSettings& Current();\n"
        "    bool IsDayMode() const;\n    int GetMeasuringUnits() const;\n    int GetTemperatureUnit() const;\n"
        "    static void HearLook(QObject* receiver, std::function<void(bool)> heard);\n"
        "    static void HearUnits(QObject* receiver, std::function<void()> heard);\n};\n"
        "namespace DiagramFrame\n{\nQColor GridColor(bool dayMode);\n}\n"
        "class Diagram\n{\npublic:\n    bool IsDayMode() const;\n    void SetDiagramColors(bool dayMode);\n};\n")

# rule: {form: code}; each form is a unit of its own that reads neither.
PLANTED = {
    "units": {
        "a formatter in a unit kept from before": "int kept = 0;\n"
            "QString Caption(double metres) { return StringHelpers::FormatMeasuringValueWithUnit(metres, 1, kept, 2, "
            "true); }\n",
        "alias": "using Text = StringHelpers;\nQString Shown(double kelvin) { return Text::FormatKelvinValueWithUnit("
                 "kelvin, 0, 1, true); }\n",
        "template": "template <typename T>\nQString Shown(double metres, int units) { return "
                    "T::FormatMeasuringValueWithUnit(metres, 1, units, 2, true); }\n"
                    "QString Go() { return Shown<StringHelpers>(3.0, 1); }\n",
    },
    "look": {
        "a grid colour from a look kept from before": "bool keptDay = true;\n"
            "QColor Grid() { return DiagramFrame::GridColor(keptDay); }\n",
        "macro": "#define NIGHT_COLOURS(diagram) (diagram).SetDiagramColors(false)\n"
                 "void Paint(Diagram& diagram) { NIGHT_COLOURS(diagram); }\n",
    },
}

# Reading the setting when it draws, or hearing it.
FINE = {
    "src/Planted/ReadsWhenDrawn.cpp": "QString Caption(double metres) { return StringHelpers::"
        "FormatMeasuringValueWithUnit(metres, 1, ToolkitSettings::Current().GetMeasuringUnits(), 2, true); }\n"
        "QColor Grid() { return DiagramFrame::GridColor(ToolkitSettings::Current().IsDayMode()); }\n",
    "src/Planted/HearsTheChange.cpp": "struct Label : QObject\n{\n    int units = 0;\n    bool day = true;\n"
        "    QString text;\n    Label()\n    {\n"
        "        ToolkitSettings::HearUnits(this, [this] { units = 1; Show(); });\n"
        "        ToolkitSettings::HearLook(this, [this](bool dayMode) { day = dayMode; });\n    }\n"
        "    void Show() { text = StringHelpers::FormatMeasuringValueWithUnit(1.0, 1, units, 2, true); }\n"
        "    QColor Colour() const { return DiagramFrame::GridColor(day); }\n};\n"
        "Label* Make() { return new Label; }\n",
    "src/Planted/ThroughItsMember.cpp": "QColor Grid(const Diagram& diagram) { return DiagramFrame::GridColor("
        "diagram.IsDayMode()); }\n",
}


def rule_rows():
    with open(TABLE, encoding="utf-8") as stream:
        return [line for line in stream if line.startswith("follows ")]


def unit_name(rule, form):
    return re.sub(r"\W", "", "".join(word.capitalize() for word in (rule + " " + form).split()))


class CheckSettingReads(BuildCheckCase):
    CHECK_SCRIPT = "check-doors.py"

    def write_table(self, allowed=""):
        self.write("scripts/setting-reads.txt", "".join(rule_rows()) + allowed)

    def check(self):
        return self.run_check("--table", os.path.join(self.root, "scripts/setting-reads.txt"))

    def test_every_planted_formatter_fails_and_a_reader_passes(self):
        self.write_table()
        units = {}
        folders = ["src/Planted", "libraries/Planted", "platform/Planted"]
        for number, (rule, forms) in enumerate(PLANTED.items()):
            for index, (form, code) in enumerate(forms.items()):
                path = f"{folders[(number + index) % len(folders)]}/{unit_name(rule, form)}.cpp"
                self.write(path, HEAD + code)
                units[path] = (rule, form)
        for path, code in FINE.items():
            self.write(path, HEAD + code)
        self.compile(sorted(units) + sorted(FINE))
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for path, (rule, form) in units.items():
            with self.subTest(rule=rule, form=form):
                self.assertRegex(result.stderr, re.escape(path) + r": refers to .* and to nothing of .*the rule "
                                 + re.escape(rule) + ":")
        for path in FINE:
            self.assertNotIn(path, result.stderr)

    def test_an_allowed_object_passes_and_its_row_lives_by_its_need(self):
        allowed = ("units src/Utility/Controller/Texts.cpp formats in the units its caller read\n"
                   "look src/Maps/Reader.cpp a row whose object reads the look after all\n")
        self.write_table(allowed)
        self.write("src/Utility/Controller/Texts.cpp", HEAD + PLANTED["units"]["alias"])
        self.write("src/Maps/Reader.cpp", HEAD + FINE["src/Planted/ReadsWhenDrawn.cpp"])
        self.compile(["src/Utility/Controller/Texts.cpp", "src/Maps/Reader.cpp"])
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertNotIn("src/Utility/Controller/Texts.cpp:", result.stderr)
        self.assertIn("src/Maps/Reader.cpp no longer refers to the rule look's symbols without its reads",
                      result.stderr)
        self.write_table(allowed.splitlines(keepends=True)[0])
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_rule_without_its_reads_fails(self):
        self.write("scripts/setting-reads.txt", "follows units ^StringHelpers::Format\n")
        self.write("src/Planted/Fine.cpp", HEAD + FINE["src/Planted/ReadsWhenDrawn.cpp"])
        self.compile(["src/Planted/Fine.cpp"])
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("a rule row is: follows NAME SYMBOLS READS what it holds", result.stderr)


if __name__ == "__main__":
    unittest.main()
