#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtPlugin>

// The immutable description of one cabinet model as the host, the placed
// cabinets and the series plug-ins see it. Descriptor objects cross the
// plug-in boundary as QObject* and are cast to this interface by id.
//
// Lengths are in metres in the cabinet's own frame (front edge of the top
// at the origin, body towards negative x and z), angles in degrees, weights
// in kilograms. Every operation is const and may be called from any thread
// once the series plug-in has built its descriptors.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class LoudspeakerDescriptor_Interface
{
public:
    virtual QString GetName() const = 0;
    virtual Trevalo::LoudspeakerTypeFlags GetType() const = 0;
    virtual double GetWeight() const = 0;
    virtual Size GetSize() const = 0;
    // name: the neighbouring object the cabinet hangs from or stands on.
    virtual Point GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const = 0;
    virtual Point GetCenterOfGravity(Trevalo::Mounting mounting) const = 0;
    virtual QList<Point> GetSideView(Trevalo::Mounting mounting) const = 0;
    virtual QList<Point> GetTopView() const = 0;
    // Quadrilateral faces, four points each (three when triangulated).
    virtual QList<Point> Get3dView(Trevalo::Mounting mounting) const = 0;
    virtual bool HasTriangulated3dView() const = 0;
    virtual double GetNominalDispersionHor() const = 0;
    virtual double GetNominalDispersionVer() const = 0;
    virtual double GetTrapAngle() const = 0;
    // Allowed splay angles per neighbour key, as lists of numbers.
    virtual QMap<QString, QVariant> GetSplayAngles() const = 0;
    virtual bool GetShowBeam() const = 0;
    // Non-owning; cast each to SourcePointDescriptor_Interface by id.
    virtual QList<QObject*> GetSourcePointDescriptors() const = 0;
    virtual Point GetCenterOfAudio(Trevalo::Mounting mounting) const = 0;
    virtual double GetCenterOfAudioVerticalAngle(Trevalo::Mounting mounting) const = 0;
    virtual Point GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const = 0;
    // index 0 to 7 as in GetSplaylinks; any other index gives the origin.
    virtual Point GetSplaylink(int index, double previousSplayAngle) const = 0;
    // Always eight points: "front, top", "rear, top", "rear, bottom",
    // "front, bottom", then the same four with ", compression".
    virtual QList<Point> GetSplaylinks(double previousSplayAngle, double nextSplayAngle) const = 0;
    virtual bool CanBeUsedInMainArrays() const = 0;
    virtual bool CanBeUsedInSubArrays() const = 0;
    virtual bool HasAlternateDispersionMode() const = 0;
    virtual bool HasFixedCabinetsPerSubArrayPosition() const = 0;
    virtual int GetDefaultCabinetsPerSubArrayPosition() const = 0;
    virtual int GetDefaultCabinetsPerMixedSubArrayPosition() const = 0;
    virtual double GetFrontEdgeOffset() const = 0;
    virtual double GetRearEdgeOffset() const = 0;
    virtual QString GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const = 0;
    // -1 where the cabinet is not part of a mixed SUB array.
    virtual int GetMixedSubArrayFilterMode() const = 0;
    virtual QString GetDefaultAmplifier() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual QString GetPartName() const = 0;
    // As read from the file; the shipped data holds "distancePin2" and
    // "distancePin3" in millimetres.
    virtual QVariant GetFrontLinkDescriptor() const = 0;
    virtual QList<int> GetSpeakerIds() const = 0;
    virtual QString GetCabinetShape() const = 0;
    virtual bool HasBalloonData() const = 0;
    virtual bool SupportsContourCpl(Trevalo::Mounting mounting) const = 0;

protected:
    // Descriptors are destroyed through QObject, never through this
    // interface.
    ~LoudspeakerDescriptor_Interface() = default;
};

#define LoudspeakerDescriptor_Interface_iid "com.kelvon.Trevalo.LoudspeakerDescriptor_Interface/1.2"
Q_DECLARE_INTERFACE(LoudspeakerDescriptor_Interface, LoudspeakerDescriptor_Interface_iid)
