#pragma once

#include <QWidget>

// The bar of a styled dialog that holds its button box; a class of its own
// so that the style sheet can address it.
class DialogButtonBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};
