/*
 * Carries values between the cabinets an editor holds and its line edits, and works out how wide
 * the cabinet table's columns and the fields above them must be. For display, ShowCabinetsValue
 * compares the cabinets, turns the result into text and puts it in the field with signals blocked.
 * An edit runs the other way, from LineEdit::ValueChanged through EditCabinets to SetValue, and
 * the cabinets' change signals then lead through FollowCabinetValues back to a show. ValueOf and
 * SetValue work in model units throughout; only the texts depend on the project's units. The width
 * functions all draw on the ValueColumns table and on the extras that MeasureColumnExtras returns.
 */
#include "SourceGroups/UI/CabinetEditorSupport.h"

#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/WorldBounds.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FieldWidth.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/LineEdit.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace CabinetEditors
{
namespace
{
// StepCabinets leaves linked cabinets out for these two quantities only. Positions and angles are
// stepped on a linked cabinet like on any other.
bool IsLevelOrDelay(Quantity quantity)
{
    return quantity == Quantity::Level || quantity == Quantity::Delay;
}

// Walks up the linking chain from the cabinet until a source is found among the held ones. With C
// linked to B, B linked to A, and A and C held, B is passed over and A is found, so C counts as
// following although its direct source is not held.
bool FollowsHeldCabinet(const Loudspeaker& cabinet, const QList<QSharedPointer<Loudspeaker>>& held)
{
    // Starts with the cabinet itself, so that links running in a ring end the walk instead of
    // repeating it forever.
    QList<const Loudspeaker*> visited{&cabinet};
    const Loudspeaker* current = &cabinet;
    while (current->IsLinked())
    {
        const Loudspeaker* source = current->GetLinkingSourceLoudspeaker().data();
        if (!source || visited.contains(source))
            return false;
        for (const QSharedPointer<Loudspeaker>& other : held)
        {
            if (other.data() == source)
                return true;
        }
        visited.append(source);
        current = source;
    }
    return false;
}

// The unit the typed text is parsed in. EditCabinets also uses Units::Angle to tell which entries
// need the full-turn check. The three coordinates fall to the default.
Units::Unit UnitOf(Quantity quantity)
{
    switch (quantity)
    {
    case Quantity::Level:
        return Units::Level;
    case Quantity::Delay:
        return Units::Time;
    case Quantity::HorizontalAngle:
    case Quantity::VerticalAngle:
        return Units::Angle;
    default:
        return Units::Length;
    }
}

// Takes the units as a parameter instead of reading the settings, because FieldRangeEndTexts needs
// the same text in both systems whatever the project uses. Only the coordinates depend on them.
QString FieldTextIn(Units::MeasuringUnits units, Quantity quantity, double value)
{
    constexpr int LengthDecimals = 2;
    constexpr int AngleDecimals = 2;
    switch (quantity)
    {
    case Quantity::Level:
        return QString::number(value, 'f', 1);
    case Quantity::Delay:
        // The model keeps seconds and the field shows milliseconds: 0.0125 becomes "12.5".
        return QString::number(value * 1000.0, 'f', 1);
    case Quantity::X:
    case Quantity::Y:
    case Quantity::Z:
        return StringHelpers::FormatMeasuringValue(value, Units::Length, units, LengthDecimals);
    case Quantity::HorizontalAngle:
    case Quantity::VerticalAngle:
        return QString::number(value, 'f', AngleDecimals);
    }
    return QString();
}

using Column = TrevaloTables::LoudspeakerColumn;

// A column of typed values and the editor's field above it, with their
// widths as the table and the editors' forms lay them out.
struct ValueColumn
{
    Trevalo::SourceGroupType type;
    Column column;
    // Both widths are in pixels, before any extra. The field is 10 narrower than its column,
    // except for DelayMs, where a field of 44 stands in a column of 98.
    int columnWidth;
    int fieldWidth;
};

constexpr Trevalo::SourceGroupType PointSources = Trevalo::SourceGroupPointSource;
constexpr Trevalo::SourceGroupType Subs = Trevalo::SourceGroupSubArray;
// Type and column together are the key and must occur once, as FindValueColumn returns the first
// match. Point sources have their delay in DelayMs, SUB arrays in Delay. A pair that is not listed
// has no designed width, is not measured and gets no extra of its own.
const ValueColumn ValueColumns[] = {{PointSources, Column::Level, 60, 50}, {PointSources, Column::DelayMs, 98, 44},
    {PointSources, Column::PositionX, 66, 56}, {PointSources, Column::PositionY, 66, 56},
    {PointSources, Column::PositionZ, 66, 56}, {PointSources, Column::HorizontalAngle, 58, 48},
    {PointSources, Column::VerticalAngle, 58, 48}, {Subs, Column::CabinetsPerPosition, 31, 21},
    {Subs, Column::Level, 60, 50}, {Subs, Column::PositionX, 66, 56}, {Subs, Column::PositionY, 66, 56},
    {Subs, Column::HorizontalAngle, 58, 48}, {Subs, Column::Delay, 70, 60}};

// The result points into the static table, so it stays valid. It is null for a pair without an
// entry, such as PositionZ of a SUB array.
const ValueColumn* FindValueColumn(Trevalo::SourceGroupType type, Column column)
{
    for (const ValueColumn& entry : ValueColumns)
    {
        if (entry.type == type && entry.column == column)
            return &entry;
    }
    return nullptr;
}

// The texts the editor's field above the column shows at the ends of the
// range, in metric and in imperial units.
QStringList FieldRangeEndTexts(Trevalo::SourceGroupType type, Column column)
{
    Quantity quantity = Quantity::Level;
    switch (column)
    {
    // A count has no Quantity, so this case returns before the ranges below are chosen.
    case Column::CabinetsPerPosition:
        // A count as the cells show it.
        return LoudspeakerTableModel::RangeEndTexts(column);
    case Column::Level:
        quantity = Quantity::Level;
        break;
    case Column::DelayMs:
    case Column::Delay:
        quantity = Quantity::Delay;
        break;
    case Column::PositionX:
        quantity = Quantity::X;
        break;
    case Column::PositionY:
        quantity = Quantity::Y;
        break;
    case Column::PositionZ:
        quantity = Quantity::Z;
        break;
    case Column::HorizontalAngle:
        quantity = Quantity::HorizontalAngle;
        break;
    case Column::VerticalAngle:
        quantity = Quantity::VerticalAngle;
        break;
    default:
        return {};
    }
    constexpr double HalfTurn = 180.0;
    // The range of both angles, which stays unless one of the branches below replaces it.
    std::pair<double, double> ends{-HalfTurn, HalfTurn};
    if (quantity == Quantity::Level)
        ends = {Loudspeaker::MinimumLevel, Loudspeaker::MaximumLevel};
    else if (quantity == Quantity::Delay)
        ends = {Loudspeaker::MinimumDelay, Loudspeaker::MaximumDelay};
    else if (quantity == Quantity::X || quantity == Quantity::Y)
        ends = {-WorldBounds::WorldHalfWidth, WorldBounds::WorldHalfWidth};
    else if (quantity == Quantity::Z)
        ends = {WorldBounds::WorldBottom, WorldBounds::WorldTop};
    QStringList texts;
    // Gives four texts: the lower and upper end in metric, then both in imperial.
    for (Units::MeasuringUnits units : {Units::Metric, Units::Imperial})
        texts << FieldTextIn(units, quantity, ends.first) << FieldTextIn(units, quantity, ends.second);
    // The SUB editor's angle reads with its unit after an edit, as the
    // table's cells show it.
    if (type == Trevalo::SourceGroupSubArray && quantity == Quantity::HorizontalAngle)
        texts << LoudspeakerTableModel::RangeEndTexts(column);
    // Levels, delays and angles read the same in both systems, so their four texts shrink to two
    // here and nothing is measured twice.
    texts.removeDuplicates();
    return texts;
}
} // namespace

double ValueOf(const Loudspeaker& cabinet, Quantity quantity)
{
    switch (quantity)
    {
    case Quantity::Level:
        return cabinet.GetLevel();
    case Quantity::Delay:
        return cabinet.GetDelay();
    case Quantity::X:
        return cabinet.GetMountingPoint().x();
    case Quantity::Y:
        return cabinet.GetMountingPoint().y();
    case Quantity::Z:
        return cabinet.GetMountingPoint().z();
    case Quantity::HorizontalAngle:
        return cabinet.GetHorizontalAngle();
    case Quantity::VerticalAngle:
        return cabinet.GetVerticalAngle();
    }
    return 0.0;
}

// The cases that change a coordinate break and reach SetMountingPoint at the end. The others
// return before it, so that setting a level, delay or angle does not also write the mounting
// point. The cabinet may hold a value other than the one given, so callers that need the result
// read it back with ValueOf.
void SetValue(Loudspeaker& cabinet, Quantity quantity, double value)
{
    // Read in full first, so that the two coordinates not being edited are written back as they
    // were.
    Point point = cabinet.GetMountingPoint();
    switch (quantity)
    {
    case Quantity::Level:
        cabinet.SetLevel(value);
        return;
    case Quantity::Delay:
        cabinet.SetDelay(value);
        return;
    case Quantity::X:
        point.setX(value);
        break;
    case Quantity::Y:
        point.setY(value);
        break;
    case Quantity::Z:
        point.setZ(value);
        break;
    case Quantity::HorizontalAngle:
        cabinet.SetHorizontalAngle(value);
        return;
    case Quantity::VerticalAngle:
        cabinet.SetVerticalAngle(value);
        return;
    }
    cabinet.SetMountingPoint(point);
}
double StepOf(Quantity quantity, bool coarse)
{
    switch (quantity)
    {
    case Quantity::Level:
        return coarse ? 1.0 : 0.5;
    case Quantity::Delay:
        // In seconds: 1 ms or 0.1 ms. The fine step equals the last decimal a delay field shows,
        // so each one is visible.
        return coarse ? 0.001 : 0.0001;
    case Quantity::X:
    case Quantity::Y:
    case Quantity::Z:
    case Quantity::HorizontalAngle:
    case Quantity::VerticalAngle:
        return coarse ? 1.0 : 0.1;
    }
    return 0.0;
}

// Steps from each cabinet's own value, so differences between the cabinets survive as long as none
// meets a bound: levels of -3 and -5 with a coarse step up become -2 and -4. Null entries are
// skipped.
bool StepCabinets(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Quantity quantity, int direction, LinkedCabinets linked)
{
    if (cabinets.isEmpty())
        return false;
    // The step size is settled once before the loop, so one click moves every cabinet by the same
    // amount.
    const double step = direction * StepOf(quantity, UiUtilities::IsCoarseStep());
    // A copy: the setters' signals may hand the editor a new list.
    const QList<QSharedPointer<Loudspeaker>> held = cabinets;
    bool levelMoved = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : held)
    {
        if (!cabinet)
            continue;
        if (IsLevelOrDelay(quantity) && cabinet->IsLinked()
            && (linked == LinkedCabinets::LeftOut || FollowsHeldCabinet(*cabinet, held)))
            continue;
        const double before = ValueOf(*cabinet, quantity);
        SetValue(*cabinet, quantity, before + step);
        // The level is read back instead of assumed, because the setter may have held it at its
        // bound. One cabinet that moved is enough. If all were held or left out, the click does
        // not count as a change.
        levelMoved = levelMoved || ValueOf(*cabinet, quantity) != before;
    }
    return quantity != Quantity::Level || levelMoved;
}

