#pragma once

#include <QAtomicInt>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace TestSupport
{
// Every thread of Qt's global pool held by a task of its own until
// Release (or the guard's end). Work that waits on this thread for the
// pool (Qt's conversion of a large picture does) cannot end until then:
// the holders give up after boundMs, so such a wait ends and shows as
// Waited() rather than as a test that never ends.
class HeldGlobalPool
{
public:
    explicit HeldGlobalPool(int boundMs = 20000) : m_shared(std::make_shared<Shared>())
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        m_threads = pool->maxThreadCount();
        const std::shared_ptr<Shared> shared = m_shared;
        for (int i = 0; i < m_threads; ++i)
        {
            pool->start([shared, boundMs] {
                shared->holding.release();
                if (!shared->release.tryAcquire(1, boundMs))
                    shared->gaveUp.ref();
            });
        }
        m_shared->holding.acquire(m_threads);
    }
    HeldGlobalPool(const HeldGlobalPool&) = delete;
    HeldGlobalPool& operator=(const HeldGlobalPool&) = delete;
    ~HeldGlobalPool() { Release(); }

    // Lets the holders go and waits until they have.
    void Release()
    {
        if (m_released)
            return;
        m_released = true;
        m_shared->release.release(m_threads);
        QThreadPool::globalInstance()->waitForDone();
    }
    // Whether a holder ran out its bound: something waited for the pool.
    bool Waited() const { return m_shared->gaveUp.loadAcquire() > 0; }

private:
    struct Shared
    {
        QSemaphore holding;
        QSemaphore release;
        QAtomicInt gaveUp{0};
    };
    std::shared_ptr<Shared> m_shared;
    int m_threads = 0;
    bool m_released = false;
};
} // namespace TestSupport
