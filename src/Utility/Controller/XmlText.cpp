#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QDomNamedNodeMap>
#include <QRegularExpression>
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

QString NestingError(const QString& text)
{
    QXmlStreamReader reader(Countable(text));
    // The DOM parser reads without namespaces, so an undeclared prefix is
    // no reason to stop counting.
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

QString NestingError(const QByteArray& content)
{
    const QByteArray declared = DeclaredEncoding(content);
    QTextCodec* codec = declared.isEmpty() ? nullptr : QTextCodec::codecForName(declared);
    if (!codec)
        codec = QTextCodec::codecForUtfText(content, QTextCodec::codecForName("UTF-8"));
    return NestingError(codec->toUnicode(content));
}

} // namespace XmlText
