#pragma once

#include <QAtomicInt>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace TestSupport
{
// Every thread of Qt's global pool held by a task of its own until
// Release (or the guard's end). Work handed to the pool meanwhile waits in
// its queue (Qt's conversion of a large picture waits for it on the
// painting thread): one holder lets a thread go for an instant every few
// milliseconds, which a queued task takes at once, and holds it again when
// none did. A task that took it is what Waited() reports, and the work
// goes on; how slow the work or the machine is plays no part.
class HeldGlobalPool
{
public:
    HeldGlobalPool() : m_shared(std::make_shared<Shared>())
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        m_threads = pool->maxThreadCount();
        const std::shared_ptr<Shared> shared = m_shared;
        for (int i = 0; i < m_threads; ++i)
        {
            const bool looks = i == 0;
            pool->start([shared, pool, looks, threads = m_threads] {
                shared->holding.release();
                if (!looks)
                {
                    shared->release.acquire();
                    return;
                }
                constexpr int LookEveryMs = 2;
                while (!shared->release.tryAcquire(1, LookEveryMs))
                {
                    // Lets one thread more run: a queued task starts on it
                    // at once, which keeps the count of active threads.
                    pool->releaseThread();
                    const bool taken = pool->activeThreadCount() >= threads;
                    pool->reserveThread();
                    if (taken)
                        shared->taken.ref();
                }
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
    // Whether work handed a task to the pool while it was held.
    bool Waited() const { return m_shared->taken.loadAcquire() > 0; }

private:
    struct Shared
    {
        QSemaphore holding;
        QSemaphore release;
        QAtomicInt taken{0};
    };
    std::shared_ptr<Shared> m_shared;
    int m_threads = 0;
    bool m_released = false;
};
} // namespace TestSupport
