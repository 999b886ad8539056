/*
 * Turns the project's groups, the loaded series and the device numbers into plain tables that the
 * page and the printouts can draw. BuildGroupTable collects the groups of one kind as columns
 * through ColumnsOf, then adds rows for the loaded series in use and closes with the amplifiers.
 * BuildSummary takes the same path over the whole project but keeps totals instead of columns, and
 * ends with the devices. The results hold texts and numbers but no pointers into the project, so a
 * caller may keep them and compare them with a later build.
 */
#include "Export/Controller/PartListTables.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Export/Controller/PartListModel.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QCoreApplication>

namespace PartListTables
{
namespace
{
// Looks texts up under the context of the page's class, so they share its translations; another
// context name would leave them untranslated.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PartListView", text);
}

// The groups of a tab with their column captions, kept alive while the
// table is built.
struct Columns
{
    // Grows in step with captions: entry i of both, and of a row's values, belongs to the same
    // column.
    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    QStringList captions;
    // Splits groups in two: indexes below it are main arrays, the rest SUB arrays. It stays 0 for
    // the other kinds.
    int mainArrayCount = 0;
    QList<bool> pairs;
    // Handed to the DeviceCounter so that the amplifier totals of a tab cover the kinds of group
    // it shows and no others.
    QList<Trevalo::SourceGroupType> types;
};

Columns ColumnsOf(const SourceGroupsManager* manager, GroupKind kind)
{
    Columns columns;
    if (!manager)
        return columns;
    switch (kind)
    {
    case GroupKind::Arrays:
        for (const QSharedPointer<MainArrayController>& array : manager->GetMainArrays(true))
        {
            columns.groups.append(array);
            columns.pairs.append(array->IsPair());
            // The group is already appended, so size() is its number counted from 1. The name is
            // joined on after the arg() calls, because a name containing "%1" would otherwise be
            // taken for a placeholder.
            columns.captions.append(QStringLiteral("Array %1 (%2)\n")
                                        .arg(columns.groups.size())
                                        .arg(array->IsPair() ? Tr("pair") : Tr("single"))
                + array->GetName());
        }
        // Has to be taken between the two loops, as the SUB array numbers are derived from it:
        // with 2 main arrays the first SUB array makes size() 3, and 3 - 2 gives "SUB array 1".
        columns.mainArrayCount = columns.groups.size();
        for (const QSharedPointer<SubArray>& array : manager->GetSubArrays(true))
        {
            columns.groups.append(array);
            columns.captions.append(
                QStringLiteral("SUB array %1 \n").arg(columns.groups.size() - columns.mainArrayCount)
                + array->GetName());
        }
        columns.types = {Trevalo::SourceGroupMainArray, Trevalo::SourceGroupSubArray};
        break;
    case GroupKind::PointSources:
        for (const QSharedPointer<PointSourceGroup>& group : manager->GetPointSourceGroups(true))
        {
            columns.groups.append(group);
            columns.captions.append(QStringLiteral("PSG %1\n").arg(columns.groups.size()) + group->GetName());
        }
        columns.types = {Trevalo::SourceGroupPointSource};
        break;
    case GroupKind::AdditionalAmplifiers:
        for (const QSharedPointer<AdditionalAmplifierGroup>& group : manager->GetAdditionalAmplifierGroups())
        {
            columns.groups.append(group);
            columns.captions.append(QStringLiteral("AAG %1\n").arg(columns.groups.size()) + group->GetName());
        }
        columns.types = {Trevalo::SourceGroupAdditionalAmplifier};
        break;
    }
    return columns;
}

// Keeps the first place of each number. Rows are built from the number alone, so one listed twice
// would show two equal rows, both with the full count.
QStringList Distinct(const QStringList& numbers)
{
    QStringList distinct;
    for (const QString& number : numbers)
    {
        if (!distinct.contains(number))
            distinct.append(number);
    }
    return distinct;
}

// A part of a series: each group's own count where the group has cabinets
// of the series, so that a part is never booked under a foreign series.
Row PartRow(const Columns& columns, const LoudspeakerSeries_Interface* series, const QString& number)
{
    Row row;
    row.kind = Row::Part;
    row.name = series->GetPartName(number);
    row.number = number;
    for (const QSharedPointer<SourceGroup_Abstract>& group : columns.groups)
    {
        // A group without cabinets of the series still adds a 0, since values needs one entry per
        // column. Counts of 4, a foreign group and 2 give the values 4, 0, 2 and the total 6.
        const int count = PartListModel::GroupUsesSeries(group.data(), series) ? group->GetPartCount(number) : 0;
        row.values.append(count);
        row.total += count;
    }
    return row;
}

Row CaptionRow(Row::Kind kind, const QString& name)
{
    // Values stay empty and the total 0; readers must go by the kind before they look for cells.
    Row row;
    row.kind = kind;
    row.name = name;
    return row;
}
} // namespace

QString TotalText(int total)
{
    return total > 0 ? QString::number(total, 10) : QStringLiteral("--");
}

QString CountText(int count)
{
    return count > 0 ? QString::number(count, 10) : QString();
}

