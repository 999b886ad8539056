#pragma once

namespace Trevalo
{
// Marks the signals that data loaded in the background set off when it
// reaches the model (a cabinet's balloon data, say). They change what is
// calculated and shown, not what the user made, so the relays that mark
// the project changed stay silent while a scope is open. The relays run
// synchronously after the arrival, so a scope around the emission covers
// them. Each thread's scopes are its own: an event another thread delivers
// meanwhile neither sees nor lifts the GUI thread's.
class DataArrivalScope
{
public:
    DataArrivalScope() { ++Depth(); }
    ~DataArrivalScope() { --Depth(); }
    DataArrivalScope(const DataArrivalScope&) = delete;
    DataArrivalScope& operator=(const DataArrivalScope&) = delete;

    static bool IsOpen() { return Depth() > 0; }

    // Lifts the open scopes while it lives. An event handled while a scope
    // is open comes from an event loop that one of the relays runs (a map
    // that processes events while it stops its calculation): it is no part
    // of the arrival, and an edit it carries (a timer's, a queued commit's)
    // marks the project changed as anywhere else. The application lifts the
    // scopes around every event it delivers.
    class Lifted
    {
    public:
        Lifted() : m_depth(Depth()) { Depth() = 0; }
        ~Lifted() { Depth() = m_depth; }
        Lifted(const Lifted&) = delete;
        Lifted& operator=(const Lifted&) = delete;

    private:
        int m_depth;
    };

private:
    static int& Depth()
    {
        static thread_local int depth = 0;
        return depth;
    }
};
} // namespace Trevalo
