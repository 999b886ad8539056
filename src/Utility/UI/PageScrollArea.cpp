#include "Utility/UI/PageScrollArea.h"

#include "Utility/UI/UiUtilities.h"

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent) {}

bool PageScrollArea::focusNextPrevChild(bool next)
{
    // As the scroll area's own, with its own way into sight.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    UiUtilities::BringIntoSight(this, focusWidget());
    return true;
}
