// The XML readers on crafted files, with the series plug-ins loaded as the
// program loads them: what a reader accepts is what a save writes and the
// project file opens again.
#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using TestSupport::ProjectFixture;

namespace
{

// The directory comes from a macro that the build must define as a string literal, because it is
// joined to "/data/" by the preprocessor. The name is appended unchanged, so callers pass a path
// relative to that directory, such as "xmlproject/" plus the file.
QString Fixture(const QString& name)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + name;
}

// Channel numbers of the project's cabinets in list order; 0 for a cabinet
// without a channel.
QList<uint> ChannelNumbers(const TrevaloProject& project)
{
    // The result has one entry per cabinet, so a test compares channels and the number of cabinets
    // in one step. With boxes on channels 1 and 3 and a third without a channel, the list is {1,
    // 3, 0}.
    QList<uint> numbers;
    for (const Loudspeaker* cabinet : project.GetSourceGroupsManager()->GetAllCabinets())
    {
        const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        numbers.append(channel ? channel->GetChannelId() : 0);
    }
    return numbers;
}

// The readers a crafted file goes through, each as the program calls it.
enum class Reader
{
    // The test rows carry these values as int, in a column named "reader", and the test functions
    // cast them back with Reader(reader). As the enum is scoped, the helper functions further down
    // may bear the same names as its values.
    XmlProject, // the older XML project, .kvjx
    SubArrayFile, // .kvesa
    PointSourceFile, // .kvep
    MainArrayFile, // .kvea
    VenueFile, // .kvjxv
    // The project file, .kvpr: a saved project with one plane, its rows
    // then changed by the row's SQL.
    ProjectFile,
};

QString SuffixOf(Reader reader)
{
    // The switch names every value and has no default, so a compiler that warns about unhandled
    // enum values points here when a reader is added. The empty string after it is reached only by
    // an int cast from outside the enum.
    switch (reader)
    {
    case Reader::XmlProject:
        return QStringLiteral("kvjx");
    case Reader::SubArrayFile:
        return QStringLiteral("kvesa");
    case Reader::PointSourceFile:
        return QStringLiteral("kvep");
    case Reader::MainArrayFile:
        return QStringLiteral("kvea");
    case Reader::VenueFile:
        return QStringLiteral("kvjxv");
    case Reader::ProjectFile:
        return QStringLiteral("kvpr");
    }
    return {};
}

// Reads the file into the project as the program reads that kind: an XML
// project or venue file into the project itself, a group file into a new
// group of its kind.
bool ReadInto(TrevaloProject& project, Reader reader, const QString& path)
{
    // The group readers need a group to read into, so these cases first add one and then import
    // into it. The result of each cast is used at once, which relies on AddSourceGroup() returning
    // the class that belongs to the requested type.
    SourceGroupsManager* groups = project.GetSourceGroupsManager();
    switch (reader)
    {
    case Reader::XmlProject:
        return project.ReadXmlFile(path).IsSuccess();
    case Reader::SubArrayFile:
        return groups->AddSourceGroup(Trevalo::SourceGroupSubArray).objectCast<SubArray>()->ImportFromFile(path);
    case Reader::PointSourceFile:
        return groups->AddSourceGroup(Trevalo::SourceGroupPointSource)
            .objectCast<PointSourceGroup>()
            ->ImportFromFile(path);
    case Reader::MainArrayFile:
    {
        // ImportFromFile() of a main array also takes a string for the reason. It is dropped here,
        // since the rows expect the import to succeed and check their warnings through the message
        // log.
        QString reason;
        return groups->AddSourceGroup(Trevalo::SourceGroupMainArray)
            .objectCast<MainArrayController>()
            ->ImportFromFile(path, reason);
    }
    case Reader::VenueFile:
        return project.ReadVenueFile(path) == Trevalo::ReturnSuccess;
    case Reader::ProjectFile:
        // A repair is a warning of the read, which the application shows.
        return !project.ReadDatabaseFile(path).IsError();
    }
    return false;
}

// A project file at path holding one quadrangular plane "Floor", then
// changed by the statements (separated by ";").
bool WriteChangedProjectFile(const QString& path, const QByteArray& statements)
{
    // The rows of a test reuse one path. Removing the old file makes each row start from a freshly
    // saved project instead of the one the previous row's SQL has changed.
    QFile::remove(path);
    {
        // The inner block destroys the project that wrote the file before SQL opens the same file,
        // so the statements work on a finished save with no live project behind it.
        ProjectFixture fixture;
        TrapezoidalPlane* plane = fixture.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
        plane->SetName(QStringLiteral("Floor"));
        // A flat rectangle at height 0, 38 long (x from 2 to 40) and 30 wide (y from 15 to -15).
        // All its values are finite, so whatever a row finds wrong afterwards comes from its own
        // SQL.
        plane->SetPoints({Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)});
        if (fixture.project.WriteToFile(path).IsError())
            return false;
    }
    TestSupport::SqlFile file(path);
    // The text is cut at every semicolon, so a statement must not hold one inside a quoted value.
    // Empty parts are skipped, which permits a semicolon at the end. The first statement that
    // fails ends the function with false, and the calling test then stops at its QVERIFY.
    for (const QString& statement : QString::fromUtf8(statements).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        if (!file.Exec(statement))
            return false;
    }
    return true;
}

