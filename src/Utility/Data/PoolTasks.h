#pragma once

#include "Utility/Data/CalculationAir.h"
#include "Utility/Data/CalculationPool.h"
#include "platform/ThreadPriority.h"

#include <QFuture>
#include <QVector>
#include <QtConcurrent>

#include <algorithm>
#include <functional>
#include <memory>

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
        m_first = QtConcurrent::run(&CalculationPool(), [shared, tasks] {
            ThreadPriority::RunAsCalculation();
            const CalculationAirScope air(shared->air);
            for (int t = 1; t < tasks; ++t)
                shared->others.append(QtConcurrent::run(&CalculationPool(), [shared, t] {
                    ThreadPriority::RunAsCalculation();
                    const CalculationAirScope air(shared->air);
                    shared->work(t);
                }));
            shared->work(0);
            // A task not started yet is run here, so this never waits for
            // a pool that is full.
            for (QFuture<void>& other : shared->others)
                other.waitForFinished();
        });
    }
    PoolTasks(const PoolTasks&) = delete;
    PoolTasks& operator=(const PoolTasks&) = delete;
    // Waits: the work outlives no variable it refers to.
    ~PoolTasks() { Wait(); }

    int Count() const { return m_count; }
    // Until every task has returned; the first one is run here when the
    // pool has not started it yet.
    void Wait() { m_first.waitForFinished(); }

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
    return QtConcurrent::run(&CalculationPool(), [air, work = std::move(work)]() mutable {
        ThreadPriority::RunAsCalculation();
        const CalculationAirScope scope(air);
        return work();
    });
}
