/*
 * Each pool is a function-local static: built once, on its first call, and waiting for its tasks
 * when destroyed.
 */
#include "Utility/Data/CalculationPool.h"

#include <QThreadPool>

QThreadPool& CalculationPool()
{
    static QThreadPool pool;
    return pool;
}

QThreadPool& BackgroundPool()
{
    static QThreadPool pool;
    return pool;
}

void StartOnPool(QThreadPool& pool, QRunnable* task)
{
    pool.start(task);
}

void WaitForTask(QFuture<void> task)
{
    task.waitForFinished();
}
