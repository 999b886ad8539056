/*
 * Builds a frame with a header above one scroll area and keeps the checked tab button, the row of
 * header items and the content page in step. Clicks, SetSelectedTab and SetSecondTabVisible all go
 * through OnTabSelected, which passes over a tab without content, so contents come before a
 * selection. Header items normally stand as separator and widget in turn, and the visibility
 * methods rely on that order.
 */
#include "Utility/UI/TabDockWidget.h"

#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// The tab buttons' minimum height and the header layout's margins add up to this: 26 + 5 + 5 = 36.
constexpr int headerHeight = 36;
constexpr int secondTabPadding = 21;

// Any style type without a case of its own gets the dock name, a newly added one too.
QString ByStyle(DockWidget::StyleType type, const char* view, const char* dock, const char* thin)
{
    switch (type)
    {
    case DockWidget::View:
        return QString::fromLatin1(view);
    case DockWidget::DockThin:
        return QString::fromLatin1(thin);
    default:
        return QString::fromLatin1(dock);
    }
}
} // namespace

TabDockWidget::TabDockWidget(QWidget* parent, DockWidget::StyleType styleType, Qt::ScrollBarPolicy verticalPolicy,
    Qt::ScrollBarPolicy horizontalPolicy)
    : QWidget(parent), m_styleType(styleType)
{
    m_outerFrame = new QFrame(this);
    m_outerFrame->setProperty("customStyle",
        ByStyle(styleType, "frameKelvonWidget", "frameKelvonViewContentWithBorder", "frameKelvonWidget"));
    m_line = DockWidget::CreateHeaderLine(
        m_outerFrame, ByStyle(styleType, "lineKelvonGrey", "lineKelvonDark", "lineKelvonDark"));

    const QString headerClass = ByStyle(styleType, "widgetKelvonViewSectionHeaderDark",
        "widgetKelvonViewSectionHeaderBright", "widgetKelvonViewSectionHeaderBright");
    m_header = new QWidget(m_outerFrame);
    m_header->setFixedHeight(headerHeight);
    m_header->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    m_header->setProperty("customStyle", headerClass);
    m_headerLayout = new QHBoxLayout(m_header);
    m_headerLayout->setSpacing(0);
    m_headerLayout->setContentsMargins(0, 5, 0, 5);
    m_headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_itemStack = new QStackedWidget(m_header);
    m_itemStack->setMinimumWidth(10);
    m_itemStack->setProperty("customStyle", headerClass);
    m_buttonGroup = new QButtonGroup(this);
    const QString tabClass = ByStyle(styleType, "buttonKelvonSectionSwitchTitle", "buttonKelvonSectionSwitchDock",
        "buttonKelvonSectionSwitchDockThin");
    for (int tab = 0; tab < 2; ++tab)
    {
        m_items[tab] = new QWidget(m_itemStack);
        auto* itemsLayout = new QHBoxLayout(m_items[tab]);
        itemsLayout->setSpacing(6);
        itemsLayout->setContentsMargins(0, 0, 0, 0);
        itemsLayout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_itemStack->addWidget(m_items[tab]);

        m_tabButtons[tab] = new QPushButton(m_header);
        m_tabButtons[tab]->setCheckable(true);
        m_tabButtons[tab]->setFlat(true);
        m_tabButtons[tab]->setMinimumHeight(26);
        m_tabButtons[tab]->setMinimumWidth(73);
        m_tabButtons[tab]->setProperty("customStyle", tabClass);
        m_buttonGroup->addButton(m_tabButtons[tab]);
        m_separators[tab] = DockWidget::CreateSeparator(styleType);
        m_headerLayout->addWidget(m_tabButtons[tab]);
        m_headerLayout->addWidget(m_separators[tab]);
    }
    m_tabButtons[1]->setLayoutDirection(Qt::RightToLeft);
    m_tabButtons[1]->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_headerLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_headerLayout->addWidget(m_itemStack);

    m_contentStack = new QStackedWidget();
    m_contentStack->setProperty("customStyle",
        ByStyle(
            styleType, "stackedWidgetKelvonViewContent", "stackedWidgetKelvonDefault", "stackedWidgetKelvonDefault"));
    m_scrollArea = DockWidget::CreateScrollArea(m_outerFrame,
        ByStyle(styleType, "widgetKelvonView", "widgetKelvonDefault", "widgetKelvonDefault"), verticalPolicy,
        horizontalPolicy);
    m_scrollArea->setWidget(m_contentStack);

    DockWidget::LayOutFrame(this, m_outerFrame, m_header, m_line, m_scrollArea);

    // buttonClicked comes from clicks, not from setChecked, so OnTabSelected can check buttons
    // without being called again.
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &TabDockWidget::OnTabSelected);
    // A View starts with one tab, its disabled button serving as a plain title, until
    // SetSecondTabVisible changes that.
    const bool twoTabs = styleType != DockWidget::View;
    m_tabButtons[1]->setVisible(twoTabs);
    // The separators have a parent only since the header layout took them; shown before that, they
    // would open as windows.
    m_separators[0]->setVisible(twoTabs);
    m_separators[1]->setVisible(twoTabs);
    m_tabButtons[0]->setEnabled(twoTabs);
    m_tabButtons[0]->setCheckable(twoTabs);
    OnTabSelected(m_tabButtons[0]);
}

