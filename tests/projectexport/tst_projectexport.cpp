/*
 * Runs the exports of a project to DXF drawings, EASE coordinate and configuration files and CSV
 * parts lists, and checks the return codes and the text written. A test builds a project with
 * ProjectFixture, mostly fills it through Groups, selects source groups where the export depends
 * on the selection, and exports into a temporary folder. The result is then read back as bytes or
 * lines, or for DXF also by an external reader. Groups works on the fixture's project, so the
 * fixture has to exist first and outlive it.
 */
#include "../cabinetexport/FakeCabinetDescriptor.h"
#include "../cabinetexport/FakeEaseSeries.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/DxfReadBack.h"

#include "Application/Controller/Preferences.h"
#include "Export/Controller/CsvHandlerTrevalo.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

using TestSupport::ProjectFixture;

namespace
{

// The lines of a drawing without faces. The first ten open the file and the entities section, the
// last four close them; tests with faces compare these two parts separately, as the faces stand
// between them.
const QStringList DxfFrame{"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES",
    "  0", "ENDSEC", "  0", "EOF"};
// These four lines open each coordinates file, so the first record starts at index 4 of the lines
// read back.
const QStringList CoordinatesHeader{"\"FileType\",\"Loudspeakers\"", "\"Format\",4.1", "\"LengthUnit\",\"m\"", ";"};

// A file that cannot be opened gives an empty array, just like an empty file. Comparing with
// nonempty text therefore also proves that the file was written.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops one final line break so that the list does not end with an empty entry. Further breaks
// before it still show up as empty lines, and an empty or unreadable file gives a list with one
// empty string.
QStringList Lines(const QString& path)
{
    QString text = QString::fromUtf8(ReadAll(path));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Groups and cabinets of a project under test. Each cabinet is bound to a
// model of its own whose outline is one square face at local x = 0; its
// mounting point tells the cabinets apart in a drawing.
struct Groups
{
    // Keeps a reference to the fixture and takes the manager and the services from its project. A
    // test must declare the fixture before the Groups.
    explicit Groups(ProjectFixture& fixture)
        : fixture(fixture), manager(fixture.project.GetSourceGroupsManager()),
          services(fixture.project.GetProjectServiceProvider())
    {
    }

    // Returns the same shared pointer that it passes to the manager, so a test can go on to add
    // cabinets to the group or select it. Group needs a constructor that takes the application and
    // the services.
    template <typename Group>
    QSharedPointer<Group> Add(const QString& name)
    {
        QSharedPointer<Group> group(new Group(&fixture.application, services));
        group->SetName(name);
        manager->AddSourceGroup(group);
        return group;
    }

    // Main arrays take a third constructor argument, which the template above does not pass.
    QSharedPointer<MainArrayController> AddMainArray(const QString& name)
    {
        QSharedPointer<MainArrayController> array(new MainArrayController(&fixture.application, services, true));
        array->SetName(name);
        manager->AddSourceGroup(array);
        return array;
    }

    QSharedPointer<Loudspeaker> AddCabinet(SourceGroup_Abstract* group, const QString& model, const Point& at,
        Trevalo::LoudspeakerTypeFlags type = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion)
    {
        auto* descriptor = new FakeCabinetDescriptor(&series);
        descriptor->name = model;
        descriptor->type = type;
        // The first corner is the local origin, so once the cabinet is placed the first corner in
        // a drawing is the mounting point itself. FaceOrigins relies on this: a cabinet mounted at
        // x = 1 is found at 1000.
        descriptor->outline = {Point(0, 0, 0), Point(0, 1, 0), Point(0, 1, 1), Point(0, 0, 1)};
        QSharedPointer<Loudspeaker> cabinet(new Loudspeaker(group->GetUniqueId(), &fixture.application, services));
        cabinet->SetDescriptor(descriptor, false, false);
        cabinet->SetMountingPoint(at);
        group->AddLoudspeaker(cabinet);
        return cabinet;
    }

    ProjectFixture& fixture;
    SourceGroupsManager* manager;
    QSharedPointer<ProjectServiceProvider_Interface> services;
    // The descriptors of the cabinets are built on this one series. Tests that need configuration
    // formats set them here before they export.
    FakeEaseSeries series;
};

// The first corner (x of codes 10) of every face in a drawing, in order,
// with its layer: "layer@x".
QStringList FaceOrigins(const QString& path)
{
    QStringList faces;
    const QStringList lines = Lines(path);
    // The bound keeps the reads at i + 2 and i + 4 inside the list, even if a file breaks off in
    // the middle of a face.
    for (int i = 0; i + 5 < lines.size(); ++i)
    {
        // DXF alternates a line with a group code and a line with its value. After the entity name
        // come code and layer, then code and x, so the layer is two lines on and x four. A face on
        // layer CabinetsSUBArray at 5 m gives "CabinetsSUBArray@5000".
        if (lines[i] == QStringLiteral("3DFACE"))
            faces << lines[i + 2] + QLatin1Char('@') + lines[i + 4];
    }
    return faces;
}

} // namespace

// The slots follow the exports: drawings first, then coordinates, EASE configurations and parts
// lists. The body of a test runs anew for each data row with a fixture of its own, so groups and
// selections do not carry over from one row to the next.
class TestProjectExport : public QObject
{
    Q_OBJECT

private slots:
    void dxfEmptyExportIsTheFrame_data();
    void dxfEmptyExportIsTheFrame();
    void dxfEmptyFrameReadsBack();
    void dxfWritesTheGroupsOfTheScope_data();
    void dxfWritesTheGroupsOfTheScope();
    void dxfReadsBackWithTheExportedFaces();
    void dxfUnwritableTarget();

