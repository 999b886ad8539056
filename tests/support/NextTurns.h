#pragma once

#include <QEventLoop>
#include <QTimer>

namespace TestSupport
{
// Ends the current turn of the event loop as the program's loop does when
// it waits for events: work left to a later turn (NextTurn::Run) is due
// from here, and a QTRY_* after it runs that work. QCoreApplication's
// processEvents and QTest::qWait never wait, so they never end the turn.
inline void EndTurn()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace TestSupport
