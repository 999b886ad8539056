/*
 * Shows the cabinets of one source group as table rows, takes edits of their cells and reorders
 * them by drag and drop. Reading goes through data and, for the edit role, EditData. Writing goes
 * from setData through a table of handlers, one per editable column, which change the cabinet and
 * in some columns its partner in the next array. Handlers of typed values finish in TellTyped,
 * which refreshes the editor and compares the typed value with the one kept. The rows carry ids,
 * and m_enabledRows must be kept in step with them.
 */
#include "SourceGroups/UI/LoudspeakerTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/WorldBounds.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>

using Column = TrevaloTables::LoudspeakerColumn;

// Both types go to the base class in the constructor. They are constant pointers to literals, so
// they are ready before any model is built.
const char* const LoudspeakerTableModel::MimeTypeFrom = "application/x-loudspeakerIndexFrom";
const char* const LoudspeakerTableModel::MimeTypeTo = "application/x-loudspeakerIndexTo";
// Compared with the descriptor's name letter for letter in IsCellEditable; a cabinet of this name
// gets no editable HF angle.
const char* const LoudspeakerTableModel::ModelWithoutHfAngle = "Spinel-A";

namespace
{
// Caps a typed count and is also the upper end that RangeEndTexts reports, so both follow a change
// made here.
constexpr int MaximumCabinetsPerPosition = 10;
// Both steps are in seconds: 0.1 ms and 1 ms. The fine one equals the last decimal that the Dly/ms
// column shows, so a single step is visible.
constexpr double FineDelayStep = 0.0001;
constexpr double CoarseDelayStep = 0.001;

LoudspeakerDescriptor_Interface* DescriptorOf(const Loudspeaker* cabinet)
{
    // Null comes back for a missing cabinet and for a descriptor that does not implement the
    // interface, so callers have one result to test.
    return cabinet ? qobject_cast<LoudspeakerDescriptor_Interface*>(cabinet->GetDescriptor()) : nullptr;
}

// Mountings stacked, flown horizontal, stacked horizontal and stacked on
// a cart: the splay and link run towards the last cabinet.
bool RunsTowardsTheEnd(Trevalo::Mounting mounting)
{
    return mounting >= 1 && mounting <= 4;
}

int HalfRoundedUp(int count)
{
    // An odd count gives its middle element to the first half: 7 gives 4, while 8 gives 4 as well.
    return (count + 1) / 2;
}
} // namespace

LoudspeakerTableModel::LoudspeakerTableModel(ApplicationExtended_Interface* app, QObject* parent)
    : UniqueIdTableModel(MimeTypeFrom, MimeTypeTo, parent), m_app(app)
{
}

int LoudspeakerTableModel::columnCount(const QModelIndex& parent) const
{
    // The table is flat. A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(Column::Count);
}

int LoudspeakerTableModel::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

QSharedPointer<Loudspeaker> LoudspeakerTableModel::CabinetOfRow(int row) const
{
    // A row past the end yields a null pointer through value(), so callers test the pointer and
    // not the row. Reading and editing a cell both come through here, which keeps them on the same
    // cabinet.
    if (!m_sourceGroup || row < 0)
        return {};
    return m_sourceGroup->GetAllLoudspeakers(false, false).value(row);
}

QSharedPointer<Loudspeaker> LoudspeakerTableModel::PartnerCabinet(int row, bool forSplay) const
{
    // Groups other than main arrays have no partner, and neither has an array without a next one.
    // The result is then null and the edit stays with the row's own cabinet.
    const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
    const QSharedPointer<MainArrayController> partner = array ? array->GetNext() : nullptr;
    if (!partner)
        return {};
    // For a splay the partner array itself names the cabinet that holds the angle, which need not
    // be the one at the same row.
    if (forSplay)
        return partner->GetSourceLoudspeakerForSplayAngle(row);
    // A partner with fewer cabinets has none at this place: the edit then
    // changes the row's cabinet alone.
    return partner->GetLoudspeakers(false, true).value(row);
}

QPixmap LoudspeakerTableModel::CompressionPixmap(int row, const QSharedPointer<Loudspeaker>& cabinet) const
{
    // The caller must pass a cabinet that is not null. The first row gets N/A unless it is
    // compressible with the mode on; the other rows show OK or two dashes.
    const bool day = ToolkitSettings::Current().IsDayMode();
    const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
    QString text;
    QColor background;
    if (array && array->IsCompressionModeEnabled() && cabinet->IsCompressible())
    {
        text = QStringLiteral("OK");
        background = QColor(76, 175, 80);
    }
    else if (row != 0)
    {
        text = QStringLiteral("--");
        background = day ? QColor(230, 230, 230) : QColor(83, 83, 83);
    }
    else
    {
        text = QStringLiteral("N/A");
        background = Qt::transparent;
    }
    QPixmap pixmap(44, 29);
    // A new pixmap has undefined content, so it is filled before drawing, also when the background
    // is transparent.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setWeight(50);
    painter.setFont(font);
    painter.setPen(day ? QColor(0, 0, 0) : QColor(255, 255, 255));
    painter.drawText(QPoint(4, 20), text);
    return pixmap;
}

