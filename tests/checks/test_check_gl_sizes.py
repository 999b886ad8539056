#!/usr/bin/env python3
"""The check of the diagrams' line widths and point sizes on small source
trees of its own: a direct glLineWidth, glPointSize or glLineStipple fails
with its line
however it is reached; the house's functions, their own file and comments
pass."""

import unittest

from tree_check_case import TreeCheckCase


class CheckGlSizes(TreeCheckCase):
    CHECK_SCRIPT = "check-gl-sizes.py"

    def test_the_house_functions_pass(self):
        self.write("src/SharedViews/UI/PlanDiagram.cpp",
              "void PlanDiagram::paintGL()\n{\n    // Not glLineWidth(2): the preview draws coarser.\n"
              "    SetLineWidth(2 * m_penWidth);\n    OpenGLWidget::SetPointSize(5.0);\n    SetLineStipple(1, 0xF0F0);\n"
              "    const char* name = \"glPointSize(\";\n}\n")
        self.write("src/Utility/UI/OpenGLWidget.cpp",
              "void OpenGLWidget::SetLineWidth(double width)\n{\n    ::glLineWidth(GLfloat(width));\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_direct_size_fails_with_its_line(self):
        self.write("src/Acoustics/UI/Diagram.cpp",
              "void Diagram::paintGL()\n{\n    SetLineWidth(1.0);\n    glLineWidth(GLfloat(m_penWidth));\n"
              "    functions->glLineWidth(2.0f);\n    ::glPointSize (4.0f);\n    glLineStipple(1, 0xF0F0);\n}\n")
        self.write("src/Acoustics/UI/Diagram.h", "inline void Thick() { glLineWidth(8.0f); }\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in range(4, 8):
            self.assertIn(f"src/Acoustics/UI/Diagram.cpp:{line}:", result.stderr)
        self.assertIn("src/Acoustics/UI/Diagram.h:1:", result.stderr)
        self.assertNotIn("Diagram.cpp:3:", result.stderr)


if __name__ == "__main__":
    unittest.main()
