#include "../support/HostileXml.h"

#include "Utility/Controller/XmlText.h"

#include <QDomDocument>
#include <QtTest>

#include <time.h>

namespace
{

// An entity of 4 000 characters; n references to it.
const QByteArray LargeEntity = "<!ENTITY c \"" + QByteArray(4000, 'x') + "\">";
QByteArray References(int n)
{
    return QByteArray("&c;").repeated(n);
}

// An element holding count attributes of names of their own, each value
// holding what ends a tag or a value of the other quote.
QByteArray ManyAttributes(int count)
{
    QByteArray element = "<e";
    element.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        element += " a" + QByteArray::number(i) + (i % 2 ? "='>\"'" : "=\"'>\"");
    return element + "/>";
}

// The process's processor time, in seconds.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The processor time and the bytes of its own buffers a reading may take,
// refused or read: a text of megabytes is decoded and scanned in tens of
// milliseconds, where the stream reader would build a subset's defaults
// for seconds and gigabytes, or compare 100 000 attributes pairwise for a
// minute.
constexpr double ProcessorBudgetSeconds = 2.0;
constexpr qint64 HeldBudgetBytes = 100 * 1024 * 1024;

} // namespace

class tst_XmlText : public QObject
{
    Q_OBJECT

private slots:
    // Every form of document the one reading is given: what it refuses and
    // why, whether before the stream reader saw a byte of it, and what the
    // work cost where it was done (the characters the scan read, the bytes
    // the reader took and the door's buffers held, the processor time).
    void documentIsScannedBeforeTheReader_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The start of the refusal; empty where the document is built.
        QTest::addColumn<QString>("refusal");
        // Refused before the stream reader read a byte of it.
        QTest::addColumn<bool>("beforeReader");
        const QString holds = QStringLiteral("Its document type declaration holds ");
        const QString unread = QStringLiteral("It holds ");
        const QString attributes = QStringLiteral("An element holds more than %1 attributes, more than this "
                                                  "program reads.")
                                       .arg(XmlText::MaximumAttributes);
        // The program's own shape: a type by name alone, comments and
        // instructions about it, and whatever the values, texts, comments,
        // character data and instructions of the elements hold.
        QTest::newRow("a type by name alone") << QByteArray("<!DOCTYPE r>\n<r/>") << QString() << false;
        QTest::newRow("an external identifier, never fetched")
            << QByteArray("<!DOCTYPE r SYSTEM \"r.dtd\">\n<r/>") << QString() << false;
        QTest::newRow("a public identifier, never fetched")
            << QByteArray("<!DOCTYPE r PUBLIC \"-//r\" 'r.dtd' >\n<r/>") << QString() << false;
        QTest::newRow("a subset of blanks, comments and instructions")
            << QByteArray("<?xml version=\"1.0\"?><!-- a --><?p x?>\n<!DOCTYPE r [\n <!-- ] <!ENTITY c 'x'> -->\n"
                          "<?p <!ATTLIST r k CDATA 'v'>?> ]>\n<!-- b --><r/><!-- c --><?q?>")
            << QString() << false;
        QTest::newRow("the words in a comment and the content are text")
            << QByteArray("<!DOCTYPE r [<!-- <!ELEMENT r ANY> -->]>"
                          "<r>&lt;!NOTATION<![CDATA[<!ATTLIST r k CDATA 'v'><!ENTITY c 'x'>]]></r>")
            << QString() << false;
        QTest::newRow("values holding a tag's end and the other quote")
            << QByteArray("<r a=\"x>'y\" b='\"-->'><e c=\">\"/>\"text\"</r>") << QString() << false;
        QTest::newRow("as many attributes as an element may hold")
            << "<r>" + ManyAttributes(XmlText::MaximumAttributes) + "</r>" << QString() << false;
        // The count is each start tag's own: quotes in text, comments,
        // character data sections, instructions and end tags count none.
        const QByteArray quotes = QByteArray("\"'").repeated(XmlText::MaximumAttributes);
        QTest::newRow("attributes counted per start tag")
            << "<r>" + ManyAttributes(XmlText::MaximumAttributes - 1).repeated(4) + quotes + "<!--" + quotes
                + "--><![CDATA[" + quotes + "]]><?p " + quotes + "?></r>"
            << QString() << false;
        // A comment opened by "<!-->" or "<!--->" ends at the next "-->",
        // as the grammar reads it: what it holds is text, what follows is
        // not.
        for (const QByteArray& open : TestSupport::CommentOpeners())
        {
            const char* opener = open.constData();
            QTest::addRow("a type after a comment opened by %s", opener)
                << open + " <!DOCTYPE r [<!ENTITY c 'x'>]> -->\n<!DOCTYPE r>\n<r/>" << QString() << false;
            QTest::addRow("a subset of one comment opened by %s", opener)
                << "<!DOCTYPE r [" + open + " <!ENTITY c 'x'> -->]><r/>" << QString() << false;
            QTest::addRow("an entity after a comment opened by %s", opener)
                << open + " -->\n<!DOCTYPE r [" + LargeEntity + "]><r>" + References(9000) + "</r>"
                << holds + QStringLiteral("<!ENTITY ...>") << true;
            QTest::addRow("an entity after a comment opened by %s in the subset", opener)
                << "<!DOCTYPE r [" + open + " -->" + LargeEntity + "]><r>" + References(9000) + "</r>"
                << holds + QStringLiteral("<!ENTITY ...>") << true;
        }
        // Every declaration of a subset, whatever it declares and wherever
        // it stands.
        for (const TestSupport::EntityForm& form : TestSupport::EntityForms())
        {
            QTest::addRow("%s, no reference", form.name)
                << "<!DOCTYPE r [" + form.subset + "]><r/>" << holds + QStringLiteral("<!ENTITY ...>") << true;
            QTest::addRow("%s, 9 000 references", form.name)
                << "<!DOCTYPE r [" + form.subset + "]><r>" + References(9000) + "</r>"
                << holds + QStringLiteral("<!ENTITY ...>") << true;
        }
        QTest::newRow("an entity of nested elements")
            << "<!DOCTYPE r [<!ENTITY deep \"" + QByteArray("<e>").repeated(XmlText::MaximumNestingDepth)
                + QByteArray("</e>").repeated(XmlText::MaximumNestingDepth) + "\">]><r>&deep;</r>"
            << holds + QStringLiteral("<!ENTITY ...>") << true;
        QTest::newRow("an attribute list's default")
            << "<!DOCTYPE r [<!ATTLIST r k CDATA \"" + QByteArray(4000, 'x') + "\">]><r/>"
            << holds + QStringLiteral("<!ATTLIST ...>") << true;
        // The stream reader builds every default with its references
        // expanded while it reads the subset: ten of 8 000 references to
        // 4 000 characters, 320 million characters.
        QByteArray defaults;
        for (int i = 0; i < 10; ++i)
            defaults += "<!ATTLIST r k" + QByteArray::number(i) + " CDATA \"" + References(8000) + "\">";
        QTest::newRow("attribute lists' defaults of references")
            << "<!DOCTYPE r [" + LargeEntity + defaults + "]><r/>" << holds + QStringLiteral("<!ENTITY ...>") << true;
        QTest::newRow("an attribute list's default of references, then the entity")
            << "<!DOCTYPE r [" + defaults + LargeEntity + "]><r/>" << holds + QStringLiteral("<!ATTLIST ...>") << true;
        QTest::newRow("a declaration after a comment and an instruction")
            << QByteArray("<!-- a -->\n<?p '?>\n<!DOCTYPE r [<!-- ] --><?q \"?><!ATTLIST r k CDATA 'v'>]><r/>")
            << holds + QStringLiteral("<!ATTLIST ...>") << true;
        QTest::newRow("an element declaration")
            << QByteArray("<!DOCTYPE r [<!ELEMENT r ANY>]><r/>") << holds + QStringLiteral("<!ELEMENT ...>") << true;
        QTest::newRow("a notation declaration") << QByteArray("<!DOCTYPE r [<!NOTATION n SYSTEM \"n\">]><r/>")
                                                << holds + QStringLiteral("<!NOTATION ...>") << true;
        QTest::newRow("a parameter entity's reference")
            << QByteArray("<!DOCTYPE r [%p;]><r/>") << holds + QStringLiteral("%p;") << true;
        QTest::newRow("a conditional section") << QByteArray("<!DOCTYPE r [<![INCLUDE[<!ENTITY c 'x'>]]>]><r/>")
                                               << holds + QStringLiteral("<![INCLUDE[ ...>") << true;
        QTest::newRow("the subset after an external identifier with a bracket")
            << QByteArray("<!DOCTYPE r SYSTEM \"[x]\" [<!ENTITY c 'x'>]><r/>")
            << holds + QStringLiteral("<!ENTITY ...>") << true;
        // What the grammar of the prolog and of the elements does not read.
        QTest::newRow("a comment holding two dashes")
            << "<!-- a -- b -->\n<!DOCTYPE r [" + LargeEntity + "]><r/>"
            << QStringLiteral("A comment holds \"--\", which XML does not read there. (line 1, column 1)") << true;
        QTest::newRow("a second type declaration")
            << "<!DOCTYPE r>\n<!DOCTYPE r [" + LargeEntity + "]><r/>"
            << unread + QStringLiteral("<!DOCTYPE ...> where XML reads none. (line 2, column 1)") << true;
        QTest::newRow("a type declaration among the elements")
            << "<r><!DOCTYPE r [" + LargeEntity + "]></r>" << unread + QStringLiteral("<!DOCTYPE ...>") << true;
        QTest::newRow("text before the first element")
            << QByteArray("x<r/>") << unread + QStringLiteral("x<r/> where XML reads none.") << true;
        QTest::newRow("a declaration after the start")
            << QByteArray("<!-- a --><?xml version=\"1.0\"?><r/>") << unread + QStringLiteral("<?xml") << true;
        // Refused at the first attribute past the bound, however many follow.
        for (const int count : {XmlText::MaximumAttributes + 1, 10000, 100000, 1000000})
            QTest::addRow("%d attributes", count) << "<!DOCTYPE r>\n<r>" + ManyAttributes(count) + "</r>"
                                                  << attributes + QStringLiteral(" (line 2, column 4)") << true;
        QTest::newRow("100 000 attributes, in UTF-16")
            << TestSupport::Encoded("<r>" + ManyAttributes(100000) + "</r>", "UTF-16LE") << attributes << true;
        // The declarations the grammar of XML does not read, refused as
        // the bytes are decoded.
        const QString undeclared = QStringLiteral("Its XML declaration is not one XML reads.");
        QTest::newRow("a version that reads as a declaration's end in UTF-7")
            << TestSupport::Utf7Declaration() + "\n<!DOCTYPE r [" + LargeEntity + "]><r>" + References(9000) + "</r>"
            << undeclared << true;
        QTest::newRow("a declaration the grammar does not read")
            << QByteArray("<?xml encoding=\"UTF-8\" version=\"1.0\"?><r/>") << undeclared << true;
        QTest::newRow("a declaration that reads otherwise in its encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>")
            << QStringLiteral("Its XML declaration reads otherwise in the encoding it names.") << true;
        QTest::newRow("declared UTF-7") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><r n=\"+APw-\"/>")
                                        << QString() << false;
        // Left to the reader, which says where: what is scanned ends within
        // a construct, nothing after whose start is anything but its own.
        QTest::newRow("an unended comment")
            << "<!-- <!DOCTYPE r [" + LargeEntity + "]><r/>" << QStringLiteral("Premature end of document.") << false;
        QTest::newRow("an unended value") << "<r a=\"" + QByteArray("x='>' ").repeated(100000)
                                          << QStringLiteral("Premature end of document.") << false;
    }

    void documentIsScannedBeforeTheReader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        QFETCH(bool, beforeReader);
        XmlText::Cost cost;
        const double start = ProcessorSeconds();
        const QString error = XmlText::DocumentError(content, XmlText::MaximumDocumentCharacters, &cost);
        const double spent = ProcessorSeconds() - start;
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.startsWith(refusal), qPrintable(error));
        QVERIFY2(spent < ProcessorBudgetSeconds, qPrintable(QString::number(spent)));
        QVERIFY2(cost.heldBytes <= HeldBudgetBytes, qPrintable(QString::number(cost.heldBytes)));
        QVERIFY(cost.scanned <= cost.characters);
        if (beforeReader)
            QCOMPARE(cost.streamed, qint64(0));
        else
            QVERIFY(cost.streamed > 0);
        // The check is the reading's own: it builds what the check lets
        // through, and says the same of what it refuses.
        QDomDocument document;
        QString readError;
        QCOMPARE(XmlText::Read(content, document, &readError, XmlText::MaximumDocumentCharacters, {}, &cost),
            refusal.isEmpty());
        QCOMPARE(readError, error);
        QCOMPARE(document.documentElement().isNull(), !refusal.isEmpty());
        if (beforeReader)
            QCOMPARE(cost.streamed, qint64(0));
    }
};

QTEST_GUILESS_MAIN(tst_XmlText)
#include "tst_xmltext.moc"
