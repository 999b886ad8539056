#pragma once

#include <QList>
#include "Utility/UI/PageScrollArea.h"

class QGridLayout;

// A vertically scrolling grid of item widgets whose number of columns
// follows the available width: a new row begins as soon as one more item
// would not fit. Disabled items are left out of the grid.
class FlowGridWidget : public PageScrollArea
{
    Q_OBJECT

public:
    explicit FlowGridWidget(QWidget* parent = nullptr);

    // A null item is ignored.
    void AddItem(QWidget* item);
    void RecreateLayout();
    QGridLayout* GetGridLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<QWidget*> m_items;
    QGridLayout* m_gridLayout = nullptr;
    QWidget* m_innerWidget = nullptr;
};
