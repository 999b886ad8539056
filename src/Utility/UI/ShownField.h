#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// A field that edits a text from outside (a name, an author, a comment
// from a project or venue file): it shows the text's direction-changing
// and zero-width characters as marks ("<U+202E>", ShownText::Marked), as
// every label and table does, so that they neither turn the field's text
// round nor hide in it. The text is shown whole, not cut: the field edits
// it.
//
// What the field hands back (Taken) is the text as it came while the user
// has not changed what the field shows, and otherwise the text as typed
// with each mark of a hidden character made that character again
// (ShownText::Unmarked), so that an edit elsewhere keeps the name's
// characters.
namespace ShownField
{
void Show(QLineEdit* field, const QString& text);
void Show(QPlainTextEdit* field, const QString& text);
void Show(QTextEdit* field, const QString& text);

QString Taken(const QLineEdit* field);
QString Taken(const QPlainTextEdit* field);
QString Taken(const QTextEdit* field);
} // namespace ShownField
