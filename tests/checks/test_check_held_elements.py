#!/usr/bin/env python3
"""The check of the venue page's element holders on small source trees of
its own: the element classes are found from the venue's data; a member
that holds one by a raw pointer (alone, in a list, a vector or a map's
value) fails with its line; HeldElements, QPointer, identity keys, an
item's own element and comments pass."""

import unittest

from tree_check_case import TreeCheckCase

DATA = {
    "src/Venue/Data/RoomObject.h": "class RoomObject : public QObject\n{\n};\n",
    "src/Venue/Data/AbstractPlane.h": "class AbstractPlane : public RoomObject\n{\n};\n",
    "src/Venue/Data/TrapezoidalPlane.h": "class TrapezoidalPlane final : public AbstractPlane, public Other\n{\n};\n",
    "src/Venue/Data/GeometryHelper.h": "class GeometryHelper\n{\n};\n",
}


class CheckHeldElements(TreeCheckCase):
    CHECK_SCRIPT = "check-held-elements.py"

    def write_data(self):
        for path, text in DATA.items():
            self.write(path, text)

    def test_guarded_holders_pass(self):
        self.write_data()
        self.write("src/Venue/UI/Panel.h",
                   "class Panel\n{\n    HeldElements m_selection;\n    QPointer<RoomObject> m_group;\n"
                   "    QSet<const RoomObject*> m_seen;\n    QHash<const AbstractPlane*, QPointer<Item>> m_items;\n"
                   "    // QList<RoomObject*> m_old;\n    GeometryHelper* m_helper = nullptr;\n"
                   "    void Show(const QList<RoomObject*>& elements);\n};\n")
        self.write("src/Venue/UI/PlaneItem.h", "class PlaneItem\n{\n    TrapezoidalPlane* m_plane = nullptr;\n};\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_raw_holders_fail_with_their_line(self):
        self.write_data()
        self.write("src/Venue/UI/Panel.h",
                   "class Panel\n{\n    HeldElements m_fine;\n    QList<RoomObject*> m_selection;\n"
                   "    RoomObject* m_group = nullptr;\n    QVector<const TrapezoidalPlane*> m_planes;\n"
                   "    QHash<quint64, AbstractPlane*> m_byId;\n    QSet<RoomObject*> m_strays;\n};\n")
        self.write("src/SharedViews/UI/Plan.h", "struct Plan\n{\n    std::vector<AbstractPlane *> m_planes;\n};\n")
        self.write("src/Venue/UI/GroupItem.h", "class GroupItem\n{\n    QList<RoomObject*> m_members;\n};\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in range(4, 9):
            self.assertIn(f"src/Venue/UI/Panel.h:{line}:", result.stderr)
        self.assertNotIn("Panel.h:3:", result.stderr)
        self.assertIn("src/SharedViews/UI/Plan.h:3:", result.stderr)
        self.assertIn("src/Venue/UI/GroupItem.h:3:", result.stderr)

    def test_no_element_classes_fails(self):
        self.write("src/Venue/UI/Panel.h", "class Panel\n{\n    QList<RoomObject*> m_selection;\n};\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("no element classes", result.stderr)


if __name__ == "__main__":
    unittest.main()