// Three positions of one Jasper SUB each, the first box with boxAttributes;
// the element with groupAttributes and the children before its boxes.
QByteArray SubArrayElement(const QByteArray& groupAttributes, const QByteArray& boxAttributes,
    const QByteArray& channelElement, const QByteArray& children = {})
{
    // Only the first box gets boxAttributes; the other two stay plain and show that a bad value
    // does not spread. The boxes stand at y = 2 * position - 2, that is -2, 0 and 2, and use
    // channel 1 of devices 1, 2 and 3, so no two of them share a channel.
    QByteArray boxes;
    for (int position = 0; position < 3; ++position)
        boxes += "<Box Name=\"Jasper-SUB\" " + (position == 0 ? boxAttributes : QByteArray()) + "><Origin x=\"0\" y=\""
            + QByteArray::number(2 * position - 2) + "\" z=\"0\"/><" + channelElement
            + " Type=\"Osprey\" Subnet=\"0\" Channel=\"1\" Device=\"" + QByteArray::number(position + 1) + "\"/></Box>";
    // The space before groupAttributes is always written, so an empty argument still gives
    // well-formed XML. A second attribute of the same name would not be well-formed, so callers
    // must not pass Name, Type or Mode again.
    return "<SubArray Name=\"Subs\" Type=\"Jasper\" Mode=\"Jasper-SUB\" " + groupAttributes + ">" + children + boxes
        + "</SubArray>";
}

QByteArray XmlProject(const QByteArray& version, const QByteArray& rootAttributes, const QByteArray& content)
{
    // The version is a parameter so that the same content can be read as an older project ("9.4")
    // or a current one ("10.14.1"). Attributes of the root element, such as Temperature, go into
    // rootAttributes. VenueFile() searches for the exact text of the empty Venue element, so the
    // two must be changed together.
    return "<!DOCTYPE Trevalo><Trevalo Version=\"" + version + "\" " + rootAttributes
        + "><Project Name=\"Crafted\"/><Venue Version=\"9\"/>" + content + "</Trevalo>";
}

QByteArray OlderProjectWithSubArray(const QByteArray& version, const QByteArray& groupAttributes,
    const QByteArray& boxAttributes, const QByteArray& children = {})
{
    // The version stays open despite the function's name: one row passes "10.14.1" to send the
    // same group through the current reader. The channel element is called ControllerL in either
    // case, whereas the SUB-array file uses AmplifierChannel.
    return XmlProject(version, {},
        "<SubArrays>" + SubArrayElement(groupAttributes, boxAttributes, "ControllerL", children) + "</SubArrays>");
}

QByteArray SubArrayFile(
    const QByteArray& groupAttributes, const QByteArray& boxAttributes, const QByteArray& children = {})
{
    // The element is the same as in the XML project apart from the name of the channel element, so
    // a row here and its counterpart there differ in the reader and not in the data.
    return "<!DOCTYPE Trevalo><SubArrays Version=\"4\">"
        + SubArrayElement(groupAttributes, boxAttributes, "AmplifierChannel", children) + "</SubArrays>";
}

QByteArray PointSourceFile(const QByteArray& spacingAttributes, const QByteArray& boxAttributes)
{
    // The group has a single box, which makes it the one FirstCabinet() returns. The closing text
    // "/></Box>" occurs just once; a row relies on that when it replaces this text to put an
    // Origin element behind the channel.
    return "<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"><PointSourceGroup Name=\"Fills\" "
           "Series=\"Jasper\"><EquallySpacingParameters "
        + spacingAttributes + "/><Box Name=\"Jasper-C-110x40\" " + boxAttributes
        + "><AmplifierChannel Type=\"Osprey\" Subnet=\"0\" Device=\"1\" "
          "Channel=\"1\"/></Box></PointSourceGroup></PointSourceGroups>";
}

QByteArray MainArrayFile(const QByteArray& arrayAttributes)
{
    // One array with one box is the least that FirstGroup() needs to find a MainArrayController.
    // The attributes under test go on the MainArray element itself, behind the fixed ones.
    return "<!DOCTYPE Trevalo><MainArrays Version=\"6\"><MainArray Name=\"Main\" Type=\"Jasper\" "
           "Mounting=\"flown\" Mono=\"1\" "
        + arrayAttributes
        + "><Origin x=\"0\" y=\"0\" z=\"8\"/><Box Name=\"Jasper-B\"><AmplifierChannel Type=\"Osprey\" "
          "Subnet=\"0\" Device=\"1\" Channel=\"1\"/></Box></MainArray></MainArrays>";
}

QByteArray VenueFile(const QByteArray& planeAttributes)
{
    // The venue is put in by replacing the empty Venue element of XmlProject(); if that text no
    // longer matched, replace() would change nothing and the file would hold no plane. The plane
    // is 10 by 10, with x from 0 to 10 and y from -5 to 5. Rows insert further children by
    // replacing "><P1 ", so P1 must remain the first child.
    return XmlProject("10.14.1", {}, {})
        .replace("<Venue Version=\"9\"/>",
            "<Venue Version=\"9\"><RoomObject Name=\"Floor\" Shape=\"1\" PlaneType=\"1\" Enabled=\"1\" "
                + planeAttributes
                + "><P1 x=\"0\" y=\"-5\" z=\"0\"/><P2 x=\"10\" y=\"-5\" z=\"0\"/><P3 x=\"10\" y=\"5\" z=\"0\"/>"
                  "<P4 x=\"0\" y=\"5\" z=\"0\"/></RoomObject></Venue>");
}

// Every cabinet of every group, stacked ones included.
int CabinetCount(const TrevaloProject& project)
{
    // Stacked cabinets are counted one by one, which shows how many were really made for a
    // position. Three positions of which the first holds two cabinets give 2 + 1 + 1 = 4.
    int count = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group :
        project.GetSourceGroupsManager()->GetSourceGroups(true, true, false, true))
        count += group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true).size();
    return count;
}

QSharedPointer<SourceGroup_Abstract> FirstGroup(const TrevaloProject& project)
{
    // value(0) returns a null pointer for an empty list where first() would not be allowed, so a
    // project without groups is answered with null. The probes pass that null on through
    // objectCast, which keeps it null.
    return project.GetSourceGroupsManager()->GetSourceGroups(true, true, false, true).value(0);
}

