/*
 * Tests how a Loudspeaker carries its settings into the source points it builds from a descriptor,
 * and from there into linking, snapshots, Beamcraft records, stored projects and sound pressure.
 * Tests build a CabinetFixture of their own, so no state passes from one to the next, and rows
 * with a matching _data method run the same body with other numbers. Most tests bind a fake model
 * with MakeCabinet or SetDescriptor, change a setting on the cabinet, then check both the cabinet
 * and what lies behind it: points, amplifier channel, signals or database. The last test runs the
 * same changes while a second thread keeps calculating.
 */
#include "CabinetTestSupport.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/DatabaseDefinitions.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace
{

// Makes neighbours of the cabinets in list order, in both directions, but links none of them: a
// test still has to call SetLinked. The loop starts at 1, so an empty list or a single cabinet is
// left alone. The setters get raw pointers, so the caller has to hold the shared pointers for as
// long as the chain is used.
void Chain(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (int i = 1; i < cabinets.size(); ++i)
    {
        cabinets.at(i)->SetLinkingSourceLoudspeaker(cabinets.at(i - 1).data());
        cabinets.at(i - 1)->SetLinkingSinkLoudspeaker(cabinets.at(i).data());
    }
}

// Keeps the order of the snapshot and any duplicates, so comparing the result with a list also
// checks that each filter is entered once and in sequence.
QStringList CabinetProperties(const Snapshot& snapshot, const Loudspeaker* cabinet)
{
    QStringList properties;
    for (SnapshotEntry* entry : snapshot.GetEntries())
    {
        // The target is compared by address, which leaves out entries for other cabinets; the
        // prefix leaves out this cabinet's other properties.
        if (entry->GetTargetLoudspeaker() == cabinet && entry->GetTargetProperty().startsWith("Config_Filter"))
            properties.append(entry->GetTargetProperty());
    }
    return properties;
}

} // namespace

class TestCabinetSources : public QObject
{
    Q_OBJECT

private slots:
    // ModelChangeRequested carries a DeviceModel, and QSignalSpy stores signal arguments as
    // QVariant. The type must be registered before beamcraftOnAndOff creates its spy, or the
    // argument can't be recorded.
    void initTestCase() { qRegisterMetaType<Trevalo::DeviceModel>(); }

    // Level, delays and mirroring are set before the descriptor, so the first checks show that new
    // source points take over the state the cabinet already has, not just later changes.
    void bindingCreatesOneSourcePointPerSource()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        cabinet->SetLevel(-6.0);
        cabinet->SetDelay(0.002);
        cabinet->SetDelayOffset(0.001);
        cabinet->SetMirrored(true);
        cabinet->SetDescriptor(fixture.tops, false, false);
        // This list belongs to the first binding. It may serve for the level and delay changes
        // below, but not after the next SetDescriptor, which puts other points in the cabinet.
        const QList<SourcePoint*> points = cabinet->GetSourcePoints();
        QCOMPARE(points.size(), 2);
        for (int i = 0; i < points.size(); ++i)
        {
            QCOMPARE(points.at(i)->GetDescriptor(), static_cast<QObject*>(fixture.topSources.at(i)));
            QCOMPARE(points.at(i)->parent(), static_cast<QObject*>(cabinet.data()));
            // The level reaches the point as a factor: -6 dB gives 10^(-6/20), about 0.501. The
            // two delays arrive as one sum, 0.002 + 0.001 = 0.003. Both are computed values, hence
            // the tolerance in place of QCOMPARE.
            QVERIFY(std::abs(points.at(i)->GetAmplitude() - std::pow(10.0, -6.0 / 20.0)) < 1e-12);
            QVERIFY(std::abs(points.at(i)->GetDelay() - 0.003) < 1e-12);
            QVERIFY(points.at(i)->GetMirrored());
        }
        // 100 is the speaker id of setup key 0 in the fake top; key 1 gives 101 in the tests
        // below.
        QCOMPARE(cabinet->GetSpeakerId(), 100);
        QCOMPARE(cabinet->GetLoudspeakerSetupDisplayName(), QStringLiteral("Standard"));
        QCOMPARE(cabinet->GetLoudspeakerSetupLoudspeakerName(), QStringLiteral("Fake Standard"));
        QVERIFY(cabinet->HasSwitch(1));
        QVERIFY(!cabinet->HasSwitch(4));
        QCOMPARE(cabinet->GetSwitchValues(3), QStringList({"0 dB", "-1 dB", "-2 dB"}));
        QCOMPARE(cabinet->GetSwitchDescription(1), QStringLiteral(" VAV"));
        QVERIFY(cabinet->HasCpl());
        QVERIFY(!cabinet->HasContourCpl());

        // Later level and delay changes reach the source points.
        cabinet->SetLevel(0.0);
        // With the offset gone the plain delay of 0.002 remains, and 0 dB is a factor of 1. No new
        // binding is needed for either.
        cabinet->SetDelayOffset(0.0);
        QVERIFY(std::abs(points.first()->GetAmplitude() - 1.0) < 1e-12);
        QVERIFY(std::abs(points.first()->GetDelay() - 0.002) < 1e-12);

