#include "Utility/Controller/XmlText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QRegularExpression>
#include <QStringView>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The XML declaration that starts a text, as the grammar of XML reads it:
// its length and the encoding it names. Length 0 where the text starts with
// none; malformed where it starts with "<?xml" and a blank, but the grammar
// does not read what follows.
struct Declaration
{
    int length = 0;
    QString encoding;
    bool malformed = false;
};

Declaration ReadDeclaration(QStringView text)
{
    const QLatin1String opening("<?xml");
    if (!text.startsWith(opening) || text.size() <= opening.size() || !IsBlank(text.at(opening.size())))
        return {};
    Declaration declaration;
    declaration.malformed = true;
    int at = opening.size();
    const auto blanks = [&] {
        const int start = at;
        while (at < text.size() && IsBlank(text.at(at)))
            ++at;
        return at - start;
    };
    // name = "value" with a value of the pattern; empty when absent there.
    const auto pseudoAttribute = [&](QLatin1String name, const QRegularExpression& pattern, QString* value) {
        const int start = at;
        if (blanks() == 0 || !text.mid(at).startsWith(name))
        {
            at = start;
            return false;
        }
        at += name.size();
        blanks();
        if (at >= text.size() || text.at(at) != QLatin1Char('='))
            return at = start, false;
        ++at;
        blanks();
        if (at >= text.size() || (text.at(at) != QLatin1Char('"') && text.at(at) != QLatin1Char('\'')))
            return at = start, false;
        const QChar quote = text.at(at);
        int end = at + 1;
        while (end < text.size() && text.at(end) != quote && end - at < 64)
            ++end;
        if (end >= text.size() || text.at(end) != quote)
            return at = start, false;
        const QString read = text.mid(at + 1, end - at - 1).toString();
        if (!pattern.match(read).hasMatch())
            return at = start, false;
        *value = read;
        at = end + 1;
        return true;
    };
    static const QRegularExpression version(QStringLiteral("^1\\.[0-9]+$"));
    static const QRegularExpression encoding(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    static const QRegularExpression standalone(QStringLiteral("^(yes|no)$"));
    QString value;
    if (!pseudoAttribute(QLatin1String("version"), version, &value))
        return declaration;
    if (pseudoAttribute(QLatin1String("encoding"), encoding, &value))
        declaration.encoding = value;
    pseudoAttribute(QLatin1String("standalone"), standalone, &value);
    blanks();
    if (!text.mid(at).startsWith(QLatin1String("?>")))
        return declaration;
    declaration.length = at + 2;
    declaration.malformed = false;
    return declaration;
}

// The codec of a document without a byte-order mark whose first "<" is in
// UTF-16 or UTF-32; null otherwise.
QTextCodec* WideByItsFirstCharacter(const QByteArray& content)
{
    if (content.size() < 4)
        return nullptr;
    const auto at = [&content](int i) { return uchar(content.at(i)); };
    const char* name = nullptr;
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3c)
        name = "UTF-32BE";
    else if (at(0) == 0x3c && at(1) == 0 && at(2) == 0 && at(3) == 0)
        name = "UTF-32LE";
    else if (at(0) == 0 && at(1) == 0x3c && at(2) == 0 && at(3) != 0)
        name = "UTF-16BE";
    else if (at(0) == 0x3c && at(1) == 0 && at(2) != 0 && at(3) == 0)
        name = "UTF-16LE";
    return name ? QTextCodec::codecForName(name) : nullptr;
}

QString Refusal(const char* text)
{
    return QCoreApplication::translate("XmlText", text);
}

