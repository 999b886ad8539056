#pragma once

#include <QStackedWidget>

// A stack that takes the size of the page shown, not of its largest page.
class StackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;

    // The current page's size hint; (-1, -1) without pages.
    QSize sizeHint() const override;
    // The current page's size hint, or, with shrinkable pages and for a
    // page that folds its rows (FoldingRows), its least size in each
    // direction its size policy lets it shrink.
    QSize minimumSizeHint() const override;
    void SetShrinkablePages(bool shrinkable);

private:
    bool m_shrinkablePages = false;
};