    void coordinatesOfAnEmptyProject();
    void coordinatesNumbering();
    void coordinatesRecordOfAPointSourceCabinet();
    void coordinatesLabelIsOneField_data();
    void coordinatesLabelIsOneField();
    void coordinatesDelayFields_data();
    void coordinatesDelayFields();
    void splitDelay_data();
    void splitDelay();
    void coordinatesOfAPairedMainArray();
    void coordinatesUnwritableTarget();

    void easeNeedsASelectedGroupOfTheType_data();
    void easeNeedsASelectedGroupOfTheType();
    void easeOfAMainArrayWithoutConfigurationFormat_data();
    void easeOfAMainArrayWithoutConfigurationFormat();
    void easeOfAMainArrayBySeriesFormat_data();
    void easeOfAMainArrayBySeriesFormat();
    void easeOfAPointSourceGroupIsRefused_data();
    void easeOfAPointSourceGroupIsRefused();
    void oldEaseFileWithoutMainArrayIsTheHeader();
    void oldEaseFileOfAMainArray();

    void partsListSeparator_data();
    void partsListSeparator();
    void partsListUnwritableTarget_data();
    void partsListUnwritableTarget();
};

void TestProjectExport::dxfEmptyExportIsTheFrame_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("selectUnusedChannels");
    // Scope 0 exports all groups and 1 the selected ones; another value writes no group but still
    // succeeds.
    QTest::newRow("all groups of an empty project") << 0 << false;
    QTest::newRow("selected, nothing selected") << 1 << false;
    QTest::newRow("selected, only the unused-channels group") << 1 << true;
    QTest::newRow("unknown scope") << 2 << false;
}

void TestProjectExport::dxfEmptyExportIsTheFrame()
{
    QFETCH(int, scope);
    QFETCH(bool, selectUnusedChannels);
    ProjectFixture fixture;
    Groups groups(fixture);
    if (scope == 2)
    {
        // Groups with faces that an unknown scope must not write.
        groups.AddCabinet(groups.Add<PointSourceGroup>(QStringLiteral("P")).data(), QStringLiteral("M"), Point());
    }
    // The manager supplies this group itself. Selecting it makes the selection nonempty, yet there
    // is nothing of it to draw.
    if (selectUnusedChannels)
        groups.manager->SetSelectedSources({groups.manager->GetUnusedChannelsGroup()});

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.dxf"));
    // Having nothing to draw is no error: the call returns 0 and still writes a complete file.
    QCOMPARE(fixture.project.ExportToDxf(path, scope), 0);
    // The whole file is compared byte by byte. Joining puts breaks only between the lines, so the
    // one that ends the file is added here.
    QCOMPARE(ReadAll(path), DxfFrame.join(QLatin1Char('\n')).toLatin1() + '\n');
}

void TestProjectExport::dxfEmptyFrameReadsBack()
{
    const QString python = TestSupport::DxfReadBack::FindPython();
    // Without Python or the reader module the test fails instead of being skipped, so a missing
    // tool cannot pass unnoticed.
    QVERIFY2(!python.isEmpty(), TestSupport::DxfReadBack::MissingReader);
    ProjectFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.dxf"));
    QCOMPARE(fixture.project.ExportToDxf(path, 0), 0);
    QString error;
    // The reader lists the entities after its "ok". A list with nothing else means that the file
    // was accepted and holds no entity.
    QCOMPARE(TestSupport::DxfReadBack::Read(python, path, &error), QStringList{QStringLiteral("ok")});
}

void TestProjectExport::dxfWritesTheGroupsOfTheScope_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("faces");
    // Cabinets stand at x = 1 (main array A), 2 (its partner), 3 (main array
    // B), 4 (point-source group), 5 (SUB array); B, then the SUB array, then
    // the point-source group are selected.
    QTest::newRow("all: main arrays, point-source groups, SUB arrays")
        << 0
        << QStringList{"CabinetsMainArray_L@1000", "CabinetsMainArray_R@2000", "CabinetsMainArray@3000",
               "CabinetsPointSourceGroup@4000", "CabinetsSUBArray@5000"};
    // The groups were selected as B, S, P, which gives 3000, 5000, 4000 and not the order by kind
    // of the first row. Array A and its partner are not selected and must be missing.
    QTest::newRow("selected, in the order of the selection")
        << 1 << QStringList{"CabinetsMainArray@3000", "CabinetsSUBArray@5000", "CabinetsPointSourceGroup@4000"};
}

void TestProjectExport::dxfWritesTheGroupsOfTheScope()
{
    QFETCH(int, scope);
    QFETCH(QStringList, faces);
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto a = groups.AddMainArray(QStringLiteral("A"));
    // Pairing has to come before GetNext() is used below, which then returns the partner. It also
    // changes the layers: the faces of A go to the layers ending in _L and _R, while the unpaired
    // B stays on the plain one.
    a->SetPair(true);
    groups.AddCabinet(a.data(), QStringLiteral("Top"), Point(1, 0, 0));
    groups.AddCabinet(a->GetNext().data(), QStringLiteral("Top"), Point(2, 0, 0));
    const auto b = groups.AddMainArray(QStringLiteral("B"));
    groups.AddCabinet(b.data(), QStringLiteral("Top"), Point(3, 0, 0));
    const auto pointSources = groups.Add<PointSourceGroup>(QStringLiteral("P"));
    groups.AddCabinet(pointSources.data(), QStringLiteral("Point"), Point(4, 0, 0));
    const auto subs = groups.Add<SubArray>(QStringLiteral("S"));
    groups.AddCabinet(subs.data(), QStringLiteral("Sub"), Point(5, 0, 0));
    // The unused-channels group is part of the selection to show that it adds no face beside
    // groups that do.
    groups.manager->SetSelectedSources({b, subs, pointSources, groups.manager->GetUnusedChannelsGroup()});

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("groups.dxf"));
    QCOMPARE(fixture.project.ExportToDxf(path, scope), 0);
    QCOMPARE(FaceOrigins(path), faces);
    const QStringList lines = Lines(path);
    // Together with the last four lines this proves that the faces were inserted into the frame
    // and did not replace part of it.
    QCOMPARE(lines.mid(0, 10), DxfFrame.mid(0, 10));
    QCOMPARE(lines.mid(lines.size() - 4), DxfFrame.mid(10));
}

