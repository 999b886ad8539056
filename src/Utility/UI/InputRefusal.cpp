/*
 * Finds the name the user sees for an input field and tells, in a message box, when input was
 * refused or taken as another value. FieldName tries a table cell's column title first, then
 * labels, layouts and accessible names from the field outwards, and last a header in line with it.
 * TakenOtherwise compares texts: the typed value, formatted as the field would show it, against
 * what the field shows. An empty string means no caption or nothing to tell, and the next step
 * goes by that.
 */
#include "Utility/UI/InputRefusal.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/StringHelpers.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTreeView>
#include <QVector>

#include <functional>

#include <algorithm>
#include <cmath>

namespace
{
void Show(ApplicationExtended_Interface* application, ApplicationExtended_Interface::MessageBoxIcon icon,
    const QString& title, const QString& text)
{
    // Without an application from the caller the toolkit's own is used; if there is none either,
    // no box appears.
    if (!application)
        application = ToolkitSettings::Current().GetApplication();
    if (application)
        application->ShowMessageBox(
            icon, title, text, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// A value on the edge between two shown texts counts as either: a model
// value mapped through an element's frame may differ in its last bits.
bool ShowsValue(const QString& shown, double value, const InputRefusal::ValueText& asShown)
{
    // Relative above 1, absolute below: 1000 is also tried 0.000001 to either side. With one
    // decimal shown, 0.25 thus matches both 0.2 and 0.3.
    const double nudge = 1e-9 * std::max(1.0, std::abs(value));
    for (const double candidate : {value, value - nudge, value + nudge})
        if (asShown(candidate) == shown)
            return true;
    return false;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("InputRefusal", text);
}
} // namespace

namespace
{
QString AsCaption(QString text)
{
    // A mnemonic's mark goes; a doubled one is the character itself.
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    // Runs last, after the blanks are simplified: "&Gain :" ends as "Gain" and "R&&D" as "R&D",
    // while a lone colon leaves an empty caption, which counts as none.
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*$"));
    return text.replace(mnemonic, QStringLiteral("\\1")).simplified().remove(colon);
}

// Focus by click alone does not count; a container counts through a child that Tab can reach. A
// child is asked for isHidden() rather than isVisible(), so one in a window not yet shown counts
// too.
bool TakesFocus(const QWidget& widget)
{
    if (widget.focusPolicy() & Qt::TabFocus)
        return true;
    for (const QWidget* child : widget.findChildren<QWidget*>())
    {
        if (!child->isHidden() && (child->focusPolicy() & Qt::TabFocus))
            return true;
    }
    return false;
}

// The caption a layout item shows: a label, or a frame or a layout that
// holds one label and nothing that takes the focus (a column's header with
// its rule).
QString CaptionOf(QLayoutItem* item)
{
    if (!item)
        return QString();
    QList<QLabel*> labels;
    if (QWidget* widget = item->widget())
    {
        if (widget->isHidden())
            return QString();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return AsCaption(label->text());
        if (TakesFocus(*widget))
            return QString();
        labels = widget->findChildren<QLabel*>();
    }
    else if (QLayout* layout = item->layout())
    {
        for (int i = 0; i < layout->count(); ++i)
        {
            QWidget* widget = layout->itemAt(i)->widget();
            if (!widget || widget->isHidden())
                continue;
            if (TakesFocus(*widget))
                return QString();
            if (auto* label = qobject_cast<QLabel*>(widget))
                labels << label;
            else
                labels << widget->findChildren<QLabel*>();
        }
    }
    QString caption;
    for (const QLabel* label : qAsConst(labels))
    {
        if (label->isHidden() || AsCaption(label->text()).isEmpty())
            continue;
        // Two labels with text leave it open which is the caption, so neither is taken.
        if (!caption.isEmpty())
            return QString();
        caption = AsCaption(label->text());
    }
    return caption;
}

// A label is no field even when it takes the focus, as one with selectable text may; a nested
// layout is one if anything in it is.
bool IsField(QLayoutItem* item)
{
    if (!item)
        return false;
    if (QWidget* widget = item->widget())
        return !widget->isHidden() && !qobject_cast<QLabel*>(widget) && TakesFocus(*widget);
    if (QLayout* layout = item->layout())
    {
        for (int i = 0; i < layout->count(); ++i)
        {
            if (IsField(layout->itemAt(i)))
                return true;
        }
    }
    return false;
}

// The layouts from the outermost to the one holding target, each with the
// index of the item on the way.
bool Locate(QLayout* in, const QWidget* target, QVector<QPair<QLayout*, int>>& path)
{
    // Only nested layouts are followed, not the layouts inside child widgets: a field in a frame
    // is found through the frame's own layout. path loses its last entry again when a branch
    // fails, so after a false it is as it was before.
    for (int i = 0; i < in->count(); ++i)
    {
        QLayoutItem* item = in->itemAt(i);
        if (item->widget() == target)
        {
            path.append({in, i});
            return true;
        }
        if (QLayout* inner = item->layout())
        {
            path.append({in, i});
            if (Locate(inner, target, path))
                return true;
            path.removeLast();
        }
    }
    return false;
}

QRect GlobalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The caption shown over a field in a row of several fields that share
// the row's caption: the nearest label above it across its width (a
// column's "L" or "R").
QString CaptionAbove(const QWidget& field)
{
    const QRect at = GlobalRect(field);
    const QLabel* nearest = nullptr;
    int nearestBottom = 0;
    for (const QLabel* label : field.window()->findChildren<QLabel*>())
    {
        if (!label->isVisible() || AsCaption(label->text()).isEmpty())
            continue;
        const QRect over = GlobalRect(*label);
        // The overlap must reach half the narrower width. Take a label from 100 to 139, 40 wide,
        // and a wider field: from 120 the overlap is 19, and 38 is below 40, so the label is
        // skipped; from 110 it is 29 and the label counts.
        const int shared = qMin(over.right(), at.right()) - qMax(over.left(), at.left());
        if (over.bottom() > at.top() || shared * 2 < qMin(over.width(), at.width()))
            continue;
        if (!nearest || over.bottom() > nearestBottom)
        {
            nearest = label;
            nearestBottom = over.bottom();
        }
    }
    return nearest ? AsCaption(nearest->text()) : QString();
}

// The title of the header section shown in line with a field, above it
// (the nearest first) or, where from is not above alone, below it (a
// table's editors laid over its columns).
QString HeaderInLine(const QWidget& field, const QHeaderView* own, bool aboveAlone, int reach)
{
    const QPoint centre = field.mapToGlobal(field.rect().center());
    const QRect at = GlobalRect(field);
    QHeaderView* nearest = nullptr;
    int nearestDistance = 0;
    for (QHeaderView* header : field.window()->findChildren<QHeaderView*>())
    {
        // The table's own header is passed over, since the caller found it hidden or found no cell
        // under the field; a header without a model has no titles to give.
        if (header == own || header->orientation() != Qt::Horizontal || !header->isVisible() || !header->model())
            continue;
        const QRect over = GlobalRect(*header);
        if (centre.x() < over.left() || centre.x() > over.right())
            continue;
        const int above = at.top() - over.bottom();
        const int below = over.top() - at.bottom();
        // A header that overlaps the field by more than an edge row has both distances negative
        // and drops out; with aboveAlone, -1 does the same for one that is not above. A field from
        // 100 under a header ending at 90 is 10 away.
        const int distance = above >= 0 ? above : aboveAlone ? -1 : below;
        if (distance < 0 || distance > reach)
            continue;
        if (!nearest || distance < nearestDistance)
        {
            nearest = header;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return QString();
    const int section = nearest->logicalIndexAt(nearest->mapFromGlobal(centre).x());
    return section < 0 ? QString() : AsCaption(nearest->model()->headerData(section, Qt::Horizontal).toString());
}

QString Joined(const QString& row, const QString& column)
{
    // "Delay" and "L" give "Delay – L"; two equal captions give one.
    if (row.isEmpty() || column.isEmpty() || row == column)
        return row.isEmpty() ? column : row;
    return QCoreApplication::translate("InputRefusal", "%1 – %2").arg(row, column);
}

// The caption of a row of items, read left to right, for the field at:
// the caption before it, and, where that caption is the row's for more
// than one field, the field's column's caption too (columnCaption).
QString CaptionInRow(const QList<QLayoutItem*>& row, int at, const std::function<QString()>& columnCaption)
{
    int captionAt = -1;
    QString caption;
    for (int before = at - 1; before >= 0 && caption.isEmpty(); --before)
    {
        caption = CaptionOf(row.at(before));
        captionAt = before;
    }
    int sharing = 0;
    // Counts the fields from that caption to the next one after the field. In a row of Delay,
    // field, field, Gain, field, the first two share Delay and ask for a column caption; the last
    // is alone and is just Gain.
    for (int after = captionAt + 1; after < row.size(); ++after)
    {
        if (after > at && !CaptionOf(row.at(after)).isEmpty())
            break;
        sharing += IsField(row.at(after)) ? 1 : 0;
    }
    if (sharing < 2)
        return caption;
    return Joined(caption, columnCaption());
}

QString CaptionInGrid(QGridLayout& grid, int at, const QWidget& field)
{
    int row = 0, column = 0, rows = 0, columns = 0;
    grid.getItemPosition(at, &row, &column, &rows, &columns);
    QList<QLayoutItem*> items;
    int position = -1;
    for (int other = 0; other < grid.columnCount(); ++other)
    {
        QLayoutItem* item = grid.itemAtPosition(row, other);
        // An item over several columns comes back at each of them and is listed once; empty cells
        // stay in the list as null, which CaptionOf and IsField accept. A label over columns 0 and
        // 1 with the field in 2 gives position 1, not 2.
        if (item && !items.isEmpty() && items.last() == item)
            continue;
        if (other == column)
            position = items.size();
        items << item;
    }
    return CaptionInRow(items, position, [&] {
        // Goes up the field's column row by row. A caption over several columns heads more than
        // this one and is passed over; if none is left, the labels in the window are searched by
        // their place on screen.
        for (int above = row - 1; above >= 0; --above)
        {
            QLayoutItem* item = grid.itemAtPosition(above, column);
            if (!item)
                continue;
            int r = 0, c = 0, spanRows = 0, spanColumns = 0;
            grid.getItemPosition(grid.indexOf(item), &r, &c, &spanRows, &spanColumns);
            const QString caption = spanColumns == 1 ? CaptionOf(item) : QString();
            if (!caption.isEmpty())
                return caption;
        }
        return CaptionAbove(field);
    });
}

QString CaptionInLayouts(const QWidget& field)
{
    const QWidget* parent = field.parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    QVector<QPair<QLayout*, int>> path;
    if (!layout || !Locate(layout, &field, path))
        return QString();
    // From the innermost layout outwards: at an outer level, at is the place of the inner layout
    // that holds the field, so the caption found is the one for that whole group. The first one
    // found wins.
    for (int level = path.size() - 1; level >= 0; --level)
    {
        QLayout* in = path.at(level).first;
        const int at = path.at(level).second;
        QString caption;
        if (auto* grid = qobject_cast<QGridLayout*>(in))
            caption = CaptionInGrid(*grid, at, field);
        else if (auto* form = qobject_cast<QFormLayout*>(in))
        {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(at, &row, &role);
            if (role == QFormLayout::FieldRole)
                caption = CaptionOf(form->itemAt(row, QFormLayout::LabelRole));
        }
        else if (auto* box = qobject_cast<QBoxLayout*>(in);
                 box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft))
        {
            QList<QLayoutItem*> items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemAt(i);
            caption = CaptionInRow(items, at, [&field] { return CaptionAbove(field); });
        }
        else
        {
            // A column: the caption above the item.
            for (int before = at - 1; before >= 0 && caption.isEmpty(); --before)
            {
                // A field in between has first claim on the caption: in a column of label, field,
                // field, the second field gets none from this layout.
                if (IsField(in->itemAt(before)))
                    break;
                caption = CaptionOf(in->itemAt(before));
            }
        }
        if (!caption.isEmpty())
            return caption;
    }
    return QString();
}

// The title of the column shown over a table cell's editor: the table's
// own header, or a header row shown above the table.
QString CaptionOverCell(const QWidget& field, bool* inTable)
{
    *inTable = false;
    // The nearest item view decides. A field outside its viewport, or a view without a model,
    // counts as not in a table, so the caller goes on with labels; once inTable is set, an empty
    // title no longer leads there.
    for (QWidget* parent = field.parentWidget(); parent; parent = parent->parentWidget())
    {
        auto* view = qobject_cast<QAbstractItemView*>(parent);
        if (!view)
            continue;
        if (!view->viewport()->isAncestorOf(&field) || !view->model())
            return QString();
        *inTable = true;
        const QPoint centre = field.mapTo(view->viewport(), field.rect().center());
        const QModelIndex cell = view->indexAt(centre);
        QHeaderView* own = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view))
            own = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(view))
            own = tree->header();
        // Where this fails, a header row above the table will do, however far up: QWIDGETSIZE_MAX
        // sets no practical limit.
        if (own && !own->isHidden() && cell.isValid())
            return AsCaption(view->model()->headerData(cell.column(), Qt::Horizontal).toString());
        return HeaderInLine(field, own, /*aboveAlone=*/true, QWIDGETSIZE_MAX);
    }
    return QString();
}
} // namespace

