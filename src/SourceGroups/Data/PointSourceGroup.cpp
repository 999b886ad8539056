#include "SourceGroups/Data/PointSourceGroup.h"

#include "Loudspeaker/Data/Loudspeaker.h"

PointSourceGroup::PointSourceGroup(ApplicationExtended_Interface* application,
                                   const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                   QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
}

Trevalo::SourceGroupType PointSourceGroup::GetType() const
{
    return Trevalo::SourceGroupPointSource;
}

void PointSourceGroup::SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (cabinet->GetLoudspeakerType() & cabinetClass)
            cabinet->SetSwitch(switchNumber, value);
    }
    emit SwitchChanged(switchNumber, value);
}
