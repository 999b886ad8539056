#pragma once

#include <QChar>
#include <QString>

// Text from outside (a venue server, the update server, a project or venue
// file, a user) as the window shows it in a name, a caption, a version, a
// note, a file name or a message.
//
// Such text may hold characters that act instead of showing: the
// direction overrides, embeddings and isolates (U+202A-U+202E,
// U+2066-U+2069) turn what follows them round ("Arena U+202E rpvk.exe"
// reads "Arenaexe.kvpr"), and zero-width characters (U+200B-U+200D,
// U+FEFF) hide in a name. Every format character (Unicode's Cf, which
// holds these, the direction marks and the invisible tags) and every
// control character but the tab and the line ends is shown as its code in
// angle brackets ("<U+202E>"). And it may be of any length: a version of
// 60 000 characters widens a box past the screen, a caption of a megabyte
// covers its picture. The text is cut to a bound, "…" marking the cut; the
// whole stays where it came from (the model, the log).
//
// Header-only so that the venue database, which links Qt alone, uses the
// same rule as the program.
namespace ShownText
{
// The characters of a name shown on one line: a name, a version, a file
// name, a table caption.
constexpr int LineLength = 120;
// A longer text of a few lines: a picture's caption, a note, a path.
constexpr int NoteLength = 600;
constexpr int NoteLines = 6;

// The sign of a cut.
inline QChar Ellipsis()
{
    return QChar(0x2026);
}

// True for a character that would act or hide rather than show: a format
// character (Cf), or a control character other than the tab and the line
// ends.
inline bool IsHidden(uint codePoint)
{
    if (codePoint == '\t' || codePoint == '\n' || codePoint == '\r')
        return false;
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Format || category == QChar::Other_Control;
}

inline bool IsLineEnd(uint codePoint)
{
    return codePoint == '\n' || codePoint == '\r' || codePoint == 0x0B || codePoint == 0x0C || codePoint == 0x85
        || codePoint == 0x2028 || codePoint == 0x2029;
}

// How a hidden character is shown: "<U+202E>".
inline QString Mark(uint codePoint)
{
    return QStringLiteral("<U+%1>").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper();
}

// The text with its hidden characters shown as marks, of at most
// maxLength characters and maxLines lines (CR LF is one line end), "…"
// ending it where it was cut. A line end other than LF becomes LF; with
// maxLines 1 the first line end is a cut. maxLength counts the ellipsis
// and is at least 1.
inline QString Shown(const QString& text, int maxLength, int maxLines)
{
    maxLength = qMax(1, maxLength);
    maxLines = qMax(1, maxLines);
    QString shown;
    shown.reserve(qMin(text.size(), maxLength) + 1);
    int lines = 1;
    const int size = text.size();
    for (int i = 0; i < size;)
    {
        uint codePoint = text.at(i).unicode();
        int width = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
        {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        QString piece;
        if (IsLineEnd(codePoint))
        {
            if (codePoint == '\r' && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                width = 2;
            if (++lines > maxLines)
                return shown + Ellipsis();
            piece = QStringLiteral("\n");
        }
        else if (IsHidden(codePoint) || (width == 1 && text.at(i).isSurrogate()))
        {
            // A lone surrogate is no character either.
            piece = Mark(codePoint);
        }
        else
        {
            piece = text.mid(i, width);
        }
        // The ellipsis needs a place of its own unless this piece ends the
        // text.
        const bool last = i + width >= size;
        if (shown.size() + piece.size() > maxLength - (last ? 0 : 1))
            return shown + Ellipsis();
        shown += piece;
        i += width;
    }
    return shown;
}

// A name, version or file name on one line.
inline QString Line(const QString& text, int maxLength = LineLength)
{
    return Shown(text, maxLength, 1);
}

// A caption, note or reason of a few lines.
inline QString Note(const QString& text, int maxLength = NoteLength, int maxLines = NoteLines)
{
    return Shown(text, maxLength, maxLines);
}

// The text whole, line ends as they are, with only its hidden characters
// shown as marks: what a field that edits the text shows.
inline QString Marked(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i)
    {
        uint codePoint = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
        {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            if (IsHidden(codePoint))
                shown += Mark(codePoint);
            else
                shown += text.mid(i, 2);
            ++i;
        }
        else if (IsHidden(codePoint) || text.at(i).isSurrogate())
        {
            shown += Mark(codePoint);
        }
        else
        {
            shown += text.at(i);
        }
    }
    return shown;
}

// The reverse of Marked for a text the user edited as it showed: each mark
// of a hidden character ("<U+202E>" as Mark writes it) becomes the
// character again, so that an edit elsewhere in the text keeps it. A mark
// of a character that shows ("<U+0041>") stays as it was typed.
inline QString Unmarked(const QString& text)
{
    const QString start = QStringLiteral("<U+");
    if (!text.contains(start))
        return text;
    QString plain;
    plain.reserve(text.size());
    int i = 0;
    while (i < text.size())
    {
        const int at = text.indexOf(start, i);
        if (at < 0)
            break;
        plain += text.mid(i, at - i);
        const int end = text.indexOf(QLatin1Char('>'), at + start.size());
        const int digits = end - at - start.size();
        bool ok = false;
        const uint codePoint =
            end > 0 && digits >= 4 && digits <= 6 ? text.mid(at + start.size(), digits).toUInt(&ok, 16) : 0;
        if (ok && codePoint <= 0x10FFFF && IsHidden(codePoint) && Mark(codePoint) == text.mid(at, end - at + 1))
        {
            if (QChar::requiresSurrogates(codePoint))
                plain += QChar(QChar::highSurrogate(codePoint)) + QString(QChar(QChar::lowSurrogate(codePoint)));
            else
                plain += QChar(codePoint);
            i = end + 1;
        }
        else
        {
            plain += start;
            i = at + start.size();
        }
    }
    plain += text.mid(i);
    return plain;
}

// True when Shown would give the text as it is.
inline bool ShownWhole(const QString& text, int maxLength, int maxLines)
{
    return Shown(text, maxLength, maxLines) == text;
}
} // namespace ShownText