QVariant LoudspeakerTableModel::EditData(
    int row, TrevaloTables::LoudspeakerColumn column, const QSharedPointer<Loudspeaker>& cabinet) const
{
    // Expects a source group and a cabinet that are not null; data tests both before it calls. The
    // texts given here are also the ones TellTyped compares a typed value with.
    const auto units = static_cast<Units::MeasuringUnits>(MeasuringUnits());
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    auto angle = [units](double value, int precision) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Angle, units, precision, true);
    };
    switch (column)
    {
    case Column::Link:
        return cabinet->IsLinked();
    case Column::CabinetsPerPosition:
        return ValueText(column, cabinet->GetCabinetsPerSubArrayPosition(), units);
    case Column::Type:
    {
        const LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(cabinet.data());
        if (!descriptor)
            return {};
        // The asterisk marks a cabinet without balloon data, the same condition that gives the row
        // its tooltip about missing simulation.
        return descriptor->GetName() + (cabinet->HasBalloonData() ? QString() : QStringLiteral("*"));
    }
    case Column::Setup:
        return cabinet->GetLoudspeakerSetupDisplayName();
    case Column::Level:
        return ValueText(column, cabinet->GetLevel(), units);
    case Column::DelayMs:
        return ValueText(column, cabinet->GetDelay(), units);
    case Column::Filter1:
    {
        // Point sources keep this filter in switch 1 and get the raw number. Other groups keep it
        // in switch 2 and get a text; EditFilter1 makes the same choice when it writes.
        if (type == Trevalo::SourceGroupPointSource)
            return cabinet->GetSwitch(1);
        const int value = cabinet->GetSwitch(2);
        if (value <= 0)
            return QStringLiteral("--");
        // The position is looked up among the switch's texts, and a position without a text is
        // shown as its number: with two texts, position 1 gives the second text and position 2
        // gives the number 2.
        const QStringList texts = cabinet->GetSwitchValues(2);
        return texts.size() > value ? QVariant(texts.at(value)) : QVariant(value);
    }
    case Column::Filter2:
        return cabinet->GetSwitch(2);
    case Column::Mute:
        return cabinet->GetMute();
    case Column::Splay:
        return angle(cabinet->GetSplayAngle(true), -1);
    case Column::PositionX:
    case Column::PositionY:
    case Column::PositionZ:
    {
        const Point point = cabinet->GetMountingPoint();
        const double value = column == Column::PositionX ? point.x()
            : column == Column::PositionY                ? point.y()
                                                         : point.z();
        return ValueText(column, value, units);
    }
    case Column::HorizontalAngle:
        return ValueText(column, cabinet->GetHorizontalAngle(), units);
    case Column::Delay:
        return ValueText(column, cabinet->GetDelay(), units);
    case Column::VerticalAngle:
        return ValueText(column, cabinet->GetVerticalAngle(), units);
    case Column::Rotation:
        return angle(cabinet->GetRotationAngle(), 0);
    case Column::HfAngle:
    // HF angle and tilt are both stored as the cabinet's splay angle, here without decimals, where
    // the splay column uses the default precision.
    case Column::Tilt:
        return angle(cabinet->GetSplayAngle(true), 0);
    default:
        Q_UNUSED(row)
        return {};
    }
}

QVariant LoudspeakerTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return {};
    // Answered before the row is checked, so it holds for every cell once there is a group in use.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::UserRole)
        return int(m_sourceGroup->GetType());
    // Lets through the display, decoration, edit and tooltip roles, which are 0 to 3, and the
    // model's own roles above Qt::UserRole. Other standard roles, such as font or colour, get the
    // view's defaults.
    if ((role >= 4 && role < Qt::UserRole) || role < 0 || index.row() >= rowCount() || index.row() < 0)
        return {};
    const int row = index.row();
    const QSharedPointer<Loudspeaker> cabinet = CabinetOfRow(row);
    if (!cabinet)
        return {};
    const auto column = static_cast<Column>(index.column());
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    if (role == Qt::ToolTipRole)
    {
        // This stands before the column switch so that the hint appears in all columns of the row
        // and takes precedence over their own tooltips.
        if (!cabinet->HasBalloonData())
            return tr("This cabinet does not provide acoustic data. It cannot be simulated.");
        if (column == Column::Type)
            return cabinet->GetName();
    }
    const auto units = static_cast<Units::MeasuringUnits>(MeasuringUnits());
    switch (column)
    {
    case Column::Label:
        if (role != Qt::DisplayRole)
            return {};
        if (type == Trevalo::SourceGroupSubArray)
        {
            // A position of a SUB array can hold several cabinets. It is named after the last
            // child, or after the cabinet itself when there are no children.
            const QList<QSharedPointer<Loudspeaker>> children = cabinet->GetChildLoudspeakers();
            return children.isEmpty() ? cabinet->GetPositionLabel() : children.last()->GetPositionLabel();
        }
        // A cabinet without a label is numbered from 1 by its row.
        return cabinet->GetPositionLabel().isEmpty() ? QVariant(row + 1) : QVariant(cabinet->GetPositionLabel());
    case Column::GainReduction:
        if (role == Qt::DecorationRole)
        {
            QString icon = QStringLiteral(":/Resources/kelvonLedOff.svg");
            // Missing acoustic data is tested first, so such a cabinet shows its own icon even if
            // it also reports a gain reduction.
            if (!cabinet->HasBalloonData())
                icon = QStringLiteral(":/Resources/kelvonSourcesNonSimutable_b.svg");
            else if (cabinet->GetGainReduction())
                icon = QStringLiteral(":/Resources/kelvonLedOrange.svg");
            return SourceGroupsUi::IconPixmap(SourceGroupsUi::DayNightIcon(icon));
        }
        if (role == Qt::ToolTipRole && cabinet->GetGainReduction() && m_app->GetProject())
            return tr("GR at %1").arg(m_app->GetProject()->GetSimulatedSignalString());
        return {};
    case Column::Link:
        if (role == TrevaloTables::CaptionRole)
        {
            // Only groups linked symmetrically name the cabinet they are linked to; in a main
            // array, and in any other link mode, the caption stays empty.
            if (type == Trevalo::SourceGroupMainArray || m_sourceGroup->GetLinkMode() != Trevalo::LinkModeSymmetrical)
                return {};
            const QPointer<Loudspeaker> source = cabinet->GetLinkingSourceLoudspeaker();
            if (!source)
                return {};
            if (!source->GetPositionLabel().isEmpty())
                return source->GetPositionLabel();
            // Without a label the source is named by its place in the complete list, counted from
            // 1. This list is asked for with other arguments than CabinetOfRow uses, so the number
            // need not be a row of this table.
            const QList<QSharedPointer<Loudspeaker>> all = m_sourceGroup->GetAllLoudspeakers(true, false);
            for (int i = 0; i < all.size(); ++i)
            {
                if (all.at(i).data() == source.data())
                    return i + 1;
            }
            return {};
        }
        // The other roles leave the switch, so the edit role still reaches EditData below.
        break;
    case Column::DelayMs:
        if (role == TrevaloTables::UnitRole)
            return int(Units::Time);
        break;
    case Column::AbsoluteAngle:
        if (role != Qt::DisplayRole)
            return {};
        // In the two horizontal mountings, 2 and 3, the vertical angle is replaced by dashes.
        if (const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
            array && (array->GetMounting() == 2 || array->GetMounting() == 3))
            return QStringLiteral("--");
        return StringHelpers::FormatMeasuringValueWithUnit(cabinet->GetVerticalAngle(), Units::Angle, units, -1, true);
    case Column::Compression:
        if (role == Qt::DecorationRole)
            return CompressionPixmap(row, cabinet);
        if (role == Qt::ToolTipRole)
        {
            const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
            // The first row is left out, in line with CompressionPixmap, which gives it N/A and
            // not a failed connection.
            if (row != 0 && array && array->IsCompressionModeEnabled() && !cabinet->IsCompressible())
                return tr("Insufficient compression, please use a compression hoist with a higher load capability or "
                          "use tension mode for this connection.");
            return QString();
        }
        return {};
    case Column::TotalDelay:
        if (role == Qt::DisplayRole)
            return StringHelpers::FormatMeasuringValueWithUnit(cabinet->GetTotalDelay(), Units::Time, units, -1, true);
        return {};
    case Column::Spacer:
        return {};
    default:
        break;
    }
    // Columns without a case of their own answer through the edit role alone. A request for the
    // display role ends in an empty value, so the cell's editor has to show the content.
    if (role == Qt::EditRole)
        return EditData(row, column, cabinet);
    return {};
}

