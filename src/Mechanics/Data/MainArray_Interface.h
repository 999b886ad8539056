#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class ListeningPlane;
class Loudspeaker;
class Plane;
class RiggingHardware;

// What series plug-ins ask of a main array, and the types through which the
// array and its mechanics exchange their rigging chains. Plug-ins call the
// operations by slot: new ones go at the end. Metres, degrees, world
// coordinates with z up.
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

    // --- what the aiming-section calculation reads ----------------------------
    virtual Point GetOrigin() const = 0;
    virtual QObject* GetLoudspeakerSeries() const = 0;
    virtual double GetHorizontalAngle() const = 0;
    virtual QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(bool withPartner, bool withLinked) const = 0;
    virtual Trevalo::Mounting GetMounting() const = 0;
    // The vertical plane through the origin along the horizontal aiming
    // direction.
    virtual Plane GetAimingPlane() const = 0;
    virtual QList<QSharedPointer<ListeningPlane>> GetListeningPlanes() const = 0;

    // --- the array ---------------------------------------------------------------
    virtual QString GetName() const = 0;
    virtual int GetLoudspeakerCount() const = 0;
    virtual int GetSubLoudspeakerCount() const = 0;
    virtual int GetTopLoudspeakerCount() const = 0;
    virtual int GetLowDispersionLoudspeakerCount() const = 0;
    virtual int GetHighDispersionLoudspeakerCount() const = 0;
    // Rigging hardware of any kind in the rigging list.
    virtual int GetFlyingFrameCount() const = 0;
    virtual bool IsPair() const = 0;
    virtual bool IsFlown() const = 0;
    virtual bool IsFlownVertically() const = 0;
    virtual bool IsStacked() const = 0;
    // The model name of the cabinet at the index; empty outside the list.
    virtual QString GetLoudspeakerType(int index) const = 0;
    // Degrees; 0 outside the list.
    virtual double GetSplayAngle(int index) const = 0;
    virtual QList<QSharedPointer<QObject>> GetRiggingObjects(RiggingList list) const = 0;
    virtual double GetSinglePickpointHole() const = 0;
    virtual QList<QSharedPointer<QObject>> GetLoudspeakerObjects() const = 0;
    virtual QList<QSharedPointer<QObject>> GetSubLoudspeakersObjects(bool withLinked, bool withPartner) const = 0;
    virtual bool GetMirror() const = 0;
    virtual double GetStackedRiggingHardwareSplay() const = 0;
    virtual QString GetValidFilename() const = 0;
    virtual int GetPartCount(const QString& partNumber) const = 0;
    virtual bool IsCompressionModeEnabled() const = 0;
    // Newtons.
    virtual double GetCompressionForce() const = 0;
    // A world point in the array's aiming coordinates (x along the
    // horizontal aiming direction, y across it, z up), and back.
    virtual Point MapToAiming(const Point& point) const = 0;
    virtual Point MapFromAiming(const Point& point) const = 0;
    // The load-limit traces of the series; see MainArrayController.
    virtual Trevalo::ReturnData WriteTraceFile(const QStringList& lines, const QString& pattern) const = 0;

protected:
    ~MainArray_Interface() = default;
};

#define MainArray_Interface_iid "com.kelvon.Trevalo.MainArray_Interface/1.0"
Q_DECLARE_INTERFACE(MainArray_Interface, MainArray_Interface_iid)
