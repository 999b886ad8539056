/*
 * Draws the PE_Widget primitive through the widget's own style, using an option filled from its
 * current state; callers run it inside that widget's paintEvent.
 */
#include "VenueVault/VenueVault/UI/StyledBackground.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
void PaintStyledBackground(QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
