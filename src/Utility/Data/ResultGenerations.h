#pragma once

#include <QtGlobal>

// The states a view computes a result for in the background, counted, and
// the state its shown result was made for. A result carries the state its
// calculation started in, so one that reaches the view after a later
// change (queued before that calculation was restarted) is known as old:
// the view shows the result of its current state only once that state's
// own result has arrived. GUI thread.
class ResultGenerations
{
public:
    // A change the shown result does not reflect.
    void Changed() { ++m_state; }
    // The state a calculation that starts now works for. One that starts
    // while an input it reads is still on its way (awaiting: balloon data
    // read in the background) works for none: its result is shown, but
    // the view is out of date until the input's arrival, a change the view
    // hears, has been calculated.
    quint64 Start(bool awaiting) const { return awaiting ? NoState : m_state; }
    // A calculation's result for that state has reached the view.
    void Shown(quint64 state) { m_shown = state; }
    bool ShowsCurrentState() const { return m_shown == m_state; }

private:
    static constexpr quint64 NoState = 0;
    // A view has no result before its first calculation.
    quint64 m_state = 1;
    quint64 m_shown = NoState;
};
