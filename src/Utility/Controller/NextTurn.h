#pragma once

#include <functional>

class QObject;

// Work for a turn of the thread's event loop after the current one: once
// the loop has handled what the current turn left it and is about to wait
// for more, a timer is armed that fires after the input that waited for
// the current turn. A timer or a posted event armed at once would run in
// the nested event processing of a progress display within the current
// turn, and lengthen it. The works run in the order they were left, each
// in a pass of the loop of its own (the next one's timer is armed after
// it), so that the window's events are taken between them.
namespace NextTurn
{
// Runs work in such a turn unless context is deleted first; at once
// without an event dispatcher in the calling thread.
void Run(QObject* context, std::function<void()> work);

// Runs work in a later pass of the thread's event loop, armed at once: also
// in an event processing nested in the current turn, and in a test's
// processEvents. For many small works that follow a change (each array's
// look at a changed venue): they run in the order they were left, each in
// a pass of its own, so the window's events are taken between them. Not
// at all if context is deleted first; at once without an event dispatcher.
void RunInPass(QObject* context, std::function<void()> work);

// Held around an event loop that waits within the current turn (an open's
// wait for its parse on another thread): that loop blocks like the
// thread's own, but its waits are still the current turn's, so work for a
// later turn neither starts nor runs in them; it runs once the thread's
// loop waits again outside every such one.
class WaitWithinTurn
{
public:
    WaitWithinTurn();
    ~WaitWithinTurn();
    WaitWithinTurn(const WaitWithinTurn&) = delete;
    WaitWithinTurn& operator=(const WaitWithinTurn&) = delete;
};
} // namespace NextTurn
