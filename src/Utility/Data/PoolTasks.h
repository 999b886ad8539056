#pragma once

#include "Utility/Data/CalculationAir.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/ThreadSync.h"
#include "platform/ThreadPriority.h"

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <QVector>
#include <QtConcurrent>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Runs work() on pool as a task of its own and gives its future; the one
// way the program starts a task (check_doors). What the starter wrote
// before is seen by the task, and what the task wrote (its result too) by
// whoever waits for it with Await or hears its future's watcher say
// finished() and calls TaskEnded: Qt orders both inside its own library,
// which the thread sanitizer does not see into, so the task tells it
// (HandOver). A task not started yet when its future is waited for is run
// by the waiter, as Qt's own tasks are. A task on CalculationPool() runs
// its thread below the main thread (ThreadPriority::RunAsCalculation).
template <typename Work>
auto RunOnPool(QThreadPool& pool, Work work) -> QFuture<decltype(work())>;

// Runs work() on pool as RunOnPool does and calls ended() on receiver's
// thread once work has returned, what it wrote seen there: the way to hear
// the ends of many short tasks, for which a watcher each would cost more
// than the tasks. A task cancelled before it started calls nothing. The
// call is posted before the task's future finishes, so a receiver that
// awaits its tasks before it goes is never posted to once gone.
template <typename Work, typename Ended>
QFuture<void> RunOnPoolThen(QThreadPool& pool, Work work, const QObject* receiver, Ended ended);

// Waits until the task of future has ended; what it wrote is seen from
// then on.
template <typename T>
void Await(const QFuture<T>& future);

// The result of the task of future, once Await has seen it end: the one way
// the program reads a task's result (QFuture::result and a watcher's
// result wait inside Qt, past Await; check_doors).
template <typename T>
T ResultOf(const QFuture<T>& future);

// Ends the task of future for an abort: one not started yet never runs
// (a wait would run it on the waiting thread, where the signals it sends
// reach their receivers at once, some of them on their way out), one that
// runs is waited for.
template <typename T>
void CancelAndAwait(QFuture<T> future)
{
    future.cancel();
    Await(future);
}

// Once the task has been seen to end (its future finished): what it wrote
// is seen from then on. Costs nothing outside the thread sanitizer's build.
template <typename T>
void TaskEnded(const QFuture<T>& future);

// Calls ended() on receiver's thread when the task watcher watches has
// ended (its finished()), after TaskEnded: the one way the program hears a
// task's end (check_pools).
template <typename T, typename Ended>
QMetaObject::Connection WhenTaskEnds(QFutureWatcher<T>* watcher, const QObject* receiver, Ended ended)
{
    return QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, ended = std::move(ended)]() {
        TaskEnded(watcher->future());
        ended();
    });
}

namespace PoolTaskDetail
{
// What every task releases at its end and every waiter acquires once it
// has seen its task end. Qt orders a task's end before the waiters of its
// own future only, but a future of no result does not show the state
// copies of it share; one token for all tasks orders a waiter after every
// task that has ended by then, which hides no access made while a task
// still runs.
inline const void* EndToken()
{
    static const char token = 0;
    return &token;
}

template <typename T, typename Work>
class Task final : public QtConcurrent::RunFunctionTaskBase<T>
{
public:
    // announce, when given, is called at the end, before the future
    // finishes.
    Task(Work work, bool calculation, std::function<void()> announce = {})
        : m_work(std::move(work)), m_calculation(calculation), m_announce(std::move(announce))
    {
    }

    void run() override
    {
        // Before the task reads anything of its own object.
        HandOver::Acquire(this);
        if (m_calculation)
            ThreadPriority::RunAsCalculation();
        if (this->isCanceled())
        {
            this->reportFinished();
            return;
        }
        try
        {
            if constexpr (std::is_void_v<T>)
            {
                m_work();
                End([] {});
            }
            else
            {
                T result = m_work();
                End([&] { this->reportResult(result); });
            }
        }
        catch (QException& e)
        {
            End([&] { this->reportException(e); });
        }
        catch (...)
        {
            End([&] { this->reportException(QUnhandledException()); });
        }
    }
    void runFunctor() override {}

private:
    // Reports the end: its result (or exception), then finished(), which
    // Qt posts to the future's watchers.
    template <typename Report>
    void End(Report report)
    {
        report();
        HandOver::Release(EndToken());
        if (m_announce)
            m_announce();
        this->reportFinished();
        // And what Qt made for the end (the events it posts to the
        // watchers), for a waiter that comes later.
        HandOver::Release(EndToken());
    }