bool IsTripleTypeName(const QString& name)
{
    return name.startsWith(QLatin1String("3x"), Qt::CaseSensitive);
}

// "3xABC VAV" becomes "ABC". A name without the "3x" prefix is returned whole, even if it contains
// " VAV".
QString TypeEntryText(const QString& name)
{
    if (!IsTripleTypeName(name))
        return name;
    return name.mid(2).remove(QStringLiteral(" VAV"));
}

// The entries must not be null, as each is read without a check. An empty list gives 0.0 without
// the mark. Levels of -3, -3 and -6 with the third cabinet as representative give -6 marked as
// different; without a representative the first value, -3, is used.
FieldValue CompareCabinets(const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QSharedPointer<Loudspeaker>& representative, const std::function<double(const Loudspeaker&)>& read)
{
    FieldValue shown;
    if (cabinets.isEmpty())
        return shown;
    const double reference = read(*cabinets.first());
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const double value = read(*cabinet);
        // The first cabinet is compared with itself too, so even a single cabinet whose value is
        // NaN is marked as different.
        if (std::isnan(value) || std::isnan(reference) || value != reference)
            shown.different = true;
    }
    shown.value = shown.different && representative ? read(*representative) : reference;
    return shown;
}

QString FieldText(const ApplicationExtended_Interface* application, Quantity quantity, double value)
{
    return FieldTextIn(ToolkitSettings::Current().GetMeasuringUnits(), quantity, value);
}

