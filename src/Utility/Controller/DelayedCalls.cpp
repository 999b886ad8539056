#include "Utility/Controller/DelayedCalls.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>

#include <algorithm>

namespace
{
// The queues of the application object that exists now, by delay; they go
// with it.
QMap<int, QPointer<QObject>>& Queues()
{
    static QMap<int, QPointer<QObject>> queues;
    return queues;
}
} // namespace

DelayedCalls::DelayedCalls(int delayMs) : QObject(QCoreApplication::instance()), m_delayMs(delayMs)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DelayedCalls::RunDue);
}

void DelayedCalls::Schedule(int delayMs, QObject* owner, std::function<void()> call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
    {
        QTimer::singleShot(delayMs, Qt::PreciseTimer, owner, std::move(call));
        return;
    }
    QPointer<QObject>& queue = Queues()[delayMs];
    if (!queue)
        queue = new DelayedCalls(delayMs);
    static_cast<DelayedCalls*>(queue.data())->Add(owner, std::move(call));
}

int DelayedCalls::Pending(int delayMs)
{
    const QPointer<QObject> queue = Queues().value(delayMs);
    return queue ? int(static_cast<DelayedCalls*>(queue.data())->m_calls.size()) : 0;
}

void DelayedCalls::Add(QObject* owner, std::function<void()> call)
{
    m_calls.push_back({QPointer<QObject>(owner), m_clock.elapsed() + m_delayMs, std::move(call)});
    if (!m_timer.isActive())
        m_timer.start(m_delayMs);
}

void DelayedCalls::RunDue()
{
    // A call may make new ones: they are due a whole delay later, behind
    // every call that is due now.
    const qint64 now = m_clock.elapsed();
    while (!m_calls.empty() && m_calls.front().dueMs <= now)
    {
        Call due = std::move(m_calls.front());
        m_calls.pop_front();
        if (due.owner)
            due.call();
    }
    if (!m_calls.empty())
        m_timer.start(int(std::max<qint64>(0, m_calls.front().dueMs - m_clock.elapsed())));
}
