/*
 * Declares a panel whose parts are all made in the constructor and filled afterwards, contents by
 * tab number and header items by a flag for the second tab. Both lead to the same index, 0 or 1,
 * in the member arrays. The widgets belong to their Qt parents, so the pointers kept here are for
 * access only.
 */
#pragma once

#include "Utility/UI/DockWidget.h"

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QStackedWidget;

// The two-tab variant of the panel frame: two flat tab buttons in the
// header switch between two contents, each with its own header items.
class TabDockWidget : public QWidget
{
    Q_OBJECT

public:
    TabDockWidget(QWidget* parent, DockWidget::StyleType styleType, Qt::ScrollBarPolicy verticalPolicy,
        Qt::ScrollBarPolicy horizontalPolicy);

    void SetTitle(const QString& title);
    void SetTitleSecondTab(const QString& title);
    void SetTabIcon(uint tab, const QIcon& icon);
    // Any tab number other than 0 names tab 1.
    void SetContentWithTabNumber(QWidget* content, uint tab);
    void SetSecondTabVisible(bool visible);
    uint GetSelectedTab() const;
    void SetSelectedTab(uint tab);
    void AddItem(QWidget* item, bool secondTab, bool withSeparator);
    void SetItemVisible(QWidget* item, bool visible, bool secondTab);
    // The index counts one tab's items from 0, each together with its separator.
    void SetItemVisible(int index, bool visible, bool secondTab);
    void AddAction(QAction* action, bool secondTab);
    void AddMenu(const QString& title, const QIcon& dayIcon, const QIcon& nightIcon, const QList<QAction*>& actions,
        bool secondTab);
    void AddMenu(const QIcon& dayIcon, const QIcon& nightIcon, Menu* menu, bool secondTab);
    QScrollArea* GetScrollArea() const;
    // Null for a tab number above 1.
    QPushButton* GetTabButton(uint tab) const;
    QStackedWidget* GetContentStack() const;

    QSize minimumSizeHint() const override;

signals:
    // Also emitted when the tab was selected already.
    void TabSelected(uint tabNumber);

public slots:
    void OnHeaderActionChanged();
    void OnTabSelected(QAbstractButton* btnSender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* ItemsLayout(bool secondTab) const;

    QFrame* m_outerFrame = nullptr;
    QFrame* m_line = nullptr;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    QWidget* m_items[2] = {nullptr, nullptr};
    QStackedWidget* m_contentStack = nullptr;
    QStackedWidget* m_itemStack = nullptr;
    // Null until a content is set. A content must not be deleted while it is held here: the
    // pointer is used again when its tab is selected or given another content.
    QWidget* m_contents[2] = {nullptr, nullptr};
    QScrollArea* m_scrollArea = nullptr;
    QPushButton* m_tabButtons[2] = {nullptr, nullptr};
    QFrame* m_separators[2] = {nullptr, nullptr};
    QButtonGroup* m_buttonGroup = nullptr;
    // Kept for the separators that AddItem makes later.
    DockWidget::StyleType m_styleType = DockWidget::Dock;
    uint m_selectedTab = 0;
};
