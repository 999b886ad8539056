#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <functional>
#include <memory>

namespace TestSupport
{
// Ends the current turn of the event loop as the program's loop does when
// it waits for events: work left to a later turn (NextTurn::Run) is due
// from here, and a QTRY_* after it runs that work. QCoreApplication's
// processEvents and QTest::qWait never wait, so they never end the turn.
inline void EndTurn()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Calls look in every pass of the event loop from the next one on (a
// queued call that queues itself again), until Stop or the end of the
// object: what a test sees between two passes is the work of one.
class EachPass
{
public:
    explicit EachPass(std::function<void()> look) : m_look(std::make_shared<std::function<void()>>(std::move(look)))
    {
        Queue(m_context.get(), m_look);
    }
    ~EachPass() { Stop(); }
    EachPass(const EachPass&) = delete;
    EachPass& operator=(const EachPass&) = delete;
    void Stop() { m_context.reset(); }

private:
    static void Queue(QObject* context, std::shared_ptr<std::function<void()>> look)
    {
        QMetaObject::invokeMethod(
            context,
            [context, look] {
                (*look)();
                Queue(context, look);
            },
            Qt::QueuedConnection);
    }

    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    std::shared_ptr<std::function<void()>> m_look;
};

// Ends the turn and lets the event loop run until left() is 0 (false if
// it is not within QTRY's five seconds); most becomes the most left()
// fell by from one pass to the next: the work of a pass, for work left to
// later turns a part each.
inline bool MostGoneInAPass(const std::function<int()>& left, int& most)
{
    most = 0;
    int before = left();
    EachPass pass([&] {
        most = std::max(most, before - left());
        before = left();
    });
    EndTurn();
    const bool gone = QTest::qWaitFor([&left] { return left() == 0; });
    pass.Stop();
    most = std::max(most, before - left());
    return gone;
}
} // namespace TestSupport