int LoudspeakerTableModel::CabinetsPerPositionFromInput(int count)
{
    // Zero means that the input is refused, for zero as well as for negative counts. Otherwise the
    // count is capped: 4 stays 4 and 14 becomes 10.
    return count > 0 ? std::min(count, MaximumCabinetsPerPosition) : 0;
}

QString LoudspeakerTableModel::ValueText(Column column, double value, Units::MeasuringUnits units)
{
    // Used for the cells and for the range ends, so that a width measured from RangeEndTexts fits
    // what a cell shows. TellTyped repeats these precisions and has to change with them.
    constexpr int LengthDecimals = 2;
    constexpr int LevelDecimals = 1;
    // The default precision: one decimal of an angle, of a delay in ms.
    constexpr int DefaultPrecision = -1;
    constexpr double MsPerSecond = 1000.0;
    switch (column)
    {
    case Column::CabinetsPerPosition:
        return QString::number(qRound(value));
    case Column::Level:
        return QString::number(value, 'f', LevelDecimals);
    case Column::DelayMs:
        // Delays are kept in seconds: 0.0123 becomes 12.3.
        return QString::number(value * MsPerSecond, 'f', LevelDecimals);
    case Column::PositionX:
    case Column::PositionY:
    case Column::PositionZ:
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, LengthDecimals, true);
    case Column::HorizontalAngle:
    case Column::VerticalAngle:
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Angle, units, DefaultPrecision, true);
    case Column::Delay:
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Time, units, DefaultPrecision, true);
    default:
        return QString();
    }
}

QStringList LoudspeakerTableModel::RangeEndTexts(Column column)
{
    // An angle is taken within a turn, -180 to +180 degrees.
    constexpr double HalfTurn = 180.0;
    std::pair<double, double> ends;
    switch (column)
    {
    case Column::CabinetsPerPosition:
        ends = {1.0, double(MaximumCabinetsPerPosition)};
        break;
    case Column::Level:
        ends = {Loudspeaker::MinimumLevel, Loudspeaker::MaximumLevel};
        break;
    case Column::DelayMs:
    case Column::Delay:
        ends = {Loudspeaker::MinimumDelay, Loudspeaker::MaximumDelay};
        break;
    case Column::PositionX:
    case Column::PositionY:
        ends = {-WorldBounds::WorldHalfWidth, WorldBounds::WorldHalfWidth};
        break;
    case Column::PositionZ:
        ends = {WorldBounds::WorldBottom, WorldBounds::WorldTop};
        break;
    case Column::HorizontalAngle:
    case Column::VerticalAngle:
        ends = {-HalfTurn, HalfTurn};
        break;
    default:
        return {};
    }
    QStringList texts;
    // Both unit systems are formatted because the user may switch between them. Where the units
    // make no difference the texts come out twice and are reduced: the cabinet count gives 1, 10,
    // 1, 10 and ends as 1 and 10.
    for (Units::MeasuringUnits units : {Units::Metric, Units::Imperial})
        texts << ValueText(column, ends.first, units) << ValueText(column, ends.second, units);
    texts.removeDuplicates();
    return texts;
}

