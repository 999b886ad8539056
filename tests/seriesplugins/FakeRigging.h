/*
 * These in-memory doubles answer the interfaces a loudspeaker series works against, so a test can
 * run series code on hand-made geometry. A test builds cabinets and frames, puts them as shared
 * pointers into the array's rigging and cabinet lists, or names them for a point-source group, and
 * hands the array or group to the series. The getters return constructor arguments, public fields
 * or fixed neutral values, and nothing is recalculated between them, so related fields must be set
 * consistently before the series reads them. What the series does shows up afterwards in a
 * cabinet's compressible flag and in the array's recorded traces.
 */
#pragma once

#include "Common/Controller/Loudspeaker_Interface.h"
#include "Common/Controller/PointSourceGroup_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingHardware_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Venue/Data/Plane.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

// A rigging element as the series see it: weight, centre of gravity, the
// four link points (front top, rear top, rear bottom, front bottom) and the
// vertical angle. Metres, kilograms, degrees.
class FakeRiggingObject : public QObject, public RiggingObject_Interface
{
    Q_OBJECT
    Q_INTERFACES(RiggingObject_Interface)

public:
    // The links are stored as given, with neither their number nor their order checked, so a list
    // that is short or in another order reaches the series unchanged.
    FakeRiggingObject(double weight, const Point& centre, const QList<Point>& links, double verticalAngle = 0.0)
        : m_weight(weight), m_centre(centre), m_links(links), m_verticalAngle(verticalAngle)
    {
    }

    QString GetName() const override { return m_name; }
    QList<Point> GetSideView() const override { return {}; }
    QList<Point> GetTopView() const override { return {}; }
    QList<Point> Get3dView() const override { return {}; }
    bool HasTriangulated3dView() const override { return false; }
    QObject* GetPreviousObject() const override { return nullptr; }
    // This setter and the ones below have empty bodies: neighbours, angles and the mounting point
    // keep the values the test gave them, even after the series tries to change them.
    void SetPreviousObject(QObject*) override {}
    QObject* GetNextObject() const override { return nullptr; }
    void SetNextObject(QObject*) override {}
    Point GetCenterOfGravity() const override { return m_centre; }
    Point GetConnectionPoint() const override { return Point(); }
    double GetWeight() const override { return m_weight; }
    // Reads the public field, which a test must assign directly because SetMountingPoint discards
    // its argument. Unassigned, it is a default Point.
    Point GetMountingPoint() const override { return mountingPoint; }
    QList<Point> GetSplaylinks() const override { return m_links; }
    QVariant GetFrontLinkDescriptor() const override { return QVariant(); }
    double GetVerticalAngle() const override { return m_verticalAngle; }
    void CalculateMechanics(Trevalo::Mounting) override {}
    double GetHorizontalAngle() const override { return 0.0; }
    void SetHorizontalAngle(double) override {}
    void SetVerticalAngle(double) override {}
    void SetMountingPoint(const Point&) override {}
    double GetSplayAngle(bool) const override { return 0.0; }
    void SetSplayAngle(double) override {}
    QString GetPartNumber() const override { return QString(); }
    // Accepts whatever angle is in place, so code that depends on a rejected splay angle can't be
    // exercised with this class.
    bool CheckSplayAngle(bool) override { return true; }
    RiggingObjectType GetRiggingObjectType() const override { return RiggingObjectNone; }
    bool IsRiggingHardware() const override { return hardware; }
    // Derived from the same flag as IsRiggingHardware, so an element is exactly one of the two. A
    // plain FakeRiggingObject counts as a loudspeaker until hardware is set to true.
    // GetRiggingObjectType doesn't follow the flag and stays RiggingObjectNone.
    bool IsLoudspeaker() const override { return !hardware; }
    QObject* GetDescriptor() const override { return descriptor; }

    QString m_name;
    // A plain pointer that is not owned here: whoever sets it must keep the object alive while the
    // series may ask for it.
    QObject* descriptor = nullptr;
    bool hardware = false;
    // Where the element hangs from the one above (its front hinge).
    Point mountingPoint;

private:
    double m_weight;
    Point m_centre;
    QList<Point> m_links;
    double m_verticalAngle;
};

// A placed cabinet of a given type: a rigging element that is also a
// Loudspeaker_Interface; it records what the series set on it.
class FakeCabinet : public FakeRiggingObject, public Loudspeaker_Interface
{
    Q_OBJECT
    Q_INTERFACES(Loudspeaker_Interface)

public:
    FakeCabinet(Trevalo::LoudspeakerTypeFlags type, double weight, const Point& centre, const QList<Point>& links,
        double verticalAngle = 0.0)
        : FakeRiggingObject(weight, centre, links, verticalAngle), m_type(type)
    {
    }