void ShowInField(LineEdit* field, bool different, const QString& text)
{
    // ConnectValueFields has ValueChanged write to every held cabinet, so a text that is only
    // being shown must not go out as an entry.
    const QSignalBlocker blocker(field);
    field->setText(text);
    // The flags are set in both cases, so a mark from an earlier show is cleared once the values
    // agree.
    field->SetStateFlags(different ? Trevalo::StateFlags(Trevalo::DifferentValues) : Trevalo::StateFlags());
}

void ShowCabinetsValue(const ApplicationExtended_Interface* application, LineEdit* field,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QSharedPointer<Loudspeaker>& representative,
    Quantity quantity, const QList<QSharedPointer<Loudspeaker>>& symmetricGroup)
{
    // With no cabinets held the field keeps its last text and mark; it is not emptied here.
    if (!field || cabinets.isEmpty())
        return;
    const auto read = [quantity](const Loudspeaker& cabinet) { return ValueOf(cabinet, quantity); };
    QList<QSharedPointer<Loudspeaker>> compared = cabinets;
    // Only y and the horizontal angle change sign across the symmetry axis. The other quantities
    // are compared directly.
    if (!symmetricGroup.isEmpty() && (quantity == Quantity::Y || quantity == Quantity::HorizontalAngle))
    {
        for (QSharedPointer<Loudspeaker>& cabinet : compared)
            cabinet = ComparedForMirroredValues(symmetricGroup, cabinet);
    }
    // Only the mark is kept from this result, since its value may be a partner's. With y of 3, 1,
    // -1 and -3 and just the last cabinet held, the comparison reads 3 while the field has to show
    // -3.
    FieldValue shown = CompareCabinets(compared, representative, read);
    // The field shows the held cabinets' own values, not their partners'.
    shown.value = read(shown.different && representative ? *representative : *cabinets.first());
    ShowInField(field, shown.different, FieldText(application, quantity, shown.value));
}

