#pragma once

#include <QSharedPointer>

class RiggingHardware;

// The types through which a main array and its mechanics exchange their
// rigging chains.
class MainArray_Interface
{
public:
    enum RiggingList : int
    {
        // The cabinets and rigging hardware as designed.
        RiggingListCurrent = 0,
        // Copies with every splay and vertical angle 0 (compression mode).
        RiggingListZeroDegrees = 1
    };

    // The six rigging parts of one array; any entry may be null.
    struct RiggingHardwareElements
    {
        QSharedPointer<RiggingHardware> flyingFrame;
        QSharedPointer<RiggingHardware> frameBetweenSubsAndTops;
        QSharedPointer<RiggingHardware> compressionFrame;
        QSharedPointer<RiggingHardware> stackingFrame;
        QSharedPointer<RiggingHardware> cart;
        QSharedPointer<RiggingHardware> flyingAdapter;
    };

protected:
    ~MainArray_Interface() = default;
};
