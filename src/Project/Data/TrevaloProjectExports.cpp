// The project's exports: the EASE configuration of the selected group, the
// EASE coordinates file, the older EASE array text, the DXF drawing and the
// part-list CSV. Every file is written through QSaveFile: the target is
// replaced only by a complete file, and a failed export leaves it as it
// was. GUI thread only.

#include "Project/Data/TrevaloProject.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/Preferences.h"
#include "Export/Controller/CsvHandlerTrevalo.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/DxfWriter.h"

#include <QDateTime>
#include <QTextStream>

namespace
{

// A file that cannot be created or completed.
constexpr int ExportFileError = -8;

// Branding of the older EASE array text.
const QString MakerLegalName = QStringLiteral("Kelvon Audio GmbH");
const QString OldEaseDocumentNumber = QStringLiteral("TI 310");
const QString CopyrightYears = QStringLiteral("2004-2026");
const QString TechnicalInformationDocument = QStringLiteral("TI 310 EASE Data");
const QString MakerWebAddress = QStringLiteral("www.kelvon-audio.com");
const QString MakerSupportAddress = QStringLiteral("support@kelvon-audio.com");
// The underline beneath each section title of the older EASE array text.
const QString DashLine = QString(33, QLatin1Char('-'));
// Each of the three position tables in the older text has this many rows, however many cabinets
// the array holds; rows past the last cabinet are normally filled with 0.
constexpr int OldEaseLines = 24;

} // namespace

// Exports the selected group, and only if it is of the kind that the caller names. Nothing
// selected, a group of another kind or a type without a case below all end as ReturnFailed without
// a group being asked to write.
int TrevaloProject::ExportToEase(const QString& path, Trevalo::SourceGroupType type)
{
    if (!m_sourceGroupsManager)
        return Trevalo::ReturnFailed;
    // This shared pointer keeps the group alive until the export has ended.
    const QSharedPointer<SourceGroup_Abstract> selected = m_sourceGroupsManager->GetSelectedSource();
    int result = Trevalo::ReturnFailed;
    switch (type)
    {
    case Trevalo::SourceGroupPointSource:
        // The cast gives null for an empty selection as well as for another kind of group, so no
        // separate null check is needed.
        if (const QSharedPointer<PointSourceGroup> group = qSharedPointerDynamicCast<PointSourceGroup>(selected))
            result = group->ExportToEase(path);
        break;
    case Trevalo::SourceGroupMainArray:
        if (const QSharedPointer<MainArrayController> array = qSharedPointerDynamicCast<MainArrayController>(selected))
            result = array->ExportToEase(path);
        break;
    default:
        break;
    }
    // A group's own negative codes are folded into one, so the caller learns that the export
    // failed but not why. The initial value passes through the same test, which therefore relies
    // on ReturnFailed being negative.
    return result < 0 ? Trevalo::ReturnFailed : Trevalo::ReturnSuccess;
}

// Writes the header and then the records of main arrays, point source groups and sub arrays, in
// that order. The order matters because the counter runs on from one group to the next. The result
// is the callback's value, or ExportFileError when the file itself fails.
int TrevaloProject::ExportToEaseCoordinates(const QString& path)
{
    const int result = AtomicTextFile::Write(
        path,
        [this](QTextStream& stream) {
            // Written before the manager is looked at, so a project without one still produces the
            // header and returns 0, which does not count as an error.
            EaseCoordinatesRecord::WriteHeader(stream);
            // One record counter for all groups.
            int counter = 1;
            // Holds what the latest group returned, not a sum over the groups.
            int written = 0;
            if (!m_sourceGroupsManager)
                return written;
            for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
            {
                // The same test guards all three loops, so the first negative code is kept and no
                // later group writes. If the second main array returned -3, the remaining arrays,
                // the point sources and the sub arrays would be skipped and -3 returned.
                if (written >= 0)
                    written = array->ExportToEaseCoordinates(stream, counter);
            }
            for (const QSharedPointer<PointSourceGroup>& group : m_sourceGroupsManager->GetPointSourceGroups(true))
            {
                if (written >= 0)
                    written = group->ExportToEaseCoordinates(stream, counter);
            }
            for (const QSharedPointer<SubArray>& array : m_sourceGroupsManager->GetSubArrays(true))
            {
                if (written >= 0)
                    written = array->ExportToEaseCoordinates(stream, counter);
            }
            return written;
        },
        ExportFileError);
    // Only a code that came from a group is logged here; ExportFileError is left to the caller.
    if (result < 0 && result != ExportFileError)
        qWarning("EASE coordinates export to %s stopped by a source group (%d); the file was not written",
            qPrintable(path), result);
    return result;
}

