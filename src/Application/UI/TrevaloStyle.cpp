#include "Application/UI/TrevaloStyle.h"

#include "Application/Controller/ApplicationInstance.h"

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
