#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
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

// Calls found(name) for each reference to a general entity in text
// ("&name;"); character references ("&#...;") are left out.
template <typename Found>
void ForEachEntityReference(QStringView text, Found found)
{
    const auto isNameCharacter = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('-')
            || c == QLatin1Char('.') || c.unicode() >= 0x80;
    };
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0; at = text.indexOf(QLatin1Char('&'), at + 1))
    {
        qsizetype end = at + 1;
        while (end < text.size() && isNameCharacter(text.at(end)))
            ++end;
        if (end > at + 1 && end < text.size() && text.at(end) == QLatin1Char(';')
            && text.at(at + 1) != QLatin1Char('#'))
            found(text.mid(at + 1, end - at - 1));
    }
}

// The first declaration in the document type declaration of text that the
// program never writes, "ATTLIST", "ELEMENT" or "NOTATION"; empty when there
// is none. The program's documents declare their type by name alone. The
// DOM parser expands the references in an attribute list's default value
// (on every element the list names), where the count of the references
// after the declaration does not see them; the other two declare what no
// reader of the program asks for. Read from the start of the text up to its
// first element, passing over comments, processing instructions and quoted
// literals (an entity's value may hold any of these words), before the
// stream reader parses a single declaration.
QString UnwrittenDeclaration(const QString& text)
{
    const qsizetype size = text.size();
    const auto startsAt = [&](qsizetype at, QLatin1String word) {
        return QStringView(text).mid(at, word.size()) == word;
    };
    for (qsizetype at = 0; at < size; ++at)
    {
        const QChar c = text.at(at);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        {
            const qsizetype end = text.indexOf(c, at + 1);
            if (end < 0)
                return {};
            at = end;
            continue;
        }
        if (c != QLatin1Char('<'))
            continue;
        if (startsAt(at, QLatin1String("<!--")))
        {
            const qsizetype end = text.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                return {};
            at = end + 2;
            continue;
        }
        if (startsAt(at, QLatin1String("<?")))
        {
            const qsizetype end = text.indexOf(QLatin1String("?>"), at + 2);
            if (end < 0)
                return {};
            at = end + 1;
            continue;
        }
        if (!startsAt(at, QLatin1String("<!")))
            return {}; // the first element: the prolog ends
        for (const char* word : {"ATTLIST", "ELEMENT", "NOTATION"})
        {
            if (startsAt(at + 2, QLatin1String(word)))
                return QLatin1String(word);
        }
    }
    return {};
}

// What the internal entities declared in a document's type declaration
// expand to, characters, each at most a bound past which the count stops
// (any entity beyond it makes the document too large).
class EntityExpansion
{
public:
    EntityExpansion(const QXmlStreamEntityDeclarations& declarations, qint64 bound) : m_bound(bound)
    {
        for (const QXmlStreamEntityDeclaration& declaration : declarations)
        {
            // An external entity is never fetched: it adds nothing.
            if (declaration.systemId().isEmpty() && declaration.publicId().isEmpty())
                m_values.insert(declaration.name().toString(), declaration.value().toString());
        }
    }

    bool IsEmpty() const { return m_values.isEmpty(); }

    // The characters the reference "&name;" is replaced by; 0 for a name
    // that no internal entity of the document bears (the predefined ones
    // add nothing, others the stream refuses).
    qint64 Of(QStringView name) { return Of(name.toString(), 0); }

    // The characters text comes to once expanded, at most the bound + 1.
    qint64 Expanded(QStringView text, int depth = 0)
    {
        qint64 size = text.size();
        ForEachEntityReference(text, [&](QStringView name) {
            if (size > m_bound)
                return;
            const QString key = name.toString();
            if (m_values.contains(key))
                size += Of(key, depth + 1) - (name.size() + 2);
        });
        return qMin(size, m_bound + 1);
    }

private:
    qint64 Of(const QString& name, int depth)
    {
        const auto known = m_sizes.constFind(name);
        if (known != m_sizes.constEnd())
            return known.value();
        const auto value = m_values.constFind(name);
        if (value == m_values.constEnd())
            return 0;
        // A loop of entities, or one deeper than any document needs: the
        // stream refuses the first, and neither is read.
        constexpr int deepest = 64;
        if (depth > deepest || m_open.contains(name))
            return m_bound + 1;
        m_open.insert(name);
        const qint64 size = Expanded(value.value(), depth);
        m_open.remove(name);
        m_sizes.insert(name, size);
        return size;
    }

    const qint64 m_bound;
    QHash<QString, QString> m_values;
    QHash<QString, qint64> m_sizes;
    QSet<QString> m_open;
};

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

QString ExpansionText(qint64 maximumCharacters)
{
    return QCoreApplication::translate("XmlText",
        "Its entities expand the document to more than %1 characters (an entity's text counts at each "
        "reference), more than this program reads.")
        .arg(maximumCharacters);
}

QString DocumentError(const QString& text, qint64 maximumCharacters)
{
    if (text.size() > maximumCharacters)
        return QCoreApplication::translate("XmlText",
            "The document holds more than %1 characters, more than "
            "this program reads.")
            .arg(maximumCharacters);
    const QString countable = Countable(text);
    const QString unwritten = UnwrittenDeclaration(countable);
    if (!unwritten.isEmpty())
        return QCoreApplication::translate("XmlText",
            "Its document type declaration holds <!%1 ...>, a declaration this program neither writes nor reads.")
            .arg(unwritten);
    QXmlStreamReader reader(countable);
    // The DOM parser reads without namespaces, so an undeclared prefix is
    // no reason to stop counting.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
        {
            // Counted before the stream expands a single reference: the
            // references after the declaration, each replaced by its
            // entity's whole text.
            EntityExpansion expansion(reader.entityDeclarations(), maximumCharacters);
            if (!expansion.IsEmpty())
            {
                const qint64 declarationEnd = reader.characterOffset();
                const qint64 expanded = declarationEnd + expansion.Expanded(QStringView(countable).mid(declarationEnd));
                if (expanded > maximumCharacters)
                    return ExpansionText(maximumCharacters);
            }
        }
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

QString DocumentError(const QByteArray& content, qint64 maximumCharacters)
{
    const QByteArray declared = DeclaredEncoding(content);
    QTextCodec* codec = declared.isEmpty() ? nullptr : QTextCodec::codecForName(declared);
    if (!codec)
        codec = QTextCodec::codecForUtfText(content, QTextCodec::codecForName("UTF-8"));
    return DocumentError(codec->toUnicode(content), maximumCharacters);
}

} // namespace XmlText
