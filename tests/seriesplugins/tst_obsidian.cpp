/*
 * Follows the generic cabinet from the plug-in registry into a group of unused channels, through a
 * project file and back, and also reads its descriptor directly. The tests share the application's
 * single plug-in provider, which is filled before the first of them and cleared after the last,
 * because the group under test looks its models up there and takes no provider as an argument.
 * Tests with a group build their own project fixture and amplifier, let the group assign its
 * series and only then add channels.
 */
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourcePointChannel.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

const QString kSeries = QStringLiteral("Obsidian");
// Serves as the key in the registry, as the expected part name and as the name listed among
// cabinets without directivity, so all three have to agree.
const QString kLinear = QStringLiteral("Linear");
// The speaker id by which project files store a channel of no source
// group that carries the generic cabinet.
constexpr int kLinearSpeakerId = 6;

} // namespace

// The generic "Linear" cabinet as the host uses it: found by the group of
// unused amplifier channels through the application's plug-in provider,
// placed on a channel, and read through the host's descriptor interfaces.
class ObsidianTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unusedChannelsGroupPlacesLinearOnItsChannels();
    void twoWayActiveChannelsGetTheMonitor();
    void linearComesBackFromTheProjectFile();
    void linearIsTheMirroredFrameWithoutDirectivity();
    void linearChannelOnBothAmplifiers_data();
    void linearChannelOnBothAmplifiers();
    void comesAfterEverySeriesInTheHostsLists();

private:
    LoudspeakerDescriptor_Interface* Linear() const;
};

void ObsidianTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    // The group asks the application's one provider.
    PluginProvider* provider = PluginProvider::GetInstance();
    provider->SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    const Trevalo::ReturnData loaded = provider->LoadPlugins();
    QVERIFY2(loaded.IsSuccess(), qPrintable(loaded.message));
}

void ObsidianTest::cleanupTestCase()
{
    PluginProvider::GetInstance()->Clear();
}

// Goes through the series plug-in, not through the descriptor registry that the group tests use.
// Null means that the series or the cabinet was not found, so callers verify it first.
LoudspeakerDescriptor_Interface* ObsidianTest::Linear() const
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(PluginProvider::GetInstance()->GetPlugin(kSeries));
    return series ? qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetLoudspeakerDescriptor(kLinear)) : nullptr;
}

void ObsidianTest::unusedChannelsGroupPlacesLinearOnItsChannels()
{
    PluginProvider* provider = PluginProvider::GetInstance();
    QObject* plugin = provider->GetPlugin(kSeries);
    QVERIFY(plugin);
    LoudspeakerDescriptor* registered = provider->GetLoudspeakerDescriptorProvider()->GetLoudspeakerDescriptor(kLinear);
    QVERIFY(registered);
    // The registry is keyed by cabinet name alone, so the owner is compared too: it shows that the
    // entry came from this series and not from another plug-in with a cabinet of that name.
    QCOMPARE(provider->GetLoudspeakerDescriptorProvider()->GetOwner(kLinear), static_cast<const QObject*>(plugin));

    ProjectFixture fixture;
    // The remote id given here must match the one in the RemoteAddress passed to AddChannel()
    // below, which names this amplifier's channel 2.
    Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(1, 5));
    UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
    // Gives the group its descriptors before a channel arrives; the next check confirms that it
    // holds the very object from the registry, not merely an equal one.
    group.AssignLoudspeakerSeries();
    QCOMPARE(group.GetLinearDescriptor(), static_cast<QObject*>(registered));

    group.AddChannel(amplifier, RemoteAddress(RemoteId(1, 5), 2));
    const QList<QSharedPointer<Loudspeaker>> cabinets = group.GetAllLoudspeakers(true, false);
    QCOMPARE(cabinets.size(), 1);
    QCOMPARE(cabinets.first()->GetDescriptor(), static_cast<QObject*>(registered));
    QCOMPARE(cabinets.first()->GetSpeakerId(), kLinearSpeakerId);
    // Zero here and an empty list below mean that the channel found its model and that no series
    // is lacking when the group is to be written.
    QCOMPARE(group.GetChannelCountWithoutModel(), 0);
    QVERIFY(group.GetSeriesMissingForWrite().isEmpty());
    // It contributes nothing to SPL maps, and the host says so.
    QCOMPARE(Loudspeaker::GetNamesWithoutDirectivity({cabinets.first().data()}), QStringList{kLinear});
}

