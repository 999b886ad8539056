#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace TestSupport
{
// How long a test gives a diagram's background calculation (ms): the
// calculations of a test take seconds, many times that beside other builds
// and tests on every core.
constexpr int DiagramResultTimeoutMs = 120000;

// Waits until the diagram shows the result of the state it is in now: the
// calculation for that state has started (at the diagram's next paint, so
// the diagram must be on show or be painted), finished and reached the
// diagram. A result that is late, or one of an earlier state that arrives
// after a change, does not end the wait; a result dropped because an input
// arrived late is calculated again by the diagram itself.
template <class Diagram>
bool WaitForCurrentResult(const Diagram& diagram, int timeoutMs = DiagramResultTimeoutMs)
{
    return QTest::qWaitFor([&] { return diagram.ShowsCurrentState(); }, timeoutMs);
}

// Waits until the diagram's calculation has ended and its result (queued
// to this thread before the end) has reached the diagram: for a test of
// the result of a state the diagram has left since.
template <class Diagram>
bool WaitForCalculationEnd(const Diagram& diagram, int timeoutMs = DiagramResultTimeoutMs)
{
    const bool ended = QTest::qWaitFor([&] { return !diagram.IsCalculating(); }, timeoutMs);
    QCoreApplication::processEvents();
    return ended;
}

// Whether each diagram of the type under the widget that is on show shows
// the result of its state as it is now (hidden ones compute when shown).
template <class Diagram>
bool ShownDiagramsAreCurrent(const QWidget* widget)
{
    for (const Diagram* diagram : widget->findChildren<Diagram*>())
    {
        if (diagram->isVisible() && !diagram->ShowsCurrentState())
            return false;
    }
    return true;
}
} // namespace TestSupport
