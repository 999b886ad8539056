#include "Utility/Data/ThreadSync.h"

#include <QObject>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

// The shared lock of the map's sums and the GUI thread's changes of the
// groups: readers share it, a writer has it alone, and a writer that waits
// turns new readers away, so a stream of map blocks never holds off a
// change for longer than the holds under way.
class TestThreadSync : public QObject
{
    Q_OBJECT

private slots:
    void holdsAreSharedOrAlone_data()
    {
        QTest::addColumn<bool>("heldToWrite");
        QTest::addColumn<bool>("asksToWrite");
        QTest::addColumn<bool>("granted");
        QTest::newRow("a reader beside a reader") << false << false << true;
        QTest::newRow("a writer beside a reader") << false << true << false;
        QTest::newRow("a reader beside a writer") << true << false << false;
        QTest::newRow("a writer beside a writer") << true << true << false;
    }
    void holdsAreSharedOrAlone()
    {
        QFETCH(bool, heldToWrite);
        QFETCH(bool, asksToWrite);
        QFETCH(bool, granted);
        SharedLock lock;
        if (heldToWrite)
            lock.lock();
        else
            lock.lock_shared();
        bool got = false;
        // Another thread asks: a lock may refuse its own holder's asks
        // differently.
        std::thread other([&] {
            got = asksToWrite ? lock.try_lock() : lock.try_lock_shared();
            if (got)
                asksToWrite ? lock.unlock() : lock.unlock_shared();
        });
        other.join();
        QCOMPARE(got, granted);
        heldToWrite ? lock.unlock() : lock.unlock_shared();
        QVERIFY(lock.try_lock());
        lock.unlock();
    }

    // A writer waiting behind a reader turns new readers away, asking by
    // lock_shared on a thread of their own (as the program's readers ask)
    // or by try_lock_shared: it goes first once the reader is done.
    void aWaitingWriterTurnsNewReadersAway()
    {
        SharedLock lock;
        lock.lock_shared();
        bool held = true;
        std::mutex orderLock;
        QStringList order;
        auto took = [&](const QString& who) {
            const std::lock_guard<std::mutex> hold(orderLock);
            order.append(who);
        };
        std::thread writer;
        std::thread reader;
        // A check that fails returns from here: the hold goes and the
        // threads are joined first, so that the functions after this one
        // still run and report.
        const auto joined = qScopeGuard([&] {
            if (std::exchange(held, false))
                lock.unlock_shared();
            if (writer.joinable())
                writer.join();
            if (reader.joinable())
                reader.join();
        });
        writer = std::thread([&] {
            lock.lock();
            took(QStringLiteral("writer"));
            lock.unlock();
        });
        QTRY_COMPARE(lock.Waiting(), 1);
        const bool entered = lock.try_lock_shared();
        if (entered)
            lock.unlock_shared();
        QVERIFY(!entered);
        reader = std::thread([&] {
            const SharedLockGuard hold(&lock);
            took(QStringLiteral("reader"));
        });
        // Turned away, the reader waits beside the writer.
        QTRY_COMPARE(lock.Waiting(), 2);
        held = false;
        lock.unlock_shared();
        writer.join();
        reader.join();
        QCOMPARE(order, QStringList({QStringLiteral("writer"), QStringLiteral("reader")}));
        QCOMPARE(lock.Waiting(), 0);
        QVERIFY(lock.try_lock_shared());
        lock.unlock_shared();
    }

    // A reader that waits behind a writer goes on once the writer is done.
    void readersWaitingBehindAWriterGoOn()
    {
        SharedLock lock;
        lock.lock();
        std::atomic<int> read{0};
        std::thread readers[3];
        for (std::thread& reader : readers)
            reader = std::thread([&] {
                const SharedLockGuard hold(&lock);
                ++read;
            });
        QCOMPARE(read.load(), 0);
        lock.unlock();
        for (std::thread& reader : readers)
            reader.join();
        QCOMPARE(read.load(), 3);
    }

    // The guards hold a lock that may be null, for their life.
    void guardsHoldForTheirLife()
    {
        SharedLock lock;
        {
            const ExclusiveLockGuard hold(&lock);
            QVERIFY(!lock.try_lock_shared());
        }
        {
            const SharedLockGuard hold(&lock);
            QVERIFY(!lock.try_lock());
            QVERIFY(lock.try_lock_shared());
            lock.unlock_shared();
        }
        QVERIFY(lock.try_lock());
        lock.unlock();
        const ExclusiveLockGuard none(nullptr);
        const SharedLockGuard noneShared(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestThreadSync)
#include "tst_threadsync.moc"
