// The patch as CSV: a block per source group with a title line, a column
// header and a row per cabinet, each block closed by a separator line.
#include "Devices/UI/DevicesView.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/UI/PatchNetworkFeed.h"
#include "Export/Controller/CsvHandler_Abstract.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace
{
// Cells in a row without networking: a leading cell that is empty or holds the position label,
// then number, type, link and seven channel cells. The title, separator and cabinet rows are
// padded to this width, so the header text in CsvHeader has to yield the same number of columns.
constexpr int BasicFields = 11;
// Cells added for the bridge and the matrix; a row with networking has 11 + 5 = 16.
constexpr int NetworkFields = 5;

// The order of this list becomes the cabinet number in the export. ListedCabinets in the printout
// reverses stacked arrays in the same way, so change both together or the two outputs number the
// cabinets differently. A null array gives an empty list.
QList<QSharedPointer<Loudspeaker>> MainArrayCabinets(const MainArrayController* array)
{
    if (!array)
        return {};
    QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    if (array->GetMounting() == Trevalo::MountingStacked)
        std::reverse(cabinets.begin(), cabinets.end());
    return cabinets;
}
} // namespace

QString DevicesView::CsvField(const QString& text, QChar separator)
{
    return CsvHandler_Abstract::QuoteCell(text, separator);
}

// Counts outwards from the middle, with the right side at the low indices. Four positions (half =
// 2) give R2, R1, L1, L2; five give R2, R1, Center, L1, L2, where index 3 yields 3 + 1 + 2 - 5 =
// 1. An even count has no centre.
QString DevicesView::SubArrayPositionLabel(int position, int count)
{
    const int half = count / 2;
    if (count % 2 == 1 && position == half)
        return tr("Center");
    if (position < half)
        return QStringLiteral("R%1").arg(half - position);
    return QStringLiteral("L%1").arg(position + 1 + half - count);
}

// The row is the 1-based number counted from the top of a SUB-array position, not a list index;
// the match on the name is case-sensitive.
bool DevicesView::IsRearCabinet(const QString& typeName, int row)
{
    return row == 3 && typeName.contains(QStringLiteral("VAV"), Qt::CaseSensitive);
}

QChar DevicesView::CsvSeparator() const
{
    // Without an application or preferences the separator falls back to a semicolon.
    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    return preferences ? preferences->GetCsvSeparatorChar() : QLatin1Char(';');
}

bool DevicesView::IsAudioNetworkingEnabled() const
{
    const ProjectSettings* settings = Settings();
    return settings && settings->IsAudioNetworkingEnabled();
}

// Reads m_csvSeparator and m_csvNetworking, so the calling exporter must have set both. Name and
// side take two cells and empty ones fill the rest, which keeps the title as wide as the rows
// below it.
QString DevicesView::CsvTitle(const QString& name, const QString& side) const
{
    const int fields = BasicFields + (m_csvNetworking ? NetworkFields : 0);
    QStringList line{CsvField(name, m_csvSeparator), CsvField(side, m_csvSeparator)};
    while (line.size() < fields)
        line.append(QString());
    return line.join(m_csvSeparator);
}

// A null label, not merely an empty one, selects the plain header whose first cell is empty. A
// SUB-array position puts its label into that cell, so both forms have the same columns. Label and
// separator go in through one arg call, so a place marker inside the label would not be replaced.
QString DevicesView::CsvHeader(const QString& positionLabel) const
{
    const QString separator(m_csvSeparator);
    // The translations keep the separators where the source texts have
    // them.
    QString line = positionLabel.isNull()
        ? tr("%1Cab%1Type%1Link%1Channel name%1Amplifier%1Input type%1src.%1Output mode%1Ch.%1ID").arg(separator)
        : tr("%1%2Cab%2Type%2Link%2Channel name%2Amplifier%2Input type%2src.%2Output mode%2Ch.%2ID")
              .arg(CsvField(positionLabel, m_csvSeparator), separator);
    if (m_csvNetworking)
        line += tr("%1Bridgeon%1Output%1Matrixon%1Output%1ID").arg(separator);
    return line;
}

void DevicesView::ExportCsvSeparator(QTextStream& stream)
{
    // Asks the settings directly instead of reading the cached members. Eleven empty cells need 10
    // separators, sixteen need 15.
    const int fields = BasicFields + (IsAudioNetworkingEnabled() ? NetworkFields : 0);
    stream << QString(fields - 1, CsvSeparator()) << '\n';
}

