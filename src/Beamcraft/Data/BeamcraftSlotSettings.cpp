#include "Beamcraft/Data/BeamcraftSlotSettings.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdRegistration.h"

namespace Beamcraft
{

BeamcraftSlotSettings::BeamcraftSlotSettings(
    int slotNumber, const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_projectServiceProvider(projectServiceProvider), m_slotNumber(slotNumber)
{
}

int BeamcraftSlotSettings::GetSlotNumber() const
{
    return m_slotNumber;
}

bool BeamcraftSlotSettings::IsBypass() const
{
    return m_slotNumber == 1;
}

bool BeamcraftSlotSettings::IsEmpty() const
{
    return m_flags.testFlag(SlotFlagEmpty);
}

BeamcraftSlotFlags BeamcraftSlotSettings::GetFlags() const
{
    return m_flags;
}

void BeamcraftSlotSettings::SetFlags(BeamcraftSlotFlags flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    emit FlagsChanged(m_flags);
}

QList<Point> BeamcraftSlotSettings::GetTargetProfile() const
{
    return m_targetProfile;
}

void BeamcraftSlotSettings::SetTargetProfile(const QList<Point>& profile)
{
    m_targetProfile = profile;
}

quint64 BeamcraftSlotSettings::GetUniqueId() const
{
    return m_uniqueId;
}

void BeamcraftSlotSettings::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot, m_uniqueId, id);
}

double BeamcraftSlotSettings::GetHumidity() const
{
    return m_humidity;
}

void BeamcraftSlotSettings::SetHumidity(double humidity)
{
    m_humidity = humidity;
}

double BeamcraftSlotSettings::GetTemperature() const
{
    return m_temperature;
}

void BeamcraftSlotSettings::SetTemperature(double kelvin)
{
    m_temperature = kelvin;
}

QMap<quint64, PlaneType> BeamcraftSlotSettings::GetPlaneTypes() const
{
    return m_planeTypes;
}

void BeamcraftSlotSettings::SetPlaneType(quint64 planeId, PlaneType type)
{
    m_planeTypes.insert(planeId, type);
}

bool BeamcraftSlotSettings::HasLevelAvoidancePlane() const
{
    for (const PlaneType type : m_planeTypes)
    {
        if (type == PlaneTypeLevelAvoidance)
            return true;
    }
    return false;
}

void BeamcraftSlotSettings::ConvertPlaneTypes(PlaneType from, PlaneType to)
{
    for (auto it = m_planeTypes.begin(); it != m_planeTypes.end(); ++it)
    {
        if (it.value() == from)
            it.value() = to;
    }
}

} // namespace Beamcraft
