/*
 * Presents the cabinets of a point-source group as table rows and writes edited cells back to
 * them. Rows are matched to cabinets by position in the group's list, while the row ids and a
 * parallel map of enabled states decide whether a row may be edited. An edit is parsed in the
 * current units and given to the cabinet, whose resulting value is then read back through data(),
 * so the editor and any message reflect what the cabinet holds. SetSourceGroup changes only the
 * group, so the rows must be rebuilt after it.
 */
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableModel.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/Controller/ToolkitSettings.h"

namespace
{
// The layout's rows are not dragged between tables.
const char* const MimeType = "application/x-riggingPlotCabinetIndex";
constexpr int LengthDecimals = 2;
// The unit's own decimals.
constexpr int AngleDecimals = -1;
} // namespace

RiggingPlotPointSourceGroupTableModel::RiggingPlotPointSourceGroupTableModel(
    ApplicationExtended_Interface* application, const QSharedPointer<PointSourceGroup>& group, QObject* parent)
    : UniqueIdTableModel(MimeType, MimeType, parent), m_application(application), m_group(group)
{
}

int RiggingPlotPointSourceGroupTableModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// The list is fetched anew on each call, so a row number means the group's present order. A
// missing group, a negative row or one past the end gives null, as row 3 does in a group of three;
// callers have to test for it.
QSharedPointer<Loudspeaker> RiggingPlotPointSourceGroupTableModel::CabinetAt(int row) const
{
    if (!m_group || row < 0)
        return nullptr;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_group->GetAllLoudspeakers(false, false);
    return row < cabinets.size() ? cabinets.at(row) : nullptr;
}

// Maps a column to its counterpart in the cabinet table, whose text format data() borrows.
// Rotation has no counterpart here and falls to Spacer, so data() formats that column itself.
TrevaloTables::LoudspeakerColumn RiggingPlotPointSourceGroupTableModel::CabinetColumn(int column)
{
    using Cabinet = TrevaloTables::LoudspeakerColumn;
    switch (column)
    {
    case ColumnX:
        return Cabinet::PositionX;
    case ColumnY:
        return Cabinet::PositionY;
    case ColumnZ:
        return Cabinet::PositionZ;
    case ColumnHorizontal:
        return Cabinet::HorizontalAngle;
    case ColumnVertical:
        return Cabinet::VerticalAngle;
    default:
        return Cabinet::Spacer;
    }
}

QVariant RiggingPlotPointSourceGroupTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_group)
        return QVariant();
    // The group's type is answered before the index is looked at, so this role works for any row
    // or column.
    if (role == Qt::UserRole)
        return int(m_group->GetType());
    // These are the roles between Qt::ToolTipRole (3) and Qt::UserRole (256), such as font and
    // alignment. Leaving here spares them the cabinet lookup below.
    if (role >= 4 && role <= 255)
        return QVariant();
    if (index.row() >= rowCount())
        return QVariant();
    const QSharedPointer<Loudspeaker> cabinet = CabinetAt(index.row());
    if (!cabinet)
        return QVariant();
    // Cabinets are counted from one: row 0 shows 1. This column has a display text only, and the
    // value columns after it answer only the edit role.
    if (index.column() == ColumnNumber)
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    if (role != Qt::EditRole)
        return QVariant();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const Point point = cabinet->GetMountingPoint();
    // As the cabinet table shows them.
    const auto text = [units, column = index.column()](double value) {
        return LoudspeakerTableModel::ValueText(CabinetColumn(column), value, units);
    };
    switch (index.column())
    {
    case ColumnX:
        return text(point.x());
    case ColumnY:
        return text(point.y());
    case ColumnZ:
        return text(point.z());
    case ColumnHorizontal:
        return text(cabinet->GetHorizontalAngle());
    case ColumnVertical:
        return text(cabinet->GetVerticalAngle());
    case ColumnRotation:
        return StringHelpers::FormatMeasuringValueWithUnit(cabinet->GetRotationAngle(), Units::Angle, units, 0, true);
    default:
        return QVariant();
    }
}

