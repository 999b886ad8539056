#pragma once

namespace Trevalo
{
// The one implementation of an interface that a higher layer hands to the
// layers below it, which know only the interface: the snapshots give the
// channels and cabinets the factory of their entries, the user interface
// gives the application object its windows and boxes. Null until one is
// set. GUI thread only.
template <typename Interface>
class Registered
{
public:
    static Interface* Get() { return Slot(); }
    static void Set(Interface* implementation) { Slot() = implementation; }

private:
    static Interface*& Slot()
    {
        static Interface* implementation = nullptr;
        return implementation;
    }
};
} // namespace Trevalo