void LoudspeakerTableModel::TellTyped(const QModelIndex& index, bool read, double typed)
{
    // Call this after the cabinet has been changed, because the comparison at the end reads the
    // cell again. The argument typed is in the cabinet's own units, such as seconds, and is not
    // used when read is false.
    const QSharedPointer<Loudspeaker> cabinet = CabinetOfRow(index.row());
    if (!cabinet)
        return;
    const auto column = static_cast<Column>(index.column());
    // The editor would keep the typed text over the value the cabinet kept
    // or took; it shows the cabinet's value before the box takes the focus.
    emit EditorUpdateNecessary(cabinet.data(), column);
    if (!read)
    {
        // The message quotes m_typedText, which setData filled for the current edit.
        DoubleSpinBox::TellUnreadable(
            headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), m_typedText, m_app);
        return;
    }
    const auto units = static_cast<Units::MeasuringUnits>(MeasuringUnits());
    // asShown formats a value as ValueText does for the same column. A typed 0.01234 s and a
    // stored 0.0123 s both read 12.3, so rounding for display does not pass for a changed value.
    InputRefusal::ValueText asShown;
    bool angle = false;
    InputRefusal::Limit limit = InputRefusal::Limit::FieldRange;
    switch (column)
    {
    case Column::Level:
        asShown = [](double dB) { return QString::number(dB, 'f', 1); };
        break;
    case Column::DelayMs:
        asShown = [](double seconds) { return QString::number(seconds * 1000.0, 'f', 1); };
        break;
    case Column::PositionX:
    case Column::PositionY:
    case Column::PositionZ:
        asShown = [units](double metres) {
            return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, units, 2, true);
        };
        // Positions are limited by the venue and not by a range of the field, so the message names
        // another limit.
        limit = InputRefusal::Limit::VenueBounds;
        break;
    case Column::Delay:
        asShown = [units](double seconds) {
            return StringHelpers::FormatMeasuringValueWithUnit(seconds, Units::Time, units, -1, true);
        };
        break;
    case Column::HorizontalAngle:
    case Column::VerticalAngle:
        asShown = [units](double degrees) {
            return StringHelpers::FormatMeasuringValueWithUnit(degrees, Units::Angle, units, -1, true);
        };
        angle = true;
        break;
    default:
        // Columns whose handlers do not take part in this comparison get the refreshed editor and
        // no message.
        return;
    }
    // The edit role is read back through data, so the text is that of the value the cabinet holds
    // now, after any limit it applied.
    InputRefusal::TellIfTakenOtherwise(m_app, headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
        typed, data(index, Qt::EditRole).toString(), asShown, angle, limit);
}

// An edit of one cell as setData hands it to its column's handler.
struct LoudspeakerTableModel::CellEdit
{
    // Several members refer to setData's arguments and to m_typedText, and the cabinets are plain
    // pointers. The struct is therefore good for the one handler call and must not be stored.
    const QModelIndex& index;
    const QVariant& value;
    int role;
    Column column;
    Loudspeaker* cabinet;
    // The partner array's cabinet the edit also changes, or null.
    Loudspeaker* partner;
    Units::MeasuringUnits units;
    // The typed text, which Parsed reads as a value of a unit in the
    // project's units.
    const QString& typed;

    double Parsed(Units::Unit unit, bool* ok) const
    {
        // The last argument switches off full circles, so angles are wrapped into one turn.
        // EditAimingOrDelay parses once more with it on, to report what was typed.
        return StringHelpers::ParseMeasuringValue(typed, unit, units, ok, false);
    }
    // Both cabinets of a pair take an edit; the partner may be missing.
    template <typename Apply>
    void Both(const Apply& apply) const
    {
        // The row's cabinet comes first. Handlers that leave the partner alone use the cabinet
        // member directly instead of this helper.
        apply(cabinet);
        if (partner)
            apply(partner);
    }
};

LoudspeakerTableModel::ColumnHandler LoudspeakerTableModel::HandlerOf(Column column)
{
    // Built once on the first call. The empty braces set all entries to null, so a column without
    // an entry, such as the label or the total delay, takes no edit.
    static const std::array<ColumnHandler, size_t(Column::Count)> handlers = [] {
        std::array<ColumnHandler, size_t(Column::Count)> table{};
        const auto set = [&table](Column of, ColumnHandler handler) { table[size_t(of)] = handler; };
        set(Column::Link, &LoudspeakerTableModel::EditLink);
        set(Column::CabinetsPerPosition, &LoudspeakerTableModel::EditCabinetsPerPosition);
        set(Column::Type, &LoudspeakerTableModel::EditType);
        set(Column::Setup, &LoudspeakerTableModel::EditSetup);
        set(Column::Level, &LoudspeakerTableModel::EditLevel);
        set(Column::DelayMs, &LoudspeakerTableModel::EditDelayMs);
        set(Column::Filter1, &LoudspeakerTableModel::EditFilter1);
        set(Column::Filter2, &LoudspeakerTableModel::EditFilter2);
        set(Column::Mute, &LoudspeakerTableModel::EditMute);
        set(Column::Splay, &LoudspeakerTableModel::EditSplay);
        set(Column::PositionX, &LoudspeakerTableModel::EditPosition);
        set(Column::PositionY, &LoudspeakerTableModel::EditPosition);
        set(Column::PositionZ, &LoudspeakerTableModel::EditPosition);
        set(Column::HorizontalAngle, &LoudspeakerTableModel::EditAimingOrDelay);
        set(Column::Delay, &LoudspeakerTableModel::EditAimingOrDelay);
        set(Column::VerticalAngle, &LoudspeakerTableModel::EditAimingOrDelay);
        set(Column::Rotation, &LoudspeakerTableModel::EditRotation);
        set(Column::HfAngle, &LoudspeakerTableModel::EditSplayOfOne);
        set(Column::Tilt, &LoudspeakerTableModel::EditSplayOfOne);
        return table;
    }();
    // There is no range check; setData has already compared the column with Column::Count.
    return handlers[size_t(column)];
}

bool LoudspeakerTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Reports success although nothing is changed. False is kept for a row without a cabinet.
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels || index.column() < 0
        || index.column() >= int(Column::Count))
        return true;
    const int row = index.row();
    // These two shared pointers keep the cabinets alive for the whole call, while the handler
    // works with the plain pointers taken from them.
    const QSharedPointer<Loudspeaker> cabinet = CabinetOfRow(row);
    if (!cabinet)
        return false;
    const auto column = static_cast<Column>(index.column());
    // The splay column pairs cabinets by another rule, so PartnerCabinet has to be told which one
    // applies.
    const QSharedPointer<Loudspeaker> partner = PartnerCabinet(row, column == Column::Splay);
    // Must be set before the handler runs: CellEdit refers to this member, and TellTyped quotes it
    // when the input cannot be read.
    m_typedText = value.toString();
    // The cells no edit reaches take none.
    if (const ColumnHandler handler = HandlerOf(column))
        (this->*handler)(CellEdit{index, value, role, column, cabinet.data(), partner.data(),
            static_cast<Units::MeasuringUnits>(MeasuringUnits()), m_typedText});
    return true;
}

