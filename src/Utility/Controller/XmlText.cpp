#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QDomNamedNodeMap>
#include <QRegularExpression>
#include <QStringView>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace
{

// The encoding named in the XML declaration, which starts the bytes in
// ASCII; empty without one.
QByteArray DeclaredEncoding(const QByteArray& content)
{
    if (!content.startsWith("<?xml"))
        return {};
    const int end = content.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression pattern(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._-]*)[\"']"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(content.left(end)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// Sanitized text with its XML declaration blanked out. The text is decoded
// already, and the stream reader refuses a declaration the DOM parser takes
// (an unknown encoding, version 1.1); a declaration holds no element. The
// blanks keep every line and column where they were.
QString Countable(const QString& text)
{
    QString countable = XmlText::Sanitized(text);
    const int start = countable.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    const QLatin1String opening("<?xml");
    if (countable.midRef(start, opening.size()) != opening || countable.size() <= start + opening.size()
        || !(
            countable.at(start + opening.size()).isSpace() || countable.at(start + opening.size()) == QLatin1Char('?')))
        return countable;
    const int end = countable.indexOf(QLatin1String("?>"), start);
    if (end < 0)
        return countable;
    for (int i = start; i < end + 2; ++i)
    {
        if (countable.at(i) != QLatin1Char('\n'))
            countable[i] = QLatin1Char(' ');
    }
    return countable;
}

QString AtPosition(const QString& text, const QXmlStreamReader& reader)
{
    return QCoreApplication::translate("XmlText", "%1 (line %2, column %3)")
        .arg(text)
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

// What the internal subset of text's document type declaration holds
// first, shown as "<!ENTITY ...>", "%name;" or the character it starts
// with; empty when the document has no internal subset or one of blanks,
// comments and processing instructions alone. The program declares its
// documents' type by name alone and no kind of file it reads declares
// anything there: every declaration is refused, entities included, before
// the stream reader or the DOM parser reads a single one. What a
// declaration could make of the document (an entity's text at each
// reference, an attribute list's default on every element it names) is
// then never produced at all. Read from the start of the text up to the
// first element, passing over comments, processing instructions and the
// declaration's quoted literals.
QString InternalSubsetContent(const QString& text)
{
    const qsizetype size = text.size();
    const auto startsAt = [&](qsizetype at, QLatin1String word) {
        return QStringView(text).mid(at, word.size()) == word;
    };
    // The first place from at on that is no blank (the byte-order mark
    // counted as one), comment or instruction; the text's end where one
    // does not end (left to the parser's error).
    const auto pastBlanks = [&](qsizetype at) {
        while (at < size)
        {
            const QChar c = text.at(at);
            if (c.isSpace() || c == QChar(QChar::ByteOrderMark))
            {
                ++at;
                continue;
            }
            const bool comment = startsAt(at, QLatin1String("<!--"));
            if (!comment && !startsAt(at, QLatin1String("<?")))
                return at;
            const QLatin1String closing(comment ? "-->" : "?>");
            const qsizetype end = text.indexOf(closing, at + 2);
            at = end < 0 ? size : end + closing.size();
        }
        return size;
    };
    qsizetype at = pastBlanks(0);
    if (!startsAt(at, QLatin1String("<!DOCTYPE")))
        return {};
    // The name and external identifier, up to the subset's "[" or the
    // declaration's end.
    for (at += 9; at < size; ++at)
    {
        const QChar c = text.at(at);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        {
            const qsizetype end = text.indexOf(c, at + 1);
            if (end < 0)
                return {};
            at = end;
        }
        else if (c == QLatin1Char('>'))
            return {};
        else if (c == QLatin1Char('['))
            break;
    }
    at = pastBlanks(at + 1);
    if (at >= size || text.at(at) == QLatin1Char(']'))
        return {};
    constexpr qsizetype LongestShown = 40;
    qsizetype end = at + 1;
    if (startsAt(at, QLatin1String("<!")))
    {
        end = at + 2;
        while (end < size && end < at + LongestShown && (text.at(end).isLetter() || text.at(end) == QLatin1Char('[')))
            ++end;
        return text.mid(at, end - at) + QStringLiteral(" ...>");
    }
    while (end < size && end < at + LongestShown && !text.at(end).isSpace() && text.at(end - 1) != QLatin1Char(';'))
        ++end;
    return text.mid(at, end - at);
}

} // namespace

namespace XmlText
{

QString Sanitized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        {
            result.append(c);
            result.append(text.at(++i));
            continue;
        }
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        result.append(allowed ? c : QChar(QChar::ReplacementCharacter));
    }
    return result;
}

void SanitizeTree(QDomElement element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
    {
        QDomAttr attribute = attributes.item(i).toAttr();
        attribute.setValue(Sanitized(attribute.value()));
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    {
        if (child.isElement())
            SanitizeTree(child.toElement());
        else if (child.isCharacterData())
        {
            QDomCharacterData text = child.toCharacterData();
            text.setData(Sanitized(text.data()));
        }
    }
}

QString Escaped(const QString& text)
{
    return Sanitized(text).toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
}

QString DocumentError(const QString& text, qint64 maximumCharacters)
{
    if (text.size() > maximumCharacters)
        return QCoreApplication::translate("XmlText",
            "The document holds more than %1 characters, more than "
            "this program reads.")
            .arg(maximumCharacters);
    const QString countable = Countable(text);
    const QString declared = InternalSubsetContent(countable);
    if (!declared.isEmpty())
        return QCoreApplication::translate("XmlText",
            "Its document type declaration holds %1, and this program neither writes nor reads declarations "
            "there.")
            .arg(declared);
    QXmlStreamReader reader(countable);
    // The DOM parser reads without namespaces, so an undeclared prefix is
    // no reason to stop reading.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > MaximumNestingDepth)
            return AtPosition(
                QCoreApplication::translate("XmlText", "The elements are nested more than %1 levels deep.")
                    .arg(MaximumNestingDepth),
                reader);
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return AtPosition(reader.errorString(), reader);
    return {};
}

QTextCodec* UnicodeMarked(const QByteArray& content)
{
    return QTextCodec::codecForUtfText(content, nullptr);
}

QString Decoded(const QByteArray& content)
{
    QTextCodec* codec = UnicodeMarked(content);
    if (!codec)
    {
        const QByteArray declared = DeclaredEncoding(content);
        codec = declared.isEmpty() ? nullptr : QTextCodec::codecForName(declared);
    }
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    return codec->toUnicode(content);
}

QString DocumentError(const QByteArray& content, qint64 maximumCharacters)
{
    return DocumentError(Decoded(content), maximumCharacters);
}

} // namespace XmlText