// Writes the older text for the selected main array to a stream that the caller owns. The heading
// comes first in every case; the sections follow only if a main array is selected and has a
// series. Every path returns ReturnSuccess, so a text with nothing but the heading is not reported
// as a failure.
int TrevaloProject::WriteOldEaseFile(QTextStream& stream)
{
    stream << "Kelvon  - EASE Export\n";
    stream << QStringLiteral("X%1.0%2").arg(AppVersionMajor).arg(AppVersionMinor) << " - " << OldEaseDocumentNumber
           << " | Exported: " << QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) << '\n';
    stream << '\'' << QString(38, QLatin1Char('=')) << '\n';
    stream << '\n';

    // A missing manager is treated like a selection that is not a main array.
    const QSharedPointer<MainArrayController> array = m_sourceGroupsManager
        ? qSharedPointerDynamicCast<MainArrayController>(m_sourceGroupsManager->GetSelectedSource())
        : QSharedPointer<MainArrayController>();
    if (!array)
        return Trevalo::ReturnSuccess;
    QObject* seriesObject = array->GetLoudspeakerSeries();
    LoudspeakerSeries_Interface* series =
        seriesObject ? qobject_cast<LoudspeakerSeries_Interface*>(seriesObject) : nullptr;
    if (!series)
        return Trevalo::ReturnSuccess;

    stream << "Array," << series->GetName() << '\n'
           << "ArrayVersion,1.00\n"
           << "Company,  " << MakerLegalName << '\n'
           << "InfoText,Linearray loudspeaker system\n"
           << "CopyrightText,(c) " << CopyrightYears << ' ' << MakerLegalName << '\n'
           << "SupportText,For technical instructions see " << TechnicalInformationDocument << '\n'
           << "WebsiteText," << MakerWebAddress << '\n'
           << "EmailText," << MakerSupportAddress << '\n'
           << '\n';

    // These two counts are written as totals below and also decide the box type of each position.
    const int narrowCount = array->GetLowDispersionLoudspeakers().size();
    const int wideCount = array->GetHighDispersionLoudspeakers().size();
    stream << "ArrayDataSystem\n"
           << DashLine << '\n'
           << "ArraySystem," << series->GetID() << '\n'
           << "ArrayType," << (array->IsFlown() ? 1 : 2) << '\n'
           << "BoxTypes," << series->GetLoudspeakerDescriptors(Trevalo::DescriptorMainArray).size() << '\n'
           << "NoSubs," << array->GetSubLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false).size() << '\n'
           << "NoTopsType1," << narrowCount << '\n'
           << "NoTopsType2," << wideCount << '\n'
           << "CouplingEQs," << 10 << '\n'
           << "CouplingEQValue," << array->GetSwitch(3, Trevalo::LoudspeakerTop) << '\n'
           << '\n';

    stream << "ArrayDataBoxType\n" << DashLine << '\n';
    for (int k = 1; k <= OldEaseLines; ++k)
    {
        // The type follows from the counts alone, not from the cabinets' actual order. With 3
        // narrow and 2 wide cabinets, positions 1 to 3 get 1, positions 4 and 5 get 2, and
        // positions 6 to 24 get 0.
        const int boxType = k <= narrowCount ? 1 : (k <= narrowCount + wideCount ? 2 : 0);
        stream << "BoxTypePos" << k << ',' << boxType << '\n';
    }
    stream << '\n';

    // The angles and the levels both index this one list, so row k describes the same cabinet in
    // both tables.
    const QList<QSharedPointer<Loudspeaker>> tops =
        array->GetTopLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false);
    stream << "ArrayDataAngles\n" << DashLine << '\n';
    for (int k = 1; k <= OldEaseLines; ++k)
    {
        double angle = 0.0;
        if (k == 7 && array->GetMounting() == Trevalo::MountingStacked)
            angle = array->GetStackedRiggingHardwareSplay();
        else if (k <= tops.size() && tops.at(k - 1))
            angle = tops.at(k - 1)->GetSplayAngle(true);
        // The label joins the numbers of two neighbouring positions without a separator: Angle12
        // for the first row, Angle910 for the ninth and Angle2425 for the last.
        stream << "Angle" << k << (k + 1) << ',' << angle << '\n';
    }
    stream << '\n';

    stream << "ArrayDataLevels\n" << DashLine << '\n';
    for (int k = 1; k <= OldEaseLines; ++k)
    {
        // The size test must come before at(), which may not be called with an index past the end.
        // A cabinet at level 0 is written as -6, while a position without a cabinet is written as
        // 0.
        const double level = k <= tops.size() && tops.at(k - 1) ? tops.at(k - 1)->GetLevel() - 6.0 : 0.0;
        stream << "BoxLevelPos" << k << ',' << level << '\n';
    }
    stream << '\n';
    return Trevalo::ReturnSuccess;
}

