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

// The encodings a reader takes: UTF-8 with and without its byte-order
// mark, UTF-16 and UTF-32 in either byte order with theirs.
inline QList<QPair<QByteArray, const char*>> Encodings()
{
    return {{"UTF-8", nullptr}, {"UTF-8 with its mark", "UTF-8"}, {"UTF-16LE", "UTF-16LE"}, {"UTF-16BE", "UTF-16BE"},
        {"UTF-32LE", "UTF-32LE"}, {"UTF-32BE", "UTF-32BE"}};
}

// The UTF-8 document in the codec, starting with its byte-order mark; the
// document as it is for none. An encoding the XML declaration names is
// named anew ("UTF-16", "UTF-32"), as an editor writing the file names it.
inline QByteArray Encoded(QByteArray utf8, const char* codec)
{
    if (!codec)
        return utf8;
    const QByteArray name(codec);
    const QByteArray declared = name.startsWith("UTF-8") ? name : name.left(6);
    utf8.replace("encoding=\"UTF-8\"", "encoding=\"" + declared + '"');
    QByteArray mark;
    if (name == "UTF-8")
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
    return mark + QTextCodec::codecForName(codec)->fromUnicode(text.constData(), text.size(), &state);
}

} // namespace TestSupport
