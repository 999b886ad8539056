#pragma once

#include <QScrollArea>

// A scroll area that brings the control Tab reaches into sight, as Qt's
// does with 50 pixels round it, but moves sideways only for a control that
// is not wholly in sight across (UiUtilities::BringIntoSight): Qt's margin
// moved a page sideways for each control near its right or left edge that
// came into sight from above or below, and after a walk the page stayed
// shifted.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
