#include "Utility/UI/TextEdit.h"

#include <QTextDocument>

#include <cmath>

TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &TextEdit::OnTextChanged);
}

void TextEdit::OnTextChanged()
{
    const QMargins margins = contentsMargins();
    setMinimumHeight(static_cast<int>(std::lround(document()->size().height())) + margins.top() + margins.bottom());
}
