#pragma once

#include <condition_variable>
#include <mutex>

// How the program's threads order what they share.
//
// Data shared between threads is guarded by std's locks (std::mutex,
// SharedLock, std::condition_variable) or is std::atomic, never by
// Qt's QMutex, QReadWriteLock, QWaitCondition or QSemaphore (check_pools
// holds it). Both cost the same, but Qt's locks live in a library the
// thread sanitizer does not see into (a contended QMutex waits on a futex
// of its own): the sanitizer then reports every access they order as a
// race, and the reports of real ones drown in them.
//
// What only Qt orders (a task started on a pool, a future's end that its
// waiter sees, an event posted from a task to the GUI thread) is told to
// the sanitizer by HandOver, in the one place each kind passes through:
// RunOnPool for the start and end of every task, Await for every wait and
// finished() for the end's watchers.

#if defined(__SANITIZE_THREAD__)
#define TREVALO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TREVALO_THREAD_SANITIZER 1
#endif
#endif

#ifdef TREVALO_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace HandOver
{
// Before a hand-over Qt orders: what this thread wrote so far is seen by a
// thread that calls Acquire(token) after the hand-over. Nothing outside the
// thread sanitizer's build.
inline void Release(const void* token)
{
#ifdef TREVALO_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(token));
#else
    (void)token;
#endif
}

// After the hand-over: this thread sees what the threads wrote before their
// Release(token).
inline void Acquire(const void* token)
{
#ifdef TREVALO_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(token));
#else
    (void)token;
#endif
}
} // namespace HandOver

// A lock held by many readers or one writer, of std's parts. A writer that
// asks for it turns new readers away until it has had its turn, so a
// stream of readers (the map's blocks summing the source groups) never
// holds off the GUI thread's change of the groups for longer than the
// holds under way. A reader that holds it must not ask for it again.
class SharedLock
{
public:
    void lock_shared()
    {
        std::unique_lock<std::mutex> state(m_state);
        if (!ReaderMayEnter())
        {
            ++m_waitingReaders;
            m_readersMayGo.wait(state, [this] { return ReaderMayEnter(); });
            --m_waitingReaders;
        }
        ++m_readers;
    }
    bool try_lock_shared()
    {
        const std::lock_guard<std::mutex> state(m_state);
        if (!ReaderMayEnter())
            return false;
        ++m_readers;
        return true;
    }
    void unlock_shared()
    {
        const std::lock_guard<std::mutex> state(m_state);
        if (--m_readers == 0 && m_waitingWriters > 0)
            m_writerMayGo.notify_one();
    }
    void lock()
    {
        std::unique_lock<std::mutex> state(m_state);
        ++m_waitingWriters;
        m_writerMayGo.wait(state, [this] { return !m_writing && m_readers == 0; });
        --m_waitingWriters;
        m_writing = true;
    }
    bool try_lock()
    {
        const std::lock_guard<std::mutex> state(m_state);
        if (m_writing || m_readers > 0)
            return false;
        m_writing = true;
        return true;
    }
    void unlock()
    {
        const std::lock_guard<std::mutex> state(m_state);
        m_writing = false;
        if (m_waitingWriters > 0)
            m_writerMayGo.notify_one();
        else
            m_readersMayGo.notify_all();
    }
    // The threads waiting for the lock now, readers and writers: what holds
    // up whom, for a look from outside.
    int Waiting() const
    {
        const std::lock_guard<std::mutex> state(m_state);
        return m_waitingReaders + m_waitingWriters;
    }

private:
    // The one rule for a new reader, whichever way it asks: no writer
    // holds the lock or waits for it.
    bool ReaderMayEnter() const { return !m_writing && m_waitingWriters == 0; }

    mutable std::mutex m_state;
    std::condition_variable m_readersMayGo;
    std::condition_variable m_writerMayGo;
    int m_readers = 0;
    int m_waitingReaders = 0;
    int m_waitingWriters = 0;
    bool m_writing = false;
};

// A hold of a shared lock that may be null (no lock: nothing to hold), for
// the life of the guard: exclusive (ExclusiveLockGuard) or shared
// (SharedLockGuard).
template <void (SharedLock::*Take)(), void (SharedLock::*Give)()>
class NullableLockGuard
{
public:
    explicit NullableLockGuard(SharedLock* lock) : m_lock(lock)
    {
        if (m_lock)
            (m_lock->*Take)();
    }
    ~NullableLockGuard()
    {
        if (m_lock)
            (m_lock->*Give)();
    }
    NullableLockGuard(const NullableLockGuard&) = delete;
    NullableLockGuard& operator=(const NullableLockGuard&) = delete;

private:
    SharedLock* m_lock = nullptr;
};
using ExclusiveLockGuard = NullableLockGuard<&SharedLock::lock, &SharedLock::unlock>;
using SharedLockGuard = NullableLockGuard<&SharedLock::lock_shared, &SharedLock::unlock_shared>;
