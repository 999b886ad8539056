/*
 * Runs numbered or counted steps through StepThreads and checks that none is lost or repeated,
 * that the thread limit holds and that one thread keeps the queueing order. Apart from the staged
 * test, each test puts the pool in an inner scope and makes its final checks after that scope
 * closes, so they rely on the destructor finishing the queued steps. The counters that steps
 * capture by reference are declared outside that scope and outlive the pool.
 */
#include "Beamcraft/Controller/StepThreads.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using Beamcraft::StepThreads;

class TestStepThreads : public QObject
{
    Q_OBJECT

private slots:
    void everyStepRunsOnceWithinTheLimit_data();
    void everyStepRunsOnceWithinTheLimit();
    void oneThreadKeepsTheOrder();
    void stepsAfterTheThreadsEndedStillRun();
    void destructionRunsWhatIsQueued();
    void stepsMayQueueSteps();
};

// Steps of the given length, queued as a stage queues them, on at most
// limit threads.
void TestStepThreads::everyStepRunsOnceWithinTheLimit_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("microseconds");
    QTest::addColumn<bool>("spread");
    QTest::newRow("short steps, spread") << 400 << 15 << 0 << true;
    QTest::newRow("short steps, one by one") << 400 << 15 << 0 << false;
    QTest::newRow("long steps, spread") << 120 << 15 << 300 << true;
    QTest::newRow("long steps, four threads") << 120 << 4 << 300 << true;
    QTest::newRow("one step") << 1 << 15 << 0 << true;
}

void TestStepThreads::everyStepRunsOnceWithinTheLimit()
{
    QFETCH(int, steps);
    QFETCH(int, limit);
    QFETCH(int, microseconds);
    QFETCH(bool, spread);
    // One counter per step, not a total, so a step that runs twice cannot hide one that never ran.
    std::vector<std::atomic<int>> runs(static_cast<size_t>(steps));
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::mutex idsMutex;
    std::set<std::thread::id> ids;
    {
        StepThreads threads(5);
        threads.SetMaxThreadCount(limit);
        for (int i = 0; i < steps; ++i)
            threads.Start([&, i] {
                const int now = ++running;
                int most = mostRunning.load();
                // Raises the maximum without a lock. A failed exchange reloads most: with now 7
                // and most 5, if another thread stores 6 first, the loop retries against 6; had it
                // stored 8, the loop would end.
                while (now > most && !mostRunning.compare_exchange_weak(most, now))
                {
                }
                {
                    std::lock_guard<std::mutex> lock(idsMutex);
                    ids.insert(std::this_thread::get_id());
                }
                if (microseconds > 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
                ++runs[static_cast<size_t>(i)];
                --running;
            });
        if (spread)
            threads.SpreadQueuedSteps();
    }
    for (int i = 0; i < steps; ++i)
        QCOMPARE(runs[static_cast<size_t>(i)].load(), 1);
    QVERIFY2(mostRunning.load() <= limit, qPrintable(QString::number(mostRunning.load())));
    QVERIFY(int(ids.size()) <= limit);
    // Steps that wait for a while are spread over several threads.
    if (microseconds > 0 && limit > 1)
        QVERIFY2(ids.size() > 1, qPrintable(QString::number(ids.size())));
    QVERIFY(ids.count(std::this_thread::get_id()) == 0);
}

void TestStepThreads::oneThreadKeepsTheOrder()
{
    // No lock guards this vector: the limit of 1 keeps steps from overlapping, and it is read only
    // once the pool is gone.
    std::vector<int> order;
    {
        StepThreads threads(5);
        threads.SetMaxThreadCount(1);
        for (int i = 0; i < 200; ++i)
            threads.Start([&order, i] { order.push_back(i); });
        threads.SpreadQueuedSteps();
    }
    QCOMPARE(int(order.size()), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(order[size_t(i)], i);
}

// The threads end after their idle lifetime; the next stage starts new ones.
void TestStepThreads::stepsAfterTheThreadsEndedStillRun()
{
    StepThreads threads(1);
    threads.SetMaxThreadCount(4);
    for (int stage = 0; stage < 5; ++stage)
    {
        std::atomic<int> done{0};
        for (int i = 0; i < 20; ++i)
            threads.Start([&done] { ++done; });
        threads.SpreadQueuedSteps();
        QTRY_COMPARE_WITH_TIMEOUT(done.load(), 20, 5000);
        // Leaves the pool idle between stages, so the next Start can meet threads that have
        // already ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TestStepThreads::destructionRunsWhatIsQueued()
{
    std::atomic<int> done{0};
    {
        StepThreads threads(5);
        threads.SetMaxThreadCount(3);
        // At 200 microseconds each, 60 steps on 3 threads need at least 4 ms, so the destructor
        // normally starts with steps still queued.
        for (int i = 0; i < 60; ++i)
            threads.Start([&done] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++done;
            });
    }
    QCOMPARE(done.load(), 60);
}

void TestStepThreads::stepsMayQueueSteps()
{
    std::atomic<int> done{0};
    {
        auto threads = std::make_unique<StepThreads>(5);
        threads->SetMaxThreadCount(4);
        StepThreads* pool = threads.get();
        for (int i = 0; i < 10; ++i)
            threads->Start([pool, &done] {
                for (int j = 0; j < 10; ++j)
                    pool->Start([&done] { ++done; });
                // Counted after the inner Start calls, so a total of 10 + 10 * 10 = 110 also means
                // that no step will use pool again.
                ++done;
            });
        QTRY_COMPARE_WITH_TIMEOUT(done.load(), 110, 5000);
    }
    // Checked again after destruction to catch a step that ran a second time late.
    QCOMPARE(done.load(), 110);
}

QTEST_GUILESS_MAIN(TestStepThreads)
#include "tst_stepthreads.moc"
