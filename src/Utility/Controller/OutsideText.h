#pragma once

#include <QString>
#include <QStringList>

// The bound of every text a file or a server brings (a comment, a note, a
// name): a text longer than what the program shows is cut where it is read,
// the cut is marked at its end, and the reader says where it cut. Nothing
// longer reaches a text box or a page's layout on the window's thread.
namespace OutsideText
{

// The longest comment or note kept: about eight printed pages, far more
// than the panels and printouts that show one, and laid out by a text box
// within a few milliseconds (a comment of 1 MB on one line took seconds).
constexpr int MaximumCommentLength = 16384;
// The longest name kept: many times what a list, a field or a printout
// shows of one.
constexpr int MaximumNameLength = 1024;

// The mark that ends a text that was cut: the one ShownText ends a text
// with that it shows cut (the read keeps more than a view shows; a view
// cuts further where it shows less).
QString CutMark();

// text as it is when it holds at most maximum characters; otherwise its
// first characters and CutMark(), maximum characters in all (a surrogate
// pair is never split).
QString Bounded(const QString& text, int maximum);

// Bounded, and where text was cut a sentence saying so appended to cuts:
// what (such as "The comment of the venue") was longer than maximum and
// only its first characters were kept (the text may come cut already by
// its read, so its own length is not named).
QString Bounded(const QString& text, int maximum, const QString& what, QStringList* cuts);

// Bounded for a reader that has no box of its own to name the cut in: the
// sentence goes to the log, and the mark at the text's end shows the cut
// wherever the text is shown.
QString BoundedLogged(const QString& text, int maximum, const QString& what);

// The sentences of cuts, one a line, after a line saying that texts were
// cut; empty without cuts.
QString CutsText(const QStringList& cuts);

} // namespace OutsideText
