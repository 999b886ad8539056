#pragma once

#include <QString>
#include <QtPlugin>

class QObject;

// What a series plug-in sees of a SUB array. The order of the operations is
// part of the contract with the plug-ins: append, never reorder.
class SubArray_Interface
{
public:
    // Base cabinets, one per position.
    virtual int GetNumberOfPositions() const = 0;
    virtual QObject* GetLoudspeakerSeries() const = 0;
    // The base cabinet of a position; null outside 0 .. positions - 1.
    virtual QObject* GetLoudspeaker(int index) const = 0;
    // A series is set but no common cabinet model.
    virtual bool IsMixedSubArray() const = 0;
    virtual QString GetValidFilename() const = 0;

protected:
    ~SubArray_Interface() = default;
};

#define SubArray_Interface_iid "com.kelvon.Trevalo.SubArray_Interface/1.0"
Q_DECLARE_INTERFACE(SubArray_Interface, SubArray_Interface_iid)
