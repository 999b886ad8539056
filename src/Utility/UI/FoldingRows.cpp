#include "Utility/UI/FoldingRows.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace
{
const char* const FoldedProperty = "columnsFolded";
// Pixels between the fields of a folded row.
constexpr int FoldedSpacing = 3;
// The most a folded label's text stays indented.
constexpr int FoldedIndent = 12;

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
        // Folded, the field's end takes the room it is given beyond its
        // controls (side by side it takes none).
        auto* fieldEnd = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->addSpacerItem(fieldEnd);
        m_fieldEnds.insert(fieldEnd, layout);
        if (m_folded)
            EndField(fieldEnd, layout, true);
        row->addLayout(layout);
    }
    row->setDirection(m_folded ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_rows << row;
    m_spacings << spacing;
    if (m_folded)
        row->setSpacing(FoldedSpacing);
    // Side by side, labels are widened to line up their fields with those
    // of the other rows; folded, the labels that lead the fields are
    // widened to line up every field (AlignFoldedFields).
    for (QLayoutItem* item : items)
    {
        if (auto* label = qobject_cast<QLabel*>(item->widget()))
        {
            Remember(label);
            if (m_folded)
                FoldLabel(label, true);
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

void FoldingRows::EndField(QSpacerItem* end, QBoxLayout* field, bool folded)
{
    // Before the controls that may grow as well (a frame whose controls
    // may grow grows itself).
    constexpr int AllTheRoom = 1000;
    end->changeSize(0, 0, folded ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    field->setStretch(field->indexOf(end), folded ? AllTheRoom : 0);
    field->invalidate();
}

void FoldingRows::NarrowWhenFolded(QWidget* widget, int width)
{
    if (!widget || m_narrowed.contains(widget))
        return;
    m_narrowed.insert(widget, {widget->minimumWidth(), widget->maximumWidth(), width});
    ShrinkSideways(widget);
    if (m_folded)
        Narrow(widget, true);
    WatchHolder();
    FitLater();
}

void FoldingRows::NarrowWhenFolded(QSpacerItem* spacer, int width)
{
    if (!spacer || m_narrowedSpacers.contains(spacer))
        return;
    QLayout* owner = nullptr;
    for (QLayout* layout : m_panel->findChildren<QLayout*>())
    {
        if (layout->indexOf(spacer) >= 0)
            owner = layout;
    }
    m_narrowedSpacers.insert(spacer, {spacer->sizeHint(), spacer->sizePolicy(), width, owner});
    if (m_folded)
        Narrow(spacer, true);
    FitLater();
}

void FoldingRows::Narrow(QWidget* widget, bool folded)
{
    const Narrowed narrowed = m_narrowed.value(widget);
    if (!folded)
    {
        widget->setMinimumWidth(narrowed.minimumWidth);
        widget->setMaximumWidth(narrowed.maximumWidth);
    }
    else if (narrowed.folded > 0)
        widget->setFixedWidth(narrowed.folded);
    else
        widget->setMinimumWidth(0);
}

void FoldingRows::Narrow(QSpacerItem* spacer, bool folded)
{
    const NarrowedSpacer narrowed = m_narrowedSpacers.value(spacer);
    const QSizePolicy policy = narrowed.policy;
    if (folded)
        spacer->changeSize(narrowed.folded, narrowed.sideBySide.height(), QSizePolicy::Fixed, policy.verticalPolicy());
    else
        spacer->changeSize(narrowed.sideBySide.width(), narrowed.sideBySide.height(), policy.horizontalPolicy(),
            policy.verticalPolicy());
    if (narrowed.owner)
        narrowed.owner->invalidate();
}

void FoldingRows::Remember(QLabel* label)
{
    m_labels.insert(label,
        {label->minimumWidth(), label->maximumWidth(), label->alignment(), label->sizePolicy(), label->indent()});
}

void FoldingRows::FoldLabel(QLabel* label, bool folded)
{
    const LabelSideBySide sideBySide = m_labels.value(label);
    if (folded)
    {
        // Under each other the labels read from one left edge; the one
        // before a field is widened to line it up (AlignFoldedFields).
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->setAlignment((sideBySide.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft);
        // As wide as its text, where its field is given more room.
        QSizePolicy policy = sideBySide.policy;
        policy.setHorizontalPolicy(QSizePolicy::Fixed);
        label->setSizePolicy(policy);
    }
    else
    {
        label->setMinimumWidth(sideBySide.minimumWidth);
        label->setMaximumWidth(sideBySide.maximumWidth);
        label->setAlignment(sideBySide.alignment);
        label->setSizePolicy(sideBySide.policy);
    }
    // Folded, a label keeps a margin's indent, not one that moved its text
    // over to line it up beside another column's fields. (The indent also
    // makes it drop the size hint it made with its former least width.)
    label->setIndent(folded && sideBySide.indent > FoldedIndent ? 0 : sideBySide.indent);
}

int FoldingRows::RowLeft(const QBoxLayout* row) const
{
    int left = row->contentsMargins().left();
    // The layouts the row lies in within its widget.
    for (const QObject* parent = row->parent(); const auto* layout = qobject_cast<const QLayout*>(parent);
         parent = parent->parent())
        left += layout->contentsMargins().left();
    const QWidget* rowWidget = row->parentWidget();
    left += rowWidget->contentsRect().left();
    // Where the row's widget lies in the panel once laid out (folding moves
    // it not), else from the margins of the widgets it lies in, each at its
    // parent's contents' left edge.
    if (rowWidget->isVisible() && m_panel->isVisible())
        return left + rowWidget->mapTo(m_panel, QPoint(0, 0)).x();
    for (const QWidget* widget = rowWidget; widget && widget != m_panel; widget = widget->parentWidget())
    {
        const QWidget* parent = widget->parentWidget();
        if (!parent)
            break;
        if (parent->layout())
            left += parent->layout()->contentsMargins().left();
        left += parent->contentsRect().left();
    }
    return left;
}

void FoldingRows::AlignFoldedFields()
{
    // Each folded field whose first control follows labels: the gap after
    // the labels, where they start and their width (folded, a label is as
    // wide as its text).
    struct Lead
    {
        QSpacerItem* gap = nullptr;
        QLayout* layout = nullptr;
        int end = 0;
        // Before the first label, where its text starts.
        QSpacerItem* front = nullptr;
        QLayout* frontLayout = nullptr;
        int start = 0;
    };
    QList<Lead> leads;
    int edge = 0;
    for (const QBoxLayout* row : qAsConst(m_rows))
    {
        const QWidget* rowWidget = row->parentWidget();
        if (!rowWidget || !rowWidget->isVisibleTo(m_panel))
            continue;
        const int rowLeft = RowLeft(row);
        for (int field = 0; field < row->count(); ++field)
        {
            auto* layout = qobject_cast<QBoxLayout*>(row->itemAt(field)->layout());
            if (!layout)
                continue;
            // The labels the field starts with, in it or in the frames
            // that hold them and its first control.
            struct Seen
            {
                QLabel* label;
                QBoxLayout* layout;
                int start;
                int end;
            };
            QList<Seen> labels;
            int end = rowLeft;
            bool control = false;
            std::function<void(QBoxLayout*)> read = [&](QBoxLayout* box) {
                for (int i = 0; i < box->count() && !control; ++i)
                {
                    QLayoutItem* item = box->itemAt(i);
                    if (item->isEmpty())
                        continue;
                    QWidget* widget = item->widget();
                    auto* label = qobject_cast<QLabel*>(widget);
                    auto* held = widget ? qobject_cast<QBoxLayout*>(widget->layout()) : nullptr;
                    if (label)
                    {
                        // A label in a frame of the row counts as one of
                        // the row's.
                        if (!m_labels.contains(label))
                        {
                            Remember(label);
                            FoldLabel(label, true);
                        }
                        const int start = end + std::max(0, label->indent());
                        end += label->sizeHint().width() + std::max(0, box->spacing());
                        labels << Seen{label, box, start, end};
                    }
                    else if (held && IsHolder(widget))
                    {
                        end += widget->contentsRect().left() + held->contentsMargins().left();
                        read(held);
                        // What follows a frame is not the field's start.
                        control = true;
                    }
                    else
                        control = true;
                }
            };
            read(layout);
            // A field of labels alone (a setting shown, not edited) lines
            // up its last label.
            if (!control && labels.size() >= 2)
                labels.removeLast();
            if (labels.isEmpty())
                continue;
            const Seen last = labels.last();
            const Seen first = labels.first();
            Lead lead{m_gaps.value(last.label), last.layout, last.end, m_fronts.value(first.label), first.layout,
                first.start};
            if (!lead.front)
            {
                lead.front = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
                first.layout->insertSpacerItem(first.layout->indexOf(first.label), lead.front);
                m_fronts.insert(first.label, lead.front);
                m_gapLayouts.insert(lead.front, first.layout);
            }
            // The gap lies after the last label (and takes no spacing).
            if (!lead.gap)
            {
                lead.gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
                last.layout->insertSpacerItem(last.layout->indexOf(last.label) + 1, lead.gap);
                m_gaps.insert(last.label, lead.gap);
                m_gapLayouts.insert(lead.gap, last.layout);
            }
            leads << lead;
        }
    }
    // The labels' texts start at one left edge too (a row without a margin
    // of its own starts further left).
    int start = 0;
    for (const Lead& lead : qAsConst(leads))
        start = std::max(start, lead.start);
    for (const Lead& lead : qAsConst(leads))
        edge = std::max(edge, lead.end + start - lead.start);
    const auto resize = [](QSpacerItem* spacer, QLayout* layout, int width) {
        if (spacer->sizeHint().width() == width)
            return;
        spacer->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->invalidate();
    };
    for (const Lead& lead : qAsConst(leads))
    {
        resize(lead.front, lead.frontLayout, start - lead.start);
        resize(lead.gap, lead.layout, edge - lead.end - (start - lead.start));
    }
}

void FoldingRows::CloseGaps()
{
    for (auto it = m_gapLayouts.cbegin(); it != m_gapLayouts.cend(); ++it)
    {
        if (it.key()->sizeHint().width() == 0)
            continue;
        it.key()->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        it.value()->invalidate();
    }
}

bool FoldingRows::IsHolder(const QWidget* widget)
{
    const char* name = widget->metaObject()->className();
    return qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QWidget") == 0;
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
        needed = std::max(needed, around + std::max(WidthSideBySide(row, m_spacings.at(i)), least));
    }
    // And the frames the rows lie in, their least widths.
    for (auto it = m_sideBySide.cbegin(); it != m_sideBySide.cend(); ++it)
    {
        if (it.value().minimumWidth > 0 && it.key() != m_panel && it.key()->isVisibleTo(m_panel))
            needed = std::max(needed, std::max(0, m_panel->width() - RoomOf(it.key())) + it.value().minimumWidth);
    }
    // And the parts narrowed when folded, their least widths side by side.
    for (auto it = m_narrowed.cbegin(); it != m_narrowed.cend(); ++it)
    {
        if (it.key()->isVisibleTo(m_panel))
            needed = std::max(needed, std::max(0, m_panel->width() - RoomOf(it.key())) + it.value().minimumWidth);
    }
    return needed;
}

int FoldingRows::WidthSideBySide(const QLayout* layout, int spacing) const
{
    // Its margins, its parts' widths and the spacing between those shown.
    const QMargins margins = layout->contentsMargins();
    int width = margins.left() + margins.right();
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i)
    {
        QLayoutItem* item = layout->itemAt(i);
        if (item->isEmpty())
            continue;
        width += WidthSideBySide(item);
        ++shown;
    }
    return width + std::max(0, shown - 1) * std::max(0, spacing);
}

int FoldingRows::WidthSideBySide(QLayoutItem* item) const
{
    if (const QLayout* layout = item->layout())
        return WidthSideBySide(layout, layout->spacing());
    // A label as wide as its text within the bounds it has side by side
    // (folded, it may be wider to line its field up), a frame holding a
    // field's parts as they are side by side.
    QWidget* widget = item->widget();
    if (auto* label = qobject_cast<QLabel*>(widget); label && m_labels.contains(label))
    {
        const LabelSideBySide sideBySide = m_labels.value(label);
        int text = label->sizeHint().width();
        // Folded, without the indent it has side by side.
        if (sideBySide.indent > 0 && label->indent() != sideBySide.indent)
            text += sideBySide.indent - std::max(0, label->indent());
        return std::min(std::max(text, sideBySide.minimumWidth), sideBySide.maximumWidth);
    }
    const auto* box = widget ? qobject_cast<const QBoxLayout*>(widget->layout()) : nullptr;
    if (box && IsHolder(widget)
        && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft))
    {
        const QRect contents = widget->contentsRect();
        const int held =
            WidthSideBySide(box, box->spacing()) + contents.left() + (widget->width() - 1 - contents.right());
        const int least =
            m_sideBySide.contains(widget) ? m_sideBySide.value(widget).minimumWidth : widget->minimumWidth();
        return std::min(std::max(held, least), widget->maximumWidth());
    }
    return item->sizeHint().width();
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
    if ((m_rows.isEmpty() && m_narrowed.isEmpty()) || !m_panel->isVisible())
        return;
    WatchHolder();
    SetFolded(HolderWidth() < WidthSideBySide());
    // Again where a label's text or a field's showing changed.
    if (m_folded)
        AlignFoldedFields();
}

void FoldingRows::LayOutNow()
{
    Fit();
    // A frame's layout tells the frame holding it of its changed hint once
    // it is laid out, a frame a turn: laid out now, innermost first, each
    // frame's hint reaches the one holding it.
    if (!m_panel->isVisible())
        return;
    Activate(m_panel);
    // So too the widgets between the panel and the scroll area it shows in,
    // outward, and the area then fits its content to their new hint: it
    // would keep the content at the width of the rows side by side,
    // scrolled, after they folded.
    auto* area = qobject_cast<QScrollArea*>(m_holder ? m_holder->parentWidget() : nullptr);
    if (!area)
        return;
    for (QWidget* outer = m_panel->parentWidget(); outer && outer != m_holder; outer = outer->parentWidget())
    {
        if (QLayout* layout = outer->layout())
            layout->activate();
    }
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &request);
}

void FoldingRows::Activate(QWidget* widget)
{
    for (QObject* child : widget->children())
    {
        auto* held = qobject_cast<QWidget*>(child);
        if (held && !held->isWindow() && !held->isHidden())
            Activate(held);
    }
    if (QLayout* layout = widget->layout())
        layout->activate();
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
    for (auto it = m_fieldEnds.cbegin(); it != m_fieldEnds.cend(); ++it)
        EndField(it.key(), it.value(), folded);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        FoldLabel(it.key(), folded);
    for (auto it = m_narrowed.cbegin(); it != m_narrowed.cend(); ++it)
        Narrow(it.key(), folded);
    for (auto it = m_narrowedSpacers.cbegin(); it != m_narrowedSpacers.cend(); ++it)
        Narrow(it.key(), folded);
    if (folded)
        AlignFoldedFields();
    else
        CloseGaps();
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
