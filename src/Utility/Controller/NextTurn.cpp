#include "Utility/Controller/NextTurn.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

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
            QObject::disconnect(*connection);
            if (!guard)
                return;
            QTimer::singleShot(1, context, work);
        });
}
