#pragma once

#include <QString>

// The main array as the inclinometer on its flying frame refers to it. The
// array is a QObject: the device follows its life through that object.
class TiltmarkMainArray_Interface
{
public:
    virtual QString GetName() const = 0;

protected:
    // Arrays are destroyed as themselves, never through this interface.
    ~TiltmarkMainArray_Interface() = default;
};
