#pragma once

#include <QMenu>

// A menu whose sections carry a styled caption.
class Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);

    void addSection(const QString& text);
};
