/*
 * Supplies the source-group tables and panels with free functions for icons, texts, reading typed
 * values and dragging rows. Most of the readers of typed input tell the user why a value is
 * refused before they return -1 or nothing, so a caller just leaves its data as it was;
 * ReadTypedSignalLevel hands the reason back instead. Both angle readers first pass through
 * TypedAngle and then look for the matching entry of their combo box. For drags, PackRows and
 * PackTarget write the payloads that ReadRows and ReadTarget read back, so each pair must keep the
 * same format.
 */
#include "SharedViews/UI/SourceGroupsUiSupport.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/WidgetTypes.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/IconPixmaps.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QIODevice>
#include <QIcon>
#include <QSet>
#include <QBoxLayout>
#include <QComboBox>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace SourceGroupsUi
{
// Puts "_day" before the extension in day mode: "a.svg" becomes "a_day.svg". A path without a
// lower-case ".svg" ending, the empty one included, comes back unchanged, so each icon passed here
// needs its day twin in the resources.
QString DayNightIcon(bool dayMode, const QString& nightIcon)
{
    if (!dayMode || !nightIcon.endsWith(QLatin1String(".svg")))
        return nightIcon;
    QString day = nightIcon;
    day.insert(day.size() - 4, QLatin1String("_day"));
    return day;
}

// Reads the mode at the moment of the call; a path kept by the caller does not follow a later
// change of mode.
QString DayNightIcon(const QString& nightIcon)
{
    return DayNightIcon(ToolkitSettings::Current().IsDayMode(), nightIcon);
}

QPixmap IconPixmap(const QString& path)
{
    return IconPixmaps::Of(path, 16);
}

// A type not listed here gives an empty path, not a placeholder icon.
QString TypeIcon(Trevalo::SourceGroupType type)
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return QStringLiteral(":/Resources/kelvonSourcesArrays.svg");
    case Trevalo::SourceGroupPointSource:
        return QStringLiteral(":/Resources/kelvonSourcesPointSource.svg");
    case Trevalo::SourceGroupSubArray:
        return QStringLiteral(":/Resources/kelvonSourcesSubArray.svg");
    case Trevalo::SourceGroupAdditionalAmplifier:
        return QStringLiteral(":/Resources/kelvonSourcesAdditionalAmplifiers.svg");
    default:
        return QString();
    }
}

// A pair is given by its distance from the centre line, so an origin at y = -4 reads as 4; a
// single array keeps its sign.
double PositionY(const MainArrayController& array)
{
    const double y = array.GetOrigin().y();
    return array.IsPair() ? std::abs(y) : y;
}

// Takes a plain int, so a value outside the listed mountings is possible and gives an empty text.
// These words do not go through translation, unlike the messages below.
QString MountingText(int mounting)
{
    switch (mounting)
    {
    case Trevalo::MountingFlown:
        return QStringLiteral("flown");
    case Trevalo::MountingStacked:
        return QStringLiteral("stacked");
    case Trevalo::MountingFlownHorizontal:
        return QStringLiteral("flown hor.");
    case Trevalo::MountingStackedHorizontal:
        return QStringLiteral("stacked hor.");
    case Trevalo::MountingStackedCart:
        return QStringLiteral("stacked cart");
    case Trevalo::MountingFlownInstall:
        return QStringLiteral("flown install");
    default:
        return QString();
    }
}

// The BGV load decides first: at 100 % or less no lamp shows, whatever the normal load is. Above
// it the normal load picks the severity: 110 and 95 give Warning, 110 and 105 give Error. Exactly
// 100 still counts as within the limit.
LoadLamp LoadLampOf(double bgvPercent, double normalPercent)
{
    constexpr double limit = 100.0;
    // A negative percentage stands for a load that could not be computed; it has to be caught
    // first, or it would pass as a load below the limit.
    if (bgvPercent < 0.0 || normalPercent < 0.0)
        return LoadLamp::NotComputable;
    if (bgvPercent <= limit)
        return LoadLamp::None;
    return normalPercent <= limit ? LoadLamp::Warning : LoadLamp::Error;
}

namespace
{
// The text for cabinets or for positions, translated.
QString ForKind(CountKind kind, const char* cabinets, const char* positions)
{
    // The text arrives in a variable, which the translation tools cannot collect, so callers must
    // mark both literals with QT_TRANSLATE_NOOP under this same context.
    return QCoreApplication::translate("SourceGroupsUi", kind == CountKind::Cabinets ? cabinets : positions);
}
} // namespace

