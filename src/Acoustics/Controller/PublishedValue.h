#pragma once

#include "Utility/Controller/DelayedCalls.h"

#include <QAbstractEventDispatcher>
#include <QAtomicPointer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVector>

// A value that one thread (the GUI thread) replaces as a whole while other
// threads read it without a lock. Readers take the current block with
// Load() and use it for one short evaluation; the writer publishes a new
// block with one release store. A replaced block is deleted by a later
// Publish or ReleaseExpired once it has been out of use for GracePeriodMs,
// or with the slot, so a reader never sees a block being refilled or freed
// under it. A reader holds a block for one evaluation, nanoseconds; the
// grace period is seconds.
template <typename T>
class PublishedValue
{
public:
    static constexpr qint64 GracePeriodMs = 5000;

    PublishedValue() : m_current(new T()) { m_clock.start(); }
    explicit PublishedValue(T* initial) : m_current(initial) { m_clock.start(); }
    PublishedValue(const PublishedValue&) = delete;
    PublishedValue& operator=(const PublishedValue&) = delete;
    ~PublishedValue()
    {
        delete m_current.loadRelaxed();
        for (const Retired& retired : qAsConst(m_retired))
            delete retired.value;
    }

    // Any thread. Never null.
    const T* Load() const { return m_current.loadAcquire(); }

    // Writer thread only; takes ownership of value.
    void Publish(T* value)
    {
        const T* previous = m_current.fetchAndStoreOrdered(value);
        ReleaseExpired();
        m_retired.append({previous, m_clock.elapsed()});
    }

    // Writer thread only: deletes the blocks past their grace period; true
    // while younger ones remain.
    bool ReleaseExpired()
    {
        const qint64 now = m_clock.elapsed();
        int kept = 0;
        for (int i = 0; i < m_retired.size(); ++i)
        {
            if (now - m_retired.at(i).retiredAtMs >= GracePeriodMs)
                delete m_retired.at(i).value;
            else
                m_retired[kept++] = m_retired.at(i);
        }
        m_retired.resize(kept);
        return kept > 0;
    }

    // Publish, and have owner's event loop release the replaced block once
    // its grace period is over, so that a burst of changes does not keep its
    // blocks until the next change. Without an event loop the blocks go with
    // a later change or with the slot.
    void Publish(T* value, QObject* owner)
    {
        Publish(value);
        ScheduleRelease(owner);
    }

private:
    void ScheduleRelease(QObject* owner)
    {
        if (m_releaseScheduled || !owner || owner->thread() != QThread::currentThread()
            || !QAbstractEventDispatcher::instance())
            return;
        m_releaseScheduled = true;
        QPointer<QObject> guard(owner);
        // One queue for all values: a large project publishes thousands.
        DelayedCalls::Schedule(int(GracePeriodMs) + 100, owner, [this, guard, owner] {
            if (!guard)
                return;
            m_releaseScheduled = false;
            if (ReleaseExpired())
                ScheduleRelease(owner);
        });
    }

public:
    // Writer thread only: a modifiable copy of the current value to publish.
    T* Copy() const { return new T(*Load()); }

    int RetiredCount() const { return m_retired.size(); }

private:
    struct Retired
    {
        const T* value;
        qint64 retiredAtMs;
    };

    QAtomicPointer<const T> m_current;
    QVector<Retired> m_retired;
    QElapsedTimer m_clock;
    bool m_releaseScheduled = false;
};
