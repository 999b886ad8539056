#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"

#include "Application/Controller/WebUpdate.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/XmlText.h"
#include "Venue/Controller/VenueManager.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::WriteAll;
using WebUpdateNamespace::WebUpdate;

namespace
{

// levels elements, each the only child of the one before.
QByteArray Nested(int levels)
{
    return QByteArray("<e>").repeated(levels) + QByteArray("</e>").repeated(levels);
}

enum Reader
{
    OlderProjectReader,
    VenueFileReader,
    GroupFileReader,
    ClipboardReader,
    UpdateIndexReader
};

// The hostile forms of a document: elements nested past the bound, and
// references that expand past it, after the type declaration or in an
// attribute list's default; and the declarations the program never writes.
enum Form
{
    NestedForm,
    ExpandingForm,
    AttributeListForm,
    ElementDeclarationForm,
    NotationForm
};

// An entity of 4 000 characters; n references to it.
const QByteArray LargeEntity = "<!ENTITY c \"" + QByteArray(4000, 'x') + "\">";
QByteArray References(int n)
{
    return QByteArray("&c;").repeated(n);
}

} // namespace

class tst_XmlNesting : public QObject
{
    Q_OBJECT

private slots:
    void depthIsCheckedBeforeParsing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal");
        // The characters the document may expand to; 0: the files' bound.
        QTest::addColumn<qint64>("bound");
        const int deepest = XmlText::MaximumNestingDepth;
        QTest::newRow("as deep as allowed") << Nested(deepest) << QString() << qint64(0);
        QTest::newRow("one level deeper")
            << Nested(deepest + 1) << QStringLiteral("The elements are nested more than 256 levels deep. (line 1")
            << qint64(0);
        QTest::newRow("siblings do not add up")
            << "<r>" + QByteArray("<e><e/></e>").repeated(10000) + "</r>" << QString() << qint64(0);
        // Written by versions without the clean-up; the DOM parser reads
        // them, so must the check.
        QTest::newRow("control characters of older files")
            << QByteArray("<r n=\"a\x01\"><e>\x02\x1b</e></r>") << QString() << qint64(0);
        QTest::newRow("control character before the depth")
            << "<r>\x01" + Nested(100000) + "</r>" << QStringLiteral("The elements are nested more than 256 levels")
            << qint64(0);
        QTest::newRow("depth inside an entity")
            << "<!DOCTYPE r [<!ENTITY deep \"" + Nested(deepest) + "\">]><r>&deep;</r>"
            << QStringLiteral("The elements are nested more than 256 levels") << qint64(0);
        QTest::newRow("nothing after an undeclared entity is counted")
            << "<r>&unknown;" + Nested(100000) + "</r>" << QStringLiteral("Entity 'unknown' not declared.")
            << qint64(0);
        QTest::newRow("a document cut short is left to the parser") << QByteArray("<r><e>") << QString() << qint64(0);
        QTest::newRow("declared Latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xe9\"/>") << QString() << qint64(0);
        QTest::newRow("declared version 1.1") << QByteArray("<?xml version=\"1.1\"?>\n<r/>") << QString() << qint64(0);
        QTest::newRow("declared encoding that is unknown")
            << "<?xml version=\"1.0\" encoding=\"none-such\"?>" + Nested(deepest + 1)
            << QStringLiteral("The elements are nested more than 256 levels") << qint64(0);
        // An internal entity's text counts at each reference, and within
        // the entities that reference it, before anything is expanded.
        const QByteArray entity = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(100, 'x') + "\">]>";
        const QByteArray expands = QByteArray("Its entities expand the document to more than 1000 characters");
        QTest::newRow("references within the bound")
            << entity + "<r>" + QByteArray("&e;").repeated(8) + "</r>" << QString() << qint64(1000);
        QTest::newRow("references past the bound")
            << entity + "<r>" + QByteArray("&e;").repeated(10) + "</r>" << QString(expands) << qint64(1000);
        QTest::newRow("references in an attribute past the bound")
            << entity + "<r Name=\"" + QByteArray("&e;").repeated(10) + "\"/>" << QString(expands) << qint64(1000);
        QTest::newRow("an entity that references another, past the bound")
            << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(100, 'x') + "\"><!ENTITY f \"&e;&e;&e;&e;&e;\">]><r>&f;&f;</r>"
            << QString(expands) << qint64(1000);
        QTest::newRow("the document's own text counts too")
            << entity + "<r>" + QByteArray(850, 'y') + "&e;</r>" << QString(expands) << qint64(1000);
        QTest::newRow("character and predefined references add nothing")
            << entity + "<r>" + QByteArray("&#65;&amp;").repeated(50) + "</r>" << QString() << qint64(1000);
        // The DOM parser expands an attribute list's default on every
        // element it names, outside the references after the declaration;
        // the program writes none of these declarations.
        const QByteArray attributeList = "Its document type declaration holds <!ATTLIST";
        QTest::newRow("an attribute list's default of references")
            << "<!DOCTYPE r [" + LargeEntity + "<!ATTLIST r k CDATA \"" + References(10) + "\">]><r/>"
            << QString(attributeList) << qint64(0);
        QTest::newRow("an attribute list without references")
            << QByteArray("<!DOCTYPE r [<!ATTLIST r k CDATA \"v\">]><r/>") << QString(attributeList) << qint64(0);
        QTest::newRow("an attribute list after a comment and an instruction")
            << QByteArray("<!-- a -->\n<?p '?>\n<!DOCTYPE r [<!-- ] --><?q \"?><!ATTLIST r k CDATA 'v'>]><r/>")
            << QString(attributeList) << qint64(0);
        QTest::newRow("an element declaration")
            << QByteArray("<!DOCTYPE r [<!ELEMENT r ANY>]><r/>")
            << QStringLiteral("Its document type declaration holds <!ELEMENT") << qint64(0);
        QTest::newRow("a notation declaration")
            << QByteArray("<!DOCTYPE r [<!NOTATION n SYSTEM \"n\">]><r/>")
            << QStringLiteral("Its document type declaration holds <!NOTATION") << qint64(0);
        QTest::newRow("the words in an entity's value, a comment and the content are text") << QByteArray(
            "<!DOCTYPE r [<!ENTITY e \"&lt;!ATTLIST r k CDATA 'v'>\"><!-- <!ELEMENT r ANY> -->]>"
            "<r>&lt;!NOTATION<![CDATA[<!ATTLIST r k CDATA 'v'>]]></r>") << QString() << qint64(0);
        QTest::newRow("9 000 references to 4 000 characters, past a file's bound")
            << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]><r>" + QByteArray("&e;").repeated(9000)
                + "</r>"
            << QStringLiteral("Its entities expand the document to more than 33554432 characters") << qint64(0);
    }

    void depthIsCheckedBeforeParsing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        QFETCH(qint64, bound);
        const qint64 characters = bound > 0 ? bound : XmlText::MaximumDocumentCharacters;
        const QString error = XmlText::DocumentError(content, characters);
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.startsWith(refusal), qPrintable(error));
        QCOMPARE(XmlText::DocumentError(QString::fromLatin1(content), characters).isEmpty(), refusal.isEmpty());
    }

    // 100 000 levels (700 kB) overflow the DOM parser's stack, 27 kB of
    // references to an entity of 4 000 characters expand to 36 million
    // characters, after the type declaration or in an attribute list's
    // default, and the type declaration may declare what the program never
    // writes: every reader of XML files, clipboard text and the update
    // index refuses them through its own error path, says why, and changes
    // nothing.
    void hostileDocumentIsRefusedByEveryReader_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("reader");
        // The file's suffix or the clipboard's MIME type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QByteArray>("closing");
        const QList<QPair<Form, QByteArray>> forms = {{NestedForm, "nested, "}, {ExpandingForm, "expanding, "},
            {AttributeListForm, "attribute list, "}, {ElementDeclarationForm, "element declaration, "},
            {NotationForm, "notation, "}};
        for (const auto& form : forms)
        {
            const QByteArray body = form.second;
            QTest::newRow(QByteArray(body + "older XML project").constData())
                << int(form.first) << int(OlderProjectReader) << "kvjx"
                << QByteArray("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.0\">") << QByteArray("</Trevalo>\n");
            QTest::newRow(QByteArray(body + "venue file").constData())
                << int(form.first) << int(VenueFileReader) << "kvjxv"
                << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>\n"
                              "<Trevalo Version=\"10.14.0\"><Venue Version=\"12\">")
                << QByteArray("</Venue></Trevalo>\n");
            QTest::newRow(QByteArray(body + "main array file").constData())
                << int(form.first) << int(GroupFileReader) << "kvea"
                << QByteArray("<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>")
                << QByteArray("</MainArray></MainArrays>");
            QTest::newRow(QByteArray(body + "point-source file").constData())
                << int(form.first) << int(GroupFileReader) << "kvep"
                << QByteArray("<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"><PointSourceGroup>")
                << QByteArray("</PointSourceGroup></PointSourceGroups>");
            QTest::newRow(QByteArray(body + "SUB-array file").constData())
                << int(form.first) << int(GroupFileReader) << "kvesa"
                << QByteArray("<!DOCTYPE Trevalo><SubArrays Version=\"4\"><SubArray>")
                << QByteArray("</SubArray></SubArrays>");
            QTest::newRow(QByteArray(body + "main array on the clipboard").constData())
                << int(form.first) << int(ClipboardReader) << "Trevalo/MainArray"
                << QByteArray("<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>")
                << QByteArray("</MainArray></MainArrays>");
            QTest::newRow(QByteArray(body + "amplifier group on the clipboard").constData())
                << int(form.first) << int(ClipboardReader) << "Trevalo/AdditionalAmplifierGroup"
                << QByteArray("<!DOCTYPE Trevalo><AdditionalAmplifierGroups Version=\"4\"><AdditionalAmplifierGroup>")
                << QByteArray("</AdditionalAmplifierGroup></AdditionalAmplifierGroups>");
            // Within its own bound of 64 KiB, which the nested form's
            // 700 kB are past whatever they hold.
            if (form.first != NestedForm)
                QTest::newRow(QByteArray(body + "update index").constData())
                    << int(form.first) << int(UpdateIndexReader) << QString()
                    << QByteArray("<!DOCTYPE Trevalo><kvWebUpdate application=\"Trevalo\" version=\"1.0\"><notice>")
                    << QByteArray("</notice></kvWebUpdate>");
        }
    }

    void hostileDocumentIsRefusedByEveryReader()
    {
        QFETCH(int, form);
        QFETCH(int, reader);
        QFETCH(QString, kind);
        QFETCH(QByteArray, opening);
        QFETCH(QByteArray, closing);
        // The update index has a bound of its own, 64 KiB: its references
        // are fewer, and expand to a few hundred times that.
        const int references = reader == UpdateIndexReader ? 3000 : 9000;
        const auto declaring = [&opening](const QByteArray& declarations) {
            return QByteArray(opening).replace("<!DOCTYPE Trevalo>", "<!DOCTYPE Trevalo [" + declarations + "]>");
        };
        QByteArray content;
        QString reason;
        switch (form)
        {
        case NestedForm:
            content = opening + Nested(100000) + closing;
            reason = QStringLiteral("The elements are nested more than 256 levels deep.");
            break;
        case ExpandingForm:
            content = declaring(LargeEntity) + References(references) + closing;
            reason = QStringLiteral("Its entities expand the document to more than");
            break;
        case AttributeListForm:
        {
            // Each default expands on every element the list names.
            QByteArray lists;
            for (const char* element : {"Trevalo", "Venue", "RoomObject", "MainArrays", "MainArray", "SubArray",
                     "PointSourceGroup", "AdditionalAmplifierGroup", "kvWebUpdate", "notice"})
                lists += "<!ATTLIST " + QByteArray(element) + " ExtraK CDATA \"" + References(references / 10) + "\">";
            content = declaring(LargeEntity + lists) + closing;
            reason = QStringLiteral("Its document type declaration holds <!ATTLIST");
            break;
        }
        case ElementDeclarationForm:
            content = declaring("<!ELEMENT Trevalo ANY>") + closing;
            reason = QStringLiteral("Its document type declaration holds <!ELEMENT");
            break;
        case NotationForm:
            content = declaring("<!NOTATION n SYSTEM \"n\">") + closing;
            reason = QStringLiteral("Its document type declaration holds <!NOTATION");
            break;
        }
        if (reader == UpdateIndexReader)
        {
            QVERIFY(content.size() <= WebUpdate::MaximumIndexBytes);
            const WebUpdate::Index index = WebUpdate::ParseIndex(content, QStringLiteral("Trevalo"));
            QVERIFY2(index.error.contains(QStringLiteral("Update file error: ") + reason), qPrintable(index.error));
            QVERIFY(index.notice.isEmpty());
            return;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Deep.") + kind);
        QVERIFY(reader == ClipboardReader || WriteAll(path, content));
        ProjectFixture fixture;
        fixture.project.SetName(QStringLiteral("Kept"));
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        const int groupCount = groups->GetSourceGroups(true, true, true, true).size();
        switch (reader)
        {
        case OlderProjectReader:
        {
            const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
            QCOMPARE(result.code, Trevalo::ReturnDatabaseFileMissing);
            QVERIFY2(result.message.startsWith(QStringLiteral("Failed to open project.\n\n") + reason),
                qPrintable(result.message));
            QCOMPARE(fixture.project.GetName(), QStringLiteral("Kept"));
            break;
        }
        case VenueFileReader:
            QCOMPARE(fixture.project.ReadVenueFile(path), Trevalo::ReturnUnknownFileType);
            QVERIFY2(
                fixture.project.VenueFileRefusal().startsWith(reason), qPrintable(fixture.project.VenueFileRefusal()));
            break;
        case GroupFileReader:
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(
                    QStringLiteral("^A source-group document was not read: ") + QRegularExpression::escape(reason)));
            fixture.application.m_fileAnswers = {{path}};
            QVERIFY(!groups->ImportSourceGroupAsNew());
            QVERIFY(!fixture.application.m_messageBoxes.isEmpty());
            break;
        case ClipboardReader:
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(
                    QStringLiteral("^A source-group document was not read: ") + QRegularExpression::escape(reason)));
            QVERIFY(!groups->PasteSourceGroupFromMimeData(kind, content, /*asNew=*/true, nullptr));
            QCOMPARE(fixture.application.m_messageBoxes.value(0), QStringLiteral("Failed to paste source."));
            break;
        }
        QCOMPARE(groups->GetSourceGroups(true, true, true, true).size(), groupCount);
        QVERIFY(fixture.project.GetVenueManager()->GetRoomObjects(false, false).isEmpty());
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }
};

QTEST_GUILESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