void TestProjectExport::dxfReadsBackWithTheExportedFaces()
{
    const QString python = TestSupport::DxfReadBack::FindPython();
    QVERIFY2(!python.isEmpty(), TestSupport::DxfReadBack::MissingReader);
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto pointSources = groups.Add<PointSourceGroup>(QStringLiteral("P"));
    groups.AddCabinet(pointSources.data(), QStringLiteral("Point"), Point(1.5, -2, 0.25));
    const auto subs = groups.Add<SubArray>(QStringLiteral("S"));
    // The values mix signs and sizes, and x has more digits than the file keeps: -12345.6789 mm is
    // written with six digits as about -12345.7.
    groups.AddCabinet(subs.data(), QStringLiteral("Sub"), Point(-12.3456789, 0.001, 3));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("groups.dxf"));
    QCOMPARE(fixture.project.ExportToDxf(path, 0), 0);
    QString error;
    const QStringList entities = TestSupport::DxfReadBack::Read(python, path, &error);
    // value(0) gives an empty string if the reader returned nothing, so the test fails with the
    // reader's error text instead of reading past the end of the list.
    QVERIFY2(entities.value(0) == QStringLiteral("ok"), qPrintable(error));
    // The "ok" and one face for each of the two cabinets.
    QCOMPARE(entities.size(), 3);

    // The square face at local x = 0: (0,0,0), (0,1,0), (0,1,1), (0,0,1),
    // moved to the mounting point, in millimetres; six significant digits.
    const auto check = [](const QString& line, const QString& layer, const Point& at) {
        // The reader separates the fields with "|": the layer is field 1 and the four corners are
        // fields 2 to 5, each written as "x,y,z".
        const QStringList fields = line.split(QLatin1Char('|'));
        QCOMPARE(fields.value(1), layer);
        const QList<Point> corners{Point(0, 0, 0), Point(0, 1, 0), Point(0, 1, 1), Point(0, 0, 1)};
        for (int c = 0; c < 4; ++c)
        {
            const QStringList xyz = fields.value(2 + c).split(QLatin1Char(','));
            const double expected[3] = {
                (at.x() + corners[c].x()) * 1000, (at.y() + corners[c].y()) * 1000, (at.z() + corners[c].z()) * 1000};
            for (int axis = 0; axis < 3; ++axis)
            {
                // The tolerance is relative, to allow for the rounding to six digits: at
                // -12345.6789 it is about 0.12, while rounding moves the value by about 0.02. The
                // lower bound keeps it above zero for an expected coordinate of 0.
                const double tolerance = std::max(1e-9, std::abs(expected[axis]) * 1e-5);
                QVERIFY2(std::abs(xyz.value(axis).toDouble() - expected[axis]) <= tolerance,
                    qPrintable(fields.value(2 + c)));
            }
        }
    };
    // The order follows the export, point-source groups before SUB arrays. A failed comparison
    // inside the lambda leaves just the lambda, so the second face is still checked after a
    // failure in the first.
    check(entities[1], QStringLiteral("CabinetsPointSourceGroup"), Point(1.5, -2, 0.25));
    check(entities[2], QStringLiteral("CabinetsSUBArray"), Point(-12.3456789, 0.001, 3));
}

void TestProjectExport::dxfUnwritableTarget()
{
    ProjectFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/drawing.dxf"));
    // The export does not create missing folders. It answers -8, the same code as for the name
    // taken by a folder further down.
    QCOMPARE(fixture.project.ExportToDxf(path, 0), -8);
    QVERIFY(!QFile::exists(path));
    // A folder where the file should be: nothing is replaced.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.dxf")));
    QCOMPARE(fixture.project.ExportToDxf(folder.filePath(QStringLiteral("taken.dxf")), 0), -8);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.dxf"))).isDir());
}

void TestProjectExport::coordinatesOfAnEmptyProject()
{
    ProjectFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    // Without groups the file consists of its header and has no records, and the call still
    // succeeds.
    QCOMPARE(ReadAll(path), CoordinatesHeader.join(QLatin1Char('\n')).toLatin1() + '\n');
}