GroupTable BuildGroupTable(const ApplicationExtended_Interface* application, GroupKind kind)
{
    GroupTable table;
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    // A null application or project ends up as a null manager, for which ColumnsOf returns no
    // columns.
    const Columns columns = ColumnsOf(project ? project->GetSourceGroupsManager() : nullptr, kind);
    table.captions = columns.captions;
    table.mainArrayCount = columns.mainArrayCount;
    table.pairs = columns.pairs;
    // Besides leaving a tab without groups empty, down to the amplifier caption, this return
    // protects the code below: groups can only have come from a project, so application and
    // project are not null from here on.
    if (columns.groups.isEmpty())
        return table;

    // Raw pointers are enough for the call below, as columns holds the groups until the function
    // returns.
    QList<const QObject*> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : columns.groups)
        groups.append(group.data());
    const QStringList inUse = PartListModel::SeriesOfGroups(groups);
    // Walks the loaded plug-ins and not the names in use, which gives all tabs and the summary the
    // same order of series. A name without a loaded plug-in gets no rows.
    for (const LoudspeakerSeries_Interface* series : PartListModel::LoadedSeries())
    {
        if (!inUse.contains(series->GetName()))
            continue;
        table.rows.append(CaptionRow(Row::SeriesCaption, series->GetName()));
        for (const QString& number : Distinct(series->GetPartNumbers(Trevalo::PartLoudspeakers)))
            table.rows.append(PartRow(columns, series, number));
        const QStringList rigging = series->GetPartNumbers(Trevalo::PartRiggingHardware);
        if (!rigging.isEmpty())
        {
            table.rows.append(CaptionRow(Row::RiggingCaption, PartListModel::RiggingPartsCaption));
            for (const QString& number : rigging)
                table.rows.append(PartRow(columns, series, number));
        }
        // The series itself is asked, without a group, whether it has a note.
        if (series->GetPartCount(nullptr, PartListModel::HintPartNumber) > 0)
            table.rows.append(CaptionRow(Row::Note, series->GetPartName(PartListModel::HintPartNumber)));
    }

    table.rows.append(CaptionRow(Row::AmplifierCaption, Tr("Amplifiers")));
    // One counter serves all amplifier rows, so the project's amplifiers are gathered once per
    // table.
    const PartListModel::DeviceCounter counter(project, columns.types);
    for (const QString& number : PartListModel::DevicePartNumbers(Trevalo::PartAmplifiers))
    {
        Row row;
        row.kind = Row::Amplifier;
        // The name is also the key for the total: Count derives the device model from it, so it
        // must be the application's name for the number and not a display variant.
        row.name = application->GetPartName(number);
        row.number = number;
        // Amplifiers belong to no series, so the groups are asked without the test that PartRow
        // makes. One amplifier feeding two groups with 2 channels each shows 2 and 2, with a total
        // of 1.
        for (const QSharedPointer<SourceGroup_Abstract>& group : columns.groups)
            row.values.append(group->GetPartCount(number));
        // Distinct amplifiers, not the sum of the channels.
        row.total = counter.Count(row.name);
        table.rows.append(row);
    }
    // Unlike the note of a series, this one has no count to ask for; an empty text means there is
    // none.
    const QString note = application->GetPartName(PartListModel::HintPartNumber);
    if (!note.isEmpty())
        table.rows.append(CaptionRow(Row::Note, note));
    return table;
}

QList<SummaryBlock> BuildSummary(const ApplicationExtended_Interface* application)
{
    QList<SummaryBlock> blocks;
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    // Without a project no series is in use, and the summary consists of the devices block with
    // its counts at 0.
    const QStringList inUse = PartListModel::SeriesInUse(project);
    for (const LoudspeakerSeries_Interface* series : PartListModel::LoadedSeries())
    {
        if (!inUse.contains(series->GetName()))
            continue;
        SummaryBlock block;
        block.caption = series->GetName();
        for (const QString& number : Distinct(series->GetPartNumbers(Trevalo::PartLoudspeakers)))
            block.lines.append(
                {series->GetPartName(number), number, PartListModel::PartCount(project, series, number), false});
        const QStringList rigging = series->GetPartNumbers(Trevalo::PartRiggingHardware);
        if (!rigging.isEmpty())
        {
            // The last field marks a caption, so its number and count are placeholders that are
            // not drawn.
            block.lines.append({PartListModel::RiggingPartsCaption, QString(), 0, true});
            for (const QString& number : rigging)
                block.lines.append(
                    {series->GetPartName(number), number, PartListModel::PartCount(project, series, number), false});
        }
        blocks.append(block);
    }
    // Added last whatever the counts are; the page lets the count column of this block stretch,
    // which fits the end of the table.
    SummaryBlock devices;
    devices.caption = Tr("Devices");
    devices.devices = true;
    const PartListModel::DeviceCounter counter(project, PartListModel::AllGroupTypes());
    for (const QString& number : PartListModel::DevicePartNumbers(Trevalo::PartAll))
    {
        const QString name = application ? application->GetPartName(number) : QString();
        devices.lines.append({name, number, counter.Count(name), false});
    }
    blocks.append(devices);
    return blocks;
}

QList<SummaryLine> NetworkDevices(const ApplicationExtended_Interface* application)
{
    QList<SummaryLine> devices;
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    const QStringList numbers = PartListModel::DevicePartNumbers(Trevalo::PartAll);
    const QStringList amplifiers = PartListModel::DevicePartNumbers(Trevalo::PartAmplifiers);
    for (const QString& number : numbers)
    {
        // The network devices are what remains of all numbers without the amplifiers, here
        // Z2900.000 and Z2910.000. A row added at the end of the device table turns up here by
        // itself.
        if (amplifiers.contains(number))
            continue;
        const QString name = application ? application->GetPartName(number) : QString();
        // The group kinds affect the amplifier share of a count alone, so none are named for
        // network devices.
        devices.append({name, number, PartListModel::DeviceCount(project, name, {}), false});
    }
    return devices;
}
} // namespace PartListTables
