#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QObject>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// Holds a thread of the calculation pool (its only one, where the test made
// it so) from its construction until Release(), when hold is set.
class PoolHolder
{
public:
    explicit PoolHolder(bool hold)
    {
        if (!hold)
            return;
        m_holder = RunOnPool(CalculationPool(), [this] {
            m_holding.release();
            m_release.acquire();
        });
        m_holding.acquire();
        m_held = true;
    }
    ~PoolHolder() { Release(); }

    void Release()
    {
        if (!m_held)
            return;
        m_held = false;
        m_release.release();
        Await(m_holder);
    }

private:
    QSemaphore m_release;
    QSemaphore m_holding;
    QFuture<void> m_holder;
    bool m_held = false;
};

// Tasks started by the first of them: each index runs once, and the caller
// waits for all of them even when the pool has no thread free to start
// them (they run on the waiting thread then).
class TestPoolTasks : public QObject
{
    Q_OBJECT

private slots:
    // Before any task: a task run on this thread by a wait must not move it.
    void initTestCase() { m_startNice = ThreadPriority::CallingThreadNice(); }
    void cleanup()
    {
        CalculationPool().setMaxThreadCount(QThread::idealThreadCount());
        QCOMPARE(ThreadPriority::CallingThreadNice(), m_startNice);
    }

