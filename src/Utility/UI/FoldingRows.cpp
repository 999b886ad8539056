#include "Utility/UI/FoldingRows.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace
{
const char* const FoldedProperty = "columnsFolded";
// Pixels between the fields of a folded row.
constexpr int FoldedSpacing = 3;

// The width a row asks for with its fields side by side: its margins, its
// fields' widths and the spacing between the fields that show.
int WidthSideBySide(const QBoxLayout* row, int spacing)
{
    const QMargins margins = row->contentsMargins();
    int width = margins.left() + margins.right();
    int shown = 0;
    for (int i = 0; i < row->count(); ++i)
    {
        const QLayoutItem* item = row->itemAt(i);
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        ++shown;
    }
    return width + std::max(0, shown - 1) * std::max(0, spacing);
}

// The width the row's widget gets in its parent's layout (before the
// alignment there gives it less).
int RoomOf(const QWidget* rowWidget)
{
    const QWidget* parent = rowWidget->parentWidget();
    if (!parent)
        return rowWidget->width();
    int room = parent->contentsRect().width();
    if (const QLayout* layout = parent->layout())
        room -= layout->contentsMargins().left() + layout->contentsMargins().right();
    return room;
}
} // namespace

FoldingRows::FoldingRows(QWidget* panel) : QObject(panel), m_panel(panel)
{
    m_panel->setProperty(FoldedProperty, false);
    m_panel->installEventFilter(this);
    // The panel takes its holder's width where its rows fit, less than it
    // wants (its parts that scroll sideways by a bar of their own give it).
    ShrinkSideways(m_panel);
}

void FoldingRows::AddRow(QBoxLayout* row, QList<int> fieldStarts)
{
    if (!row)
        return;
    std::sort(fieldStarts.begin(), fieldStarts.end());
    if (fieldStarts.isEmpty() || fieldStarts.first() != 0)
        fieldStarts.prepend(0);
    // Each field becomes a layout of its own in the row, with the row's
    // spacing inside it and between the fields.
    const int spacing = row->spacing();
    QList<QLayoutItem*> items;
    QList<int> stretches;
    while (row->count() > 0)
    {
        stretches << row->stretch(0);
        items << row->takeAt(0);
    }
    row->setSpacing(spacing);
    for (int field = 0; field < fieldStarts.size(); ++field)
    {
        const int first = fieldStarts.at(field);
        const int end = field + 1 < fieldStarts.size() ? fieldStarts.at(field + 1) : items.size();
        if (first >= end)
            continue;
        auto* layout = new QHBoxLayout();
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        for (int i = first; i < end && i < items.size(); ++i)
        {
            layout->addItem(items.at(i));
            layout->setStretch(layout->count() - 1, stretches.at(i));
        }
        row->addLayout(layout);
    }
    row->setDirection(m_folded ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_rows << row;
    m_spacings << spacing;
    if (m_folded)
        row->setSpacing(FoldedSpacing);
    // A label widened to line up its field with those of the other rows
    // needs no more than its text once the fields lie under each other.
    for (QLayoutItem* item : items)
    {
        auto* label = qobject_cast<QLabel*>(item->widget());
        if (label && label->minimumWidth() > 0)
        {
            m_labelWidths.insert(label, label->minimumWidth());
            if (m_folded)
                label->setMinimumWidth(0);
        }
    }
    QWidget* rowWidget = row->parentWidget();
    // The row and the frames it lies in grow in height as it folds, and
    // may be narrower than they want side by side.
    for (QWidget* widget = rowWidget; widget && widget != m_panel; widget = widget->parentWidget())
    {
        if (m_sideBySide.contains(widget))
            continue;
        m_sideBySide.insert(widget, {widget->maximumHeight(), widget->minimumWidth()});
        ShrinkSideways(widget);
        if (m_folded)
        {
            widget->setMaximumHeight(QWIDGETSIZE_MAX);
            widget->setMinimumWidth(0);
        }
    }
    WatchHolder();
    FitLater();
}

void FoldingRows::ShrinkSideways(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Policy(policy.horizontalPolicy() | QSizePolicy::ShrinkFlag));
    widget->setSizePolicy(policy);
}

bool FoldingRows::IsFolded() const
{
    return m_folded;
}

