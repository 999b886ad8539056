/*
 * Checks how cabinets that join a point-source group receive amplifier channels, and whether the
 * amplifiers, the channels and the group then give matching answers about that link. A test builds
 * a complete project through Fixture, adds cabinets, initializes the group and only then reads the
 * channels. Removing a cabinet and counting the required amplifiers go through the managers of the
 * same project. One remote-driver database, created before the first test and released after the
 * last, serves the projects of the whole run.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"

#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"

#include <QtTest>

using TestSupport::ProjectFixture;
using TestSupport::RemoteDriverFixture;

namespace
{

// The speaker id of a cabinet without a model, a one-way speaker here.
constexpr int NoSpeakerId = -1;
constexpr int OneWayClass = 0;

// A point-source group of the project with cabinets that have no model;
// the project's amplifiers give them channels as they join.
struct Fixture
{
    // Builds the group with this project's own application and service provider. Hold wraps the
    // raw pointer first, so the fixture and the manager receive the same shared pointer.
    Fixture()
    {
        SourceGroupsManager* manager = project.project.GetSourceGroupsManager();
        group = SourceGroupsManager::Hold(
            new PointSourceGroup(&project.application, project.project.GetProjectServiceProvider()));
        manager->AddSourceGroup(group);
        amplifiers = project.project.GetDevicesManager()->GetAmplifiersManager();
    }

    // The cabinet is created with the id of the group it joins. The returned shared pointer keeps
    // it alive for the test even after it has left the group.
    QSharedPointer<Loudspeaker> AddCabinet()
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group->GetUniqueId(), &project.application, project.project.GetProjectServiceProvider());
        group->AddLoudspeaker(cabinet);
        return cabinet;
    }

    // Declared first and therefore destroyed last: the group was built with the address of this
    // project's application and must be gone before it.
    ProjectFixture project;
    QSharedPointer<SourceGroup_Abstract> group;
    AmplifiersManager* amplifiers = nullptr;
};

// Gives "remote id:channel id", such as "0.01:2" for the second channel of device 0.01. A cabinet
// without a channel gives "-", so a missing assignment shows up as a readable difference in the
// comparison.
QString Place(const QSharedPointer<Loudspeaker>& cabinet)
{
    const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    return channel ? QStringLiteral("%1:%2").arg(channel->GetRemoteIdString()).arg(channel->GetChannelId())
                   : QStringLiteral("-");
}

} // namespace

// The source groups' side of the amplifiers: the need and unneed signals
// of real groups reach the project's amplifiers, which reach the cabinets
// back through the groups.
class tst_SourceGroupDevices : public QObject
{
    Q_OBJECT

private slots:
    // One remote-driver database for the whole run: two projects of one
    // test share it.
    void initTestCase()
    {
        m_remoteDriver.reset(new RemoteDriverFixture);
        // Has to be in the database before a test adds its first cabinet, because the cabinets
        // here have no model.
        m_remoteDriver->AddSpeaker(NoSpeakerId, OneWayClass);
    }
    void cleanupTestCase() { m_remoteDriver.reset(); }

    void cabinetsOfAGroupGetAndGiveBackChannels()
    {
        Fixture fixture;
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < 3; ++i)
            cabinets.append(fixture.AddCabinet());
        fixture.group->Initialize();
        QStringList places;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            places.append(Place(cabinet));
        // Channels are handed out in the order of joining, one per cabinet, so three cabinets take
        // channels 1 to 3 of a single device.
        QCOMPARE(places, (QStringList{"0.01:1", "0.01:2", "0.01:3"}));
        const QList<Trevalo::SourceGroupType> pointSources{Trevalo::SourceGroupPointSource};
        QCOMPARE(fixture.amplifiers->GetAmplifierOutputChannels(pointSources).size(), 3);
        // The count covers the given group types only: three point-source channels need one
        // amplifier, while the main array type, without a group here, needs none.
        QCOMPARE(fixture.amplifiers->GetRequiredAmplifierCount(Trevalo::DeviceModelOsprey, pointSources), 1);
        QCOMPARE(
            fixture.amplifiers->GetRequiredAmplifierCount(Trevalo::DeviceModelOsprey, {Trevalo::SourceGroupMainArray}),
            0);

        // Fetched while the cabinet still leads to the channel; after the removal the channel
        // itself is asked.
        AmplifierOutputChannel* first = cabinets.first()->GetAmplifierOutputChannel();
        fixture.project.project.GetSourceGroupsManager()->RemoveLoudspeaker(cabinets.first());
        QVERIFY(first->IsUnused());
        // Removing a cabinet frees its channel but leaves the amplifier in the project, with two
        // channels still in use.
        QCOMPARE(fixture.amplifiers->GetAmplifiers().size(), 1);
        QCOMPARE(fixture.amplifiers->GetAmplifierOutputChannels(pointSources).size(), 2);

        // Without a linked cabinet nothing is a linking finding.
        for (const Trevalo::ReturnData& finding : fixture.amplifiers->ValidateAmplifiers())
            QVERIFY(finding.code != Trevalo::ReturnCabinetsNotLinkable);
    }

    // A part list of a project that is not the current one counts that
    // project's amplifiers.
    void theRequiredAmplifiersAreThoseOfTheManagersProject()
    {
        // Declared before the other project, whose application will point at this one, so it is
        // destroyed after it.
        Fixture current;
        Fixture other;
        for (int i = 0; i < 5; ++i)
            other.AddCabinet();
        other.group->Initialize();
        // From here the application of the second project names the first one as its project. A
        // count taken through the application would find 0 amplifiers instead of the 2 that five
        // cabinets need.
        other.project.application.SetProject(&current.project.project);
        const QList<Trevalo::SourceGroupType> pointSources{Trevalo::SourceGroupPointSource};
        QCOMPARE(other.amplifiers->GetRequiredAmplifierCount(Trevalo::DeviceModelUnknown, pointSources), 2);
        QCOMPARE(current.amplifiers->GetRequiredAmplifierCount(Trevalo::DeviceModelUnknown, pointSources), 0);
    }

    void channelsAnswerForTheirGroup()
    {
        Fixture fixture;
        const QSharedPointer<Loudspeaker> cabinet = fixture.AddCabinet();
        fixture.group->Initialize();
        SourceGroupsManager* manager = fixture.project.project.GetSourceGroupsManager();
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        QVERIFY(channel);
        // Starts as true, so the later check proves that the call wrote false into it.
        bool centreElsewhere = true;
        QCOMPARE(
            manager->GetSourceGroupTypeOfAmplifierChannel(channel, &centreElsewhere), Trevalo::SourceGroupPointSource);
        QVERIFY(!centreElsewhere);
        QCOMPARE(manager->GetSourceGroupTypesOfAmplifierChannels().value(channel), Trevalo::SourceGroupPointSource);
        QCOMPARE(manager->GetCabinetIdsOnChannel(channel), QList<quint64>{cabinet->GetUniqueId()});
        QCOMPARE(manager->GetAutoPatchingAmplifierChannels(fixture.group.data()), QList<IoChannel*>{channel});
        QCOMPARE(manager->GetAllCabinets(), QList<Loudspeaker*>{cabinet.data()});
    }

private:
    QScopedPointer<RemoteDriverFixture> m_remoteDriver;
};

QTEST_GUILESS_MAIN(tst_SourceGroupDevices)
#include "tst_sourcegroupdevices.moc"
