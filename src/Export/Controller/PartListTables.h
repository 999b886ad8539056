#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class ApplicationExtended_Interface;

// The part list of the current project as the page shows it and its
// printouts print it: built afresh from the project at every call, so the
// tabs and the printed pages always agree. Every part is booked under the
// series of its cabinets (PartListModel), as the CSV export books it.
namespace PartListTables
{
// One line of a tab with one column per source group.
struct Row
{
    enum Kind
    {
        SeriesCaption,
        Part,
        RiggingCaption,
        // A note of a series or of the application; its text is the name.
        Note,
        AmplifierCaption,
        Amplifier
    };
    Kind kind = Part;
    QString name;
    QString number;
    // One count per group column (amplifier rows: the group's channels of
    // that model); 0 or less shows as an empty cell.
    QVector<int> values;
    // The sum over the groups (amplifier rows: the distinct amplifiers of
    // the model); 0 or less shows as "--".
    int total = 0;
};

enum class GroupKind
{
    // Main arrays, then SUB arrays.
    Arrays,
    PointSources,
    AdditionalAmplifiers
};

struct GroupTable
{
    // One per group column: "<kind and number>\n<group name>".
    QStringList captions;
    // Of the main arrays among the groups, for the slice captions of the
    // printout (the rest of an arrays table are SUB arrays).
    int mainArrayCount = 0;
    // Per main array: whether it is a pair.
    QList<bool> pairs;
    QList<Row> rows;
};

GroupTable BuildGroupTable(const ApplicationExtended_Interface* application, GroupKind kind);

inline bool operator==(const Row& a, const Row& b)
{
    return a.kind == b.kind && a.name == b.name && a.number == b.number && a.values == b.values && a.total == b.total;
}

inline bool operator==(const GroupTable& a, const GroupTable& b)
{
    return a.captions == b.captions && a.mainArrayCount == b.mainArrayCount && a.pairs == b.pairs && a.rows == b.rows;
}

// One block of the summary: a series (its cabinets, then "Rigging parts"
// and its rigging parts) or the devices.
struct SummaryLine
{
    QString name;
    QString number;
    int count = 0;
    bool caption = false;
};

struct SummaryBlock
{
    QString caption;
    bool devices = false;
    QList<SummaryLine> lines;
};

QList<SummaryBlock> BuildSummary(const ApplicationExtended_Interface* application);

inline bool operator==(const SummaryLine& a, const SummaryLine& b)
{
    return a.name == b.name && a.number == b.number && a.count == b.count && a.caption == b.caption;
}

inline bool operator==(const SummaryBlock& a, const SummaryBlock& b)
{
    return a.caption == b.caption && a.devices == b.devices && a.lines == b.lines;
}

// The network devices of the project: the bridge and the signal engine,
// each with its article number and count.
QList<SummaryLine> NetworkDevices(const ApplicationExtended_Interface* application);

// "--" for a total of 0 or less, else the number.
QString TotalText(int total);
// Empty for a count of 0 or less, else the number.
QString CountText(int count);
} // namespace PartListTables
