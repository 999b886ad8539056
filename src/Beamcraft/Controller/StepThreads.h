#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Beamcraft
{

// The threads that run a calculator's steps: up to MaxThreadCount of them,
// each taking queued steps in their order, ending once it has found no step
// for the idle lifetime. A stage's steps are queued at once, then the
// caller and every new thread start threads while steps wait, so that the
// threads of a stage come up side by side rather than one after another
// under one lock, and the queueing does not wait for them. New threads are
// placed on the idlest cores, which threads woken where they slept long
// ago are not.
//
// Start and SetMaxThreadCount: any thread. The destructor waits for every
// queued step to run and joins the threads.
class StepThreads
{
public:
    explicit StepThreads(int idleLifetimeMs);
    ~StepThreads();
    StepThreads(const StepThreads&) = delete;
    StepThreads& operator=(const StepThreads&) = delete;

    // Queues a step; starts a thread where none is on its way.
    void Start(std::function<void()> step);
    // After a stage's steps are queued: starts threads from the calling
    // thread, one after another, while queued steps wait for one (the
    // threads start more themselves as they take steps). Short steps are
    // taken before many threads are made.
    void SpreadQueuedSteps();
    int MaxThreadCount() const;
    // At least 1.
    void SetMaxThreadCount(int count);

private:
    struct Worker;

    void Run(Worker* worker);
    // How many threads to start now for the steps that no thread will take,
    // at most limit, with the lock held; counted as reserved.
    int ReserveStartsLocked(int limit);
    // Starts the reserved threads, without the lock.
    void StartThreads(int count);

    const int m_idleLifetimeMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_stepQueued;
    std::condition_variable m_threadEnded;
    std::deque<std::function<void()>> m_steps;
    std::vector<std::unique_ptr<Worker>> m_workers;
    int m_maxThreads = 1;
    // Threads reserved or running, until each ends; of them, those not yet
    // at their first look at the queue, and those whose std::thread is not
    // stored yet; and those waiting for a step.
    int m_threads = 0;
    int m_arriving = 0;
    int m_unstored = 0;
    int m_idle = 0;
    bool m_stopping = false;
};

} // namespace Beamcraft