    // Overridden again although the base has the same body, so that one function answers whichever
    // base class the call comes through. Both paths read the m_name inherited from
    // FakeRiggingObject.
    QString GetName() const override { return m_name; }
    Trevalo::LoudspeakerTypeFlags GetLoudspeakerType() const override { return m_type; }
    int GetCabinetsPerSubArrayPosition() const override { return 1; }
    bool HasAlternateDispersionMode() const override { return false; }
    QString GetSwitchDescription(int) const override { return QString(); }
    QList<Point> GetSplaylinks() const override { return FakeRiggingObject::GetSplaylinks(); }
    // Replaces the base's constant 0.0 with the public field and ignores the flag, so both values
    // of the argument give the same angle.
    double GetSplayAngle(bool) const override { return splay; }
    double GetLevel() const override { return level; }
    LoudspeakerSetupId GetLoudspeakerSetupId() const override { return LoudspeakerSetupId(setupId); }
    // QMap::value returns 0 for a missing key, so unset switches read as 0. With switches {1: 1},
    // GetSwitch(1) gives 1 and GetSwitch(2) gives 0, and the lookup adds no entry.
    int GetSwitch(int number) const override { return switches.value(number); }
    double GetNominalDispersionHor() const override { return dispersionHor; }
    double GetNominalDispersionVer() const override { return dispersionVer; }
    QString GetPartNumber() const override { return partNumber; }
    // The one setter here that keeps its value, so a test can check which cabinets were marked. It
    // starts as false, so a cabinet set to false looks the same as one never touched.
    // SetCompressionMode leaves no trace.
    void SetCompressible(bool value) override { compressible = value; }
    void SetCompressionMode(bool) override {}

    bool compressible = false;
    // Degrees, dB.
    double splay = 0.0;
    double level = 0.0;
    int setupId = 0;
    QMap<int, int> switches;
    double dispersionHor = 0.0;
    double dispersionVer = 0.0;
    QString partNumber;

private:
    Trevalo::LoudspeakerTypeFlags m_type;
};

// A cabinet as the GLL writers see it: part number, splay (degrees), level
// (dB), switch states and the controller setup's id.
inline QSharedPointer<FakeCabinet> EaseCabinet(int type, const QString& partNumber, double splay, double level,
    const QMap<int, int>& switches = {}, int setupId = 1)
{
    // The weight of 10.0, the default centre and the empty link list only satisfy the constructor,
    // so this cabinet has no geometry for mechanics code to use. The shared pointer owns it, so
    // give it no QObject parent that would delete it a second time.
    auto cabinet =
        QSharedPointer<FakeCabinet>::create(Trevalo::LoudspeakerTypeFlags(type), 10.0, Point(), QList<Point>());
    cabinet->partNumber = partNumber;
    cabinet->splay = splay;
    cabinet->level = level;
    cabinet->switches = switches;
    // The parameter defaults to 1, while a FakeCabinet built directly starts with id 0.
    cabinet->setupId = setupId;
    return cabinet;
}

// A placed rigging part (frame, compression frame) with the point where the
// compression chain pulls.
class FakeFrame : public FakeRiggingObject, public RiggingHardware_Interface
{
    Q_OBJECT
    Q_INTERFACES(RiggingHardware_Interface)

public:
    // No vertical angle is passed on, so a frame keeps the base default of 0.0 degrees.
    FakeFrame(double weight, const Point& centre, const QList<Point>& links, const Point& pull = Point())
        : FakeRiggingObject(weight, centre, links), m_pull(pull)
    {
        // Set in the body because the field belongs to the base class and can't appear in this
        // initializer list. Without it the frame would report itself as a loudspeaker.
        hardware = true;
    }

    QString GetName() const override { return m_name; }
    // The forwarding getters in this class hand back the base's values, so code holding the
    // hardware interface and code holding the rigging interface see the same frame.
    Point GetMountingPoint() const override { return FakeRiggingObject::GetMountingPoint(); }
    QString GetLoadBeamPosition() const override { return QString(); }
    QString GetLoadBeamType() const override { return QString(); }
    Point GetConnectionPoint() const override { return FakeRiggingObject::GetConnectionPoint(); }
    Point GetCenterOfGravity() const override { return FakeRiggingObject::GetCenterOfGravity(); }
    Point GetCompressionPullPoint() const override { return m_pull; }
    Size GetSize() const override { return Size(); }
    double GetVerticalAngle() const override { return FakeRiggingObject::GetVerticalAngle(); }
    double GetHorizontalAngle() const override { return 0.0; }
    double GetWeight() const override { return FakeRiggingObject::GetWeight(); }

private:
    Point m_pull;
};