// Writes one cell to its cabinet. For lengths and the two aiming angles it then refreshes the
// editor and tells the user if the text was unreadable or the cabinet took another value.
bool RiggingPlotPointSourceGroupTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!m_group || index.column() < 0 || index.column() >= ColumnCount)
        return true;
    const QSharedPointer<Loudspeaker> cabinet = CabinetAt(index.row());
    if (!cabinet)
        return false;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    bool ok = false;
    // No data change is announced: the cabinet's own signal brings the
    // value it took back into the editor.
    switch (index.column())
    {
    case ColumnX:
    case ColumnY:
    case ColumnZ:
    {
        // A text that cannot be parsed leaves the cabinet untouched, but only breaks out of the
        // switch, so that the editor is still reset and the user told below.
        const double metres = StringHelpers::ParseMeasuringValue(value.toString(), Units::Length, units, &ok, false);
        if (!ok)
            break;
        // The whole point is read, changed in one coordinate and written back, so the other two
        // survive: typing 5 for Y at (1, 2, 3) gives (1, 5, 3).
        Point point = cabinet->GetMountingPoint();
        if (index.column() == ColumnX)
            point.setX(metres);
        else if (index.column() == ColumnY)
            point.setY(metres);
        else
            point.setZ(metres);
        cabinet->SetMountingPoint(point);
        break;
    }
    case ColumnHorizontal:
    case ColumnVertical:
    {
        const double degrees = StringHelpers::ParseMeasuringValue(value.toString(), Units::Angle, units, &ok, false);
        if (ok && index.column() == ColumnHorizontal)
            cabinet->SetHorizontalAngle(degrees);
        else if (ok)
            cabinet->SetVerticalAngle(degrees);
        break;
    }
    case ColumnRotation:
        cabinet->SetRotationAngle(value.toDouble());
        break;
    default:
        break;
    }
    // Rotation arrives as a number and never sets ok, which is still false here. Without this
    // return each rotation change would be reported as unreadable.
    if (index.column() == ColumnRotation)
        return true;
    // The editor would keep the typed text over the value the cabinet
    // kept or took; it shows the cabinet's value before the box takes the
    // focus.
    emit EditorUpdateNecessary(cabinet.data(), index.column());
    if (!ok)
        DoubleSpinBox::TellUnreadable(
            headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), value.toString(), m_application);
    else
    {
        // The venue's bounds hold the mounting point; the cabinet keeps
        // its angles within half a turn either way.
        const bool length = index.column() <= ColumnZ;
        // data() is read again after the write, so the typed text is set against the value the
        // cabinet now holds, in the format the cell shows.
        InputRefusal::TellIfTakenOtherwise(m_application,
            headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), value.toString(),
            data(index, Qt::EditRole).toString(), length ? Units::Length : Units::Angle, units,
            length ? LengthDecimals : AngleDecimals,
            length ? InputRefusal::Limit::VenueBounds : InputRefusal::Limit::FieldRange);
    }
    return true;
}

QVariant RiggingPlotPointSourceGroupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // The captions are picked by column number, so their order must follow the column enum, and
    // ColumnCount must not grow past the seven entries without a new caption.
    static const char* const captions[] = {"", "X", "Y", "Z", "Horiz.", "Vertical", "Rotation"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

Qt::ItemFlags RiggingPlotPointSourceGroupTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags locked = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A row that is disabled or has no known state can still be selected, but not edited or
    // dragged.
    if (index.row() < 0 || index.row() >= rowCount() || !RowIsEnabled(index.row()))
        return locked;
    Qt::ItemFlags flags = locked | Qt::ItemIsDropEnabled | Qt::ItemIsDragEnabled;
    // The number column stays read-only, even in an enabled row.
    if (index.column() >= ColumnX && index.column() <= ColumnRotation)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Swaps the group only. The row ids and states stay and no reset is announced, while CabinetAt
// reads the new group at once.
void RiggingPlotPointSourceGroupTableModel::SetSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    m_group = group;
}

bool RiggingPlotPointSourceGroupTableModel::InsertRows(
    int row, int count, const QStringList& uniqueIdTexts, const QModelIndex& parent)
{
    // The base class goes first, so a refused insertion leaves no states behind. New rows start
    // enabled, and uniqueIdTexts must hold at least count ids, since at() does no bounds recovery.
    if (!UniqueIdTableModel::InsertRows(row, count, uniqueIdTexts, parent))
        return false;
    for (int i = 0; i < count; ++i)
        m_rowStates.insert(uniqueIdTexts.at(i), true);
    return true;
}

bool RiggingPlotPointSourceGroupTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= rowCount(parent))
        return false;
    // The state is removed first because the row's id is needed to find it, and the id must be
    // read while the row still exists.
    m_rowStates.remove(m_rowIds.at(row));
    return UniqueIdTableModel::removeRow(row, parent);
}

// Rows out of range and ids without a stored state count as disabled.
bool RiggingPlotPointSourceGroupTableModel::RowIsEnabled(int row) const
{
    return row >= 0 && row < m_rowIds.size() && m_rowStates.value(m_rowIds.at(row), false);
}

void RiggingPlotPointSourceGroupTableModel::SetRowIsEnabled(int row, bool enabled)
{
    // The contains() test matters because operator[] below would otherwise add a state for an
    // unknown id.
    if (row < 0 || row >= m_rowIds.size() || !m_rowStates.contains(m_rowIds.at(row)))
        return;
    // The change is not announced to views; flags() reports it the next time it is asked.
    m_rowStates[m_rowIds.at(row)] = enabled;
}
