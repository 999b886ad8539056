#pragma once

#include "Utility/Data/ThreadSync.h"

#include <QAtomicInt>
#include <QSemaphore>

#include <memory>
#include <thread>

namespace TestSupport
{
// A calculation lock held for reading by a thread of its own until
// Release (or the guard's end), as a map's block holds it while it sums
// the sources. A writer that asks for the lock meanwhile waits for every
// reader, and from then on the lock turns new readers away as well: the
// holder looks every few milliseconds whether a further read is refused,
// which is what Waited() reports, and then lets the lock go so that the
// work goes on. How slow the work or the machine is plays no part.
class HeldCalculationLock
{
public:
    explicit HeldCalculationLock(SharedLock& lock) : m_shared(std::make_shared<Shared>())
    {
        const std::shared_ptr<Shared> shared = m_shared;
        m_holder = std::thread([shared, &lock] {
            lock.lock_shared();
            shared->holding.release();
            bool held = true;
            constexpr int LookEveryMs = 2;
            while (!shared->release.tryAcquire(1, LookEveryMs))
            {
                if (!held)
                    continue;
                if (lock.try_lock_shared())
                {
                    lock.unlock_shared();
                    continue;
                }
                shared->waited.ref();
                lock.unlock_shared();
                held = false;
            }
            if (held)
                lock.unlock_shared();
        });
        m_shared->holding.acquire();
    }
    HeldCalculationLock(const HeldCalculationLock&) = delete;
    HeldCalculationLock& operator=(const HeldCalculationLock&) = delete;
    ~HeldCalculationLock() { Release(); }

    // Lets the lock go and waits until the holder has ended.
    void Release()
    {
        if (!m_holder.joinable())
            return;
        m_shared->release.release();
        m_holder.join();
    }
    // Whether someone waited to write while the lock was held.
    bool Waited() const { return m_shared->waited.loadAcquire() > 0; }

private:
    struct Shared
    {
        QSemaphore holding;
        QSemaphore release;
        QAtomicInt waited{0};
    };
    std::shared_ptr<Shared> m_shared;
    std::thread m_holder;
};
} // namespace TestSupport
