#pragma once

#include "Utility/Data/Point.h"

#include <QFlags>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

class ProjectServiceProvider_Interface;

namespace Beamcraft
{

enum BeamcraftSlotFlag : int
{
    SlotFlagEmpty = 0x1,
    SlotFlagTargetProfileMismatch = 0x2,
    SlotFlagUserModified = 0x4
};
Q_DECLARE_FLAGS(BeamcraftSlotFlags, BeamcraftSlotFlag)

// The role of a listening plane in a slot's optimisation.
enum PlaneType : int
{
    PlaneTypeListening = 0,
    PlaneTypeReflecting = 1,
    PlaneTypeLevelAvoidance = 2
};

// One of the ten Beamcraft slots of a main array; slot number 1 is the
// bypass slot.
class BeamcraftSlotSettings : public QObject
{
    Q_OBJECT

public:
    BeamcraftSlotSettings(int slotNumber,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    int GetSlotNumber() const;
    bool IsBypass() const;
    bool IsEmpty() const;
    BeamcraftSlotFlags GetFlags() const;
    // Emits FlagsChanged when the flags change.
    void SetFlags(BeamcraftSlotFlags flags);
    QList<Point> GetTargetProfile() const;
    void SetTargetProfile(const QList<Point>& profile);
    quint64 GetUniqueId() const;
    // Registers the id (Beamcraft-slot type).
    void SetUniqueId(quint64 id);
    // Percent and kelvin: the air values the slot's results were computed
    // with.
    double GetHumidity() const;
    void SetHumidity(double humidity);
    double GetTemperature() const;
    void SetTemperature(double kelvin);

    // The type of every listening plane of the slot, by plane id.
    QMap<quint64, PlaneType> GetPlaneTypes() const;
    void SetPlaneType(quint64 planeId, PlaneType type);
    // True when one plane of the slot avoids level.
    bool HasLevelAvoidancePlane() const;
    // Every plane of type from becomes of type to.
    void ConvertPlaneTypes(PlaneType from, PlaneType to);

signals:
    void FlagsChanged(Beamcraft::BeamcraftSlotFlags flags);

private:
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    int m_slotNumber = 1;
    BeamcraftSlotFlags m_flags = SlotFlagEmpty;
    QList<Point> m_targetProfile;
    quint64 m_uniqueId = 0;
    double m_humidity = 60.0;
    double m_temperature = 293.16;
    QMap<quint64, PlaneType> m_planeTypes;
};

} // namespace Beamcraft

Q_DECLARE_OPERATORS_FOR_FLAGS(Beamcraft::BeamcraftSlotFlags)
