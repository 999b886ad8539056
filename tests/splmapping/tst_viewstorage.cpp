/*
 * Checks that view and mapping settings survive being written to a project database and read back,
 * and that damaged or older input is met with defaults or an error code. Most tests save a
 * fixture's project to a file, inspect or alter its tables over a separate SQL connection, then
 * load it into a fresh project. Older formats are fed in directly, as a hand-built binary blob or
 * a short XML text. The tests share just a temporary directory, so they can run in any order.
 */
#include "../projectfile/ProjectFileFixture.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/TableVersions.h"

#include <QDataStream>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace TestSupport;

namespace
{
QDomElement ElementOf(QDomDocument& document, const QString& xml)
{
    document.setContent(xml);
    return document.documentElement();
}
} // namespace

// QtTest runs the private slots as tests. One with a partner ending in _data runs once per row
// that the partner adds, with the members kept between rows.
class TestViewStorage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A failed save only warns, because QVERIFY expands to a bare return and cannot stand in a
    // function that returns a string. The path comes back either way, and it is left to the
    // caller's checks to fail.
    QString Saved(ProjectFixture& fixture, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        // Rows of one test reuse the same file name, so the file of the row before has to go
        // first.
        QFile::remove(path);
        const Trevalo::ReturnData written = fixture.project.WriteToFile(path);
        if (!written.IsSuccess())
            qWarning("save failed: %s", qPrintable(written.message));
        return path;
    }

