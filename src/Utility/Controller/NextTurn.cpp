#include "Utility/Controller/NextTurn.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace
{
// How many waits within the current turn the thread is in.
int& WaitsWithinTurn()
{
    thread_local int waits = 0;
    return waits;
}
} // namespace

void NextTurn::Run(QObject* context, std::function<void()> work)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
    {
        work();
        return;
    }
    const QPointer<QObject> guard(context);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
        [connection, dispatcher, guard, context, work = std::move(work)] {
            // A wait within the turn blocks too: the work waits on for
            // the thread's own loop.
            if (WaitsWithinTurn() > 0)
                return;
            QObject::disconnect(*connection);
            if (!guard)
                return;
            QTimer::singleShot(1, context, [context, work] {
                // Input handled after the block may have begun such a
                // wait before the timer came due.
                if (WaitsWithinTurn() > 0)
                    Run(context, work);
                else
                    work();
            });
        });
}

NextTurn::WaitWithinTurn::WaitWithinTurn()
{
    ++WaitsWithinTurn();
}

NextTurn::WaitWithinTurn::~WaitWithinTurn()
{
    --WaitsWithinTurn();
}