QString DevicesView::ExportCsvOneLoudspeaker(SourceGroup_Abstract* group, int number, Loudspeaker* cabinet, bool rear)
{
    // The first cell stays empty because it lies under the position label of the header.
    QStringList fields{QString(), QString::number(number)};
    if (!cabinet)
        return {};
    // A linked cabinet gets its name and the link mark but no channel or network cells; the
    // padding at the end fills those.
    if (cabinet->IsLinked())
    {
        // The quotation marks are part of the string itself, so this cell does not pass through
        // CsvField.
        fields << CsvField(cabinet->GetName(), m_csvSeparator) << QStringLiteral("\"+\"");
    }
    else
    {
        fields << CsvField(cabinet->GetName() + (rear ? QStringLiteral(" (rear)") : QString()), m_csvSeparator)
               << QString();
        // A cabinet without a channel (the model gives every placed cabinet
        // one) keeps its place with empty channel fields.
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (channel)
        {
            fields << CsvField(channel->GetChannelName(), m_csvSeparator)
                   << CsvField(amplifier ? amplifier->GetDeviceModelString() : QString(), m_csvSeparator)
                   << CsvField(!amplifier ? QString()
                              : amplifier->IsAmplifierWithExtendedWaderInputSource()
                              ? QStringLiteral("-")
                              : amplifier->GetInputTypeDescription(),
                          m_csvSeparator)
                   << CsvField(channel->GetInputSourceDescription(), m_csvSeparator)
                   << CsvField(amplifier ? amplifier->GetOutputModeDescription() : QString(), m_csvSeparator)
                   << CsvField(channel->GetChannelDescription(), m_csvSeparator)
                   << QLatin1Char(' ') + channel->GetRemoteIdString();
        }
        // Padding has to come before the network cells: without a channel there are just four
        // fields so far, and the bridge name would land in the "Channel name" column instead of
        // the twelfth.
        while (fields.size() < BasicFields)
            fields.append(QString());
        if (m_csvNetworking)
        {
            // The feed is looked up through the channel of the cabinet that FeedCabinet returns,
            // which need not be the one this row describes.
            Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(group, cabinet);
            Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
            const PatchNetworkFeed feed = PatchNetworkFeed::Of(project ? project->GetDevicesManager() : nullptr,
                carrier ? carrier->GetAmplifierOutputChannel() : nullptr);
            // An output that is null leaves its cell empty, so the five columns keep their places.
            fields << CsvField(feed.BridgeName(), m_csvSeparator)
                   << (feed.bridgeOutput ? QString::number(feed.bridgeOutput->GetChannelId()) : QString())
                   << CsvField(feed.EngineName(), m_csvSeparator)
                   << (feed.lastOutput ? QString::number(feed.lastOutput->GetChannelId()) : QString())
                   << CsvField(feed.EngineRemoteIdText(), m_csvSeparator);
        }
    }
    // Widens linked rows from 4 cells to 11 or 16; the other rows already have their full width
    // here.
    const int count = BasicFields + (m_csvNetworking ? NetworkFields : 0);
    while (fields.size() < count)
        fields.append(QString());
    return fields.join(m_csvSeparator);
}

// Shared by main arrays, point sources and additional amplifier groups. Numbers run from 1 in the
// order of the given list, and rear stays false because rear cabinets are marked for SUB arrays
// alone.
void DevicesView::ExportCsvCabinets(QTextStream& stream, SourceGroup_Abstract* group, const QString& title,
    const QString& side, const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    stream << CsvTitle(title, side) << '\n';
    stream << CsvHeader(QString()) << '\n';
    for (int i = 0; i < cabinets.size(); ++i)
        stream << ExportCsvOneLoudspeaker(group, i + 1, cabinets.at(i).data(), /*rear=*/false) << '\n';
}

void DevicesView::ExportCsvMainArray(QTextStream& stream, MainArrayController* array)
{
    // The title, header and row helpers read these two members, so they must be set before the
    // first line of the block is written. Each group exporter sets them itself and thus does not
    // depend on the one called before it.
    m_csvSeparator = CsvSeparator();
    m_csvNetworking = IsAudioNetworkingEnabled();
    const QSharedPointer<MainArrayController> partner = array->GetNext();
    // The side cell is filled just for a pair. The partner's block follows directly, and ExportCsv
    // adds one separator line after both.
    ExportCsvCabinets(stream, array, array->GetName(), partner ? tr("[Left]") : QString(), MainArrayCabinets(array));
    if (partner)
        ExportCsvCabinets(stream, partner.data(), partner->GetName(), tr("[Right]"), MainArrayCabinets(partner.data()));
}