void TestProjectExport::coordinatesNumbering()
{
    ProjectFixture fixture;
    Groups groups(fixture);
    // Added out of kind order: the file still lists main arrays first.
    const auto subs = groups.Add<SubArray>(QStringLiteral("S"));
    for (int i = 0; i < 4; ++i)
        groups.AddCabinet(subs.data(), QStringLiteral("Sub"), Point());
    const auto one = groups.AddMainArray(QStringLiteral("A"));
    groups.AddCabinet(one.data(), QStringLiteral("Top"), Point());
    const auto pointSources = groups.Add<PointSourceGroup>(QStringLiteral("P"));
    for (int i = 0; i < 3; ++i)
        groups.AddCabinet(pointSources.data(), QStringLiteral("Point"), Point());
    // B has no cabinets but still gets a record and a number; the model part of its label stays
    // empty, as in "02_B_".
    groups.AddMainArray(QStringLiteral("B"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("numbers.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    QStringList labels;
    for (const QString& line : Lines(path))
    {
        if (line.startsWith(QStringLiteral("\"Label\"")))
            labels << line;
    }
    // One number runs through the whole file. Arrays A and B take 01 and 02, each point-source
    // cabinet takes one of its own, 03 to 05, and the four SUB cabinets share 06 and are told
    // apart by a second number that counts from 01 within the array.
    QCOMPARE(labels,
        (QStringList{"\"Label\",\"01_A_Top\"", "\"Label\",\"02_B_\"", "\"Label\",\"03_P_Point\"",
            "\"Label\",\"04_P_Point\"", "\"Label\",\"05_P_Point\"", "\"Label\",\"06_S_01_Sub\"",
            "\"Label\",\"06_S_02_Sub\"", "\"Label\",\"06_S_03_Sub\"", "\"Label\",\"06_S_04_Sub\""}));
}

void TestProjectExport::coordinatesRecordOfAPointSourceCabinet()
{
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto pointSources = groups.Add<PointSourceGroup>(QStringLiteral("Fill"));
    const auto cabinet = groups.AddCabinet(pointSources.data(), QStringLiteral("Box"), Point(2, 1.5, 3.25));
    cabinet->SetVerticalAngle(-12.5);
    cabinet->SetHorizontalAngle(30);
    cabinet->SetDelay(0.0057);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    // The file uses other axes than the project: its first value is the project's y and its second
    // the negated x, so (2, 1.5, 3.25) becomes 1.5,-2,3.25. The delay of 5.7 ms is written less
    // 0.3 ms, as 5 ms and 400 microseconds. The expected angles are read back from the cabinet, so
    // the line is compared with what the cabinet holds and not with what was set.
    QCOMPARE(Lines(path).mid(4),
        (QStringList{"\"Label\",\"01_Fill_Box\"", "\"Position\",1.5,-2,3.25",
            QStringLiteral("\"Ver/Hor/Rot\",%1,%2,%3")
                .arg(cabinet->GetVerticalAngle())
                .arg(cabinet->GetHorizontalAngle())
                .arg(cabinet->GetRotationAngle()),
            "\"Speaker\",\"SPHERE\"", "\"Delay/Align\",5,400", "\"dB 1m\",0", "\"Watts\",0", "\"Phase\",0", ";"}));
}

void TestProjectExport::coordinatesLabelIsOneField_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("cabinet");
    QTest::addColumn<QString>("label");
    // A group name that closes the field, ends the record and starts one
    // of its own.
    QTest::newRow("quote and line breaks forging a loudspeaker") << QStringLiteral(
        "A\"\n;\n\"Label\",\"X") << QStringLiteral("Box") << QStringLiteral("\"Label\",\"01_A' ; 'Label','X_Box\"");
    // The two characters of CR LF together give one blank; replacing them one by one would leave
    // two between "Left" and "Side".
    QTest::newRow("CR LF is one blank, tab and U+2028 are blanks") << QStringLiteral(
        "Left\r\nSide") << QStringLiteral("A\tB\u2028C") << QStringLiteral("\"Label\",\"01_Left Side_A B C\"");
    // Semicolons, commas and single quotes cannot end a field in double quotes, so they are kept,
    // and so are letters outside ASCII.
    QTest::newRow("other characters stay") << QStringLiteral("Bühne 'Süd'") << QStringLiteral("Box;1,2")
                                           << QStringLiteral("\"Label\",\"01_Bühne 'Süd'_Box;1,2\"");
}

void TestProjectExport::coordinatesLabelIsOneField()
{
    QFETCH(QString, group);
    QFETCH(QString, cabinet);
    QFETCH(QString, label);
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto pointSources = groups.Add<PointSourceGroup>(group);
    groups.AddCabinet(pointSources.data(), cabinet, Point(2, 1.5, 3.25));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("labels.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    const QStringList lines = Lines(path);
    // The header and one record of nine lines, whatever the names hold.
    QCOMPARE(lines.size(), CoordinatesHeader.size() + 9);
    // The pattern is anchored to the start of a line. Text from a name that began a new line with
    // a label of its own would be counted as a second match.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\"Label\","))).size(), 1);
    // Double quotes in the names become single ones and line breaks become blanks, so both names
    // stay inside one quoted field on one line.
    QVERIFY2(lines.at(4) == label, qPrintable(lines.at(4)));
    // The position must follow directly after the label, which shows that the name did not push
    // the rest of the record down.
    QCOMPARE(lines.at(5), QStringLiteral("\"Position\",1.5,-2,3.25"));
}

void TestProjectExport::coordinatesDelayFields_data()
{
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("fields");
    QTest::newRow("5.7 ms") << 0.0057 << 0.0 << "5,400";
    QTest::newRow("5.4 ms") << 0.0054 << 0.0 << "5,100";
    // The file holds the delay less 0.3 ms, so a cabinet at that value is written with zeros in
    // both fields.
    QTest::newRow("the minimum delay") << 0.0003 << 0.0 << "0,0";
    // 0.35 ms less 0.3 ms leaves half a tenth, which rounds up to one tenth, or 100 microseconds.
    QTest::newRow("half a tenth rounds up") << 0.00035 << 0.0 << "0,100";
    // The offset is added before the split: 2 ms plus 1 ms less 0.3 ms gives 2.7 ms, written as
    // 2,700.
    QTest::newRow("with the delay offset of a SUB array") << 0.002 << 0.001 << "2,700";
}

void TestProjectExport::coordinatesDelayFields()
{
    QFETCH(double, delay);
    QFETCH(double, offset);
    QFETCH(QString, fields);
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto subs = groups.Add<SubArray>(QStringLiteral("S"));
    const auto cabinet = groups.AddCabinet(subs.data(), QStringLiteral("Sub"), Point());
    cabinet->SetDelay(delay);
    cabinet->SetDelayOffset(offset);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("delay.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    // Index 8 is the fifth line of the first record: four header lines, then label, position,
    // angles and speaker come before it.
    QCOMPARE(Lines(path).value(8), QStringLiteral("\"Delay/Align\",") + fields);
}

// Tenths of a millisecond after the 0.3 ms, halves rounded upwards, then
// whole milliseconds and the rest in microseconds, both with the sign of
// the tenths.
void TestProjectExport::splitDelay_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<int>("microseconds");
    QTest::newRow("2.6 ms: 23 tenths") << 0.0026 << 2 << 300;
    QTest::newRow("12.5 ms: 122 tenths") << 0.0125 << 12 << 200;
    QTest::newRow("the minimum delay: nothing after it") << 0.0003 << 0 << 0;
    QTest::newRow("5.3 ms: whole milliseconds") << 0.0053 << 5 << 0;
    QTest::newRow("2.0 ms: 17 tenths") << 0.002 << 1 << 700;
    // Whole milliseconds of 0 cannot carry a sign, so the microseconds alone show that the value
    // is negative.
    QTest::newRow("no delay: 3 tenths below, negative") << 0.0 << 0 << -300;
    QTest::newRow("0.2 ms: one tenth below") << 0.0002 << 0 << -100;
    // 0.25 ms is half a tenth below the 0.3 ms, that is -0.5 tenths. Rounding halves upwards gives
    // 0; rounding away from zero would give -100 microseconds.
    QTest::newRow("half a tenth below rounds up to 0") << 0.00025 << 0 << 0;
    // -1 ms less 0.3 ms is -13 tenths, split into -1 ms and -300 microseconds. Rounding down to
    // whole milliseconds would give -2 and +700 instead.
    QTest::newRow("1.3 ms below: both fields negative") << -0.001 << -1 << -300;
}

void TestProjectExport::splitDelay()
{
    QFETCH(double, seconds);
    QFETCH(int, milliseconds);
    QFETCH(int, microseconds);
    // No row expects 99, so an output that the function leaves unwritten makes the comparison
    // fail.
    int wholeMilliseconds = 99;
    int restMicroseconds = 99;
    EaseCoordinatesRecord::SplitDelay(seconds, wholeMilliseconds, restMicroseconds);
    QCOMPARE(wholeMilliseconds, milliseconds);
    QCOMPARE(restMicroseconds, microseconds);
}

void TestProjectExport::coordinatesOfAPairedMainArray()
{
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto array = groups.AddMainArray(QStringLiteral("Main"));
    // A new main array hangs at 8 m; this one stands at the venue origin.
    array->SetOrigin(Point());
    array->SetPair(true);
    // One cabinet is added, and to the left side alone; the file must still hold a record for each
    // side.
    groups.AddCabinet(array.data(), QStringLiteral("Top"), Point());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pair.xld"));
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), 0);
    const QStringList lines = Lines(path);
    // Four header lines and two records of nine lines, starting at index 4 and index 13.
    QCOMPARE(lines.size(), 4 + 2 * 9);
    QCOMPARE(lines[4], QStringLiteral("\"Label\",\"01_Main L_Top\""));
    // Both sides carry the number 01 and differ by the L or R after the array name. The right
    // label also has a blank after the comma, which the left one lacks, so the comparison depends
    // on it.
    QCOMPARE(lines[13], QStringLiteral("\"Label\", \"01_Main R_Top\""));
    // At the origin, without angles, both sides are alike but for the label
    // (the stream writes the mirrored zeros as "0").
    QCOMPARE(lines.mid(14, 8), lines.mid(5, 8));
    QCOMPARE(lines[14], QStringLiteral("\"Position\",0,0,0"));
}

void TestProjectExport::coordinatesUnwritableTarget()
{
    ProjectFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/coordinates.xld"));
    // As with drawings, a missing folder gives -8 and is not created.
    QCOMPARE(fixture.project.ExportToEaseCoordinates(path), -8);
    QVERIFY(!QFile::exists(path));
}

void TestProjectExport::easeNeedsASelectedGroupOfTheType_data()
{
    QTest::addColumn<int>("selected"); // 0 none, 1 main array, 2 point-source group, 3 SUB array
    QTest::addColumn<int>("type");
    // The one row whose selection matches the type asked for. It is refused because of the type
    // itself, while the other rows fail on the selection or on an unsupported type.
    QTest::newRow("SUB arrays have no configuration export") << 3 << 3;
    QTest::newRow("nothing selected") << 0 << 1;
    QTest::newRow("point-source group selected, main array asked") << 2 << 1;
    QTest::newRow("main array selected, point-source group asked") << 1 << 2;
    QTest::newRow("an additional amplifier type") << 1 << 4;
}

void TestProjectExport::easeNeedsASelectedGroupOfTheType()
{
    QFETCH(int, selected);
    QFETCH(int, type);
    ProjectFixture fixture;
    Groups groups(fixture);
    // The index is the value of the "selected" column, with a null pointer for 0. One group of
    // each kind exists in every row, so a refusal depends on what is selected and not on what the
    // project contains.
    const QList<QSharedPointer<SourceGroup_Abstract>> choices{QSharedPointer<SourceGroup_Abstract>(),
        groups.AddMainArray(QStringLiteral("A")), groups.Add<PointSourceGroup>(QStringLiteral("P")),
        groups.Add<SubArray>(QStringLiteral("S"))};
    if (choices[selected])
        groups.manager->SetSelectedSources({choices[selected]});

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.gll"));
    QCOMPARE(fixture.project.ExportToEase(path, static_cast<Trevalo::SourceGroupType>(type)), -1);
    // A refused export must not leave a file behind, not even an empty one.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

void TestProjectExport::easeOfAMainArrayWithoutConfigurationFormat_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("withCabinet");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("single array") << false << true << "main.array.txt" << Trevalo::ReturnSuccess
                                  << QStringList{"main.array.txt"};
    // The suffix goes before the last dot, so "main.array.txt" becomes "main.array_L.txt" and
    // "main.array_R.txt", and no file is written under the name that was asked for.
    QTest::newRow("pair: left, then right") << true << true << "main.array.txt" << Trevalo::ReturnSuccess
                                            << QStringList{"main.array_L.txt", "main.array_R.txt"};
    QTest::newRow("array without cabinets") << false << false << "main.txt" << Trevalo::ReturnFailed << QStringList();
    QTest::newRow("folder missing") << false << true << "missing/main.txt" << Trevalo::ReturnFailed << QStringList();
}

void TestProjectExport::easeOfAMainArrayWithoutConfigurationFormat()
{
    QFETCH(bool, pair);
    QFETCH(bool, withCabinet);
    QFETCH(QString, target);
    QFETCH(int, result);
    QFETCH(QStringList, files);
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto array = groups.AddMainArray(QStringLiteral("Main"));
    // The series is used as it was created, without setting supported versions. The test of the
    // series formats sets them first and then gets other files.
    array->SetLoudspeakerSeries(&groups.series);
    array->SetPair(pair);
    if (withCabinet)
        groups.AddCabinet(array.data(), QStringLiteral("Top"), Point());
    groups.manager->SetSelectedSources({array});

    QTemporaryDir folder;
    QCOMPARE(fixture.project.ExportToEase(folder.filePath(target), Trevalo::SourceGroupMainArray), result);
    // The names are sorted so that the list can be compared directly, and an unexpected extra file
    // makes the comparison fail too. The rows that fail expect an empty folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), files);
    // The series offers no configuration format: each file is the older
    // array text of the selected array.
    for (const QString& file : files)
    {
        // Reading with value() makes a file that is too short fail the comparison instead of
        // reading past the end of the list.
        const QStringList lines = Lines(folder.filePath(file));
        QCOMPARE(lines.value(0), QStringLiteral("Kelvon  - EASE Export"));
        QCOMPARE(lines.value(4), QStringLiteral("Array,Fakeline"));
    }
}

void TestProjectExport::easeOfAMainArrayBySeriesFormat_data()
{
    QTest::addColumn<QList<int>>("versions");
    QTest::addColumn<int>("ownResult");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("content");
    const QByteArray previous("previous export\n");
    QTest::newRow("version 1: the series writes the file")
        << QList<int>{1} << Trevalo::ReturnSuccess << Trevalo::ReturnSuccess
        << QByteArray("own format of MainArrayController\n");
    // The series reports a cancelled export, which the project passes on as a plain failure. The
    // target must keep its former content, so it may be replaced only after the series has
    // succeeded.
    QTest::newRow("version 1 failing: the old file stays")
        << QList<int>{1} << Trevalo::ReturnCancelled << Trevalo::ReturnFailed << previous;
    // The array writes the GLL configuration text itself.
    QTest::newRow("version 2: the array's configuration text")
        << QList<int>{1, 2} << Trevalo::ReturnSuccess << Trevalo::ReturnSuccess
        << QByteArray("\"GLC\"\n\"Format\", \"GLL Configuration\"\n");
}

void TestProjectExport::easeOfAMainArrayBySeriesFormat()
{
    QFETCH(QList<int>, versions);
    QFETCH(int, ownResult);
    QFETCH(int, result);
    QFETCH(QByteArray, content);
    ProjectFixture fixture;
    Groups groups(fixture);
    groups.series.supportedMainArrayVersions = versions;
    groups.series.ownExportResult = ownResult;
    const auto array = groups.AddMainArray(QStringLiteral("Main"));
    array->SetLoudspeakerSeries(&groups.series);
    groups.AddCabinet(array.data(), QStringLiteral("Top"), Point());
    groups.manager->SetSelectedSources({array});

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("main.gll"));
    {
        // The inner block closes the file before the export starts, so the old text is on disk and
        // no open handle gets in the way of replacing it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("previous export\n");
    }
    QCOMPARE(fixture.project.ExportToEase(path, Trevalo::SourceGroupMainArray), result);
    // With version 2 offered beside 1, the text comes from the array. Just its beginning is
    // compared, so later lines may change without breaking this test; the other rows compare the
    // whole content.
    if (versions.contains(2))
        QVERIFY2(ReadAll(path).startsWith(content), ReadAll(path).constData());
    else
        QCOMPARE(ReadAll(path), content);
    // The folder must hold the target and nothing else, so a temporary file left over from writing
    // would show up here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("main.gll")});
}