    Work m_work;
    const bool m_calculation;
    const std::function<void()> m_announce;
};

template <typename Work>
auto Start(QThreadPool& pool, Work work, std::function<void()> announce) -> QFuture<decltype(work())>
{
    using Result = decltype(work());
    auto* task = new Task<Result, Work>(std::move(work), &pool == &CalculationPool(), std::move(announce));
    // The task is ordered after what its starter wrote, its own object
    // included.
    HandOver::Release(task);
    // RunFunctionTaskBase::start's steps, with the pool's start in one
    // function of its own (StartOnPool), the only one of the program's
    // objects that refers to it.
    task->setThreadPool(&pool);
    task->setRunnable(task);
    task->reportStarted();
    QFuture<Result> future = task->future();
    StartOnPool(pool, task);
    return future;
}
} // namespace PoolTaskDetail

template <typename Work>
auto RunOnPool(QThreadPool& pool, Work work) -> QFuture<decltype(work())>
{
    return PoolTaskDetail::Start(pool, std::move(work), {});
}

template <typename Work, typename Ended>
QFuture<void> RunOnPoolThen(QThreadPool& pool, Work work, const QObject* receiver, Ended ended)
{
    static_assert(std::is_void_v<decltype(work())>, "a task heard by its end call gives no result");
    // Queued to the receiver: Qt drops the call with its receiver, and
    // the receiver's thread acquires what the task released at its end.
    auto announce = [receiver, ended = std::move(ended)]() {
        QMetaObject::invokeMethod(
            const_cast<QObject*>(receiver),
            [ended]() {
                HandOver::Acquire(PoolTaskDetail::EndToken());
                ended();
            },
            Qt::QueuedConnection);
    };
    return PoolTaskDetail::Start(pool, std::move(work), std::move(announce));
}

template <typename T>
void Await(const QFuture<T>& future)
{
    WaitForTask(QFuture<void>(future));
    TaskEnded(future);
}

template <typename T>
T ResultOf(const QFuture<T>& future)
{
    Await(future);
    return future.d.resultReference(0);
}

template <typename T>
void TaskEnded(const QFuture<T>& future)
{
    (void)future;
    HandOver::Acquire(PoolTaskDetail::EndToken());
}

// Tasks on the calculation pool, all but the first started by the first
// one rather than by the caller. Each start wakes a sleeping pool thread,
// which costs the starting thread a system call, and on a virtual machine
// the wake of an idle processor takes it tens of microseconds: started one
// after the other by the caller, a count of tasks would hold it for a
// tenth of a millisecond before it gets on with its own share of the work
// (feeding the tasks, or taking ranges itself), while the tasks already
// started wait for it. The first task wakes the others and then works
// itself; the tasks still start one after the other, but the caller does
// not wait for that. Each task reads the caller's copy of the project's
// air (CalculationAirScope).
class PoolTasks
{
public:
    // count tasks (none for fewer than one), task t running work(t), the
    // first one (t = 0) after it has started the others.
    template <typename Work>
    PoolTasks(int count, Work work) : m_count(std::max(0, count))
    {
        if (m_count == 0)
            return;
        auto shared = std::make_shared<Shared>();
        shared->work = std::move(work);
        shared->air = CalculationAirScope::Inherited();
        const int tasks = m_count;
        m_first = RunOnPool(CalculationPool(), [shared, tasks] {
            const CalculationAirScope air(shared->air);
            for (int t = 1; t < tasks; ++t)
                shared->others.append(RunOnPool(CalculationPool(), [shared, t] {
                    const CalculationAirScope air(shared->air);
                    shared->work(t);
                }));
            shared->work(0);
            // A task not started yet is run here, so this never waits for
            // a pool that is full.
            for (const QFuture<void>& other : shared->others)
                Await(other);
        });
    }
    PoolTasks(const PoolTasks&) = delete;
    PoolTasks& operator=(const PoolTasks&) = delete;
    // Waits: the work outlives no variable it refers to.
    ~PoolTasks() { Wait(); }

    int Count() const { return m_count; }
    // Until every task has returned; the first one is run here when the
    // pool has not started it yet.
    void Wait() { Await(m_first); }

private:
    struct Shared
    {
        std::function<void(int)> work;
        CalculationAir air;
        QVector<QFuture<void>> others;
    };
    int m_count = 0;
    QFuture<void> m_first;
};

// Runs work() on the calculation pool as a calculation that reads air, the
// copy of the project's air its starter took (ProjectSettings::Air()).
template <typename Work>
auto StartCalculation(const CalculationAir& air, Work work) -> QFuture<decltype(work())>
{
    return RunOnPool(CalculationPool(), [air, work = std::move(work)]() mutable {
        const CalculationAirScope scope(air);
        return work();
    });
}