// Parses, writes to the cabinets, shows the value they took and only then tells the user about a
// difference. A refused or unreadable entry skips the writing but still gets its text replaced by
// the stored value.
void EditCabinets(ApplicationExtended_Interface* application, LineEdit* field,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Quantity quantity,
    const std::function<QString(const Loudspeaker&)>& writeBack)
{
    if (cabinets.isEmpty())
        return;
    // Kept before the field is rewritten below, because the messages need the text as it was
    // entered.
    const QString typed = field->text();
    bool ok = false;
    double value = StringHelpers::ParseMeasuringValue(
        typed, UnitOf(quantity), ToolkitSettings::Current().GetMeasuringUnits(), &ok, /*allowFullCircle=*/false);
    // Such an angle does parse, so ok alone would let it through to the cabinets.
    const bool refusedAngle = ok && UnitOf(quantity) == Units::Angle && DoubleSpinBox::IsAngleBeyondFullTurn(typed);
    // A copy: the cabinets' signals may hand the editor a new list.
    const QList<QSharedPointer<Loudspeaker>> held = cabinets;
    // A level goes to its step without a word; its range is told.
    const double asTyped = quantity == Quantity::Level ? Loudspeaker::LevelOnGrid(value) : value;
    if (ok && !refusedAngle)
    {
        if (quantity == Quantity::Level)
            value = Loudspeaker::TypedLevel(value);
        // Linked cabinets are not left out as in StepCabinets: the value is absolute, so writing
        // it to a cabinet and to its source cannot add up.
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            SetValue(*cabinet, quantity, value);
        application->SetChanged(true);
    }
    {
        // The text comes from the first cabinet after the setters ran, so it shows what was taken,
        // not what was typed. Blocking the signals keeps it from starting another edit.
        const QSignalBlocker blocker(field);
        field->setText(
            writeBack ? writeBack(*held.first()) : FieldText(application, quantity, ValueOf(*held.first(), quantity)));
    }
    // Tested before ok, because a refused angle has ok set and would otherwise be treated as
    // taken.
    if (refusedAngle)
        DoubleSpinBox::TellAngleRefused(field, typed, application);
    else if (!ok)
        DoubleSpinBox::TellUnreadable(field, typed, application);
    else if (!writeBack)
    {
        const bool position = quantity == Quantity::X || quantity == Quantity::Y || quantity == Quantity::Z;
        // Has to follow the write-back, since field->text() is now the value taken, to be held
        // against asTyped. With a writeBack this step is left out, as the text is then not in
        // FieldText's form.
        InputRefusal::TellIfTakenOtherwise(
            application, field, asTyped, field->text(),
            [application, quantity](double shown) { return FieldText(application, quantity, shown); },
            UnitOf(quantity) == Units::Angle,
            position ? InputRefusal::Limit::VenueBounds : InputRefusal::Limit::FieldRange);
    }
}

