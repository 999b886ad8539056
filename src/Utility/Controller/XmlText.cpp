#include "Utility/Controller/XmlText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QRegularExpression>
#include <QStringView>
#include <QTextCodec>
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

// The text of bytes with no byte-order mark and not wide: the declaration
// of a text whose first characters are ASCII, read in the bytes
// themselves, tells the encoding. False, refusal set, where the
// declaration cannot be read or reads otherwise in the encoding it names.
bool DecodeByDeclaration(const QByteArray& content, QString& text, QString* refusal)
{
    const int closing = content.startsWith("<?xml") ? content.indexOf("?>") : -1;
    const QString ascii =
        content.startsWith("<?xml") ? QString::fromLatin1(content.left(closing < 0 ? 64 : closing + 2)) : QString();
    const Declaration declared = ReadDeclaration(ascii);
    if (declared.malformed)
    {
        *refusal = Refusal("Its XML declaration is not one XML reads.");
        return false;
    }
    if (declared.encoding.isEmpty())
    {
        QTextCodec::ConverterState state;
        text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
        if (state.invalidChars > 0)
            text = QString::fromLatin1(content);
        return true;
    }
    QTextCodec* codec = QTextCodec::codecForName(declared.encoding.toLatin1());
    text = (codec ? codec : QTextCodec::codecForName("UTF-8"))->toUnicode(content);
    // An encoding in which the declaration reads otherwise than in ASCII
    // (as UTF-7 may) would end it, or open a comment, where the bytes do
    // not.
    if (!text.startsWith(ascii.left(declared.length)))
    {
        *refusal = Refusal("Its XML declaration reads otherwise in the encoding it names.");
        return false;
    }
    return true;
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
    else if (!DecodeByDeclaration(content, text, refusal))
        return {};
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
    Source(const QByteArray& bytes, const XmlText::Progress& progress, double from, double to, qint64* streamed)
        : m_progress(progress), m_from(from), m_to(to), m_streamed(streamed)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        const qint64 read = QBuffer::readData(data, maximum);
        if (read > 0)
            *m_streamed += read;
        if (m_progress && size() > 0 && read > 0)
            m_progress(m_from + (m_to - m_from) * double(pos() + read) / double(size()));
        return read;
    }

private:
    const XmlText::Progress& m_progress;
    const double m_from;
    const double m_to;
    qint64* const m_streamed;
};

// Each reading's reader, the same for both: the one text's UTF-8 holds no
// byte-order mark and no declaration, so the reader's own detection reads
// UTF-8. The DOM is built without namespaces, and so is the check read.
void Prepare(QXmlStreamReader& reader)
{
    reader.setNamespaceProcessing(false);
}

// A name's character as the scan takes it: a reader that takes fewer
// refuses the name itself.
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('.')
        || c == QLatin1Char('-') || c.unicode() == 0xb7;
}

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// The one pass over the one text before the stream reader sees it (see
// XmlText::Read): the prolog by the grammar of XML, a document type
// declaration with nothing declared in it, then each tag, with comments,
// character data sections and processing instructions passed whole, and
// each start tag's attributes counted. Its position only grows.
class Scan
{
public:
    explicit Scan(QStringView text) : m_text(text) {}

    // Empty when the stream reader may read the text; otherwise why not.
    // A construct the text ends within is left to the reader, which says
    // where: nothing after its start is anything but its own.
    QString Refusal()
    {
        const QString refusal = Prolog();
        m_scanned = m_at;
        return refusal;
    }

    // The characters the pass read before it let the text on or refused it.
    qint64 Scanned() const { return m_scanned; }

private:
    enum Outcome
    {
        Passed,
        Unended,
        Refused
    };

    bool At(QLatin1String opening) const { return m_text.mid(m_at).startsWith(opening); }

    bool AtEnd() const { return m_at >= m_text.size(); }

    QChar Current() const { return m_text.at(m_at); }

    int Blanks()
    {
        const int start = m_at;
        while (!AtEnd() && IsBlank(Current()))
            ++m_at;
        return m_at - start;
    }

    int Name()
    {
        const int start = m_at;
        if (!AtEnd() && IsNameStart(Current()))
            ++m_at;
        while (m_at > start && !AtEnd() && IsNameCharacter(Current()))
            ++m_at;
        return m_at - start;
    }

    // Past the next closing from the position; false at the text's end.
    bool PastNext(QLatin1String closing)
    {
        const qsizetype found = m_text.indexOf(closing, m_at);
        if (found < 0)
        {
            m_at = int(m_text.size());
            return false;
        }
        m_at = int(found + closing.size());
        return true;
    }