// Returns the count, zero included, or -1 after telling which of three things was wrong: empty,
// not a whole number, or negative. Without an application the refusal is silent, but -1 still
// comes back, so callers must test for it before using the count.
int ReadTypedCount(ApplicationExtended_Interface* application, const QString& text, CountKind kind)
{
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    // The conversion also fails for a number too large for an int, so 99999999999 is told as not
    // being a whole number.
    const int count = trimmed.toInt(&isNumber, 10);
    if (isNumber && count >= 0)
        return count;
    QString why;
    if (trimmed.isEmpty())
        why = ForKind(kind,
            QT_TRANSLATE_NOOP(
                "SourceGroupsUi", "The field is empty: enter a whole number of cabinets. Nothing was changed."),
            QT_TRANSLATE_NOOP(
                "SourceGroupsUi", "The field is empty: enter a whole number of positions. Nothing was changed."));
    else if (!isNumber)
        why = ForKind(kind,
            QT_TRANSLATE_NOOP("SourceGroupsUi", "\"%1\" is not a whole number of cabinets. Nothing was changed."),
            QT_TRANSLATE_NOOP("SourceGroupsUi", "\"%1\" is not a whole number of positions. Nothing was changed."))
                  .arg(trimmed);
    else
        why = ForKind(kind,
            QT_TRANSLATE_NOOP("SourceGroupsUi", "A number of cabinets cannot be negative (%1). Nothing was changed."),
            QT_TRANSLATE_NOOP("SourceGroupsUi", "A number of positions cannot be negative (%1). Nothing was changed."))
                  .arg(trimmed);
    if (application)
        application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning,
            ForKind(kind, QT_TRANSLATE_NOOP("SourceGroupsUi", "Number of cabinets"),
                QT_TRANSLATE_NOOP("SourceGroupsUi", "Number of positions")),
            why, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
    return -1;
}

// Both values go into one arg call, which fills the places in a single pass; chained calls would
// replace a "%2" that the user happened to type.
void TellCplRefused(ApplicationExtended_Interface* application, const QString& typed, const QStringList& offered)
{
    if (!application)
        return;
    application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning,
        QCoreApplication::translate("SourceGroupsUi", "CPL"),
        QCoreApplication::translate(
            "SourceGroupsUi", "\"%1\" is not a CPL value of these cabinets; they offer %2. Nothing was changed.")
            .arg(typed.trimmed(), offered.join(QStringLiteral(", "))),
        ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// Accepts only an offered value written just as the number prints: "5" passes, with or without
// blanks around it, while "05" and "+5" are refused even where 5 is offered.
std::optional<int> ReadTypedCpl(
    ApplicationExtended_Interface* application, const QString& text, const QList<int>& offered)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (isNumber && text.trimmed() == QString::number(value) && offered.contains(value))
        return value;
    // With nothing offered there is no list to name in the message, so the text is refused without
    // a word.
    if (!offered.isEmpty())
    {
        QStringList positions;
        for (const int position : offered)
            positions << QString::number(position);
        TellCplRefused(application, text, positions);
    }
    return std::nullopt;
}

namespace
{
// The degrees an angle typed on a box of angles names, or nothing where it
// lies past a full turn or cannot be read, each told as the angle fields
// tell it.
std::optional<double> TypedAngle(
    ApplicationExtended_Interface* application, const QComboBox* box, const QString& typed, Units::MeasuringUnits units)
{
    // Checked before parsing so that an angle past a full turn gets its own message and not the
    // one for unreadable text.
    if (DoubleSpinBox::IsAngleBeyondFullTurn(typed))
    {
        DoubleSpinBox::TellAngleRefused(box, typed, application);
        return std::nullopt;
    }
    bool ok = false;
    const double degrees =
        StringHelpers::ParseMeasuringValue(typed, Units::Angle, units, &ok, /*allowFullCircle=*/true);
    if (!ok)
    {
        DoubleSpinBox::TellUnreadable(box, typed, application);
        return std::nullopt;
    }
    return degrees;
}
} // namespace