void ConnectValueFields(QObject* editor, ApplicationExtended_Interface* application, const QList<ValueField>& fields,
    const QList<QSharedPointer<Loudspeaker>>* held)
{
    // The entry is captured by copy because the list may be gone when the signal comes. held is
    // captured as a pointer and read at each edit, so a list replaced later is picked up. Call
    // this once for a field, or each entry is handled twice.
    for (const ValueField& entry : fields)
        QObject::connect(entry.field, &LineEdit::ValueChanged, editor, [application, entry, held] {
            EditCabinets(application, entry.field, *held, entry.quantity, entry.writeBack);
        });
}

void FollowCabinetValues(QObject* editor, Loudspeaker* cabinet, const std::function<void(QList<Quantity>)>& show)
{
    // The outer lambda runs only during this call and may capture by reference. The inner one
    // outlives it and needs its own copies of show and quantities.
    const auto follow = [&](auto signal, QList<Quantity> quantities) {
        QObject::connect(cabinet, signal, editor, [show, quantities] { show(quantities); });
    };
    follow(&Loudspeaker::LevelChanged, {Quantity::Level});
    follow(&Loudspeaker::DelayChanged, {Quantity::Delay});
    follow(&Loudspeaker::MountingPointChanged, {Quantity::X, Quantity::Y, Quantity::Z});
    follow(&Loudspeaker::HorizontalAngleChanged, {Quantity::HorizontalAngle});
    follow(&Loudspeaker::VerticalAngleChanged, {Quantity::VerticalAngle});
}

void ShowFieldValues(const ApplicationExtended_Interface* application, const QList<ValueField>& fields,
    const QList<Quantity>& quantities, const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QSharedPointer<Loudspeaker>& representative, const QList<QSharedPointer<Loudspeaker>>& symmetricGroup)
{
    for (const ValueField& entry : fields)
    {
        // Fields of other quantities are left alone, so a text being typed into X is not
        // overwritten when only a level changes.
        if (quantities.contains(entry.quantity))
            ShowCabinetsValue(application, entry.field, cabinets, representative, entry.quantity, symmetricGroup);
    }
}

QList<Quantity> QuantitiesOf(const QList<ValueField>& fields)
{
    QList<Quantity> quantities;
    for (const ValueField& entry : fields)
        quantities << entry.quantity;
    return quantities;
}

ColumnExtras MeasureColumnExtras(
    ApplicationExtended_Interface* application, Trevalo::SourceGroupType type, QWidget* context)
{
    ColumnExtras extras;
    // A type without value columns gets an empty map, for which every lookup gives an extra of 0,
    // and no widgets are built.
    if (std::none_of(std::begin(ValueColumns), std::end(ValueColumns),
            [type](const ValueColumn& entry) { return entry.type == type; }))
        return extras;
    // The cells' editors take their look from the cabinet table they are
    // in, the fields theirs from the editor: a table and a field of each
    // under context stand in for them.
    QTableView table(context);
    table.setProperty("customStyle", QLatin1String(CabinetTableStyleClass));
    LineEdit field(context);
    field.setProperty("customStyle", QStringLiteral("lineEditKelvonDefault"));
    // Declared after the table, which is passed as its parent, so that it is destroyed first. In
    // the reverse order a parent that deletes its children would leave this pointer to delete the
    // delegate again.
    std::unique_ptr<DigitalDelegate> delayMs;
    for (const ValueColumn& entry : ValueColumns)
    {
        if (entry.type != type)
            continue;
        int cell = 0;
        if (entry.column == Column::DelayMs)
        {
            delayMs.reset(NewDelayMsDelegate(application, &table));
            cell = delayMs->EditorWidth(table.viewport(), Units::Time);
        }
        else
        {
            cell = LineEditDelegate::EditorWidth(table.viewport(), LoudspeakerTableModel::RangeEndTexts(entry.column));
        }
        const int fieldNeeded = FieldWidth::Needed(&field, FieldRangeEndTexts(type, entry.column));
        // The larger shortfall of cell and field counts, and a column never shrinks here. With a
        // column of 60 and a field of 50, a cell needing 64 and a field needing 57 give max(0, 4,
        // 7) = 7, so they become 67 and 57.
        extras.insert(entry.column, std::max({0, cell - entry.columnWidth, fieldNeeded - entry.fieldWidth}));
    }
    if (type == Trevalo::SourceGroupSubArray)
    {
        // The SUB-array panel keeps its width: the type column and the type
        // box above it give what the others grow, as far as the narrower
        // type column (of the symmetrical link mode) can.
        constexpr int MostTheTypeGives = 40;
        // Widening is summed before the type column is inserted, so it covers the value columns
        // alone. If they grow by 30, the type gives 30 and the total is 0. If they grow by 55, it
        // gives 40 and the panel's form has to take the other 15.
        extras.insert(Column::Type, -std::min(Widening(extras), MostTheTypeGives));
    }
    return extras;
}