void TestProjectExport::easeOfAPointSourceGroupIsRefused_data()
{
    QTest::addColumn<bool>("withSeries");
    QTest::addColumn<bool>("withCabinet");
    QTest::addColumn<QStringList>("boxes");
    // Without a series or without cabinets the export fails silently; the third row is the one
    // that also expects a message to the user.
    QTest::newRow("no series") << false << true << QStringList();
    QTest::newRow("no cabinets") << true << false << QStringList();
    QTest::newRow("a cabinet without acoustic data")
        << true << true << QStringList{"Export to EASE of cabinets without acoustic data is not supported."};
}

void TestProjectExport::easeOfAPointSourceGroupIsRefused()
{
    QFETCH(bool, withSeries);
    QFETCH(bool, withCabinet);
    QFETCH(QStringList, boxes);
    ProjectFixture fixture;
    // The box must not wait for anybody.
    fixture.application.SetBatchMode(true);
    Groups groups(fixture);
    // The series offers a version for point-source groups, so the refusal in the last row comes
    // from the cabinet and not from a missing format.
    groups.series.supportedPointSourceVersions = {1};
    const auto group = groups.Add<PointSourceGroup>(QStringLiteral("Fill"));
    if (withSeries)
        group->SetLoudspeakerSeries(&groups.series);
    if (withCabinet)
        groups.AddCabinet(group.data(), QStringLiteral("Box"), Point());
    groups.manager->SetSelectedSources({group});

    QTemporaryDir folder;
    QCOMPARE(
        fixture.project.ExportToEase(folder.filePath(QStringLiteral("fill.gll")), Trevalo::SourceGroupPointSource), -1);
    // Compares the complete list of messages, so a second box would fail the test as well as a
    // missing one.
    QCOMPARE(fixture.application.m_messageBoxes, boxes);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

void TestProjectExport::oldEaseFileWithoutMainArrayIsTheHeader()
{
    ProjectFixture fixture;
    QString text;
    QTextStream stream(&text);
    // This older format is written to a stream, so the text can be examined without a file.
    QCOMPARE(fixture.project.WriteOldEaseFile(stream), 0);
    stream.flush();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Three lines of text and a blank one; the fifth entry is the empty rest after the last line
    // break.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Kelvon  - EASE Export"));
    // The date and time change with every run, so they are matched by their form. The version
    // numbers come from the project's constants and need no change here when these are raised.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^X%1\\.0%2 - .+ \\| Exported: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                     .arg(TrevaloProject::AppVersionMajor)
                     .arg(TrevaloProject::AppVersionMinor))
                 .match(lines[1])
                 .hasMatch(),
        qPrintable(lines[1]));
    QCOMPARE(lines[2], QStringLiteral("'") + QString(38, QLatin1Char('=')));
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], QString());
}