    QString Refuse(const QString& why, int at) const
    {
        int line = 1;
        int lineStart = 0;
        for (int i = 0; i < at; ++i)
        {
            if (m_text.at(i) == QLatin1Char('\n'))
                ++line, lineStart = i + 1;
        }
        return QCoreApplication::translate("XmlText", "%1 (line %2, column %3)")
            .arg(why)
            .arg(line)
            .arg(at - lineStart + 1);
    }

    // What stands at the position, as a refusal shows it: "<!ENTITY ...>",
    // "%name;" or the characters it starts with.
    QString Shown(int at) const
    {
        constexpr int LongestShown = 40;
        const QStringView rest = m_text.mid(at, LongestShown);
        int last = 1;
        if (rest.startsWith(QLatin1String("<!")))
        {
            last = 2;
            while (last < rest.size() && (rest.at(last).isLetter() || rest.at(last) == QLatin1Char('[')))
                ++last;
            return rest.left(last).toString() + QStringLiteral(" ...>");
        }
        while (last < rest.size() && !rest.at(last).isSpace() && rest.at(last - 1) != QLatin1Char(';'))
            ++last;
        return rest.left(last).toString();
    }

    QString NotRead(int at) const
    {
        return Refuse(QCoreApplication::translate("XmlText", "It holds %1 where XML reads none.").arg(Shown(at)), at);
    }

    QString NotRead() const { return NotRead(m_at); }

    // A comment, at its "<!--": it ends at the first "--", which must be
    // its "-->" (so "<!-->" and "<!--->" open one).
    Outcome Comment(QString* refusal)
    {
        const int start = m_at;
        m_at += 4;
        if (!PastNext(QLatin1String("--")))
            return Unended;
        if (AtEnd())
            return Unended;
        if (Current() != QLatin1Char('>'))
        {
            *refusal =
                Refuse(QCoreApplication::translate("XmlText", "A comment holds \"--\", which XML does not read there."),
                    start);
            return Refused;
        }
        ++m_at;
        return Passed;
    }

    // A processing instruction, at its "<?": a target other than the
    // declaration's, then up to the first "?>".
    Outcome Instruction(QString* refusal)
    {
        const int start = m_at;
        m_at += 2;
        const int nameStart = m_at;
        const int name = Name();
        const bool declaration = m_text.mid(nameStart, name).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
        if (name == 0 || declaration || (!AtEnd() && !IsBlank(Current()) && !At(QLatin1String("?>"))))
        {
            *refusal = NotRead(start);
            return Refused;
        }
        return PastNext(QLatin1String("?>")) ? Passed : Unended;
    }

    // A comment or an instruction at the position; Refused with nothing
    // said where neither stands there.
    Outcome Miscellaneous(QString* refusal)
    {
        if (At(QLatin1String("<!--")))
            return Comment(refusal);
        if (At(QLatin1String("<?")))
            return Instruction(refusal);
        return Refused;
    }

    // A literal of an external identifier, after the blanks before it.
    Outcome Literal(QString* refusal)
    {
        if (Blanks() == 0 || AtEnd() || (Current() != QLatin1Char('"') && Current() != QLatin1Char('\'')))
        {
            *refusal = NotRead();
            return Refused;
        }
        const QChar quote = Current();
        ++m_at;
        return PastNext(QLatin1String(quote == QLatin1Char('"') ? "\"" : "'")) ? Passed : Unended;
    }

    // The document type declaration, at its "<!DOCTYPE": a name, an
    // external identifier (never fetched) and an internal subset of blanks,
    // comments and instructions alone.
    Outcome DocumentType(QString* refusal)
    {
        m_at += 9;
        if (Blanks() == 0 || Name() == 0)
        {
            *refusal = NotRead();
            return Refused;
        }
        const int beforeIdentifier = m_at;
        Blanks();
        int literals = 0;
        if (At(QLatin1String("SYSTEM")))
            literals = 1;
        else if (At(QLatin1String("PUBLIC")))
            literals = 2;
        if (literals > 0 && m_at > beforeIdentifier)
        {
            m_at += 6;
            for (int i = 0; i < literals; ++i)
            {
                const Outcome literal = Literal(refusal);
                if (literal != Passed)
                    return literal;
            }
            Blanks();
        }
        if (!AtEnd() && Current() == QLatin1Char('['))
        {
            ++m_at;
            for (;;)
            {
                Blanks();
                if (AtEnd())
                    return Unended;
                if (Current() == QLatin1Char(']'))
                    break;
                const Outcome within = Miscellaneous(refusal);
                if (within == Refused && refusal->isEmpty())
                    *refusal = Refuse(QCoreApplication::translate("XmlText",
                                          "Its document type declaration holds %1, and this program neither writes "
                                          "nor reads declarations there.")
                                          .arg(Shown(m_at)),
                        m_at);
                if (within != Passed)
                    return within;
            }
            ++m_at;
            Blanks();
        }
        if (AtEnd())
            return Unended;
        if (Current() != QLatin1Char('>'))
        {
            *refusal = NotRead();
            return Refused;
        }
        ++m_at;
        return Passed;
    }