QSharedPointer<Loudspeaker> FirstCabinet(const TrevaloProject& project)
{
    // Null comes back both for a project without groups and for a group without cabinets. Stacked
    // cabinets are left out here, unlike in CabinetCount(), so the result is the first position's
    // own cabinet and not one of its children.
    const QSharedPointer<SourceGroup_Abstract> group = FirstGroup(project);
    return group ? group->GetAllLoudspeakers(true, false).value(0) : nullptr;
}

// The values a row reads from a project after the read and again after
// the save is opened; NaN where the project lacks what holds the value.
const QMap<QString, std::function<double(const TrevaloProject&)>>& Probes()
{
    // Every expected value in the rows is an ordinary number, and NaN compares equal to none of
    // them, so a missing group or cabinet fails the row instead of passing as 0. The constant must
    // stay constexpr: the lambdas use it without capturing it.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // The map is built on the first call and then shared by all rows. Its keys are the texts in
    // the "probe" column, so renaming one here means renaming it in the rows as well.
    static const QMap<QString, std::function<double(const TrevaloProject&)>> probes = {
        {QStringLiteral("temperature"),
            [](const TrevaloProject& project) {
                return project.GetProjectServiceProvider()->GetProjectSettings()->GetTemperature();
            }},
        {QStringLiteral("humidity"),
            [](const TrevaloProject& project) {
                return project.GetProjectServiceProvider()->GetProjectSettings()->GetHumidity();
            }},
        {QStringLiteral("mapping frequency"),
            [](const TrevaloProject& project) {
                return project.GetViewManager()->GetMappingFrequencyMainArraysHigh();
            }},
        {QStringLiteral("signal level"),
            [](const TrevaloProject& project) { return project.GetViewManager()->GetSignalLevel(); }},
        {QStringLiteral("SUB-array delay"),
            [](const TrevaloProject& project) {
                // The cast gives null when the first group is missing or is of another class, so
                // one test of the pointer covers both cases. The other group probes work the same
                // way.
                const auto array = FirstGroup(project).objectCast<SubArray>();
                return array ? array->GetRelativeDelay() : none;
            }},
        {QStringLiteral("SUB-array dispersion angle"),
            [](const TrevaloProject& project) {
                const auto array = FirstGroup(project).objectCast<SubArray>();
                return array ? array->GetNominalDispersionAngle() : none;
            }},
        {QStringLiteral("SUB-array test point x"),
            [](const TrevaloProject& project) {
                const auto array = FirstGroup(project).objectCast<SubArray>();
                return array ? array->GetPhaseResponseTestPoint().x() : none;
            }},
        {QStringLiteral("spacing rotation"),
            [](const TrevaloProject& project) {
                const auto group = FirstGroup(project).objectCast<PointSourceGroup>();
                return group ? group->GetEquallySpacingParameters().rotationAngle : none;
            }},
        {QStringLiteral("array aiming"),
            [](const TrevaloProject& project) {
                const auto array = FirstGroup(project).objectCast<MainArrayController>();
                return array ? array->GetHorizontalAngle() : none;
            }},
        {QStringLiteral("cabinet level"),
            [](const TrevaloProject& project) {
                const QSharedPointer<Loudspeaker> cabinet = FirstCabinet(project);
                return cabinet ? cabinet->GetLevel() : none;
            }},
        {QStringLiteral("cabinet delay"),
            [](const TrevaloProject& project) {
                const QSharedPointer<Loudspeaker> cabinet = FirstCabinet(project);
                return cabinet ? cabinet->GetDelay() : none;
            }},
        {QStringLiteral("cabinet x"),
            [](const TrevaloProject& project) {
                const QSharedPointer<Loudspeaker> cabinet = FirstCabinet(project);
                return cabinet ? cabinet->GetMountingPoint().x() : none;
            }},
        {QStringLiteral("venue element x"),
            [](const TrevaloProject& project) {
                // The first element is enough, because the files of the rows that use this probe
                // hold a single plane.
                const QList<RoomObject*> objects = project.GetVenueManager()->GetRoomObjects(false, false);
                return objects.isEmpty() ? none : objects.first()->GetOrigin().x();
            }},
        // 1 when every corner of every plane of the venue is a finite
        // number, 0 otherwise.
        {QStringLiteral("venue corners finite"),
            [](const TrevaloProject& project) {
                const QList<RoomObject*> objects = project.GetVenueManager()->GetRoomObjects(false, false);
                // Without this check an empty venue would pass through the loops and be reported
                // as finite. A reader that dropped the element instead of correcting it would then
                // go unnoticed.
                if (objects.isEmpty())
                    return none;
                // The corners are tested instead of the stored origin or rotation, because they
                // show the outcome of the whole calculation: a value that is finite by itself can
                // still overflow on the way to a corner. One bad coordinate decides the result, so
                // the search ends there.
                for (const RoomObject* object : objects)
                    for (const auto& plane : object->GetPlanes())
                        for (const Point& corner : plane->GetPoints(false))
                            if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()) || !std::isfinite(corner.z()))
                                return 0.0;
                return 1.0;
            }},
        {QStringLiteral("listener height"),
            [](const TrevaloProject& project) {
                const QList<RoomObject*> objects = project.GetVenueManager()->GetRoomObjects(false, false);
                return objects.isEmpty() ? none : objects.first()->GetListenerHeight();
            }},
    };
    return probes;
}

} // namespace

// Each test is driven by rows from the slot of the same name with "_data" added. It reads a
// crafted file into a fresh ProjectFixture, expects a given warning, and checks the project. All
// but the test of the curved planes then save and read a second project from that file, which must
// pass the same checks. Helpers belong outside the private slots, since QtTest runs those as
// tests.
class TestXmlReaders : public QObject
{
    Q_OBJECT

private:
    // The directory is shared by all tests and is deleted with the test object. File names are
    // fixed for each test, so a row replaces the files of the row before it.
    QTemporaryDir m_dir;

