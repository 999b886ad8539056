#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtPlugin>

// The common view of everything that hangs or stands in a rigging chain:
// placed cabinets and rigging hardware (frames, adapters, carts). Series
// plug-ins reach the elements of an array only through this interface.
// Coordinates are world coordinates in metres, angles in degrees.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class RiggingObject_Interface
{
public:
    enum RiggingObjectType : int
    {
        RiggingObjectNone = 0,
        RiggingObjectLoudspeaker = 1,
        RiggingObjectFlyingFrame = 2,
        RiggingObjectFrameBetweenSubsAndTops = 3,
        RiggingObjectCompressionFrame = 4,
        RiggingObjectFlyingAdapter = 5,
        RiggingObjectStackingFrame = 6,
        RiggingObjectCart = 7
    };

    virtual QString GetName() const = 0;
    virtual QList<Point> GetSideView() const = 0;
    virtual QList<Point> GetTopView() const = 0;
    virtual QList<Point> Get3dView() const = 0;
    virtual bool HasTriangulated3dView() const = 0;
    // Null when there is none or it was destroyed.
    virtual QObject* GetPreviousObject() const = 0;
    virtual void SetPreviousObject(QObject* object) = 0;
    virtual QObject* GetNextObject() const = 0;
    virtual void SetNextObject(QObject* object) = 0;
    virtual Point GetCenterOfGravity() const = 0;
    virtual Point GetConnectionPoint() const = 0;
    // Kilograms.
    virtual double GetWeight() const = 0;
    virtual Point GetMountingPoint() const = 0;
    virtual QList<Point> GetSplaylinks() const = 0;
    virtual QVariant GetFrontLinkDescriptor() const = 0;
    virtual double GetVerticalAngle() const = 0;
    virtual void CalculateMechanics(Trevalo::Mounting mounting) = 0;
    virtual double GetHorizontalAngle() const = 0;
    virtual void SetHorizontalAngle(double degrees) = 0;
    virtual void SetVerticalAngle(double degrees) = 0;
    virtual void SetMountingPoint(const Point& point) = 0;
    virtual double GetSplayAngle(bool acoustic) const = 0;
    virtual void SetSplayAngle(double degrees) = 0;
    virtual QString GetPartNumber() const = 0;
    virtual bool CheckSplayAngle(bool fix) = 0;
    virtual RiggingObjectType GetRiggingObjectType() const = 0;
    virtual bool IsRiggingHardware() const = 0;
    virtual bool IsLoudspeaker() const = 0;
    virtual QObject* GetDescriptor() const = 0;

protected:
    // Elements are destroyed as QObjects, never through this interface.
    ~RiggingObject_Interface() = default;
};

#define RiggingObject_Interface_iid "com.kelvon.Trevalo.RiggingObject_Interface/1.2"
Q_DECLARE_INTERFACE(RiggingObject_Interface, RiggingObject_Interface_iid)