void LoudspeakerTableModel::EditLink(const CellEdit& edit)
{
    Loudspeaker* const cabinet = edit.cabinet;
    const bool linked = edit.value.toBool();
    // An unchanged state returns before SetChanged, so it does not mark the project as changed.
    if (linked == cabinet->IsLinked())
        return;
    // Unlinking needs no check. Linking asks the cabinet whether it fits its source, since type,
    // parameters and the number per amplifier channel have to match.
    if (!linked)
        cabinet->SetLinked(false);
    else if (cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), false))
        cabinet->SetLinked(true);
    else
    {
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Validation"),
            tr("This cabinet cannot be linked. Make sure both cabinets are of the same type, have the same "
               "parameters and the maximum number of cabinets per amplifier channel (%1) is not exceeded.")
                .arg(cabinet->GetMaxLink(false)),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        // The editor already shows the link the user asked for; this sets it back to the cabinet's
        // state.
        emit EditorUpdateNecessary(cabinet, edit.column);
        return;
    }
    m_app->SetChanged(true);
}

void LoudspeakerTableModel::EditCabinetsPerPosition(const CellEdit& edit)
{
    // The editor shows the kept or taken count before the user is told.
    const QVariant& value = edit.value;
    // A text is first read without an application, so that no message appears yet; a number is
    // taken as it is. The result is negative when the text cannot be read.
    const int typed = value.type() == QVariant::String
        ? SourceGroupsUi::ReadTypedCount(nullptr, value.toString(), SourceGroupsUi::CountKind::Cabinets)
        : value.toInt();
    const int count = CabinetsPerPositionFromInput(typed);
    // For a typed 14, the count is 10 and the cabinet is asked to take 10. A typed 0 or an
    // unreadable text leaves the cabinet as it was.
    if (count > 0)
        edit.cabinet->SetCabinetsPerSubArrayPosition(count);
    emit EditorUpdateNecessary(edit.cabinet, edit.column);
    // The same text is read again, this time with the application, to tell the user why it was
    // refused.
    if (typed < 0)
        (void)SourceGroupsUi::ReadTypedCount(m_app, value.toString(), SourceGroupsUi::CountKind::Cabinets);
    else if (count == 0)
        InputRefusal::Tell(
            m_app, tr("Number of cabinets"), tr("A position holds at least one cabinet. Nothing was changed."));
    else
        SourceGroupsUi::TellCountTaken(
            m_app, typed, edit.cabinet->GetCabinetsPerSubArrayPosition(), SourceGroupsUi::CountKind::Cabinets);
}

void LoudspeakerTableModel::EditType(const CellEdit& edit)
{
    QObject* descriptor = edit.value.value<QObject*>();
    // The value arrives as an object pointer and must be among the descriptors allowed at this
    // row. Anything else is ignored without a message.
    if (!descriptor || !m_sourceGroup->GetAllowedLoudspeakerDescriptors(edit.index.row()).contains(descriptor))
        return;
    // The linked cabinets are changed along with each target, since linked cabinets must be of the
    // same type.
    edit.Both([descriptor](Loudspeaker* target) {
        target->SetDescriptor(descriptor, true, true);
        for (Loudspeaker* linked : target->GetLinkedCabinets())
            linked->SetDescriptor(descriptor, true, true);
    });
}

void LoudspeakerTableModel::EditSetup(const CellEdit& edit)
{
    const int id = edit.value.toInt();
    // As with the type, the setup goes to the target and to the cabinets linked to it, in the
    // row's array and in the partner's.
    edit.Both([id](Loudspeaker* target) {
        target->SetLoudspeakerSetupId(LoudspeakerSetupId(id));
        for (Loudspeaker* linked : target->GetLinkedCabinets())
            linked->SetLoudspeakerSetupId(LoudspeakerSetupId(id));
    });
}

void LoudspeakerTableModel::EditLevel(const CellEdit& edit)
{
    bool ok = false;
    // The level is set before TellTyped is called, because that reads the cabinet's value back.
    // When parsing fails the cabinet is left alone and TellTyped reports the text as unreadable.
    const double level = edit.Parsed(Units::Level, &ok);
    if (ok)
        edit.Both([level](Loudspeaker* target) { target->SetLevel(Loudspeaker::TypedLevel(level)); });
    // The level goes to its step without a word; its range is told.
    TellTyped(edit.index, ok, Loudspeaker::LevelOnGrid(level));
}

void LoudspeakerTableModel::EditDelayMs(const CellEdit& edit)
{
    Loudspeaker* const cabinet = edit.cabinet;
    // Step requests come from a control and not from typing: 1 and 2 raise the delay by 0.1 and 1
    // ms, and negative values lower it. They return before TellTyped, so no message follows.
    if (edit.role == TrevaloTables::StepRequestRole)
    {
        double step = 0.0;
        switch (edit.value.toInt())
        {
        case -2:
            step = -CoarseDelayStep;
            break;
        case -1:
            step = -FineDelayStep;
            break;
        case 1:
            step = FineDelayStep;
            break;
        case 2:
            step = CoarseDelayStep;
            break;
        default:
            break;
        }
        cabinet->SetDelay(cabinet->GetDelay() + step);
        return;
    }
    // The value is in seconds although the cell shows milliseconds: for a cell that reads 12.3 the
    // editor has to hand over 0.0123. The partner is not changed in this column.
    cabinet->SetDelay(edit.value.toDouble());
    TellTyped(edit.index, true, edit.value.toDouble());
}

