#include "Utility/UI/TextEdit.h"

#include <QTextDocument>

#include <cmath>

TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent)
{
    // Tab walks on to the next control, as it does from a line edit.
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, &TextEdit::OnTextChanged);
}

void TextEdit::OnTextChanged()
{
    const QMargins margins = contentsMargins();
    setMinimumHeight(static_cast<int>(std::lround(document()->size().height())) + margins.top() + margins.bottom());
}