// Returns the index of the box's entry, not the angle. The entries must hold their angles in
// degrees as item data, from 0 up to but not including 360, since the typed angle is brought into
// that range before the search.
std::optional<int> TypedQuarterTurn(
    ApplicationExtended_Interface* application, const QComboBox* box, const QString& typed, Units::MeasuringUnits units)
{
    constexpr double FullTurn = 360.0;
    constexpr double QuarterTurn = 90.0;
    const std::optional<double> angle = TypedAngle(application, box, typed, units);
    if (!angle)
        return std::nullopt;
    const double degrees = *angle;
    // fmod keeps the sign of its first operand, so a turn is added and the remainder taken again:
    // -90 stays -90, becomes 270 and stays 270, while 360 ends as 0.
    const double direction = std::fmod(std::fmod(degrees, FullTurn) + FullTurn, FullTurn);
    const int index = box ? box->findData(direction) : -1;
    // Both tests are needed: 45 is no quarter turn, and a quarter turn may still be absent from
    // the box.
    if (std::fmod(direction, QuarterTurn) != 0.0 || index < 0)
    {
        InputRefusal::Tell(application,
            InputRefusal::FieldName(box, QCoreApplication::translate("SourceGroupsUi", "Rotation")),
            QCoreApplication::translate("SourceGroupsUi",
                "%1° is not a rotation of the layout: it turns by quarter turns, 0°, 90°, 180° or 270°. "
                "Nothing was changed.")
                .arg(typed.trimmed()));
        return std::nullopt;
    }
    return index;
}

// Returns the index of the first entry that matches the typed angle by its data or by its text. If
// an entry holds 0.25 and shows 0.3, typing either one selects it.
std::optional<int> TypedSplayAngle(
    ApplicationExtended_Interface* application, const QComboBox* box, const QString& typed, Units::MeasuringUnits units)
{
    const std::optional<double> angle = TypedAngle(application, box, typed, units);
    if (!angle)
        return std::nullopt;
    const double degrees = *angle;
    // As the box shows its angles: a typed angle names the entry it reads
    // as (the data may hold more decimals than the entry shows).
    constexpr double SameAngle = 1e-6;
    for (int index = 0; box && index < box->count(); ++index)
    {
        bool read = false;
        // The shown text is read in the same units as the typed one; the item data is compared as
        // degrees without conversion.
        const double shown = StringHelpers::ParseMeasuringValue(
            box->itemText(index), Units::Angle, units, &read, /*allowFullCircle=*/true);
        if (std::abs(box->itemData(index).toDouble() - degrees) < SameAngle
            || (read && std::abs(shown - degrees) < SameAngle))
            return index;
    }
    TellSplayRefused(application, typed, box);
    return std::nullopt;
}

// Gives the lower and the upper end in dB of the low or mid table, whichever way the table's
// positions run.
std::pair<double, double> CouplingTableEnds(bool low)
{
    CouplingFilterProvider& couplings = CouplingFilterProvider::GetInstance();
    const QPair<int, int> range = low ? couplings.GetLowRange() : couplings.GetMidRange();
    const auto dBOf = [low](int position) {
        return low ? CouplingFilterProvider::ConvertFromLowIndex(position)
                   : CouplingFilterProvider::ConvertFromMidIndex(position);
    };
    // minmax returns references to the two temporaries, which are copied into the returned pair of
    // doubles within this statement. Keeping its result in an auto variable first would leave the
    // references dangling.
    return std::minmax(dBOf(range.first), dBOf(range.second));
}

void TellCouplingRefused(
    ApplicationExtended_Interface* application, const QString& typed, const QString& lowest, const QString& highest)
{
    InputRefusal::Tell(application, QCoreApplication::translate("SourceGroupsUi", "Contour coupling"),
        QCoreApplication::translate(
            "SourceGroupsUi", "%1 lies outside the coupling table (%2 to %3). Nothing was changed.")
            .arg(typed, lowest, highest));
}

// Returns the level, both bounds included, or nothing with the reason in why. The function shows
// no message itself; kept is the present level as text and is used only in the wording. The caller
// may pass a null why.
std::optional<double> ReadTypedSignalLevel(
    const QString& text, Units::MeasuringUnits units, const QString& kept, QString* why)
{
    // Takes just the number at the start, with a point or a comma, so "12,5 dBu" is read as "12,5"
    // and whatever follows it is ignored. Without a number ok stays false and the text is refused.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d+(?:[.,]\\d*)?|[+-]?[.,]\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    bool ok = false;
    const double level =
        match.hasMatch() ? StringHelpers::ParseMeasuringValue(match.captured(1), Units::Level, units, &ok, false) : 0.0;
    QString refusal;
    if (!ok || !std::isfinite(level))
        refusal = QCoreApplication::translate(
            "SourceGroupsUi", "\"%1\" is not a level. Type a number of dBu; the signal level stays %2 dBu.")
                      .arg(text, kept);
    // The view manager would bound the level; a typed one outside is
    // refused instead.
    else if (level < ViewManager::MinimumSignalLevel || level > ViewManager::MaximumSignalLevel)
        refusal = QCoreApplication::translate(
            "SourceGroupsUi", "The signal level lies from %1 to %2 dBu; the signal level stays %3 dBu.")
                      .arg(QString::number(ViewManager::MinimumSignalLevel, 'f', 1),
                          QString::number(ViewManager::MaximumSignalLevel, 'f', 1), kept);
    // Written on success too, which clears a reason left from an earlier call.
    if (why)
        *why = refusal;
    if (!refusal.isEmpty())
        return std::nullopt;
    return level;
}

