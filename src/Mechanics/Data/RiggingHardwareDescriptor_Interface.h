#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtPlugin>

// The description of one rigging part (frame, adapter, cart) as a series
// plug-in supplies it. Descriptor objects cross the plug-in boundary as
// QObject* and are cast to this interface by id.
//
// Every lookup answers a value: a zero point, zero number, empty string or
// empty map where the part's data have nothing; none reports an error.
// Points and lengths are metres in the part's own coordinates (x from the
// front towards the rear, y across, z up), weights kilograms, angles
// degrees. The raw maps (pick points, load-beam types, compression set,
// front link) are the parsed JSON as it stands, lengths in millimetres:
// their readers convert.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class RiggingHardwareDescriptor_Interface
{
public:
    virtual QString GetName() const = 0;
    // A QVariantMap: "default", "<type>_<position>", "<type>_default" or a
    // mounting direction, each a list of point maps that may carry a
    // "description".
    virtual QVariant GetPickPointsMap() const = 0;
    virtual double GetShackleHeight() const = 0;
    // Spacing of neighbouring pick-point holes.
    virtual double GetPickpointDistance() const = 0;
    virtual double GetLoadAdapterXPinholes() const = 0;
    // 1.0 where the data do not give it; may be 0 where they do.
    virtual double GetLoadAdapterResolution() const = 0;
    virtual double GetWeight() const = 0;
    virtual Size GetSize() const = 0;
    // The size where the data give no outrigger boundary.
    virtual Size GetOutriggersBoundaryMaxSize() const = 0;
    // Where the part hangs on or stands on the element named name.
    virtual Point GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const = 0;
    // A QMap<QString, Point>.
    virtual QVariant GetCompressionPullPointMap() const = 0;
    virtual Point GetCenterOfGravity() const = 0;
    // A QMap<QString, Point>, also keyed by load-beam type and position.
    virtual QVariant GetCenterOfGravityMap() const = 0;
    // (offset, 0, 0).
    virtual Point GetShackleHoleOffset() const = 0;
    // Always eight points: front top, rear top, rear bottom, front bottom,
    // then the same four for compression mode.
    virtual QList<Point> GetSplaylinks(const QString& name) const = 0;
    // Where the element named name is attached below the part.
    virtual Point GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const = 0;
    virtual Point GetConnectionPointOffset(double splayAngle) const = 0;
    // A QMap<QString, QList<Point>> of outlines by view name.
    virtual QVariant GetViews() const = 0;
    virtual QString GetPartNumber() const = 0;
    // Invalid where the part has no front link.
    virtual QVariant GetFrontLinkDescriptor() const = 0;
    virtual bool GetAutomaticMountingDirectionCalculation() const = 0;
    // The first direction, in key order, whose single pick-point holes
    // include hole; empty when none does.
    virtual QString GetMountingDirection(int hole) const = 0;
    virtual QVariant GetLoadBeamTypesMap() const = 0;
    virtual QVariant GetCompressionSetMap() const = 0;
    virtual bool CanUseTiltmark() const = 0;
    virtual double GetMinimumTiltAngle() const = 0;
    virtual double GetMaximumTiltAngle() const = 0;
    virtual double GetTiltAngleStepWidth() const = 0;
    // True when the 3D views are triangles, three points each, instead of
    // quadrilaterals.
    virtual bool HasTriangulated3dView() const = 0;

protected:
    // Descriptors are deleted with their plug-in, never through this
    // interface.
    ~RiggingHardwareDescriptor_Interface() = default;
};

#define RiggingHardwareDescriptor_Interface_iid "com.kelvon.Trevalo.RiggingHardwareDescriptor_Interface/1.0"
Q_DECLARE_INTERFACE(RiggingHardwareDescriptor_Interface, RiggingHardwareDescriptor_Interface_iid)
