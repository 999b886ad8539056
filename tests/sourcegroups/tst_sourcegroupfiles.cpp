/*
 * Tests what source groups write and whether it can be read again: XML export files, rows of the
 * project database, DXF drawings, EASE configuration text and the names given to amplifiers and
 * channels. Output is read back by the group classes themselves and, for the exported files, also
 * by Python readers, so that an error shared by writing and reading cannot hide. Tests of a group
 * on its own use the member application and a service provider renewed before each test; those
 * that need a database, settings or a view build a ProjectFixture. The files are made in temporary
 * folders that vanish with the test.
 */
#include "../acoustics/AcousticFixture.h"
#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/DxfReadBack.h"

#include "Application/Controller/ViewManager.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroupTestSupport.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroupNaming.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/DxfWriter.h"

#include <QDomDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace
{
// Reads an export file with Python's own XML parser and prints the root's
// tag and version, then per child of the group element its tag, and the
// group element's attributes as "name=value" lines, sorted.
QStringList ReadWithPython(const QString& path, QString* error)
{
    // With "-c" the path arrives as sys.argv[1]. The script looks at the first child of the root
    // only; a root without children raises an exception, which ends in a non-zero exit code and so
    // in the "failed" result.
    static const char* script = R"(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print("root=" + root.tag)
print("version=" + root.get("Version", ""))
group = list(root)[0]
print("group=" + group.tag)
for child in group:
    print("child=" + child.tag)
for key in sorted(group.attrib):
    print(key + "=" + group.attrib[key])
)";
    // The interpreter at the fixed path is tried first, then the one found through PATH. Only a
    // failure to start leads to the next candidate; once a reader has started, its result is
    // final.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
    {
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
        if (!reader.waitForStarted(30000))
            continue;
        // A timeout, a crash and a non-zero exit code all count as a failed read. The text in
        // error is what the reader wrote to standard error, which can be empty after a timeout.
        if (reader.waitForFinished(60000) && reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0)
            return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        *error = QString::fromUtf8(reader.readAllStandardError());
        return {QStringLiteral("failed")};
    }
    // An empty list means that no interpreter could be started. Callers test for it before they
    // compare the first entry with "failed", so the two causes give different messages.
    return {};
}