int Widening(const ColumnExtras& extras)
{
    return std::accumulate(extras.cbegin(), extras.cend(), 0);
}

int DesignedColumnWidth(Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column)
{
    const ValueColumn* entry = FindValueColumn(type, column);
    return entry ? entry->columnWidth : 0;
}

int DesignedFieldWidth(Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column)
{
    const ValueColumn* entry = FindValueColumn(type, column);
    return entry ? entry->fieldWidth : 0;
}

void FitFieldToColumn(
    QWidget* field, Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column, const ColumnExtras& extras)
{
    // A field whose column has no entry keeps its width; the designed width of 0 would make it
    // vanish.
    if (field && FindValueColumn(type, column))
        field->setFixedWidth(DesignedFieldWidth(type, column) + extras.value(column));
}

QList<int> GapsAroundColumns(const QList<TrevaloTables::LoudspeakerColumn>& columns, const ColumnExtras& extras)
{
    QList<int> gaps;
    for (int i = 0; i <= columns.size(); ++i)
        gaps << 0;
    for (int i = 0; i < columns.size(); ++i)
    {
        const int extra = extras.value(columns.at(i));
        // Neighbouring columns share the gap between them, hence the adding up. An odd pixel goes
        // behind the column, so nothing is lost: extras of 7 and 4 give gaps of 3, 6 and 2,
        // together 11.
        gaps[i] += extra / 2;
        gaps[i + 1] += extra - extra / 2;
    }
    return gaps;
}

void SetGap(QSpacerItem* gap, int width)
{
    // The height stays as it was. A spacer that is already in a layout takes its new size only
    // when that layout is invalidated, which is left to the caller.
    if (gap)
        gap->changeSize(width, gap->sizeHint().height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
}

DigitalDelegate* NewDelayMsDelegate(ApplicationExtended_Interface* application, QWidget* parent)
{
    constexpr unsigned int DelayFieldWidth = 67;
    constexpr double MsPerSecond = 1000.0;
    // The bounds are kept in seconds and turned into milliseconds here, because the cells hold
    // milliseconds.
    return new DigitalDelegate(application, parent, /*formatWithUnits=*/false, DelayFieldWidth,
        Loudspeaker::MinimumDelay * MsPerSecond, Loudspeaker::MaximumDelay * MsPerSecond);
}

QSharedPointer<Loudspeaker> ComparedForMirroredValues(
    const QList<QSharedPointer<Loudspeaker>>& all, const QSharedPointer<Loudspeaker>& cabinet)
{
    const int index = all.indexOf(cabinet);
    const int count = all.size();
    // Index i mirrors index count - 1 - i; the middle one of an odd count
    // is its own partner.
    const int firstMirrored = (count + 1) / 2;
    // With five cabinets, index 3 goes to 1 and 4 to 0, while 2 stands for itself. With four, 2
    // goes to 1 and 3 to 0. A cabinet that is not in the list has index -1 and so is returned
    // unchanged.
    return index >= firstMirrored ? all.at(count - 1 - index) : cabinet;
}
} // namespace CabinetEditors
