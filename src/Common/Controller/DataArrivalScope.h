#pragma once

namespace Trevalo
{
// Marks the signals that data loaded in the background set off when it
// reaches the model (a cabinet's balloon data, say). They change what is
// calculated and shown, not what the user made, so the relays that mark
// the project changed stay silent while a scope is open. The relays run
// synchronously after the arrival, so a scope around the emission covers
// them. GUI thread only.
class DataArrivalScope
{
public:
    DataArrivalScope() { ++Depth(); }
    ~DataArrivalScope() { --Depth(); }
    DataArrivalScope(const DataArrivalScope&) = delete;
    DataArrivalScope& operator=(const DataArrivalScope&) = delete;

    static bool IsOpen() { return Depth() > 0; }

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};
} // namespace Trevalo
