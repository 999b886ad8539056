#!/usr/bin/env python3
"""The check of the pools on small source trees of its own: a task started
without a pool, or on Qt's global pool, fails with its line; a task on a
named pool passes, and so does a comment that names the global pool; a task
on the calculation pool that does not lower its thread fails."""

import unittest

from tree_check_case import TreeCheckCase


class CheckPools(TreeCheckCase):
    CHECK_SCRIPT = "check-pools.py"

    def test_named_pools_pass(self):
        self.write("src/SplMapping/Controller/Map.cpp",
              "void Map::Start()\n{\n    // Not on QThreadPool::globalInstance(): Qt's slices wait there.\n"
              "    QtConcurrent::run(&CalculationPool(), [this] {\n"
              "        ThreadPriority::RunAsCalculation();\n        Pass();\n    });\n"
              "    QtConcurrent::run(&m_pool, this, &Map::Pass);\n"
              "    QtConcurrent::run<int>(&BackgroundPool(), &Map::Wait, 3);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_task_without_a_pool_fails_with_its_line(self):
        self.write("src/SplMapping/Controller/Map.cpp",
              "void Map::Start()\n{\n    QtConcurrent::run(&CalculationPool(), [] { ThreadPriority::RunAsCalculation(); });\n"
              "    QtConcurrent::run([aside = std::move(map)] {});\n"
              "    QtConcurrent::run(&Map::Wait, path, m_name);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/SplMapping/Controller/Map.cpp:4:", result.stderr)
        self.assertIn("src/SplMapping/Controller/Map.cpp:5:", result.stderr)
        self.assertNotIn("Map.cpp:3:", result.stderr)

    def test_the_global_pool_fails(self):
        self.write("src/Utility/Data/Tasks.h",
              "inline int Threads()\n{\n    return QThreadPool::globalInstance()->maxThreadCount();\n}\n")
        self.write("src/Measuring/Data/Mesh.cpp",
              "void Mesh::Build()\n{\n    QtConcurrent::run(QThreadPool::globalInstance(), [] {});\n"
              "    QtConcurrent::blockingMap(quads, Colour);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Utility/Data/Tasks.h:3:", result.stderr)
        self.assertIn("src/Measuring/Data/Mesh.cpp:3:", result.stderr)
        self.assertIn("src/Measuring/Data/Mesh.cpp:4:", result.stderr)

    def test_a_calculation_task_that_keeps_its_priority_fails(self):
        self.write("src/Mechanics/Controller/Aiming.cpp",
              "void Aiming::Start()\n{\n"
              "    QtConcurrent::run(&CalculationPool(), this, &Aiming::Calculate);\n"
              "    QtConcurrent::run(&CalculationPool(), [aside = std::move(map)] {});\n"
              "    // ThreadPriority::RunAsCalculation() in a comment lowers nothing.\n"
              "    QtConcurrent::run(&CalculationPool(), [this] { Calculate(); });\n"
              "    QtConcurrent::run(&BackgroundPool(), [this] { Wait(); });\n"
              "    QtConcurrent::run(&CalculationPool(), [this] {\n"
              "        ThreadPriority::RunAsCalculation();\n        Calculate();\n    });\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in (3, 4, 6):
            self.assertIn(f"src/Mechanics/Controller/Aiming.cpp:{line}: a task on CalculationPool()", result.stderr)
        self.assertNotIn("Aiming.cpp:7:", result.stderr)
        self.assertNotIn("Aiming.cpp:8:", result.stderr)


if __name__ == "__main__":
    unittest.main()