void ShowSlotWarning(QComboBox* box, const QString& warning)
{
    // The note lies under the line that holds the box, across the column
    // that line lies in, and wraps to its width: beside the box, in a
    // narrow dock, it reached past the panel's edge.
    QWidget* line = box ? box->parentWidget() : nullptr;
    QBoxLayout* column = nullptr;
    // Climbs from the box's parent until a widget is found that lies directly in a top-to-bottom
    // layout of its own parent. Column is reset on each miss, so it is null after the loop unless
    // such a line was found; a null box ends the same way.
    for (; line && line->parentWidget(); line = line->parentWidget())
    {
        column = qobject_cast<QBoxLayout*>(line->parentWidget()->layout());
        if (column && column->direction() == QBoxLayout::TopToBottom && column->indexOf(line) >= 0)
            break;
        column = nullptr;
    }
    if (!column)
        return;
    // The note is found again by this name, so boxes whose lines share a parent need different
    // object names or they would share one note.
    const QString name = box->objectName() + QStringLiteral("Warning");
    auto* note = line->parentWidget()->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    // No label is made until there is a first warning to show.
    if (!note && warning.isEmpty())
        return;
    if (!note)
    {
        note = new QLabel(line->parentWidget());
        note->setObjectName(name);
        // Plain text keeps characters such as "<" in a warning from being taken as markup.
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
        // Its text starts where the line's caption does.
        if (const auto* caption = line->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            note->setIndent(caption->indent());
        column->insertWidget(column->indexOf(line) + 1, note);
    }
    // The warning's first paragraph shows, the whole in its tooltip.
    const QString whole = QString(warning).replace(QStringLiteral(" \n"), QStringLiteral(" "));
    // A blank before a line break marks a mere wrap and was joined above; a bare break ends the
    // paragraph. "A \nB\nC" shows "A B" and has both paragraphs in the tooltip, while a single
    // paragraph gets no tooltip.
    const QString first = whole.section(QLatin1Char('\n'), 0, 0);
    note->setText(first);
    note->setToolTip(first == whole ? QString() : whole);
    // An empty warning hides the note but keeps it for the next one.
    note->setVisible(!warning.isEmpty());
}

QString SplayAngleField()
{
    return QCoreApplication::translate("SourceGroupsUi", "Splay angle");
}

void TellSplayRefused(ApplicationExtended_Interface* application, const QString& typed, const QComboBox* offering)
{
    if (!application || !offering)
        return;
    ComboBox::TellNotOffered(
        application, InputRefusal::FieldName(offering, SplayAngleField()), typed, ComboBox::OfferedInWords(*offering));
}

// Tells that a count was adjusted, not refused: typed 30 and taken 24 reads "at most 24", typed 0
// and taken 1 reads "at least 1". Equal counts need no message.
void TellCountTaken(ApplicationExtended_Interface* application, int typed, int taken, CountKind kind)
{
    if (typed == taken || !application)
        return;
    const QString text = typed > taken
        ? ForKind(kind,
            QT_TRANSLATE_NOOP("SourceGroupsUi", "The number of cabinets can be at most %1 here; %1 was taken."),
            QT_TRANSLATE_NOOP("SourceGroupsUi", "The number of positions can be at most %1 here; %1 was taken."))
        : ForKind(kind,
            QT_TRANSLATE_NOOP("SourceGroupsUi", "The number of cabinets must be at least %1 here; %1 was taken."),
            QT_TRANSLATE_NOOP("SourceGroupsUi", "The number of positions must be at least %1 here; %1 was taken."));
    application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation,
        ForKind(kind, QT_TRANSLATE_NOOP("SourceGroupsUi", "Number of cabinets"),
            QT_TRANSLATE_NOOP("SourceGroupsUi", "Number of positions")),
        text.arg(taken), ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// Numbers from 10 on are wider and so start further left, at 4 instead of 6.
int FunctionGroupNumberX(int number)
{
    return number < 10 ? 6 : 4;
}

// Writes each row once as a 32-bit integer, in the order in which the rows first appear. No valid
// index gives an empty payload, which ReadRows turns into an empty list.
QByteArray PackRows(const QModelIndexList& indexes)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    QSet<int> written;
    for (const QModelIndex& index : indexes)
    {
        // A selected row usually brings one index per column, so repeats are skipped.
        if (!index.isValid() || written.contains(index.row()))
            continue;
        written.insert(index.row());
        stream << qint32(index.row());
    }
    return payload;
}

QByteArray PackTarget(int row)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << qint32(row);
    return payload;
}