// With both real series loaded, a two-way active channel pair gets the
// stage monitor and a single channel the generic cabinet.
void ObsidianTest::twoWayActiveChannelsGetTheMonitor()
{
    PluginProvider* provider = PluginProvider::GetInstance();
    LoudspeakerDescriptorProvider* registry = provider->GetLoudspeakerDescriptorProvider();
    // Fetched and verified before the group is used, so that a missing monitor fails here and not
    // as a null pointer in the comparison of descriptors further down.
    LoudspeakerDescriptor* monitor = registry->GetLoudspeakerDescriptor(QStringLiteral("Pyrite-B-act-70x50"));
    QVERIFY(monitor);
    ProjectFixture fixture;
    // Output channels are counted from 0 in pairs: index 1 below is the pair of channels 3 and 4,
    // while index 0, channels 1 and 2, keeps its mode. The mode is set before the channels are
    // added, so the group meets the pair already in two-way operation.
    Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(1, 6));
    // Channels 1 and 2 single, 3 and 4 one two-way active pair.
    amplifier->GetAmplifierOutputChannel(1)->SetOutputMode(Trevalo::OutputModeDual2Way, false);
    UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
    group.AssignLoudspeakerSeries();
    group.AddChannel(amplifier, RemoteAddress(RemoteId(1, 6), 1));
    // Only the first channel of the pair is added. Two calls give two cabinets, so the pair counts
    // as one cabinet.
    group.AddChannel(amplifier, RemoteAddress(RemoteId(1, 6), 3));
    const QList<QSharedPointer<Loudspeaker>> cabinets = group.GetAllLoudspeakers(true, false);
    QCOMPARE(cabinets.size(), 2);
    // The cabinets come in channel order here: channel 1 with the generic model, then channel 3
    // with the monitor.
    QCOMPARE(cabinets.at(0)->GetDescriptor(), static_cast<QObject*>(registry->GetLoudspeakerDescriptor(kLinear)));
    QCOMPARE(cabinets.at(1)->GetDescriptor(), static_cast<QObject*>(monitor));
    QCOMPARE(group.GetChannelCountWithoutModel(), 0);
    QVERIFY(group.GetSeriesMissingForWrite().isEmpty());
}

void ObsidianTest::linearComesBackFromTheProjectFile()
{
    // Declared first and therefore destroyed last, so the directory is removed only after the
    // groups and the fixture are gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unused-linear.kvpr"));
    ProjectFixture fixture;
    QVERIFY(CreateProjectFile(fixture, path));
    const auto services = fixture.project.GetProjectServiceProvider();
    Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(0, 4));
    UnusedChannelsGroup written(&fixture.application, services);
    written.AssignLoudspeakerSeries();
    written.AddChannel(amplifier, RemoteAddress(RemoteId(0, 4), 3));
    QVERIFY(written.GetSeriesMissingForWrite().isEmpty());

    // A second group that gets no AssignLoudspeakerSeries() or AddChannel() call here, so the
    // cabinet found in it later has come through ReadCabinets().
    UnusedChannelsGroup read(&fixture.application, services);
    // Both groups must carry the same id, since the second one stands for the stored group that
    // the first one writes.
    read.SetUniqueId(written.GetUniqueId());
    {
        // The block limits the connection to the write and the read, which both refer to it by its
        // connection name and not through this object.
        ProjectDatabaseConnection connection(path);
        QCOMPARE(written.Write(TrevaloProject::ProjectDatabaseConnectionName, false), written.GetUniqueId());
        // The stored speaker id names the model again.
        QVERIFY(read.ReadCabinets(TrevaloProject::ProjectDatabaseConnectionName));
    }
    QVERIFY(read.GetSeriesNotLoaded().isEmpty());
    const QList<QSharedPointer<Loudspeaker>> cabinets = read.GetAllLoudspeakers(true, false);
    QCOMPARE(cabinets.size(), 1);
    QCOMPARE(cabinets.first()->GetDescriptor(), read.GetLinearDescriptor());
    // Needed beside the comparison above, which would also pass if both descriptors were null.
    QVERIFY(read.GetLinearDescriptor());
}

