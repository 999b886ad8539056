#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"

#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/XmlText.h"
#include "Venue/Controller/VenueManager.h"

#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::WriteAll;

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
    ClipboardReader
};

} // namespace

class tst_XmlNesting : public QObject
{
    Q_OBJECT

private slots:
    void depthIsCheckedBeforeParsing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal");
        const int deepest = XmlText::MaximumNestingDepth;
        QTest::newRow("as deep as allowed") << Nested(deepest) << QString();
        QTest::newRow("one level deeper")
            << Nested(deepest + 1) << QStringLiteral("The elements are nested more than 256 levels deep. (line 1");
        QTest::newRow("siblings do not add up")
            << "<r>" + QByteArray("<e><e/></e>").repeated(10000) + "</r>" << QString();
        // Written by versions without the clean-up; the DOM parser reads
        // them, so must the check.
        QTest::newRow("control characters of older files")
            << QByteArray("<r n=\"a\x01\"><e>\x02\x1b</e></r>") << QString();
        QTest::newRow("control character before the depth")
            << "<r>\x01" + Nested(100000) + "</r>" << QStringLiteral("The elements are nested more than 256 levels");
        QTest::newRow("depth inside an entity") << "<!DOCTYPE r [<!ENTITY deep \"" + Nested(deepest)
                + "\">]><r>&deep;</r>" << QStringLiteral("The elements are nested more than 256 levels");
        QTest::newRow("nothing after an undeclared entity is counted")
            << "<r>&unknown;" + Nested(100000) + "</r>" << QStringLiteral("Entity 'unknown' not declared.");
        QTest::newRow("a document cut short is left to the parser") << QByteArray("<r><e>") << QString();
        QTest::newRow("declared Latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xe9\"/>") << QString();
        QTest::newRow("declared version 1.1") << QByteArray("<?xml version=\"1.1\"?>\n<r/>") << QString();
        QTest::newRow("declared encoding that is unknown") << "<?xml version=\"1.0\" encoding=\"none-such\"?>"
                + Nested(deepest + 1) << QStringLiteral("The elements are nested more than 256 levels");
    }

    void depthIsCheckedBeforeParsing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        const QString error = XmlText::NestingError(content);
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.startsWith(refusal), qPrintable(error));
        QCOMPARE(XmlText::NestingError(QString::fromLatin1(content)).isEmpty(), refusal.isEmpty());
    }

    // 100 000 levels (700 kB) overflow the DOM parser's stack: every
    // reader of XML files and clipboard text refuses them through its own
    // error path and changes nothing.
    void deeplyNestedDocumentIsRefusedByEveryReader_data()
    {
        QTest::addColumn<int>("reader");
        // The file's suffix or the clipboard's MIME type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QByteArray>("closing");
        QTest::newRow("older XML project")
            << int(OlderProjectReader) << "kvjx" << QByteArray("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.0\">")
            << QByteArray("</Trevalo>\n");
        QTest::newRow("venue file") << int(VenueFileReader) << "kvjxv"
                                    << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>\n"
                                                  "<Trevalo Version=\"10.14.0\"><Venue Version=\"12\">")
                                    << QByteArray("</Venue></Trevalo>\n");
        QTest::newRow("main array file") << int(GroupFileReader) << "kvea"
                                         << QByteArray("<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>")
                                         << QByteArray("</MainArray></MainArrays>");
        QTest::newRow("point-source file")
            << int(GroupFileReader) << "kvep"
            << QByteArray("<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"><PointSourceGroup>")
            << QByteArray("</PointSourceGroup></PointSourceGroups>");
        QTest::newRow("SUB-array file") << int(GroupFileReader) << "kvesa"
                                        << QByteArray("<!DOCTYPE Trevalo><SubArrays Version=\"4\"><SubArray>")
                                        << QByteArray("</SubArray></SubArrays>");
        QTest::newRow("main array on the clipboard")
            << int(ClipboardReader) << "Trevalo/MainArray"
            << QByteArray("<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray>")
            << QByteArray("</MainArray></MainArrays>");
        QTest::newRow("amplifier group on the clipboard")
            << int(ClipboardReader) << "Trevalo/AdditionalAmplifierGroup"
            << QByteArray("<!DOCTYPE Trevalo><AdditionalAmplifierGroups Version=\"4\"><AdditionalAmplifierGroup>")
            << QByteArray("</AdditionalAmplifierGroup></AdditionalAmplifierGroups>");
    }

    void deeplyNestedDocumentIsRefusedByEveryReader()
    {
        QFETCH(int, reader);
        QFETCH(QString, kind);
        QFETCH(QByteArray, opening);
        QFETCH(QByteArray, closing);
        const QByteArray content = opening + Nested(100000) + closing;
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
            QCOMPARE(result.message, QStringLiteral("Failed to open project."));
            QCOMPARE(fixture.project.GetName(), QStringLiteral("Kept"));
            break;
        }
        case VenueFileReader:
            QCOMPARE(fixture.project.ReadVenueFile(path), Trevalo::ReturnUnknownFileType);
            break;
        case GroupFileReader:
            fixture.application.m_fileAnswers = {{path}};
            QVERIFY(!groups->ImportSourceGroupAsNew());
            QVERIFY(!fixture.application.m_messageBoxes.isEmpty());
            break;
        case ClipboardReader:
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
