#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"
#include "../support/HostileXml.h"
#include "../support/UpdateDocument.h"

#include "Application/Controller/WebUpdate.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/XmlText.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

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

// The hostile forms of a document: elements nested past the bound, the
// entity forms of TestSupport::EntityForms referenced past the bound (the
// first of them), and the declarations of an attribute list, an element and
// a notation.
enum Form
{
    NestedForm,
    EntityForm,
    AttributeListForm,
    ElementDeclarationForm,
    NotationForm,
    // An entity's subset after a comment opened by "<!-->" or "<!--->",
    // which ends at a later "-->" (a pass of its own over the prolog ended
    // it at its own opening).
    HiddenByCommentForm,
    // An entity's subset after a declaration whose version holds what
    // UTF-7 reads as its end and a comment's opening.
    Utf7DeclarationForm,
    // Attribute lists whose defaults reference a large entity, which the
    // stream reader builds while it reads the subset.
    AttributeDefaultsForm,
    // An element of 100 000 attributes, which the stream reader compares
    // pairwise.
    ManyAttributesForm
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
        // The characters the document may hold; 0: the files' bound.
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
        QTest::newRow("nothing after an undeclared entity is checked")
            << "<r>&unknown;" + Nested(100000) + "</r>" << QStringLiteral("Entity 'unknown' not declared.")
            << qint64(0);
        QTest::newRow("a document cut short")
            << QByteArray("<r><e>") << QStringLiteral("Premature end of document. (line 1") << qint64(0);
        QTest::newRow("declared Latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xe9\"/>") << QString() << qint64(0);
        QTest::newRow("declared version 1.1") << QByteArray("<?xml version=\"1.1\"?>\n<r/>") << QString() << qint64(0);
        QTest::newRow("declared encoding that is unknown")
            << "<?xml version=\"1.0\" encoding=\"none-such\"?>" + Nested(deepest + 1)
            << QStringLiteral("The elements are nested more than 256 levels") << qint64(0);
        QTest::newRow("text past the bound")
            << "<r>" + QByteArray(1000, 'y') + "</r>" << QStringLiteral("The document holds more than 1000 characters")
            << qint64(1000);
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
        // The check is the reading's own: it builds what the check lets
        // through, and says the same of what it refuses.
        QDomDocument document;
        QString readError;
        QCOMPARE(XmlText::Read(content, document, &readError, characters), refusal.isEmpty());
        QCOMPARE(readError, error);
        QCOMPARE(document.documentElement().isNull(), !refusal.isEmpty());
    }

    // 100 000 levels (700 kB) overflow the DOM parser's stack, and 27 kB of
    // references to an entity of 4 000 characters expand to 36 million
    // characters in the parser, however a count of the declarations would
    // see them; the program declares nothing in a document type
    // declaration: every reader of XML files, clipboard text and the update
    // index refuses each form in each encoding through its own error path,
    // says why, and changes nothing.
    void hostileDocumentIsRefusedByEveryReader_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("subset");
        QTest::addColumn<int>("reader");
        // The file's suffix or the clipboard's MIME type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QByteArray>("closing");
        QTest::addColumn<QByteArray>("encoding");
        struct Named
        {
            Form form;
            QByteArray name;
            QByteArray subset;
        };
        QList<Named> forms = {{NestedForm, "nested", {}}};
        for (const TestSupport::EntityForm& form : TestSupport::EntityForms())
            forms.append({EntityForm, form.name, form.subset});
        forms.append({{AttributeListForm, "attribute list", {}}, {ElementDeclarationForm, "element declaration", {}},
            {NotationForm, "notation", {}}, {HiddenByCommentForm, "after a comment opened by <!-->", "<!-->"},
            {HiddenByCommentForm, "after a comment opened by <!--->", "<!--->"},
            {Utf7DeclarationForm, "after a version that reads as an end in UTF-7", {}},
            {AttributeDefaultsForm, "attribute defaults of references", {}},
            {ManyAttributesForm, "many attributes", {}}});
        for (const auto& encoding : TestSupport::Encodings())
        {
            for (const Named& form : forms)
            {
                // The declarations the program never writes, once in UTF-8:
                // their check is the entities' own.
                if (encoding.second
                    && (form.form != NestedForm && form.form != EntityForm && form.form != HiddenByCommentForm))
                    continue;
                const QByteArray body = form.name + ", " + encoding.first + ", ";
                const auto add = [&](const char* reader, Reader kind, const char* type, const QByteArray& opening,
                                     const QByteArray& closing) {
                    QTest::newRow(QByteArray(body + reader).constData())
                        << int(form.form) << form.subset << int(kind) << QString::fromLatin1(type) << opening << closing
                        << QByteArray(encoding.second);
                };
                add("older XML project", OlderProjectReader, "kvjx",
                    "<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.0\">", "</Trevalo>\n");
                add("venue file", VenueFileReader, "kvjxv",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>\n"
                    "<Trevalo Version=\"10.14.0\"><Venue Version=\"12\">",
                    "</Venue></Trevalo>\n");
                add("main array file", GroupFileReader, "kvea",
                    "<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>", "</MainArray></MainArrays>");
                add("point-source file", GroupFileReader, "kvep",
                    "<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"><PointSourceGroup>",
                    "</PointSourceGroup></PointSourceGroups>");
                add("SUB-array file", GroupFileReader, "kvesa", "<!DOCTYPE Trevalo><SubArrays Version=\"4\"><SubArray>",
                    "</SubArray></SubArrays>");
                add("main array on the clipboard", ClipboardReader, "Trevalo/MainArray",
                    "<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>", "</MainArray></MainArrays>");
                add("amplifier group on the clipboard", ClipboardReader, "Trevalo/AdditionalAmplifierGroup",
                    "<!DOCTYPE Trevalo><AdditionalAmplifierGroups Version=\"4\"><AdditionalAmplifierGroup>",
                    "</AdditionalAmplifierGroup></AdditionalAmplifierGroups>");
                // Within its own bound of 64 KiB, which the nested form's
                // 700 kB are past whatever they hold.
                if (form.form != NestedForm)
                    add("update index", UpdateIndexReader, "",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>"
                        "<kvWebUpdate application=\"Trevalo\" version=\"1.0\"><notice>",
                        "</notice></kvWebUpdate>");
            }
        }
    }

    void hostileDocumentIsRefusedByEveryReader()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, subset);
        QFETCH(int, reader);
        QFETCH(QString, kind);
        QFETCH(QByteArray, opening);
        QFETCH(QByteArray, closing);
        QFETCH(QByteArray, encoding);
        // The update index has a bound of its own, 64 KiB: its references
        // are fewer, and expand to a few hundred times that.
        const int references = reader == UpdateIndexReader ? 3000 : 9000;
        const auto declaring = [&opening](const QByteArray& declarations) {
            return QByteArray(opening).replace("<!DOCTYPE Trevalo>", "<!DOCTYPE Trevalo [" + declarations + "]>");
        };
        QByteArray content;
        QString reason;
        const QString holds = QStringLiteral("Its document type declaration holds ");
        switch (form)
        {
        case NestedForm:
            content = opening + Nested(100000) + closing;
            reason = QStringLiteral("The elements are nested more than 256 levels deep.");
            break;
        case EntityForm:
            content = declaring(subset) + References(references) + closing;
            reason = holds + QStringLiteral("<!ENTITY ...>");
            break;
        case AttributeListForm:
        {
            // Each default expands on every element the list names: the
            // entity's text where it is declared first.
            QByteArray lists;
            for (const char* element : {"Trevalo", "Venue", "RoomObject", "MainArrays", "MainArray", "SubArray",
                     "PointSourceGroup", "AdditionalAmplifierGroup", "kvWebUpdate", "notice"})
                lists +=
                    "<!ATTLIST " + QByteArray(element) + " ExtraK CDATA \"" + QByteArray(references / 3, 'x') + "\">";
            content = declaring(lists) + closing;
            reason = holds + QStringLiteral("<!ATTLIST ...>");
            break;
        }
        case ElementDeclarationForm:
            content = declaring("<!ELEMENT Trevalo ANY>") + closing;
            reason = holds + QStringLiteral("<!ELEMENT ...>");
            break;
        case NotationForm:
            content = declaring("<!NOTATION n SYSTEM \"n\">") + closing;
            reason = holds + QStringLiteral("<!NOTATION ...>");
            break;
        case HiddenByCommentForm:
            content = TestSupport::AfterComment(declaring(TestSupport::EntityForms().first().subset), subset)
                + References(references) + closing;
            reason = holds + QStringLiteral("<!ENTITY ...>");
            break;
        case AttributeDefaultsForm:
        {
            // Ten lists of references, as many as the bound takes: the
            // defaults are millions of characters, the document a few
            // hundred kilobytes.
            QByteArray lists = LargeEntity;
            for (int i = 0; i < 10; ++i)
                lists +=
                    "<!ATTLIST Trevalo K" + QByteArray::number(i) + " CDATA \"" + References(references / 10) + "\">";
            content = declaring(lists) + closing;
            reason = holds + QStringLiteral("<!ENTITY ...>");
            break;
        }
        case ManyAttributesForm:
        {
            // Past the bound within the update index's 64 KiB.
            const int count = reader == UpdateIndexReader ? 5000 : 100000;
            QByteArray element = "<Many";
            for (int i = 0; i < count; ++i)
                element += " a" + QByteArray::number(i) + "=\"\"";
            content = opening + element + "/>" + closing;
            reason = QStringLiteral("An element holds more than %1 attributes").arg(XmlText::MaximumAttributes);
            break;
        }
        case Utf7DeclarationForm:
        {
            content = TestSupport::AfterUtf7Declaration(declaring(TestSupport::EntityForms().first().subset))
                + References(references) + closing;
            reason = QStringLiteral("Its XML declaration is not one XML reads.");
            break;
        }
        }
        content = TestSupport::Encoded(content, encoding.isEmpty() ? nullptr : encoding.constData());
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
            // Why, below the failure, as a file's reader says it.
            QVERIFY2(fixture.application.m_messageBoxes.value(0).startsWith(
                         QStringLiteral("Failed to paste source.\n") + reason),
                qPrintable(fixture.application.m_messageBoxes.value(0)));
            break;
        }
        QCOMPARE(groups->GetSourceGroups(true, true, true, true).size(), groupCount);
        QVERIFY(fixture.project.GetVenueManager()->GetRoomObjects(false, false).isEmpty());
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }

    // A document the program wrote, saved again in another encoding with its
    // byte-order mark (as an editor may), is read by every reader as it
    // was: UTF-16 and UTF-32 are known by their mark.
    void documentInEveryEncodingIsRead_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        for (const auto& encoding : TestSupport::Encodings())
            QTest::newRow(encoding.first.constData()) << QByteArray(encoding.second);
    }

    void documentInEveryEncodingIsRead()
    {
        QFETCH(QByteArray, encoding);
        const char* codec = encoding.isEmpty() ? nullptr : encoding.constData();
        QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("written.kvjxv"));
        const QString name = TestSupport::Holds(codec, QStringLiteral("Bühne – Øst")) ? QStringLiteral("Bühne – Øst")
                                                                                      : QStringLiteral("Bühne Øst");
        QByteArray group;
        {
            ProjectFixture fixture;
            TrapezoidalPlane* plane = fixture.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
            plane->SetName(name);
            plane->SetPoints({Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)});
            QCOMPARE(fixture.project.WriteVenueFile(written), 0);
            SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
            const auto pointSource = groups->AddSourceGroup(Trevalo::SourceGroupPointSource);
            pointSource->SetName(name);
            const QScopedPointer<QDomDocument> document(groups->GetDomForSourceGroup(pointSource));
            group = SourceGroupDocument::ToClipboardData(*document);
        }
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString path = dir.filePath(QStringLiteral("encoded.kvjxv"));
        QVERIFY(WriteAll(path, TestSupport::Encoded(file.readAll(), codec)));
        {
            ProjectFixture fixture;
            QCOMPARE(fixture.project.ReadVenueFile(path), 0);
            QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), QStringList{name});
        }
        {
            ProjectFixture fixture;
            const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
            QVERIFY2(!result.IsError(), qPrintable(result.message));
            QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), QStringList{name});
        }
        // Group files and the clipboard share the group document's reader.
        const QString groupPath = dir.filePath(QStringLiteral("encoded.kvep"));
        QVERIFY(WriteAll(groupPath, TestSupport::Encoded(group, codec)));
        const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(Trevalo::SourceGroupPointSource);
        for (const bool fromFile : {true, false})
        {
            QDomDocument document;
            QString error;
            QVERIFY2(fromFile ? SourceGroupDocument::ReadFile(groupPath, document, &error)
                              : SourceGroupDocument::Parse(TestSupport::Encoded(group, codec), document, &error),
                qPrintable(error));
            int version = 0;
            const QDomElement element = SourceGroupDocument::FindGroupElement(document, kind, &version);
            QVERIFY(!element.isNull());
            QCOMPARE(version, kind.version);
            QCOMPARE(element.attribute(QStringLiteral("Name")), name);
        }
        const WebUpdate::Index index = WebUpdate::ParseIndex(
            TestSupport::Encoded(
                TestSupport::UpdateDocument(QStringLiteral("Trevalo"), QStringLiteral("10.15.0")), codec),
            QStringLiteral("Trevalo"));
        QVERIFY2(index.ok, qPrintable(index.error));
    }
};

QTEST_GUILESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
