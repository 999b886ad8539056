/*
 * Tests a source group of additional amplifiers through its whole life: cabinet count, series
 * changes, linking, naming, part counts, copying, and storage as XML and in the project database.
 * A fixture, built anew in each test, joins a project, one group and two fake series whose limit,
 * link mode and part counts can be set. Tests arrange these, call the group, then compare its
 * state and the signals caught by spies. Series and limits interact, so most tests choose the
 * series before they set a count. Database tests create the tables first and then write the group
 * through the project's named connection.
 */
#include "../plugins/TestSeriesPlugin.h"
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

QString DataFile(const char* name)
{
    // The macro is joined to the text by the preprocessor, so it must expand to a string literal.
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../plugins/data/") + QLatin1String(name);
}

// A series of two cabinets for additional amplifier groups, with a settable
// cabinet limit and link mode.
class FakeSeries : public TestSeriesPlugin
{
public:
    FakeSeries(const QString& name, const QStringList& files) : TestSeriesPlugin(Table(name, files)) {}

    // Answers the same limit for any descriptor type. It is read at each call, so a test can
    // change maxCount after the series was built.
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return maxCount; }
    int GetPartCount(const QObject*, const QString& partNumber) const override
    {
        // A part that was not entered gives -1, meaning the series does not know it. The group
        // then counts in another way, whereas 0 would be a real count.
        return partCounts.value(partNumber, -1);
    }
    Trevalo::LinkMode GetDefaultLinkingMode() const override { return linkMode; }

    int maxCount = 8;
    QMap<QString, int> partCounts;
    Trevalo::LinkMode linkMode = Trevalo::LinkModeSequential;

private:
    // Static because it runs before the base class is constructed and must not touch members of
    // this object.
    static TestSeriesTable Table(const QString& name, const QStringList& files)
    {
        TestSeriesTable table;
        table.name = name;
        table.descriptorFiles = files;
        return table;
    }
};

struct Fixture
{
    // The group is built from the project's application and services, so project has to stay
    // declared before group; members are constructed in the order of their declaration.
    Fixture() : group(&project.application, project.project.GetProjectServiceProvider()) {}

    // One amplifier of four channels, filed with the project.
    Amplifier* AddAmplifier(const RemoteId& remoteId)
    {
        return TestSupport::AddFourChannelAmplifier(project, remoteId);
    }

    // A cabinet of the group on a channel (none for a null channel).
    QSharedPointer<Loudspeaker> AddCabinet(AmplifierOutputChannel* channel, QObject* descriptor = nullptr)
    {
        // The cabinet is created with the group's unique id, so it already belongs to the group
        // before it is added.
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group.GetUniqueId(), &project.application, project.project.GetProjectServiceProvider());
        // Without a descriptor the cabinet stays as it was created, which is enough for the naming
        // and XML tests.
        if (descriptor)
            cabinet->SetDescriptor(descriptor, false, true);
        // The channel is set before the cabinet joins, so the group receives it already assigned.
        // Cabinets join at the end of the list, and the naming tests rely on that order.
        cabinet->SetAmplifierChannel(channel);
        group.AddLoudspeaker(cabinet);
        return cabinet;
    }

    ProjectFixture project;
    AdditionalAmplifierGroup group;
    // Alpha offers two cabinets and Beta one, so a test can pick a cabinet that is foreign to the
    // other series or one that is not the default.
    FakeSeries alpha{QStringLiteral("Alpha"), {DataFile("TestAlpha_Top.json"), DataFile("TestAlpha_SharedSub.json")}};
    FakeSeries beta{QStringLiteral("Beta"), {DataFile("TestBeta_Point.json")}};
};

} // namespace

