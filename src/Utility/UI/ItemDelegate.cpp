/*
 * Paints each cell as Qt's styled delegate does, then draws a line along the top or bottom edge of
 * the one row stored as the drop target. That row and edge are set from outside and only read
 * while painting. The line's colour follows a day or night flag, taken from the settings at
 * construction and changed later through the look notification. For tooltips the style's own text
 * geometry decides whether a cell's text is cut, and the editor filter lets one key combination
 * past the editor.
 */
#include "Utility/UI/ItemDelegate.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Utility/UI/UiUtilities.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ItemDelegate::ItemDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : QStyledItemDelegate(parent), m_app(app)
{
    m_dayMode = ToolkitSettings::Current().IsDayMode();
    ToolkitSettings::HearLook(this, &ItemDelegate::OnDayModeChanged);
}

ItemDelegate::~ItemDelegate() = default;

void ItemDelegate::OnDayModeChanged(bool dayMode)
{
    m_dayMode = dayMode;
}

bool ItemDelegate::IsDayMode() const
{
    return m_dayMode;
}

void ItemDelegate::SetDropIndicator(int row, TrevaloTables::DropIndicatorDrawing drawing)
{
    m_dropIndicatorRow = row;
    m_dropIndicatorDrawing = drawing;
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The stored row is -1 while no line is set, which no valid index matches. Only the row is
    // compared, so the cells of all columns in it draw their own piece and together make one line.
    if (!index.isValid() || index.row() != m_dropIndicatorRow)
        return;
    const QRect& rect = option.rect;
    int y = 0;
    if (m_dropIndicatorDrawing == TrevaloTables::DropIndicatorTop)
        y = rect.top();
    else if (m_dropIndicatorDrawing == TrevaloTables::DropIndicatorBottom)
        y = rect.bottom();
    else
        return;
    // The view goes on painting other cells with this painter, so the pen must not stay changed.
    painter->save();
    painter->setPen(QPen(m_dayMode ? Qt::black : Qt::white, 1, Qt::SolidLine));
    painter->drawLine(rect.left(), y, rect.right(), y);
    painter->restore();
}

bool ItemDelegate::ShowsTextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A copy, since initStyleOption fills in the index's text and font and the caller's option is
    // const.
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    if (shown.text.isEmpty())
        return false;
    const QWidget* widget = shown.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The room the style gives the text, less its margins either side.
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, widget);
    // Qt's styles inset item text by this margin on both sides. With a frame margin of 2 it is 3,
    // so a room of 100 pixels holds 94: text 94 wide is whole, 95 is cut.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return shown.fontMetrics.horizontalAdvance(shown.text) > room.width() - 2 * margin;
}

bool ItemDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && view && event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()
        && ShowsTextCut(option, index))
    {
        // Given the cell's rectangle, the tip goes away once the mouse leaves the cell.
        QToolTip::showText(event->globalPos(), UiUtilities::PlainToolTip(index.data(Qt::DisplayRole).toString()),
            view->viewport(), option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool ItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Ignored, the key goes on to the editor's parents up to the window.
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