// Scope 0 draws every group that the manager's three lists return, scope 1 only the selected ones.
// With another scope, or without a manager, the file holds just what WriteBegin and WriteEnd put
// out.
int TrevaloProject::ExportToDxf(const QString& path, int scope)
{
    return AtomicTextFile::Write(
        path,
        [this, scope](QTextStream& stream) {
            DxfWriter::WriteBegin(stream);
            if (m_sourceGroupsManager && scope == 0)
            {
                for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
                    array->ExportToDxf(stream);
                for (const QSharedPointer<PointSourceGroup>& group : m_sourceGroupsManager->GetPointSourceGroups(true))
                    group->ExportToDxf(stream);
                for (const QSharedPointer<SubArray>& array : m_sourceGroupsManager->GetSubArrays(true))
                    array->ExportToDxf(stream);
            }
            else if (m_sourceGroupsManager && scope == 1)
            {
                // In the order of the selection; other kinds of group draw nothing.
                for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroupsManager->GetSelectedSources())
                {
                    // An entry that matches none of the three casts, a null one included, is
                    // passed over and the loop goes on.
                    if (const auto array = qSharedPointerDynamicCast<MainArrayController>(group))
                        array->ExportToDxf(stream);
                    else if (const auto pointSources = qSharedPointerDynamicCast<PointSourceGroup>(group))
                        pointSources->ExportToDxf(stream);
                    else if (const auto subs = qSharedPointerDynamicCast<SubArray>(group))
                        subs->ExportToDxf(stream);
                }
            }
            DxfWriter::WriteEnd(stream);
            // The groups' drawing calls are not checked, so the one failure this export can report
            // is that of the file.
            return Trevalo::ReturnSuccess;
        },
        ExportFileError);
}

// The type picks the handler's constructor, the preferences supply the separator, and the handler
// writes the file.
Trevalo::ReturnData TrevaloProject::ExportPartsListToCsv(const QString& path, CsvHandler::CsvExportType type)
{
    // The branches yield temporaries of one type, so the chosen handler is constructed directly in
    // this variable and is neither copied nor moved.
    CsvHandlerTrevalo handler = type == CsvHandler::CsvExportSummary ? CsvHandlerTrevalo(m_application, 3, type)
        : type == CsvHandler::CsvExportDetailed                      ? CsvHandlerTrevalo(m_application, 4, type)
                                                                     : CsvHandlerTrevalo(m_application, type);
    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    // Without preferences the setting's default, the semicolon.
    const QChar separator = preferences ? preferences->GetCsvSeparatorChar() : QLatin1Char(';');
    if (handler.WriteToFile(path, separator))
        return Trevalo::ReturnData();
    // The failure text belongs to the handler that tried to write, so it has to be fetched from
    // this same object after WriteToFile.
    return Trevalo::ReturnData(Trevalo::ReturnFailed, handler.GetWriteFailure());
}