void LoudspeakerTableModel::EditFilter1(const CellEdit& edit)
{
    const QVariant& value = edit.value;
    // Must match the switch that EditData reads for this column.
    const int number = m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource ? 1 : 2;
    int result = -1;
    if (value.type() == QVariant::String)
        result = edit.cabinet->GetSwitchValues(number).indexOf(value.toString());
    if (result < 0)
    {
        // What is not in the list is tried as a number, and what is no number either becomes 0.
        // The two dashes that EditData shows for an unset filter thus lead back to 0, unless the
        // list itself contains them.
        bool isNumber = false;
        const int asNumber = value.toInt(&isNumber);
        result = isNumber ? asNumber : -1;
    }
    result = std::max(result, 0);
    edit.Both([number, result](Loudspeaker* target) { target->SetSwitch(number, result); });
}

void LoudspeakerTableModel::EditFilter2(const CellEdit& edit)
{
    // Groups other than point sources use this same switch for the Filter1 column.
    edit.cabinet->SetSwitch(2, edit.value.toInt());
}

void LoudspeakerTableModel::EditMute(const CellEdit& edit)
{
    edit.cabinet->SetMute(edit.value.toBool());
}

void LoudspeakerTableModel::EditSplay(const CellEdit& edit)
{
    // The partner was chosen by the partner array's own splay rule. The refresh afterwards makes
    // the editor show the angle that the cabinet took, which may differ from the request.
    const double degrees = edit.value.toDouble();
    edit.Both([degrees](Loudspeaker* target) { target->SetSplayAngle(degrees); });
    emit EditorUpdateNecessary(edit.cabinet, edit.column);
}

void LoudspeakerTableModel::EditPosition(const CellEdit& edit)
{
    bool ok = false;
    const double coordinate = edit.Parsed(Units::Length, &ok);
    if (ok)
    {
        const Column column = edit.column;
        // These two helpers read and replace the one coordinate that belongs to the edited column;
        // withAxis works on a copy and leaves the other two as they were.
        auto axisOf = [column](const Point& point) {
            return column == Column::PositionX ? point.x() : column == Column::PositionY ? point.y() : point.z();
        };
        auto withAxis = [column](Point point, double value) {
            if (column == Column::PositionX)
                point.setX(value);
            else if (column == Column::PositionY)
                point.setY(value);
            else
                point.setZ(value);
            return point;
        };
        const Point point = edit.cabinet->GetMountingPoint();
        // Taken before the cabinet is moved, as the old position is needed for the partner's
        // shift.
        const double difference = coordinate - axisOf(point);
        edit.cabinet->SetMountingPoint(withAxis(point, coordinate));
        if (edit.partner)
        {
            // The partner moves by the same distance and does not take over the coordinate. If X
            // goes from 2.0 to 3.5, the difference is 1.5 and a partner at 5.0 goes to 6.5.
            const Point moved = edit.partner->GetMountingPoint();
            edit.partner->SetMountingPoint(withAxis(moved, axisOf(moved) + difference));
        }
    }
    TellTyped(edit.index, ok, coordinate);
}

void LoudspeakerTableModel::EditAimingOrDelay(const CellEdit& edit)
{
    const Column column = edit.column;
    bool ok = false;
    // One handler serves three columns; the column decides the unit here and the setter below.
    // Unlike a position, the parsed value goes to both cabinets unchanged.
    const double parsedValue = edit.Parsed(column == Column::Delay ? Units::Time : Units::Angle, &ok);
    if (ok)
    {
        edit.Both([column, parsedValue](Loudspeaker* target) {
            if (column == Column::HorizontalAngle)
                target->SetHorizontalAngle(parsedValue);
            else if (column == Column::Delay)
                target->SetDelay(parsedValue);
            else
                target->SetVerticalAngle(parsedValue);
        });
    }
    // An angle is told as typed, before it was wrapped into one turn.
    bool read = false;
    // Whether the input was readable is decided by the first parse, in ok; the flag of this second
    // parse is not passed on.
    const double asTyped = column == Column::Delay
        ? parsedValue
        : StringHelpers::ParseMeasuringValue(edit.typed, Units::Angle, edit.units, &read, /*allowFullCircle=*/true);
    TellTyped(edit.index, ok, asTyped);
}

void LoudspeakerTableModel::EditRotation(const CellEdit& edit)
{
    // Applies to the partner too, and the editor is then refreshed with the rotation that the
    // cabinet holds.
    const double degrees = edit.value.toDouble();
    edit.Both([degrees](Loudspeaker* target) { target->SetRotationAngle(degrees); });
    emit EditorUpdateNecessary(edit.cabinet, edit.column);
}

void LoudspeakerTableModel::EditSplayOfOne(const CellEdit& edit)
{
    // Serves HF angle and tilt, which share the splay value. In contrast to EditSplay the partner
    // array is not touched.
    edit.cabinet->SetSplayAngle(edit.value.toDouble());
    emit EditorUpdateNecessary(edit.cabinet, edit.column);
}

QVariant LoudspeakerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bound 23 is the last index of the 24 captions below. A new column needs a caption at its
    // place and a higher bound here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 23)
        return {};
    const bool pointSources = m_sourceGroup && m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource;
    // The order must follow LoudspeakerColumn, because the section number is the index into this
    // list.
    static const char* const captions[] = {"", "GR", "Link", "No.", "Type", "Setup", "Level dB", "Dly/ms", "HFC", "HFA",
        "Mute", "Splay", "Abs.", "Comp.", "X", "Y", "Z", "Horiz.", "Delay", "Total dly.", "Vertical", "Rotation",
        "HF angle", "Tilt"};
    // Point sources use the two filter columns for switches 1 and 2, so their captions replace HFC
    // and HFA.
    if (pointSources && section == int(Column::Filter1))
        return QStringLiteral("Filter 1");
    if (pointSources && section == int(Column::Filter2))
        return QStringLiteral("Filter 2");
    return QString::fromLatin1(captions[section]);
}

