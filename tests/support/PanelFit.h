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
#include <QMap>
#include <QStringList>

namespace TestSupport
{
// Whether the widget is part of a control below top: a table or a part
// that scrolls by a bar of its own, a spin box, a combo box (or, with
// buttons, a button).
inline bool LiesInAControl(const QWidget* widget, const QWidget* top, bool buttons = false)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != top; parent = parent->parentWidget())
    {
        if (qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QComboBox*>(parent) || (buttons && qobject_cast<const QAbstractButton*>(parent)))
            return true;
    }
    return false;
}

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
        if (LiesInAControl(widget, viewport))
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

// Empty when every field of the panel whose line starts with its label
// (a spin box, combo box or text field, a table's editors aside) starts at
// one left edge, else the fields by their left edges.
inline QString FieldsOutOfLine(const QWidget* panel)
{
    const auto shown = [panel](
                           const QWidget* widget) { return widget->isVisibleTo(panel) && !widget->size().isEmpty(); };
    const auto place = [panel](
                           const QWidget* widget) { return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size()); };
    QList<const QWidget*> parts;
    QList<const QWidget*> fields;
    for (const QWidget* widget : panel->findChildren<QWidget*>())
    {
        if (!shown(widget) || LiesInAControl(widget, panel))
            continue;
        const bool field = qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
            || qobject_cast<const QComboBox*>(widget);
        if (field)
            fields << widget;
        if (field || qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget))
            parts << widget;
    }
    QMap<int, QStringList> byEdge;
    for (const QWidget* field : qAsConst(fields))
    {
        const QRect rect = place(field);
        bool label = false;
        bool other = false;
        for (const QWidget* part : qAsConst(parts))
        {
            const QRect before = place(part);
            if (part == field || before.right() >= rect.left() || before.center().y() < rect.top()
                || before.center().y() > rect.bottom())
                continue;
            (qobject_cast<const QLabel*>(part) ? label : other) = true;
        }
        if (label && !other)
        {
            const QWidget* named = field;
            while (named->objectName().isEmpty() && named->parentWidget())
                named = named->parentWidget();
            byEdge[rect.left()] << named->objectName();
        }
    }
    if (byEdge.size() <= 1)
        return QString();
    QStringList edges;
    for (auto it = byEdge.cbegin(); it != byEdge.cend(); ++it)
        edges << QStringLiteral("%1 at %2").arg(it.value().join(QLatin1Char('/'))).arg(it.key());
    return edges.join(QStringLiteral(", "));
}

// Empty when no two shown fields, labels or buttons of the panel (a
// table's editors aside) overlap, else the pairs that do.
inline QString Overlaps(const QWidget* panel)
{
    QList<const QWidget*> parts;
    QList<QRect> places;
    for (const QWidget* widget : panel->findChildren<QWidget*>())
    {
        const bool part = qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
            || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLabel*>(widget)
            || qobject_cast<const QAbstractButton*>(widget);
        if (!part || !widget->isVisibleTo(panel) || widget->size().isEmpty())
            continue;
        if (LiesInAControl(widget, panel, /*buttons=*/true))
            continue;
        parts << widget;
        places << QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
    }
    QStringList overlaps;
    for (int i = 0; i < parts.size(); ++i)
    {
        for (int j = i + 1; j < parts.size(); ++j)
        {
            if (places.at(i).intersects(places.at(j)) && !parts.at(i)->isAncestorOf(parts.at(j))
                && !parts.at(j)->isAncestorOf(parts.at(i)))
                overlaps << QStringLiteral("%1 over %2").arg(parts.at(i)->objectName(), parts.at(j)->objectName());
        }
    }
    return overlaps.join(QStringLiteral(", "));
}
} // namespace TestSupport