int FoldingRows::WidthSideBySide() const
{
    int needed = 0;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const QBoxLayout* row = m_rows.at(i);
        const QWidget* rowWidget = row->parentWidget();
        if (!rowWidget || !rowWidget->isVisibleTo(m_panel))
            continue;
        // What the row's widget lies in within the panel: the margins and
        // frames around it.
        const int around = std::max(0, m_panel->width() - RoomOf(rowWidget));
        // A row widget's least width holds for its fields side by side.
        const int least = m_sideBySide.value(const_cast<QWidget*>(rowWidget)).minimumWidth;
        needed = std::max(needed, around + std::max(::WidthSideBySide(row, m_spacings.at(i)), least));
    }
    // And the frames the rows lie in, their least widths.
    for (auto it = m_sideBySide.cbegin(); it != m_sideBySide.cend(); ++it)
    {
        if (it.value().minimumWidth > 0 && it.key() != m_panel && it.key()->isVisibleTo(m_panel))
            needed = std::max(needed, std::max(0, m_panel->width() - RoomOf(it.key())) + it.value().minimumWidth);
    }
    return needed;
}

int FoldingRows::HolderWidth() const
{
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(m_holder ? m_holder->parentWidget() : nullptr))
    {
        const QWidget* viewport = area->viewport();
        // Less what lies beside the panel in the area's content.
        const int left = std::max(0, m_panel->mapTo(viewport, QPoint(0, 0)).x());
        return viewport->width() - 2 * left;
    }
    const QWidget* parent = m_panel->parentWidget();
    return parent ? parent->width() : m_panel->width();
}

void FoldingRows::WatchHolder()
{
    QWidget* holder = nullptr;
    for (QWidget* parent = m_panel->parentWidget(); parent && !holder; parent = parent->parentWidget())
    {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent))
            holder = area->viewport();
    }
    if (!holder)
        holder = m_panel->parentWidget();
    if (holder == m_holder)
        return;
    if (m_holder)
        m_holder->removeEventFilter(this);
    m_holder = holder;
    if (m_holder)
        m_holder->installEventFilter(this);
}

void FoldingRows::Fit()
{
    if (m_rows.isEmpty() || !m_panel->isVisible())
        return;
    WatchHolder();
    SetFolded(HolderWidth() < WidthSideBySide());
}

void FoldingRows::FitLater()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    // After the layouts have given the panel and its rows their sizes.
    QTimer::singleShot(0, this, [this] {
        m_fitQueued = false;
        Fit();
    });
}

void FoldingRows::SetFolded(bool folded)
{
    if (folded == m_folded)
        return;
    m_folded = folded;
    for (int i = 0; i < m_rows.size(); ++i)
    {
        QBoxLayout* row = m_rows.at(i);
        // Each field as wide as it wants, from the left, once folded.
        for (int field = 0; field < row->count(); ++field)
        {
            if (QLayout* layout = row->itemAt(field)->layout())
                row->setAlignment(layout, folded ? Qt::AlignLeft : Qt::Alignment());
        }
        // Folded, a row's fields lie close under each other, as the lines
        // of one field would.
        row->setSpacing(folded ? FoldedSpacing : m_spacings.at(i));
        row->setDirection(folded ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    for (auto it = m_sideBySide.cbegin(); it != m_sideBySide.cend(); ++it)
    {
        it.key()->setMaximumHeight(folded ? QWIDGETSIZE_MAX : it.value().maximumHeight);
        it.key()->setMinimumWidth(folded ? 0 : it.value().minimumWidth);
    }
    for (auto it = m_labelWidths.cbegin(); it != m_labelWidths.cend(); ++it)
        it.key()->setMinimumWidth(folded ? 0 : it.value());
    m_panel->setProperty(FoldedProperty, folded);
}

bool FoldingRows::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Shown, the panel has its layout before the dock divides its height
    // (and again once the layouts have given it its width).
    if (watched == m_panel && type == QEvent::Show)
        Fit();
    if ((watched == m_holder && type == QEvent::Resize)
        || (watched == m_panel
            && (type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::Resize
                || type == QEvent::ParentChange)))
        FitLater();
    return QObject::eventFilter(watched, event);
}
