#pragma once

#include <QMetaObject>
#include <QScrollArea>

// A scroll area that brings the control with the focus into sight, as Qt's
// does with 50 pixels round it, but moves sideways only for a control that
// is not wholly in sight across (UiUtilities::BringIntoSight): Qt's margin
// moved a page sideways for each control near its right or left edge that
// came into sight from above or below, and after a walk the page stayed
// shifted. It follows every move of the keys' focus into it, not only Tab
// from a control inside it (Qt's own follows those alone): Tab from a
// panel's header into the panel, a table that passes the focus on, a page
// shown; and in a table with the focus, its current cell as Tab walks it.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget* parent = nullptr);
    ~PageScrollArea() override;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void OnFocusChanged(QWidget* now);
    // The cell walk of the table holding the focus, while it does.
    QMetaObject::Connection m_currentCell;
    QMetaObject::Connection m_focusChanges;
};