// A main array that answers only what the series read: its rigging list,
// mounting, horizontal angle and cabinet counts; trace files are kept in
// memory.
class FakeMainArray : public QObject, public MainArray_Interface
{
    Q_OBJECT
    Q_INTERFACES(MainArray_Interface)

public:
    Point GetOrigin() const override { return Point(); }
    QObject* GetLoudspeakerSeries() const override { return series; }
    double GetHorizontalAngle() const override { return horizontalAngle; }
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(bool, bool) const override { return {}; }
    Trevalo::Mounting GetMounting() const override { return mounting; }
    Plane GetAimingPlane() const override { return Plane(); }
    QList<QSharedPointer<ListeningPlane>> GetListeningPlanes() const override { return {}; }
    QString GetName() const override { return QStringLiteral("Array"); }
    // Assumes that one entry of the rigging list is not a cabinet: a frame and three cabinets make
    // 4 entries and a count of 3. An empty list gives 0 rather than -1. A second frame in the list
    // would be counted as a cabinet.
    int GetLoudspeakerCount() const override { return qMax(0, rigging.size() - 1); }
    int GetSubLoudspeakerCount() const override { return subCount; }
    // Taken from its own field, not from the rigging list: with three cabinets rigged it still
    // gives 0 until topCount is set. The low-dispersion count returns the same field.
    int GetTopLoudspeakerCount() const override { return topCount; }
    int GetLowDispersionLoudspeakerCount() const override { return topCount; }
    int GetHighDispersionLoudspeakerCount() const override { return 0; }
    int GetFlyingFrameCount() const override { return 1; }
    bool IsPair() const override { return false; }
    bool IsFlown() const override
    {
        return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
            || mounting == Trevalo::MountingFlownInstall;
    }
    bool IsFlownVertically() const override
    {
        // Leaves out MountingFlownHorizontal, which IsFlown accepts: such an array is flown, not
        // flown vertically, and not stacked either.
        return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownInstall;
    }
    bool IsStacked() const override { return !IsFlown(); }
    QString GetLoudspeakerType(int) const override { return QString(); }
    double GetSplayAngle(int) const override { return 0.0; }
    // The requested kind of list is ignored, so the same elements come back in the same order for
    // each value.
    QList<QSharedPointer<QObject>> GetRiggingObjects(RiggingList) const override { return rigging; }
    double GetSinglePickpointHole() const override { return pickpointHole; }
    QList<QSharedPointer<QObject>> GetLoudspeakerObjects() const override { return cabinets; }
    QList<QSharedPointer<QObject>> GetSubLoudspeakersObjects(bool, bool) const override { return {}; }
    bool GetMirror() const override { return false; }
    double GetStackedRiggingHardwareSplay() const override { return stackedSplay; }
    QString GetValidFilename() const override { return QStringLiteral("Array"); }
    int GetPartCount(const QString&) const override { return 0; }
    bool IsCompressionModeEnabled() const override { return compression; }
    double GetCompressionForce() const override { return compressionForce; }
    Point MapToAiming(const Point& point) const override { return point; }
    Point MapFromAiming(const Point& point) const override { return point; }
    Trevalo::ReturnData WriteTraceFile(const QStringList& lines, const QString& pattern) const override
    {
        // The pair holds the pattern first and the lines second, the reverse of the parameter
        // order. Appending keeps repeated patterns as separate entries in call order.
        traces.append(qMakePair(pattern, lines));
        return Trevalo::ReturnData();
    }

    QObject* series = nullptr;
    double horizontalAngle = 0.0;
    Trevalo::Mounting mounting = Trevalo::MountingFlown;
    int subCount = 0;
    int topCount = 0;
    QList<QSharedPointer<QObject>> rigging;
    // Filled separately from rigging. A cabinet that belongs in both lists must be added as copies
    // of one shared pointer, since two made from the same raw pointer would each delete it.
    QList<QSharedPointer<QObject>> cabinets;
    double pickpointHole = 0.0;
    double stackedSplay = 0.0;
    bool compression = false;
    // Newtons.
    double compressionForce = 0.0;
    // Mutable because WriteTraceFile is const in the interface yet has to record its call.
    mutable QList<QPair<QString, QStringList>> traces;
};

// A point-source group of placed cabinets, owning them.
class FakePointSourceGroup : public QObject, public PointSourceGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(PointSourceGroup_Interface)

public:
    // One point-source cabinet per descriptor name, in order.
    explicit FakePointSourceGroup(const QStringList& names)
    {
        for (const QString& name : names)
        {
            auto* cabinet = new FakeCabinet(Trevalo::LoudspeakerPointSource, 0.0, Point(), {});
            // The group owns the cabinet through the QObject parent and deletes it in its own
            // destructor, so pointers from GetLoudspeakerObjects must not outlive the group.
            cabinet->setParent(this);
            // Names are not checked for duplicates: {"A", "A"} gives two separate cabinets, and an
            // empty list gives an empty group.
            cabinet->m_name = name;
            m_cabinets.append(cabinet);
        }
    }

    QObject* GetLoudspeakerSeries() const override { return series; }
    QList<QObject*> GetLoudspeakerObjects() const override { return m_cabinets; }
    QString GetValidFilename() const override { return QString(); }

    QObject* series = nullptr;

private:
    QList<QObject*> m_cabinets;
};
