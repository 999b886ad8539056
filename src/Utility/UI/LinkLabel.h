#pragma once

#include <QLabel>

// A label whose text's links are reached by keys (where it lets the
// keyboard at them): Tab into it chooses its first link, Backtab its last,
// so the link Return opens is drawn as it takes the focus; Tab within it
// goes from link to link, and on past the last.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
