#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTextCodec>

// The forms of a document type declaration that a reader of the program
// must refuse, and the encodings a document may come in, for the readers'
// tests and the fuzz targets' seeds alike.
namespace TestSupport
{

// An internal subset that makes each reference "&c;" worth 4 000
// characters in one count or another: an entity declared once, declared a
// second time (XML binds the first declaration, a count that keeps the
// last sees one character), or followed by a parameter entity of the same
// name (another name space: a count by name alone sees one character).
struct EntityForm
{
    const char* name;
    QByteArray subset;
};

inline QList<EntityForm> EntityForms()
{
    const QByteArray large = "<!ENTITY c \"" + QByteArray(4000, 'x') + "\">";
    return {{"entity", large}, {"entity declared twice", large + "<!ENTITY c \"x\">"},
        {"parameter entity second", large + "<!ENTITY % c \"x\">"}};
}

// The forms that hid a subset from a pass of its own over the prolog,
// which the parser reads: a comment opened by "<!-->" or "<!--->" before the
// type declaration, which ends at a later "-->" (the pass ended it at its
// own opening), and an XML declaration whose version holds what UTF-7 reads
// as the declaration's end and a comment's opening.
inline QList<QByteArray> CommentOpeners()
{
    return {"<!-->", "<!--->"};
}

inline QByteArray Utf7Declaration()
{
    return "<?xml version=\"1.0encoding+AD8APgA8ACEALQAt-\" encoding=\"UTF-7\"?>";
}

// The document with a comment opened by opener before its type
// declaration; empty without one.
inline QByteArray AfterComment(QByteArray document, const QByteArray& opener)
{
    const int at = document.indexOf("<!DOCTYPE");
    if (at < 0)
        return {};
    return document.insert(at, opener + " -->\n");
}

// The document with Utf7Declaration in place of its own.
inline QByteArray AfterUtf7Declaration(QByteArray document)
{
    if (document.startsWith("<?xml"))
        document = document.mid(document.indexOf("?>") + 2);
    return Utf7Declaration() + document;
}

// The encodings a reader takes: UTF-8 with and without its byte-order
// mark, UTF-16 and UTF-32 in either byte order with theirs, UTF-16 without
// (known by its first "<"), and encodings known by the XML declaration
// alone (UTF-7, Latin-1). Each as its label and the codec Encoded takes.
inline QList<QPair<QByteArray, const char*>> Encodings()
{
    return {{"UTF-8", nullptr}, {"UTF-8 with its mark", "UTF-8"}, {"UTF-16LE", "UTF-16LE"}, {"UTF-16BE", "UTF-16BE"},
        {"UTF-32LE", "UTF-32LE"}, {"UTF-32BE", "UTF-32BE"}, {"UTF-16LE without its mark", "UTF-16LE unmarked"},
        {"UTF-16BE without its mark", "UTF-16BE unmarked"}, {"UTF-7 declared", "UTF-7"},
        {"Latin-1 declared", "ISO-8859-1"}};
}

// Whether a codec of Encodings() holds every character of text.
inline bool Holds(const char* codec, const QString& text)
{
    if (!codec)
        return true;
    const QByteArray name = QByteArray(codec).split(' ').first();
    return QTextCodec::codecForName(name)->canEncode(text);
}

// The UTF-8 document in the codec of Encodings(), starting with its
// byte-order mark where the codec has one and is not "unmarked"; the
// document as it is for none. An encoding the XML declaration names is
// named anew ("UTF-16", "UTF-32", "UTF-7"), as an editor writing the file
// names it; an encoding known by its declaration alone gets one where the
// document has none.
inline QByteArray Encoded(QByteArray utf8, const char* codec)
{
    if (!codec)
        return utf8;
    const QList<QByteArray> parts = QByteArray(codec).split(' ');
    const QByteArray name = parts.first();
    const bool unmarked = parts.size() > 1;
    const bool wide = name.startsWith("UTF-16") || name.startsWith("UTF-32");
    const QByteArray declared = wide ? name.left(6) : name;
    utf8.replace("encoding=\"UTF-8\"", "encoding=\"" + declared + '"');
    if (!wide && name != "UTF-8" && !utf8.startsWith("<?xml"))
        utf8.prepend("<?xml version=\"1.0\" encoding=\"" + declared + "\"?>\n");
    QByteArray mark;
    if (unmarked)
        ;
    else if (name == "UTF-8")
        mark = QByteArray("\xef\xbb\xbf", 3);
    else if (name == "UTF-16LE")
        mark = QByteArray("\xff\xfe", 2);
    else if (name == "UTF-16BE")
        mark = QByteArray("\xfe\xff", 2);
    else if (name == "UTF-32LE")
        mark = QByteArray("\xff\xfe\x00\x00", 4);
    else if (name == "UTF-32BE")
        mark = QByteArray("\x00\x00\xfe\xff", 4);
    const QString text = QString::fromUtf8(utf8);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return mark + QTextCodec::codecForName(name)->fromUnicode(text.constData(), text.size(), &state);
}

} // namespace TestSupport