void TabDockWidget::SetTitle(const QString& title)
{
    m_tabButtons[0]->setText(title);
}

void TabDockWidget::SetTitleSecondTab(const QString& title)
{
    m_tabButtons[1]->setText(title);
    // This replaces the constructor's minimum of 73: a size hint of 80 gives 101, one of 40 gives
    // 61. An icon set later does not widen the tab.
    m_tabButtons[1]->setFixedWidth(m_tabButtons[1]->sizeHint().width() + secondTabPadding);
}

void TabDockWidget::SetTabIcon(uint tab, const QIcon& icon)
{
    if (tab < 2)
        m_tabButtons[tab]->setIcon(icon);
}

// Null is ignored, so a content can be replaced but not taken away. A new content is shown at
// once, while the checked button, the header items and m_selectedTab change only in OnTabSelected;
// SetSelectedTab after filling the tabs brings them together.
void TabDockWidget::SetContentWithTabNumber(QWidget* content, uint tab)
{
    if (!content)
        return;
    const int slot = tab == 0 ? 0 : 1;
    if (m_contents[slot] == content)
        return;
    // removeWidget does not delete: the old content stays a hidden child of the stack.
    if (m_contents[slot])
        m_contentStack->removeWidget(m_contents[slot]);
    m_contents[slot] = content;
    m_contentStack->addWidget(content);
    m_contentStack->setCurrentWidget(content);
}

void TabDockWidget::SetSecondTabVisible(bool visible)
{
    m_tabButtons[1]->setVisible(visible);
    m_separators[0]->setVisible(visible);
    m_separators[1]->setVisible(visible);
    m_tabButtons[0]->setEnabled(visible);
    m_tabButtons[0]->setCheckable(visible);
    // Both hiding and showing the second tab lead back to tab 0, if that has content.
    OnTabSelected(m_tabButtons[0]);
}

void TabDockWidget::OnTabSelected(QAbstractButton* btnSender)
{
    for (uint tab = 0; tab < 2; ++tab)
    {
        if (btnSender != m_tabButtons[tab] || !m_contents[tab])
            continue;
        m_contentStack->setCurrentWidget(m_contents[tab]);
        m_itemStack->setCurrentWidget(m_items[tab]);
        // Checked before the other is unchecked: an exclusive button group refuses to uncheck its
        // checked button.
        m_tabButtons[tab]->setChecked(true);
        m_tabButtons[1 - tab]->setChecked(false);
        m_selectedTab = tab;
        // Emitted last, so that a receiver calling GetSelectedTab reads the new tab.
        emit TabSelected(tab);
        return;
    }
}

uint TabDockWidget::GetSelectedTab() const
{
    return m_selectedTab;
}

// Numbers other than 1 select tab 0: 5 means tab 0 here, but tab 1 in SetContentWithTabNumber.
void TabDockWidget::SetSelectedTab(uint tab)
{
    if (tab == 1)
    {
        // isVisibleTo also answers for a panel not yet on screen, where isVisible would be false
        // and the request lost.
        if (m_tabButtons[1]->isVisibleTo(this))
            OnTabSelected(m_tabButtons[1]);
        return;
    }
    OnTabSelected(m_tabButtons[0]);
}

QHBoxLayout* TabDockWidget::ItemsLayout(bool secondTab) const
{
    return static_cast<QHBoxLayout*>(m_items[secondTab ? 1 : 0]->layout());
}

