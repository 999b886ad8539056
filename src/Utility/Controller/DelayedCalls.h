#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

// Calls that are due a fixed delay after they were made, each for an owner
// whose deletion cancels it, run from one timer of the application's
// thread. All calls of one queue share its delay, so they fall due in the
// order they were made, and thousands of pending calls hold one timer of
// the event dispatcher instead of thousands: the dispatcher walks its whole
// list of timers to start or stop one.
//
// GUI thread only (the thread of the application object).
class DelayedCalls : public QObject
{
public:
    // Calls call delayMs from now, unless owner is deleted by then. Without
    // an application object, or from another thread, it is left to a timer
    // of its own in owner's thread.
    static void Schedule(int delayMs, QObject* owner, std::function<void()> call);

    // The calls pending in the queue of that delay.
    static int Pending(int delayMs);

private:
    explicit DelayedCalls(int delayMs);
    void Add(QObject* owner, std::function<void()> call);
    void RunDue();

    struct Call
    {
        QPointer<QObject> owner;
        qint64 dueMs;
        std::function<void()> call;
    };

    const int m_delayMs;
    std::deque<Call> m_calls;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
