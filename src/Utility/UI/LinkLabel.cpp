#include "Utility/UI/LinkLabel.h"

#include <QFocusEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    if (!(textInteractionFlags() & Qt::LinksAccessibleByKeyboard))
        return;
    // Each step chooses the next link; the last of them is reached by as
    // many steps as the text has links.
    const int links = text().count(QLatin1String("<a "), Qt::CaseInsensitive);
    if (event->reason() == Qt::TabFocusReason && links > 0)
        QLabel::focusNextPrevChild(true);
    else if (event->reason() == Qt::BacktabFocusReason)
    {
        for (int link = 0; link < links; ++link)
            QLabel::focusNextPrevChild(true);
    }
}
