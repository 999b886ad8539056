#include "SourceGroups/Data/PointSourceGroup.h"

#include "Application/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/EaseCoordinatesRecord.h"
#include "Utility/Controller/AtomicTextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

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

QObject* PointSourceGroup::GetLoudspeakerSeries() const
{
    return m_series;
}

void PointSourceGroup::SetLoudspeakerSeries(QObject* series)
{
    m_series = series;
}

int PointSourceGroup::ExportToEase(const QString& path)
{
    LoudspeakerSeries_Interface* series = m_series ? qobject_cast<LoudspeakerSeries_Interface*>(m_series.data()) : nullptr;
    if (!series || m_loudspeakers.isEmpty())
        return -1;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (!cabinet || !cabinet->HasBalloonData()) {
            if (m_application) {
                m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"),
                                              tr("Export to EASE of cabinets without acoustic data is not supported."),
                                              ApplicationExtended_Interface::ButtonOk,
                                              ApplicationExtended_Interface::ButtonOk);
            }
            return -1;
        }
    }

    const QFileInfo target(path);
    int result = 0;
    for (int k = 1; k <= m_loudspeakers.size() && result >= 0; ++k) {
        const QString file = target.dir().filePath(
            QStringLiteral("%1_%2.%3").arg(target.completeBaseName(), EaseCoordinatesRecord::FormatNumber(k), target.suffix()));
        Loudspeaker* cabinet = m_loudspeakers.at(k - 1).data();
        result = AtomicTextFile::Write(
            file,
            [series, cabinet](QTextStream& stream) {
                if (series->SupportsEaseExport(Trevalo::SourceGroupPointSource, 2))
                    return -1;
                if (series->SupportsEaseExport(Trevalo::SourceGroupPointSource, 1))
                    return series->ExportToEase(cabinet, stream);
                return -1;
            },
            -8);
    }
    return result;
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