QList<int> ReadRows(const QByteArray& payload)
{
    QList<int> rows;
    QDataStream stream(payload);
    while (!stream.atEnd())
    {
        qint32 row = 0;
        stream >> row;
        // A payload that ends inside a value stops here, keeping the rows read before: 10 bytes
        // give two rows, and the last two bytes are dropped.
        if (stream.status() != QDataStream::Ok)
            break;
        rows << row;
    }
    return rows;
}

// A payload too short to hold a row gives 0, which looks the same as a packed row 0.
int ReadTarget(const QByteArray& payload)
{
    QDataStream stream(payload);
    qint32 row = 0;
    stream >> row;
    return stream.status() == QDataStream::Ok ? row : 0;
}

DropTarget FindDropTarget(
    Qt::DropAction action, int draggedRow, int hoveredRow, int rowCount, const QRect& hoverRect, const QPoint& pointer)
{
    DropTarget result;
    const bool move = action == Qt::MoveAction;
    const bool copy = action == Qt::CopyAction;
    // A row moved onto itself goes nowhere, so the default target is returned; a copy may land on
    // its own source.
    if (!copy && hoveredRow == draggedRow)
        return result;
    // Next to the dragged row, one edge of the neighbour is where that row already lies. The far
    // edge is therefore used wherever the pointer is, so that moving onto a neighbour always
    // changes places with it.
    if (move && hoveredRow == draggedRow - 1)
        result = {hoveredRow, TrevaloTables::DropIndicatorTop};
    else if (move && hoveredRow == draggedRow + 1)
        result = {hoveredRow, TrevaloTables::DropIndicatorBottom};
    else
    {
        // QRect's bottom is the last pixel inside, hence the + 1 for the height. For a row from 48
        // to 71 half is 12: y up to 59 means the top edge, from 60 on the bottom edge. An odd
        // height leaves one middle pixel for the branches after these two.
        const int half = (hoverRect.bottom() + 1 - hoverRect.top()) / 2;
        if (pointer.y() - hoverRect.top() < half)
            result = {hoveredRow, TrevaloTables::DropIndicatorTop};
        else if (hoverRect.bottom() - pointer.y() < half)
            result = {hoveredRow, TrevaloTables::DropIndicatorBottom};
        else if (hoverRect.contains(pointer, true))
            result = {hoveredRow, TrevaloTables::DropIndicatorTop};
        else
            result = {move ? rowCount - 1 : (copy ? rowCount : hoveredRow), TrevaloTables::DropIndicatorBottom};
    }
    // Turns the edge into the row's index after the move. Dragging row 5 below row 2 gives 3.
    // Dragging row 1 above row 4 gives 3 as well, because taking row 1 out shifts the rows after
    // it up by one.
    if (move)
    {
        if (hoveredRow < draggedRow && result.edge == TrevaloTables::DropIndicatorBottom)
            ++result.row;
        else if (result.edge == TrevaloTables::DropIndicatorTop && hoveredRow >= draggedRow)
            --result.row;
    }
    else if (copy && result.edge == TrevaloTables::DropIndicatorBottom && hoveredRow >= draggedRow)
        ++result.row;
    return result;
}

// Returns only when the drag has ended, by a drop or a cancel, and does not report which. Events
// are handled meanwhile, so the model may have changed by the time the caller goes on.
void RunRowDrag(QWidget* view, QMimeData* data, bool dayMode, Qt::DropActions actions)
{
    constexpr int barHeight = 26;
    // The format needs an alpha channel, since the bar is filled half transparent to let the rows
    // under it show.
    QImage bar(view->width(), barHeight, QImage::Format_ARGB32);
    bar.fill(dayMode ? QColor(102, 102, 102, 127) : QColor(115, 140, 155, 127));
    auto* drag = new QDrag(view);
    drag->setPixmap(QPixmap::fromImage(bar));
    // The drag takes ownership of the data; the caller must not delete it.
    drag->setMimeData(data);
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(actions, Qt::MoveAction);
}

// Null without an application, and also when its main window does not offer this interface, so
// callers must check the result.
MainWindow_Interface* MainWindowOf(const ApplicationExtended_Interface* application)
{
    return application ? qobject_cast<MainWindow_Interface*>(application->GetMainWindow()) : nullptr;
}
} // namespace SourceGroupsUi