    // Blanks, comments, instructions and one document type declaration up
    // to the first element; then the elements.
    QString Prolog()
    {
        QString refusal;
        bool typed = false;
        for (;;)
        {
            Blanks();
            if (AtEnd())
                return {};
            Outcome outcome = Miscellaneous(&refusal);
            if (outcome == Refused && refusal.isEmpty())
            {
                if (!typed && At(QLatin1String("<!DOCTYPE")))
                {
                    typed = true;
                    outcome = DocumentType(&refusal);
                }
                else if (Current() == QLatin1Char('<') && m_at + 1 < m_text.size() && IsNameStart(m_text.at(m_at + 1)))
                    return Elements();
                else
                    refusal = NotRead();
            }
            if (outcome == Unended)
                return {};
            if (outcome == Refused)
                return refusal;
        }
    }

    // From the first element's "<" on: every tag and what lies between,
    // a start tag's attributes counted up to its ">" outside their values.
    QString Elements()
    {
        QString refusal;
        for (;;)
        {
            if (!PastNext(QLatin1String("<")))
                return {};
            --m_at;
            Outcome outcome = Passed;
            if (At(QLatin1String("<!--")))
                outcome = Comment(&refusal);
            else if (At(QLatin1String("<![CDATA[")))
                outcome = PastNext(QLatin1String("]]>")) ? Passed : Unended;
            else if (At(QLatin1String("<?")))
                outcome = Instruction(&refusal);
            else if (At(QLatin1String("<!")))
            {
                refusal = NotRead();
                outcome = Refused;
            }
            else if (At(QLatin1String("</")))
                outcome = PastNext(QLatin1String(">")) ? Passed : Unended;
            else
                outcome = StartTag(&refusal);
            if (outcome == Unended)
                return {};
            if (outcome == Refused)
                return refusal;
        }
    }

    // Each attribute's value is quoted: the quotes outside values count
    // the attributes the reader may read, whatever else the tag holds.
    Outcome StartTag(QString* refusal)
    {
        const int start = m_at;
        ++m_at;
        int values = 0;
        for (; !AtEnd(); ++m_at)
        {
            const QChar c = Current();
            if (c == QLatin1Char('>'))
            {
                ++m_at;
                return Passed;
            }
            if (c != QLatin1Char('"') && c != QLatin1Char('\''))
                continue;
            if (++values > XmlText::MaximumAttributes)
            {
                *refusal = Refuse(QCoreApplication::translate("XmlText",
                                      "An element holds more than %1 attributes, more than this program reads.")
                                      .arg(XmlText::MaximumAttributes),
                    start);
                return Refused;
            }
            ++m_at;
            if (!PastNext(QLatin1String(c == QLatin1Char('"') ? "\"" : "'")))
                return Unended;
            --m_at;
        }
        return Unended;
    }

    const QStringView m_text;
    int m_at = 0;
    qint64 m_scanned = 0;
};

// The check of the one text, read as bytes: empty when the document may be
// built.
QString Check(const QByteArray& bytes, const XmlText::Progress& progress, qint64* streamed)
{
    Source source(bytes, progress, 0.0, 0.5, streamed);
    QXmlStreamReader reader(&source);
    Prepare(reader);
    int depth = 0;
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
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
QByteArray Checked(const QByteArray& content, qint64 maximumCharacters, const XmlText::Progress& progress,
    QString* refusal, XmlText::Cost* cost)
{
    const QString text = OneText(content, refusal);
    cost->characters = text.size();
    cost->heldBytes = content.size() + qint64(text.size()) * qint64(sizeof(QChar));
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
    Scan scan(text);
    *refusal = scan.Refusal();
    cost->scanned = scan.Scanned();
    if (!refusal->isEmpty())
        return {};
    QByteArray bytes = text.toUtf8();
    cost->heldBytes += bytes.size();
    *refusal = Check(bytes, progress, &cost->streamed);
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
    const Progress& progress, Cost* cost)
{
    document = QDomDocument();
    QString refusal;
    Cost counted;
    const QByteArray bytes = Checked(content, maximumCharacters, progress, &refusal, &counted);
    bool built = false;
    if (refusal.isEmpty())
    {
        Source source(bytes, progress, 0.5, 1.0, &counted.streamed);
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
    if (cost)
        *cost = counted;
    return built;
}

QString DocumentError(const QByteArray& content, qint64 maximumCharacters, Cost* cost)
{
    QString refusal;
    Cost counted;
    Checked(content, maximumCharacters, {}, &refusal, &counted);
    if (cost)
        *cost = counted;
    return refusal;
}

} // namespace XmlText
