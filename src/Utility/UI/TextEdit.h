#pragma once

#include <QTextEdit>

// A text field whose minimum height follows its document, so that a panel
// shows the whole text without an inner scroll bar. Tab moves the focus on
// rather than typing a tab character.
class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);

public slots:
    void OnTextChanged();
};