namespace InputRefusal
{

// Climbs over at most three widgets, the field, its parent and the next one up, and stops before a
// window. The last try, a header in line, reaches four field heights: 96 pixels for a field 24
// high.
QString FieldName(const QWidget* field)
{
    if (!field)
        return QString();
    bool inTable = false;
    const QString overCell = CaptionOverCell(*field, &inTable);
    if (inTable)
        return overCell.isEmpty() ? field->accessibleName() : overCell;
    // The field, or the frame that holds it with its buttons.
    const QWidget* holder = field;
    for (int level = 0; level < 3 && holder && !holder->isWindow(); ++level)
    {
        if (QWidget* top = holder->window())
        {
            for (const QLabel* label : top->findChildren<QLabel*>())
            {
                // A buddy is tied to its widget wherever the label stands, so it comes before
                // captions worked out from the layout.
                if (label->buddy() == holder && !AsCaption(label->text()).isEmpty())
                    return AsCaption(label->text());
            }
        }
        const QString caption = CaptionInLayouts(*holder);
        if (!caption.isEmpty())
            return caption;
        if (!holder->accessibleName().isEmpty())
            return holder->accessibleName();
        holder = holder->parentWidget();
        // Captions around a scroll area belong to the area as a whole, so the climb ends there.
        if (qobject_cast<const QAbstractScrollArea*>(holder))
            break;
    }
    // Editors laid over a table's columns: the column's title in line.
    return HeaderInLine(*field, nullptr, /*aboveAlone=*/false, 4 * field->height());
}

QString FieldName(const QWidget* field, const QString& fallback)
{
    const QString name = FieldName(field);
    return name.isEmpty() ? fallback : name;
}

QString Field::Name(const QString& fallback) const
{
    // A widget wins over m_name: when it has no caption, fallback is returned and m_name is not
    // looked at.
    if (m_widget)
        return FieldName(m_widget, fallback);
    return m_name.isEmpty() ? fallback : m_name;
}

void Tell(ApplicationExtended_Interface* application, const QString& title, const QString& why)
{
    Show(application, ApplicationExtended_Interface::MessageBoxWarning, title, why);
}

void TellTaken(ApplicationExtended_Interface* application, const QString& title, const QString& what)
{
    Show(application, ApplicationExtended_Interface::MessageBoxInformation, title, what);
}

namespace
{
// The title is shown only where the field has no name of its own.
struct Taken
{
    QString title;
    QString text;
};

// The box's title and text for a typed value the field took otherwise;
// an empty text when it took it as typed.
Taken TakenOtherwise(double typed, const QString& shown, const ValueText& asShown, bool angle, Limit limit)
{
    constexpr double FullTurn = 360.0;
    // The typed value is compared as the field would write it, so digits beyond the shown
    // precision raise no box by themselves.
    if (!std::isfinite(typed) || ShowsValue(shown, typed, asShown))
        return {};
    if (angle)
    {
        // The same direction within (-180, 180], or at its ends.
        const double wrapped = typed - FullTurn * std::round(typed / FullTurn);
        // -90 also tries -450 and 270, so a field that shows 270 matches; 540 rounds to two turns,
        // gives -180 and also tries 180.
        for (const double direction : {wrapped, wrapped - FullTurn, wrapped + FullTurn})
        {
            if (!ShowsValue(shown, direction, asShown))
                continue;
            // Up to a full turn the other way of writing a direction is no news: 270 shown as -90
            // is silent, 450 shown as 90 is told.
            if (std::abs(typed) <= FullTurn)
                return {};
            return {Translated("Angle"),
                Translated("%1 is more than one full turn; %2, the same direction, was taken.")
                    .arg(asShown(typed), shown)};
        }
    }
    const bool venue = limit == Limit::VenueBounds;
    // Both values go into one arg() call, so a percent sign in the first is not taken for a place
    // marker.
    return {venue ? Translated("Venue bounds") : Translated("Value"),
        (venue ? Translated("%1 lies outside the venue's bounds; %2 was taken.")
               : Translated("%1 lies outside the range this field can take; %2 was taken."))
            .arg(asShown(typed), shown)};
}

Taken TakenOtherwise(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit)
{
    bool typedRead = false;
    bool shownRead = false;
    const double value =
        StringHelpers::ParseMeasuringValue(typed.trimmed(), unit, units, &typedRead, /*allowFullCircle=*/true);
    // Only whether the field shows a value: a mark of none tells nothing.
    (void)StringHelpers::ParseMeasuringValue(shown.trimmed(), unit, units, &shownRead, /*allowFullCircle=*/true);
    // With either text unreadable there is nothing to compare, so the result is empty and no box
    // follows.
    if (!typedRead || !shownRead)
        return {};
    // Serves both the comparison and the message. The shown text is compared character for
    // character, so it must come in this formatter's own form.
    const ValueText asShown = [unit, units, precision](double v) {
        return StringHelpers::FormatMeasuringValueWithUnit(v, unit, units, precision, true);
    };
    return TakenOtherwise(value, shown, asShown, unit == Units::Angle, limit);
}

// The field's name is looked up only once there is something to tell. True is returned even if
// Show finds no application.
bool TellIf(ApplicationExtended_Interface* application, const Field& field, const Taken& taken)
{
    if (taken.text.isEmpty())
        return false;
    TellTaken(application, field.Name(taken.title), taken.text);
    return true;
}
} // namespace

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const Field& field, double typed,
    const QString& shown, const ValueText& asShown, bool angle, Limit limit)
{
    return TellIf(application, field, TakenOtherwise(typed, shown, asShown, angle, limit));
}

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const Field& field, const QString& typed,
    const QString& shown, Units::Unit unit, Units::MeasuringUnits units, int precision, Limit limit)
{
    return TellIf(application, field, TakenOtherwise(typed, shown, unit, units, precision, limit));
}

QString TakenOtherwiseText(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit)
{
    return TakenOtherwise(typed, shown, unit, units, precision, limit).text;
}

bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength, NameRule::Empty empty)
{
    // An empty reason means the name is accepted; otherwise the reason itself becomes the box's
    // text.
    const QString why = NameRule::Refusal(name, maximumLength, empty);
    if (why.isEmpty())
        return true;
    Tell(application, title, why);
    return false;
}

} // namespace InputRefusal