    void everyTaskRunsOnceBeforeTheWaitEnds_data()
    {
        QTest::addColumn<int>("poolThreads");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("poolFull");
        QTest::newRow("none") << 4 << 0 << false;
        QTest::newRow("one") << 4 << 1 << false;
        QTest::newRow("as many as threads") << 4 << 4 << false;
        QTest::newRow("more than threads") << 4 << 16 << false;
        QTest::newRow("a pool busy with other work") << 1 << 6 << true;
    }
    void everyTaskRunsOnceBeforeTheWaitEnds()
    {
        QFETCH(int, poolThreads);
        QFETCH(int, tasks);
        QFETCH(bool, poolFull);
        QThreadPool* pool = &CalculationPool();
        pool->setMaxThreadCount(poolThreads);
        PoolHolder holder(poolFull);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(std::max(tasks, 1)));
        std::atomic<int> finished{0};
        {
            PoolTasks started(tasks, [&](int t) {
                ++runs[size_t(t)];
                ++finished;
            });
            QCOMPARE(started.Count(), tasks);
            started.Wait();
            QCOMPARE(finished.load(), tasks);
        }
        for (int t = 0; t < tasks; ++t)
            QCOMPARE(runs[size_t(t)].load(), 1);
        holder.Release();
    }

    // None of the tasks takes a thread of Qt's global pool: Qt converts
    // large pictures there and waits for them, so a calculation that
    // filled it would hold a painting thread.
    void tasksLeaveTheGlobalPoolFree()
    {
        CalculationPool().setMaxThreadCount(4);
        std::atomic<int> onTheGlobalPool{0};
        std::atomic<int> ran{0};
        {
            PoolTasks started(8, [&](int) {
                if (QThreadPool::globalInstance()->contains(QThread::currentThread()))
                    ++onTheGlobalPool;
                ++ran;
            });
        }
        QCOMPARE(ran.load(), 8);
        QCOMPARE(onTheGlobalPool.load(), 0);
    }

    // The destructor waits: the work may refer to the caller's variables.
    void destructionWaitsForTheTasks()
    {
        CalculationPool().setMaxThreadCount(4);
        std::atomic<int> done{0};
        {
            PoolTasks started(3, [&](int) {
                QThread::msleep(20);
                ++done;
            });
        }
        QCOMPARE(done.load(), 3);
    }

    // The pool's tasks run below the thread that answers the user, however
    // they are started; a task the waiting thread runs itself (the pool
    // full) leaves that thread where it was.
    void tasksRunBelowTheMainThread_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<bool>("poolFull");
        QTest::newRow("tasks started by the first one") << false << false;
        QTest::newRow("a calculation started alone") << true << false;
        QTest::newRow("tasks run by the waiting thread") << false << true;
    }
    void tasksRunBelowTheMainThread()
    {
        QFETCH(bool, alone);
        QFETCH(bool, poolFull);
        QCOMPARE(ThreadPriority::MainThreadNice(), m_startNice);
        const int lowered = std::min(19, m_startNice + ThreadPriority::CalculationSteps);
        QVERIFY(lowered > m_startNice);
        CalculationPool().setMaxThreadCount(poolFull ? 1 : 4);
        PoolHolder holder(poolFull);
        std::mutex mutex;
        QList<int> poolNices;
        int onTheMainThread = 0;
        const auto note = [&] {
            const std::lock_guard<std::mutex> lock(mutex);
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++onTheMainThread;
            else
                poolNices.append(ThreadPriority::CallingThreadNice());
        };
        constexpr int Tasks = 6;
        if (alone)
        {
            QFuture<int> calculation = StartCalculation(CalculationAir(), [&] {
                note();
                return 1;
            });
            QTRY_VERIFY(calculation.isFinished());
        }
        else
        {
            std::atomic<int> ran{0};
            PoolTasks started(Tasks, [&](int) {
                note();
                ++ran;
            });
            // Waited for by their ends, so that no task not started yet
            // runs here.
            if (!poolFull)
                QTRY_COMPARE(ran.load(), Tasks);
        }
        holder.Release();
        if (poolFull)
            QCOMPARE(onTheMainThread, Tasks);
        else
            QCOMPARE(poolNices.size(), alone ? 1 : Tasks);
        for (int nice : poolNices)
            QCOMPARE(nice, lowered);
    }

    // A task of RunOnPool gives its result to its waiter and to its
    // watcher, runs on the pool, and on the waiting thread when the pool
    // has no thread free for it; what it wrote is seen by the one who
    // waited (under the thread sanitizer, by its hand-over).
    void aTaskHandsItsResultOver_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("poolFull");
        QTest::newRow("awaited") << false << false;
        QTest::newRow("awaited on a full pool") << false << true;
        QTest::newRow("watched") << true << false;
    }
    void aTaskHandsItsResultOver()
    {
        QFETCH(bool, watched);
        QFETCH(bool, poolFull);
        CalculationPool().setMaxThreadCount(1);
        PoolHolder holder(poolFull);
        // Written by the task, read here without a lock.
        QVector<int> written;
        QThread* ranOn = nullptr;
        const QFuture<int> task = RunOnPool(CalculationPool(), [&] {
            ranOn = QThread::currentThread();
            written = {1, 2, 3};
            return 42;
        });
        if (watched)
        {
            QFutureWatcher<int> watcher;
            int ended = 0;
            WhenTaskEnds(&watcher, this, [&] { ++ended; });
            watcher.setFuture(task);
            QTRY_COMPARE(ended, 1);
        }
        else
        {
            Await(task);
        }
        QVERIFY(task.isFinished());
        QCOMPARE(task.result(), 42);
        QCOMPARE(written, QVector<int>({1, 2, 3}));
        // A wait takes a task the pool has not started yet over.
        if (poolFull)
            QCOMPARE(ranOn, QThread::currentThread());
        else if (watched)
            QVERIFY(CalculationPool().contains(ranOn));
        else
            QVERIFY(ranOn == QThread::currentThread() || CalculationPool().contains(ranOn));
        holder.Release();
    }

    // An abort's wait never runs a task the pool has not started on the
    // waiting thread (its signals would reach their receivers there at once,
    // a diagram on its way out among them), and waits for one that runs.
    void anAbortRunsNoTaskNotStarted_data()
    {
        QTest::addColumn<bool>("poolFull");
        QTest::newRow("not started, the pool busy") << true;
        QTest::newRow("running") << false;
    }
    void anAbortRunsNoTaskNotStarted()
    {
        QFETCH(bool, poolFull);
        CalculationPool().setMaxThreadCount(1);
        PoolHolder holder(poolFull);
        std::atomic<bool> started{false};
        std::atomic<bool> ended{false};
        QThread* ranOn = nullptr;
        const QFuture<void> task = RunOnPool(CalculationPool(), [&] {
            ranOn = QThread::currentThread();
            started = true;
            QThread::msleep(20);
            ended = true;
        });
        if (!poolFull)
            QTRY_VERIFY(started.load());
        CancelAndAwait(task);
        QVERIFY(task.isFinished());
        QCOMPARE(ended.load(), !poolFull);
        QVERIFY(ranOn != QThread::currentThread());
        holder.Release();
    }

    // A task heard by its end call: the call comes on the receiver's thread,
    // posted before the task's future finished, what the task wrote seen
    // there; a task cancelled before it started calls nothing, and a
    // receiver gone is called no more.
    void anEndCallComesOnTheReceiversThread_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("receiverGone");
        QTest::newRow("ran") << false << false;
        QTest::newRow("cancelled before it started") << true << false;
        QTest::newRow("the receiver gone") << false << true;
    }
    void anEndCallComesOnTheReceiversThread()
    {
        QFETCH(bool, cancelled);
        QFETCH(bool, receiverGone);
        CalculationPool().setMaxThreadCount(1);
        PoolHolder holder(cancelled);
        auto receiver = std::make_unique<QObject>();
        QVector<int> written;
        QVector<int> seen;
        int calls = 0;
        QThread* calledOn = nullptr;
        const QFuture<void> task = RunOnPoolThen(
            CalculationPool(),
            [&] {
                written = {1, 2, 3};
            },
            receiver.get(),
            [&] {
                ++calls;
                calledOn = QThread::currentThread();
                seen = written;
            });
        if (cancelled)
            CancelAndAwait(task);
        else
            Await(task);
        if (receiverGone)
            receiver.reset();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, cancelled || receiverGone ? 0 : 1);
        if (calls == 1)
        {
            QCOMPARE(calledOn, QThread::currentThread());
            QCOMPARE(seen, QVector<int>({1, 2, 3}));
        }
        holder.Release();
    }

private:
    int m_startNice = 0;
};

QTEST_GUILESS_MAIN(TestPoolTasks)
#include "tst_pooltasks.moc"