void TestProjectExport::oldEaseFileOfAMainArray()
{
    ProjectFixture fixture;
    Groups groups(fixture);
    const auto array = groups.AddMainArray(QStringLiteral("Main"));
    array->SetLoudspeakerSeries(&groups.series);
    // The two dispersion flags decide the box type in the file: narrow tops are type 1 and wide
    // tops are type 2.
    const Trevalo::LoudspeakerTypeFlags narrow = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion;
    const Trevalo::LoudspeakerTypeFlags wide = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion;
    // Wide and narrow mixed in the array: the box types go by count,
    // narrow first.
    const QList<Trevalo::LoudspeakerTypeFlags> types{wide, narrow, wide, narrow, wide};
    for (int i = 0; i < types.size(); ++i)
    {
        const auto cabinet = groups.AddCabinet(array.data(), QStringLiteral("Top"), Point(), types[i]);
        // Gives the tops the levels -1 to 3 in the order of the array, so that each position can
        // be recognised in the level section.
        cabinet->SetLevel(i - 1.0);
    }
    // The sub counts towards NoSubs but takes no position among the tops, so position 6 stays 0 in
    // the sections for box types and levels.
    groups.AddCabinet(array.data(), QStringLiteral("Sub"), Point(), Trevalo::LoudspeakerSub);
    groups.manager->SetSelectedSources({array});

    QString text;
    QTextStream stream(&text);
    QCOMPARE(fixture.project.WriteOldEaseFile(stream), 0);
    stream.flush();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns the 24 lines of a section, skipping its title and the ruled line below it. A missing
    // title gives an empty list, so the comparisons that follow fail instead of reading other
    // lines.
    const auto section = [&](const QString& title) {
        const int at = lines.indexOf(title);
        return at < 0 ? QStringList() : lines.mid(at + 2, 24);
    };
    // Entries such as lines[6] stand for themselves: the comparison fixes their place but not
    // their text. The company line is checked by its beginning just below.
    QCOMPARE(lines.mid(4, 9),
        (QStringList{"Array,Fakeline", "ArrayVersion,1.00", lines[6], "InfoText,Linearray loudspeaker system", lines[8],
            lines[9], lines[10], lines[11], QString()}));
    QVERIFY(lines[6].startsWith(QStringLiteral("Company,  ")));
    const int system = lines.indexOf(QStringLiteral("ArrayDataSystem"));
    QCOMPARE(lines.value(system + 1), QString(33, QLatin1Char('-')));
    // The array was built as wide, narrow, wide, narrow, wide, which makes two tops of type 1 and
    // three of type 2, with the sub counted separately. The last value is again checked by its
    // beginning alone.
    QCOMPARE(lines.mid(system + 2, 9),
        (QStringList{"ArraySystem,42", "ArrayType,1", "BoxTypes,0", "NoSubs,1", "NoTopsType1,2", "NoTopsType2,3",
            "CouplingEQs,10", lines.value(system + 9), QString()}));
    QVERIFY(lines.value(system + 9).startsWith(QStringLiteral("CouplingEQValue,")));

    const QStringList boxTypes = section(QStringLiteral("ArrayDataBoxType"));
    // The positions list the two narrow tops first and then the three wide ones: 1, 1, 2, 2, 2.
    // They do not follow the mixed order in the array, whereas the levels further down do.
    QCOMPARE(boxTypes.mid(0, 6),
        (QStringList{
            "BoxTypePos1,1", "BoxTypePos2,1", "BoxTypePos3,2", "BoxTypePos4,2", "BoxTypePos5,2", "BoxTypePos6,0"}));
    QCOMPARE(boxTypes.value(23), QStringLiteral("BoxTypePos24,0"));
    const QStringList angles = section(QStringLiteral("ArrayDataAngles"));
    // The name joins the two neighbouring positions: "Angle12" lies between 1 and 2, "Angle910" at
    // index 8 between 9 and 10. For the first one just the name is compared, not the angle.
    QCOMPARE(angles.value(0).section(QLatin1Char(','), 0, 0), QStringLiteral("Angle12"));
    QCOMPARE(angles.value(8), QStringLiteral("Angle910,0"));
    QCOMPARE(angles.value(23), QStringLiteral("Angle2425,0"));
    const QStringList levels = section(QStringLiteral("ArrayDataLevels"));
    // Levels of the tops in array order, less 6 dB; 0 past the last top.
    QCOMPARE(levels.mid(0, 6),
        (QStringList{"BoxLevelPos1,-7", "BoxLevelPos2,-6", "BoxLevelPos3,-5", "BoxLevelPos4,-4", "BoxLevelPos5,-3",
            "BoxLevelPos6,0"}));
    // Title, ruled line and 24 positions take up 26 lines, so this is the blank line that closes
    // the section.
    QCOMPARE(lines.value(lines.indexOf(QStringLiteral("ArrayDataLevels")) + 26), QString());
}

