/*
 * Fills the table of CsvHandler_Abstract with the project's parts and lets that class write it.
 * WriteToFile finds the series in use, appends the rows of the chosen layout and then saves; both
 * layouts end with the devices from DeviceRows. The base class breaks lines purely by column
 * count, so each row must have exactly as many cells as the table has columns: 3 for the summary,
 * 4 for the detailed layout. Cells without a value therefore hold "--".
 */
#include "Export/Controller/CsvHandlerTrevalo.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Export/Controller/PartListModel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QMap>

namespace
{
// Fixed texts of the file; never translated.
const QString NoValue = QStringLiteral("--");
const QString OriginHeader = QStringLiteral("Origin");
const QString PartNumberHeader = QStringLiteral("Kelvon Part no.");
const QString TotalHeader = QStringLiteral("Total");
const QString PartNameHeader = QStringLiteral("Part name");
const QString DevicesSection = QStringLiteral("Devices");

void ReportProgress(ApplicationExtended_Interface* application, int value)
{
    if (application)
        application->ShowProgress(
            value, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}

Project_Interface* ProjectOf(const ApplicationExtended_Interface* application)
{
    return application ? application->GetProject() : nullptr;
}

// Article number to part name, ascending by QString order.
using PartNames = QMap<QString, QString>;

// The map drops repeated numbers and sorts the rest, which gives the rigging rows of the detailed
// layout their order.
PartNames NamesOf(const LoudspeakerSeries_Interface* series, Trevalo::PartType type)
{
    PartNames names;
    for (const QString& number : series->GetPartNumbers(type))
        names.insert(number, series->GetPartName(number));
    return names;
}
} // namespace

// Leaves the column count at 0, and while it is 0 the text is written without row ends.
CsvHandlerTrevalo::CsvHandlerTrevalo(ApplicationExtended_Interface* application, CsvHandler::CsvExportType type)
    : m_application(application), m_exportType(type)
{
}

CsvHandlerTrevalo::CsvHandlerTrevalo(
    ApplicationExtended_Interface* application, unsigned int columns, CsvHandler::CsvExportType type)
    : CsvHandler_Abstract(columns), m_application(application), m_exportType(type)
{
}

// The rows given here are empty cells that stay ahead of the exported ones: 3 columns and 2 rows
// put two lines of ",," before the header.
CsvHandlerTrevalo::CsvHandlerTrevalo(
    ApplicationExtended_Interface* application, unsigned int columns, unsigned int rows, CsvHandler::CsvExportType type)
    : CsvHandler_Abstract(columns, rows), m_application(application), m_exportType(type)
{
}

int CsvHandlerTrevalo::GetPartCount(LoudspeakerSeries_Interface* series, const QString& partNumber) const
{
    return PartListModel::PartCount(ProjectOf(m_application), series, partNumber);
}

QList<QStringList> CsvHandlerTrevalo::DeviceRows() const
{
    QList<QStringList> rows;
    if (!m_application)
        return rows;
    // Devices are counted by model name, not by article number, so the loop fetches the name
    // first. The counter is built once for all numbers.
    const PartListModel::DeviceCounter counter(ProjectOf(m_application), PartListModel::AllGroupTypes());
    for (const QString& number : PartListModel::DevicePartNumbers(Trevalo::PartAll))
    {
        const QString name = m_application->GetPartName(number);
        const int count = counter.Count(name);
        if (count > 0)
            rows.append({number, QString::number(count, 10), name});
    }
    return rows;
}

// Parts keep the order of GetPartNumbers here, loudspeakers before rigging, and the title of a
// loaded series in use is written even if none of its parts is counted.
void CsvHandlerTrevalo::AddSummaryRows(const QStringList& seriesInUse)
{
    AddRow({PartNumberHeader, TotalHeader, PartNameHeader});
    if (!seriesInUse.isEmpty())
    {
        for (LoudspeakerSeries_Interface* series : PartListModel::LoadedSeries())
        {
            if (!seriesInUse.contains(series->GetName()))
                continue;
            AddRow({NoValue, NoValue, series->GetName()});
            for (const Trevalo::PartType type : {Trevalo::PartLoudspeakers, Trevalo::PartRiggingHardware})
            {
                for (const QString& number : series->GetPartNumbers(type))
                {
                    const int count = GetPartCount(series, number);
                    if (count > 0)
                        AddRow({number, QString::number(count, 10), series->GetPartName(number)});
                }
            }
        }
    }
    AddRow({NoValue, NoValue, DevicesSection});
    for (const QStringList& row : DeviceRows())
        AddRow(row);
}

void CsvHandlerTrevalo::AddDetailedRows(const QStringList& seriesInUse)
{
    AddRow({OriginHeader, PartNumberHeader, TotalHeader, PartNameHeader});
    const Project_Interface* project = ProjectOf(m_application);
    const SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr;
    // Without a project or a series in use, the header and the title of the device section are
    // still written.
    if (!seriesInUse.isEmpty() && manager)
    {
        QMap<QString, PartNames> cabinetParts;
        QMap<QString, PartNames> riggingParts;
        for (LoudspeakerSeries_Interface* series : PartListModel::LoadedSeries())
        {
            if (!seriesInUse.contains(series->GetName()))
                continue;
            cabinetParts.insert(series->GetName(), NamesOf(series, Trevalo::PartLoudspeakers));
            riggingParts.insert(series->GetName(), NamesOf(series, Trevalo::PartRiggingHardware));
        }
        for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, true, false, true))
        {
            AddRow({group->GetName(), NoValue, NoValue, NoValue});
            // The first cabinet of each article number; a pair's partner
            // and every position of a SUB array come with the group.
            QMap<QString, QSharedPointer<Loudspeaker>> cabinets;
            // One cabinet per article number is enough, as the group supplies the count: 12
            // cabinets of two numbers leave two entries.
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, false))
            {
                if (cabinet && !cabinets.contains(cabinet->GetPartNumber()))
                    cabinets.insert(cabinet->GetPartNumber(), cabinet);
            }
            for (auto series = cabinetParts.constBegin(); series != cabinetParts.constEnd(); ++series)
            {
                const QString& name = series.key();
                bool used = false;
                for (auto cabinet = cabinets.constBegin(); cabinet != cabinets.constEnd() && !used; ++cabinet)
                    used = series.value().contains(cabinet.key());
                if (!used)
                    continue;
                AddRow({NoValue, NoValue, NoValue, name});
                for (auto cabinet = cabinets.constBegin(); cabinet != cabinets.constEnd(); ++cabinet)
                {
                    const LoudspeakerSeries_Interface* own =
                        PartListModel::AsSeries(cabinet.value()->GetLoudspeakerSeries());
                    // A number that two series list is written only under the cabinet's own
                    // series.
                    if (!own || own->GetName() != name)
                        continue;
                    // A cabinet of this number is in the group, so no zero test is made; the
                    // rigging numbers below come from the whole series and need one.
                    AddRow({NoValue, cabinet.key(), QString::number(group->GetPartCount(cabinet.key()), 10),
                        own->GetPartName(cabinet.key())});
                }
                // value() returns a copy, and both iterators must come from the same map, hence
                // the local.
                const PartNames rigging = riggingParts.value(name);
                for (auto part = rigging.constBegin(); part != rigging.constEnd(); ++part)
                {
                    const int count = group->GetPartCount(part.key());
                    if (count > 0)
                        AddRow({NoValue, part.key(), QString::number(count, 10), part.value()});
                }
            }
        }
    }
    AddRow({DevicesSection, NoValue, NoValue, NoValue});
    // The leading "--" fills the origin column, making the three cells of a device row four.
    for (const QStringList& row : DeviceRows())
        AddRow(QStringList{NoValue} + row);
}

// Rows are appended on each call, so an object that is written twice repeats its earlier rows.
// Clear() would also set the column count to 0, so a new export takes a new object.
bool CsvHandlerTrevalo::WriteToFile(const QString& path, const QChar& separator)
{
    const QStringList seriesInUse = PartListModel::SeriesInUse(ProjectOf(m_application));
    ReportProgress(m_application, 30);
    switch (m_exportType)
    {
    case CsvHandler::CsvExportSummary:
        AddSummaryRows(seriesInUse);
        ReportProgress(m_application, 60);
        break;
    case CsvHandler::CsvExportDetailed:
        AddDetailedRows(seriesInUse);
        ReportProgress(m_application, 60);
        break;
    }
    // The qualified call reaches the base class; unqualified, it would call this method again.
    // Path and separator are checked only there, after the table is filled.
    const bool written = CsvHandler_Abstract::WriteToFile(path, separator);
    // 100 is reported after a failed write as well; only the return value tells the two apart.
    ReportProgress(m_application, 100);
    return written;
}
