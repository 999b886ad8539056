#include "Utility/Controller/PacedDeletion.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace
{
QList<QPointer<QObject>> waiting;
bool passPosted = false;
int largestPass = 0;

void DeleteAPass();

// Posted by deleteLater: its deletion is the pass, at the place and loop
// level where a deleteLater of the objects themselves would run.
class Pass : public QObject
{
public:
    ~Pass() override { DeleteAPass(); }
};

// What is still waiting when the application goes is deleted then: no
// event loop runs after that to reach it.
void DeleteEveryWaitingObject()
{
    PacedDeletion::DeleteAllNow();
}

void PostPass()
{
    static const bool routineAdded = [] {
        qAddPostRoutine(&DeleteEveryWaitingObject);
        return true;
    }();
    (void)routineAdded;
    passPosted = true;
    (new Pass)->deleteLater();
}

void DeleteAPass()
{
    passPosted = false;
    int deleted = 0;
    while (!waiting.isEmpty() && deleted < PacedDeletion::ObjectsPerTurn)
    {
        // A deletion may release further objects (an array its partner),
        // which join the end of the queue.
        const QPointer<QObject> next = waiting.takeFirst();
        if (!next)
            continue;
        delete next.data();
        ++deleted;
    }
    largestPass = std::max(largestPass, deleted);
    if (!waiting.isEmpty() && !passPosted)
        PostPass();
}
} // namespace

namespace PacedDeletion
{
void Later(QObject* object)
{
    if (!object)
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || object->thread() != QThread::currentThread() || application->thread() != object->thread())
    {
        object->deleteLater();
        return;
    }
    waiting.append(object);
    if (!passPosted)
        PostPass();
}

void DeleteAllNow()
{
    // A deletion may release further objects, which join the queue.
    while (!waiting.isEmpty())
    {
        const QPointer<QObject> next = waiting.takeFirst();
        delete next.data();
    }
}

int Pending()
{
    return int(std::count_if(waiting.cbegin(), waiting.cend(), [](const QPointer<QObject>& o) { return !o.isNull(); }));
}

int LargestPass()
{
    return largestPass;
}

void ResetLargestPass()
{
    largestPass = 0;
}
} // namespace PacedDeletion