// In a row filled with separators, item n stands at position 2n + 1 and its separator at 2n. The
// margins belong to the whole row, so the last item added decides them.
void TabDockWidget::AddItem(QWidget* item, bool secondTab, bool withSeparator)
{
    QHBoxLayout* layout = ItemsLayout(secondTab);
    if (withSeparator)
    {
        QFrame* separator = DockWidget::CreateSeparator(m_styleType);
        UiUtilities::SetRetainSizeWhenHidden(separator, true);
        layout->addWidget(separator);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    else
    {
        layout->setContentsMargins(5, 0, 5, 0);
    }
    UiUtilities::SetRetainSizeWhenHidden(item, true);
    layout->addWidget(item);
}

// An item not in the given tab's row is ignored. The widget just before it is taken for its
// separator and follows it.
void TabDockWidget::SetItemVisible(QWidget* item, bool visible, bool secondTab)
{
    QHBoxLayout* layout = ItemsLayout(secondTab);
    const int position = layout->indexOf(item);
    if (position < 0)
        return;
    item->setVisible(visible);
    if (position > 0)
    {
        if (QWidget* before = layout->itemAt(position - 1)->widget())
            before->setVisible(visible);
    }
}

// Fits a row whose items all have separators: index 1 covers positions 2 and 3. With four widgets
// in the row, index 2 would need position 5 and is refused.
void TabDockWidget::SetItemVisible(int index, bool visible, bool secondTab)
{
    QHBoxLayout* layout = ItemsLayout(secondTab);
    if (index < 0 || 2 * index + 1 >= layout->count())
        return;
    for (int position : {2 * index, 2 * index + 1})
    {
        if (QWidget* widget = layout->itemAt(position)->widget())
            widget->setVisible(visible);
    }
}

void TabDockWidget::AddAction(QAction* action, bool secondTab)
{
    auto* button = new ActionPushButtonTrevalo(Trevalo::UseActionIcon, m_items[secondTab ? 1 : 0]);
    button->SetAction(action);
    button->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    AddItem(button, secondTab, /*withSeparator=*/true);
    // The changed signal tells of later changes only, so the present visibility is applied here,
    // once the button is in the row that SetItemVisible searches.
    SetItemVisible(button, action->isVisible(), secondTab);
    connect(action, &QAction::changed, this, &TabDockWidget::OnHeaderActionChanged);
}

void TabDockWidget::AddMenu(
    const QString& title, const QIcon& dayIcon, const QIcon& nightIcon, const QList<QAction*>& actions, bool secondTab)
{
    // The panel owns the menu; addActions leaves the actions with their owners.
    auto* menu = new Menu(this);
    if (!title.isEmpty())
        menu->addSection(title);
    menu->addActions(actions);
    AddMenu(dayIcon, nightIcon, menu, secondTab);
    QHBoxLayout* layout = ItemsLayout(secondTab);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    // The button is now last and its separator second to last: of four widgets, position 2 is the
    // separator. The new policy replaces the old one whole, so the keeping of space while hidden
    // is set in it again.
    layout->itemAt(layout->count() - 2)->widget()->setSizePolicy(policy);
}

void TabDockWidget::AddMenu(const QIcon& dayIcon, const QIcon& nightIcon, Menu* menu, bool secondTab)
{
    auto* button = new PushButtonTrevalo(m_items[secondTab ? 1 : 0]);
    button->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    button->SetIconDay(dayIcon);
    button->SetIconNight(nightIcon);
    button->setMenu(menu);
    AddItem(button, secondTab, /*withSeparator=*/true);
}

// Without a QAction as sender this does nothing. The signal also reports changes of text or icon,
// which merely apply the same visibility again.
void TabDockWidget::OnHeaderActionChanged()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    for (bool secondTab : {false, true})
    {
        QHBoxLayout* layout = ItemsLayout(secondTab);
        for (int i = 0; i < layout->count(); ++i)
        {
            QWidget* widget = layout->itemAt(i)->widget();
            // The button is recognised by its own actions() list; one that does not list the
            // action would not follow it.
            if (widget && widget->actions().contains(action))
            {
                SetItemVisible(widget, action->isVisible(), secondTab);
                return;
            }
        }
    }
}

QScrollArea* TabDockWidget::GetScrollArea() const
{
    return m_scrollArea;
}

QPushButton* TabDockWidget::GetTabButton(uint tab) const
{
    return tab < 2 ? m_tabButtons[tab] : nullptr;
}

QStackedWidget* TabDockWidget::GetContentStack() const
{
    return m_contentStack;
}

// Only the header counts for the height, so a layout may squeeze the panel below what its content
// needs; resizeEvent then hides the scroll area.
QSize TabDockWidget::minimumSizeHint() const
{
    const QSize base = QWidget::minimumSizeHint();
    if (!m_scrollArea)
        return base;
    return QSize(base.width(), m_header->minimumSizeHint().expandedTo(m_header->minimumSize()).height());
}

// The scroll area shows only where its minimum height fits below the header: a minimum of 50 sets
// the limit at 36 + 50 = 86, hidden at 85 and shown at 86. Hiding it from outside does not last,
// as a resize with enough room shows it again.
void TabDockWidget::resizeEvent(QResizeEvent* event)
{
    const int needed = m_header->minimumHeight() + m_scrollArea->minimumHeight();
    if (event->size().height() >= needed && m_scrollArea->isHidden())
        m_scrollArea->show();
    else if (event->size().height() < needed && !m_scrollArea->isHidden())
        m_scrollArea->hide();
    QWidget::resizeEvent(event);
}