class tst_AdditionalAmplifierGroup : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Signal spies keep arguments as QVariant, which needs the carried
    // types registered with the meta-object system.
    void initTestCase() { TestSupport::RegisterSourceGroupMetaTypes(); }

    void newGroupIsMixed()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        QCOMPARE(group.GetType(), Trevalo::SourceGroupAdditionalAmplifier);
        QVERIFY(group.UsesMixedLoudspeakerSeries());
        // A new group has a placeholder object as its series rather than a null pointer, so
        // callers can ask for the series name straight away.
        QCOMPARE(group.GetLoudspeakerSeries(), group.GetMixedLoudspeakerSeries());
        QCOMPARE(group.GetLoudspeakerSeries()->objectName(), QStringLiteral("MixedSeries"));
        QCOMPARE(group.GetLoudspeakerSeriesName(), QStringLiteral("Mixed"));
        QVERIFY(!group.IsShownInCollisionView());
        QVERIFY(group.GetRemarkableChangeDate().isValid());
        QVERIFY(group.GetAllowedLoudspeakerDescriptors(0).isEmpty());
        QVERIFY(!group.HasSwitch(1));
        QVERIFY(group.HasUniqueSwitchDescription(1));
        QVERIFY(!group.SupportsCablefit());
        // Plug-ins see the group through both interfaces.
        QVERIFY(qobject_cast<AdditionalAmplifierGroup_Interface*>(&group));
        // qobject_cast finds an interface only when the class names it in Q_INTERFACES; inheriting
        // from it is not enough.
        QVERIFY(qobject_cast<SourceGroup_Interface*>(&group));
    }

    void countFollowsTheSeriesLimit_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("removed");
        QTest::newRow("three on an empty group") << 0 << 3 << 3 << 0;
        // The fake series allows 8 cabinets, so a request for 12 ends at 8 and still sends one
        // count signal.
        QTest::newRow("above the limit") << 0 << 12 << 8 << 0;
        // A negative request is ignored rather than taken as 0: the two cabinets stay and no count
        // signal is sent.
        QTest::newRow("negative") << 2 << -1 << 2 << 0;
        // Going from four to one removes three cabinets, with three removal signals but a single
        // count signal carrying 1.
        QTest::newRow("one of four") << 4 << 1 << 1 << 3;
    }
    void countFollowsTheSeriesLimit()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, expected);
        QFETCH(int, removed);
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        // The series comes first because a new mixed group has a limit of 0 in this setup, and the
        // start count would be cut to nothing.
        group.SetLoudspeakerSeries(&fixture.alpha);
        group.SetLoudspeakerCount(start);
        QCOMPARE(group.GetLoudspeakerCount(), start);
        // The spies are attached after the start count is set, so they record only the change
        // under test.
        QSignalSpy counted(&group, &SourceGroup_Abstract::LoudspeakerCountChanged);
        QSignalSpy leaving(&group, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved);
        QSignalSpy unneeded(&group, &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker);

        group.SetLoudspeakerCount(count);
        QCOMPARE(group.GetLoudspeakerCount(), expected);
        QCOMPARE(counted.count(), expected == start ? 0 : 1);
        if (!counted.isEmpty())
            QCOMPARE(counted.at(0).at(0).toInt(), expected);
        QCOMPARE(leaving.count(), removed);
        // One signal per removed cabinet is expected even though this test creates no amplifier
        // and no cabinet has a channel.
        QCOMPARE(unneeded.count(), removed);
        QObject* defaultDescriptor =
            fixture.alpha.GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorAdditionalAmplifier);
        // Covers the cabinets left after the change, whether created by the first or the second
        // call: each has the series' default descriptor and starts muted, with the smallest delay
        // and stacked.
        for (const QSharedPointer<Loudspeaker>& cabinet : group.GetLoudspeakers())
        {
            QCOMPARE(cabinet->GetDescriptor(), defaultDescriptor);
            QVERIFY(cabinet->GetMute());
            QCOMPARE(cabinet->GetDelay(), Loudspeaker::MinimumDelay);
            QCOMPARE(cabinet->GetMounting(), Trevalo::MountingStacked);
            QCOMPARE(cabinet->GetSourceGroupId(), group.GetUniqueId());
        }
    }

    void mixedGroupWithoutSeriesAddsNothing()
    {
        Fixture fixture;
        QSignalSpy counted(&fixture.group, &SourceGroup_Abstract::LoudspeakerCountChanged);
        // No plug-in offers cabinets for additional amplifier groups here.
        fixture.group.SetLoudspeakerCount(3);
        QCOMPARE(fixture.group.GetLoudspeakerCount(), 0);
        // With a limit of 0 the request for three is cut to none, and as the count does not change
        // no signal is sent.
        QCOMPARE(fixture.group.GetMaxLoudspeakerCount(), 0);
        QCOMPARE(counted.count(), 0);
    }

    void addingCopiesTheTemplate()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetLoudspeakerSeries(&fixture.alpha);
        group.SetLoudspeakerCount(2);
        // value() gives a null pointer when there is no second descriptor, so the check below
        // fails cleanly instead of at() asserting.
        QObject* other = fixture.alpha.GetLoudspeakerDescriptors(Trevalo::DescriptorAdditionalAmplifier).value(1);
        QVERIFY(other);
        const QSharedPointer<Loudspeaker> first = group.GetLoudspeakers().at(0);
        // Descriptor and delay are moved away from their defaults, so the copy can be told from a
        // newly created cabinet.
        first->SetDescriptor(other, false, true);
        first->SetDelay(0.012);

        // The first argument is the cabinet to copy, the second the position for the copy. Copying
        // 0 to position 1 pushes the former second cabinet to position 2.
        group.AddLoudspeaker(0, 1);
        QCOMPARE(group.GetLoudspeakerCount(), 3);
        const QSharedPointer<Loudspeaker> copy = group.GetLoudspeakers().at(1);
        // The copy must be an object of its own; inserting the same pointer twice would pass the
        // comparisons below.
        QVERIFY(copy != first);
        QCOMPARE(copy->GetDescriptor(), other);
        QCOMPARE(copy->GetDelay(), 0.012);
        QVERIFY(copy->GetMute());
        QCOMPARE(group.GetOrderIndexOfLoudspeaker(copy.data()), 1);

        // An insert position other than -1 or a list position adds nothing.
        group.AddLoudspeaker(0, -2);
        QCOMPARE(group.GetLoudspeakerCount(), 3);
    }

    void switchingSeriesKeepsOrReplacesCabinets()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        const QList<QObject*> alpha = fixture.alpha.GetLoudspeakerDescriptors(Trevalo::DescriptorAdditionalAmplifier);
        QObject* betaPoint = fixture.beta.GetLoudspeakerDescriptors(Trevalo::DescriptorAdditionalAmplifier).value(0);
        QCOMPARE(alpha.size(), 2);
        QVERIFY(betaPoint);
        // One cabinet that Alpha offers and one that it does not, so a single switch shows both
        // outcomes. The kept one has Alpha's second descriptor, which a blanket reset to the first
        // would change.
        fixture.AddCabinet(nullptr, alpha.at(1));
        fixture.AddCabinet(nullptr, betaPoint);
        QSignalSpy seriesChanged(&group, &SourceGroup_Abstract::LoudspeakerSeriesChanged);

        // From mixed: what the new series offers stays.
        group.SetLoudspeakerSeries(&fixture.alpha);
        QVERIFY(!group.UsesMixedLoudspeakerSeries());
        QCOMPARE(group.GetLoudspeakerSeriesName(), QStringLiteral("Alpha"));
        QCOMPARE(group.GetLoudspeakers().at(0)->GetDescriptor(), alpha.at(1));
        // The foreign cabinet is not removed; it receives Alpha's first descriptor and keeps its
        // place.
        QCOMPARE(group.GetLoudspeakers().at(1)->GetDescriptor(), alpha.at(0));
        QCOMPARE(seriesChanged.count(), 1);

        // From one series to another: every cabinet gets the default.
        group.SetLoudspeakerSeries(&fixture.beta);
        QCOMPARE(group.GetLoudspeakers().at(0)->GetDescriptor(), betaPoint);
        QCOMPARE(group.GetLoudspeakers().at(1)->GetDescriptor(), betaPoint);

        // To the placeholder: only the flag and the series change.
        group.SetLoudspeakerSeries(group.GetMixedLoudspeakerSeries());
        QVERIFY(group.UsesMixedLoudspeakerSeries());
        QCOMPARE(group.GetLoudspeakers().at(0)->GetDescriptor(), betaPoint);
        // Each of the three switches sends the signal once, the one to the placeholder included.
        QCOMPARE(seriesChanged.count(), 3);
    }

    void smallerLimitRemovesFromTheEndAfterTheSeriesSignal()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetLoudspeakerSeries(&fixture.alpha);
        group.SetLoudspeakerCount(4);
        const QSharedPointer<Loudspeaker> first = group.GetLoudspeakers().at(0);
        // Both values are set before the switch, because the group takes limit and link mode from
        // the new series while switching.
        fixture.beta.maxCount = 2;
        fixture.beta.linkMode = Trevalo::LinkModeSymmetrical;
        QStringList order;
        // Both handlers write to one list, which shows the order between two different signals;
        // separate spies would only count them.
        connect(&group, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
            [&order](QObject*) { order.append(QStringLiteral("series")); });
        connect(&group, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            [&order](int count) { order.append(QStringLiteral("count %1").arg(count)); });

        group.SetLoudspeakerSeries(&fixture.beta);
        // Listeners learn of the new series before the count drops from 4 to 2, and the two
        // removals are reported as one change.
        QCOMPARE(order, (QStringList{QStringLiteral("series"), QStringLiteral("count 2")}));
        // The first cabinet is still the same object, so the surplus went from the end and the
        // remainder was not created anew.
        QCOMPARE(group.GetLoudspeakers().at(0), first);
        QCOMPARE(group.GetLinkMode(), Trevalo::LinkModeSymmetrical);
    }

    void linkingSourcesFollowTheLinkMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        // Per cabinet: the position of its linking source, -1 for none.
        QTest::addColumn<QList<int>>("sources");
        QTest::addColumn<QList<int>>("sinks");
        // Cabinets pair up from the outside in. With five, 0 feeds 4 and 1 feeds 3, while cabinet
        // 2 in the middle has neither source nor sink. The sinks are the same pairs seen from the
        // feeding side.
        QTest::newRow("symmetrical, five") << 1 << 5 << QList<int>{-1, -1, -1, 1, 0} << QList<int>{4, 3, -1, -1, -1};
        // An even count leaves no middle cabinet: 0 feeds 3 and 1 feeds 2.
        QTest::newRow("symmetrical, four") << 1 << 4 << QList<int>{-1, -1, 1, 0} << QList<int>{3, 2, -1, -1};
        QTest::newRow("sequential, two") << 0 << 2 << QList<int>{-1, 0} << QList<int>{1, -1};
        // In a chain each cabinet is fed by the one before it, so the first has no source and the
        // last no sink.
        QTest::newRow("sequential, three") << 0 << 3 << QList<int>{-1, 0, 1} << QList<int>{1, 2, -1};
    }
    void linkingSourcesFollowTheLinkMode()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QList<int>, sources);
        QFETCH(QList<int>, sinks);
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetLoudspeakerSeries(&fixture.alpha);
        group.SetLoudspeakerCount(count);
        // Must follow the choice of series, since switching the series sets its own default link
        // mode.
        group.SetLinkMode(static_cast<Trevalo::LinkMode>(mode));
        group.CalculateLinkingObjects();
        const QList<QSharedPointer<Loudspeaker>> cabinets = group.GetLoudspeakers();
        QList<int> actualSources;
        QList<int> actualSinks;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // A cabinet without a source hands over a null pointer, and the order index for that
            // is -1, the value used in the rows for "none".
            actualSources.append(group.GetOrderIndexOfLoudspeaker(cabinet->GetLinkingSourceLoudspeaker().data()));
            actualSinks.append(group.GetOrderIndexOfLoudspeaker(cabinet->GetLinkingSinkLoudspeaker().data()));
            // Calculating finds the possible partners only; it does not mark the cabinets as
            // linked.
            QVERIFY(!cabinet->IsLinked());
        }
        QCOMPARE(actualSources, sources);
        QCOMPARE(actualSinks, sinks);
        if (count == 5)
            QVERIFY(!group.GetSymmetricIndexLoudspeaker(cabinets.at(2)));
    }

    void amplifiersAreNamedByTheNamingMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        // The suffix is the remote id with a two-digit device, so RemoteId(1, 5) becomes 1.05.
        QTest::newRow("name and id") << 0
                                     << QStringList{QStringLiteral("Balcony D 1.05"), QStringLiteral("Balcony D 1.06")};
        // The suffix is the range of cabinet positions on the amplifier: four on the first give
        // 01-04, the next two on the second give 05-06.
        QTest::newRow("cabinet counting")
            << 1 << QStringList{QStringLiteral("Balcony D 01-04"), QStringLiteral("Balcony D 05-06")};
        // Amplifiers are numbered within the group. The group name is shortened ahead of the
        // suffix: a short "01" leaves "Balcony Dela", while "01-04" above leaves "Balcony D", both
        // 15 characters in full.
        QTest::newRow("device counting") << 2
                                         << QStringList{
                                                QStringLiteral("Balcony Dela 01"), QStringLiteral("Balcony Dela 02")};
    }
    void amplifiersAreNamedByTheNamingMode()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        Fixture fixture;
        // The mode has to be set before the group gets its name, because SetName below already
        // names the amplifiers.
        fixture.project.project.GetProjectServiceProvider()->GetProjectSettings()->SetAmplifierNamingMode(
            static_cast<Trevalo::AmplifierNamingMode>(mode));
        Amplifier* first = fixture.AddAmplifier(RemoteId(1, 5));
        Amplifier* second = fixture.AddAmplifier(RemoteId(1, 6));
        // All cabinets of the first amplifier are added before those of the second, which gives
        // the unbroken ranges 1 to 4 and 5 to 6.
        for (int channel = 1; channel <= 4; ++channel)
            fixture.AddCabinet(first->GetAmplifierOutputChannel(channel));
        for (int channel = 1; channel <= 2; ++channel)
            fixture.AddCabinet(second->GetAmplifierOutputChannel(channel));
        fixture.group.SetName(QStringLiteral("Balcony Delays"));
        QCOMPARE(first->GetName(), names.at(0));
        QCOMPARE(second->GetName(), names.at(1));

        // Without force only nameless amplifiers are named.
        first->SetName(QStringLiteral("Kept"));
        // An empty name counts as nameless, so this amplifier is named again without force while
        // "Kept" survives.
        second->SetName(QString());
        fixture.group.NameAmplifiers(false);
        QCOMPARE(first->GetName(), QStringLiteral("Kept"));
        QVERIFY(!second->GetName().isEmpty());
        fixture.group.NameAmplifiers(true);
        QCOMPARE(first->GetName(), names.at(0));
    }

    void channelsAreNamedAfterTheGroupAndPosition()
    {
        Fixture fixture;
        Amplifier* amplifier = fixture.AddAmplifier(RemoteId(0, 1));
        fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(1));
        fixture.AddCabinet(amplifier->GetAmplifierOutputChannel(2));
        // Setting the name is enough to name the channels; no separate call is needed. Numbers
        // start at 1 and have two digits.
        fixture.group.SetName(QStringLiteral("Fills"));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(1)->GetChannelName(), QStringLiteral("Fills 01"));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(2)->GetChannelName(), QStringLiteral("Fills 02"));
    }

    void partsAreCountedBySeriesCabinetsOrChannels_data()
    {
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<int>("seriesCount");
        QTest::addColumn<QString>("partName");
        QTest::addColumn<int>("expected");
        // The series' own answer wins: it says 5 although the group has only three cabinets.
        QTest::newRow("the series knows the part") << false << 5 << QString() << 5;
        QTest::newRow("the series does not: the cabinets with that number") << false << -1 << QString() << 3;
        // The application's name for the part matches the amplifier model, so channels are counted
        // and the series' 5 is passed over. Two of the three cabinets sit on Osprey channels,
        // hence 2 and not the amplifier's four.
        QTest::newRow("an amplifier: the channels of its model") << false << 5 << QStringLiteral("Osprey") << 2;
        // In a mixed group the order is reversed: a series that knows the part answers first, even
        // if the part name is that of an amplifier.
        QTest::newRow("mixed: the first series that knows it") << true << 7 << QStringLiteral("Osprey") << 7;
        QTest::newRow("mixed, unknown everywhere") << true << -1 << QString() << 3;
    }
    void partsAreCountedBySeriesCabinetsOrChannels()
    {
        QFETCH(bool, mixed);
        QFETCH(int, seriesCount);
        QFETCH(QString, partName);
        QFETCH(int, expected);
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        // For -1 nothing is entered, and the fake series then reports the part as unknown.
        if (seriesCount >= 0)
            fixture.alpha.partCounts.insert(QStringLiteral("TA-1"), seriesCount);
        if (!partName.isEmpty())
            fixture.project.application.m_partNames.insert(QStringLiteral("TA-1"), partName);
        Amplifier* osprey = fixture.AddAmplifier(RemoteId(0, 1));
        osprey->SetDeviceModel(Trevalo::DeviceModelOsprey);
        QObject* top = fixture.alpha.GetLoudspeakerDescriptor(QStringLiteral("Alpha Top"));
        QVERIFY(top);
        fixture.AddCabinet(osprey->GetAmplifierOutputChannel(1), top);
        fixture.AddCabinet(osprey->GetAmplifierOutputChannel(2), top);
        // The cabinet without a channel separates the two ways of counting: three cabinets with
        // the number, but two channels in use.
        fixture.AddCabinet(nullptr, top);
        // From mixed to the series the cabinets of the series stay.
        if (!mixed)
            group.SetLoudspeakerSeries(&fixture.alpha);
        // Makes sure the switch to Alpha kept the descriptor, as the count by cabinet number
        // depends on it.
        QCOMPARE(group.GetLoudspeakers().at(2)->GetDescriptor(), top);
        QCOMPARE(group.GetPartCount(QStringLiteral("TA-1")), expected);
    }

    void movingAndValidatingKeepTheApplicationInformed()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetLoudspeakerSeries(&fixture.alpha);
        group.SetLoudspeakerCount(3);
        const QSharedPointer<Loudspeaker> first = group.GetLoudspeakers().at(0);
        QSignalSpy moved(&group, &SourceGroup_Abstract::LoudspeakerMoved);
        QSignalSpy ordered(&group, &SourceGroup_Abstract::LoudspeakerOrderChanged);
        // Cleared because the preparation above may already have marked the project as changed.
        fixture.project.application.m_changed = false;

        // Takes the first of three cabinets to the end; the other two move up by one.
        group.MoveLoudspeaker(0, 2);
        QCOMPARE(group.GetLoudspeakers().at(2), first);
        QCOMPARE(moved.count(), 1);
        QVERIFY(fixture.project.application.m_changed);
        // Position 7 lies outside the three cabinets, so the call is ignored and the signal count
        // stays at 1.
        group.MoveLoudspeaker(0, 7);
        QCOMPARE(moved.count(), 1);

        // Emptied so that the list holds only the states entered by the next call.
        fixture.project.application.m_operatingStates.clear();
        group.LoudspeakerOrderUpdate();
        QCOMPARE(ordered.count(), 1);
        QVERIFY(fixture.project.application.m_operatingStates.contains(
            ApplicationExtended_Interface::OperatingStateLinkingCabinets));
        // The linking state is temporary: the application has to be back at idle when the update
        // returns.
        QCOMPARE(fixture.project.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
    }

    void copyHasItsOwnCabinetsAndPlaceholder()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& original = fixture.group;
        original.SetName(QStringLiteral("Racks"));
        QObject* top = fixture.alpha.GetLoudspeakerDescriptor(QStringLiteral("Alpha Top"));
        fixture.AddCabinet(nullptr, top);
        fixture.AddCabinet(nullptr, top);
        AdditionalAmplifierGroup copy(
            &fixture.project.application, fixture.project.project.GetProjectServiceProvider());
        // Assigns to a group that is already constructed, so this tests the assignment operator
        // and not the copy constructor.
        copy = original;
        QCOMPARE(copy.GetName(), QStringLiteral("Racks"));
        QVERIFY(copy.UsesMixedLoudspeakerSeries());
        QCOMPARE(copy.GetLoudspeakerSeries(), copy.GetMixedLoudspeakerSeries());
        // Each group has a placeholder of its own. The copy must point to its own one, not to that
        // of the original, or it would depend on the original's lifetime.
        QVERIFY(copy.GetLoudspeakerSeries() != original.GetLoudspeakerSeries());
        QCOMPARE(copy.GetLoudspeakerCount(), 2);
        for (int i = 0; i < 2; ++i)
        {
            QVERIFY(copy.GetLoudspeakers().at(i) != original.GetLoudspeakers().at(i));
            // Cabinets are duplicated, but their descriptors are shared pointers into the series.
            QCOMPARE(copy.GetLoudspeakers().at(i)->GetDescriptor(), top);
        }

        // Initialize connects the copied cabinets.
        copy.Initialize();
        QSignalSpy modified(&copy, &SourceGroup_Abstract::Modified);
        // Qt signals are public, so the test can send the cabinet's signal itself. A count of 1
        // also shows that the cabinet is connected just once.
        emit copy.GetLoudspeakers().at(0)->DescriptorChanged();
        QCOMPARE(modified.count(), 1);
    }

    void xmlFormCarriesSeriesRemoteIdAndCabinets()
    {
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetName(QStringLiteral("Monitors"));
        group.SetDefaultRemoteId(RemoteId(2, 17));
        fixture.AddCabinet(nullptr);
        fixture.AddCabinet(nullptr);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("AdditionalAmplifierGroup"));
        QVERIFY(group.Write(element));
        QCOMPARE(element.attribute(QStringLiteral("Name")), QStringLiteral("Monitors"));
        // The stored word is the lower-case "mixed", unlike the name "Mixed" that the group
        // reports.
        QCOMPARE(element.attribute(QStringLiteral("Series")), QStringLiteral("mixed"));
        QCOMPARE(element.attribute(QStringLiteral("DefaultSubnet")), QStringLiteral("2"));
        QCOMPARE(element.attribute(QStringLiteral("DefaultDevice")), QStringLiteral("17"));
        // elementsByTagName searches at any depth, so this holds wherever the cabinets are nested,
        // whereas Origin below must be a direct child.
        QCOMPARE(element.elementsByTagName(QStringLiteral("Box")).count(), 2);
        QVERIFY(!element.firstChildElement(QStringLiteral("Origin")).isNull());

        group.SetLoudspeakerSeries(&fixture.alpha);
        // A new element is used so that no attribute of the first writing can remain.
        QDomElement single = document.createElement(QStringLiteral("AdditionalAmplifierGroup"));
        QVERIFY(group.Write(single));
        QCOMPARE(single.attribute(QStringLiteral("Series")), QStringLiteral("Alpha"));
    }

    void xmlReadTakesTheSeriesAttributeOfItsSource_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("resets");
        QTest::newRow("clipboard or export file") << false << 1;
        QTest::newRow("older project file") << true << 0;
    }
    void xmlReadTakesTheSeriesAttributeOfItsSource()
    {
        QFETCH(bool, older);
        QFETCH(int, resets);
        Fixture fixture;
        AdditionalAmplifierGroup& group = fixture.group;
        // Starting from Alpha proves that the mixed state checked below comes from reading and is
        // not the state of a new group.
        group.SetLoudspeakerSeries(&fixture.alpha);
        QDomDocument document;
        // The two attributes hold opposite values. An older project file has its series in System,
        // the other sources in Series, so reading the wrong one would give Alpha instead of mixed.
        QVERIFY(document.setContent(QStringLiteral("<AdditionalAmplifierGroup Name='Read' Series='%1' System='%2' "
                                                   "DefaultSubnet='1' DefaultDevice='3'/>")
                                        .arg(older ? QStringLiteral("Alpha") : QStringLiteral("mixed"),
                                            older ? QStringLiteral("mixed") : QStringLiteral("Alpha"))));
        QSignalSpy reset(&group, &SourceGroup_Abstract::Reset);
        QVERIFY(group.Read(document.documentElement(), older, older ? 0 : 3));
        QCOMPARE(group.GetName(), QStringLiteral("Read"));
        QVERIFY(group.UsesMixedLoudspeakerSeries());
        QCOMPARE(group.GetLoudspeakerSeries(), group.GetMixedLoudspeakerSeries());
        QCOMPARE(group.GetDefaultRemoteId(), RemoteId(1, 3));
        // Reading from the clipboard or an export file announces a reset once; reading an older
        // project file stays silent.
        QCOMPARE(reset.count(), resets);
    }

    void rowsStoreTheSeriesAndCabinetsInOrder()
    {
        // Declared first and so destroyed last, after the objects that use the database file; the
        // directory and its content are deleted with it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("additional.kvpr"));
        Fixture fixture;
        {
            // The inner scope ends this access to the file before the project's own connection
            // opens the same path.
            SqlFile file(path);
            QVERIFY(!fixture.project.project.CreateDatabaseArchitecture(file.Database()).IsError());
        }
        const auto services = fixture.project.project.GetProjectServiceProvider();
        QVERIFY(!services->GetTableVersions()->InitDbTableVersions(33).IsError());
        AdditionalAmplifierGroup& group = fixture.group;
        group.SetName(QStringLiteral("Spare"));
        group.SetDefaultRemoteId(RemoteId(3, 4));
        QObject* descriptor = fixture.alpha.GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorAdditionalAmplifier);
        fixture.AddCabinet(nullptr, descriptor);
        fixture.AddCabinet(nullptr, descriptor);
        {
            ProjectDatabaseConnection connection(path);
            // Write returns the id the group is stored under, which is its unique id.
            QCOMPARE(group.Write(TrevaloProject::ProjectDatabaseConnectionName, false), group.GetUniqueId());
        }
        SqlFile file(path);
        QCOMPARE(file.Value(QStringLiteral("SELECT System FROM SourceGroupsAdditionalData")), QStringLiteral("mixed"));
        // The id is compared within SQL, so the first column is 1 for a match and the expected
        // text does not depend on the actual id. Positions are stored from 1, in the order the
        // cabinets were added.
        QCOMPARE(file.Rows(QStringLiteral("SELECT SourceGroupId = %1, PositionIndex, OrderIndex FROM Cabinets ORDER BY "
                                          "PositionIndex")
                               .arg(group.GetUniqueId())),
            (QStringList{QStringLiteral("1|1|1"), QStringLiteral("1|2|1")}));
    }

    void readKeepsTheStoredRemoteIdForDeviceZero_data()
    {
        QTest::addColumn<int>("subnet");
        QTest::addColumn<int>("device");
        QTest::addColumn<RemoteId>("expected");
        QTest::newRow("stored id") << 2 << 8 << RemoteId(2, 8);
        // With device 0 the stored id is dropped as a whole: the group keeps 5.6, and the subnet 2
        // from the row is not taken over either.
        QTest::newRow("device 0 keeps the group's") << 2 << 0 << RemoteId(5, 6);
    }
    void readKeepsTheStoredRemoteIdForDeviceZero()
    {
        QFETCH(int, subnet);
        QFETCH(int, device);
        QFETCH(RemoteId, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("read-additional.kvpr"));
        Fixture fixture;
        {
            SqlFile file(path);
            QVERIFY(!fixture.project.project.CreateDatabaseArchitecture(file.Database()).IsError());
        }
        const auto services = fixture.project.project.GetProjectServiceProvider();
        QVERIFY(!services->GetTableVersions()->InitDbTableVersions(33).IsError());
        AdditionalAmplifierGroup& written = fixture.group;
        written.SetName(QStringLiteral("Stored name"));
        // Stays open to the end of the test, because the update and the read below find it by its
        // name.
        ProjectDatabaseConnection connection(path);
        QVERIFY(written.Write(TrevaloProject::ProjectDatabaseConnectionName, false) != 0);
        // The false tells Qt not to open the connection here; it only looks up the one that is
        // already there.
        QSqlQuery update(QSqlDatabase::database(TrevaloProject::ProjectDatabaseConnectionName, false));
        // Has no WHERE clause because the table holds just the row of the group written above. The
        // values are bound by position, subnet before device.
        QVERIFY(update.prepare(QStringLiteral("UPDATE SourceGroupsAdditionalData SET DefaultRemoteIdSubnet = ?, "
                                              "DefaultRemoteIdDevice = ?")));
        update.addBindValue(subnet);
        update.addBindValue(device);
        QVERIFY(update.exec());

        AdditionalAmplifierGroup read(&fixture.project.application, services);
        // Differs from both stored ids, so the result shows whether the id was read or kept.
        read.SetDefaultRemoteId(RemoteId(5, 6));
        // The id tells Read which stored group to load, so it must be set before the call.
        read.SetUniqueId(written.GetUniqueId());
        QSignalSpy nameChanged(&read, &SourceGroup_Abstract::NameChanged);
        QVERIFY(read.Read(TrevaloProject::ProjectDatabaseConnectionName));
        QCOMPARE(read.GetName(), QStringLiteral("Stored name"));
        QVERIFY(read.UsesMixedLoudspeakerSeries());
        QCOMPARE(read.GetDefaultRemoteId(), expected);
        // Loading sets the name without announcing it as a change.
        QCOMPARE(nameChanged.count(), 0);
    }
};

// Runs on a QCoreApplication, without a display; a test that needs widgets or pixmaps would
// require another macro.
QTEST_GUILESS_MAIN(tst_AdditionalAmplifierGroup)
#include "tst_additionalamplifiergroup.moc"
