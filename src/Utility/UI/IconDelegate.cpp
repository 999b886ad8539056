/*
 * Draws a cell that holds a pixmap: background, pixmap, caption and bottom line, in that order, so
 * that the line lies over the rest. A cell without a pixmap is left to QItemDelegate and gets the
 * same line. Day mode and selected view are asked for at each paint, so a change shows at the next
 * repaint.
 */
#include "Utility/UI/IconDelegate.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/Preferences.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <cmath>

IconDelegate::IconDelegate(ApplicationExtended_Interface* app, QWidget* parent) : QItemDelegate(parent), m_app(app) {}

void IconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (pixmap.isNull())
    {
        QItemDelegate::paint(painter, option, index);
        drawHorizontalGridLine(painter, option, index);
        return;
    }
    // A selected state would make QItemDelegate tint the pixmap, so the decoration gets this copy;
    // the background still takes option and can show the selection.
    QStyleOptionViewItem pixmapOption(option);
    pixmapOption.state &= ~QStyle::State_Selected;
    const double ratio = pixmap.devicePixelRatio();
    // Ratio 1 gives 1 and ratio 2 gives 1.5: a cell of 100 by 20 then counts as 150 by 30, from
    // the same top left corner.
    const double scale = 0.5 * ratio + 0.5;
    QRect scaled(option.rect.topLeft(),
        QSize(static_cast<int>(std::lround(option.rect.width() * scale)),
            static_cast<int>(std::lround(option.rect.height() * scale))));
    const int pixmapWidth = static_cast<int>(std::lround(pixmap.width() / ratio));
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_LayoutLeftMargin);
    int left = scaled.left();
    const Qt::Alignment horizontal = option.displayAlignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignLeft)
        left = scaled.left() + margin;
    else if (horizontal & Qt::AlignRight)
        left = std::max(scaled.left(), scaled.right() - margin - pixmapWidth);
    else if (horizontal & Qt::AlignHCenter)
        left = scaled.left() + (scaled.width() - pixmapWidth) / 2;
    // The ratio comes in again: a pixmap 32 pixels wide at ratio 2 is placed as 16 wide but gets
    // 32 here, while the caption still starts 16 + 3 after its left edge.
    QRect pixmapRect(left, scaled.top(), static_cast<int>(std::lround(pixmapWidth * ratio)), scaled.height());
    pixmapRect = QStyle::visualRect(option.direction, scaled, pixmapRect);

    drawBackground(painter, option, index);
    drawDecoration(painter, pixmapOption, pixmapRect, pixmap);

    const QPen previousPen = painter->pen();
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    painter->setPen(dayMode ? Qt::black : Qt::white);
    constexpr int captionGap = 3;
    const QRect captionRect(QPoint(pixmapRect.left() + pixmapWidth + captionGap, option.rect.top()),
        QPoint(option.rect.right(), option.rect.bottom()));
    painter->drawText(captionRect, Qt::AlignCenter, caption);
    painter->setPen(previousPen);
    drawHorizontalGridLine(painter, option, index);
}

void IconDelegate::drawHorizontalGridLine(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    const bool homeView = m_app && m_app->GetSelectedView() == ApplicationExtended_Interface::ViewHome;
    QColor color;
    if (dayMode)
        color = homeView ? QColor(0xa6, 0xa6, 0xa6) : QColor(0x66, 0x66, 0x66);
    else
        color = homeView ? QColor(0x7d, 0x7d, 0x7d) : QColor(0x1b, 0x1b, 0x1b);
    painter->save();
    // The line may fall below the cell's rectangle, where the clip would cut it off; restore()
    // takes the wider clip back.
    if (painter->hasClipping())
        painter->setClipRegion(painter->clipRegion().united(option.rect.adjusted(0, 0, 0, 2)));
    const double pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Ratio 1 gives 0, ratio 2 gives 0.5 and ratio 3 gives 1, added to the rectangle's bottom.
    const double shift = pixelRatio < 1.0 ? 0.0 : (pixelRatio - 2.0) * 0.5 + 0.5;
    painter->setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap));
    const double y = option.rect.bottom() + shift;
    painter->drawLine(QPointF(option.rect.left(), y), QPointF(option.rect.right(), y));
    painter->restore();
}
