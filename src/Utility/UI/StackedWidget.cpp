#include "Utility/UI/StackedWidget.h"

#include "Utility/UI/FoldingRows.h"

QSize StackedWidget::sizeHint() const
{
    const QWidget* page = currentWidget();
    return page ? page->sizeHint() : QSize(-1, -1);
}

QSize StackedWidget::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    // Only a page that lays its rows out for the width it gets may be
    // narrower than it wants; another one keeps its width, and scrolls.
    if (!page || !m_shrinkablePages || !page->findChild<FoldingRows*>(QString(), Qt::FindDirectChildrenOnly))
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
