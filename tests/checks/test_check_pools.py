#!/usr/bin/env python3
"""The check of the pools on small source trees of its own: a task started
without a pool fails with its line, and so do a watcher's finished() past
WhenTaskEnds and Qt's own locks; a task on a named pool passes, and so does
a comment that names a Qt lock. Every way to hear a task's end fails in
src/ and libraries/ alike; the library's listed file may hear its own. (A
start or a wait past RunOnPool and Await is read from the built objects:
test_check_doors.py.)"""

import unittest

from tree_check_case import TreeCheckCase


class CheckPools(TreeCheckCase):
    CHECK_SCRIPT = "check-pools.py"

    def test_named_pools_pass(self):
        self.write("src/SplMapping/Controller/Map.cpp",
              "void Map::Start()\n{\n    // Not on QThreadPool::globalInstance(): Qt's slices wait there.\n"
              "    RunOnPool(CalculationPool(), [this] { Pass(); });\n"
              "    Await(RunOnPool(m_pool, [this] { Pass(); }));\n"
              "    // Not a QMutex: the sanitizer sees std's.\n"
              "    RunOnPool<int>(BackgroundPool(), [] { return Wait(3); });\n"
              "    m_process->waitForFinished(ViewerStartTimeoutMs);\n}\n")
        self.write("src/Utility/Data/PoolTasks.h",
              "template <typename T>\nvoid Await(const QFuture<T>& future)\n{\n    future.waitForFinished();\n}\n"
              "auto RunOnPool(QThreadPool& pool, Work work);\n"
              "QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, ended);\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_task_without_a_pool_fails_with_its_line(self):
        self.write("src/SplMapping/Controller/Map.cpp",
              "void Map::Start()\n{\n    RunOnPool(CalculationPool(), [] {});\n"
              "    RunOnPool([aside = std::move(map)] {});\n"
              "    RunOnPool(&Map::Wait, path, m_name);\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/SplMapping/Controller/Map.cpp:4:", result.stderr)
        self.assertIn("src/SplMapping/Controller/Map.cpp:5:", result.stderr)
        self.assertNotIn("Map.cpp:3:", result.stderr)

    def test_a_hearing_past_the_house_functions_fails_with_its_line(self):
        self.write("src/Acoustics/UI/Diagram.cpp",
              "void Diagram::Start()\n{\n    m_watcher->setFuture(RunOnPool(CalculationPool(), [] {}));\n"
              "    connect(m_watcher, &QFutureWatcher<void>::finished, this, [this] { update(); });\n"
              "    connect(&m_unpacking, &QFutureWatcher<QPair<int, int>>::finished, this, &D::Done);\n"
              "    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);\n"
              "    m_watcher->waitForFinished();\n"
              "    Await(m_watcher->future());\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in range(4, 7):
            self.assertIn(f"src/Acoustics/UI/Diagram.cpp:{line}:", result.stderr)
        self.assertNotIn("Diagram.cpp:3:", result.stderr)
        self.assertNotIn("Diagram.cpp:7:", result.stderr)
        self.assertNotIn("Diagram.cpp:8:", result.stderr)

    def test_qt_locks_fail_with_their_line(self):
        self.write("src/Loudspeaker/Data/Cabinet.h",
              "#include <QMutex>\nclass Cabinet\n{\n    mutable std::mutex m_mutex;\n"
              "    QReadWriteLock m_lock;\n};\n")
        self.write("libraries/Frame/Reader.cpp",
              "void Reader::Read()\n{\n    QMutexLocker locker(&m_mutex);\n    m_wake.wakeAll();\n}\n")
        self.write("bench/map/main.cpp", "QSemaphore started;\nQWaitCondition done;\n")
        self.write("tests/map/tst_map.cpp", "QSemaphore release;\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for place in ["src/Loudspeaker/Data/Cabinet.h:1:", "src/Loudspeaker/Data/Cabinet.h:5:",
                      "libraries/Frame/Reader.cpp:3:", "bench/map/main.cpp:1:", "bench/map/main.cpp:2:"]:
            self.assertIn(place, result.stderr)
        self.assertNotIn("Cabinet.h:4:", result.stderr)
        self.assertNotIn("tst_map.cpp", result.stderr)

    def test_the_global_pool_as_runonpools_pool_fails(self):
        self.write("src/Measuring/Data/Mesh.cpp",
              "void Mesh::Build()\n{\n    RunOnPool(*QThreadPool::globalInstance(), [] {});\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("src/Measuring/Data/Mesh.cpp:3:", result.stderr)

    # Each form of a hearing past the house's functions or a pool that is
    # none, written on line 3 of a file of its own.
    PAST_THE_DOOR = {
        "a string-connected finished()": "    connect(&m_watcher, SIGNAL(finished()), this, SLOT(Done()));\n",
        "a pool that is no pool": "    RunOnPool([] {});\n",
    }

    def test_every_hearing_past_the_door_fails_in_src_and_libraries(self):
        for folder in ["src/Beamcraft/Controller", "libraries/Garnet/Garnet"]:
            for name, code in self.PAST_THE_DOOR.items():
                with self.subTest(folder=folder, form=name):
                    self.tearDown()
                    self.setUp()
                    path = f"{folder}/Steps.cpp"
                    self.write(path, "void Steps::Start()\n{\n" + code + "}\n")
                    result = self.run_check()
                    self.assertEqual(result.returncode, 1, result.stderr)
                    last = 2 + code.count("\n")
                    self.assertIn(f"{path}:{last}:", result.stderr)

    def test_other_starts_and_threads_pass(self):
        self.write("libraries/Garnet/Garnet/Query.cpp",
              "void Query::Run()\n{\n    m_timer.start(5);\n    clock.start();\n"
              "    QProcess query;\n    query.start(program, arguments);\n    query.waitForFinished();\n"
              "    m_process->start(program);\n    const std::thread::id own = std::this_thread::get_id();\n"
              "    m_pool.reserveThread();\n    // std::thread once stood here; m_pool.start(step) too.\n"
              "    connect(reply, &QNetworkReply::finished, this, &Query::Done);\n    Run();\n}\n")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_listed_library_file_may_hear_its_own_pool(self):
        path = "libraries/VenueVault/VenueVault/UI/PictureSlider.cpp"
        code = ("PictureSlider::PictureSlider()\n{\n"
                "    connect(&m_decoding, &QFutureWatcher<Decoding>::finished, this, &PictureSlider::OnDecoded);\n"
                "    m_decoding.setFuture(QtConcurrent::run(&m_pool, [data] { return Decode(data); }));\n"
                "    m_decoding.waitForFinished();\n}\n")
        self.write(path, code)
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.write("libraries/VenueVault/VenueVault/UI/Other.cpp", code)
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("libraries/VenueVault/VenueVault/UI/Other.cpp:3:", result.stderr)
        self.assertNotIn(path, result.stderr)


if __name__ == "__main__":
    unittest.main()
