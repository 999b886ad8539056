#include "Utility/UI/SidewaysScrollArea.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>

namespace
{
// Narrower than this the part would show too little of itself.
constexpr int NarrowestWidth = 200;
} // namespace

SidewaysScrollArea::SidewaysScrollArea(QWidget* parent) : PageScrollArea(parent)
{
    setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setWidgetResizable(true);
    // A holder, not a stop of the Tab walk: the focus goes to the part's
    // controls, and the holder scrolls to show the one that has it.
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SidewaysScrollArea* SidewaysScrollArea::Hold(QWidget* part)
{
    QWidget* parent = part ? part->parentWidget() : nullptr;
    if (!parent || !parent->layout())
        return nullptr;
    auto* area = new SidewaysScrollArea(parent);
    area->setObjectName(part->objectName() + QStringLiteral("Holder"));
    QLayoutItem* replaced = parent->layout()->replaceWidget(part, area);
    if (!replaced)
    {
        delete area;
        return nullptr;
    }
    delete replaced;
    area->setWidget(part);
    part->installEventFilter(area);
    area->setVisible(!part->isHidden());
    // The frames the holder lies in take the width they get, as the holder
    // does, up to the scroll area the panel shows in.
    for (QWidget* widget = parent; widget && !qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
         widget = widget->parentWidget())
    {
        QSizePolicy policy = widget->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Policy(policy.horizontalPolicy() | QSizePolicy::ShrinkFlag));
        widget->setSizePolicy(policy);
        // A least width there held the part's; the holder holds it now.
        if (widget->minimumWidth() > 0 && widget != part->window())
            widget->setMinimumWidth(0);
    }
    return area;
}

void SidewaysScrollArea::Follow(SidewaysScrollArea* leader)
{
    if (!leader || leader == this)
        return;
    m_follows = true;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(leader->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, leader->horizontalScrollBar(), &QScrollBar::setValue);
    updateGeometry();
}

bool SidewaysScrollArea::IsNarrower() const
{
    const QWidget* part = widget();
    return part && viewport()->width() < part->minimumSizeHint().expandedTo(part->minimumSize()).width();
}

int SidewaysScrollArea::HeightWanted() const
{
    const QWidget* part = widget();
    if (!part)
        return 0;
    const int height = part->sizeHint().expandedTo(part->minimumSize()).boundedTo(part->maximumSize()).height();
    return height + (IsNarrower() && !m_follows ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize SidewaysScrollArea::sizeHint() const
{
    const QWidget* part = widget();
    if (!part)
        return QScrollArea::sizeHint();
    const int width = part->sizeHint().expandedTo(part->minimumSize()).boundedTo(part->maximumSize()).width();
    return {width, HeightWanted()};
}

QSize SidewaysScrollArea::minimumSizeHint() const
{
    const QWidget* part = widget();
    if (!part)
        return QScrollArea::minimumSizeHint();
    const int width = part->minimumSizeHint().expandedTo(part->minimumSize()).width();
    return {std::min(width, NarrowestWidth), HeightWanted()};
}

bool SidewaysScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    const bool result = QScrollArea::eventFilter(watched, event);
    if (watched == widget())
    {
        switch (event->type())
        {
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            updateGeometry();
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // The holder shows where the part is shown.
            setVisible(event->type() == QEvent::ShowToParent);
            break;
        default:
            break;
        }
    }
    return result;
}

void SidewaysScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The bar comes and goes with the width, and with it the height.
    if (height() != HeightWanted())
        updateGeometry();
}