// A cabinet model named "Flat" of the point-source type. A test that needs a shape sets the
// outline itself. Cabinets receive its address, so it is declared before the groups that use it.
class FlatModel : public FakeDescriptor
{
public:
    FlatModel() : FakeDescriptor(QStringLiteral("Flat"), Trevalo::LoudspeakerPointSource) {}
};
// A point-source series the plug-in host does not know: groups of it are
// written with its name, and a reopened file cannot find it.
class UnregisteredSeries : public FakeSeries
{
public:
    // The list can take the address of the member here because members are constructed before the
    // body runs. The pointer is valid as long as this object is, so the series has to outlive the
    // groups that use it.
    UnregisteredSeries() { descriptors = {&model}; }
    FlatModel model;
    // The method is const, which makes the member const as well, while callers expect a plain
    // QObject pointer; hence the cast.
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        return const_cast<FlatModel*>(&model);
    }
    // Allows eight cabinets whatever the model, well above the two that the test asks for.
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return 8; }
};

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray FileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestSourceGroupFiles : public QObject
{
    Q_OBJECT

private:
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;

private slots:
    // Runs before each test and each data row, so nothing that one test leaves in the provider
    // reaches the next.
    void init() { m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr); }

    // Writes a point-source group to a file, checks the XML with Python and then imports it into a
    // second group. The first half proves the names and order in the file, the second that no
    // value is lost on the way back.
    void pointSourceFileReadByAnIndependentParser()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Fills.kvep"));
        PointSourceGroup group(&m_application, m_services);
        group.SetName(QStringLiteral("Fills"));
        group.SetSymmetric(false);
        // The order is distance, x, z, vertical aiming angle, rotation angle. The five numbers all
        // differ, so two swapped fields would be noticed after the import.
        group.SetEquallySpacingParameters({6.0, 2.0, 1.25, -5.0, 90.0});
        QVERIFY(group.ExportToFile(path));

        QString error;
        const QStringList lines = ReadWithPython(path, &error);
        QVERIFY2(!lines.isEmpty(), "python3 is not installed: the export file cannot be read back independently");
        QVERIFY2(lines.value(0) != QLatin1String("failed"), qPrintable(error));
        QVERIFY(lines.contains(QStringLiteral("root=PointSourceGroups")));
        QVERIFY(lines.contains(QStringLiteral("version=5")));
        QVERIFY(lines.contains(QStringLiteral("group=PointSourceGroup")));
        QVERIFY(lines.contains(QStringLiteral("Name=Fills")));
        // Flags are written as 0 or 1, not as words.
        QVERIFY(lines.contains(QStringLiteral("Symmetric=0")));
        const int origin = lines.indexOf(QStringLiteral("child=Origin"));
        const int spacing = lines.indexOf(QStringLiteral("child=EquallySpacingParameters"));
        // indexOf gives -1 for an entry that is not there, so the origin is tested on its own:
        // without that, a file lacking the Origin element would still satisfy spacing > origin.
        QVERIFY(origin >= 0 && spacing > origin);

        // Read back into a new group: every value of the group's own.
        PointSourceGroup read(&m_application, m_services);
        QVERIFY(read.ImportFromFile(path));
        QCOMPARE(read.GetName(), QStringLiteral("Fills"));
        QVERIFY(!read.IsSymmetric());
        const PointSourceGroup::EquallySpacingParameters parameters = read.GetEquallySpacingParameters();
        QCOMPARE(parameters.equalSpacingDistance, 6.0);
        QCOMPARE(parameters.x, 2.0);
        QCOMPARE(parameters.z, 1.25);
        QCOMPARE(parameters.verticalAimingAngle, -5.0);
        QCOMPARE(parameters.rotationAngle, 90.0);
    }

    // An export does not create missing folders. It reports the failure through its return value,
    // for both kinds of group, and leaves no file at the path.
    void exportToAFolderThatDoesNotExistFails()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/folder/Fills.kvep"));
        PointSourceGroup group(&m_application, m_services);
        QVERIFY(!group.ExportToFile(path));
        SubArray array(&m_application, m_services);
        QVERIFY(!array.ExportToFile(folder.filePath(QStringLiteral("missing/Subs.kvesa"))));
        QVERIFY(!QFile::exists(path));
    }

    void failedImportLeavesTheGroupAsItWas_data()
    {
        // The rows fail at different stages: a version above the 5 that is written today, text
        // that breaks off inside a tag, and a valid root without a group. The first row is
        // well-formed and carries a name and a symmetry flag, so values taken over before the
        // version check would show in the group.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("version from the future")
            << QByteArray("<!DOCTYPE Trevalo><PointSourceGroups Version=\"9\"><PointSourceGroup Name=\"Other\" "
                          "Symmetric=\"1\"/></PointSourceGroups>");
        QTest::newRow("not XML") << QByteArray("<PointSourceGroups Version=");
        QTest::newRow("no group element")
            << QByteArray("<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"></PointSourceGroups>");
    }
    void failedImportLeavesTheGroupAsItWas()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.kvep"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes the buffered content to disk before the import opens the same path.
        file.close();
        PointSourceGroup group(&m_application, m_services);
        // The name and the symmetry differ from those in the first data row, "Other" and 1, so
        // that even a partly applied import is noticed.
        group.SetName(QStringLiteral("Mine"));
        group.SetSymmetric(false);
        group.SetEquallySpacingParameters({4.0, 1.0, 0.5, 0.0, 0.0});
        QVERIFY(!group.ImportFromFile(path));
        QCOMPARE(group.GetName(), QStringLiteral("Mine"));
        QVERIFY(!group.IsSymmetric());
        QCOMPARE(group.GetEquallySpacingParameters().equalSpacingDistance, 4.0);
    }

    // Round trip of a SUB array file, followed by a file whose cabinets belong to a series that
    // cannot be found. The second part checks that a refused import changes nothing.
    void subArrayFileAndItsMissingSeries()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Subs.kvesa"));
        SubArray array(&m_application, m_services);
        array.SetName(QStringLiteral("Subs"));
        array.SetRelativeDelay(0.0125);
        array.SetNominalDispersionAngle(60.0);
        array.SetPhaseResponseTestPoint(Point(12.0, 1.0, 0.0));
        QVERIFY(array.ExportToFile(path));

        QString error;
        const QStringList lines = ReadWithPython(path, &error);
        QVERIFY2(!lines.isEmpty(), "python3 is not installed: the export file cannot be read back independently");
        QVERIFY2(lines.value(0) != QLatin1String("failed"), qPrintable(error));
        QVERIFY(lines.contains(QStringLiteral("root=SubArrays")));
        QVERIFY(lines.contains(QStringLiteral("version=4")));
        // The export file holds the delay in seconds, just as it was set. The project database
        // uses another unit, see projectFileKeepsTheGroupsValues.
        QVERIFY(lines.contains(QStringLiteral("Delay=0.0125")));
        QVERIFY(lines.contains(QStringLiteral("NominalDispersionAngle=60")));
        // The test does not set the symmetry, so this is the value a new SUB array starts with.
        QVERIFY(lines.contains(QStringLiteral("Symmetric=1")));
        QVERIFY(lines.indexOf(QStringLiteral("child=TestPoint")) > lines.indexOf(QStringLiteral("child=Origin")));

        SubArray read(&m_application, m_services);
        QVERIFY(read.ImportFromFile(path));
        QCOMPARE(read.GetName(), QStringLiteral("Subs"));
        QCOMPARE(read.GetRelativeDelay(), 0.0125);
        QCOMPARE(read.GetNominalDispersionAngle(), 60.0);
        QCOMPARE(read.GetPhaseResponseTestPoint().x(), 12.0);
        QCOMPARE(read.GetPhaseResponseTestPoint().y(), 1.0);

        // Cabinets of a series that is not loaded cannot be read: the
        // import is refused and the target keeps its values.
        const QString other = folder.filePath(QStringLiteral("Other.kvesa"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name and the delay of 0.5 differ from the target's "Target" and 0.002. If the import
        // took the attributes over before it looked for the series, the comparisons below would
        // fail.
        file.write("<!DOCTYPE Trevalo><SubArrays Version=\"4\"><SubArray Name=\"Other\" Type=\"Jasper\" "
                   "Delay=\"0.5\"><Box Name=\"Jasper-SUB\"/></SubArray></SubArrays>");
        file.close();
        SubArray target(&m_application, m_services);
        target.SetName(QStringLiteral("Target"));
        target.SetRelativeDelay(0.002);
        QVERIFY(!target.ImportFromFile(other));
        QCOMPARE(target.GetName(), QStringLiteral("Target"));
        QCOMPARE(target.GetRelativeDelay(), 0.002);
    }

    // Writes both kinds of group straight into a project file and checks the stored rows, first
    // through the group's own select statement and then with plain SQL. Only the groups are
    // written, not the whole project.
    void projectFileKeepsTheGroupsValues()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("groups.kvpr"));
        ProjectFixture fixture;
        // Creates the database file first, since the groups are written through a connection to
        // that path.
        QVERIFY(CreateProjectFile(fixture, path));
        const auto services = fixture.project.GetProjectServiceProvider();
        FlatModel model;
        SubArray subs(&fixture.application, services);
        subs.SetSymmetric(false);
        subs.SetRelativeDelay(0.0125);
        subs.SetNominalDispersionAngle(60.0);
        // Two positions of three cabinets each.
        for (int position = 0; position < 2; ++position)
        {
            auto base = QSharedPointer<Loudspeaker>::create(subs.GetUniqueId(), &fixture.application, services);
            base->SetDescriptor(&model, false, false);
            // The base is level 0, so levels 1 and 2 add two children. Two positions of three give
            // the six rows expected at the end.
            for (int level = 1; level < 3; ++level)
            {
                auto child = QSharedPointer<Loudspeaker>::create(subs.GetUniqueId(), &fixture.application, services);
                child->SetDescriptor(&model, false, false);
                base->AppendChildLoudspeaker(child);
            }
            // Only the base is added to the group; the children are reached through it.
            subs.AddLoudspeaker(base);
        }
        PointSourceGroup points(&fixture.application, services);
        points.SetSymmetric(false);
        {
            // The connection lives in this block so that it ends before SqlFile looks at the same
            // file.
            ProjectDatabaseConnection connection(path);
            QVERIFY(connection.IsOpen());
            // Write reports success by returning the id of the group, so the comparison also
            // proves that the row was stored under that id.
            QCOMPARE(subs.Write(TrevaloProject::ProjectDatabaseConnectionName, false), subs.GetUniqueId());
            QCOMPARE(points.Write(TrevaloProject::ProjectDatabaseConnectionName, false), points.GetUniqueId());

            // Stored in milliseconds; read back in seconds.
            SubArray read(&fixture.application, services);
            read.SetUniqueId(subs.GetUniqueId());
            // Declared after the connection and so destroyed before it: Qt wants no query left on
            // a database connection that is being removed.
            QSqlQuery row(QSqlDatabase::database(TrevaloProject::ProjectDatabaseConnectionName, false));
            QCOMPARE(read.PrepareDbSelectQuery(row, read.GetUniqueId()), 0);
            QVERIFY(row.exec() && row.next());
            // Columns are addressed by position, so a changed column order in the select statement
            // has to be followed here. Column 27 is the delay, 0.0125 s × 1000 = 12.5; column 17
            // is the dispersion angle and column 15 the symmetry flag.
            QCOMPARE(row.value(27).toDouble(), 12.5);
            QCOMPARE(row.value(17).toDouble(), 60.0);
            QCOMPARE(row.value(15).toInt(), 0);

            PointSourceGroup readPoints(&fixture.application, services);
            readPoints.SetUniqueId(points.GetUniqueId());
            QVERIFY(readPoints.Read(TrevaloProject::ProjectDatabaseConnectionName));
            QVERIFY(!readPoints.IsSymmetric());
        }
        SqlFile file(path);
        // Both indexes count from 1 and the base has order 1, so "1,3" is the topmost of the three
        // cabinets on the first position. The inner select sorts the rows before they are joined
        // into one text.
        QCOMPARE(file.Value(QStringLiteral("SELECT group_concat(PositionIndex || ',' || OrderIndex, ' ') FROM "
                                           "(SELECT PositionIndex, OrderIndex FROM Cabinets ORDER BY PositionIndex, "
                                           "OrderIndex)")),
            QStringLiteral("1,1 1,2 1,3 2,1 2,2 2,3"));
    }

    void easeFileNamesPerCabinet_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number before the last suffix") << "Hall.site.gll" << 1 << "Hall.site_01.gll";
        QTest::newRow("no suffix") << "Hall" << 1 << "Hall_01";
        QTest::newRow("twelfth cabinet") << "Fills.gll" << 12 << "Fills_12.gll";
    }
    // The number is padded to two digits and placed before the last dot: "Hall.site.gll" with 1 is
    // split into "Hall.site" and ".gll" and becomes "Hall.site_01.gll". Without a dot it goes to
    // the end.
    void easeFileNamesPerCabinet()
    {
        QFETCH(QString, fileName);
        QFETCH(int, number);
        QFETCH(QString, expected);
        QCOMPARE(PointSourceGroup::CabinetEaseFileName(fileName, number), expected);
    }

    void amplifierNames_data()
    {
        // The lists run in parallel, one entry per amplifier: its id, whether it is shared with
        // other sources, the number of cabinets on it, and the expected name. They need equal
        // lengths, because the test indexes all of them with the same counter.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<bool>>("shared");
        QTest::addColumn<QList<int>>("cabinets");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("by id") << 0 << QStringList{"1.05", "1.06"} << QList<bool>{false, true} << QList<int>{1, 1}
                               << QStringList{"Front fil 1.05", "1.06"};
        // The cabinet numbers continue from amplifier to amplifier: four cabinets give 01-04, the
        // next two 05-06. A shared amplifier becomes "Various". The source name is cut to "Front
        // fil" in front of the range.
        QTest::newRow("by cabinet counting")
            << 1 << QStringList{"1.05", "1.06", "1.07"} << QList<bool>{false, false, true} << QList<int>{4, 2, 1}
            << QStringList{"Front fil 01-04", "Front fil 05-06", "Various"};
        // Here the amplifiers are numbered, not the cabinets. The shared one in the middle uses up
        // number 02 although its name does not show it, so the third amplifier is 03.
        QTest::newRow("by device counting, shared ones counted")
            << 2 << QStringList{"1.05", "1.06", "1.07"} << QList<bool>{false, true, false} << QList<int>{1, 1, 1}
            << QStringList{"Front fills 01", "Various", "Front fills 03"};
        // The same id comes twice. The second call returns the name already given, 01-02, instead
        // of counting on to 03-04.
        QTest::newRow("an amplifier keeps its first name")
            << 1 << QStringList{"1.05", "1.05"} << QList<bool>{false, false} << QList<int>{2, 2}
            << QStringList{"Front fil 01-02", "Front fil 01-02"};
    }
    void amplifierNames()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, keys);
        QFETCH(QList<bool>, shared);
        QFETCH(QList<int>, cabinets);
        QFETCH(QStringList, names);
        // One naming object serves the whole row, because it carries the running count and the
        // names already given from call to call. The loop therefore has to keep the order of the
        // lists.
        SourceGroupNaming naming(static_cast<Trevalo::AmplifierNamingMode>(mode), QStringLiteral("Front fills"));
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(naming.AmplifierName(keys.at(i), shared.at(i), cabinets.at(i)), names.at(i));
    }

    // Point-source indexes are zero-based and printed one higher with two digits: 2 gives " 03", 0
    // and 3 give " 01-04". Two neighbours, 0 and 1, are joined by a plus instead of a hyphen.
    void channelSuffixes()
    {
        QCOMPARE(SourceGroupNaming::PointSourceChannelSuffix(2, 0, -1), QStringLiteral(" 03"));
        QCOMPARE(SourceGroupNaming::PointSourceChannelSuffix(0, 3, 4), QStringLiteral(" 01-04"));
        QCOMPARE(SourceGroupNaming::PointSourceChannelSuffix(0, 1, 2), QStringLiteral(" 01+02"));
        // The middle argument selects what stands between the position and the two-digit number: 0
        // nothing, 1 a plus, 2 a hyphen. So "L01" with 2 and 1 gives " L01-01".
        QCOMPARE(SourceGroupNaming::SubArrayChannelSuffix(QStringLiteral("L01"), 0, 1), QStringLiteral(" L0101"));
        QCOMPARE(SourceGroupNaming::SubArrayChannelSuffix(QStringLiteral("R02"), 1, 1), QStringLiteral(" R02+01"));
        QCOMPARE(SourceGroupNaming::SubArrayChannelSuffix(QStringLiteral("L01"), 2, 1), QStringLiteral(" L01-01"));
        QCOMPARE(SourceGroupNaming::SubArrayChannelSuffix(QStringLiteral("L01"), 0, 3), QStringLiteral(" L0103"));
        QCOMPARE(SourceGroupNaming::SubArraySymmetricChannelSuffix(QStringLiteral("R01"), 1, QStringLiteral("L01")),
            QStringLiteral(" R01+L01"));
    }

    // Names an amplifier and its channels from a SUB array with three cabinets, each on a channel
    // of its own. The fourth channel stays free.
    void groupsNameTheirAmplifiersAndChannels()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        // Has to be set before NameAmplifiers is called; counting by cabinets is what turns three
        // cabinets into "01-03".
        services->GetProjectSettings()->SetAmplifierNamingMode(Trevalo::AmplifierNamingSourceNameAndCabinetCounting);
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(1, 5));
        FlatModel model;
        SubArray subs(&fixture.application, services);
        subs.SetSymmetric(false);
        for (int i = 0; i < 3; ++i)
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(subs.GetUniqueId(), &fixture.application, services);
            cabinet->SetDescriptor(&model, false, false);
            // Channel ids start at 1, the loop at 0.
            cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(i + 1));
            subs.AddLoudspeaker(cabinet);
        }
        subs.SetName(QStringLiteral("Main subs"));
        subs.NameAmplifiers(true);
        QCOMPARE(amplifier->GetName(), QStringLiteral("Main subs 01-03"));
        subs.RenameAmplifierChannels();
        // Channel names drop the blank of the source name and add the position and the cabinet's
        // number in it. In the order in which they were added, the three positions are R01, C and
        // L01, so the first channel ends in "R01" + "01" and the middle one in "C" + "01".
        QCOMPARE(amplifier->GetAmplifierOutputChannel(1)->GetChannelName(), QStringLiteral("Mainsubs R0101"));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(2)->GetChannelName(), QStringLiteral("Mainsubs C01"));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(3)->GetChannelName(), QStringLiteral("Mainsubs L0101"));
    }

    // Checks the opening lines of the text written for a single cabinet. The export is a static
    // method that needs only the series, the cabinet and a stream, so no group is created and the
    // group id 7 is arbitrary.
    void gllConfigurationText()
    {
        FakeSeries series;
        FlatModel model;
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, &m_application, m_services);
        cabinet->SetDescriptor(&model, false, false);
        QString text;
        QTextStream stream(&text);
        (void)PointSourceGroup::ExportLoudspeakerToEaseV2(series, *cabinet, stream); // the header is checked
        stream.flush();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Protects the indexed reads below, since at() must not go beyond the end of the list.
        QVERIFY(lines.size() > 11);
        QCOMPARE(lines.at(0), QStringLiteral("\"GLC\""));
        QCOMPARE(lines.at(1), QStringLiteral("\"Format\", \"GLL Configuration\""));
        QCOMPARE(lines.at(2), QStringLiteral("\"FormatVersion\", \"1.0\""));
        QCOMPARE(lines.at(3), QString());
        QCOMPARE(lines.at(4), QStringLiteral("\"Configuration\""));
        // The system name in this line comes from the series, not from the cabinet model, which is
        // called "Flat".
        QCOMPARE(
            lines.at(5), QStringLiteral("    \"Used System\", \"Fake series\", \"000-2-0\", \"LA\", 0.00, \"Kelvon\""));
        QCOMPARE(lines.at(6), QStringLiteral("    \"Frame\", \"noFrame\""));
        QCOMPARE(lines.at(7), QStringLiteral("    \"Pinpoint Used\", \"No\""));
        QCOMPARE(lines.at(8), QStringLiteral("    \"Pinpoint\", 0"));
        QCOMPARE(lines.at(9), QStringLiteral("    \"Angle\", 0"));
        // One cabinet is exported, hence one element.
        QCOMPARE(lines.at(10), QStringLiteral("    \"Elements\", 1"));
    }

    // A subnet of -1 cast to an unsigned byte would become 255. Instead the pair is ignored as a
    // whole: the device 4 is not taken either, and the group keeps 3 and 7. Read still returns
    // true, so a bad id does not make the element unreadable. With subnet 2 the same element is
    // accepted.
    void invalidRemoteIdIsNotTakenAsAByte()
    {
        PointSourceGroup group(&m_application, m_services);
        group.SetDefaultRemoteId(RemoteId(3, 7));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("PointSourceGroup"));
        element.setAttribute(QStringLiteral("DefaultSubnet"), -1);
        element.setAttribute(QStringLiteral("DefaultDevice"), 4);
        QVERIFY(group.Read(element, false, 5));
        QCOMPARE(group.GetDefaultRemoteId().subnet(), static_cast<unsigned char>(3));
        QCOMPARE(group.GetDefaultRemoteId().device(), static_cast<unsigned char>(7));
        element.setAttribute(QStringLiteral("DefaultSubnet"), 2);
        QVERIFY(group.Read(element, false, 5));
        QCOMPARE(group.GetDefaultRemoteId().subnet(), static_cast<unsigned char>(2));
    }

    void cabinetsOnTheGroupLayersReadByEzdxf_data()
    {
        QTest::addColumn<bool>("subArray");
        QTest::addColumn<QString>("layer");
        QTest::newRow("SUB array") << true << QStringLiteral("CabinetsSUBArray");
        QTest::newRow("point-source group") << false << QStringLiteral("CabinetsPointSourceGroup");
    }
    // Draws a group into a DXF file and lets Python's ezdxf read it. The check covers the number
    // of faces, their layer and their distribution over the two sides, for both kinds of group.
    void cabinetsOnTheGroupLayersReadByEzdxf()
    {
        QFETCH(bool, subArray);
        QFETCH(QString, layer);
        const QString python = DxfReadBack::FindPython();
        QVERIFY2(!python.isEmpty(), DxfReadBack::MissingReader);
        FlatModel model;
        // A rectangle in the x-z plane, 0.5 deep and 0.3 high, gives the cabinet a shape to draw.
        model.outline = {Point(0, 0, 0), Point(-0.5, 0, 0), Point(-0.5, 0, -0.3), Point(0, 0, -0.3)};
        SubArray subs(&m_application, m_services);
        PointSourceGroup points(&m_application, m_services);
        // The two branches have different pointer types, and the conditional operator needs a
        // common one. Casting one branch to the base class lets the other convert by itself.
        SourceGroup_Abstract* group = subArray ? static_cast<SourceGroup_Abstract*>(&subs) : &points;
        // Mirrored positions, so that each side of the centre line must end up with the same
        // number of faces.
        for (double y : {2.0, -2.0})
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(group->GetUniqueId(), &m_application, m_services);
            cabinet->SetDescriptor(&model, false, false);
            cabinet->SetMountingPoint(Point(1.0, y, 0.0));
            group->AddLoudspeaker(cabinet);
            if (subArray)
            {
                // A stacked cabinet on each position is drawn too.
                auto child = QSharedPointer<Loudspeaker>::create(group->GetUniqueId(), &m_application, m_services);
                child->SetDescriptor(&model, false, false);
                cabinet->AppendChildLoudspeaker(child);
            }
        }
        if (subArray)
        {
            // Stacks the children on their bases.
            subs.CalculateRiggingList();
            subs.CalculateMechanics();
        }
        // One cabinet is drawn by itself to learn how many faces it has, so the test does not
        // depend on how a cabinet is split into faces.
        QString single;
        {
            QTextStream one(&single);
            group->GetAllLoudspeakers(false, false).first()->ExportToDxf(one, layer, false);
        }
        const int facesPerCabinet = single.count(QStringLiteral("3DFACE"));
        // Two positions with a base and one child each make four cabinets in the SUB array; the
        // point-source group has no children and stays at two.
        const int cabinets = subArray ? 4 : 2;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("groups.dxf"));
        {
            // The block ends before the file is read. The stream is declared after the file and so
            // flushes into it while it is still open; then the file is closed.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QTextStream stream(&file);
            // Keeps the numbers free of national formats: a point as the decimal sign and no group
            // separators.
            stream.setLocale(QLocale::c());
            DxfWriter::WriteBegin(stream);
            if (subArray)
                subs.ExportToDxf(stream);
            else
                points.ExportToDxf(stream);
            DxfWriter::WriteEnd(stream);
        }
        QString error;
        // The first entry is the status and each further one an entity, which is why the count
        // subtracts one and the loops start at 1.
        const QStringList entities = DxfReadBack::Read(python, path, &error);
        QVERIFY2(entities.value(0) == QStringLiteral("ok"), qPrintable(error));
        // Without this check, a cabinet that draws nothing would let the comparison below pass as
        // 0 = 0.
        QVERIFY(facesPerCabinet > 0);
        QCOMPARE(entities.size() - 1, cabinets * facesPerCabinet);
        for (int i = 1; i < entities.size(); ++i)
            QVERIFY2(entities.at(i).section(QLatin1Char('|'), 1, 1) == layer, qPrintable(entities.at(i)));
        // One cabinet's faces on each side of the centre line.
        int left = 0;
        int right = 0;
        for (int i = 1; i < entities.size(); ++i)
        {
            // Fields are separated by "|": field 1 is the layer, field 2 the coordinates, whose
            // second number is y. Positive y counts as left, anything else as right.
            const double y = entities.at(i).section(QLatin1Char('|'), 2, 2).section(QLatin1Char(','), 1, 1).toDouble();
            (y > 0 ? left : right) += 1;
        }
        QCOMPARE(left, right);
    }

    // Writes and reads a SUB array with stacks of different heights, using a series from a real
    // plug-in. A loaded series is needed here because reading looks up the series and the model
    // again by what the file says.
    void stackedCabinetRowsAreReadBack()
    {
        PluginProvider* provider = PluginProvider::GetInstance();
        provider->SetPluginDirectory(QStringLiteral(TREVALO_TEST_BINARY_DIR "/../plugins/PlugIns"));
        // The provider is shared by the whole process, so the plug-in is loaded only if it is not
        // there yet. It is loaded as "TestAlpha" but looked up as "Test Alpha", with a blank.
        if (!provider->GetPlugin(QStringLiteral("Test Alpha")))
        {
            const Trevalo::ReturnData loaded = provider->LoadPlugin(QStringLiteral("TestAlpha"));
            QVERIFY2(loaded.IsSuccess(), qPrintable(loaded.message));
        }
        // The provider hands out a general object; the cast gives null if the plug-in is not a
        // loudspeaker series.
        auto* series = qobject_cast<LoudspeakerSeries_Interface*>(provider->GetPlugin(QStringLiteral("Test Alpha")));
        QVERIFY(series);
        QObject* model = series->GetLoudspeakerDescriptor(QStringLiteral("Shared Sub"));
        QVERIFY(model);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("stacks.kvpr"));
        ProjectFixture fixture;
        QVERIFY(CreateProjectFile(fixture, path));
        const auto services = fixture.project.GetProjectServiceProvider();
        SubArray subs(&fixture.application, services);
        subs.SetSymmetric(false);
        subs.SetLoudspeakerDescriptor(model);
        subs.SetLoudspeakerCount(2);
        const QList<QSharedPointer<Loudspeaker>> positions = subs.GetLowermostLoudspeakers();
        QCOMPARE(positions.size(), 2);
        // Stacks of three and two, 3 + 2 = 5 cabinets. The unequal heights make sure that a
        // cabinet read back into the wrong position is noticed.
        positions.at(0)->SetCabinetsPerSubArrayPosition(3);
        positions.at(1)->SetCabinetsPerSubArrayPosition(2);
        positions.at(0)->SetMountingPoint(Point(1.0, 2.0, 0.0));
        positions.at(1)->SetMountingPoint(Point(1.0, -2.0, 0.0));
        const QList<QSharedPointer<Loudspeaker>> written = subs.GetAllLoudspeakers(true, false);
        QCOMPARE(written.size(), 5);

        // Stays open to the end of the test, because both Write and Read reach the database
        // through the connection's name.
        ProjectDatabaseConnection connection(path);
        QVERIFY(connection.IsOpen());
        QCOMPARE(subs.Write(TrevaloProject::ProjectDatabaseConnectionName, false), subs.GetUniqueId());
        SubArray read(&fixture.application, services);
        read.SetUniqueId(subs.GetUniqueId());
        QVERIFY2(read.Read(TrevaloProject::ProjectDatabaseConnectionName), qPrintable(read.GetReadFailureReason()));
        // Compared as pointers: the group read back must use the very series object that the
        // provider holds, and below it the same model object.
        QCOMPARE(read.GetLoudspeakerSeries(), provider->GetPlugin(QStringLiteral("Test Alpha")));
        QCOMPARE(read.GetLoudspeakerDescriptor(), model);
        QCOMPARE(read.GetNumberOfPositions(), 2);
        const QList<QSharedPointer<Loudspeaker>> bases = read.GetLowermostLoudspeakers();
        QCOMPARE(bases.at(0)->GetCabinetsPerSubArrayPosition(), 3);
        QCOMPARE(bases.at(1)->GetCabinetsPerSubArrayPosition(), 2);
        QCOMPARE(bases.at(1)->GetMountingPoint().y(), -2.0);
        // Every cabinet comes back in its place: position by position,
        // bottom-up, each with its own id and model.
        const QList<QSharedPointer<Loudspeaker>> cabinets = read.GetAllLoudspeakers(true, false);
        QCOMPARE(cabinets.size(), written.size());
        // The lists have equal length by now, so one index is valid for both. Matching ids at the
        // same index prove the order as well as the completeness.
        for (int i = 0; i < cabinets.size(); ++i)
        {
            QCOMPARE(cabinets.at(i)->GetUniqueId(), written.at(i)->GetUniqueId());
            QCOMPARE(cabinets.at(i)->GetDescriptor(), model);
        }
        QVERIFY(read.GetReadWarnings().isEmpty());
    }

    // Saves a group whose series the provider does not know, reopens the file and tries to save
    // over it. The cabinets cannot be restored, so the user has to learn about it and the rows in
    // the file have to survive.
    void pointSourceGroupOfAnUnknownSeriesIsNotDroppedSilently()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Fills.kvpr"));
        // Declared outside the block because the group in the first project refers to it until
        // that project is destroyed.
        UnregisteredSeries series;
        {
            // The writing project ends with this block, so the file is reopened by a project that
            // has no knowledge of the group.
            ProjectFixture fixture;
            // The manager returns the base type; the cast gives null if the new group is of
            // another kind.
            const auto group = qSharedPointerDynamicCast<PointSourceGroup>(
                fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupPointSource));
            QVERIFY(group);
            group->SetName(QStringLiteral("Fills"));
            group->SetLoudspeakerSeries(&series);
            group->SetLoudspeakerCount(2);
            QCOMPARE(group->GetLoudspeakerCount(), 2);
            // Only an error stops the test here; a result that is merely a warning is accepted.
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        // Counts the cabinet rows that belong to the group by its name. The same query runs after
        // the first save and again after the cancelled one.
        const QString cabinetRows = QStringLiteral(
            "SELECT count(*) FROM Cabinets JOIN SourceGroups USING (SourceGroupId) WHERE Name = 'Fills'");
        QCOMPARE(SqlFile(path).Value(cabinetRows), QStringLiteral("2"));

        // Reopened where the series is not loaded: the group is reported
        // with its series, not opened without its cabinets.
        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        const QString reason = QStringLiteral("point source group 'Fills': the series 'Fake series' is not loaded");
        // The file still opens, with a warning rather than an error. The group appears in the list
        // of unread groups and not among the point-source groups.
        QCOMPARE(read.code, Trevalo::ReturnWarningResolved);
        QVERIFY2(read.message.contains(reason), qPrintable(read.message));
        QCOMPARE(manager->GetUnreadSourceGroups().size(), 1);
        QVERIFY(manager->GetPointSourceGroups(true).isEmpty());

        // A save over the file asks first; the default answer keeps the
        // file with the group's rows.
        const QByteArray before = FileContent(path);
        // The fake application records the message boxes, so the test can check that the question
        // names the group and its series before it compares the file byte by byte.
        QCOMPARE(reopened.project.WriteToFile(path).code, Trevalo::ReturnCancelled);
        QVERIFY(!reopened.application.m_messageBoxes.isEmpty());
        QVERIFY2(reopened.application.m_messageBoxes.last().contains(reason),
            qPrintable(reopened.application.m_messageBoxes.last()));
        QCOMPARE(FileContent(path), before);
        QCOMPARE(SqlFile(path).Value(cabinetRows), QStringLiteral("2"));
    }

    // The SUB array element also carries settings of the project's view. They are written from one
    // project and read into another, and the signals of the second view show which changes are
    // announced.
    void viewSettingsTravelWithTheSubArrayElement()
    {
        ProjectFixture fixture;
        ViewManager* view = fixture.project.GetViewManager();
        QVERIFY(view);
        view->SetMappingFrequencySubArray(63.0);
        // Slots count from 0, the attributes from 1, so slot 2 is written as PolarFrequency3.
        view->SetSubArrayPolarFrequency(2, 7);
        SubArray subs(&fixture.application, fixture.project.GetProjectServiceProvider());
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("SubArray"));
        QVERIFY(subs.Write(element));
        QCOMPARE(element.attribute(QStringLiteral("SPLMappingFrequency")), QStringLiteral("63"));
        QCOMPARE(element.attribute(QStringLiteral("PolarFrequency1")), QStringLiteral("0"));
        QCOMPARE(element.attribute(QStringLiteral("PolarFrequency3")), QStringLiteral("7"));
        // An untouched slot holds its own index, 3 for the fourth and 0 for the first. There are
        // four slots, so a fifth attribute must not appear.
        QCOMPARE(element.attribute(QStringLiteral("PolarFrequency4")), QStringLiteral("3"));
        QVERIFY(!element.hasAttribute(QStringLiteral("PolarFrequency5")));

        ProjectFixture other;
        ViewManager* otherView = other.project.GetViewManager();
        // The spies are attached before the element is read, otherwise the signals sent during
        // Read would be missed.
        QSignalSpy mapping(otherView, &ViewManager::MappingFrequencySubArrayChanged);
        QSignalSpy polar(otherView, &ViewManager::SubArrayPolarFrequencyChanged);
        SubArray read(&other.application, other.project.GetProjectServiceProvider());
        QVERIFY(read.Read(element, false, 4));
        QCOMPARE(otherView->GetMappingFrequencySubArray(), 63.0);
        // The mapping frequency is taken quietly, the polar slots announced.
        QCOMPARE(mapping.count(), 0);
        QCOMPARE(otherView->GetSubArrayPolarFrequency(2), 7);
        // The element holds four polar values, but only slot 2 differs from what the new project
        // already has. Setting an equal value sends no signal, so the count is one.
        QCOMPARE(polar.count(), 1);

        // An element without them keeps the project's settings.
        QDomElement bare = document.createElement(QStringLiteral("SubArray"));
        bare.setAttribute(QStringLiteral("Name"), QStringLiteral("Bare"));
        // If absent attributes were read as zero, the mapping frequency would drop from 63 and
        // slot 2 from 7.
        QVERIFY(read.Read(bare, false, 4));
        QCOMPARE(otherView->GetMappingFrequencySubArray(), 63.0);
        QCOMPARE(otherView->GetSubArrayPolarFrequency(2), 7);
        QCOMPARE(otherView->GetSubArrayPolarFrequency(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestSourceGroupFiles)
#include "tst_sourcegroupfiles.moc"
