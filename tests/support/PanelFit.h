#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

namespace TestSupport
{
// Empty when every shown field, label and button of the scroll area's
// content lies wholly within its viewport's width and the area does not
// scroll sideways, else what is cut (a table, or a part that scrolls
// sideways by a bar of its own, counts as one field; what it holds
// scrolls in it).
inline QString SidewaysCut(const QScrollArea* area)
{
    QStringList cut;
    const QWidget* viewport = area->viewport();
    if (area->horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("scrolls sideways by %1 px").arg(area->horizontalScrollBar()->maximum());
    for (const QWidget* widget : area->widget()->findChildren<QWidget*>())
    {
        const bool field = qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QLabel*>(widget)
            || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
            || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractButton*>(widget)
            || qobject_cast<const QAbstractItemView*>(widget);
        if (!field || !widget->isVisibleTo(viewport) || widget->size().isEmpty())
            continue;
        bool inTable = false;
        for (const QWidget* parent = widget->parentWidget(); parent && parent != viewport && !inTable;
             parent = parent->parentWidget())
            inTable = qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
                || qobject_cast<const QComboBox*>(parent);
        if (inTable)
            continue;
        const QRect rect(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        if (rect.left() < 0 || rect.right() >= viewport->width())
        {
            const QWidget* named = widget;
            while (named->objectName().isEmpty() && named->parentWidget())
                named = named->parentWidget();
            cut << QStringLiteral("%1 at %2..%3").arg(named->objectName()).arg(rect.left()).arg(rect.right());
        }
    }
    if (cut.isEmpty())
        return QString();
    return QStringLiteral("viewport %1 px wide: %2").arg(viewport->width()).arg(cut.join(QStringLiteral(", ")));
}
} // namespace TestSupport