void DevicesView::ExportCsvPointSourceGroup(QTextStream& stream, PointSourceGroup* group)
{
    m_csvSeparator = CsvSeparator();
    m_csvNetworking = IsAudioNetworkingEnabled();
    ExportCsvCabinets(stream, group, group->GetName(), QString(), group->GetAllLoudspeakers(true, false));
}

void DevicesView::ExportCsvAdditionalAmplifierGroup(QTextStream& stream, AdditionalAmplifierGroup* group)
{
    m_csvSeparator = CsvSeparator();
    m_csvNetworking = IsAudioNetworkingEnabled();
    ExportCsvCabinets(stream, group, group->GetName(), QString(), group->GetAllLoudspeakers(true, false));
}

void DevicesView::ExportCsvSubArray(QTextStream& stream, QSharedPointer<SubArray> subArray)
{
    m_csvSeparator = CsvSeparator();
    m_csvNetworking = IsAudioNetworkingEnabled();
    const QList<QSharedPointer<Loudspeaker>> bases = subArray->GetLowermostLoudspeakers();
    stream << CsvTitle(subArray->GetName(), QString()) << '\n';
    // One title serves the whole array, while each position gets its own header with its label. A
    // null base leaves that header without rows.
    for (int p = 0; p < bases.size(); ++p)
    {
        stream << CsvHeader(SubArrayPositionLabel(p, bases.size())) << '\n';
        Loudspeaker* base = bases.at(p).data();
        if (!base)
            continue;
        const int k = base->GetCabinetsPerSubArrayPosition();
        const QList<QSharedPointer<Loudspeaker>> stacked = base->GetChildLoudspeakers();
        // Top down: the stacked cabinets from the last one, the base last.
        // A position holding fewer stacked cabinets than its count lists
        // those it holds.
        QList<Loudspeaker*> column;
        // With k = 3 the indices run 1, 0 and the base follows as row 3. If one stacked cabinet is
        // held, index 1 is skipped and the base becomes row 2.
        for (int c = 1; c < k; ++c)
        {
            const int index = k - c - 1;
            if (index >= 0 && index < stacked.size() && stacked.at(index))
                column.append(stacked.at(index).data());
        }
        column.append(base);
        // Numbers count the cabinets actually listed, and the same number goes to IsRearCabinet.
        for (int c = 1; c <= column.size(); ++c)
        {
            Loudspeaker* cabinet = column.at(c - 1);
            const bool rear = IsRearCabinet(cabinet->GetName(), c);
            stream << ExportCsvOneLoudspeaker(subArray.data(), c, cabinet, rear) << '\n';
        }
    }
}

void DevicesView::ExportCsv(QTextStream& stream)
{
    // UTF-8 whatever the locale, without a byte-order mark.
    stream.setCodec(QTextCodec::codecForName("UTF-8"));
    stream.setGenerateByteOrderMark(false);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    // Without a project the stream stays empty and no error is reported.
    if (!groups)
        return;
    for (const QSharedPointer<MainArrayController>& array :
        groups->GetMainArrays(/*withGroupsWithoutBalloonData=*/true))
    {
        // The right array of a pair is written inside its left array's
        // block.
        if (array->HasPrevious())
            continue;
        ExportCsvMainArray(stream, array.data());
        ExportCsvSeparator(stream);
    }
    for (const QSharedPointer<PointSourceGroup>& group :
        groups->GetPointSourceGroups(/*withGroupsWithoutBalloonData=*/true))
    {
        ExportCsvPointSourceGroup(stream, group.data());
        ExportCsvSeparator(stream);
    }
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(/*withGroupsWithoutBalloonData=*/true))
    {
        // A SUB array without positions would leave a title with nothing below it.
        if (subArray->GetLowermostLoudspeakers().isEmpty())
            continue;
        ExportCsvSubArray(stream, subArray);
        ExportCsvSeparator(stream);
    }
    for (const QSharedPointer<AdditionalAmplifierGroup>& group : groups->GetAdditionalAmplifierGroups())
    {
        ExportCsvAdditionalAmplifierGroup(stream, group.data());
        ExportCsvSeparator(stream);
    }
    // QTextStream buffers its output; flushing here hands the text to the device before the caller
    // goes on.
    stream.flush();
}
