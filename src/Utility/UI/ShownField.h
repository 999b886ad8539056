#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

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
// characters. A hidden character typed, pasted or dropped shows as its mark
// at once (Show makes the field follow; Follow does it for a field shown
// otherwise, an empty one): the field reads as the name will read
// everywhere else, and a mark, typed or shown, stands for its character.
namespace ShownField
{
// For a line edit, a plain text box or a text box; anything else is left.
void Follow(QWidget* field);
bool Follows(const QWidget* field);
// The most characters the field's name may have (a mark counting as the
// one it stands for): the field's maxLength as set before it followed.
int Bound(const QLineEdit* field);

void Show(QLineEdit* field, const QString& text);
void Show(QPlainTextEdit* field, const QString& text);
void Show(QTextEdit* field, const QString& text);

QString Taken(const QLineEdit* field);
QString Taken(const QPlainTextEdit* field);
QString Taken(const QTextEdit* field);
} // namespace ShownField