// The one text of a document's bytes (see XmlText::Read); refusal set
// where the bytes cannot be read as one.
QString OneText(const QByteArray& content, QString* refusal)
{
    QString text;
    QTextCodec* codec = QTextCodec::codecForUtfText(content, nullptr);
    if (!codec)
        codec = WideByItsFirstCharacter(content);
    if (codec)
        text = codec->toUnicode(content);
    else
    {
        // The declaration of a text whose first characters are ASCII, read
        // in the bytes themselves: only then is the encoding known.
        const int closing = content.startsWith("<?xml") ? content.indexOf("?>") : -1;
        const QString ascii =
            content.startsWith("<?xml") ? QString::fromLatin1(content.left(closing < 0 ? 64 : closing + 2)) : QString();
        const Declaration declared = ReadDeclaration(ascii);
        if (declared.malformed)
        {
            *refusal = Refusal("Its XML declaration is not one XML reads.");
            return {};
        }
        if (!declared.encoding.isEmpty())
        {
            codec = QTextCodec::codecForName(declared.encoding.toLatin1());
            text = (codec ? codec : QTextCodec::codecForName("UTF-8"))->toUnicode(content);
            // An encoding in which the declaration reads otherwise than in
            // ASCII (as UTF-7 may) would end it, or open a comment, where
            // the bytes do not.
            if (!text.startsWith(ascii.left(declared.length)))
            {
                *refusal = Refusal("Its XML declaration reads otherwise in the encoding it names.");
                return {};
            }
        }
        else
        {
            QTextCodec::ConverterState state;
            text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
            if (state.invalidChars > 0)
                text = QString::fromLatin1(content);
        }
    }
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    // The declaration of the text itself: the one of UTF-16 and UTF-32,
    // and the same one again for the others.
    const Declaration declaration = ReadDeclaration(text);
    if (declaration.malformed)
    {
        *refusal = Refusal("Its XML declaration is not one XML reads.");
        return {};
    }
    // Blanks keep every line and column where they were.
    for (int i = 0; i < declaration.length; ++i)
    {
        if (text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            text[i] = QLatin1Char(' ');
    }
    // As XML reads line ends: the reader's offsets then count the text's
    // own characters.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return XmlText::Sanitized(text);
}

QString AtPosition(const QString& text, const QXmlStreamReader& reader)
{
    return QCoreApplication::translate("XmlText", "%1 (line %2, column %3)")
        .arg(text)
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

// The bytes both readings read, with the share read so far told as the
// reader takes them.
class Source : public QBuffer
{
public:
    Source(const QByteArray& bytes, const XmlText::Progress& progress, double from, double to)
        : m_progress(progress), m_from(from), m_to(to)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        const qint64 read = QBuffer::readData(data, maximum);
        if (m_progress && size() > 0 && read > 0)
            m_progress(m_from + (m_to - m_from) * double(pos() + read) / double(size()));
        return read;
    }

private:
    const XmlText::Progress& m_progress;
    const double m_from;
    const double m_to;
};

// Each reading's reader, the same for both: the one text's UTF-8 holds no
// byte-order mark and no declaration, so the reader's own detection reads
// UTF-8. The DOM is built without namespaces, and so is the check read.
void Prepare(QXmlStreamReader& reader)
{
    reader.setNamespaceProcessing(false);
}

// A comment or processing instruction the reader reported before the
// document type declaration ended: where it stands in the text.
struct Reported
{
    qint64 start = -1;
    qint64 end = 0;
};

// Where the construct the reader just reported (a comment or a processing
// instruction, which end at its offset) starts in text; -1 where the text
// there is not what it reported.
qint64 ReportedStart(const QString& text, const QXmlStreamReader& reader)
{
    const qint64 end = reader.characterOffset();
    if (reader.tokenType() == QXmlStreamReader::Comment)
    {
        const QStringRef comment = reader.text();
        const qint64 start = end - comment.size() - 7;
        if (start < 0 || QStringView(text).mid(start, 4) != QLatin1String("<!--")
            || QStringView(text).mid(start + 4, comment.size()) != comment
            || QStringView(text).mid(end - 3, 3) != QLatin1String("-->"))
            return -1;
        return start;
    }
    const QStringRef target = reader.processingInstructionTarget();
    const QStringRef data = reader.processingInstructionData();
    qint64 at = end - 2 - data.size();
    if (at < 0 || QStringView(text).mid(end - 2, 2) != QLatin1String("?>")
        || QStringView(text).mid(at, data.size()) != data)
        return -1;
    while (at > 0 && IsBlank(text.at(at - 1)))
        --at;
    const qint64 start = at - target.size() - 2;
    if (start < 0 || QStringView(text).mid(start, 2) != QLatin1String("<?")
        || QStringView(text).mid(start + 2, target.size()) != target)
        return -1;
    return start;
}

// What the document type declaration the reader just reported holds in its
// internal subset besides blanks and the constructs reported within it,
// shown as "<!ENTITY ...>", "%name;" or the characters it starts with;
// empty when nothing.
QString InternalSubsetContent(const QString& text, const QXmlStreamReader& reader, const QVector<Reported>& reported)
{
    QString declaration = reader.text().toString();
    const qint64 end = reader.characterOffset();
    const qint64 start = end - declaration.size();
    // Where the reader's own text of it is not the document's (a
    // parameter entity's text put in its place), every construct within is
    // left as it is: something declared one.
    if (start >= 0 && QStringView(text).mid(start, declaration.size()) == declaration)
    {
        for (const Reported& construct : reported)
        {
            // One whose start was not found is left in place too.
            if (construct.end <= start || construct.start < 0)
                continue;
            for (qint64 i = std::max(construct.start, start); i < construct.end; ++i)
                declaration[int(i - start)] = QLatin1Char(' ');
        }
    }
    int at = 0;
    const auto blanks = [&] {
        while (at < declaration.size() && IsBlank(declaration.at(at)))
            ++at;
    };
    blanks();
    at += 9; // "<!DOCTYPE", which the reader read
    // The name and external identifier, whose literals hold no quote of
    // their own, up to the subset's "[" or the declaration's end.
    for (; at < declaration.size(); ++at)
    {
        const QChar c = declaration.at(at);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        {
            const int closing = declaration.indexOf(c, at + 1);
            if (closing < 0)
                break;
            at = closing;
        }
        else if (c == QLatin1Char('>'))
            return {};
        else if (c == QLatin1Char('['))
            break;
    }
    ++at;
    blanks();
    const bool declared = !reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty();
    if (at >= declaration.size() || (declaration.at(at) == QLatin1Char(']') && !declared))
        return {};
    if (declaration.at(at) == QLatin1Char(']'))
        return QStringLiteral("<!ENTITY ...>");
    constexpr int LongestShown = 40;
    int last = at + 1;
    if (declaration.midRef(at).startsWith(QLatin1String("<!")))
    {
        last = at + 2;
        while (last < declaration.size() && last < at + LongestShown
            && (declaration.at(last).isLetter() || declaration.at(last) == QLatin1Char('[')))
            ++last;
        return declaration.mid(at, last - at) + QStringLiteral(" ...>");
    }
    while (last < declaration.size() && last < at + LongestShown && !declaration.at(last).isSpace()
        && declaration.at(last - 1) != QLatin1Char(';'))
        ++last;
    return declaration.mid(at, last - at);
}

// The check of the one text, read as bytes: empty when the document may be
// built.
QString Check(const QString& text, const QByteArray& bytes, const XmlText::Progress& progress)
{
    Source source(bytes, progress, 0.0, 0.5);
    QXmlStreamReader reader(&source);
    Prepare(reader);
    int depth = 0;
    bool prolog = true;
    QVector<Reported> reported;
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (prolog && (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction))
            reported.append({ReportedStart(text, reader), reader.characterOffset()});
        else if (token == QXmlStreamReader::DTD)
        {
            prolog = false;
            const QString declared = InternalSubsetContent(text, reader, reported);
            if (!declared.isEmpty())
                return QCoreApplication::translate("XmlText",
                    "Its document type declaration holds %1, and this program neither writes nor reads "
                    "declarations there.")
                    .arg(declared);
        }
        else if (token == QXmlStreamReader::StartElement)
        {
            prolog = false;
            if (++depth > XmlText::MaximumNestingDepth)
                return AtPosition(
                    QCoreApplication::translate("XmlText", "The elements are nested more than %1 levels deep.")
                        .arg(XmlText::MaximumNestingDepth),
                    reader);
        }
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (reader.hasError())
        return AtPosition(reader.errorString(), reader);
    return {};
}

// The one text and its check; refusal set where the document may not be
// built.
QByteArray Checked(
    const QByteArray& content, qint64 maximumCharacters, const XmlText::Progress& progress, QString* refusal)
{
    const QString text = OneText(content, refusal);
    if (!refusal->isEmpty())
        return {};
    if (text.size() > maximumCharacters)
    {
        *refusal = QCoreApplication::translate("XmlText",
            "The document holds more than %1 characters, more than "
            "this program reads.")
                       .arg(maximumCharacters);
        return {};
    }
    QByteArray bytes = text.toUtf8();
    *refusal = Check(text, bytes, progress);
    return refusal->isEmpty() ? bytes : QByteArray();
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

bool Read(const QByteArray& content, QDomDocument& document, QString* error, qint64 maximumCharacters,
    const Progress& progress)
{
    document = QDomDocument();
    QString refusal;
    const QByteArray bytes = Checked(content, maximumCharacters, progress, &refusal);
    bool built = false;
    if (refusal.isEmpty())
    {
        Source source(bytes, progress, 0.5, 1.0);
        QXmlStreamReader reader(&source);
        Prepare(reader);
        int line = 0;
        int column = 0;
        built = document.setContent(&reader, /*namespaceProcessing=*/false, &refusal, &line, &column);
        if (!built)
        {
            refusal =
                QCoreApplication::translate("XmlText", "%1 (line %2, column %3)").arg(refusal).arg(line).arg(column);
            document = QDomDocument();
        }
    }
    if (progress)
        progress(1.0);
    if (!built && error)
        *error = refusal;
    return built;
}

QString DocumentError(const QByteArray& content, qint64 maximumCharacters)
{
    QString refusal;
    Checked(content, maximumCharacters, {}, &refusal);
    return refusal;
}

} // namespace XmlText
