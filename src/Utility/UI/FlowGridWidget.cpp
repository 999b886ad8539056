#include "Utility/UI/FlowGridWidget.h"

#include "Utility/UI/UiUtilities.h"

#include <QGridLayout>
#include <QStyle>
#include <QVariant>

namespace
{
constexpr int gridSpacing = 4;
constexpr int gridMargin = 11;
} // namespace

FlowGridWidget::FlowGridWidget(QWidget* parent) : PageScrollArea(parent)
{
    const QString styleClass = UiUtilities::ViewStyleClass();
    setProperty("customStyle", styleClass);
    m_innerWidget = new QWidget(this);
    m_innerWidget->setProperty("customStyle", styleClass);
    setWidget(m_innerWidget);
    // Its buttons take the focus, and the grid scrolls to show the one
    // that has it; the grid itself is no stop of the Tab walk.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    m_gridLayout = new QGridLayout(m_innerWidget);
    m_gridLayout->setSpacing(gridSpacing);
    m_gridLayout->setContentsMargins(gridMargin, gridMargin, gridMargin, gridMargin);
    m_gridLayout->setAlignment(Qt::AlignTop);
}

void FlowGridWidget::AddItem(QWidget* item)
{
    if (!item)
        return;
    m_items.append(item);
    RecreateLayout();
}

QGridLayout* FlowGridWidget::GetGridLayout() const
{
    return m_gridLayout;
}

void FlowGridWidget::RecreateLayout()
{
    int row = 0;
    int column = 0;
    const int available = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QWidget* item : qAsConst(m_items))
    {
        m_gridLayout->removeWidget(item);
        if (!item->isEnabled())
        {
            item->hide();
            continue;
        }
        m_gridLayout->addWidget(item, row, column);
        item->show();
        // Would one more item of this minimum width still fit beside the
        // ones of this row (margins 11 + 11, spacing 4)?
        const int needed = (column + 2) * item->minimumWidth() + gridSpacing * column + 2 * gridMargin;
        if (needed > available)
        {
            ++row;
            column = 0;
        }
        else
        {
            ++column;
        }
    }
}

void FlowGridWidget::resizeEvent(QResizeEvent* event)
{
    PageScrollArea::resizeEvent(event);
    RecreateLayout();
}

void FlowGridWidget::showEvent(QShowEvent* event)
{
    PageScrollArea::showEvent(event);
    RecreateLayout();
}