void TestProjectExport::partsListSeparator_data()
{
    QTest::addColumn<int>("separator");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("summary, semicolon") << int(Trevalo::CsvSeparatorSemicolon) << 0
                                        << QByteArray("Kelvon Part no.;Total;Part name\r\n--;--;Devices");
    QTest::newRow("summary, comma") << int(Trevalo::CsvSeparatorComma) << 0
                                    << QByteArray("Kelvon Part no.,Total,Part name\r\n--,--,Devices");
    // The detailed list puts the origin in front as a first column, so "Devices" moves from the
    // last column to the first.
    QTest::newRow("detailed, semicolon") << int(Trevalo::CsvSeparatorSemicolon) << 1
                                         << QByteArray("Origin;Kelvon Part no.;Total;Part name\r\nDevices;--;--;--");
}

void TestProjectExport::partsListSeparator()
{
    QFETCH(int, separator);
    QFETCH(int, type);
    QFETCH(QByteArray, text);
    ProjectFixture fixture;
    // The separator is taken from the preferences and not passed to the export, so it has to be
    // set before the call.
    fixture.application.GetPreferences()->SetCsvSeparator(static_cast<Trevalo::CsvSeparator>(separator));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.csv"));
    QCOMPARE(fixture.project.ExportPartsListToCsv(path, static_cast<CsvHandler::CsvExportType>(type)).code, 0);
    // Lines are separated by CR LF and the last one has no break after it. A project without
    // devices still gets the column titles and the "Devices" row.
    QCOMPARE(ReadAll(path), text);
    // Looks at the last three progress values, since others may have been reported before the
    // export began.
    QCOMPARE(fixture.application.m_progressValues.mid(fixture.application.m_progressValues.size() - 3),
        (QList<int>{30, 60, 100}));
}

