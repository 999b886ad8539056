#pragma once

#include <functional>

class QObject;

// Work for a turn of the thread's event loop after the current one: once
// the loop has handled what the current turn left it and is about to wait
// for more, a timer is armed that fires after the input that waited for
// the current turn. A timer or a posted event armed at once would run in
// the nested event processing of a progress display within the current
// turn, and lengthen it.
namespace NextTurn
{
// Runs work in such a turn unless context is deleted first; at once
// without an event dispatcher in the calling thread.
void Run(QObject* context, std::function<void()> work);
} // namespace NextTurn
