#pragma once

#include "Common/Controller/Common.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <functional>

class ApplicationExtended_Interface;
class DigitalDelegate;
class LineEdit;
class Loudspeaker;
class QObject;
class QSpacerItem;
class QWidget;

// What the cabinet editors of the point-source and SUB-array panels share:
// the relative steps and the comparison of the held cabinets' values.
namespace CabinetEditors
{
// The style sheet's class of the cabinet tables (the Sources page's tables
// of cabinets, the rigging plot's of a point-source group), which their
// cells' editors take their look from.
inline constexpr char CabinetTableStyleClass[] = "tableViewKelvonCabinets";

enum class Quantity
{
    Level,
    Delay,
    X,
    Y,
    Z,
    HorizontalAngle,
    VerticalAngle
};

// How a step treats a linked cabinet, whose level and delay follow its
// linking source.
enum class LinkedCabinets
{
    // Every linked cabinet is left out of level and delay steps.
    LeftOut,
    // A linked cabinet is left out of level and delay steps only when a
    // cabinet up its linking chain is stepped too: it takes that one's new
    // value, and stepping it as well would move it twice.
    LeftOutWithTheirSource,
};

double ValueOf(const Loudspeaker& cabinet, Quantity quantity);
// A coordinate is set by writing the whole mounting point back.
void SetValue(Loudspeaker& cabinet, Quantity quantity, double value);

// The step in model units (dB, s, m, degrees), whatever the display units.
double StepOf(Quantity quantity, bool coarse);
// Adds direction (+1 or -1) times the step to each cabinet's own value,
// walking a copy of the list. True when the click counts as a change: for
// the level only when a level moved (the model may hold it at a bound),
// for the others whenever the list is not empty.
bool StepCabinets(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Quantity quantity, int direction, LinkedCabinets linked);

// The entry of a cabinet type in a type box: "3x" models are shown by the
// model name alone, without the prefix and the " VAV".
QString TypeEntryText(const QString& name);
bool IsTripleTypeName(const QString& name);

// What a field shows for the held cabinets: the first cabinet's value when
// every compared value equals it exactly (NaN never does), otherwise the
// representative's value marked as different.
struct FieldValue
{
    double value = 0.0;
    bool different = false;
};
FieldValue CompareCabinets(const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QSharedPointer<Loudspeaker>& representative, const std::function<double(const Loudspeaker&)>& read);

// The text a value field shows, without unit: a level with one decimal,
// a delay in milliseconds with one decimal, a length in the project's
// units and an angle, each with two.
QString FieldText(const ApplicationExtended_Interface* application, Quantity quantity, double value);

// The point-source and SUB-array panels show an absolute editor's fields
// (and the relative editor's step buttons) above the cabinet table, each
// inside the column of its quantity. Those columns and fields have a
// designed width and grow where the ends of their range (in metric and in
// imperial units, in the font and style they get under context) need more,
// the field by as much as its column, so that they still line up.
using ColumnExtras = QMap<TrevaloTables::LoudspeakerColumn, int>;
// How much each column of a typed value grows in the table of type; in a
// SUB array's the type column gives back what they grow (a negative extra).
ColumnExtras MeasureColumnExtras(
    ApplicationExtended_Interface* application, Trevalo::SourceGroupType type, QWidget* context);
// What the columns grow by together, which the panel's form grows by.
int Widening(const ColumnExtras& extras);
// The widths as designed: of the table's column, and of the editor's field
// above it (0 where the editor has none).
int DesignedColumnWidth(Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column);
int DesignedFieldWidth(Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column);
// Gives the field its designed width plus its column's extra.
void FitFieldToColumn(
    QWidget* field, Trevalo::SourceGroupType type, TrevaloTables::LoudspeakerColumn column, const ColumnExtras& extras);
// A relative editor's gaps: gap i lies before the step buttons of column i
// and gap i + 1 after them (columns.size() + 1 gaps); each grows by half
// the extra of the column on either side, so that the buttons stay in the
// middle of their column. What each gap grows by.
QList<int> GapsAroundColumns(const QList<TrevaloTables::LoudspeakerColumn>& columns, const ColumnExtras& extras);
// Sets a fixed gap of the row of a relative editor to width.
void SetGap(QSpacerItem* gap, int width);
// The delegate of the point-source table's delay cells in ms.
DigitalDelegate* NewDelayMsDelegate(ApplicationExtended_Interface* application, QWidget* parent);

// Shows the held cabinets' value of the quantity in the field (see
// CompareCabinets). symmetricGroup is the full list of cabinets (or
// positions) of a symmetric group, whose mirrored half is compared through
// its partners for y and the horizontal angle; empty otherwise.
void ShowCabinetsValue(const ApplicationExtended_Interface* application, LineEdit* field,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QSharedPointer<Loudspeaker>& representative,
    Quantity quantity, const QList<QSharedPointer<Loudspeaker>>& symmetricGroup);

// Writes the text into the field with its signals blocked and sets or
// clears its different-values mark.
void ShowInField(LineEdit* field, bool different, const QString& text);

// The edit of a value field: the text parsed as the quantity in the
// project's units goes, adjusted (a level by Loudspeaker::TypedLevel), to
// every held cabinet and marks the project changed; a text that does not
// parse changes nothing. Either way
// the field then shows the first cabinet's value, as FieldText gives it
// unless writeBack is given.
void EditCabinets(ApplicationExtended_Interface* application, LineEdit* field,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Quantity quantity,
    const std::function<QString(const Loudspeaker&)>& writeBack = {});

// A value field of an absolute editor and the quantity it edits, with what
// it shows after an edit as EditCabinets takes it.
struct ValueField
{
    LineEdit* field = nullptr;
    Quantity quantity = Quantity::Level;
    std::function<QString(const Loudspeaker&)> writeBack;
};
// Hands each field's entered value to EditCabinets over the cabinets held
// at that moment (*held, which the editor owns; it lives as long as the
// connections, which editor owns).
void ConnectValueFields(QObject* editor, ApplicationExtended_Interface* application, const QList<ValueField>& fields,
    const QList<QSharedPointer<Loudspeaker>>* held);
// Calls show with the quantities whose value a change of the cabinet
// moves (all three coordinates with its mounting point), while the cabinet
// and the editor live; disconnecting the cabinet from the editor ends it.
void FollowCabinetValues(QObject* editor, Loudspeaker* cabinet, const std::function<void(QList<Quantity>)>& show);
// Shows the held cabinets' value (ShowCabinetsValue) in each of the fields
// whose quantity is one of quantities.
void ShowFieldValues(const ApplicationExtended_Interface* application, const QList<ValueField>& fields,
    const QList<Quantity>& quantities, const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QSharedPointer<Loudspeaker>& representative, const QList<QSharedPointer<Loudspeaker>>& symmetricGroup);
// The quantities of the fields, in their order: what a full show covers.
QList<Quantity> QuantitiesOf(const QList<ValueField>& fields);

// In a symmetric group the cabinets of the mirrored half (indexes from
// (count + 1) / 2 on) have the negated y and horizontal angle of their
// partner in the first half, so for these two quantities a held cabinet is
// compared through that partner: the two middle cabinets of an even group
// agree. A cabinet of the first half, and one not in the list, stand for
// themselves.
QSharedPointer<Loudspeaker> ComparedForMirroredValues(
    const QList<QSharedPointer<Loudspeaker>>& all, const QSharedPointer<Loudspeaker>& cabinet);
} // namespace CabinetEditors