void TestProjectExport::partsListUnwritableTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failure");
    // An empty path fails without a message, whereas a path that cannot be written gives one.
    QTest::newRow("no file name") << QString() << QString();
    // The user is told which file and why, as by the other CSV exports.
    QTest::newRow("folder missing") << QStringLiteral("missing/parts.csv")
                                    << QStringLiteral("Failed to create the file '%1':\n");
}

void TestProjectExport::partsListUnwritableTarget()
{
    QFETCH(QString, name);
    QFETCH(QString, failure);
    ProjectFixture fixture;
    QTemporaryDir folder;
    // Passing an empty name to filePath() would give the folder itself, so the empty path is kept
    // as it is.
    const QString path = name.isEmpty() ? QString() : folder.filePath(name);
    const Trevalo::ReturnData result = fixture.project.ExportPartsListToCsv(path, CsvHandler::CsvExportSummary);
    QCOMPARE(result.code, Trevalo::ReturnFailed);
    if (failure.isEmpty())
        QCOMPARE(result.message, QString());
    else
    {
        // The message shows the path with the separators of the platform, so the expected text has
        // to convert it in the same way.
        const QString expected = failure.arg(QDir::toNativeSeparators(path));
        // The reason after the colon comes from the system and differs between platforms. The test
        // therefore requires some text there without comparing it.
        QVERIFY2(
            result.message.startsWith(expected) && result.message.size() > expected.size(), qPrintable(result.message));
    }
    QVERIFY(!QFileInfo::exists(path));
}

// Creates a core application without a GUI, so the exports must not need windows or fonts.
QTEST_GUILESS_MAIN(TestProjectExport)
#include "tst_projectexport.moc"
