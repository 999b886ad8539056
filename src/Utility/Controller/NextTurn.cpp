#include "Utility/Controller/NextTurn.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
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

namespace
{
struct Pending
{
    QPointer<QObject> guard;
    std::function<void()> work;
};

// The works left to later turns, in the order they were left: each gets a
// turn of its own, so that input waiting after one is taken before the next.
std::deque<Pending>& Queue()
{
    thread_local std::deque<Pending> queue;
    return queue;
}

// The first work whose context lives, taken off the queue; none once every
// work left has gone with its context.
std::function<void()> TakeFirstLive(std::deque<Pending>& queue)
{
    while (!queue.empty() && !queue.front().guard)
        queue.pop_front();
    if (queue.empty())
        return {};
    std::function<void()> work = std::move(queue.front().work);
    queue.pop_front();
    return work;
}

// Whether the next work waits for the loop to block, or for its timer.
bool& Armed()
{
    thread_local bool armed = false;
    return armed;
}

void RunNext();

// Once the thread's loop is about to wait outside every wait within the
// turn, the first work's timer is armed.
void ArmAtTheBlock()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (Armed() || !dispatcher)
        return;
    Armed() = true;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [connection] {
        // A wait within the turn blocks too: the work waits on for the
        // thread's own loop.
        if (WaitsWithinTurn() > 0)
            return;
        QObject::disconnect(*connection);
        QTimer::singleShot(1, QAbstractEventDispatcher::instance(), RunNext);
    });
}

// Runs the first work whose context lives, then arms the next one's timer:
// the timers due in one pass of the loop all fire before it takes input,
// so each work has a pass of its own.
void RunNext()
{
    // Input handled after the block may have begun such a wait before the
    // timer came due.
    if (WaitsWithinTurn() > 0)
    {
        Armed() = false;
        ArmAtTheBlock();
        return;
    }
    const std::function<void()> work = TakeFirstLive(Queue());
    if (!work)
    {
        Armed() = false;
        return;
    }
    work();
    if (Queue().empty())
        Armed() = false;
    else
        QTimer::singleShot(1, QAbstractEventDispatcher::instance(), RunNext);
}
} // namespace

namespace
{
std::deque<Pending>& PassQueue()
{
    thread_local std::deque<Pending> queue;
    return queue;
}

// Whether a timer for the passes' queue is armed.
bool& PassArmed()
{
    thread_local bool armed = false;
    return armed;
}

void RunNextInPass();

void ArmPass()
{
    if (PassArmed())
        return;
    PassArmed() = true;
    QTimer::singleShot(1, QAbstractEventDispatcher::instance(), RunNextInPass);
}

// Runs the first work of the passes' queue whose context lives, then arms
// the next one's timer: a timer of its own for each work, since the timers
// due in one pass all fire in it.
void RunNextInPass()
{
    PassArmed() = false;
    const std::function<void()> work = TakeFirstLive(PassQueue());
    if (!work)
        return;
    work();
    if (!PassQueue().empty())
        ArmPass();
}
} // namespace

void NextTurn::RunInPass(QObject* context, std::function<void()> work)
{
    if (!QAbstractEventDispatcher::instance())
    {
        work();
        return;
    }
    PassQueue().push_back({QPointer<QObject>(context), std::move(work)});
    ArmPass();
}

void NextTurn::Run(QObject* context, std::function<void()> work)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
    {
        work();
        return;
    }
    Queue().push_back({QPointer<QObject>(context), std::move(work)});
    ArmAtTheBlock();
}

NextTurn::WaitWithinTurn::WaitWithinTurn()
{
    ++WaitsWithinTurn();
}

NextTurn::WaitWithinTurn::~WaitWithinTurn()
{
    --WaitsWithinTurn();
}