        // Rebinding replaces every source point.
        cabinet->SetDescriptor(fixture.subs, false, false);
        // The top has two sources and the sub one, so the count tells replacing from adding:
        // points added to the old ones would make three.
        QCOMPARE(cabinet->GetSourcePoints().size(), 1);
        // A missing descriptor keeps the old ones.
        cabinet->SetDescriptor(nullptr, false, false);
        QCOMPARE(cabinet->GetSourcePoints().size(), 1);
    }

    // The channel is assigned while the cabinet still has no descriptor, so the id has to arrive
    // with the binding. The later setup change must then send 101 without the channel being
    // assigned again.
    void theChannelLearnsTheSpeakerId()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier();
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(2);
        const auto cabinet = fixture.MakeCabinet();
        cabinet->SetAmplifierChannel(channel);
        cabinet->SetDescriptor(fixture.tops, true, false);
        QCOMPARE(channel->GetSpeakerId(), 100);
        cabinet->SetLoudspeakerSetupKey(1);
        QCOMPARE(channel->GetSpeakerId(), 101);
        QCOMPARE(channel->GetSourceGroupId(), cabinet->GetSourceGroupId());
    }

    void defaultOutputModeOnAmplifiersWithoutPairModes_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::newRow("four-channel model keeps mode 8") << quint32(Trevalo::DeviceModelOsprey) << 8;
        QTest::newRow("two-channel model gets two-way active") << quint32(Trevalo::DeviceModelWren) << 2;
    }

    void defaultOutputModeOnAmplifiersWithoutPairModes()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier(static_cast<Trevalo::DeviceModel>(model));
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        // Without a channel the cabinet answers 8 for either row. Checking this first shows that
        // the 2 in the second row comes from the amplifier and not from the model of the cabinet.
        QCOMPARE(int(cabinet->GetDefaultOutputMode()), 8);
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        QCOMPARE(int(cabinet->GetDefaultOutputMode()), mode);
    }

    void switchStoresWhatTheSourcePointKeeps()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::SwitchChanged);
        // Switch 3 offers 0, 1 and 2: 5 becomes the nearest, 2.
        QVERIFY(cabinet->SetSwitch(3, 5));
        QCOMPARE(cabinet->GetSwitch(3), 2);
        // The second signal argument is the value that was kept, 2, not the 5 that was asked for.
        // A receiver can use it without reading the switch back.
        QCOMPARE(changed.last().at(1).toInt(), 2);
        for (SourcePoint* point : cabinet->GetSourcePoints())
            QCOMPARE(point->GetSwitch(3), 2);
        // Switch 4 offers only 0: nothing changes.
        QVERIFY(!cabinet->SetSwitch(4, 1));
        QCOMPARE(cabinet->GetSwitch(4), 0);
        // The count is still 1: a request that ends at the value already set returns false and
        // sends no signal.
        QCOMPARE(changed.count(), 1);
    }

    void rebindingKeepsOrResetsSwitchesAndSetup()
    {
        CabinetFixture fixture;
        auto* otherTop = new FakeDescriptor(QStringLiteral("Fake-Top-B"), Trevalo::LoudspeakerTop, fixture.series);
        otherTop->sources = {new SetupSourceDescriptor(otherTop)};
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        // All three values differ from 0, the value they start with. Otherwise a setting that was
        // kept could not be told from one that was reset.
        cabinet->SetSwitch(1, 1);
        cabinet->SetSwitch(3, 2);
        cabinet->SetLoudspeakerSetupKey(1);
        QCOMPARE(cabinet->GetSpeakerId(), 101);
        QSignalSpy topSub(cabinet.data(), &Loudspeaker::TopSubChanged);

        // Top to top: switches 1 to 3 and the setup stay.
        cabinet->SetDescriptor(otherTop, false, false);
        QCOMPARE(topSub.count(), 0);
        QCOMPARE(cabinet->GetSwitch(1), 1);
        QCOMPARE(cabinet->GetSwitch(3), 2);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 1);
        // The source point is new, created by the binding, so the setup the cabinet kept has to be
        // passed on to it. Without that the cabinet would say key 1 while its point used another
        // setup.
        QCOMPARE(cabinet->GetSourcePoints().first()->GetLoudspeakerSetupKey(), 1);

        // Top to sub: the new source points' start values and the default
        // setup of the mounting.
        cabinet->SetDescriptor(fixture.subs, false, false);
        // TopSubChanged is tied to the change of kind: no signal between two tops, one between top
        // and sub.
        QCOMPARE(topSub.count(), 1);
        QCOMPARE(cabinet->GetSwitch(1), 0);
        QCOMPARE(cabinet->GetSwitch(3), 0);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 0);
    }

    // The ids column holds setup ids, while the row names speak of keys. For the sub these differ:
    // key 0 has id 4 and key 1 has id 5. For the top they are the same numbers. The empty list in
    // the last row means that the map offers none of the ordinary setups while Beamcraft is on.
    void allowedSetups_data()
    {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("top: both ordinary setups") << false << 0 << false << QList<int>{0, 1};
        QTest::newRow("flown main-array sub: key 1 only") << true << 0 << false << QList<int>{5};
        QTest::newRow("flown for installation: key 1 only") << true << 5 << false << QList<int>{5};
        QTest::newRow("stacked main-array sub: key 0") << true << 1 << false << QList<int>{4};
        QTest::newRow("Beamcraft on: only the Beamcraft setup") << false << 0 << true << QList<int>{};
    }

    void allowedSetups()
    {
        QFETCH(bool, sub);
        QFETCH(int, mounting);
        QFETCH(bool, beamcraft);
        QFETCH(QList<int>, ids);
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(sub ? fixture.subs : fixture.tops);
        cabinet->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        if (beamcraft)
            cabinet->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        QList<int> allowed;
        for (LoudspeakerSetupId id : cabinet->GetAllowedLoudspeakerSetupIdsAndDisplayNames().keys())
            allowed.append(int(id));
        QCOMPARE(allowed, ids);
        // Mounting and Beamcraft narrow the allowed setups only; the full list of the model keeps
        // its two entries in each row.
        QCOMPARE(cabinet->GetLoudspeakerSetupIdsAndDisplayNames().size(), 2);
    }

    void mountingRevalidatesTheSetup()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        QSignalSpy changed(cabinet.data(), &Loudspeaker::LoudspeakerSetupChanged);
        // Stacking makes key 1 the default for this top, so the setup moves from key 0 to 1 and
        // reaches the source points as well. The signal count below stays at 0: a setup changed
        // through the mounting is not announced by LoudspeakerSetupChanged.
        cabinet->SetMounting(Trevalo::MountingStacked);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 1);
        QCOMPARE(cabinet->GetSourcePoints().last()->GetLoudspeakerSetupKey(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(int(cabinet->GetDefaultLoudspeakerSetupId()), 1);
        // A Beamcraft cabinet is left as it is.
        cabinet->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        cabinet->SetMounting(Trevalo::MountingFlown);
        // As a number the Beamcraft setup id is -1, outside the ids of the ordinary setups.
        QCOMPARE(int(cabinet->GetLoudspeakerSetupId()), -1);
    }

    void setupBySpeakerId()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        cabinet->SetLoudspeakerSetupBySpeakerId(101);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 1);
        // Neither 555 nor -1 belongs to a setup of this model, so both calls leave the key alone.
        // Starting from key 1 matters here, because a fallback to key 0 would then show up.
        cabinet->SetLoudspeakerSetupBySpeakerId(555);
        cabinet->SetLoudspeakerSetupBySpeakerId(-1);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 1);
    }

    void maxLinkIsTheSmallestNonZeroCount_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("expected");
        // The place of a zero matters in these rows: between 3 and 2 it leaves the result at 2,
        // but as the last count after 3 it makes the result 0. Keep both rows when the calculation
        // is changed.
        QTest::newRow("3, 0, 2 gives 2") << QList<int>{3, 0, 2} << 2;
        QTest::newRow("3 and 0 gives 0") << QList<int>{3, 0} << 0;
        QTest::newRow("4, 4 gives 4") << QList<int>{4, 4} << 4;
    }

    void maxLinkIsTheSmallestNonZeroCount()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, expected);
        CabinetFixture fixture;
        // The model is a local declared between fixture and cabinet. Locals are destroyed in
        // reverse order, so the cabinet that points to the model goes first and the fixture with
        // the series last.
        FakeDescriptor model(QStringLiteral("Counted"), Trevalo::LoudspeakerTop, fixture.series);
        for (int count : counts)
        {
            auto* source = new SetupSourceDescriptor(&model);
            source->channel.maxLink = count;
            model.sources.append(source);
        }
        const auto cabinet = fixture.MakeCabinet(&model);
        // The argument false asks for the maximum count, which the loop above put in maxLink;
        // recommendedLink is not touched in this test.
        QCOMPARE(cabinet->GetMaxLink(false), expected);
    }

    void whoMayBeLinked_data()
    {
        QTest::addColumn<int>("recommended");
        QTest::addColumn<bool>("sourceLinked");
        QTest::addColumn<bool>("sinkLinked");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("setupKey");
        QTest::addColumn<int>("switch2");
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("allowed");
        // This is the row the others are measured against: level 3.0, key 0, switch 0, delay 0.001
        // and not muted are the values of the other cabinets. Each later row departs from it as
        // its name says, so a wrong answer points to one rule.
        QTest::newRow("two in a chain of two") << 2 << false << false << 3.0 << 0 << 0 << 0.001 << false << true;
        // Cabinets 0 and 1 already form a chain of two, so the candidate would be the third
        // against a recommended 2. In the next row cabinets 1, 2 and 3 would be the three.
        QTest::newRow("source already linked") << 2 << true << false << 3.0 << 0 << 0 << 0.001 << false << false;
        QTest::newRow("a linked cabinet follows") << 2 << false << true << 3.0 << 0 << 0 << 0.001 << false << false;
        QTest::newRow("three fit a count of 3") << 3 << true << false << 3.0 << 0 << 0 << 0.001 << false << true;
        // This row and the next bracket the tolerance for levels: a difference of 0.04 passes, one
        // of 0.06 does not.
        QTest::newRow("levels 3.04 and 3.0 are equal")
            << 2 << false << false << 3.04 << 0 << 0 << 0.001 << false << true;
        QTest::newRow("levels 3.06 and 3.0 differ") << 2 << false << false << 3.06 << 0 << 0 << 0.001 << false << false;
        QTest::newRow("another speaker id") << 2 << false << false << 3.0 << 1 << 0 << 0.001 << false << false;
        QTest::newRow("switch 2 differs") << 2 << false << false << 3.0 << 0 << 1 << 0.001 << false << false;
        QTest::newRow("delay differs") << 2 << false << false << 3.0 << 0 << 0 << 0.0012 << false << false;
        QTest::newRow("mute differs") << 2 << false << false << 3.0 << 0 << 0 << 0.001 << true << false;
    }

    void whoMayBeLinked()
    {
        QFETCH(int, recommended);
        QFETCH(bool, sourceLinked);
        QFETCH(bool, sinkLinked);
        QFETCH(double, level);
        QFETCH(int, setupKey);
        QFETCH(int, switch2);
        QFETCH(double, delay);
        QFETCH(bool, mute);
        QFETCH(bool, allowed);
        CabinetFixture fixture;
        // Both sources get the same count, so the limit is the row's number whichever source is
        // asked.
        for (SetupSourceDescriptor* source : fixture.topSources)
            source->channel.recommendedLink = recommended;
        const QList<QSharedPointer<Loudspeaker>> cabinets{fixture.MakeCabinet(fixture.tops),
            fixture.MakeCabinet(fixture.tops), fixture.MakeCabinet(fixture.tops), fixture.MakeCabinet(fixture.tops)};
        // Equal level and delay on all four cabinets leave the row's values on the candidate as
        // the only possible difference.
        for (const auto& cabinet : cabinets)
        {
            cabinet->SetLevel(3.0);
            cabinet->SetDelay(0.001);
        }
        Chain(cabinets);
        if (sourceLinked)
            cabinets.at(1)->SetLinked(true);
        if (sinkLinked)
            cabinets.at(3)->SetLinked(true);
        const auto& candidate = cabinets.at(2);
        // Each setting is changed on the candidate alone: the linked
        // cabinets after it would follow it.
        candidate->SetLinkingSinkLoudspeaker(nullptr);
        candidate->SetLevel(level);
        candidate->SetLoudspeakerSetupKey(setupKey);
        candidate->SetSwitch(2, switch2);
        candidate->SetDelay(delay);
        candidate->SetMute(mute);
        // The neighbour has to be back before the question is asked, since a linked cabinet behind
        // the candidate counts towards the length of the chain. Without this step the row with a
        // linked follower would look like a chain of two.
        candidate->SetLinkingSinkLoudspeaker(cabinets.at(3).data());
        QCOMPARE(candidate->CanBeLinked(cabinets.at(1).data(), true), allowed);
        // The maximum count (4) lets a chain of three through.
        if (sourceLinked && recommended == 2)
            QVERIFY(candidate->CanBeLinked(cabinets.at(1).data(), false));
    }

    void validateLinkingUnlinksWhatNoLongerFits()
    {
        CabinetFixture fixture;
        const QList<QSharedPointer<Loudspeaker>> cabinets{
            fixture.MakeCabinet(fixture.tops), fixture.MakeCabinet(fixture.tops)};
        Chain(cabinets);
        cabinets.at(1)->SetLinked(true);
        // Two equal cabinets fit, so validating keeps the link. This shows that the unlinking
        // below comes from the new model and not from validating as such.
        cabinets.at(1)->ValidateLinking();
        QVERIFY(cabinets.at(1)->IsLinked());
        // A model whose channel drives one cabinet only.
        auto* single = new FakeDescriptor(QStringLiteral("Single"), Trevalo::LoudspeakerTop, fixture.series);
        auto* source = new SetupSourceDescriptor(single);
        source->channel.recommendedLink = 1;
        single->sources = {source};
        // ValidateLinking is not called again here: the check must happen inside SetDescriptor,
        // whose last argument is true in the two calls that have to unlink. A count of 1 leaves no
        // room for a second cabinet.
        cabinets.at(1)->SetDescriptor(single, false, true);
        QVERIFY(!cabinets.at(1)->IsLinked());
        // From the head's side: a head of another speaker id unlinks its
        // sink.
        auto* other = new FakeDescriptor(QStringLiteral("Other"), Trevalo::LoudspeakerTop, fixture.series);
        auto* otherSource = new SetupSourceDescriptor(other);
        // Speaker ids of this model start from 200, while the sink stays at 100, so the two can no
        // longer share a channel setting.
        otherSource->channel.speakerIdBase = 200;
        other->sources = {otherSource};
        // The second half needs a linked sink once more. It goes back to the model of the head
        // first, because the one-cabinet model would not allow the link.
        cabinets.at(1)->SetDescriptor(fixture.tops, false, false);
        cabinets.at(1)->SetLinked(true);
        QVERIFY(cabinets.at(1)->IsLinked());
        // The change is made on the head, but the link to be dropped is held by the cabinet after
        // it.
        cabinets.at(0)->SetDescriptor(other, false, true);
        QVERIFY(!cabinets.at(1)->IsLinked());
    }

    // Filters 1 and 2 are ordinary switches, 3 to 5 belong to the coupling. The Wren loses all
    // three coupling filters even with contour coupling present, while a model without contour
    // coupling loses just 4 and 5.
    void snapshotFilterEntries_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<bool>("contour");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("ordinary amplifier")
            << quint32(Trevalo::DeviceModelOsprey) << true
            << QStringList{"Config_Filter1", "Config_Filter2", "Config_Filter3", "Config_Filter4", "Config_Filter5"};
        QTest::newRow("Wren has no coupling filters")
            << quint32(Trevalo::DeviceModelWren) << true << QStringList{"Config_Filter1", "Config_Filter2"};
        QTest::newRow("no contour coupling") << quint32(Trevalo::DeviceModelOsprey) << false
                                             << QStringList{"Config_Filter1", "Config_Filter2", "Config_Filter3"};
    }

    void snapshotFilterEntries()
    {
        QFETCH(quint32, model);
        QFETCH(bool, contour);
        QFETCH(QStringList, filters);
        CabinetFixture fixture;
        for (SetupSourceDescriptor* source : fixture.topSources)
        {
            // Without contour coupling switch 4 gets a dash and switch 5 an empty text, so one row
            // covers both ways of marking a switch as absent.
            source->channel.switchDescriptions[4] = contour ? QStringLiteral("CPL_5 low") : QStringLiteral("-");
            source->channel.switchDescriptions[5] = contour ? QStringLiteral("CPL_5 mid") : QString();
        }
        Amplifier* amplifier = fixture.MakeAmplifier(static_cast<Trevalo::DeviceModel>(model));
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        Snapshot snapshot(&fixture.application, fixture.Services());
        cabinet->FillSnapshot(&snapshot, false, -1);
        QCOMPARE(CabinetProperties(snapshot, cabinet.data()), filters);

        // A switch described "-" or without description gives no entry.
        for (SetupSourceDescriptor* source : fixture.topSources)
        {
            // A leading dash is enough, whatever follows it. The descriptors are changed after the
            // binding, so the cabinet has to read the descriptions when it fills a snapshot and
            // must not keep them from earlier.
            source->channel.switchDescriptions[1] = QStringLiteral("- none");
            source->channel.switchDescriptions[2] = QString();
        }
        // The first snapshot still holds the entries for filters 1 and 2, so a new one is needed
        // to show that they are left out.
        Snapshot second(&fixture.application, fixture.Services());
        cabinet->FillSnapshot(&second, false, -1);
        QVERIFY(!CabinetProperties(second, cabinet.data()).contains(QStringLiteral("Config_Filter1")));
        QVERIFY(!CabinetProperties(second, cabinet.data()).contains(QStringLiteral("Config_Filter2")));
    }

    void beamcraftOnAndOff()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier(Trevalo::DeviceModelWren);
        const auto head = fixture.MakeCabinet(fixture.tops);
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        Chain({head, cabinet});
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        cabinet->SetLinked(true);
        // Switch, level and link are all moved away from their neutral state, so that each reset
        // by Beamcraft can be seen below.
        cabinet->SetSwitch(2, 1);
        cabinet->SetLevel(-4.0);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        // The connection is direct, so a cabinet that asks for a channel has one again before its
        // emit returns.
        connect(cabinet.data(), &Loudspeaker::AmplifierChannelNeeded, this,
            [&](Loudspeaker* requester, Trevalo::DeviceModel, Amplifier::DeviceInputMode) {
                requester->SetAmplifierChannel(channel);
            });
        cabinet->SetAmplifierChannel(channel);
        QSignalSpy modelRequested(channel, &AmplifierOutputChannel::ModelChangeRequested);
        QSignalSpy enabled(cabinet.data(), &Loudspeaker::BeamcraftEnabledChanged);
        cabinet->ApplyBeamcraftSettings(true);
        // Switching on with a Wren behind the channel leads to one request, for an Osprey. The
        // test only records it; the fixture's amplifier is not exchanged here.
        QCOMPARE(modelRequested.count(), 1);
        QCOMPARE(modelRequested.at(0).at(0).value<Trevalo::DeviceModel>(), Trevalo::DeviceModelOsprey);
        QVERIFY(cabinet->IsBeamcraftEnabled());
        QCOMPARE(cabinet->GetSwitch(2), 0);
        QCOMPARE(cabinet->GetLevel(), 0.0);
        QVERIFY(!cabinet->IsLinked());
        QCOMPARE(enabled.count(), 1);
        // The argument false applies the more generous maximum count, and the answer is still no:
        // Beamcraft rules out linking whatever the length of the chain.
        QVERIFY(!cabinet->CanBeLinked(head.data(), false));

        cabinet->ApplyBeamcraftSettings(false);
        QVERIFY(!cabinet->IsBeamcraftEnabled());
        QCOMPARE(int(cabinet->GetLoudspeakerSetupId()), 0);
        QCOMPARE(enabled.last().at(0).toBool(), false);
    }

    void beamcraftRecords()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        Beamcraft::BeamcraftDataTrevalo* bypass = cabinet->GetBeamcraftData(0);
        const QVector<double> fir = bypass->GetFirCoeffs(0);
        // Record 0 passes sound through unchanged apart from a delay: of 512 coefficients the one
        // at index 256 is 1.0 and the other 511 are 0.0.
        QCOMPARE(fir.size(), 512);
        QCOMPARE(fir.at(256), 1.0);
        // QCOMPARE wants the same type on both sides. std::count returns the difference type of
        // the iterator, hence the long literal.
        QCOMPARE(std::count(fir.cbegin(), fir.cend(), 0.0), 511L);
        // The 15 values lie in three blocks of five, block after block, and not in groups of three
        // per filter.
        QCOMPARE(bypass->GetPeqCoeffs(0),
            QVector<double>() << QVector<double>(5, 0.0) << QVector<double>(5, 1.0) << QVector<double>(5, 1000.0));
        QCOMPARE(bypass->GetFirGeqResampled(0).size(), GetFrequencyVector(24).size());
        QCOMPARE(bypass->GetFirGeqResampled(0).first(), Complex(1.0, 0.0));
        QCOMPARE(bypass->GetGain(0), 1.0);
        QVERIFY(!cabinet->GetBeamcraftData(9)->HasData());
        QCOMPARE(bypass->GetSpeakerWayCount(), 2u);

        // A, B, C moved from 0 to 2 become B, C, A.
        QList<Beamcraft::BeamcraftDataTrevalo*> before;
        for (int i = 0; i < 3; ++i)
            before.append(cabinet->GetBeamcraftData(i));
        cabinet->MoveBeamcraftData(0, 2);
        // Pointers are compared, so the move has to reorder the records themselves. Copying their
        // contents would leave the pointers in place and fail.
        QCOMPARE(cabinet->GetBeamcraftData(0), before.at(1));
        QCOMPARE(cabinet->GetBeamcraftData(1), before.at(2));
        QCOMPARE(cabinet->GetBeamcraftData(2), before.at(0));

        QSignalSpy acoustic(cabinet.data(), &Loudspeaker::AcousticChanged);
        Beamcraft::BeamcraftDataTrevalo record(fixture.Services());
        record.SetGain(0.5, 0);
        // Records run from 0 to 9, so 10 has no place to go. AcousticChanged is expected for this
        // call too, which is why the valid call below brings the count to 2.
        cabinet->SetBeamcraftData(10, record);
        QCOMPARE(acoustic.count(), 1);
        cabinet->SetBeamcraftData(4, record);
        QCOMPARE(cabinet->GetBeamcraftData(4)->GetGain(0), 0.5);
        QCOMPARE(acoustic.count(), 2);
    }

    // Both limits belong to the range, so 80.0 and 12000.0 count while 79.9 and 12000.1 do not.
    void optimisationFrequencies_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("optimised");
        QTest::newRow("low end included") << 80.0 << true;
        QTest::newRow("high end included") << 12000.0 << true;
        QTest::newRow("below") << 79.9 << false;
        QTest::newRow("above") << 12000.1 << false;
        // Every ordered comparison with NaN is false. A test of the form "low <= f and f <= high"
        // therefore gives false, while one that looks for values outside the range and negates the
        // result would let NaN in.
        QTest::newRow("not a number") << std::nan("") << false;
    }

    void optimisationFrequencies()
    {
        QFETCH(double, frequency);
        QFETCH(bool, optimised);
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        QCOMPARE(cabinet->IsOptimizingFrequency(frequency), optimised);
        QCOMPARE(cabinet->GetMergeFrequency(), 500.0);
        // MakeCabinet without an argument gives a cabinet with no model, whose limit reads 0.0.
        QCOMPARE(fixture.MakeCabinet()->GetLowOptFrequency(), 0.0);
    }

    void copiedSourcePointsAreTheCopysOwn()
    {
        CabinetFixture fixture;
        const auto source = fixture.MakeCabinet(fixture.tops);
        source->SetLevel(-3.0);
        // The copy starts without a model, so both of its source points must come from the
        // assignment.
        const auto copy = fixture.MakeCabinet();
        *copy = *source;
        QCOMPARE(copy->GetSourcePoints().size(), 2);
        QVERIFY(copy->GetSourcePoints().first() != source->GetSourcePoints().first());
        // The points belong to the object tree of their cabinet and would be deleted with it. If
        // the copy shared the points of the source, it would be left with dangling pointers once
        // the source is gone.
        QCOMPARE(copy->GetSourcePoints().first()->parent(), static_cast<QObject*>(copy.data()));
        QVERIFY(std::abs(copy->GetSourcePoints().first()->GetAmplitude() - std::pow(10.0, -3.0 / 20.0)) < 1e-12);
    }

    // A render thread may still walk the list that named a dropped source
    // point: the point stays whole, silent and out of the cabinet's object
    // tree until the cabinet lets go of it; none outlives the cabinet.
    void droppedSourcePointsOutliveTheirLastList_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("new model") << false;
        QTest::newRow("assigned cabinet") << true;
    }
    void droppedSourcePointsOutliveTheirLastList()
    {
        QFETCH(bool, byCopy);
        CabinetFixture fixture;
        auto cabinet = fixture.MakeCabinet(fixture.tops);
        const Point listener(5.0, 0.0, 0.0);
        // Taken before the change, as the reference for the sum over the dropped points further
        // down.
        const Complex before = cabinet->CalculateSpl(listener, 1000.0, 1.0, true, 0.0, 0, false, true, true, false);
        // QPointer turns null when its object is deleted, so it shows the moment the points go
        // without keeping them alive.
        QList<QPointer<SourcePoint>> dropped;
        for (SourcePoint* sourcePoint : cabinet->GetSourcePoints())
            dropped.append(sourcePoint);
        QCOMPARE(dropped.size(), 2);
        if (byCopy)
            *cabinet = *fixture.MakeCabinet(fixture.subs);
        else
            cabinet->SetDescriptor(fixture.subs, false, false);
        QCOMPARE(cabinet->GetSourcePoints().size(), 1);
        Complex sum;
        for (const QPointer<SourcePoint>& sourcePoint : qAsConst(dropped))
        {
            QVERIFY(sourcePoint);
            QVERIFY(!cabinet->GetSourcePoints().contains(sourcePoint.data()));
            // Without a parent no object tree deletes the point, so the cabinet has to free it
            // itself. Blocked signals keep a dropped point from announcing anything on behalf of a
            // cabinet that no longer lists it.
            QCOMPARE(sourcePoint->parent(), static_cast<QObject*>(nullptr));
            QVERIFY(sourcePoint->signalsBlocked());
            sum += sourcePoint->CalculateSpl(listener, 1000.0, 1.0, 0.0, 0, false, true, false);
        }
        // What a reader of the old list computes is what the cabinet gave.
        QVERIFY(std::abs(sum.real() - before.real()) < 1e-12 && std::abs(sum.imag() - before.imag()) < 1e-12);
        // This lets go of the last reference. The dropped points have no parent, so the checks
        // below fail if the cabinet's destructor forgets them.
        cabinet.reset();
        for (const QPointer<SourcePoint>& sourcePoint : qAsConst(dropped))
            QVERIFY(!sourcePoint);
    }

    void olderElementsConvertTheOldCoupling_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("contour");
        QTest::newRow("version 5 with contour coupling converts") << 5 << true;
        QTest::newRow("version 6 keeps the switches") << 6 << true;
        QTest::newRow("version 5 without contour coupling keeps them") << 5 << false;
    }

    void olderElementsConvertTheOldCoupling()
    {
        QFETCH(int, version);
        QFETCH(bool, contour);
        CabinetFixture fixture;
        if (contour)
        {
            for (SetupSourceDescriptor* source : fixture.topSources)
            {
                source->channel.switchDescriptions[4] = QStringLiteral("CPL_5 low");
                source->channel.switchDescriptions[5] = QStringLiteral("CPL_5 mid");
            }
        }
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        QDomDocument document;
        // The three values differ from each other and from 0, so a mix-up between the switches
        // would show.
        QVERIFY(document.setContent(QStringLiteral("<Box SW3=\"3\" SW4=\"1\" SW5=\"2\"/>")));
        QVERIFY(cabinet->Read(document.documentElement(), false, version));
        const bool converted = version < 6 && contour;
        // When converting, the old value 3 is split into a low and a mid index, switch 3 goes to
        // 0, and the stored 1 and 2 are overwritten. Otherwise 3, 1 and 2 are taken as they stand;
        // Read does not move the 3 to the nearest value on offer, as SetSwitch does.
        QCOMPARE(cabinet->GetSwitch(3), converted ? 0 : 3);
        // The expected indexes come from CouplingFilterProvider itself, so this checks that Read
        // uses its conversion for the old value, not the numbers in that conversion.
        QCOMPARE(cabinet->GetSwitch(4), converted ? CouplingFilterProvider::ConvertToLowIndexFromOldCpl(3) : 1);
        QCOMPARE(cabinet->GetSwitch(5), converted ? CouplingFilterProvider::ConvertToMidIndexFromOldCpl(3) : 2);
    }

    void beamcraftRecordsInTheProjectFile()
    {
        // Declared before the database file, so the directory is removed after the SqlFile object
        // has been destroyed.
        QTemporaryDir dir;
        CabinetFixture fixture;
        SqlFile file(dir.filePath(QStringLiteral("beamcraft.tvo")));
        for (const QString& statement : DatabaseDefinitions::createTableSqls())
            QVERIFY(file.Exec(statement));
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        // Beamcraft off: nothing is written, nothing read.
        QVERIFY(cabinet->WriteBeamcraftData(file.Connection(), 0, 41));
        QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM BeamcraftData")), QStringLiteral("0"));

        cabinet->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        QVERIFY(!cabinet->WriteBeamcraftData(file.Connection(), 10, 41));
        QVERIFY(cabinet->WriteBeamcraftData(file.Connection(), 0, 41));
        // Value joins the columns with a bar, so slot 41 and the cabinet's id read as "41|id".
        QCOMPARE(file.Value(QStringLiteral("SELECT BeamcraftSlotId, CabinetId FROM BeamcraftData")),
            QStringLiteral("41|%1").arg(cabinet->GetUniqueId()));

        const auto reader = fixture.MakeCabinet(fixture.tops);
        // Rows carry the id of their cabinet, so the reader needs the id of the writer to find
        // them.
        reader->SetUniqueId(cabinet->GetUniqueId());
        reader->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        // Cleared first, so that what the record holds afterwards must have come from the file.
        reader->GetBeamcraftData(2)->Clear();
        // Reading counts records from 1, while WriteBeamcraftData and GetBeamcraftData count from
        // 0: 3 fills record 2 and 5 fills record 4. The 11 below would be record 10 and is
        // refused.
        QVERIFY(reader->ReadBeamcraftData(file.Connection(), 41, 3));
        QCOMPARE(reader->GetBeamcraftData(2)->GetFirCoeffs(0), cabinet->GetBeamcraftData(0)->GetFirCoeffs(0));
        QCOMPARE(reader->GetBeamcraftData(2)->GetPeqCoeffs(0), cabinet->GetBeamcraftData(0)->GetPeqCoeffs(0));
        QCOMPARE(reader->GetBeamcraftData(2)->GetFirGeqResampled(0).size(), GetFrequencyVector(24).size());
        QVERIFY(!reader->ReadBeamcraftData(file.Connection(), 41, 11));

        // A linked cabinet reads its own record like any other.
        const auto head = fixture.MakeCabinet(fixture.tops);
        Chain({head, reader});
        // A cabinet on Beamcraft can't be linked. So the reader goes back to an ordinary setup, is
        // linked, and gets Beamcraft again afterwards.
        reader->SetLoudspeakerSetupId(LoudspeakerSetupKey0);
        reader->SetLinked(true);
        QVERIFY(reader->IsLinked());
        reader->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        reader->GetBeamcraftData(4)->Clear();
        QVERIFY(reader->ReadBeamcraftData(file.Connection(), 41, 5));
        QCOMPARE(reader->GetBeamcraftData(4)->GetFirCoeffs(0), cabinet->GetBeamcraftData(0)->GetFirCoeffs(0));
    }

    void gainReductionFollowsTheWatchedFrequencies()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        // Bound to fixture.top, not to fixture.tops as the other cabinet is; the two names differ
        // by one letter.
        const auto silent = fixture.MakeCabinet(fixture.top);
        QVERIFY(!cabinet->GetGainReduction());
        QSignalSpy changed(cabinet.data(), &Loudspeaker::GainReductionChanged);
        // The fake setups carry no peak limits: any drive exceeds them.
        ViewManager* views = fixture.project.GetViewManager();
        // The cabinet itself is not called here. The new list in the ViewManager has to reach it
        // and update its state before the call returns, as the checks follow at once.
        views->SetGainReductionFrequencies({1000.0});
        QVERIFY(cabinet->GetGainReduction());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!silent->GetGainReduction());
        // An empty list ends the watching, so the state falls back to false and is announced by a
        // second signal.
        views->SetGainReductionFrequencies({});
        QVERIFY(!cabinet->GetGainReduction());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toBool(), false);
    }

    void renderThreadSeesCompleteListsWhileTheModelChanges()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.tops);
        cabinet->SetCabinetsPerSubArrayPosition(2);
        // Both counters are shared with the reader thread and must be atomic.
        QAtomicInt stop(0);
        QAtomicInt evaluations(0);
        // The lambda holds references to the cabinet and the counters, all locals of this test, so
        // the thread has to end before the function does.
        QThread* reader = QThread::create([&] {
            while (!stop.loadAcquire())
            {
                // The result is not checked, since it depends on how far the loop below has got.
                // What counts is that each calculation meets a complete list of points and gets to
                // its end.
                const Complex p =
                    cabinet->CalculateSpl(Point(5.0, 0.0, 0.0), 1000.0, 1.0, true, 0.0, 0, false, true, true, false);
                Q_UNUSED(p)
                evaluations.fetchAndAddRelaxed(1);
            }
        });
        reader->start();
        const auto model = fixture.MakeCabinet(fixture.tops);
        model->SetCabinetsPerSubArrayPosition(3);
        // No QVERIFY or QCOMPARE belongs between start and wait: a failed one returns from the
        // function and would leave the thread reading locals that are gone. The different moduli
        // mix the settings, for example three positions against two models, and every 25th round,
        // eight times in all, assigns a whole cabinet.
        for (int i = 0; i < 200; ++i)
        {
            cabinet->SetDescriptor(i % 2 ? fixture.subs : fixture.tops, false, false);
            cabinet->SetCabinetsPerSubArrayPosition(1 + i % 3);
            cabinet->SetLevel(-double(i % 10));
            cabinet->SetSwitch(1, i % 2);
            cabinet->SetMirrored(i % 2 == 0);
            cabinet->SetMounting(i % 3 ? Trevalo::MountingFlown : Trevalo::MountingStacked);
            cabinet->CalculateMechanics(cabinet->GetMounting());
            if (i % 25 == 0)
                *cabinet = *model;
        }
        // The order is fixed: ask the thread to stop, wait for it, then delete it. Destroying a
        // QThread that is still running ends the program. The release here pairs with the acquire
        // in the loop of the reader.
        stop.storeRelease(1);
        reader->wait();
        delete reader;
        // A count of 0 would mean that nothing was calculated and the test had shown nothing.
        QVERIFY(evaluations.loadRelaxed() > 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it,
// under the base name of the source; without it the meta-object code would be missing at link
// time.
QTEST_GUILESS_MAIN(TestCabinetSources)
#include "tst_cabinetsources.moc"
