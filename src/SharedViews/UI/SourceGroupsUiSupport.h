#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Controller/Units.h"

#include <QByteArray>
#include <QList>
#include <QModelIndexList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class ApplicationExtended_Interface;
class MainArrayController;
class MainWindow_Interface;
class QComboBox;
class QMimeData;
class QWidget;

// Small pieces the source-group and cabinet tables share.
namespace SourceGroupsUi
{
// The day form of an icon ends in "_day.svg"; night takes the plain file.
QString DayNightIcon(bool dayMode, const QString& nightIcon);
// The icon in the look in force (ToolkitSettings).
QString DayNightIcon(const QString& nightIcon);
// Icons of the tables are drawn at 16 x 16 pixels.
QPixmap IconPixmap(const QString& path);
// Empty for a type without a picture.
QString TypeIcon(Trevalo::SourceGroupType type);
// The short word of a main array's mounting ("flown hor."), as the panels
// and printouts show it (not translated); empty outside the mountings.
QString MountingText(int mounting);
// The y of a main array as every panel and printout shows it and a user
// types it: a pair's distance from the centre line (its halves hang at
// -y and +y), a single array's own y.
double PositionY(const MainArrayController& array);
// The rigging-load lamp of a main array from its highest loads in per cent
// of the permitted ones (BGV rules, normal rules). A load that could not
// be computed (a negative figure) must never look safe.
enum class LoadLamp
{
    None,
    Warning,
    Error,
    NotComputable
};
LoadLamp LoadLampOf(double bgvPercent, double normalPercent);
// A count typed into a panel: of cabinets, or of SUB-array positions.
enum class CountKind
{
    Cabinets,
    Positions
};
// The count the text names, or -1 when the text is no whole number or a
// negative one: the user is then told why (a warning through the
// application's message box) and nothing is to change. Call it after the
// field shows the model's count again, so that the message cannot find the
// refused text still in the field.
int ReadTypedCount(ApplicationExtended_Interface* application, const QString& text, CountKind kind);
// Tells the user that the typed CPL is none of the values the cabinets
// offer (as they write them); nothing was changed.
void TellCplRefused(ApplicationExtended_Interface* application, const QString& typed, const QStringList& offered);
// The CPL position typed in a panel's field, when it is one of the
// positions the cabinets' switch offers (the numbers the field shows,
// written as it writes them: "2", not "+2" nor the "2 dB" of the
// position's description); otherwise none, and the user is told.
std::optional<int> ReadTypedCpl(
    ApplicationExtended_Interface* application, const QString& text, const QList<int>& offered);
// The entry of a box of quarter turns (its entries' data 0, 90, 180 and
// 270 degrees) that an angle typed on it names, taken modulo a turn;
// none, after the user was told why, for an unreadable text, an angle of
// more than a turn or one that is no quarter turn.
std::optional<int> TypedQuarterTurn(ApplicationExtended_Interface* application, const QComboBox* box,
    const QString& typed, Units::MeasuringUnits units);
// The entry of a box of splay angles (its entries' data in degrees) that
// an angle typed on it names; none, after the user was told why (and
// which angles there are), for an unreadable text, an angle of more than
// a turn or one the box does not offer.
std::optional<int> TypedSplayAngle(ApplicationExtended_Interface* application, const QComboBox* box,
    const QString& typed, Units::MeasuringUnits units);
// The lowest and highest value of the coupling table's low or mid scale,
// lowest first (the mid scale runs the other way).
std::pair<double, double> CouplingTableEnds(bool low);
// Tells the user that a typed coupling value lies outside the coupling
// table (typed, lowest and highest as the field shows them); nothing was
// changed.
void TellCouplingRefused(
    ApplicationExtended_Interface* application, const QString& typed, const QString& lowest, const QString& highest);
// The signal level typed into a level field: its leading number (a unit
// typed after it, "dBu", is ignored; a decimal comma is taken), when it
// lies within the levels the signal takes; otherwise none, and why holds
// what to tell (kept is the level that stays, as the fields show it).
std::optional<double> ReadTypedSignalLevel(
    const QString& text, Units::MeasuringUnits units, const QString& kept, QString* why);
// Says what the chosen Beamcraft slot lacks (its data, a venue changed
// since: warning) in a note under the slot box's row, its first paragraph
// wrapped to the row's width and the whole in its tooltip, rather than in
// a box at each choice; an empty warning hides the note.
void ShowSlotWarning(QComboBox* box, const QString& warning);
// The name a splay box's refusal is told under, in a panel's row and in a
// table's cell alike.
QString SplayAngleField();
// Tells the user that the typed splay is none of the entries of the box
// (the splays its rigging hardware or its cabinets offer), as any box
// tells a value it does not offer; nothing was changed.
void TellSplayRefused(ApplicationExtended_Interface* application, const QString& typed, const QComboBox* offering);
// Tells the user when the group took another count than the one typed
// because of its limits; nothing when the two agree.
void TellCountTaken(ApplicationExtended_Interface* application, int typed, int taken, CountKind kind);
// Where the function group's number starts on its lamp, so that one and
// two digits stand centred.
int FunctionGroupNumberX(int number);
// Drag payloads: signed 32-bit rows, big-endian, each row once in the
// order the indexes first name it.
QByteArray PackRows(const QModelIndexList& indexes);
QByteArray PackTarget(int row);
QList<int> ReadRows(const QByteArray& payload);
// 0 when the payload is missing or too short.
int ReadTarget(const QByteArray& payload);
// Where a row dragged within a table lands: the target row and the edge
// of the hovered row at which the line is drawn (TrevaloTables::
// DropIndicatorDrawing). A move gives the index the dragged row will have,
// a copy the index it is inserted at; a move onto a neighbour swaps the
// two wherever the pointer is in that row. hoveredRow is the last row and
// hoverRect empty while the pointer is below the rows.
struct DropTarget
{
    int row = -1;
    int edge = -1;
};
DropTarget FindDropTarget(
    Qt::DropAction action, int draggedRow, int hoveredRow, int rowCount, const QRect& hoverRect, const QPoint& pointer);
// Runs the drag of rows with the data (the drag owns it): a half-
// transparent bar as wide as the view follows the pointer.
void RunRowDrag(QWidget* view, QMimeData* data, bool dayMode, Qt::DropActions actions);
// Null before the main window exists.
MainWindow_Interface* MainWindowOf(const ApplicationExtended_Interface* application);
} // namespace SourceGroupsUi
