#pragma once

#include <QString>

// The one rule for a name the user types (a snapshot, a venue element, a
// Beamcraft slot, a channel): one line of printable text, not longer than
// the place that shows or receives it. A control character (a tab, a line
// break, the escape character) is refused rather than replaced: the user
// sees it nowhere, yet it reaches files, printouts and peers. Names read
// from files are not checked here; a file keeps what it holds.
namespace NameRule
{

// The longest name the lists, the element table and the printouts show on
// one line.
constexpr int MaximumLength = 64;

enum class Empty
{
    Refused,
    Allowed
};

// Why name cannot be taken as it stands (a translated sentence that ends
// in "Nothing was changed."); empty when it can. The caller trims the
// name first where its field drops blanks at the ends.
QString Refusal(const QString& name, int maximumLength = MaximumLength, Empty empty = Empty::Refused);

// true for the characters a name never holds: the control characters and
// the line and paragraph separators.
bool IsRefusedCharacter(QChar c);

} // namespace NameRule
