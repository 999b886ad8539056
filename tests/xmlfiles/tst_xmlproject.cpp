/*
 * Reads XML project documents through the project's own entry point and checks the outcome. A test
 * usually writes a short document into one shared temporary directory, reads it with ReadXmlFile
 * into a fresh ProjectFixture, then compares the project's values and room objects with what the
 * fixture's application recorded: operating states, version reports, message boxes and progress.
 * Since a read sets a state and may block signals on its way, several tests end with the same
 * check that nothing stayed set, after failures as well as after successes. The last two tests use
 * no file: they hand DOM documents to ReleaseLater and follow the freeing through element handles
 * they keep.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"
#include "../support/NextTurns.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectXmlFile.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QDomDocument>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <algorithm>

using TestSupport::ProjectFixture;
using TestSupport::WriteAll;

namespace
{

// One sloping plane of four corners, 10 by 8 with z rising from 0 to 1. Only the flag varies, so a
// test can recognise by it which element ended up in which place.
QByteArray ListeningPlaneElement(bool enabled)
{
    return QByteArray("<ListeningPlane Enabled=\"") + (enabled ? "1" : "0")
        + "\"><Point x=\"0\" y=\"0\" z=\"0\"/><Point x=\"10\" y=\"0\" z=\"0\"/><Point x=\"10\" y=\"8\" z=\"1\"/>"
          "<Point x=\"0\" y=\"8\" z=\"1\"/></ListeningPlane>";
}

// Origin y is 3 and not 0 so that the mirrored cuboid of a pair can be told from a plain copy: at
// 0 both would have the same y.
QByteArray Obstacle(bool pair)
{
    return QByteArray("<Obstacle Enabled=\"1\" Pair=\"") + (pair ? "1" : "0")
        + "\" HorizontalAngle=\"0\"><Origin x=\"5\" y=\"3\" z=\"0\"/><Dimensions x=\"2\" y=\"1\" z=\"3\"/></Obstacle>";
}

} // namespace

class tst_XmlProject : public QObject
{
    Q_OBJECT

private:
    // One directory serves all tests of the run. The rows of a data-driven test reuse a single
    // file name there, so each row has to write its content before it reads.
    QTemporaryDir m_dir;

    // Attributes and content go into the document as they are, so the caller does the quoting and
    // escaping. The name matters beyond the path: its part before the suffix turns up in the
    // message about older versions.
    QString Project(const QString& name, const QByteArray& rootAttributes, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        WriteAll(path, "<!DOCTYPE Trevalo>\n<Trevalo " + rootAttributes + ">" + content + "</Trevalo>\n");
        return path;
    }

    // A QCOMPARE or QVERIFY that fails here returns from this helper only: the test counts as
    // failed, but its caller runs on. Signals left blocked would go unnoticed otherwise, as later
    // changes to the venue or the settings would simply reach no listener.
    static void CheckNothingLeftSet(const ProjectFixture& fixture)
    {
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        QVERIFY(!fixture.project.GetVenueManager()->signalsBlocked());
        QVERIFY(!fixture.project.GetProjectServiceProvider()->GetProjectSettings()->signalsBlocked());
    }

private slots:
    // The limit lies at 6.7.7, the first version not converted. The rows around it need the parts
    // compared in order of weight: 6.8 is past the limit although its patch 0 is below 7, and 5.12
    // is before it although its minor 12 is above 7.
    void convertedDataVersions_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("converted");
        QTest::newRow("6.7.6") << 6 << 7 << 6 << true;
        QTest::newRow("6.7.7") << 6 << 7 << 7 << false;
        // A version without a patch is passed as patch 0, so 6.7 counts as 6.7.0 and falls below
        // 6.7.7.
        QTest::newRow("6.7 without patch") << 6 << 7 << 0 << true;
        QTest::newRow("6.8") << 6 << 8 << 0 << false;
        QTest::newRow("7.0") << 7 << 0 << 0 << false;
        QTest::newRow("6.6.9") << 6 << 6 << 9 << true;
        QTest::newRow("5.12") << 5 << 12 << 0 << true;
    }

    void convertedDataVersions()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, converted);
        QCOMPARE(TrevaloProject::IsConvertedXmlVersion(major, minor, patch), converted);
    }

    void projectValuesAreRead()
    {
        // The comment holds a carriage return and a line feed. XML turns that pair into a single
        // line feed, hence the "two\nlines" expected below.
        const QString path = Project(QStringLiteral("Hall.kvjx"),
            "Version=\"9.4\" AirAbsorption=\"1\" Temperature=\"283.15\" Humidity=\"42\"",
            "<Project Name=\"Stadthalle Köln\"><Date>24.12.2009</Date><Author>Zoë</Author>"
            "<Comments>two\r\nlines</Comments></Project><Venue Version=\"9\"/>");
        ProjectFixture fixture;
        // The document's Date holds a day but no time. A time set beforehand shows that reading
        // replaces the day alone: 2 January 2020 13:14:15 becomes 24 December 2009, still at
        // 13:14:15.
        const QDateTime before(QDate(2020, 1, 2), QTime(13, 14, 15), Qt::UTC);
        fixture.project.GetProjectInfo()->setProjectDateTimeUTC(before);
        QSignalSpy loaded(&fixture.project, &TrevaloProject::FileLoaded);
        // Stays at zero although the document brings its own temperature and humidity: a read
        // announces itself by one FileLoaded, not by a change of settings.
        QSignalSpy settingsChanged(&fixture.project, &TrevaloProject::AirAbsorptionSettingsChanged);
        const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
        QCOMPARE(result.code, Trevalo::ReturnSuccess);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(settingsChanged.count(), 0);

        const QSharedPointer<ProjectSettings> settings =
            fixture.project.GetProjectServiceProvider()->GetProjectSettings();
        QVERIFY(settings->GetAirAbsorption());
        QCOMPARE(settings->GetTemperature(), 283.15);
        // ValidateHumidity may change the value it is given, so the expectation takes the same
        // path as the file's 42 instead of assuming that 42 is kept.
        double humidity = 42.0;
        ProjectSettings::ValidateHumidity(humidity);
        QCOMPARE(settings->GetHumidity(), humidity);
        Q5577::DataModel::ProjectInfo* info = fixture.project.GetProjectInfo();
        QCOMPARE(info->projectName(), QStringLiteral("Stadthalle Köln"));
        QCOMPARE(info->projectDateTimeUTC().date(), QDate(2009, 12, 24));
        QCOMPARE(info->projectDateTimeUTC().time(), before.time());
        QCOMPARE(info->authorName(), QStringLiteral("Zoë"));
        QCOMPARE(info->comment(), QStringLiteral("two\nlines"));
        QCOMPARE(fixture.project.GetAppVersionOfOpenedProject(), QStringList({"9", "4"}));
        QCOMPARE(fixture.application.m_olderVersionReports, QList<bool>{true});
        // The message names the file, "Hall", and not the project's name from the document,
        // "Stadthalle Köln".
        QCOMPARE(fixture.application.m_messageBoxes,
            QStringList{QStringLiteral("File 'Hall' was created using an older version of Trevalo (V9.4). Please "
                                       "check all settings and save the file again.")});
        QCOMPARE(fixture.application.m_progressValues.last(), 100);
        CheckNothingLeftSet(fixture);
    }

    void missingSettingsTakeTheirDefaults()
    {
        const QString path = Project(QStringLiteral("Plain.kvjx"), "Version=\"10.14.1\"", "");
        ProjectFixture fixture;
        const QSharedPointer<ProjectSettings> settings =
            fixture.project.GetProjectServiceProvider()->GetProjectSettings();
        // Both values differ from the ones expected after the read. Without them a reader that
        // leaves absent attributes alone could pass on the temperature a new project already has.
        settings->SetTemperature(300.0);
        settings->SetAirAbsorption(true);
        QCOMPARE(fixture.project.ReadXmlFile(path).code, Trevalo::ReturnSuccess);
        // The default of this one is no constant; it follows whether the feature is available
        // where the test runs.
        QCOMPARE(settings->GetAirAbsorption(), settings->IsMurmoraAvailable());
        QCOMPARE(settings->GetTemperature(), 293.16);
        QCOMPARE(settings->GetHumidity(), 60.0);
        // The report is made for a current document too, with false, and then no message box
        // follows.
        QCOMPARE(fixture.application.m_olderVersionReports, QList<bool>{false});
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());
    }

    // In Latin-1 "ü" is the single byte FC, which UTF-8 never contains, while in UTF-8 it is the
    // two bytes C3 BC. The undeclared Latin-1 row is thus not well-formed UTF-8, and the name
    // comes out right only if the reader falls back to another encoding.
    void textEncodingsOfOlderFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QString name = QStringLiteral("Bühne Süd");
        const QByteArray body = "<Trevalo Version=\"10.1\"><Project Name=\"%1\"/></Trevalo>";
        // QByteArray::replace changes the array it is called on, so each row works on a copy of
        // the template.
        QTest::newRow("UTF-8 without declaration") << QByteArray(body).replace("%1", name.toUtf8());
        QTest::newRow("Latin-1 without declaration") << QByteArray(body).replace("%1", name.toLatin1());
        QTest::newRow("Latin-1 declared")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + QByteArray(body).replace("%1", name.toLatin1());
    }

    void textEncodingsOfOlderFiles()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("Encoded.kvjx"));
        QVERIFY(WriteAll(path, content));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadXmlFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(fixture.project.GetProjectInfo()->projectName(), QStringLiteral("Bühne Süd"));
    }

    // An element's position decides its place: the 13 planes take the names from "P1" to "P5 Sides
    // left" in file order, and the obstacles come after them at indexes 13 to 15.
    void fixedRoomOfTheOldestFiles()
    {
        QByteArray room = "<RoomSettings>";
        for (int i = 0; i < 13; ++i)
            room += ListeningPlaneElement(i < 3);
        room += Obstacle(true) + Obstacle(false) + "</RoomSettings>";
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadXmlFile(Project(QStringLiteral("Oldest.kvjx"), "Version=\"5.2\"", room)).code,
            Trevalo::ReturnSuccess);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()),
            QStringList({"P1", "P2", "P3", "P2 Sides right", "P2 Sides left", "P3 Sides right", "P3 Sides left", "P4",
                "P4 Sides right", "P4 Sides left", "P5", "P5 Sides right", "P5 Sides left", "O1 - Left", "O1 - Right",
                "O2 - Left"}));
        const QList<RoomObject*> objects = fixture.project.GetVenueManager()->GetRoomObjects(false, false);
        // Planes 0 to 2 were written enabled and the rest disabled, so indexes 0 and 3 lie on
        // either side of that change.
        QVERIFY(objects.at(0)->GetEnabled());
        QVERIFY(!objects.at(3)->GetEnabled());
        // The second cuboid of a pair is the mirror of the first; an
        // obstacle without the pair flag makes no second cuboid at all.
        QVERIFY(objects.at(14)->GetEnabled());
        QCOMPARE(objects.at(14)->GetOrigin().y(), -objects.at(13)->GetOrigin().y());
        // The file's origin x is 5 and its x dimension 2; the cuboid's origin comes out at 4,
        // which is 5 less half of 2.
        QCOMPARE(objects.at(13)->GetOrigin().x(), 4.0);
        QVERIFY(objects.at(15)->GetEnabled());
        QCOMPARE(objects.size(), 16);
        CheckNothingLeftSet(fixture);
    }

    // Only the first plane has corners. The second has none and its place is dropped, the obstacle
    // comes third, where a plane stands, and the places no element reaches go as well, which
    // leaves "P1".
    void unfilledPlacesOfTheFixedRoomAreRemoved()
    {
        // Two planes and an obstacle whose places hold planes, not cuboids.
        const QByteArray room = "<RoomSettings>" + ListeningPlaneElement(true) + "<ListeningPlane Enabled=\"0\"/>"
            + Obstacle(true) + "</RoomSettings>";
        ProjectFixture fixture;
        // Has to be set up before the read. QtTest also fails the test if the message never comes,
        // so this checks the warning as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("obstacle .* left out")));
        QCOMPARE(fixture.project.ReadXmlFile(Project(QStringLiteral("Partial.kvjx"), "Version=\"5.2\"", room)).code,
            Trevalo::ReturnSuccess);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), QStringList{"P1"});
    }

    // Unlike the fixed room, a Venue element loses nothing: "empty" has no points and is disabled,
    // and is still kept, in file order.
    void venueElementKeepsEveryElement()
    {
        const QByteArray venue = "<Venue Version=\"9\"><RoomObject Shape=\"1\" PlaneType=\"1\" Name=\"empty\" "
                                 "Enabled=\"0\"/><RoomObject Shape=\"100\" PlaneType=\"2\" Name=\"box\"/></Venue>";
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadXmlFile(Project(QStringLiteral("Venue.kvjx"), "Version=\"10.2\"", venue)).code,
            Trevalo::ReturnSuccess);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), QStringList({"empty", "box"}));
        QCOMPARE(fixture.project.GetVenueManager()->GetRoomObjects(false, false).at(1)->GetObjectType(),
            kelvon::Venue::Cuboid);
    }

    void failuresLeaveNothingSet_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The start tag is 23 characters long and the text ends with it, hence column 23.
        QTest::newRow("not XML") << QByteArray("<Trevalo Version=\"9.1\">") << Trevalo::ReturnDatabaseFileMissing
                                 << "Failed to open project.\n\nPremature end of document. (line 1, column 23)";
        // A version needs at least a major and a minor part. The temperature of 250 is there to
        // show that a refused document changes no setting: 293.16 is still expected.
        QTest::newRow("one-part version")
            << QByteArray("<Trevalo Version=\"10\" Temperature=\"250\"/>") << Trevalo::ReturnFailed
            << "File version not compatible with current version of Trevalo.";
        QTest::newRow("no root") << QByteArray("<Other Version=\"10.1\"/>") << Trevalo::ReturnFailed
                                 << "File version not compatible with current version of Trevalo.";
        // The version passes here, so the failure comes later, from the venue's own reading, with
        // a message of its own.
        QTest::newRow("broken venue") << QByteArray(
            "<Trevalo Version=\"10.1\"><Venue Version=\"9\"><RoomObject Shape=\"1\" "
            "PlaneType=\"9\"/></Venue></Trevalo>")
                                      << Trevalo::ReturnFailed << "Failed to read the venue.";
    }

    void failuresLeaveNothingSet()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("Broken.kvjx"));
        QVERIFY(WriteAll(path, content));
        ProjectFixture fixture;
        QSignalSpy loaded(&fixture.project, &TrevaloProject::FileLoaded);
        const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
        QCOMPARE(result.code, code);
        QCOMPARE(result.message, message);
        QCOMPARE(loaded.count(), 0);
        QVERIFY(fixture.application.m_olderVersionReports.isEmpty());
        // The settings stay untouched when the version is refused.
        QCOMPARE(fixture.project.GetProjectServiceProvider()->GetProjectSettings()->GetTemperature(), 293.16);
        CheckNothingLeftSet(fixture);
        // Proves that the reading state was entered at all; without it, the idle state checked
        // above could mean that it had never been set.
        QCOMPARE(
            fixture.application.m_operatingStates.first(), ApplicationExtended_Interface::OperatingStateReadingXml);
    }

    // A file that is absent gives the same code as one that is not well-formed XML.
    void missingFileFailsToOpen()
    {
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadXmlFile(m_dir.filePath(QStringLiteral("none.kvjx"))).code,
            Trevalo::ReturnDatabaseFileMissing);
        CheckNothingLeftSet(fixture);
    }

    // A read document is freed once the event loop waits, not amid the
    // turn that read it (where a progress display processes events), and a
    // second one that comes before frees the first.
    void aReadDocumentIsFreedOnceTheLoopWaits()
    {
        // QDom classes are handles that share their nodes by reference count, so the returned
        // document is the same tree, and the tree lives as long as some document handle does.
        const auto parsed = [](const char* content) {
            QDomDocument document;
            document.setContent(QByteArray(content));
            return document;
        };
        QDomDocument first = parsed("<first><e/></first>");
        // An element held outside loses its parent once its document is
        // freed.
        const QDomElement firstRoot = first.documentElement();
        // Takes the tree over and leaves the caller's handle null, so the release alone now
        // decides when the document goes.
        ProjectXmlFile::ReleaseLater(first);
        QVERIFY(first.isNull());
        // Handles what is pending without waiting for more, as a progress display does in the
        // middle of a read. The document must survive it.
        QCoreApplication::processEvents();
        QVERIFY(!firstRoot.parentNode().isNull());

        QDomDocument second = parsed("<second/>");
        const QDomElement secondRoot = second.documentElement();
        ProjectXmlFile::ReleaseLater(second);
        // Checked straight after the call, with no event processed in between: the second release
        // itself freed the first document.
        QVERIFY(firstRoot.parentNode().isNull());
        QVERIFY(!secondRoot.parentNode().isNull());

        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            // The turn after the read's: not yet.
            QVERIFY(!secondRoot.parentNode().isNull());
            loop.quit();
        });
        loop.exec();
        // Keeps the event loop running until the root has lost its parent, and fails if that does
        // not happen within QtTest's timeout.
        QTRY_VERIFY(secondRoot.parentNode().isNull());
    }

    // A large document is freed a part each turn, not in one: the nodes
    // of a venue file of 10 000 planes took a turn's worth.
    void aLargeReadDocumentIsFreedAPartEachTurn()
    {
        // Three times the share of one turn, so the release cannot finish in fewer than three
        // passes.
        constexpr int elements = 3 * ProjectXmlFile::NodesReleasedPerTurn;
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("venue"));
        document.appendChild(root);
        // Each element held here, to see when it leaves the document.
        QList<QDomElement> held;
        held.reserve(elements);
        for (int i = 0; i < elements; ++i)
        {
            QDomElement element = document.createElement(QStringLiteral("plane"));
            root.appendChild(element);
            held.append(element);
        }
        // The handles in the list keep the elements themselves alive, so a freed one can still be
        // asked for its parent; the count falls as elements leave the document.
        const auto left = [&held] {
            return int(std::count_if(
                held.begin(), held.end(), [](const QDomElement& element) { return !element.parentNode().isNull(); }));
        };
        ProjectXmlFile::ReleaseLater(document);
        // The call itself frees nothing, even of a document this large.
        QCOMPARE(left(), elements);
        // Each pass of the event loop: the elements freed since the last.
        int mostInAPass = 0;
        QVERIFY(TestSupport::MostGoneInAPass(left, mostInAPass));
        QVERIFY2(mostInAPass <= ProjectXmlFile::NodesReleasedPerTurn,
            qPrintable(QStringLiteral("%1 elements freed in a pass").arg(mostInAPass)));
        // The root goes too, not just its children; otherwise a document would stay behind after
        // each read.
        QVERIFY(root.parentNode().isNull());
    }
};

// The guiless main creates a QCoreApplication, which gives the release tests their event loop
// without needing a display.
QTEST_GUILESS_MAIN(tst_XmlProject)
#include "tst_xmlproject.moc"