    // Saves the project into a new file and opens that in reopened. The
    // fake application gives the unused-channels group no models, so a
    // save may warn that it left their channels out.
    void SaveAndReopen(ProjectFixture& fixture, ProjectFixture& reopened, const QString& name)
    {
        // This function must keep returning void, because QVERIFY2 leaves it with a plain return
        // on failure. The two fixtures must be different objects: the second starts empty, so
        // whatever it holds after the read came from the file.
        const QString path = m_dir.filePath(name + QStringLiteral(".kvpr"));
        QFile::remove(path);
        // The save is only asked not to fail, but the read must report success. A value that was
        // corrected on the first read therefore has to be stored in a form the reader takes
        // without complaint.
        const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(opened.IsSuccess(), qPrintable(QStringLiteral("%1: %2").arg(opened.code).arg(opened.message)));
    }

private slots:
    void initTestCase()
    {
        // A failure in this function makes QtTest skip the test functions, so the conditions they
        // share are checked here once: the directory, the Jasper plug-in and the driver database.
        QVERIFY(m_dir.isValid());
        PluginProvider* provider = PluginProvider::GetInstance();
        // The directory has to be set before LoadPlugins() looks for plug-ins. Jasper is then
        // asked for by name, because the helpers for SUB arrays, point sources and main arrays all
        // build elements of that series.
        provider->SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
        (void)provider->LoadPlugins(); // a series missing shows as a failed read below
        QVERIFY(provider->GetPlugin(QStringLiteral("Jasper")));
        // The amplifiers of a saved project are read back with the
        // generated remote-driver database.
        QSqlDatabase drivers = QSqlDatabase::addDatabase(
            QStringLiteral("QSQLITE"), QString::fromLatin1(Trevalo::RemoteDriverConnectionName));
        drivers.setDatabaseName(QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE));
        drivers.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(drivers.open());
    }

    // Boxes name channels of one amplifier, the last in an output mode
    // without its channel: the mode change removes the channel picked for
    // it, and the box takes the amplifier's first free channel, or none
    // when the mode leaves none free.
    void channelRemovedByAnOutputModeIsTakenAgain_data()
    {
        // The expected channels are listed in cabinet order. In the rows with {1, 3} the second
        // box asked for channel 2, which mode 6 removes, and it gets channel 3 of the same
        // amplifier.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<uint>>("channels");
        QTest::addColumn<QString>("warning");
        // The whole message is compared, not a part of it, so this text has to follow the wording
        // of the program to the last character, the full stop included.
        const QString takenAgain =
            QStringLiteral("The amplifier channel 2 does not exist in output mode 6 of the Osprey; channel 3 is taken "
                           "instead.");
        QTest::newRow("main array") << "channel-removed-by-mode-main-array.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("point-source group")
            << "channel-removed-by-mode-point-source.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("SUB array") << "channel-removed-by-mode-sub-array.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("additional loudspeaker group")
            << "channel-removed-by-mode-additional-loudspeakers.kvjx" << QList<uint>{1, 3} << takenAgain;
        // Here the first two boxes hold channels 1 and 3, and mode 8 takes channel 2 from the
        // third. Nothing is free any more, so the third box ends without a channel, which
        // ChannelNumbers() reports as 0.
        QTest::newRow("no channel left")
            << "no-channel-left-by-mode-main-array.kvjx" << QList<uint>{1, 3, 0}
            << QStringLiteral("The amplifier channel 2 does not exist in output mode 8 of the Osprey, which has no "
                              "free channel left.");
    }

    void channelRemovedByAnOutputModeIsTakenAgain()
    {
        QFETCH(QString, file);
        QFETCH(QList<uint>, channels);
        QFETCH(QString, warning);
        ProjectFixture fixture;
        // The expected warning must be announced before the read that causes it. QtTest also fails
        // the test if an announced message never arrives, so this line checks that the warning is
        // given and does not merely hide it.
        QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(warning));
        const Trevalo::ReturnData result = fixture.project.ReadXmlFile(Fixture(QStringLiteral("xmlproject/") + file));
        QVERIFY2(result.IsSuccess(), qPrintable(result.message));
        QCOMPARE(ChannelNumbers(fixture.project), channels);
        // The set holds each amplifier once, however many cabinets use it. A size of 1 proves that
        // the replacement channel came from the amplifier named in the file and that no second one
        // was created. Cabinets without a channel add nothing.
        QSet<const Amplifier*> amplifiers;
        for (const Loudspeaker* cabinet : fixture.project.GetSourceGroupsManager()->GetAllCabinets())
        {
            if (const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
                amplifiers.insert(channel->GetAmplifier());
        }
        QCOMPARE(amplifiers.size(), 1);

        // The second check shows that the replaced channel, or the lack of one, is what the save
        // stores: the reopened project must give the same list.
        ProjectFixture reopened;
        SaveAndReopen(fixture, reopened, QStringLiteral("channel"));
        QCOMPARE(ChannelNumbers(reopened.project), channels);
    }

    // A count of cabinets per SUB-array position beyond what the setter
    // accepts is refused before any cabinet is made for it, in every reader
    // of the attribute and form of the element.
    // What a cabinet's model cannot hold is corrected when the file is read,
    // and named: an HFC switch past the values of its setup takes the last
    // value, a SUB position of a model that always stands three high gets
    // three cabinets. A reopened save keeps the corrected values.
    void storedSettingsTheModelCannotHoldAreCorrected_data()
    {
        // A row fills in either "hfc" or "cabinetsPerPosition" and sets the other to -1, which
        // tells the test to skip that check. The warning is only part of the message, so it may
        // end before the sentence does.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("hfc");
        QTest::addColumn<int>("cabinetsPerPosition");
        // The first box asks for 9 and gets 4, the last of the values 0 to 4. The second box has
        // the valid setting 2, which must survive, so a reader that reset every box would fail.
        QTest::newRow("HFC 9 of a Jasper-B, which offers 0 to 4")
            << XmlProject("9.4", {},
                   "<MainArrays><MainArray Name=\"Main\" Type=\"Jasper\" Mounting=\"flown\" Mono=\"1\"><Origin "
                   "x=\"0\" y=\"0\" z=\"8\"/><Box Name=\"Jasper-B\" SW2=\"9\"><ControllerL Type=\"Osprey\" "
                   "Subnet=\"0\" Device=\"1\" Channel=\"1\"/></Box><Box Name=\"Jasper-B\" SW2=\"2\"><ControllerL "
                   "Type=\"Osprey\" Subnet=\"0\" Device=\"1\" Channel=\"2\"/></Box></MainArray></MainArrays>")
            << "Cabinet 1 of the array 'Main' was stored with the HFC setting 9, which its setup does not offer; it "
               "takes the last one"
            << 4 << -1;
        // The file asks for one cabinet, but this model stands three to a position, so the
        // expected count is 3: the lowermost cabinet and two children.
        QTest::newRow("one 3xJade-A-SUB VAV to a position, which always stands three high")
            << XmlProject("9.4", {},
                   "<SubArrays><SubArray Name=\"Subs\" Type=\"SUBs\" Mode=\"3xJade-A-SUB VAV\"><Box "
                   "Name=\"3xJade-A-SUB VAV\" CabinetsPerPosition=\"1\"><Origin x=\"0\" y=\"0\" z=\"0\"/><ControllerL "
                   "Type=\"Osprey\" Subnet=\"0\" Device=\"1\" Channel=\"1\"/></Box></SubArray></SubArrays>")
            << "Position 1 of the SUB array 'Subs' was stored with 1 cabinet(s) of the model '3xJade-A-SUB VAV', "
               "which always stands 3 to a position; it has 3 now."
            << -1 << 3;
    }

    void storedSettingsTheModelCannotHoldAreCorrected()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QFETCH(int, hfc);
        QFETCH(int, cabinetsPerPosition);
        const QString path = m_dir.filePath(QStringLiteral("corrected.kvjx"));
        QVERIFY(TestSupport::WriteAll(path, content));
        // The same lambda checks the project after the first read and after the reopened save, so
        // both are held to identical rules. It has to return void, since QCOMPARE leaves it with a
        // plain return. The row's values are captured by reference and stay valid until the test
        // ends.
        const auto check = [&](const TrevaloProject& project) {
            SourceGroupsManager* groups = project.GetSourceGroupsManager();
            if (hfc >= 0)
            {
                const QList<QSharedPointer<MainArrayController>> arrays = groups->GetMainArrays(true);
                QCOMPARE(arrays.size(), 1);
                const QList<QSharedPointer<Loudspeaker>> cabinets = arrays.first()->GetAllLoudspeakers(false, false);
                QCOMPARE(cabinets.size(), 2);
                QCOMPARE(cabinets.at(0)->GetSwitch(2), hfc);
                QCOMPARE(cabinets.at(1)->GetSwitch(2), 2);
            }
            if (cabinetsPerPosition >= 0)
            {
                const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(true);
                QCOMPARE(subArrays.size(), 1);
                // The lowermost cabinet stands for its position, and the others of the stack are
                // its children. This is why the number of children is one less than the number of
                // cabinets: 3 - 1 = 2.
                const QList<QSharedPointer<Loudspeaker>> positions = subArrays.first()->GetLowermostLoudspeakers();
                QCOMPARE(positions.size(), 1);
                QCOMPARE(positions.first()->GetCabinetsPerSubArrayPosition(), cabinetsPerPosition);
                QCOMPARE(positions.first()->GetChildLoudspeakers().size(), cabinetsPerPosition - 1);
            }
        };
        ProjectFixture fixture;
        // A regular expression may match anywhere in the message, which allows for text around the
        // expected part. Escaping is needed because the warnings contain characters with a meaning
        // of their own, such as the brackets in "cabinet(s)" and full stops.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
        // The exact code is compared, because the caller must learn that something was changed. A
        // plain success would hide the correction, and an error would reject a file that can be
        // used.
        QVERIFY2(result.code == Trevalo::ReturnWarningResolved,
            qPrintable(QStringLiteral("%1: %2").arg(result.code).arg(result.message)));
        QVERIFY2(result.message.contains(warning), qPrintable(result.message));
        check(fixture.project);

        ProjectFixture reopened;
        SaveAndReopen(fixture, reopened, QStringLiteral("corrected"));
        check(reopened.project);
    }

    void cabinetsPerPositionIsBounded_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QString>("warning");
        // This builds the complete message for a count on a box, where 1 takes the place of the
        // refused number. A count on the array is worded differently, because it is left out and
        // not replaced, so that row writes its own text.
        const auto refused = [](const char* element, const char* count) {
            return QStringLiteral("The attribute \"CabinetsPerPosition\" of the element \"%1\" holds \"%2\", which "
                                  "is above 10; 1 is used instead.")
                .arg(QLatin1String(element), QLatin1String(count));
        };
        const int xmlProject = int(Reader::XmlProject);
        const int subArrayFile = int(Reader::SubArrayFile);
        // 11 is the first number above the limit of 10. The first box falls back to 1 and the
        // other two have 1 anyway, which makes 3 cabinets. The rows with 1000 and 100000 must give
        // the same result, however large the number.
        QTest::newRow("older project, 11 per box")
            << xmlProject << OlderProjectWithSubArray("9.4", {}, "CabinetsPerPosition=\"11\"") << 3
            << refused("Box", "11");
        QTest::newRow("older project, 1000 per box")
            << xmlProject << OlderProjectWithSubArray("9.4", {}, "CabinetsPerPosition=\"1000\"") << 3
            << refused("Box", "1000");
        QTest::newRow("older project, 100000 per box")
            << xmlProject << OlderProjectWithSubArray("9.4", {}, "CabinetsPerPosition=\"100000\"") << 3
            << refused("Box", "100000");
        QTest::newRow("current XML project, 20 per box")
            << xmlProject << OlderProjectWithSubArray("10.14.1", {}, "CabinetsPerPosition=\"20\"") << 3
            << refused("Box", "20");
        QTest::newRow("SUB-array file, 11 per box")
            << subArrayFile << SubArrayFile({}, "CabinetsPerPosition=\"11\"") << 3 << refused("Box", "11");
        // The array's own count is dropped, and the first box keeps its valid 2, so the result is
        // 2 + 1 + 1 = 4. This tells a dropped attribute from one replaced by 1 for every box,
        // which would give 3.
        QTest::newRow("SUB-array file, 11 per array")
            << subArrayFile << SubArrayFile("CabinetsPerPosition=\"11\"", "CabinetsPerPosition=\"2\"") << 4
            << QStringLiteral("The attribute \"CabinetsPerPosition\" of the element \"SubArray\" holds \"11\", "
                              "which is above 10; it is left out.");
        // A point-source group reads the same box attribute through its own import. Its single box
        // falls back to one cabinet, hence 1.
        QTest::newRow("point-source file, 11 per box")
            << int(Reader::PointSourceFile) << PointSourceFile({}, "CabinetsPerPosition=\"11\"") << 1
            << refused("Box", "11");
    }

    void cabinetsPerPositionIsBounded()
    {
        QFETCH(int, reader);
        QFETCH(QByteArray, content);
        QFETCH(int, cabinets);
        QFETCH(QString, warning);
        const QString path = m_dir.filePath(QStringLiteral("counts.") + SuffixOf(Reader(reader)));
        QVERIFY(TestSupport::WriteAll(path, content));
        ProjectFixture fixture;
        // Given as plain text, the message must match as a whole. That also fixes the replacement
        // value named in it, not just the fact that something was reported.
        QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(warning));
        QVERIFY(ReadInto(fixture.project, Reader(reader), path));
        // Counting all cabinets after the read shows that the refused number had no effect on the
        // stacks. The count after reopening shows that the save did not bring it back.
        QCOMPARE(CabinetCount(fixture.project), cabinets);

        ProjectFixture reopened;
        SaveAndReopen(fixture, reopened, QStringLiteral("counts"));
        QCOMPARE(CabinetCount(reopened.project), cabinets);
    }

    // A number that no setter takes (not finite, or outside what the setter
    // accepts) is replaced with a warning naming it, in every reader; the
    // project then saves, and the saved file opens with the same value.
    void numbersNoSetterTakesAreReplaced_data()
    {
        // "warning" starts at the quoted name, since the test itself puts "The attribute" or "The
        // column" before it. "probe" must be a key of Probes(), and "expected" is the value both
        // after the read and after reopening.
        QTest::addColumn<int>("reader");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<double>("expected");
        const int xmlProject = int(Reader::XmlProject);
        const int subArrayFile = int(Reader::SubArrayFile);
        QTest::newRow("older project, Temperature inf")
            << xmlProject << XmlProject("9.4", "Temperature=\"inf\"", {})
            << "\"Temperature\" of the element \"Trevalo\" holds \"inf\", which is no finite number; 293.16"
            << "temperature" << 293.16;
        // 0 is a finite number, so this row covers the lower limit and not the test for finite
        // values. It ends at the same 293.16 as the row with inf.
        QTest::newRow("current XML project, Temperature 0 K")
            << xmlProject << XmlProject("10.14.1", "Temperature=\"0\"", {})
            << "\"Temperature\" of the element \"Trevalo\" holds \"0\", which is not above 0; 293.16"
            << "temperature" << 293.16;
        QTest::newRow("current XML project, Humidity nan")
            << xmlProject << XmlProject("10.14.1", "Humidity=\"nan\"", {})
            << "\"Humidity\" of the element \"Trevalo\" holds \"nan\""
            << "humidity" << 60.0;
        QTest::newRow("older project, FrequencyHigh nan")
            << xmlProject << XmlProject("9.4", "FrequencyHigh=\"nan\"", {})
            << "\"FrequencyHigh\" of the element \"Trevalo\" holds \"nan\""
            << "mapping frequency" << 4000.0;
        // A finite number that is too large moves to the nearest limit, here from 99 to 24, while
        // the rows with nan or inf end at a fixed replacement value.
        QTest::newRow("older project, SignalLevel beyond its range")
            << xmlProject << XmlProject("9.4", "SignalLevel=\"99\"", {})
            << "\"SignalLevel\" of the element \"Trevalo\" holds \"99\", which is above 24; 24"
            << "signal level" << 24.0;
        QTest::newRow("older project, SUB-array Delay nan")
            << xmlProject << OlderProjectWithSubArray("9.4", "Delay=\"nan\"", {})
            << "\"Delay\" of the element \"SubArray\" holds \"nan\""
            << "SUB-array delay" << 0.0;
        QTest::newRow("SUB-array file, Delay nan") << subArrayFile << SubArrayFile("Delay=\"nan\"", {})
                                                   << "\"Delay\" of the element \"SubArray\" holds \"nan\""
                                                   << "SUB-array delay" << 0.0;
        QTest::newRow("SUB-array file, NominalDispersionAngle inf")
            << subArrayFile << SubArrayFile("NominalDispersionAngle=\"inf\"", {})
            << "\"NominalDispersionAngle\" of the element \"SubArray\" holds \"inf\""
            << "SUB-array dispersion angle" << 0.0;
        // Only x is bad in this point. The element reaches the group through the children
        // argument, which puts it before the boxes.
        QTest::newRow("SUB-array file, TestPoint x nan")
            << subArrayFile << SubArrayFile({}, {}, "<TestPoint x=\"nan\" y=\"20\" z=\"0\"/>")
            << "\"x\" of the element \"TestPoint\" holds \"nan\""
            << "SUB-array test point x" << 0.0;
        QTest::newRow("SUB-array file, box Level inf")
            << subArrayFile << SubArrayFile({}, "Level=\"inf\"") << "\"Level\" of the element \"Box\" holds \"inf\""
            << "cabinet level" << 0.0;
        // 12 lies above the limit of 6 and becomes 6, whereas the inf in the row before becomes 0.
        // Together the two rows tell limiting from replacing for the same attribute.
        QTest::newRow("SUB-array file, box Level beyond its range")
            << subArrayFile << SubArrayFile({}, "Level=\"12\"")
            << "\"Level\" of the element \"Box\" holds \"12\", which is above 6; 6"
            << "cabinet level" << 6.0;
        // The expected value is the constant of the Loudspeaker class instead of a literal, so the
        // row follows along if the smallest delay is ever changed.
        QTest::newRow("older project, box Delay nan")
            << xmlProject << OlderProjectWithSubArray("9.4", {}, "Delay=\"nan\"")
            << "\"Delay\" of the element \"Box\" holds \"nan\""
            << "cabinet delay" << Loudspeaker::MinimumDelay;
        // PointSourceFile() writes no Origin, so the row adds one before the end of the box. It
        // gives x alone; y and z are absent from the element.
        QTest::newRow("point-source file, box Origin x -inf")
            << int(Reader::PointSourceFile)
            << PointSourceFile({}, {}).replace("/></Box>", "/><Origin x=\"-inf\"/></Box>")
            << "\"x\" of the element \"Origin\" holds \"-inf\""
            << "cabinet x" << 0.0;
        QTest::newRow("point-source file, spacing rotationAngle nan")
            << int(Reader::PointSourceFile) << PointSourceFile("rotationAngle=\"nan\"", {})
            << "\"rotationAngle\" of the element \"EquallySpacingParameters\" holds \"nan\""
            << "spacing rotation" << 0.0;
        QTest::newRow("main-array file, HorizontalAiming nan")
            << int(Reader::MainArrayFile) << MainArrayFile("HorizontalAiming=\"nan\"")
            << "\"HorizontalAiming\" of the element \"MainArray\" holds \"nan\""
            << "array aiming" << 0.0;
        QTest::newRow("venue file, ListenerHeight nan")
            << int(Reader::VenueFile) << VenueFile("ListenerHeight=\"nan\"")
            << "\"ListenerHeight\" of the element \"RoomObject\" holds \"nan\""
            << "listener height" << 0.0;
        // 1e308 is still a finite double, so a test for finite values alone would let it through.
        // The limit of 1800 stops it, and the element's origin must then lie exactly there.
        QTest::newRow("venue file, Origin x beyond the venue")
            << int(Reader::VenueFile) << VenueFile({}).replace("><P1 ", "><Origin x=\"1e308\" y=\"0\" z=\"0\"/><P1 ")
            << "\"x\" of the element \"Origin\" holds \"1e308\", which is above 1800; 1800"
            << "venue element x" << 1800.0;
        // Turned in radians, 1e308 degrees overflow: the geometry would be
        // nan, drawn as nothing and saved as "nan".
        QTest::newRow("venue file, Rotation z 1e308")
            << int(Reader::VenueFile) << VenueFile({}).replace("><P1 ", "><Rotation x=\"0\" y=\"0\" z=\"1e308\"/><P1 ")
            << "\"z\" of the element \"Rotation\" holds \"1e308\""
            << "venue corners finite" << 1.0;
        // For these rows "content" is SQL that WriteChangedProjectFile() runs on a saved project.
        // The venue has one element, so an UPDATE without WHERE changes just that one. The loops
        // spell the number "1e308" for SQL but "1e+308" for the warning, which is how it is
        // printed there; the replace() of "e" by "e+" makes up for the difference.
        const int projectFile = int(Reader::ProjectFile);
        // Every coordinate of an element's row and of its points, as far
        // as a double goes: the project file's reader keeps them within
        // the bounds the XML reader keeps, and the geometry finite.
        for (const char* column :
            {"OriginX", "OriginY", "OriginZ", "RotationX", "RotationY", "RotationZ", "ScaleX", "ScaleY", "ScaleZ"})
            for (const char* value : {"1e308", "-1e308"})
                QTest::addRow("project file, venue %s %s", column, value)
                    << projectFile << "UPDATE VenueObjects SET " + QByteArray(column) + " = " + value
                    << "\"" + QString::fromLatin1(column) + "\" of the venue element \"Floor\" holds "
                        + QString::fromLatin1(value).replace(QLatin1String("e"), QLatin1String("e+"))
                        + ", outside what it may hold"
                    << "venue corners finite" << 1.0;
        // The WHERE clause limits the change to one corner and leaves the others as saved. Each of
        // the three coordinates gets its own row, so a coordinate that is not checked shows up by
        // name.
        for (const char* column : {"X", "Y", "Z"})
            QTest::addRow("project file, venue corner %s 1e308", column)
                << projectFile << "UPDATE VenueObjectPoints SET " + QByteArray(column) + " = 1e308 WHERE PointIndex = 1"
                << "\"" + QString::fromLatin1(column) + "\" of the venue element \"Floor\" holds 1e+308, outside"
                << "venue corners finite" << 1.0;
        // SQL has no literal for NaN, so the value is written as the text 'nan'. The expected 0
        // also differs from the other rows for this column, where the number was finite but too
        // large.
        QTest::newRow("project file, venue OriginX nan")
            << projectFile << QByteArray("UPDATE VenueObjects SET OriginX = 'nan'")
            << "\"OriginX\" of the venue element \"Floor\" holds \"nan\", which is no finite number; 0"
            << "venue element x" << 0.0;
        // 9e999 is beyond the range of a double, and SQLite reads such a literal as infinity. This
        // is the way to store a real infinity in a column, here a negative one.
        QTest::newRow("project file, venue ListenerHeight -inf")
            << projectFile << QByteArray("UPDATE VenueObjects SET ListenerHeight = -9e999")
            << "\"ListenerHeight\" of the venue element \"Floor\" holds \"-inf\""
            << "listener height" << 0.0;
        QTest::newRow("project file, venue corner 9e999")
            << projectFile << QByteArray("UPDATE VenueObjectPoints SET X = 9e999 WHERE PointIndex = 1")
            << "\"X\" of the venue element \"Floor\" holds \"inf\", which is no finite number; 0"
            << "venue corners finite" << 1.0;
        // A word in place of a number must be handled like a number that is not finite: it is
        // named in the warning, and the corner still ends up with usable coordinates.
        QTest::newRow("project file, venue corner text")
            << projectFile << QByteArray("UPDATE VenueObjectPoints SET Y = 'far' WHERE PointIndex = 2")
            << "\"Y\" of the venue element \"Floor\" holds \"far\""
            << "venue corners finite" << 1.0;
    }

    void numbersNoSetterTakesAreReplaced()
    {
        QFETCH(int, reader);
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QFETCH(QString, probe);
        QFETCH(double, expected);
        // value() returns an empty function for an unknown key. The check after it turns a
        // misspelt probe into a clear test failure, where calling an empty std::function would
        // throw.
        const auto read = Probes().value(probe);
        QVERIFY(read);
        const QString path = m_dir.filePath(QStringLiteral("numbers.") + SuffixOf(Reader(reader)));
        const bool projectFile = Reader(reader) == Reader::ProjectFile;
        // The same column holds two kinds of data: SQL to run on a saved project for the project
        // file, and the complete file contents for the XML readers.
        QVERIFY(projectFile ? WriteChangedProjectFile(path, content) : TestSupport::WriteAll(path, content));
        ProjectFixture fixture;
        // The pattern is tied to the start of the message, so the warning must begin by naming the
        // kind of value, a column or an attribute. The rest is escaped, because it holds full
        // stops and, for the project file, plus signs as in "1e+308".
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression((projectFile ? QStringLiteral("^The column ") : QStringLiteral("^The attribute "))
                + QRegularExpression::escape(warning)));
        QVERIFY(ReadInto(fixture.project, Reader(reader), path));
        QCOMPARE(read(fixture.project), expected);

        ProjectFixture reopened;
        SaveAndReopen(fixture, reopened, QStringLiteral("numbers"));
        // No warning is announced for this second read. The corrected value itself was saved, so
        // it must come back unchanged and need no further correction.
        QCOMPARE(read(reopened.project), expected);
    }

    // Every column of the curved planes' own rows, as far as a double
    // goes: the project file's reader keeps each within the bounds the XML
    // reader keeps it, and the planes' geometry finite.
    void curvedPlaneColumnsAreBounded_data()
    {
        // The two tables share the names of these eight columns, so one loop makes 16 rows. Each
        // row changes one column of one table, which leaves no doubt about which value was not
        // kept in bounds.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const char* column :
            {"StartAngle", "SpanAngle", "InnerA", "InnerB", "InnerZ", "OuterA", "OuterB", "OuterZ"})
        {
            QTest::addRow("circular %s", column)
                << QStringLiteral("VenueObjectsCircular") << QString::fromLatin1(column);
            QTest::addRow("ellipsoidal %s", column)
                << QStringLiteral("VenueObjectsEllipsoidal") << QString::fromLatin1(column);
        }
    }
    void curvedPlaneColumnsAreBounded()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QString path = m_dir.filePath(QStringLiteral("curved.kvpr"));
        QFile::remove(path);
        {
            // Both planes are in every file, although a row changes only one of the two tables.
            // They keep the geometry they were created with, so the changed column is the only
            // unusual value.
            ProjectFixture fixture;
            VenueManager* venue = fixture.project.GetVenueManager();
            venue->CreateCircularPlane(nullptr)->SetName(QStringLiteral("Arc"));
            venue->CreateEllipsoidalPlane(nullptr)->SetName(QStringLiteral("Oval"));
            QVERIFY(!fixture.project.WriteToFile(path).IsError());
        }
        {
            // The block closes the SQL access before the project reads the file. Table and column
            // are inserted as text because SQL allows bound parameters for values only, not for
            // names.
            TestSupport::SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("UPDATE %1 SET %2 = 1e308").arg(table, column)));
        }
        ProjectFixture fixture;
        // Either plane may be named, as the row decides which table is changed. The plus sign is
        // escaped by hand here, since the pattern as a whole is a regular expression and cannot be
        // passed through escape().
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The column \"%1\" of the venue element \"(Arc|Oval)\" holds "
                                              "1e\\+308, outside what it may hold")
                                   .arg(column)));
        QVERIFY(ReadInto(fixture.project, Reader::ProjectFile, path));
        // Both planes must still be there: an element with a bad column is corrected and not
        // dropped. The count also makes sure that the check of the corners after it covers the
        // changed plane.
        QCOMPARE(fixture.project.GetVenueManager()->GetRoomObjects(false, false).size(), 2);
        QCOMPARE(Probes().value(QStringLiteral("venue corners finite"))(fixture.project), 1.0);
    }
};

// This main function creates a QCoreApplication, so the tests run without a display. The .moc file
// has to be included below because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestXmlReaders)
#include "tst_xmlreaders.moc"
