/*
 * Runs Qt Test cases against the behaviour that source groups share, mostly through
 * PointSourceGroup and in places through SubArray, and against the LoudspeakerList that holds
 * cabinets. A case builds what it needs in its own body, so no case relies on what another one
 * left behind. Signals are counted with spies that are attached after the setup, so construction
 * and preparation do not show up in the counts. The database cases create a project file, hold a
 * ProjectDatabaseConnection open while the group writes or reads by connection name, and look at
 * the rows through SqlFile. The XML and file cases feed elements to the group and compare its
 * values before and after.
 */
#include "../plugins/TestSeriesPlugin.h"
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"
#include "../support/RemoteDriverFixture.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/LoudspeakerList.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

using TestSupport::CreateProjectFile;
using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// The speaker id of a cabinet without a model.
constexpr int NoSpeakerId = -1;

// A point-source group that counts how often it is asked to rename its
// amplifiers.
class CountingGroup : public PointSourceGroup
{
public:
    using PointSourceGroup::PointSourceGroup;

    // The inherited method is not called from here, so a counted request renames nothing. That
    // keeps the count independent of which amplifiers the project holds. A request made while the
    // base class is still being constructed would not arrive here, because virtual calls in a
    // constructor do not reach the derived class yet.
    void NameAmplifiers(bool renameAll) const override
    {
        Q_UNUSED(renameAll)
        ++namings;
    }

    // Mutable because the counting override is const. It starts at 0 for each group, so a test can
    // compare it with the exact number of requests since construction.
    mutable int namings = 0;
};

// The project's own connection name (a static of another file: read it
// when needed, not at start-up).
QString ProjectConnection()
{
    return TrevaloProject::ProjectDatabaseConnectionName;
}

// The addresses the cabinets' channels stand on, in list order.
QStringList Addresses(const SourceGroup_Abstract& group)
{
    // Gives one text per cabinet, so a whole hand-out of addresses can be compared in one step. A
    // cabinet on subnet 1, device 2, channel 1 becomes "1.2/1".
    QStringList addresses;
    for (const QSharedPointer<Loudspeaker>& cabinet : group.GetAllLoudspeakers(true, false))
    {
        // The channel pointer is used without a check, so this helper is for groups in which each
        // listed cabinet is patched. A cabinet added with a null channel must not be in the group
        // when it is called.
        const RemoteAddress address = cabinet->GetAmplifierOutputChannel()->GetRemoteAddress();
        addresses.append(QStringLiteral("%1.%2/%3")
                             .arg(address.GetRemoteId().subnet())
                             .arg(address.GetRemoteId().device())
                             .arg(address.GetChannel()));
    }
    return addresses;
}

// A point-source group of the fixture's project with cabinets on the
// channels of amplifiers of four channels each.
struct AmplifierFixture
{
    AmplifierFixture() : group(&project.application, project.project.GetProjectServiceProvider())
    {
        // The driver database lists the default amplifier model for the
        // cabinets.
        group.SetPossibleAmplifierTypes({QStringLiteral("Osprey")});
        // A channel's default speaker id is a one-way speaker.
        remoteDriver.AddSpeaker(AmplifierOutputChannel::DefaultSpeakerId, 0);
        // The group reads its possible models again when its cabinets
        // change: the fixture's cabinets have no model (speaker id -1).
        remoteDriver.AddPossibleAmplifier(Trevalo::DeviceModelOsprey, NoSpeakerId);
    }

    // The amplifier gets channels 1 to 4 and its remote id before the manager receives it, so the
    // manager never sees it half set up. The caller gets a plain pointer for further settings and
    // must not delete it. The device model is left at its default; tests that need another one set
    // it afterwards.
    Amplifier* AddAmplifier(const RemoteId& remoteId, Amplifier::DeviceInputMode inputType = Amplifier::InputModeAnalog)
    {
        auto* amplifier = new Amplifier(&project.application, project.project.GetProjectServiceProvider());
        for (uint channel = 1; channel <= 4; ++channel)
            amplifier->AddOutputChannel(channel);
        amplifier->SetRemoteId(remoteId);
        amplifier->SetInputType(inputType, false);
        project.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(amplifier);
        return amplifier;
    }

    // A null channel is allowed and gives an unpatched cabinet. Otherwise the channel is marked
    // used and set on the cabinet first, and the cabinet joins the group last, so the group
    // receives it already patched. Two calls with the same channel make two cabinets share it,
    // which sharedChannelGetsAChannelOfItsOwn relies on.
    QSharedPointer<Loudspeaker> AddCabinet(AmplifierOutputChannel* channel)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group.GetUniqueId(), &project.application, project.project.GetProjectServiceProvider());
        // The amplifiers manager marks a channel used when a cabinet takes it.
        if (channel)
            channel->SetUnused(false);
        cabinet->SetAmplifierChannel(channel);
        group.AddLoudspeaker(cabinet);
        return cabinet;
    }

    // The output-mode checks of the used channels read it.
    TestSupport::RemoteDriverFixture remoteDriver;
    // The order of these members matters. The group's constructor takes the application and
    // services of the project, so the project must be declared before the group. Members are
    // destroyed in reverse, so the group goes first, then the project, and the driver fixture
    // outlives both.
    ProjectFixture project;
    PointSourceGroup group;
};

// A series of two cabinet models, made in the test process.
TestSeriesTable AlphaTable()
{
    // The two paths are joined from adjacent string literals at compile time, so
    // TREVALO_TEST_SOURCE_DIR must be defined as a string literal. The table only names the files;
    // a TestSeriesPlugin built from it supplies the cabinets that a Box element asks for by name.
    TestSeriesTable table;
    table.name = QStringLiteral("Alpha");
    table.descriptorFiles = QStringList{QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../plugins/data/TestAlpha_Top.json"),
        QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../plugins/data/TestAlpha_SharedSub.json")};
    return table;
}

} // namespace

