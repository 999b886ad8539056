#include "SourceGroups/Data/PointSourceGroup.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/EaseCoordinatesRecord.h"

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

int PointSourceGroup::ExportToEase(const QString&)
{
    return -1;
}

int PointSourceGroup::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (!cabinet)
            return -1;
        const QString label = QStringLiteral("%1_%2_%3")
                                  .arg(EaseCoordinatesRecord::FormatNumber(counter), GetName(), cabinet->GetName());
        EaseCoordinatesRecord::ForCabinet(*cabinet, label, false).Write(stream);
        ++counter;
    }
    return 0;
}

void PointSourceGroup::ExportToDxf(QTextStream& stream)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (cabinet)
            cabinet->ExportToDxf(stream, QStringLiteral("CabinetsPointSourceGroup"), false);
    }
}
