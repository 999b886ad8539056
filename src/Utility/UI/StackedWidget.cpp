#include "Utility/UI/StackedWidget.h"

QSize StackedWidget::sizeHint() const
{
    const QWidget* page = currentWidget();
    return page ? page->sizeHint() : QSize(-1, -1);
}

QSize StackedWidget::minimumSizeHint() const
{
    return sizeHint();
}