// Qt Test finds the cases as private slots and runs them in the order of declaration. A slot whose
// name ends in "_data" runs before the slot of the same name and fills a table; the case then runs
// once per row and takes its values with QFETCH, whose names and types must match the columns. A
// failed QCOMPARE or QVERIFY returns from the slot at once, so later lines may rely on the checks
// above them.
class tst_SourceGroupBase : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first case. Signal spies keep arguments as QVariant and tables carry
    // types such as Point, so the types have to be known to the meta-type system before a spy or a
    // column uses them.
    void initTestCase() { TestSupport::RegisterSourceGroupMetaTypes(); }

    // Up to 20 characters a name is kept. A longer one becomes its first 8 characters, three dots
    // and its last 8, which makes 19. The 21 letters A to U thus give "ABCDEFGH", "..." and
    // "NOPQRSTU". The rows with 20 and 21 characters hold both sides of the limit.
    void nameIsShortenedInTheMiddle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("exactly 20 characters")
            << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        QTest::newRow("21 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")
                                       << QStringLiteral("ABCDEFGH...NOPQRSTU");
        QTest::newRow("30 characters") << QStringLiteral("Left hang main array stage 123")
                                       << QStringLiteral("Left han...tage 123");
        QTest::newRow("short") << QStringLiteral("Fills") << QStringLiteral("Fills");
    }
    void nameIsShortenedInTheMiddle()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        ProjectFixture fixture;
        CountingGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        // The signal must carry the shortened name rather than the one passed in, and each
        // accepted change must ask for the amplifiers to be renamed exactly once.
        QSignalSpy changed(&group, &SourceGroup_Abstract::NameChanged);

        group.SetName(name);
        QCOMPARE(group.GetName(), stored);
        QVERIFY(group.GetName().size() <= SourceGroup_Abstract::GetMaxNameLength());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), stored);
        QCOMPARE(group.namings, 1);

        // The same name again changes nothing and renames nothing.
        group.SetName(name);
        // The call above passed the full name again, not the stored one. For the 21-letter row
        // that text differs from the stored "ABCDEFGH...NOPQRSTU", so the group has to compare
        // after shortening; a comparison with the raw argument would signal and rename a second
        // time.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(group.namings, 1);
    }

    // The limit applies to each coordinate, not to the distance. The first row moves 0.9 mm along
    // all three axes, about 1.56 mm in a straight line, and is still ignored. In the second row y
    // alone reaches 1 mm, and then the whole point is taken, including the 0.4 mm in z.
    void originMovesOnlyByOneMillimetreOrMore_data()
    {
        QTest::addColumn<Point>("target");
        QTest::addColumn<Point>("stored");
        const Point start(1.0, 2.0, 3.0);
        QTest::newRow("0.9 mm in every coordinate") << Point(1.0009, 2.0009, 3.0009) << start;
        QTest::newRow("1 mm in one coordinate") << Point(1.0, 2.001, 3.0004) << Point(1.0, 2.001, 3.0004);
        QTest::newRow("far away") << Point(-4.0, 5.5, 0.0) << Point(-4.0, 5.5, 0.0);
    }
    void originMovesOnlyByOneMillimetreOrMore()
    {
        QFETCH(Point, target);
        QFETCH(Point, stored);
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        // Gives each row the same known start, and does so before the spy exists.
        group.SetOrigin(Point(1.0, 2.0, 3.0));
        QSignalSpy modified(&group, &SourceGroup_Abstract::Modified);

        group.SetOrigin(target);
        // QCOMPARE allows doubles only a tiny relative difference, far below 0.9 mm, so a step
        // that was wrongly taken would be noticed. The coordinates are compared one by one to show
        // that the point is taken or refused as a whole.
        QCOMPARE(group.GetOrigin().x(), stored.x());
        QCOMPARE(group.GetOrigin().y(), stored.y());
        QCOMPARE(group.GetOrigin().z(), stored.z());
        // This holds for the rows that move as well: SetOrigin does not announce a new origin
        // through Modified. Code that has to follow the origin cannot rely on that signal.
        QCOMPARE(modified.count(), 0);
    }

    void originIsLimitedToTheWorldAndMovedBySmallStepsNotAtAll()
    {
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        // The check only asks for a value below 5000, so it pins down that the origin is limited
        // but not where the limit lies.
        group.SetOriginX(5000.0);
        QVERIFY(group.GetOrigin().x() < 5000.0);
        group.SetOrigin(Point(1.0, 1.0, 1.0));
        // MoveOrigin adds to the present origin. The 0.5 mm step is below the limit and is
        // dropped, so x stays at 1.0. The second move takes y from 1.0 to 0.5 and z from 1.0 to
        // 1.25.
        group.MoveOrigin(Point(0.0005, 0.0, 0.0));
        QCOMPARE(group.GetOrigin().x(), 1.0);
        group.MoveOrigin(Point(0.0, -0.5, 0.25));
        QCOMPARE(group.GetOrigin().y(), 0.5);
        QCOMPARE(group.GetOrigin().z(), 1.25);
    }

    void functionGroupJoinsSwitchesAndLeaves()
    {
        ProjectFixture fixture;
        FunctionGroupsManager* functionGroups = fixture.project.GetFunctionGroupsManager();
        QVERIFY(functionGroups);
        // The function groups are created with new, handed to the manager and not deleted here.
        // Their pointers serve below to tell which group the signals name.
        auto* main = new FunctionGroup(QStringLiteral("Main"));
        auto* fills = new FunctionGroup(QStringLiteral("Fills"));
        functionGroups->AddFunctionGroup(main);
        functionGroups->AddFunctionGroup(fills);
        SubArray group(&fixture.application, fixture.project.GetProjectServiceProvider());
        QSignalSpy changed(&group, &SourceGroup_Abstract::FunctionGroupChanged);
        QSignalSpy modified(&group, &SourceGroup_Abstract::Modified);

        // A new project holds the predefined groups before these two.
        group.SetFunctionGroup(functionGroups->GetFunctionGroupNumber(main));
        QCOMPARE(group.GetFunctionGroup(), main);
        QCOMPARE(changed.count(), 1);
        // The first argument of the signal is the function group that was left and the second the
        // one that was joined. On the first joining there was none, so the first argument is null.
        QCOMPARE(changed.at(0).at(0).value<FunctionGroup*>(), nullptr);
        QCOMPARE(modified.count(), 1);

        // One more than the number of groups lies past the last one whether the numbers start at 0
        // or at 1. Such a number is ignored: the group stays in "Main" and no signal is sent,
        // rather than the membership being cleared.
        const int beyondTheLast = functionGroups->GetFunctionGroups().size() + 1;
        group.SetFunctionGroup(beyondTheLast);
        QCOMPARE(group.GetFunctionGroup(), main);
        QCOMPARE(changed.count(), 1);

        group.SetFunctionGroup(fills);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).value<FunctionGroup*>(), main);
        QCOMPARE(changed.at(1).at(1).value<FunctionGroup*>(), fills);

        // A SUB array may join "SUB array" but not "Main system".
        fills->SetMode(FunctionGroup::FunctionGroupModeSubArray);
        QCOMPARE(group.GetFunctionGroup(), fills);
        // The test does not touch the source group here. The group follows the mode of the
        // function group it is in and leaves by itself when the new mode does not admit it. Unlike
        // a removal, this sends FunctionGroupChanged with the left group as first argument.
        fills->SetMode(FunctionGroup::FunctionGroupModeMainSystem);
        QCOMPARE(group.GetFunctionGroup(), nullptr);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(2).at(0).value<FunctionGroup*>(), fills);

        // A removed function group is let go without a signal.
        group.SetFunctionGroup(main);
        // Taken after joining "Main" again, so the signal of that joining is part of the starting
        // count and just the removal is measured.
        const int before = changed.count();
        functionGroups->RemoveFunctionGroup(main);
        QCOMPARE(group.GetFunctionGroup(), nullptr);
        QCOMPARE(changed.count(), before);
    }

    void copySharesTheIdAndKeepsItsOwnRemoteId()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        auto* functionGroup = new FunctionGroup(QStringLiteral("Main"));
        fixture.project.GetFunctionGroupsManager()->AddFunctionGroup(functionGroup);
        PointSourceGroup original(&fixture.application, services);
        original.SetName(QStringLiteral("Front fills"));
        original.SetColor(Qt::red);
        original.SetOrigin(Point(1.0, 2.0, 0.5));
        original.SetFunctionGroup(functionGroup);
        original.SetDefaultRemoteId(RemoteId(3, 7));
        PointSourceGroup copy(&fixture.application, services);
        // Both values of the copy are kept before the assignment, because afterwards the copy's
        // former unique id can no longer be asked for. The remote id must survive the assignment
        // although the original was set to 3.7.
        const RemoteId ownRemoteId = copy.GetDefaultRemoteId();
        const quint64 ownId = copy.GetUniqueId();

        copy = original;
        QCOMPARE(copy.GetUniqueId(), original.GetUniqueId());
        QCOMPARE(copy.GetName(), QStringLiteral("Front fills"));
        QCOMPARE(copy.GetColor(), QColor(Qt::red));
        QCOMPARE(copy.GetOrigin().y(), 2.0);
        // The function group is not copied along, although the original is a member of "Main".
        // Whoever copies a group has to join it again.
        QCOMPARE(copy.GetFunctionGroup(), nullptr);
        QCOMPARE(copy.GetDefaultRemoteId(), ownRemoteId);
        // The manager counts the users of each id. After the assignment two groups hold the
        // original's id, so its count is 2, and the id the copy was created with has been given
        // back and is no longer listed.
        const auto ids = services->GetUniqueIdManager()->GetUniqueId(Trevalo::DataTypeSourceGroup);
        QCOMPARE(ids.value(original.GetUniqueId()), 2);
        QVERIFY(!ids.contains(ownId));

        // Either one leaving the project leaves the id to the other.
        copy.ClearUniqueIds();
        // Clearing the copy's ids lowers the count from 2 to 1, so the id is still in use by the
        // original. The copy itself is left with 0, the value that stands for no id.
        QVERIFY(services->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeSourceGroup, original.GetUniqueId()));
        QCOMPARE(copy.GetUniqueId(), quint64(0));
    }

    void groupWithoutApplicationStaysUnregistered()
    {
        // With neither application nor services there is no manager to give out an id or to look
        // up function group 3. The setters must accept that: name and origin are stored in the
        // group itself, while the function group stays null.
        PointSourceGroup group(nullptr, nullptr);
        QCOMPARE(group.GetUniqueId(), quint64(0));
        group.SetName(QStringLiteral("Alone"));
        group.SetOrigin(Point(1.0, 0.0, 0.0));
        group.SetFunctionGroup(3);
        QCOMPARE(group.GetName(), QStringLiteral("Alone"));
        QCOMPARE(group.GetFunctionGroup(), nullptr);
    }

    void balloonDataFlagsFollowTheCabinets()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        auto cabinet = QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services);
        group.AddLoudspeaker(cabinet);
        // The cabinet is already in the group, yet the first check below still counts one change
        // of the "without" flag. Adding a cabinet therefore does not update the flags;
        // CheckLoudspeakersForBalloonData does, and it signals a flag just when its value changes.
        QSignalSpy with(&group, &SourceGroup_Abstract::ContainsLoudspeakersWithBalloonDataChanged);
        QSignalSpy without(&group, &SourceGroup_Abstract::ContainsLoudspeakersWithoutBalloonDataChanged);
        QSignalSpy unmuted(&group, &SourceGroup_Abstract::ContainsUnmutedLoudspeakersWithoutBalloonDataChanged);

        // A cabinet without a descriptor has no balloon data.
        group.CheckLoudspeakersForBalloonData();
        QVERIFY(!group.ContainsLoudspeakersWithBalloonData());
        QVERIFY(group.ContainsLoudspeakersWithoutBalloonData());
        QVERIFY(group.ContainsUnmutedLoudspeakersWithoutBalloonData());
        QCOMPARE(with.count(), 0);
        QCOMPARE(without.count(), 1);
        QCOMPARE(unmuted.count(), 1);

        // Muting affects only the flag for unmuted cabinets. It goes back to false and signals a
        // second time, while the general "without" flag stays true and keeps its count of 1.
        cabinet->SetMute(true);
        group.CheckLoudspeakersForBalloonData();
        QVERIFY(!group.ContainsUnmutedLoudspeakersWithoutBalloonData());
        QCOMPARE(unmuted.count(), 2);
        QCOMPARE(without.count(), 1);

        // Without cabinets every flag is cleared; only the set one signals.
        group.RemoveLoudspeaker(cabinet, true);
        group.CheckLoudspeakersForBalloonData();
        QVERIFY(!group.ContainsLoudspeakersWithoutBalloonData());
        // The "without" flag falls from true to false and reaches 2 signals. The unmuted flag was
        // already false since the muting, so it stays at 2, and the "with" flag never rose, so it
        // stays at 0.
        QCOMPARE(without.count(), 2);
        QCOMPARE(without.at(1).at(0).toBool(), false);
        QCOMPARE(unmuted.count(), 2);
        QCOMPARE(with.count(), 0);
    }

    void initializeAsksChannelsForUnpatchedCabinetsOnly()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        auto* amplifier = new Amplifier(&fixture.application, services);
        amplifier->AddOutputChannel(1);
        fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(amplifier);
        PointSourceGroup group(&fixture.application, services);
        auto patched = QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services);
        // The channel is set before the cabinet joins the group, so when Initialize runs just one
        // of the two cabinets lacks a channel. A request for the patched one would raise the count
        // to 2.
        patched->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        auto unpatched = QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services);
        group.AddLoudspeaker(patched);
        group.AddLoudspeaker(unpatched);
        QSignalSpy needed(&group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker);
        QSignalSpy reset(&group, &SourceGroup_Abstract::Reset);

        group.Initialize();
        QCOMPARE(needed.count(), 1);
        QCOMPARE(needed.at(0).at(0).value<Loudspeaker*>(), unpatched.data());
        // The request also names the amplifier model wanted for the cabinet. The group's model was
        // not set in this test, so this is the default model of a new group. Nothing answers the
        // signal here, and Reset is still sent once.
        QCOMPARE(needed.at(0).at(1).value<Trevalo::DeviceModel>(), Trevalo::DeviceModelOsprey);
        QCOMPARE(reset.count(), 1);
    }

    void riggingChainRunsFromTheLastCabinetToTheFirst()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < 3; ++i)
        {
            cabinets.append(QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services));
            group.AddLoudspeaker(cabinets.last());
        }
        // The links are raw pointers between the cabinets and follow the list backwards. With
        // three cabinets the last leads to the second and the second to the first: "next" of
        // cabinet 1 is cabinet 0, and "previous" of cabinet 0 is cabinet 1. Both ends of the chain
        // are null.
        group.CalculateRiggingList();
        QCOMPARE(cabinets.at(0)->GetNextObject(), nullptr);
        QCOMPARE(cabinets.at(0)->GetPreviousObject(), cabinets.at(1).data());
        QCOMPARE(cabinets.at(1)->GetNextObject(), cabinets.at(0).data());
        QCOMPARE(cabinets.at(2)->GetPreviousObject(), nullptr);
    }

    // --- project-file rows --------------------------------------------------------------------------

    // A group in a function group writes one membership row per cabinet,
    // which the reader joins with the function group's row.
    void functionGroupMembershipIsWrittenPerCabinet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("members.kvpr"));
        AmplifierFixture fixture;
        // The project's tables have to exist before the group writes into them.
        QVERIFY(CreateProjectFile(fixture.project, path));
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(1, 4));
        const QSharedPointer<Loudspeaker> first = fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        const QSharedPointer<Loudspeaker> second = fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(2));
        FunctionGroupsManager* functionGroups = fixture.project.project.GetFunctionGroupsManager();
        functionGroups->AddFunctionGroup(new FunctionGroup(QStringLiteral("Main")));
        auto* fills = new FunctionGroup(QStringLiteral("Fills"));
        functionGroups->AddFunctionGroup(fills);
        fixture.group.SetFunctionGroup(fills);
        // Asked from the manager rather than written as a number, because a new project already
        // holds predefined groups before the two added here.
        const int number = functionGroups->GetFunctionGroupNumber(fills);
        {
            // The block limits the life of the connection: it is gone before SqlFile opens the
            // same file below. ProjectConnection() gives the name under which the group finds the
            // open database.
            ProjectDatabaseConnection connection(path);
            QVERIFY(connection.IsOpen());
            // The group's own rows; its cabinets have no model to write.
            QCOMPARE(
                fixture.group.SourceGroup_Abstract::Write(ProjectConnection(), false), fixture.group.GetUniqueId());
        }
        SqlFile file(path);
        // The ids are joined into one text per row and sorted by cabinet. The expected list uses
        // the smaller id first, so the test does not depend on the order in which ids are handed
        // out. With group number 4 and cabinets 11 and 12 the rows would be "4:11" and "4:12".
        QCOMPARE(file.Rows(QStringLiteral("SELECT FunctionGroupId || ':' || CabinetId FROM FunctionGroupsPatch "
                                          "ORDER BY CabinetId")),
            (QStringList{QStringLiteral("%1:%2").arg(number).arg(qMin(first->GetUniqueId(), second->GetUniqueId())),
                QStringLiteral("%1:%2").arg(number).arg(qMax(first->GetUniqueId(), second->GetUniqueId()))}));
    }

    void rowsCarryTheBaseValuesAndNeutralKindColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.kvpr"));
        ProjectFixture fixture;
        QVERIFY(CreateProjectFile(fixture, path));
        const auto services = fixture.project.GetProjectServiceProvider();
        auto group = QSharedPointer<PointSourceGroup>::create(&fixture.application, services);
        // The quotes and the semicolon would break or end a statement if the name were pasted into
        // the SQL text. Reading it back unchanged shows that it travels as a value. With 15
        // characters it is also short enough not to be cut.
        group->SetName(QStringLiteral("Delay 'A'; DROP"));
        group->SetOrigin(Point(1.5, -2.0, 0.25));
        group->SetDefaultRemoteId(RemoteId(2, 9));
        group->SetShowInCollisionView(false);
        group->SetLinkMode(Trevalo::LinkModeSymmetrical);
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(group);

        {
            ProjectDatabaseConnection connection(path);
            QVERIFY(connection.IsOpen());
            QCOMPARE(group->Write(ProjectConnection(), false), group->GetUniqueId());
        }
        SqlFile file(path);
        // A new point-source group is symmetric.
        QCOMPARE(file.Value(QStringLiteral("SELECT Type, Name, OrderIndex, NextSourceGroupId, BeamcraftEnable, "
                                           "TiltmarkId, LinkMode, Symmetric, Mounting, RelativeDelay IS NULL FROM "
                                           "SourceGroups")),
            QStringLiteral("2|Delay 'A'; DROP|0|0|0|0|1|1|1|1"));
        // System is selected twice because NULL and an empty text would print alike. The leading 0
        // says that the column is not NULL. BoxType is the opposite case: its "IS NULL" gives 1.
        // Origin 1.5, -2, 0.25 and remote id 2.9 are the values set above.
        QCOMPARE(file.Value(QStringLiteral("SELECT System IS NULL, System, ShowRigging, OriginX, OriginY, OriginZ, "
                                           "DefaultRemoteIdSubnet, DefaultRemoteIdDevice, BoxType IS NULL, "
                                           "HorizontalAiming, HasPrevious FROM SourceGroupsAdditionalData")),
            QStringLiteral("0||0|1.5|-2|0.25|2|9|1|0|0"));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM MatrixOutputs")), QStringLiteral("0"));
    }

    void writingFailsWithoutAnOpenDatabase_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::newRow("no connection name") << QString();
        QTest::newRow("unknown connection") << QStringLiteral("NoSuchConnection");
    }
    void writingFailsWithoutAnOpenDatabase()
    {
        QFETCH(QString, connection);
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        // Write answers with the id of the written group, so 0, which no registered group has,
        // stands for failure. Read answers with a bool. Both must fail quietly on a name that
        // leads to no open database.
        QCOMPARE(group.Write(connection, false), quint64(0));
        QVERIFY(!group.Read(connection));
    }

    void readTakesOriginAndLinkModeAndDefaultsAMissingAdditionalRow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("read.kvpr"));
        ProjectFixture fixture;
        QVERIFY(CreateProjectFile(fixture, path));
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup written(&fixture.application, services);
        written.SetOrigin(Point(4.0, 5.0, 6.0));
        written.SetLinkMode(Trevalo::LinkModeSymmetrical);
        ProjectDatabaseConnection connection(path);
        QVERIFY(written.Write(ProjectConnection(), false) != 0);

        PointSourceGroup read(&fixture.application, services);
        // Read looks up the row by the group's own id, so the reading group has to take over the
        // id of the written one first.
        read.SetUniqueId(written.GetUniqueId());
        QVERIFY(read.Read(ProjectConnection()));
        QCOMPARE(read.GetOrigin().z(), 6.0);
        QCOMPARE(read.GetLinkMode(), Trevalo::LinkModeSymmetrical);

        // The second argument keeps Qt from opening the connection by itself; the query uses the
        // connection that is already open in this test.
        QSqlQuery drop(QSqlDatabase::database(ProjectConnection(), false));
        QVERIFY(drop.exec(QStringLiteral("DELETE FROM SourceGroupsAdditionalData")));
        QSqlQuery select(QSqlDatabase::database(ProjectConnection(), false));
        // The method prepares the statement and binds the id but does not run it, so exec and next
        // follow. An answer of 0 means that the statement is ready.
        QCOMPARE(read.PrepareDbSelectQuery(select, read.GetUniqueId()), 0);
        QVERIFY(select.exec() && select.next());
        // The group's row must still be selected after its additional row is gone, with defaults
        // in place of the missing values. A NULL would read as an empty text or as 0, so "mixed",
        // -1 and 1 show that the defaults come from the selection itself.
        QCOMPARE(select.value(3).toString(), QStringLiteral("mixed"));
        QCOMPARE(select.value(9).toInt(), -1);
        QCOMPARE(select.value(11).toInt(), 1);
        QVERIFY(read.Read(ProjectConnection()));
        // The missing row resets the origin: x was 4.0 after the first read and is 0.0 now. It
        // does not keep the former value.
        QCOMPARE(read.GetOrigin().x(), 0.0);

        // An id without a row reads nothing and is no failure.
        PointSourceGroup missing(&fixture.application, services);
        // This group has an id of its own that was never written. Reading it succeeds and touches
        // nothing, so x stays 7.0, unlike the case above where the group's row exists and the
        // defaults replace the origin.
        missing.SetOrigin(Point(7.0, 0.0, 0.0));
        QVERIFY(missing.Read(ProjectConnection()));
        QCOMPARE(missing.GetOrigin().x(), 7.0);
    }

    void selectionFollowsTheStoredVersions_data()
    {
        QTest::addColumn<int>("groupsMajor");
        QTest::addColumn<int>("groupsMinor");
        QTest::addColumn<int>("additionalMajor");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("row");
        // Mounting, Symmetric, CompressionForce, LinkMode of the selected row.
        QTest::newRow("current") << 3 << 4 << 6 << Trevalo::ReturnSuccess << QStringLiteral("1|0|0|1");
        // An additionalMajor of -1 means that the additional table is not created; its stored
        // version is then 0. With SourceGroups 3.0 this is accepted and the selection supplies the
        // values itself, among them the text "false" for Symmetric.
        QTest::newRow("3.0 without additional table")
            << 3 << 0 << -1 << Trevalo::ReturnSuccess << QStringLiteral("1|false|0|0");
        QTest::newRow("additional data 7 is too new") << 3 << 4 << 7 << Trevalo::ReturnWrongTableVersion << QString();
        // The same stored version 0 is refused for SourceGroups 3.4, although the table exists in
        // this row.
        QTest::newRow("additional data 0") << 3 << 4 << 0 << Trevalo::ReturnWrongTableVersion << QString();
        QTest::newRow("SourceGroups 4") << 4 << 0 << 6 << Trevalo::ReturnWrongTableVersion << QString();
        // Both rows store a CompressionForce of 1000. For version 2.2 it comes out as 2452.5,
        // which is 1000 times 2.4525; for 2.5 it comes out unchanged. The conversion therefore
        // depends on the minor version and must happen in the selection, not in the table.
        QTest::newRow("SourceGroups 2.2") << 2 << 2 << 1 << Trevalo::ReturnSuccess << QStringLiteral("1|0|2452.5|0");
        QTest::newRow("SourceGroups 2.5") << 2 << 5 << 1 << Trevalo::ReturnSuccess << QStringLiteral("1|0|1000|0");
    }
    void selectionFollowsTheStoredVersions()
    {
        QFETCH(int, groupsMajor);
        QFETCH(int, groupsMinor);
        QFETCH(int, additionalMajor);
        QFETCH(int, result);
        QFETCH(QString, row);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("versions.kvpr"));
        {
            // The file is built by hand instead of with CreateProjectFile, because each row needs
            // the table layout of its own version. The inner block closes this access before the
            // project's connection opens the file.
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, "
                                             "VersionMajor INTEGER, VersionMinor INTEGER)")));
            const QList<QPair<QString, QPair<int, int>>> versions = {
                {QStringLiteral("SourceGroups"), {groupsMajor, groupsMinor}},
                {QStringLiteral("SourceGroupsAdditionalData"), {qMax(additionalMajor, 0), 0}},
                {QStringLiteral("FunctionGroups"), {1, 0}}, {QStringLiteral("FunctionGroupsPatch"), {1, 0}}};
            for (const auto& version : versions)
                QVERIFY(file.Exec(QStringLiteral("INSERT INTO TableVersions VALUES (?, ?, ?)"),
                    {version.first, version.second.first, version.second.second}));
            // These tables stay empty. The group belongs to no function group and has no cabinets
            // in the file, and the selection must return its row all the same.
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE FunctionGroups(FunctionGroupId INTEGER)")));
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE FunctionGroupsPatch(FunctionGroupId INTEGER, CabinetId "
                                             "INTEGER)")));
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE Cabinets(CabinetId INTEGER, SourceGroupId INTEGER)")));
            // There are three layouts. Version 2 keeps everything in one wide table whose key is
            // called Id, 3.0 has a narrow table with SourceGroupId, and later 3.x versions add
            // LinkMode, Symmetric, Mounting and RelativeDelay. Each gets a single group with id 5,
            // the id that is selected below.
            if (groupsMajor == 2)
            {
                QVERIFY(file.Exec(QStringLiteral(
                    "CREATE TABLE SourceGroups(Id INTEGER, Type INTEGER, Name VARCHAR, System VARCHAR, Mounting "
                    "INTEGER, HorizontalAiming REAL, StackedFrameAngle REAL, Next INTEGER, HasPrevious BOOL, "
                    "DefaultSubnet INTEGER, DefaultDevice INTEGER, ShowRigging BOOL, BeamcraftEnable BOOL, "
                    "SelectedBeamcraftSlot INTEGER, BoxType VARCHAR, Symmetric BOOL, EqualSpacingDistance REAL, "
                    "NominalDispersionAngle REAL, OriginX REAL, OriginY REAL, OriginZ REAL, OrderIndex INTEGER, "
                    "RemarkableChangeDate INTEGER, VerticalAimingAngle REAL, RotationAngle REAL, "
                    "CompressionModeEnable BOOL, CompressionForce REAL, TiltmarkId INTEGER)")));
                QVERIFY(file.Exec(QStringLiteral("INSERT INTO SourceGroups (Id, Type, Name, Mounting, Symmetric, "
                                                 "CompressionForce) VALUES (5, 2, 'old', 1, 0, 1000)")));
            }
            else if (groupsMinor == 0)
            {
                QVERIFY(file.Exec(QStringLiteral(
                    "CREATE TABLE SourceGroups(SourceGroupId INTEGER, Type INTEGER, Name VARCHAR, OrderIndex "
                    "INTEGER, RemarkableChangeDate INTEGER, NextSourceGroupId INTEGER, BeamcraftEnable BOOL, "
                    "TiltmarkId INTEGER)")));
                QVERIFY(file.Exec(QStringLiteral("INSERT INTO SourceGroups (SourceGroupId, Type, Name) VALUES (5, "
                                                 "2, 'old')")));
            }
            else
            {
                QVERIFY(file.Exec(QStringLiteral(
                    "CREATE TABLE SourceGroups(SourceGroupId INTEGER, Type INTEGER, Name VARCHAR, OrderIndex "
                    "INTEGER, RemarkableChangeDate INTEGER, NextSourceGroupId INTEGER, BeamcraftEnable BOOL, "
                    "TiltmarkId INTEGER, LinkMode INTEGER, Symmetric BOOL, Mounting INTEGER, RelativeDelay REAL)")));
                QVERIFY(file.Exec(QStringLiteral("INSERT INTO SourceGroups (SourceGroupId, Type, Name, LinkMode, "
                                                 "Symmetric, Mounting) VALUES (5, 2, 'new', 1, 0, 1)")));
            }
            // The table is created without a row, also for the versions that must be refused. In
            // the current layout the CompressionForce of 0 in the result is therefore a default,
            // while Mounting, Symmetric and LinkMode come from SourceGroups.
            if (additionalMajor >= 0)
                QVERIFY(file.Exec(QStringLiteral(
                    "CREATE TABLE SourceGroupsAdditionalData(SourceGroupId INTEGER, System VARCHAR, HorizontalAiming "
                    "REAL, StackedFrameAngle REAL, HasPrevious BOOL, DefaultRemoteIdSubnet INTEGER, "
                    "DefaultRemoteIdDevice INTEGER, ShowRigging BOOL, SelectedBeamcraftSlotNumber INTEGER, BoxType "
                    "VARCHAR, NominalDispersionAngle REAL, OriginX REAL, OriginY REAL, OriginZ REAL, "
                    "VerticalAimingAngle REAL, CompressionModeEnable BOOL, CompressionForce REAL, Mounting INTEGER, "
                    "Symmetric BOOL, RelativeDelay REAL, EqualSpacingDistance REAL, RotationAngle REAL)")));
        }
        ProjectFixture fixture;
        ProjectDatabaseConnection connection(path);
        const auto services = fixture.project.GetProjectServiceProvider();
        // A version newer than this program knows fails the whole read and
        // leaves no versions at all; the selection refuses either way, so
        // only the selection's result is checked.
        (void)services->GetTableVersions()->ReadDbTableVersions(ProjectConnection());
        PointSourceGroup group(&fixture.application, services);
        QSqlQuery query(QSqlDatabase::database(ProjectConnection(), false));
        QCOMPARE(group.PrepareDbSelectQuery(query, 5), result);
        // An id of 0 is refused with -1 in each row of the table, whether or not the stored
        // versions are accepted. The check stands before the return so that it covers both cases.
        QCOMPARE(group.PrepareDbSelectQuery(query, 0), -1);
        // For a refused version there is no statement to run. For an accepted one the id-0 call
        // just above must not have spoiled the prepared statement, since the same query object is
        // executed next.
        if (result != 0)
            return;
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        // The values are read by position, so the selection for each version must deliver the same
        // 31 columns in the same order. A new column has to be added to each variant, or the
        // positions 4, 15, 26 and 30 used below would point at other values.
        QCOMPARE(query.record().count(), 31);
        const QString selected = QStringList{query.value(4).toString(), query.value(15).toString(),
            query.value(26).toString(), query.value(30).toString()}
                                     .join(QLatin1Char('|'));
        QCOMPARE(selected, row);
    }

    // --- XML --------------------------------------------------------------------------------------------

    void xmlBasePartRoundTrips()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        group.SetOrigin(Point(1.25, -3.5, 2.0));
        group.SetLinkMode(Trevalo::LinkModeSymmetrical);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("PointSourceGroup"));
        // The call names the base class to write just the shared part, without what
        // PointSourceGroup adds. Name and default remote id are set by hand afterwards, so the
        // read below has known values for them.
        QVERIFY(group.SourceGroup_Abstract::Write(element));
        element.setAttribute(QStringLiteral("Name"), QStringLiteral("A name of more than twenty characters"));
        element.setAttribute(QStringLiteral("DefaultSubnet"), 4);
        element.setAttribute(QStringLiteral("DefaultDevice"), 12);

        PointSourceGroup read(&fixture.application, services);
        QSignalSpy nameChanged(&read, &SourceGroup_Abstract::NameChanged);
        QVERIFY(read.SourceGroup_Abstract::Read(element, false, 5));
        // The 37 characters are kept whole, although SetName would cut them to 19. Reading takes
        // the stored name as it is and, as the spy shows, does not send NameChanged.
        QCOMPARE(read.GetName(), QStringLiteral("A name of more than twenty characters"));
        QCOMPARE(read.GetDefaultRemoteId(), RemoteId(4, 12));
        QCOMPARE(read.GetOrigin().x(), 1.25);
        QCOMPARE(read.GetOrigin().y(), -3.5);
        QCOMPARE(read.GetLinkMode(), Trevalo::LinkModeSymmetrical);
        QCOMPARE(nameChanged.count(), 0);

        QDomElement null;
        // A null element cannot take attributes, so writing into it has to answer false instead of
        // appearing to succeed.
        QVERIFY(!group.SourceGroup_Abstract::Write(null));
    }

    void xmlReadRefusesOrDefaults_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("result");
        QTest::addColumn<double>("originX");
        QTest::addColumn<int>("linkMode");
        // Version -1 is refused unless the element comes from an older project. In this row the
        // origin keeps the earlier 2.0 although the element says 9; in the next row the same
        // version with the older flag set is read, and x becomes 9.
        QTest::newRow("clipboard version -1")
            << QStringLiteral("<G Name='x' LinkMode='1'><Origin x='9'/></G>") << -1 << false << false << 2.0 << 1;
        QTest::newRow("older project version -1")
            << QStringLiteral("<G Name='x' LinkMode='0'><Origin x='9'/></G>") << -1 << true << true << 9.0 << 0;
        // Missing or unreadable values fall back to defaults and do not fail the read: without an
        // Origin element x becomes 0.0 instead of staying 2.0, and the text "abc" gives link mode
        // 0 instead of the earlier 1.
        QTest::newRow("no origin, link mode text")
            << QStringLiteral("<G Name='x' LinkMode='abc'/>") << 3 << false << true << 0.0 << 0;
        QTest::newRow("null element") << QString() << 3 << false << true << 2.0 << 1;
    }
    void xmlReadRefusesOrDefaults()
    {
        QFETCH(QString, xml);
        QFETCH(int, version);
        QFETCH(bool, older);
        QFETCH(bool, result);
        QFETCH(double, originX);
        QFETCH(int, linkMode);
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        group.SetName(QStringLiteral("before"));
        group.SetOrigin(Point(2.0, 0.0, 0.0));
        group.SetLinkMode(Trevalo::LinkModeSymmetrical);
        QDomDocument document;
        // Without text the document stays empty and documentElement() returns a null element. Read
        // answers true for it but leaves origin, link mode and name as they were.
        if (!xml.isEmpty())
            QVERIFY(document.setContent(xml));
        QCOMPARE(group.SourceGroup_Abstract::Read(document.documentElement(), older, version), result);
        QCOMPARE(group.GetOrigin().x(), originX);
        QCOMPARE(static_cast<int>(group.GetLinkMode()), linkMode);
        QCOMPARE(group.GetName(), result && !xml.isEmpty() ? QStringLiteral("x") : QStringLiteral("before"));
    }

    // --- amplifiers -------------------------------------------------------------------------------------

    void amplifierTypeOfTheGroupAndItsChannels()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        QSignalSpy changed(&group, &SourceGroup_Abstract::AmplifierTypeChanged);
        // Clears what the construction may have set, so the flag tells about the calls below
        // alone. Osprey is already the group's model, so the first call must neither signal nor
        // mark the project as changed.
        fixture.application.m_changed = false;

        group.SetAmplifierType(Trevalo::DeviceModelOsprey);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!fixture.application.m_changed);

        group.SetAmplifierType(Trevalo::DeviceModelLinnet);
        QCOMPARE(changed.count(), 1);
        QVERIFY(fixture.application.m_changed);
        QCOMPARE(group.GetAmplifierTypeString(), QStringLiteral("Linnet"));
    }

    void channelsOfAnotherModelAreAskedToChange()
    {
        AmplifierFixture fixture;
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, 1));
        amplifier->SetDeviceModel(Trevalo::DeviceModelLinnet);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        fixture.AddCabinet(channel);
        QSignalSpy requested(channel, &AmplifierOutputChannel::ModelChangeRequested);
        QSignalSpy changed(&fixture.group, &SourceGroup_Abstract::AmplifierTypeChanged);
        fixture.project.application.m_changed = false;

        // The group's model stays, but its channel on a Linnet is asked to
        // move; the amplifiers manager carries the request out: the Linnet
        // drives one cabinet and can become an Osprey.
        fixture.group.SetAmplifierType(Trevalo::DeviceModelOsprey);
        QCOMPARE(requested.count(), 1);
        // On a group without cabinets, setting the model it already has is silent. Here one
        // channel stands on another model, so the same call does work and signals once.
        QCOMPARE(changed.count(), 1);
        // The request is met by changing the model of the amplifier. The channel stays where it
        // is, so the cabinet keeps its address.
        QCOMPARE(channel->GetAmplifier(), amplifier);
        QCOMPARE(amplifier->GetDeviceModel(), Trevalo::DeviceModelOsprey);

        // A cabinet moved to another amplifier brings that model to the group.
        Amplifier* heron = fixture.AddAmplifier(RemoteId(0, 2));
        heron->SetDeviceModel(Trevalo::DeviceModelHeron);
        // The handler is called directly with the old and the new channel; the cabinet itself is
        // not patched anew. The group takes its model from the amplifier of the new channel.
        fixture.group.OnLoudspeakerAmplifierChannelChanged(channel, heron->GetAmplifierOutputChannel(1));
        QCOMPARE(fixture.group.GetAmplifierType(), Trevalo::DeviceModelHeron);
        QVERIFY(fixture.project.application.m_changed);
    }

    void possibleAmplifierTypesSignalOnlyChanges()
    {
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        QSignalSpy changed(&group, &SourceGroup_Abstract::PossibleAmplifierTypesChanged);
        group.SetPossibleAmplifierTypes({QStringLiteral("Osprey"), QStringLiteral("Linnet")});
        group.SetPossibleAmplifierTypes({QStringLiteral("Osprey"), QStringLiteral("Linnet")});
        group.SetPossibleAmplifierTypes({QStringLiteral("Linnet"), QStringLiteral("Osprey")});
        // The first call signals, the second sets the same list and is silent, and the third
        // signals again because the order differs. The order is thus part of the value, and
        // callers should pass the models in a stable order.
        QCOMPARE(changed.count(), 2);
    }

    void selectionQueriesAskTheManager()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        const QSharedPointer<SourceGroup_Abstract> first = manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
        const QSharedPointer<SourceGroup_Abstract> second = manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
        QVERIFY(first && second);
        // The selection is kept by the manager, and the groups ask it. The selection for alignment
        // is separate: the first group is chosen for alignment below although it is not among the
        // selected sources.
        manager->SetSelectedSources({second});
        QVERIFY(second->IsSelectedSource());
        QVERIFY(!first->IsSelectedSource());
        manager->SelectSourceForAlignment(first.data());
        QVERIFY(first->IsSelectedSourceForAlignment());
        QVERIFY(!second->IsSelectedSourceForAlignment());
    }

    void groupOfAnApplicationWithoutProjectGetsNoRemoteId()
    {
        TestSupport::FakeApplication application;
        PointSourceGroup group(&application, QSharedPointer<ProjectServiceProvider_Interface>());
        // Without a project there are no devices to check ids against, so the group gets an
        // invalid remote id rather than a guessed one. Function groups and writing likewise find
        // nothing to work with and leave null and 0.
        QVERIFY(!group.GetDefaultRemoteId().isValidId());
        group.SetFunctionGroup(1);
        QCOMPARE(group.GetFunctionGroup(), nullptr);
        QCOMPARE(group.Write(QStringLiteral("NoSuchConnection"), false), quint64(0));
    }

    void newGroupTakesTheFirstRemoteIdTheDevicesLeaveFree()
    {
        AmplifierFixture fixture;
        auto* amplifier =
            new Amplifier(&fixture.project.application, fixture.project.project.GetProjectServiceProvider());
        amplifier->SetRemoteId(RemoteId(0, 1));
        // The amplifier has to be known to the devices manager before the new group is created.
        // With 0.1 taken, the group's default becomes 0.2.
        fixture.project.project.GetDevicesManager()->AddDevice(amplifier);
        PointSourceGroup group(&fixture.project.application, fixture.project.project.GetProjectServiceProvider());
        QCOMPARE(group.GetDefaultRemoteId(), RemoteId(0, 2));
    }

    void joiningAFunctionGroupResetsCombinedInputSources()
    {
        AmplifierFixture fixture;
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, 1));
        AmplifierOutputChannel* combined = amplifier->GetAmplifierOutputChannel(1);
        AmplifierOutputChannel* single = amplifier->GetAmplifierOutputChannel(2);
        fixture.AddCabinet(combined);
        fixture.AddCabinet(single);
        // Source 2 stands for a combined input and is reset when the group joins its first
        // function group; source 1 is a single input and has to survive.
        combined->SetInputSource(2);
        single->SetInputSource(1);
        auto* main = new FunctionGroup(QStringLiteral("Main"));
        auto* fills = new FunctionGroup(QStringLiteral("Fills"));
        fixture.project.project.GetFunctionGroupsManager()->AddFunctionGroup(main);
        fixture.project.project.GetFunctionGroupsManager()->AddFunctionGroup(fills);
        // The list records the input source at the moment of the signal. It must hold 0, which
        // shows that the channels are reset before FunctionGroupChanged is sent, so receivers
        // already see the final routing.
        QList<int> sourcesAtSignal;
        connect(&fixture.group, &SourceGroup_Abstract::FunctionGroupChanged, this,
            [&]() { sourcesAtSignal.append(combined->GetInputSource()); });

        fixture.group.SetFunctionGroup(main);
        QCOMPARE(combined->GetInputSource(), 0);
        QCOMPARE(single->GetInputSource(), 1);
        QCOMPARE(sourcesAtSignal, QList<int>{0});

        // From one function group to another no channel is touched.
        combined->SetInputSource(2);
        fixture.group.SetFunctionGroup(fills);
        QCOMPARE(combined->GetInputSource(), 2);
    }

    // With both pairs 2-Way Active no channel takes a one-way class: each
    // cabinet gets an amplifier of its own instead of the previous
    // cabinet's address, which would stack two amplifiers on one id.
    void configuringHandsOutConsecutiveAddresses_data()
    {
        // In dual-channel mode one amplifier serves all three cabinets on channels 1 to 3. With
        // reverse set the numbering starts at the last cabinet, so the first in the list gets
        // channel 3. In the two-way mode each cabinet moves on to the next device and takes
        // channel 1 there.
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<int>("amplifiers");
        const int dual = Trevalo::OutputModeDualChannel;
        const int twoWay = Trevalo::OutputMode2Way2Way;
        QTest::newRow("first to last") << false << dual
                                       << QStringList{QStringLiteral("1.1/1"), QStringLiteral("1.1/2"),
                                              QStringLiteral("1.1/3")}
                                       << 1;
        QTest::newRow("last to first") << true << dual
                                       << QStringList{QStringLiteral("1.1/3"), QStringLiteral("1.1/2"),
                                              QStringLiteral("1.1/1")}
                                       << 1;
        QTest::newRow("no channel for the class, first to last")
            << false << twoWay << QStringList{QStringLiteral("1.1/1"), QStringLiteral("1.2/1"), QStringLiteral("1.3/1")}
            << 3;
        QTest::newRow("no channel for the class, last to first")
            << true << twoWay << QStringList{QStringLiteral("1.3/1"), QStringLiteral("1.2/1"), QStringLiteral("1.1/1")}
            << 3;
    }
    void configuringHandsOutConsecutiveAddresses()
    {
        QFETCH(bool, reverse);
        QFETCH(int, outputMode);
        QFETCH(QStringList, addresses);
        QFETCH(int, amplifiers);
        AmplifierFixture fixture;
        // The three cabinets start on separate amplifiers at 0.7 to 0.9. None of these addresses
        // is among the expected ones, so a cabinet that was not configured would be noticed.
        for (int device = 7; device <= 9; ++device)
        {
            Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, static_cast<unsigned char>(device)));
            amplifier->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(outputMode), false);
            fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        }
        // The address is both input and output: it gives the start, 1.1 channel 1, and comes back
        // as the start for the next group. With one amplifier used it ends at 1.2/1, with three at
        // 1.4/1, each time on channel 1 of an untouched device.
        RemoteAddress address(RemoteId(1, 1), 1);
        fixture.group.ConfigureLoudspeakers(reverse, true, false, address);
        QCOMPARE(Addresses(fixture.group), addresses);
        // The next group starts on the next device.
        QCOMPARE(address, RemoteAddress(RemoteId(1, static_cast<unsigned char>(1 + amplifiers)), 1));
        // Collects the distinct ids of the amplifiers still in the manager. In the rows that need
        // one amplifier the set holds 1.1 alone, so nothing is left at the former addresses; in
        // the two-way rows three different ids show that no two amplifiers share one.
        QSet<QString> ids;
        for (const Amplifier* amplifier :
            fixture.project.project.GetDevicesManager()->GetAmplifiersManager()->GetAmplifiers())
            ids.insert(amplifier->GetRemoteIdString());
        QCOMPARE(ids.size(), amplifiers);
    }

    void configuringWithoutChannelsLeavesTheAddress()
    {
        AmplifierFixture fixture;
        fixture.AddCabinet(nullptr);
        RemoteAddress address(RemoteId(2, 5), 3);
        fixture.group.ConfigureLoudspeakers(false, true, false, address);
        // A cabinet without a channel uses up no address. The start 2.5 channel 3 comes back
        // exactly, not moved on to channel 4 or to the next device.
        QCOMPARE(address, RemoteAddress(RemoteId(2, 5), 3));

        // The group's own configuration starts at its default remote id and
        // hands the address after it back.
        fixture.group.SetDefaultRemoteId(RemoteId(3, 1));
        RemoteAddress next(RemoteId(4, 4), 1);
        fixture.group.SourceGroup_Abstract::ConfigureDevices(true, &next, false, true, false);
        // The passed address wins over the default 3.1: the group takes 4.4 as its new default
        // remote id. No channel was configured, so the address handed back is still 4.4 channel 1.
        QCOMPARE(fixture.group.GetDefaultRemoteId(), RemoteId(4, 4));
        QCOMPARE(next, RemoteAddress(RemoteId(4, 4), 1));
    }

    void sharedChannelGetsAChannelOfItsOwn()
    {
        AmplifierFixture fixture;
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, 1));
        const QSharedPointer<Loudspeaker> first = fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        const QSharedPointer<Loudspeaker> second = fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        // The devices side answers the request at once.
        connect(&fixture.group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker, this,
            [amplifier](
                Loudspeaker* cabinet) { cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(4)); });
        QSignalSpy needed(&fixture.group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker);

        const Trevalo::ReturnData result = fixture.group.ValidateAmplifiers();
        QCOMPARE(result.code, Trevalo::ReturnSuccess);
        QCOMPARE(needed.count(), 1);
        QCOMPARE(needed.at(0).at(0).value<Loudspeaker*>(), second.data());
        QCOMPARE(first->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(1));
        QCOMPARE(second->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(4));
    }

    void differingInputTypesFollowTheFirstAmplifier()
    {
        AmplifierFixture fixture;
        Amplifier* first = fixture.AddAmplifier(RemoteId(0, 1), Amplifier::InputModeDigital);
        Amplifier* second = fixture.AddAmplifier(RemoteId(0, 2), Amplifier::InputModeDigital);
        // The third amplifier differs from the other two and carries two cabinets. It must still
        // be reported once: the check for no line break in the message would fail if each cabinet
        // added a line of its own.
        Amplifier* third = fixture.AddAmplifier(RemoteId(0, 3), static_cast<Amplifier::DeviceInputMode>(3));
        fixture.AddCabinet(first->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(second->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(third->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(third->GetAmplifierOutputChannel(2));

        const Trevalo::ReturnData result = fixture.group.ValidateAmplifiers();
        // The result is a resolved warning and not a success, because the input type of an
        // amplifier was changed. The type of the first amplifier in cabinet order is the one the
        // others have to take.
        QCOMPARE(result.code, Trevalo::ReturnWarningResolved);
        QCOMPARE(result.message.count(QLatin1Char('\n')), 0);
        QVERIFY2(result.message.contains(
                     QLatin1String("Amplifier input type 'Analog 1/2, Digital 3/4' changed to 'Digital'")),
            qPrintable(result.message));
        QCOMPARE(third->GetInputType(), Amplifier::InputModeDigital);
        QCOMPARE(second->GetInputType(), Amplifier::InputModeDigital);
    }

    void amplifierModelOutsideThePossibleOnes_data()
    {
        QTest::addColumn<QStringList>("possible");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("groupModel");
        // The group and the amplifier start as Osprey. If just Linnet is possible, the model is
        // changed and reported as resolved. With an empty list there is nothing to change to, so
        // the call fails and the group stays on Osprey.
        QTest::newRow("another model is possible")
            << QStringList{QStringLiteral("Linnet")} << Trevalo::ReturnWarningResolved
            << QStringLiteral("Amplifier type 'Osprey' changed to 'Linnet' for source 'Stage left'")
            << QStringLiteral("Linnet");
        QTest::newRow("nothing is possible")
            << QStringList{} << Trevalo::ReturnInvalidRemoteId
            << QStringLiteral("Failed to set amplifier type 'Osprey' for ID") << QStringLiteral("Osprey");
        QTest::newRow("the model is possible")
            << QStringList{QStringLiteral("Osprey")} << Trevalo::ReturnSuccess << QString() << QStringLiteral("Osprey");
    }
    void amplifierModelOutsideThePossibleOnes()
    {
        QFETCH(QStringList, possible);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, groupModel);
        AmplifierFixture fixture;
        fixture.group.SetName(QStringLiteral("Stage left"));
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, 1));
        amplifier->SetDeviceModel(Trevalo::DeviceModelOsprey);
        const QSharedPointer<Loudspeaker> cabinet = fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        // This has to come after the cabinet is added. Adding a cabinet makes the group read its
        // possible models again, which would overwrite a list set earlier.
        fixture.group.SetPossibleAmplifierTypes(possible);

        const Trevalo::ReturnData result = fixture.group.ValidateAmplifierModel(cabinet);
        QCOMPARE(result.code, code);
        // Only the beginning is compared, because the failure message goes on with the id after
        // the text given in the table.
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        QCOMPARE(result.message.count(QLatin1Char('\n')), 0);
        QCOMPARE(fixture.group.GetAmplifierTypeString(), groupModel);
        // The error is the amplifier's own finding.
        if (code < 0)
            QCOMPARE(result.object, amplifier);
    }

    void channelsAndAmplifiersAreCounted()
    {
        AmplifierFixture fixture;
        Amplifier* first = fixture.AddAmplifier(RemoteId(0, 1));
        Amplifier* second = fixture.AddAmplifier(RemoteId(0, 2));
        first->SetDeviceModel(Trevalo::DeviceModelOsprey);
        second->SetDeviceModel(Trevalo::DeviceModelLinnet);
        // The cabinets are added in the order second, first, first, so the order of the list
        // differs from the order of the remote ids. The last cabinet has no channel and must not
        // be counted anywhere.
        fixture.AddCabinet(second->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(first->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(first->GetAmplifierOutputChannel(2));
        fixture.AddCabinet(nullptr);
        // Set on the amplifier: a channel's request for a mode its one-way
        // neighbour cannot take would move the channel away.
        first->SetOutputMode(Trevalo::AmplifierOutputModeTwoWayActive, false);

        // Both cabinets of the Osprey's pair in "2-Way Active" count two ways.
        QCOMPARE(fixture.group.GetChannelCount(Trevalo::DeviceModelUnknown, RemoteId()), 5);
        QCOMPARE(fixture.group.GetChannelCount(Trevalo::DeviceModelOsprey, RemoteId()), 4);
        QCOMPARE(fixture.group.GetChannelCount(Trevalo::DeviceModelUnknown, RemoteId(0, 2)), 1);
        QCOMPARE(fixture.group.GetAmplifierCount(Trevalo::DeviceModelUnknown), 2);
        QCOMPARE(fixture.group.GetAmplifierCount(Trevalo::DeviceModelOsprey), 1);
        // An amplifier is listed once however many cabinets it drives, at the place of its first
        // cabinet. The Linnet therefore comes first, although its id 0.2 is the higher one.
        QCOMPARE(fixture.group.GetAmplifiers(Trevalo::DeviceModelUnknown), (QList<Amplifier*>{second, first}));
        QCOMPARE(fixture.group.GetLoudspeakerCount(RemoteId(0, 1)), 2);
        QVERIFY(!fixture.group.HasMixedAmplifierModels());
    }

    // --- cabinets of an XML element ----------------------------------------------------------------------

    void boxesReuseCabinetsInOrder_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("reused");
        // Five boxes take the three present cabinets and create two more. In the next row the
        // unknown name is skipped without using up a cabinet, so the box after it gets the first
        // one. Without boxes the group is emptied.
        QTest::newRow("five boxes for three cabinets") << QStringList{QStringLiteral("Alpha Top"),
            QStringLiteral("Alpha Top"), QStringLiteral("Alpha Top"), QStringLiteral("Alpha Top"),
            QStringLiteral("Alpha Top")} << 5 << 3;
        QTest::newRow("one of two boxes unknown")
            << QStringList{QStringLiteral("No such cabinet"), QStringLiteral("Alpha Top")} << 1 << 1;
        QTest::newRow("no boxes") << QStringList{} << 0 << 0;
    }
    void boxesReuseCabinetsInOrder()
    {
        QFETCH(QStringList, boxes);
        QFETCH(int, cabinets);
        QFETCH(int, reused);
        // Declared before the fixture and the group, so the series with its descriptors outlives
        // the cabinets that are made from it.
        TestSeriesPlugin series(AlphaTable());
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        QList<QSharedPointer<Loudspeaker>> before;
        for (int i = 0; i < 3; ++i)
        {
            before.append(QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services));
            group.AddLoudspeaker(before.last());
        }
        QSignalSpy leaving(&group, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("PointSourceGroup"));
        for (const QString& name : boxes)
        {
            QDomElement box = document.createElement(QStringLiteral("Box"));
            box.setAttribute(QStringLiteral("Name"), name);
            element.appendChild(box);
        }
        group.ReadCabinets(element, 5, false, {&series});
        const QList<QSharedPointer<Loudspeaker>> after = group.GetAllLoudspeakers(false, false);
        QCOMPARE(after.size(), cabinets);
        for (int i = 0; i < reused; ++i)
            QCOMPARE(after.at(i), before.at(i));
        for (const QSharedPointer<Loudspeaker>& cabinet : after)
        {
            // Reused cabinets are checked along with new ones: they too must have taken the name
            // of their box and the stacked mounting, although they had no model before.
            QCOMPARE(cabinet->GetName(), QStringLiteral("Alpha Top"));
            QCOMPARE(cabinet->GetMounting(), Trevalo::MountingStacked);
        }
        // Each of the three earlier cabinets that finds no box is announced before it leaves: none
        // for five boxes, 2 for the single known box and 3 for no boxes.
        QCOMPARE(leaving.count(), 3 - reused);
    }

    void olderCabinetNamesAreMappedForPointSourceGroupsOnly_data()
    {
        QTest::addColumn<bool>("pointSource");
        QTest::addColumn<int>("cabinets");
        QTest::newRow("point-source group") << true << 1;
        QTest::newRow("SUB array") << false << 0;
    }
    void olderCabinetNamesAreMappedForPointSourceGroupsOnly()
    {
        QFETCH(bool, pointSource);
        QFETCH(int, cabinets);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("peridot.json"));
        QFile json(path);
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(R"({"descriptor": "Box", "name": "Peridot-B-75x40", "type": "Point Source",
                      "cabinet": {"width": 300, "height": 500, "depth": 300, "weight": 15}})");
        // Closing writes the buffered text to disk; the series below reads the file by its path.
        json.close();
        TestSeriesTable table;
        table.name = QStringLiteral("Peridot");
        table.descriptorFiles = QStringList{path};
        TestSeriesPlugin series(table);
        // Makes sure that the descriptor was loaded under its full name. Without this check the
        // expected 0 cabinets of the SUB array could just as well come from a file that was not
        // read.
        QVERIFY(series.GetLoudspeakerDescriptor(QStringLiteral("Peridot-B-75x40")));
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        QScopedPointer<SourceGroup_Abstract> group;
        if (pointSource)
            group.reset(new PointSourceGroup(&fixture.application, services));
        else
            group.reset(new SubArray(&fixture.application, services));
        QDomDocument document;
        // The element carries the short older name, which the series does not list. A point-source
        // group maps it to "Peridot-B-75x40" and gets one cabinet; a SUB array looks it up as it
        // stands and finds nothing.
        QVERIFY(document.setContent(QStringLiteral("<G><Box Name='Peridot-B'/></G>")));
        group->ReadCabinets(document.documentElement(), 4, false, {&series});
        QCOMPARE(group->GetAllLoudspeakers(false, false).size(), cabinets);
    }

    void exportedFileImportsIntoAnotherGroup()
    {
        QTemporaryDir dir;
        // The letters outside ASCII stand in the path and in the group's name, so both the file
        // access and the text in the file are tested with them.
        const QString path = dir.filePath(QStringLiteral("Bühne Süd.kvep"));
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup exported(&fixture.application, services);
        exported.SetName(QStringLiteral("Bühne Süd"));
        exported.SetOrigin(Point(1.0, 2.0, 3.0));
        exported.SetDefaultRemoteId(RemoteId(2, 3));
        QVERIFY(exported.ExportToFile(path));
        QCOMPARE(fixture.application.m_progressMessages.last(),
            QStringLiteral("Point source group '%1' exported successfully.").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares raw bytes, so the name must be stored as UTF-8 and not as character references
        // or in a local encoding.
        QVERIFY(file.readAll().contains(QStringLiteral("Bühne Süd").toUtf8()));

        PointSourceGroup imported(&fixture.application, services);
        QSignalSpy modified(&imported, &SourceGroup_Abstract::Modified);
        // Building and exporting the first group may have set the flag. It is cleared so that the
        // check below belongs to the import.
        fixture.application.m_changed = false;
        QVERIFY(imported.ImportFromFile(path));
        QCOMPARE(imported.GetName(), QStringLiteral("Bühne Süd"));
        QCOMPARE(imported.GetOrigin().z(), 3.0);
        QCOMPARE(imported.GetDefaultRemoteId(), RemoteId(2, 3));
        QVERIFY(fixture.application.m_changed);
        QVERIFY(modified.count() >= 1);
        // The export has reported values as well, so just the last five are taken: an import goes
        // through 0, 30, 50, 70 and 100.
        QCOMPARE(fixture.application.m_progressValues.mid(fixture.application.m_progressValues.size() - 5),
            (QList<int>{0, 30, 50, 70, 100}));

        QVERIFY(!imported.ExportToFile(QString()));
        QVERIFY(!imported.ImportFromFile(dir.filePath(QStringLiteral("missing.kvep"))));
    }

    void importRefusesAFileOfAnotherVersion()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.kvep"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is well-formed and holds a group named "Later", so the version number is what
        // makes the import fail. The name "Kept" afterwards shows that the refusal comes before
        // values are taken over.
        file.write("<!DOCTYPE Trevalo><PointSourceGroups Version=\"6\"><PointSourceGroup Name=\"Later\"/>"
                   "</PointSourceGroups>");
        file.close();
        ProjectFixture fixture;
        PointSourceGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        group.SetName(QStringLiteral("Kept"));
        QVERIFY(!group.ImportFromFile(path));
        QCOMPARE(group.GetName(), QStringLiteral("Kept"));
        QCOMPARE(fixture.application.m_progressMessages.last(),
            QStringLiteral("Failed to import Point source group '%1'.").arg(path));
    }

    void activeStatesSkipLinkedCabinetsAndFollowTheOrder()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        PointSourceGroup group(&fixture.application, services);
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < 3; ++i)
            cabinets.append(QSharedPointer<Loudspeaker>::create(group.GetUniqueId(), &fixture.application, services));
        // The cabinets are handed over as an argument and were never added to the group, so the
        // answer is built from the list passed in: one state for each of the three cabinets, and
        // none for an empty list.
        QCOMPARE(group.GetActiveStatesForLoudspeakers(cabinets, false).size(), 3);
        QCOMPARE(group.GetActiveStatesForLoudspeakers({}, true).size(), 0);
    }
    // Each step edits the list ("set ab", "insert 0 a", "remove a",
    // "move 0 1"); the inserts' answers and the order at the end show
    // whether the list still knows which cabinets it holds.
    void cabinetListRefusesOnlyCabinetsItHolds_data()
    {
        // An insert answers 1 if the cabinet was taken and 0 if it was already held. Position -1
        // appends, as the last row shows with "ca". In the second row "insert 5 a" is refused
        // because the list holds a, so the position past the end does not matter.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("order");
        QTest::newRow("a cabinet set in is refused") << QStringList{"set ab", "insert -1 a", "insert 1 b"} << "00"
                                                     << "ab";
        QTest::newRow("an inserted cabinet is refused")
            << QStringList{"insert -1 a", "insert 0 b", "insert 5 a", "insert 0 b"} << "1100"
            << "ba";
        QTest::newRow("a removed cabinet is taken again")
            << QStringList{"set abc", "remove b", "insert 0 b", "insert 0 c"} << "10"
            << "bac";
        QTest::newRow("a cabinet a set dropped is taken again")
            << QStringList{"insert -1 a", "set bc", "insert 1 a", "insert 0 b"} << "110"
            << "bac";
        QTest::newRow("an unchanged set keeps its cabinets") << QStringList{"set ab", "set ab", "insert -1 a"} << "0"
                                                             << "ab";
        // Traced: "abc" becomes "bca" by the move, inserting a is refused, removing it leaves
        // "bc", and inserting it at 1 gives "bac". The answers are "01". A list that lost track of
        // a cabinet while moving it would accept the first insert.
        QTest::newRow("a moved cabinet stays listed")
            << QStringList{"set abc", "move 0 2", "insert 0 a", "remove a", "insert 1 a"} << "01"
            << "bac";
        QTest::newRow("an emptied list takes every cabinet")
            << QStringList{"set abc", "set ", "insert -1 c", "insert -1 a"} << "11"
            << "ca";
    }
    void cabinetListRefusesOnlyCabinetsItHolds()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, inserted);
        QFETCH(QString, order);
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        QMap<QChar, QSharedPointer<Loudspeaker>> cabinets;
        for (const QChar name : QStringLiteral("abc"))
            cabinets.insert(name, QSharedPointer<Loudspeaker>::create(7, &fixture.application, services));
        // Turns letters into cabinets, so a row can name a list as "abc". The step "set " splits
        // into "set" and an empty second word, which gives an empty list and so clears the
        // cabinets.
        const auto named = [&cabinets](const QString& names) {
            QList<QSharedPointer<Loudspeaker>> list;
            for (const QChar name : names)
                list.append(cabinets.value(name));
            return list;
        };

        LoudspeakerList list;
        QString answers;
        for (const QString& step : steps)
        {
            // A removal or a move has to succeed in each step, which QVERIFY checks on the spot.
            // The answer of an insert is collected instead, since a refusal is what some rows
            // expect.
            const QStringList words = step.split(QLatin1Char(' '));
            const QString& what = words.at(0);
            if (what == QLatin1String("set"))
                list.Set(named(words.value(1)));
            else if (what == QLatin1String("insert"))
                answers += list.Insert(words.at(1).toInt(), cabinets.value(words.at(2).at(0))) ? '1' : '0';
            else if (what == QLatin1String("remove"))
                QVERIFY(list.Remove(cabinets.value(words.at(1).at(0))));
            else
                QVERIFY(list.Move(words.at(1).toInt(), words.at(2).toInt()));
        }
        QCOMPARE(answers, inserted);
        QString names;
        // The lookup runs backwards, from cabinet to letter, which works because each cabinet
        // stands under one letter only.
        for (const QSharedPointer<Loudspeaker>& cabinet : list.Get())
            names += cabinets.key(cabinet);
        QCOMPARE(names, order);
        QCOMPARE(list.Count(), order.size());
    }

    // A render thread reads its copy of the list and lets go of it while
    // the GUI thread changes the list: a copy never changes under its
    // reader, and no change writes what a reader had read (the thread
    // sanitizer's run of this program tells the second).
    void aReadersCopyIsNeverWrittenByAChange()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < 8; ++i)
            cabinets.append(QSharedPointer<Loudspeaker>::create(7, &fixture.application, services));
        LoudspeakerList list;
        list.Set(cabinets);

        // The threads share just these atomics and the list under test. The reader counts its
        // findings instead of checking them with Qt Test macros, and the main thread compares the
        // counts after the reader has ended.
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        std::atomic<int> changedUnderItsReader{0};
        std::thread reader([&] {
            while (!stop.load())
            {
                // The copy is const, so going through it cannot detach it and it keeps sharing its
                // data with the list where the list shares it. It ends with each round, so the
                // reader also lets go of the data while changes are under way.
                const QList<QSharedPointer<Loudspeaker>> copy = list.Get();
                std::vector<const Loudspeaker*> first;
                for (const QSharedPointer<Loudspeaker>& cabinet : copy)
                    first.push_back(cabinet.data());
                // Gives the changing thread a chance to run between the two passes. The pointers
                // noted before and after must be equal, even if the list was changed many times in
                // between.
                std::this_thread::yield();
                std::vector<const Loudspeaker*> second;
                for (const QSharedPointer<Loudspeaker>& cabinet : copy)
                    second.push_back(cabinet.data());
                if (first != second)
                    ++changedUnderItsReader;
                ++reads;
            }
        });
        // The same changes on a plain list, which no thread shares.
        QList<QSharedPointer<Loudspeaker>> expected = cabinets;
        constexpr int Changes = 3000;
        // Runs for at least 3000 changes and goes on until the reader has finished 3000 rounds
        // too. Without the second condition the changes could be over before the reader has really
        // started.
        for (int i = 0; i < Changes || reads.load() < Changes; ++i)
        {
            // The cabinet repeats every 8 steps and the kind of change every 3, so each pairing
            // comes up once in 24 steps. Cabinet 0 is removed at step 0 and inserted again at step
            // 16. Step 1 tries to insert cabinet 1, which is still held, so refused inserts are
            // covered as well.
            const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i % cabinets.size());
            switch (i % 3)
            {
            case 0:
                list.Remove(cabinet);
                expected.removeAll(cabinet);
                break;
            case 1:
                list.Insert(0, cabinet);
                // The plain list does not refuse duplicates, so the rule of LoudspeakerList is
                // repeated by hand here.
                if (!expected.contains(cabinet))
                    expected.prepend(cabinet);
                break;
            default:
                list.Move(0, list.Count() - 1);
                // QList::move needs valid positions, so the plain list is left alone when it is
                // empty.
                if (!expected.isEmpty())
                    expected.move(0, expected.size() - 1);
                break;
            }
        }
        // The reader must be stopped and joined before the first check. A failed QCOMPARE returns
        // from the slot, and destroying a thread that is still joinable ends the whole program.
        stop.store(true);
        reader.join();
        QCOMPARE(changedUnderItsReader.load(), 0);
        QCOMPARE(list.Get(), expected);
    }
};

// Starts the cases with a core application, so no display is needed. The class with Q_OBJECT is
// declared in a source file, which is why the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(tst_SourceGroupBase)
#include "tst_sourcegroupbase.moc"