void ObsidianTest::linearIsTheMirroredFrameWithoutDirectivity()
{
    LoudspeakerDescriptor_Interface* linear = Linear();
    QVERIFY(linear);
    // The body stands above z = 0: mounting point and centre of gravity at
    // half height, the connection point on top, half the depth behind the
    // front.
    const Size size = linear->GetSize();
    // The expected values are derived from the reported size, so the test fixes the proportions
    // and not the dimensions. A body 0.6 high and 0.4 deep would have its mounting point at z =
    // 0.3, its centre of gravity at x = -0.2 and z = 0.3, and its connection point at z = 0.6.
    const Point mounting = linear->GetMountingPoint(Trevalo::MountingStacked, QString());
    const Point gravity = linear->GetCenterOfGravity(Trevalo::MountingStacked);
    const Point connection = linear->GetConnectionPoint(Trevalo::MountingStacked, QString());
    QCOMPARE(mounting.z(), size.height() / 2.0);
    QCOMPARE(gravity.z(), size.height() / 2.0);
    QCOMPARE(gravity.x(), -size.depth() / 2.0);
    QCOMPARE(connection.z(), size.height());
    QVERIFY(!linear->HasBalloonData());
    QCOMPARE(linear->GetPartName(), kLinear);
    // Exactly one id is expected, the same one that the project file stores; a second id in the
    // list would fail here.
    QCOMPARE(linear->GetSpeakerIds(), QList<int>{kLinearSpeakerId});
}

// The channel name joins the amplifier and the cabinet in capitals, "Linnet_LINEAR", although the
// cabinet itself is called "Linear".
void ObsidianTest::linearChannelOnBothAmplifiers_data()
{
    QTest::addColumn<QString>("amplifier");
    QTest::addColumn<QString>("channelName");
    QTest::newRow("Linnet") << QStringLiteral("Linnet") << QStringLiteral("Linnet_LINEAR");
    QTest::newRow("Osprey") << QStringLiteral("Osprey") << QStringLiteral("Osprey_LINEAR");
}

void ObsidianTest::linearChannelOnBothAmplifiers()
{
    QFETCH(QString, amplifier);
    QFETCH(QString, channelName);
    LoudspeakerDescriptor_Interface* linear = Linear();
    QVERIFY(linear);
    QCOMPARE(linear->GetDefaultAmplifier(), QStringLiteral("Osprey"));
    DspChannelDescriptor_Interface* channel = SourcePointChannel(linear, amplifier);
    QVERIFY(channel);
    QCOMPARE(channel->GetName(), channelName);
    // Output mode, link and speaker id are the same in both rows, so the stored id 6 does not
    // depend on the amplifier.
    QCOMPARE(channel->GetDefaultOutputMode(), 0);
    QCOMPARE(channel->GetMaxLink(), 2);
    QCOMPARE(channel->GetSpeakerId(0), kLinearSpeakerId);
}

void ObsidianTest::comesAfterEverySeriesInTheHostsLists()
{
    PluginProvider* provider = PluginProvider::GetInstance();
    QObject* obsidian = provider->GetPlugin(kSeries);
    QVERIFY(obsidian);
    // Counts in int because an enum has no ++ of its own, and casts back for the call. This relies
    // on the group types between the two ends having consecutive values; a type added outside that
    // range is not covered.
    for (int type = Trevalo::SourceGroupMainArray; type <= Trevalo::SourceGroupAdditionalAmplifier; ++type)
    {
        const QList<QObject*> plugins = provider->GetPlugins(Trevalo::SourceGroupType(type));
        // With a single plug-in in the list, the check for the last place would pass without
        // proving any order.
        QVERIFY(plugins.size() > 1);
        QCOMPARE(plugins.last(), obsidian);
    }
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ObsidianTest)
#include "tst_obsidian.moc"