private slots:
    void rowsAfterClear()
    {
        ProjectFixture fixture;
        const QString path = Saved(fixture, QStringLiteral("clear.kvpr"));
        SqlFile file(path);
        QVERIFY(file.IsOpen());
        // Value is compared as text, hence the quoted numbers here and below.
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM ViewProperties")), QStringLiteral("10"));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM ViewPropertiesPoints")), QStringLiteral("3"));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM SimulationProperties")), QStringLiteral("10"));
        // Twelve frequencies for ten simulation rows: the two tables are not one to one, so this
        // count cannot be derived from the one above.
        QCOMPARE(
            file.Value(QStringLiteral("SELECT COUNT(*) FROM SimulationPropertiesFrequencies")), QStringLiteral("12"));
        // Every simulation row belongs to a view row of its own.
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(DISTINCT SimulationProperties.ViewPropertiesId) FROM "
                                           "SimulationProperties JOIN ViewProperties USING (ViewPropertiesId)")),
            QStringLiteral("10"));
        // Ties the stored type number 6 to its stored name, so renumbering or renaming that view
        // row fails here.
        QCOMPARE(file.Value(QStringLiteral("SELECT Name FROM ViewProperties WHERE Type = 6")),
            QStringLiteral("SourcesTab: PointSourceGroups"));
    }

    void settingsRoundTrip_data()
    {
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("frequency");
        QTest::newRow("0.5 m and 1234.5 Hz") << 0.5 << 1234.5;
        // 2.4 has no exact binary form. Passed through a float it would come back as about
        // 2.4000001, which QCOMPARE on doubles rejects, while 0.5 and 1234.5 above would survive a
        // float unchanged.
        QTest::newRow("2.4 m reads back as 2.4 m") << 2.4 << 63.0;
        // A negative value is a valid setting here, so neither writing nor reading may reject or
        // clamp it.
        QTest::newRow("pink broadband code") << 7.0 << -1.0;
    }
    void settingsRoundTrip()
    {
        QFETCH(double, resolution);
        QFETCH(double, frequency);
        QString path;
        {
            // The block destroys this fixture before the second one is created, so the values
            // checked below come from the file and not from a manager still in memory.
            ProjectFixture fixture;
            ViewManager* manager = fixture.project.GetViewManager();
            manager->SetResolution(Venue, resolution);
            manager->SetResolution(Plot3dTab, resolution);
            manager->SetMappingFrequency3dPlot(frequency);
            manager->SetMappingFrequencyPointSources(frequency);
            manager->SetMappingFrequencyArcArraysLow(315.0);
            manager->SetSignalLevel(-6.5);
            manager->SetBroadBandSignalWeighting(2);
            manager->SetShowInterferences(SourcesTabPointSourceGroups, true);
            manager->SetShowOrientation(Plot3dTab, true);
            manager->SetTopColorSpl(Venue, 104.0);
            manager->SetDbPerDivision(Venue, 3);
            manager->SetSubArrayPolarFrequency(2, 17);
            // The quotes would end an SQL string literal early if the comment were pasted into the
            // statement unescaped.
            manager->SetVenueComment(QStringLiteral("Hall 'A'"));
            manager->SetVenueOrigin(Point(1, 2, 3));
            // Switched on so that the false expected after reading shows the reader's doing and
            // not merely a switch nobody touched.
            manager->SetAutocalculate3dPlot(true);
            manager->SetViewDirection(Alignment, ApplicationExtended_Interface::Iso);
            // The file carries the application's live point, not the
            // manager's stale copy.
            manager->SetArrivalTimesTestPoint(Point(-9, -9, -9));
            fixture.application.SetArrivalTimesTestPoint(Point(4.5, -2.25, 1.2));
            path = Saved(fixture, QStringLiteral("roundtrip.kvpr"));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        ViewManager* manager = reopened.project.GetViewManager();
        QCOMPARE(manager->GetResolution(Venue), resolution);
        QCOMPARE(manager->GetMappingFrequency3dPlot(), frequency);
        QCOMPARE(manager->GetMappingFrequencyPointSources(), frequency);
        QCOMPARE(manager->GetMappingFrequencyArcArraysLow(), 315.0);
        QCOMPARE(manager->GetSignalLevel(), -6.5);
        QCOMPARE(manager->GetBroadBandSignalWeighting(), 2);
        QVERIFY(manager->ShowInterferences(SourcesTabPointSourceGroups));
        // Set for one view only: the flag must not spread to the others.
        QVERIFY(!manager->ShowInterferences(Plot3dTab));
        QVERIFY(manager->ShowOrientation(Plot3dTab));
        QCOMPARE(manager->GetTopColorSpl(Venue), 104.0);
        QCOMPARE(manager->GetDbPerDivision(Venue), 3);
        // Only entry 2 was set, to 17. The others keep 0, 1 and 3, and the comparison also fails
        // if the entries come back in another order.
        QCOMPARE(manager->GetSubArrayPolarFrequencies(), QList<int>({0, 1, 17, 3}));
        QCOMPARE(manager->GetVenueComment(), QStringLiteral("Hall 'A'"));
        QCOMPARE(manager->GetVenueOrigin().z(), 3.0);
        // The test sets the direction alone, never a rotation. With Iso chosen the rotation about
        // x has to be -60, and the direction must still read as Iso.
        QCOMPARE(manager->GetRotation(Alignment).x(), -60.0);
        QCOMPARE(manager->GetViewDirection(Alignment), ApplicationExtended_Interface::Iso);
        // The 3D plot never starts computing by itself after a read.
        QVERIFY(!manager->GetAutocalculate3dPlot());
        const Point testPoint = reopened.application.GetArrivalTimesTestPoint();
        QCOMPARE(testPoint.x(), 4.5);
        QCOMPARE(testPoint.y(), -2.25);
        QCOMPARE(testPoint.z(), 1.2);
    }

    void unusableStoredResolutionsTakeTheDefault_data()
    {
        // A QVariant column lets the same bound UPDATE store numbers and text.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("zero") << QVariant(0.0);
        QTest::newRow("negative") << QVariant(-2.0);
        // Infinity is greater than zero, so a plain sign check would let it through.
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity());
        // QVariant converts this text to 0.0 when asked for a double.
        QTest::newRow("text") << QVariant(QStringLiteral("fine"));
    }
    void unusableStoredResolutionsTakeTheDefault()
    {
        QFETCH(QVariant, stored);
        ProjectFixture fixture;
        // 0.5 is usable and differs from both defaults expected below, so a value that was simply
        // kept would be noticed.
        fixture.project.GetViewManager()->SetResolution(Plot3dTab, 0.5);
        fixture.project.GetViewManager()->SetResolution(Venue, 0.5);
        const QString path = Saved(fixture, QStringLiteral("resolution.kvpr"));
        {
            SqlFile file(path);
            // Without a WHERE clause the bad value reaches the rows of all views at once.
            QVERIFY(file.Exec(QStringLiteral("UPDATE SimulationProperties SET Resolution = ?"), {stored}));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        // The read as a whole still succeeds, and the default depends on the view: 5.0 here, 1.0
        // for the venue.
        QCOMPARE(reopened.project.GetViewManager()->GetResolution(Plot3dTab), 5.0);
        QCOMPARE(reopened.project.GetViewManager()->GetResolution(Venue), 1.0);
    }

    void writesWithTheKeysOfTheConnectionWritten()
    {
        ProjectFixture fixture;
        const QString path = Saved(fixture, QStringLiteral("other.kvpr"));
        SqlFile file(path);
        // Rows that refer to others go first: frequencies point to simulation rows, and those to
        // view rows. The reverse order would leave dangling keys or be refused where foreign keys
        // are enforced.
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM SimulationPropertiesFrequencies")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM SimulationProperties")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM ViewPropertiesPoints")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM ViewProperties")));
        // The project's own connection is closed; only this one is open.
        const Trevalo::ReturnData written = fixture.project.GetViewManager()->Write(file.Connection());
        QCOMPARE(written.code, Trevalo::ReturnSuccess);
        // The join counts only rows whose key finds its parent. Keys fetched from another
        // connection would match nothing and bring the count below 10.
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM SimulationProperties JOIN ViewProperties USING "
                                           "(ViewPropertiesId)")),
            QStringLiteral("10"));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM SimulationPropertiesFrequencies JOIN "
                                           "SimulationProperties USING (SimulationPropertiesId)")),
            QStringLiteral("12"));
    }

    void emptyAndClosedConnections()
    {
        FakeApplication application;
        ViewManager manager(&application, nullptr);
        // An empty name and an unknown one give the same code when reading; writing has a code of
        // its own.
        QCOMPARE(manager.Read(QString()).code, Trevalo::ReturnNotOpen);
        QCOMPARE(manager.Write(QString()).code, Trevalo::ReturnNotCreated);
        QCOMPARE(manager.Read(QStringLiteral("no such connection")).code, Trevalo::ReturnNotOpen);
    }

    void legacySplDataBlob_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<int>("quads");
        QTest::addColumn<int>("code");
        // The casts matter: QtTest compares the type of each value with its column, and a bare 2
        // would be an int in a quint32 column.
        QTest::newRow("two quads") << quint32(2) << 2 << Trevalo::ReturnSuccess;
        // The header claims three quads but only two follow, so the data ends early.
        QTest::newRow("count beyond the blob") << quint32(3) << 2 << Trevalo::ReturnInvalidContent;
        // Claims 4294967295 quads with one present. Reserving room by the count before comparing
        // it with the blob's size would ask for a huge amount of memory.
        QTest::newRow("huge count, nothing allocated") << quint32(0xFFFFFFFF) << 1 << Trevalo::ReturnInvalidContent;
    }
    void legacySplDataBlob()
    {
        QFETCH(quint32, count);
        QFETCH(int, quads);
        QFETCH(int, code);
        ProjectFixture fixture;
        const QString path = Saved(fixture, QStringLiteral("spldata.kvpr"));
        QByteArray blob;
        {
            QDataStream stream(&blob, QIODevice::WriteOnly);
            // QDataStream writes big-endian unless told otherwise. In this layout a count of 2
            // starts the blob as 02 00 00 00.
            stream.setByteOrder(QDataStream::LittleEndian);
            stream << count;
            // The index goes into both position and value, so quad 1 has x = 1 and the value 90 +
            // 1 = 91 that is looked up below.
            for (int i = 0; i < quads; ++i)
                stream << Quad(MeasurementData(Point(i, 0, 0), Complex(90 + i, 0)), MeasurementData(),
                    MeasurementData(), MeasurementData());
        }
        {
            SqlFile file(path);
            // A fresh save has no such table, so the test creates it by hand.
            QVERIFY(file.Exec(QStringLiteral(
                "CREATE TABLE SplData(Id INTEGER PRIMARY KEY, SimulationPropertiesId INTEGER, Resolution REAL, "
                "HighestCalcSpl REAL, DisplayRectX REAL, DisplayRectY REAL, DisplayRectW REAL, DisplayRectH REAL, "
                "ScaleX REAL, ScaleY REAL, Quads BLOB)")));
            // The row's own id is 1 and its simulation id is 7; the read below asks for 7, so it
            // must search by the second column.
            QVERIFY(file.Exec(
                QStringLiteral("INSERT INTO SplData VALUES(1, 7, 2.5, 101.0, 1, 2, 3, 4, 1.5, 2.5, ?)"), {blob}));
            QVERIFY(file.Exec(QStringLiteral(
                "INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES ('SplData', 2, 0)")));
        }
        // Has to stay open until the last read below, since the manager is given only the
        // connection's name.
        ProjectDatabaseConnection connection(path);
        QVERIFY(connection.IsOpen());
        // The SplData version was inserted behind the project's back, so the versions are loaded
        // from the file before the manager reads the table.
        QVERIFY(fixture.project.GetProjectServiceProvider()
                    ->GetTableVersions()
                    ->ReadDbTableVersions(TrevaloProject::ProjectDatabaseConnectionName)
                    .IsSuccess());
        ViewManager* manager = fixture.project.GetViewManager();
        QCOMPARE(manager->ReadSplData(TrevaloProject::ProjectDatabaseConnectionName, 7, Venue).code, code);
        if (code == Trevalo::ReturnSuccess)
        {
            QCOMPARE(manager->GetSplData(Venue).size(), 2);
            QCOMPARE(manager->GetSplData(Venue).at(1).corner(0).value().real(), 91.0);
            // This is the resolution from the SplData row, which replaces the one the view had.
            QCOMPARE(manager->GetResolution(Venue), 2.5);
            QCOMPARE(manager->GetDisplayRect(Venue), QRectF(1, 2, 3, 4));
        }
        else
        {
            // After a bad count not even the quads that were complete are kept.
            QVERIFY(manager->GetSplData(Venue).isEmpty());
        }
        // Id 0 is refused whatever the blob held.
        QCOMPARE(
            manager->ReadSplData(TrevaloProject::ProjectDatabaseConnectionName, 0, Venue).code, Trevalo::ReturnFailed);
    }

    void olderXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("pointSources");
        QTest::addColumn<double>("testPointY");
        QTest::newRow("without main window")
            << "<Project FrequencyHigh='8000' FrequencyMappPointSources='500' SignalLevel='3' Weighting='1'>"
               "<TestPoint x='1' y='2' z='3'/></Project>"
            << 0 << 500.0 << 2.0;
        // The missing mapping widget makes the result -1, yet the attributes of the project
        // element and the point source frequency of 250 still have to arrive.
        QTest::newRow("3D plot without mapping widget, no test point")
            << "<Project FrequencyHigh='8000' SignalLevel='3' Weighting='1'><MainWindow><TabArrays>"
               "<PointSources Frequency='250'/></TabArrays><Tab3DPlot/></MainWindow></Project>"
            << -1 << 250.0 << 0.0;
    }
    void olderXml()
    {
        QFETCH(QString, xml);
        QFETCH(int, code);
        QFETCH(double, pointSources);
        QFETCH(double, testPointY);
        FakeApplication application;
        // Differs from both expected results, so the 0 in the second row proves that a missing
        // test point overwrites the old one.
        application.SetArrivalTimesTestPoint(Point(7, 7, 7));
        ViewManager manager(&application, nullptr);
        manager.SetAutocalculate3dPlot(true);
        QDomDocument document;
        QCOMPARE(manager.ReadXml(ElementOf(document, xml)).code, code);
        QCOMPARE(manager.GetMappingFrequencyMainArraysHigh(), 8000.0);
        // Neither XML text names a low frequency; 250 is what remains without one.
        QCOMPARE(manager.GetMappingFrequencyMainArraysLow(), 250.0);
        QCOMPARE(manager.GetMappingFrequencyPointSources(), pointSources);
        QCOMPARE(manager.GetSignalLevel(), 3.0);
        QCOMPARE(manager.GetBroadBandSignalWeighting(), 1);
        // The switch set above stays on when there is no main window, and is off after the row
        // with a 3D plot tab, even though that read reports -1.
        QCOMPARE(manager.GetAutocalculate3dPlot(), code == 0);
        // Handed over even when the mapping widget is missing.
        QCOMPARE(application.GetArrivalTimesTestPoint().y(), testPointY);
        QCOMPARE(manager.ReadXml(QDomElement()).code, Trevalo::ReturnFailed);
    }

    void xmlInterferenceSwitch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("show");
        // Testing for non-empty text would take "false" and "0" as true, and parsing a number
        // would take "true" as 0, so both spellings are covered.
        QTest::newRow("\"false\" is false") << "false" << false;
        QTest::newRow("\"0\" is false") << "0" << false;
        QTest::newRow("\"1\" is true") << "1" << true;
        QTest::newRow("\"true\" is true") << "true" << true;
    }
    void xmlInterferenceSwitch()
    {
        QFETCH(QString, text);
        QFETCH(bool, show);
        QDomDocument document;
        ViewManager::SplMappingProperties properties;
        QCOMPARE(ViewManager::FillSplMappingPropertiesFromXml(
                     ElementOf(document,
                         QStringLiteral("<MappingWidget ShowInterferences='%1' RotationX='12' "
                                        "ViewDirection='2' ZoomFactor='1.5'/>")
                             .arg(text)),
                     properties),
            0);
        QCOMPARE(properties.showInterferences, show);
        QCOMPARE(properties.rotation.x(), 12.0);
        QCOMPARE(properties.zoomFactor, 1.5);
        QCOMPARE(int(properties.viewDirection), 2);
        // A null element is reported as -1, where a filled one gave 0.
        QCOMPARE(ViewManager::FillSplMappingPropertiesFromXml(QDomElement(), properties), -1);
    }
};

// Runs on a QCoreApplication, so no display is needed and the tested code must not create widgets.
// The include below supplies the moc output that a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestViewStorage)
#include "tst_viewstorage.moc"
