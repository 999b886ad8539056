#!/usr/bin/env python3
"""The check of the venue page's element holders on small trees of its
own, read by clang with the build's own flags: the element classes are
found from the venue's data; a member that holds one by a raw pointer
(alone, in a list, a vector, a set or a map's value) fails with its line,
however its type is spelled (an alias, a template's alias, a macro), in a
header or a .cpp, with or without the m_ form; HeldElements, QPointer,
identity keys, an item's own element, a lambda's capture and comments
pass."""

import unittest

from build_check_case import BuildCheckCase

DATA = ("#pragma once\n#include <QObject>\n#include <QList>\n#include <QHash>\n#include <QPointer>\n#include <QSet>\n"
        "#include <vector>\n"
        "class RoomObject : public QObject\n{\n};\n"
        "class AbstractPlane : public RoomObject\n{\n};\n"
        "class Other\n{\n};\n"
        "namespace Venue\n{\nclass TrapezoidalPlane final : public AbstractPlane, public Other\n{\n};\n}\n"
        "class GeometryHelper\n{\n};\n"
        "class HeldElements\n{\n    QList<QPointer<RoomObject>> m_held;\n};\n"
        "class Item\n{\n};\n")
# The units of the venue's data that the check reads the classes from.
DATA_UNIT = "#include \"Venue/Data/Elements.h\"\n"


class CheckHeldElements(BuildCheckCase):
    CHECK_SCRIPT = "check-held-elements.py"

    def tree(self, files):
        self.write("src/Venue/Data/Elements.h", DATA)
        self.write("src/Venue/Data/Elements.cpp", DATA_UNIT)
        for path, text in files.items():
            self.write(path, text)
        units = ["src/Venue/Data/Elements.cpp"] + [path for path in files if path.endswith(".cpp")]
        self.write_commands(units)

    def test_guarded_holders_pass(self):
        self.tree({
            "src/Venue/UI/Panel.h": "#pragma once\n#include \"Venue/Data/Elements.h\"\n"
                                    "class Panel\n{\n    HeldElements m_selection;\n    QPointer<RoomObject> m_group;\n"
                                    "    QSet<const RoomObject*> m_seen;\n"
                                    "    QHash<const AbstractPlane*, QPointer<Item>> m_items;\n"
                                    "    // QList<RoomObject*> m_old;\n    GeometryHelper* m_helper = nullptr;\n"
                                    "    void Show(const QList<RoomObject*>& elements);\n};\n",
            "src/Venue/UI/PlaneItem.h": "#pragma once\n#include \"Venue/Data/Elements.h\"\n"
                                        "class PlaneItem\n{\n    Venue::TrapezoidalPlane* m_plane = nullptr;\n};\n",
            "src/Venue/UI/Panel.cpp": "#include \"Venue/UI/Panel.h\"\n#include \"Venue/UI/PlaneItem.h\"\n"
                                      "void Panel::Show(const QList<RoomObject*>& elements)\n{\n"
                                      "    RoomObject* first = elements.value(0);\n"
                                      "    QObject::connect(first, &QObject::destroyed, [first] { (void)first; });\n}\n",
        })
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_raw_holders_fail_with_their_line_however_spelled(self):
        self.tree({
            "src/Venue/UI/Panel.h": "#pragma once\n#include \"Venue/Data/Elements.h\"\n"
                                    "using Elements = QList<RoomObject*>;\n"
                                    "template <typename T>\nusing Planes = std::vector<T*>;\n"
                                    "#define RAW_HOLDER(name) AbstractPlane* name\n"
                                    "class Panel\n{\n"
                                    "    HeldElements m_fine;\n"
                                    "    Elements selection;\n"
                                    "    Planes<Venue::TrapezoidalPlane> planes;\n"
                                    "    RAW_HOLDER(m_chosen);\n"
                                    "    QHash<quint64, AbstractPlane*> m_byId;\n"
                                    "    QSet<RoomObject*> strays;\n"
                                    "    RoomObject* group = nullptr;\n};\n",
            "src/SharedViews/UI/Plan.cpp": "#include \"Venue/Data/Elements.h\"\n"
                                           "namespace\n{\nstruct Plan\n{\n    QVector<const AbstractPlane*> shown;\n};\n"
                                           "}\nint Count() { return Plan().shown.size(); }\n",
            "src/Venue/UI/GroupItem.h": "#pragma once\n#include \"Venue/Data/Elements.h\"\n"
                                        "class GroupItem\n{\n    QList<RoomObject*> m_members;\n};\n",
            "src/Venue/UI/Panel.cpp": "#include \"Venue/UI/Panel.h\"\n#include \"Venue/UI/GroupItem.h\"\n",
        })
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in range(10, 16):
            self.assertIn(f"src/Venue/UI/Panel.h:{line}:", result.stderr)
        self.assertNotIn("Panel.h:9:", result.stderr)
        self.assertIn("src/SharedViews/UI/Plan.cpp:6:", result.stderr)
        self.assertIn("src/Venue/UI/GroupItem.h:5:", result.stderr)

    def test_no_element_classes_fails(self):
        self.write("src/Venue/UI/Panel.cpp", "#include <QList>\nclass RoomObject;\n"
                   "class Panel\n{\n    QList<RoomObject*> m_selection;\n};\n")
        self.write("src/Venue/Data/Empty.cpp", "int Nothing();\n")
        self.write_commands(["src/Venue/UI/Panel.cpp", "src/Venue/Data/Empty.cpp"])
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("no element classes", result.stderr)


if __name__ == "__main__":
    unittest.main()
