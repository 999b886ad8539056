#include "Application/UI/TrevaloStyle.h"

#include "Application/Controller/ApplicationInstance.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionRubberBand>

void TrevaloStyle::drawControl(
    QStyle::ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != QStyle::CE_RubberBand)
    {
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionRubberBand band;
    if (const auto* given = qstyleoption_cast<const QStyleOptionRubberBand*>(option))
        band = *given;
    else if (option)
        band.QStyleOption::operator=(*option);
    if (band.palette.currentColorGroup() != QPalette::Disabled && (band.state & QStyle::State_Active))
    {
        const QColor outline = ApplicationInstance::IsDayMode() ? QColor(Qt::black) : QColor(Qt::gray);
        band.palette.setBrush(QPalette::All, QPalette::WindowText, outline);
    }
    QCommonStyle::drawControl(element, &band, painter, widget);
}

void TrevaloStyle::drawPrimitive(
    QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != QStyle::PE_FrameFocusRect || !option || !painter)
    {
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The sheets' focus colour: dark blue by day, near white by night, so
    // that it stands out from the fields, the cells and the selection of
    // each look. One logical pixel wide, two at scale 2.
    const QColor colour = ApplicationInstance::IsDayMode() ? QColor(0, 90, 180) : QColor(235, 245, 255);
    painter->save();
    painter->setPen(QPen(colour, 1.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

int TrevaloStyle::styleHint(
    QStyle::StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint)
    {
    case QStyle::SH_EtchDisabledText:
    case QStyle::SH_DitherDisabledText:
        return 0;
    case QStyle::SH_Menu_SupportsSections:
    // Alt pressed and let go selects the menu bar's first title.
    case QStyle::SH_MenuBar_AltKeyNavigation:
        return 1;
    default:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
}