bool LoudspeakerTableModel::IsCellEditable(
    int row, TrevaloTables::LoudspeakerColumn column, const QSharedPointer<Loudspeaker>& cabinet) const
{
    // The cabinet may be null, and there may be no group; both are covered by the tests in the
    // cases below. flags turns the answer into the editable flag.
    const Trevalo::SourceGroupType type = m_sourceGroup ? m_sourceGroup->GetType() : Trevalo::SourceGroupUndefined;
    const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
    const bool beamcraft = array && array->IsBeamcraftEnabled();
    const bool towardsEnd = array && RunsTowardsTheEnd(array->GetMounting());
    const bool splayRangeTwo = array && array->GetSplayAngleRange() == 2;
    const bool linked = cabinet && cabinet->IsLinked();
    const bool subArray = type == Trevalo::SourceGroupSubArray;
    const bool pointSources = type == Trevalo::SourceGroupPointSource;
    switch (column)
    {
    case Column::Link:
        // A link joins a cabinet to its neighbour, so the one at the end has nothing to link to.
        // Of 8 cabinets, rows 0 to 6 can be linked when the links run towards the end, and rows 1
        // to 7 otherwise.
        if (array)
            return !beamcraft && (towardsEnd ? row < array->GetLoudspeakerCount() - 1 : row > 0);
        if (pointSources && m_sourceGroup->GetLinkMode() == Trevalo::LinkModeSymmetrical)
        {
            // In a symmetrical group the second half links to the first. With 5 cabinets, rows
            // from 5 - 2 = 3 on are editable and the middle row 2 is not; with 6, rows from 3 on
            // are.
            const int count = m_sourceGroup->GetAllLoudspeakers(true, false).size();
            return row >= count - count / 2;
        }
        if (subArray)
            return cabinet && cabinet->GetLinkingSourceLoudspeaker();
        return row > 0;
    case Column::CabinetsPerPosition:
        return !subArray || (cabinet && !linked && !cabinet->HasFixedCabinetsPerSubArrayPosition());
    case Column::Type:
        // A linked cabinet takes its type from its source and is locked, except in a SUB array
        // that is linked sequentially.
        return cabinet && !beamcraft
            && (!linked || (subArray && m_sourceGroup->GetLinkMode() == Trevalo::LinkModeSequential));
    case Column::Setup:
        return !array || (cabinet && !linked && !beamcraft && !splayRangeTwo);
    case Column::Level:
        return cabinet && !linked;
    case Column::DelayMs:
    case Column::Filter2:
    case Column::Mute:
        // Linked cabinets are locked here for point sources alone; in other groups these cells
        // stay editable.
        return !pointSources || !linked;
    case Column::Filter1:
    {
        if (!array)
            return true;
        const Project_Interface* project = m_app->GetProject();
        // For arrays the filter can be edited only while the project's air absorption is on. A
        // missing project, service provider or settings object counts as off.
        const QSharedPointer<ProjectSettings> settings = project && project->GetProjectServiceProvider()
            ? project->GetProjectServiceProvider()->GetProjectSettings()
            : nullptr;
        return cabinet && !linked && !beamcraft && settings && settings->GetAirAbsorption();
    }
    case Column::Splay:
        // Follows the link column: the splay lies between two cabinets, so the cabinet at the open
        // end has none to edit.
        return cabinet && !beamcraft && (towardsEnd ? row < rowCount() - 1 : row > 0);
    case Column::PositionX:
    case Column::PositionY:
    case Column::PositionZ:
    case Column::HorizontalAngle:
    case Column::Delay:
    case Column::Rotation:
        return !subArray || !linked;
    case Column::VerticalAngle:
        return pointSources;
    case Column::HfAngle:
    {
        // DescriptorOf accepts null, so a row without a cabinet ends here as not editable.
        const LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(cabinet.data());
        return descriptor && descriptor->GetName() != QLatin1String(ModelWithoutHfAngle);
    }
    case Column::Tilt:
    {
        if (!cabinet || !cabinet->GetDescriptor())
            return false;
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
        // The series decides for each descriptor whether a point source can be tilted.
        return series && series->SupportsPointSourceTiltAngle(cabinet->GetDescriptor());
    }
    default:
        return false;
    }
}

Qt::ItemFlags LoudspeakerTableModel::flags(const QModelIndex& index) const
{
    // The empty area below the rows takes drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags notEditable = Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    // A disabled row loses editing and dragging but can still be selected and still takes drops.
    if (index.row() < 0 || index.row() >= rowCount() || !RowIsEnabled(index.row()))
        return notEditable;
    // The same cabinet as data and setData take: in a SUB array with
    // stacked cabinets the complete list would name another one.
    const QSharedPointer<Loudspeaker> cabinet = CabinetOfRow(index.row());
    const Qt::ItemFlags movable = notEditable | Qt::ItemIsDragEnabled;
    return IsCellEditable(index.row(), static_cast<Column>(index.column()), cabinet) ? movable | Qt::ItemIsEditable
                                                                                     : movable;
}

void LoudspeakerTableModel::SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group)
{
    m_sourceGroup = group;
    const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
    if (array && array->IsBeamcraftEnabled())
    {
        // Works on the rows present at this moment. InsertRows enters new rows as enabled, so the
        // rows must be in the model before this call for the lock to reach them.
        for (int row = 0; row < rowCount(); ++row)
            SetRowIsEnabled(row, false);
    }
}

QSharedPointer<SourceGroup_Abstract> LoudspeakerTableModel::GetSourceGroup() const
{
    return m_sourceGroup;
}

void LoudspeakerTableModel::Reset()
{
    // The flags are keyed by row id, so they are cleared together with the rows they belong to.
    m_enabledRows.clear();
    UniqueIdTableModel::Reset();
}

bool LoudspeakerTableModel::InsertRows(int row, int count, const QStringList& ids, const QModelIndex& parent)
{
    // The base class inserts first; a refused insertion leaves the flags untouched. The list of
    // ids must hold at least count entries.
    if (!UniqueIdTableModel::InsertRows(row, count, ids, parent))
        return false;
    for (int i = 0; i < count; ++i)
        m_enabledRows.insert(ids.at(i), true);
    return true;
}

