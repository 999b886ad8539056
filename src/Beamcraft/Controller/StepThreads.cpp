#include "Beamcraft/Controller/StepThreads.h"

#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace Beamcraft
{

struct StepThreads::Worker
{
    std::thread thread;
    // Set by the thread as its last touch of the object, under the lock.
    bool ended = false;
};

StepThreads::StepThreads(int idleLifetimeMs) : m_idleLifetimeMs(idleLifetimeMs) {}

StepThreads::~StepThreads()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The threads run what is queued before they see this.
    m_stopping = true;
    m_stepQueued.notify_all();
    m_threadEnded.wait(lock, [this] { return m_threads == 0 && m_unstored == 0; });
    std::vector<std::unique_ptr<Worker>> workers = std::move(m_workers);
    lock.unlock();
    for (const std::unique_ptr<Worker>& worker : workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

int StepThreads::MaxThreadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_maxThreads;
}

void StepThreads::SetMaxThreadCount(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxThreads = std::max(1, count);
}

void StepThreads::Start(std::function<void()> step)
{
    int starts = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back(std::move(step));
        if (m_idle > 0)
            m_stepQueued.notify_one();
        // At most one thread on its way from here; the threads start the
        // others, side by side.
        if (m_arriving == 0)
            starts = ReserveStartsLocked(1);
    }
    StartThreads(starts);
    // Without any thread (none could be made), the caller runs the steps.
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_threads == 0 && !m_steps.empty())
    {
        std::function<void()> next = std::move(m_steps.front());
        m_steps.pop_front();
        lock.unlock();
        next();
        lock.lock();
    }
}

void StepThreads::SpreadQueuedSteps()
{
    for (;;)
    {
        int starts = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            starts = ReserveStartsLocked(1);
        }
        if (starts == 0)
            return;
        StartThreads(starts);
    }
}

int StepThreads::ReserveStartsLocked(int limit)
{
    if (m_stopping)
        return 0;
    // Steps that no idle thread and no thread on its way will take.
    const int waiting = int(m_steps.size()) - m_idle - m_arriving;
    const int room = m_maxThreads - m_threads;
    const int count = std::max(0, std::min({limit, waiting, room}));
    m_threads += count;
    m_arriving += count;
    m_unstored += count;
    return count;
}

void StepThreads::StartThreads(int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto worker = std::make_unique<Worker>();
        Worker* running = worker.get();
        std::thread thread;
        try
        {
            thread = std::thread([this, running] { Run(running); });
        }
        catch (const std::system_error& error)
        {
            qWarning("Beamcraft: no thread for a step: %s", error.what());
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_threads;
            --m_arriving;
            --m_unstored;
            m_threadEnded.notify_all();
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Threads that have ended are joined here (each let go of the lock
        // for the last time before this thread could take it), so that a
        // long session does not keep them.
        auto ended = std::remove_if(m_workers.begin(), m_workers.end(), [](const std::unique_ptr<Worker>& w) {
            if (!w->ended)
                return false;
            w->thread.join();
            return true;
        });
        m_workers.erase(ended, m_workers.end());
        running->thread = std::move(thread);
        m_workers.push_back(std::move(worker));
        --m_unstored;
        m_threadEnded.notify_all();
    }
}

void StepThreads::Run(Worker* worker)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    --m_arriving;
    for (;;)
    {
        if (!m_steps.empty())
        {
            std::function<void()> step = std::move(m_steps.front());
            m_steps.pop_front();
            // Up to two more threads while steps wait.
            const int starts = ReserveStartsLocked(2);
            lock.unlock();
            StartThreads(starts);
            step();
            lock.lock();
            continue;
        }
        if (m_stopping)
            break;
        ++m_idle;
        const bool queued = m_stepQueued.wait_for(
            lock, std::chrono::milliseconds(m_idleLifetimeMs), [this] { return !m_steps.empty() || m_stopping; });
        --m_idle;
        if (!queued)
            break;
    }
    --m_threads;
    worker->ended = true;
    m_threadEnded.notify_all();
}

} // namespace Beamcraft
