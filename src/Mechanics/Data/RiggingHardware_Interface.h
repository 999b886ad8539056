#pragma once

#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QString>
#include <QtPlugin>

// The view of a placed rigging part (frame, adapter, cart) that series
// plug-ins query for their load-limit calculations. World coordinates in
// metres, angles in degrees, weights in kilograms.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class RiggingHardware_Interface
{
public:
    virtual QString GetName() const = 0;
    virtual Point GetMountingPoint() const = 0;
    virtual QString GetLoadBeamPosition() const = 0;
    virtual QString GetLoadBeamType() const = 0;
    virtual Point GetConnectionPoint() const = 0;
    virtual Point GetCenterOfGravity() const = 0;
    // Where the compression force pulls.
    virtual Point GetCompressionPullPoint() const = 0;
    // With the load beam included.
    virtual Size GetSize() const = 0;
    virtual double GetVerticalAngle() const = 0;
    virtual double GetHorizontalAngle() const = 0;
    virtual double GetWeight() const = 0;

protected:
    // Parts are destroyed as QObjects, never through this interface.
    ~RiggingHardware_Interface() = default;
};

#define RiggingHardware_Interface_iid "com.kelvon.Trevalo.RiggingHardware_Interface/1.0"
Q_DECLARE_INTERFACE(RiggingHardware_Interface, RiggingHardware_Interface_iid)