bool LoudspeakerTableModel::removeRow(int row, const QModelIndex& parent)
{
    // Read before the base class removes the row, because afterwards the same row number stands
    // for another id or for none.
    const QString id = m_rowIds.value(row);
    if (!UniqueIdTableModel::removeRow(row, parent))
        return false;
    m_enabledRows.remove(id);
    return true;
}

bool LoudspeakerTableModel::RowIsEnabled(int row) const
{
    if (m_enabledRows.isEmpty() || row < 0 || row >= m_rowIds.size())
        return false;
    // The lookup goes by id, so a flag stays with its cabinet when the rows change their order. An
    // id without an entry counts as disabled.
    return m_enabledRows.value(m_rowIds.at(row), false);
}

void LoudspeakerTableModel::SetRowIsEnabled(int row, bool enabled)
{
    // An id that InsertRows has not entered is ignored, so this call does not create entries.
    if (row < 0 || row >= rowCount() || !m_enabledRows.contains(m_rowIds.at(row)))
        return;
    m_enabledRows.insert(m_rowIds.at(row), enabled);
}

bool LoudspeakerTableModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // An ignored drop counts as handled, as Qt expects.
    if (action == Qt::IgnoreAction)
        return true;
    const QList<int> rows = DraggedRows(data);
    if (rows.isEmpty())
        return false;
    // The destination comes from the mime data and not from the row argument, which serves only
    // the permission check above.
    const int target = DropTarget(data);
    if (!m_sourceGroup)
        return false;
    if (action == Qt::CopyAction)
    {
        int copies = 0;
        for (int dragged : rows)
        {
            // A copy may also go behind the last row, hence the target may equal rowCount here. A
            // move needs an existing row.
            if (target < 0 || target > rowCount())
                return false;
            // Each copy inserted at the target pushes the rows from there on down by one. When
            // rows 4 and 5 are copied to 2, the first comes from 4 and the second from 5 + 1 = 6;
            // rows above the target keep their numbers.
            m_sourceGroup->AddLoudspeaker(dragged < target ? dragged : dragged + copies, target);
            ++copies;
        }
    }
    else if (action == Qt::MoveAction)
    {
        if (target < 0 || target >= rowCount())
            return false;
        SourceGroup_Abstract* group = m_sourceGroup.data();
        // The two move methods see the group only through this function, so they work on row
        // numbers and know nothing of cabinets.
        const MoveFunction move = [group](int from, int to) { group->MoveLoudspeaker(from, to); };
        if (group->IsSymmetric())
        {
            auto mirrorRowOf = [group](int row) {
                // The list is fetched on each call because every move changes the order. The
                // result is -1 for a cabinet without a mirror.
                const QList<QSharedPointer<Loudspeaker>> all = group->GetAllLoudspeakers(false, false);
                const QSharedPointer<Loudspeaker> mirror = group->GetSymmetricIndexLoudspeaker(all.value(row));
                return mirror ? all.indexOf(mirror) : -1;
            };
            MoveSymmetric(rows, target, group->GetAllLoudspeakers(false, false).size(), mirrorRowOf, move);
        }
        else
            MovePlain(rows, target, move);
    }
    // Called once after the whole drop, not after each single move.
    m_sourceGroup->LoudspeakerOrderUpdate();
    return true;
}

void LoudspeakerTableModel::MovePlain(QList<int> rows, int target, const MoveFunction& move)
{
    for (int i = 0; i < rows.size(); ++i)
    {
        if (rows.at(i) == target)
            continue;
        move(rows.at(i), target);
        // Taking a row out above the target moves the rows in between up by one, so the remaining
        // numbers are lowered. With rows 0 and 1 going to 3, the first move is 0 to 3 and the
        // second row is now also at 0, so it too moves from 0 to 3 and lands behind the first.
        if (rows.at(i) < target)
        {
            for (int& other : rows)
            {
                if (other < target)
                    --other;
            }
        }
        // Rows that come from below the target line up one after the other. Rows 2 and 3 going to
        // 0 are moved as 2 to 0 and then 3 to 1, which keeps their order.
        if (i + 1 < rows.size() && rows.at(i + 1) > target)
            ++target;
    }
}

void LoudspeakerTableModel::MoveSymmetric(
    QList<int> rows, int target, int count, const std::function<int(int row)>& mirrorRowOf, const MoveFunction& move)
{
    if (rows.isEmpty())
        return;
    // A selection in a symmetrical group holds mirrored pairs. Sorting and keeping the first half
    // leaves one of each pair, and the mirror is moved with it: rows 0 and 7 of 8 leave row 0.
    std::sort(rows.begin(), rows.end());
    rows = rows.mid(0, HalfRoundedUp(rows.size()));
    const int half = HalfRoundedUp(count);
    // A selection wholly in the second half changes nothing.
    if (rows.first() >= half)
        return;
    int reference = rows.first();
    if (rows.last() < target)
    {
        // For a move downwards the target is the place behind which the row leaves a gap, so it is
        // lowered by one and measured from the last row. For row 0 dropped at 2 this gives target
        // 1 and distance 1.
        --target;
        reference = rows.last();
    }
    // The target must stay in the first half, which includes the middle row of an odd count. A
    // drop on the row's own place ends here as well.
    if (target >= half || target == reference)
        return;
    const int distance = target - reference;
    for (int j = 0; j < rows.size(); ++j)
    {
        // The mirror is looked up before the row moves, while the row number still names the right
        // cabinet.
        const int mirror = mirrorRowOf(rows.at(j));
        move(rows.at(j), rows.at(j) + distance);
        if (mirror >= 0)
        {
            // The mirror goes the opposite way. In a group of 8, row 0 moves to 1 and its mirror
            // from 7 to 6.
            int destination = mirror - distance;
            // With 7 cabinets the middle row is 3. If row 2 moves there, its mirror at 4 would be
            // sent to 3 as well and push it out again; it is sent to 4 instead.
            if (destination == half - 1)
                destination = half;
            move(mirror, destination);
        }
        if (rows.at(j) < target)
        {
            for (int& other : rows)
            {
                if (other < target)
                    --other;
            }
        }
    }
}
