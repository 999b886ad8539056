#pragma once

#include <QAtomicPointer>
#include <QElapsedTimer>
#include <QVector>

// A value that one thread (the GUI thread) replaces as a whole while other
// threads read it without a lock. Readers take the current block with
// Load() and use it for one short evaluation; the writer publishes a new
// block with one release store. A replaced block is deleted by a later
// Publish once it has been out of use for GracePeriodMs, or with the slot,
// so a reader never sees a block being refilled or freed under it.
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
        m_retired.append({previous, now});
    }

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
};
