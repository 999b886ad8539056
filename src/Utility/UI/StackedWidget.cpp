#include "Utility/UI/StackedWidget.h"

QSize StackedWidget::sizeHint() const
{
    const QWidget* page = currentWidget();
    return page ? page->sizeHint() : QSize(-1, -1);
}

QSize StackedWidget::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    if (!page || !m_shrinkablePages)
        return sizeHint();
    const QSize hint = page->sizeHint();
    const QSize least = page->minimumSizeHint();
    const QSizePolicy policy = page->sizePolicy();
    return {policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? least.width() : hint.width(),
        policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? least.height() : hint.height()};
}

void StackedWidget::SetShrinkablePages(bool shrinkable)
{
    m_shrinkablePages = shrinkable;
    updateGeometry();
}
