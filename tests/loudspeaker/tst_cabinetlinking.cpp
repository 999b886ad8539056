/*
 * Checks how cabinets share an amplifier channel when linked, how a position creates and removes
 * its stacked children, and what a cabinet writes into a snapshot. Chain only makes cabinets
 * neighbours; SetLinked(true) afterwards joins a cabinet to the channel at the head. Cabinets do
 * not fetch channels themselves but emit a request, and the tests connect lambdas that play the
 * amplifier side and answer while the signal is being emitted. Signal spies then count the
 * announcements, so a missing one fails as well as a doubled one.
 */
#include "CabinetTestSupport.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

// Lets the enum be stored in a QVariant and read back with value<>() from a spy's arguments. The
// macro specialises a Qt template and must therefore stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Amplifier::DeviceInputMode)

namespace
{

// source <- cabinet as neighbours of a group (not linked yet).
void Chain(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    // Starts at 1 because the head has no source. The cabinets receive raw pointers to each other,
    // so the caller has to keep the shared pointers for as long as the chain is needed.
    for (int i = 1; i < cabinets.size(); ++i)
    {
        cabinets.at(i)->SetLinkingSourceLoudspeaker(cabinets.at(i - 1).data());
        cabinets.at(i - 1)->SetLinkingSinkLoudspeaker(cabinets.at(i).data());
    }
}

} // namespace

class TestCabinetLinking : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test. QSignalSpy can record an argument only if its
    // type is known to the meta-object system, and the tests below read the device model and input
    // mode out of the recorded requests.
    void initTestCase()
    {
        qRegisterMetaType<Trevalo::DeviceModel>();
        qRegisterMetaType<Amplifier::DeviceInputMode>();
    }

    // Each cabinet begins with a channel of its own, numbered from 1. Linking gives that channel
    // up, and from then on the cabinet reports the one of the head, even the third cabinet, whose
    // direct source is itself linked.
    void linkingTakesTheHeadsChannelAndReleasesOwn()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier();
        const QList<QSharedPointer<Loudspeaker>> cabinets{
            fixture.MakeCabinet(fixture.sub), fixture.MakeCabinet(fixture.sub), fixture.MakeCabinet(fixture.sub)};
        for (int i = 0; i < 3; ++i)
            cabinets.at(i)->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(i + 1));
        Chain(cabinets);
        QSignalSpy about(cabinets.at(2).data(), &Loudspeaker::LinkingAboutToChange);
        QSignalSpy released(cabinets.at(2).data(), &Loudspeaker::AmplifierChannelUnneeded);
        QSignalSpy linked(cabinets.at(2).data(), &Loudspeaker::LinkedChanged);

        // Linked from the head outwards, so the source of the third cabinet already uses channel 1
        // when its own turn comes.
        cabinets.at(1)->SetLinked(true);
        cabinets.at(2)->SetLinked(true);
        QCOMPARE(about.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(1).toBool(), true);
        QCOMPARE(linked.count(), 1);
        for (const auto& cabinet : cabinets)
            QCOMPARE(cabinet->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(1));
        // The list holds the followers in chain order, without the head itself.
        QCOMPARE(
            cabinets.at(0)->GetLinkedCabinets(), QList<Loudspeaker*>({cabinets.at(1).data(), cabinets.at(2).data()}));
        // The search walks past the linked cabinet in the middle to the first one that is not
        // linked. The head has no source, so it gets null and not itself.
        QCOMPARE(cabinets.at(2)->GetUnlinkedSourceLoudspeaker(), cabinets.at(0).data());
        QVERIFY(!cabinets.at(0)->GetUnlinkedSourceLoudspeaker());
    }

    void unlinkingAsksForAChannelOfTheSameKind_data()
    {
        QTest::addColumn<bool>("withChannel");
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("inputType");
        // With a channel, the request repeats that amplifier's model and input mode.
        QTest::newRow("channel of a Heron amplifier")
            << true << quint32(Trevalo::DeviceModelHeron) << int(Amplifier::InputModeDigital);
        // Without a channel there is nothing to copy: the request names Osprey although the
        // fixture's amplifier is a Heron, and -1 leaves the input mode open.
        QTest::newRow("no channel: Osprey, any input") << false << quint32(Trevalo::DeviceModelOsprey) << -1;
    }

    void unlinkingAsksForAChannelOfTheSameKind()
    {
        QFETCH(bool, withChannel);
        QFETCH(quint32, model);
        QFETCH(int, inputType);
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier(Trevalo::DeviceModelHeron);
        amplifier->SetInputType(Amplifier::InputModeDigital, false);
        const auto head = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        Chain({head, cabinet});
        cabinet->SetLinked(true);
        if (withChannel)
        {
            // Input source 3 is set on the old channel to see whether it moves to the new one. At
            // the end channel 4 must have 3 in this row and 0 in the row without a channel.
            amplifier->GetAmplifierOutputChannel(1)->SetInputSource(3);
            cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        }
        else
        {
            cabinet->SetAmplifierChannel(nullptr);
        }
        // The amplifiers manager answers at once with a free channel.
        connect(cabinet.data(), &Loudspeaker::AmplifierChannelNeeded, this,
            [&](Loudspeaker* requester, Trevalo::DeviceModel, Amplifier::DeviceInputMode) {
                // Runs inside SetLinked(false), since a direct connection calls the lambda during
                // the emit. The cabinet must cope with getting its channel before its own call has
                // returned.
                requester->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(4));
            });
        QSignalSpy needed(cabinet.data(), &Loudspeaker::AmplifierChannelNeeded);
        // One request is expected, from the cabinet itself, and when the call returns the cabinet
        // is unlinked and already has channel 4.
        cabinet->SetLinked(false);
        QVERIFY(!cabinet->IsLinked());
        QCOMPARE(needed.count(), 1);
        QCOMPARE(needed.at(0).at(0).value<Loudspeaker*>(), cabinet.data());
        QCOMPARE(quint32(needed.at(0).at(1).value<Trevalo::DeviceModel>()), model);
        QCOMPARE(int(needed.at(0).at(2).value<Amplifier::DeviceInputMode>()), inputType);
        QCOMPARE(cabinet->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(4));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(4)->GetInputSource(), withChannel ? 3 : 0);
    }

    void linkingWithoutSourceStaysUnlinked()
    {
        CabinetFixture fixture;
        auto head = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        Chain({head, cabinet});
        // Releases the last shared pointer to the source, so the cabinet is left with a neighbour
        // that no longer exists. It has to notice this and not follow the old pointer.
        head.reset();
        QSignalSpy about(cabinet.data(), &Loudspeaker::LinkingAboutToChange);
        QSignalSpy linked(cabinet.data(), &Loudspeaker::LinkedChanged);
        QSignalSpy released(cabinet.data(), &Loudspeaker::AmplifierChannelUnneeded);
        cabinet->SetLinked(true);
        QVERIFY(!cabinet->IsLinked());
        // The attempt is still announced before and after, once each, although the state ends as
        // it began. A listener must therefore ask IsLinked and not take the signal as proof of a
        // link. No channel is released, because none was given up.
        QCOMPARE(about.count(), 1);
        QCOMPARE(linked.count(), 1);
        QCOMPARE(released.count(), 0);
    }

    // A link cannot outlast its source, so taking the source away unlinks the cabinet and reports
    // that it is no longer linkable. Clearing it a second time changes nothing and emits nothing.
    void clearingTheSourceUnlinks()
    {
        CabinetFixture fixture;
        const auto head = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        Chain({head, cabinet});
        cabinet->SetLinked(true);
        QSignalSpy linkable(cabinet.data(), &Loudspeaker::LinkableChanged);
        cabinet->SetLinkingSourceLoudspeaker(nullptr);
        QVERIFY(!cabinet->IsLinked());
        QCOMPARE(linkable.count(), 1);
        QCOMPARE(linkable.at(0).at(0).toBool(), false);
        cabinet->SetLinkingSourceLoudspeaker(nullptr);
        QCOMPARE(linkable.count(), 1);
    }

    // The middle cabinet of three is cleared. The one after it loses link and source, the one
    // before it loses its sink, and the two are not joined to each other. The unique id falls to
    // 0, which marks the cabinet as cleared.
    void clearBeforeDeleteDetachesTheNeighbours()
    {
        CabinetFixture fixture;
        const QList<QSharedPointer<Loudspeaker>> cabinets{
            fixture.MakeCabinet(fixture.top), fixture.MakeCabinet(fixture.top), fixture.MakeCabinet(fixture.top)};
        Chain(cabinets);
        cabinets.at(1)->SetLinked(true);
        cabinets.at(2)->SetLinked(true);
        cabinets.at(1)->ClearBeforeDelete();
        QVERIFY(!cabinets.at(2)->IsLinked());
        QVERIFY(!cabinets.at(2)->GetLinkingSourceLoudspeaker());
        QVERIFY(!cabinets.at(0)->GetLinkingSinkLoudspeaker());
        QCOMPARE(cabinets.at(1)->GetUniqueId(), quint64(0));
    }

    void deletedChannelIsForgottenOnce()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(2);
        cabinet->SetAmplifierChannel(channel);
        // The relation goes both ways: the channel takes over the source group id of the cabinet
        // it was given to.
        QCOMPARE(channel->GetSourceGroupId(), cabinet->GetSourceGroupId());
        QSignalSpy changed(cabinet.data(), &Loudspeaker::AmplifierChannelChanged);
        // The signal is emitted by hand while the channel still exists. The cabinet must drop it
        // at once and pass the old channel along with its own signal, so that listeners know which
        // one went. The second emit finds nothing left to drop and stays without effect.
        emit channel->AboutToDelete();
        QVERIFY(!cabinet->GetAmplifierOutputChannel());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<AmplifierOutputChannel*>(), channel);
        emit channel->AboutToDelete();
        QCOMPARE(changed.count(), 1);
        // A channel destroyed without notice reads as none, too.
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(3));
        delete amplifier->GetAmplifierOutputChannel(3);
        QVERIFY(!cabinet->GetAmplifierOutputChannel());
    }

    // Goes through the refusals one by one: no source, the cabinet as its own source, the
    // Beamcraft setup, and a link limit of 0.
    void beamcraftCabinetsAndNullSourcesCannotBeLinked()
    {
        CabinetFixture fixture;
        const auto head = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QVERIFY(!cabinet->CanBeLinked(nullptr, false));
        QVERIFY(!cabinet->CanBeLinked(cabinet.data(), false));
        cabinet->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        QVERIFY(!cabinet->CanBeLinked(head.data(), false));
        // Without source points the link count is 0: nothing can be linked.
        cabinet->SetLoudspeakerSetupId(LoudspeakerSetupKey0);
        QCOMPARE(cabinet->GetMaxLink(false), 0);
        QVERIFY(!cabinet->CanBeLinked(head.data(), false));
    }

    // Follows one position from one cabinet to three and back to one. New children copy the
    // parent's values, get channels through the parent's request signal, and are announced one by
    // one when they are removed.
    void stackedCabinetsFollowTheCount()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto parent = fixture.MakeCabinet(fixture.sub);
        parent->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        // The name has to be set before the count goes up, because the children's channel names
        // are counted on from it: SUB-1 leads to SUB-2 and SUB-3.
        parent->GetAmplifierOutputChannel()->SetChannelName(QStringLiteral("SUB-1"), QString());
        parent->SetLevel(-3.0);
        parent->SetDelay(0.002);
        parent->SetDelayOffset(0.001);
        parent->SetHorizontalAngle(20.0);
        parent->SetSwitch(1, 1);
        parent->SetMute(true);
        // Channel 1 belongs to the parent, so the children are given 2 and 3 in the order in which
        // they ask.
        int nextChannel = 2;
        connect(parent.data(), &Loudspeaker::AmplifierChannelNeededByChildLoudspeaker, this,
            [&](Loudspeaker* child, Trevalo::DeviceModel, Amplifier::DeviceInputMode) {
                child->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(nextChannel++));
            });
        QSignalSpy countChanged(parent.data(), &Loudspeaker::CabinetsPerSubArrayPositionChanged);
        QSignalSpy parts(parent.data(), &Loudspeaker::PartsChanged);
        QSignalSpy geometry(parent.data(), &Loudspeaker::GeometryChanged);

        // 0 and 11 are outside the accepted range. They are refused without a signal, and not cut
        // down to the nearest allowed count.
        parent->SetCabinetsPerSubArrayPosition(0);
        parent->SetCabinetsPerSubArrayPosition(11);
        QCOMPARE(countChanged.count(), 0);

        parent->SetCabinetsPerSubArrayPosition(3);
        QCOMPARE(countChanged.count(), 1);
        // The signal carries the total including the parent, so 3 means two children. The geometry
        // signal is only asked for at least once, since the number of recalculations is not fixed.
        QCOMPARE(countChanged.at(0).at(0).toInt(), 3);
        QCOMPARE(parts.count(), 1);
        QVERIFY(geometry.count() >= 1);
        const auto children = parent->GetChildLoudspeakers();
        QCOMPARE(children.size(), 2);
        for (const auto& child : children)
        {
            QCOMPARE(child->GetDescriptor(), static_cast<QObject*>(fixture.sub));
            QCOMPARE(child->GetLevel(), -3.0);
            QCOMPARE(child->GetDelay(), 0.002);
            QCOMPARE(child->GetDelayOffset(), 0.001);
            QCOMPARE(child->GetHorizontalAngle(), 20.0);
            QCOMPARE(child->GetSwitch(1), 1);
            QVERIFY(child->GetMute());
            QCOMPARE(child->parent(), static_cast<QObject*>(parent.data()));
        }
        QCOMPARE(children.at(0)->GetAmplifierOutputChannel()->GetChannelName(), QStringLiteral("SUB-2"));
        QCOMPARE(children.at(1)->GetAmplifierOutputChannel()->GetChannelName(), QStringLiteral("SUB-3"));

        // The parent's later changes reach the children.
        parent->SetLevel(-1.0);
        QCOMPARE(children.at(1)->GetLevel(), -1.0);

        // Going down removes from the end and announces each child.
        QSignalSpy released(parent.data(), &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker);
        // Nothing that hears the announcement may find the cabinet locked.
        connect(parent.data(), &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker, this, [&](Loudspeaker*, bool) {
            // Runs while the count is being changed. QVERIFY returns from the lambda only, so the
            // unlock is reached just when the lock was taken; without it the mutex would stay
            // locked for the calls that follow.
            QVERIFY(parent->GetMutex()->try_lock());
            parent->GetMutex()->unlock();
        });
        parent->SetLinkingSourceLoudspeaker(fixture.MakeCabinet(fixture.sub).data());
        parent->SetCabinetsPerSubArrayPosition(1);
        QCOMPARE(released.count(), 2);
        // The last child goes first. The local list still holds shared pointers to the removed
        // children, which is why their addresses and ids can be checked here. An id of 0 shows
        // that a child was cleared before it was let go.
        QCOMPARE(released.at(0).at(0).value<Loudspeaker*>(), children.at(1).data());
        QCOMPARE(released.at(0).at(1).toBool(), false);
        QVERIFY(parent->GetChildLoudspeakers().isEmpty());
        QCOMPARE(children.at(0)->GetUniqueId(), quint64(0));
    }

    // A chain of four with three links is cut back to two cabinets. The one that remains at the
    // end loses its link too, so the number of unlinked cabinets rises from 1 to 2 although the
    // position got smaller.
    void removingStacksUnlinksTheLastRemaining()
    {
        CabinetFixture fixture;
        const auto parent = fixture.MakeCabinet(fixture.sub);
        parent->SetCabinetsPerSubArrayPosition(4);
        // The copy keeps the children alive after the parent has dropped them.
        auto children = parent->GetChildLoudspeakers();
        Chain({parent, children.at(0), children.at(1), children.at(2)});
        children.at(0)->SetLinked(true);
        children.at(1)->SetLinked(true);
        children.at(2)->SetLinked(true);
        QCOMPARE(parent->GetUnlinkedCabinetsPerSubArrayPosition(), 1);
        parent->SetCabinetsPerSubArrayPosition(2);
        QCOMPARE(parent->GetChildLoudspeakers().size(), 1);
        QVERIFY(!children.at(0)->IsLinked());
        QCOMPARE(parent->GetUnlinkedCabinetsPerSubArrayPosition(), 2);
        // Without a series the default is a single cabinet; the fixture's series asks for 3.
        QCOMPARE(parent->GetDefaultCabinetsPerSubArrayPosition(nullptr), 1);
        QCOMPARE(parent->GetDefaultCabinetsPerSubArrayPosition(fixture.series), 3);
    }

    void childrenOutliveOrDieWithTheirParentOnce()
    {
        CabinetFixture fixture;
        auto parent = fixture.MakeCabinet(fixture.sub);
        parent->SetCabinetsPerSubArrayPosition(3);
        // One child is held by a shared pointer and the other only watched by a QPointer. When the
        // parent goes, the first must survive and the second must be destroyed.
        const QSharedPointer<Loudspeaker> kept = parent->GetChildLoudspeakers().first();
        QPointer<Loudspeaker> other = parent->GetChildLoudspeakers().last().data();
        parent.reset();
        // The shared pointer, not the QObject tree, owns a child.
        QVERIFY(!kept->parent());
        QCOMPARE(kept->GetDescriptor(), static_cast<QObject*>(fixture.sub));
        QVERIFY(other.isNull());
    }

    void childSignalsArePassedOn()
    {
        CabinetFixture fixture;
        const auto parent = fixture.MakeCabinet(fixture.sub);
        // The child is created before the spies, so signals from its creation are not counted.
        parent->SetCabinetsPerSubArrayPosition(2);
        const auto child = parent->GetChildLoudspeakers().first();
        QSignalSpy selection(parent.data(), &Loudspeaker::SelectionChanged);
        QSignalSpy channel(parent.data(), &Loudspeaker::AmplifierChannelChanged);
        child->SetSelected(ApplicationExtended_Interface::ViewDevices, true);
        Amplifier* amplifier = fixture.MakeAmplifier();
        child->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        QCOMPARE(selection.count(), 1);
        QCOMPARE(channel.count(), 1);
        // Removing the child also ends the forwarding: its next selection change no longer reaches
        // the parent, and the count stays at 1.
        parent->RemoveChildLoudspeaker(child);
        child->SetSelected(ApplicationExtended_Interface::ViewSources, true);
        QCOMPARE(selection.count(), 1);
        // A child that is not (or no longer) in the list is ignored.
        QSignalSpy released(parent.data(), &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker);
        parent->RemoveChildLoudspeaker(child);
        parent->RemoveChildLoudspeaker(nullptr);
        QCOMPARE(released.count(), 0);
    }

    void snapshotEntries_data()
    {
        // A slot of -1 means that no Beamcraft slot is used, and then the Beamcraft_Enable entry
        // must be missing. The property lists are in the order in which the entries are expected.
        QTest::addColumn<int>("slot");
        QTest::addColumn<quint32>("model");
        QTest::addColumn<QStringList>("properties");
        QTest::newRow("Beamcraft off") << -1 << quint32(Trevalo::DeviceModelOsprey)
                                       << QStringList{
                                              "Config_DelayOn", "Config_Mute", "Config_PotiLevel", "ChStatus_MsDelay"};
        QTest::newRow("Beamcraft slot 3")
            << 3 << quint32(Trevalo::DeviceModelOsprey)
            << QStringList{"Config_DelayOn", "Config_Mute", "Config_PotiLevel", "Beamcraft_Enable", "ChStatus_MsDelay"};
    }

    void snapshotEntries()
    {
        QFETCH(int, slot);
        QFETCH(quint32, model);
        QFETCH(QStringList, properties);
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier(static_cast<Trevalo::DeviceModel>(model));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        // Delay and offset are added and converted to milliseconds: 0.0015 s + 0.0005 s = 0.002 s,
        // so the entry must hold 2.0.
        cabinet->SetDelay(0.0015);
        cabinet->SetDelayOffset(0.0005);
        cabinet->SetLevel(-2.0);
        Snapshot snapshot(&fixture.application, fixture.Services());
        cabinet->FillSnapshot(&snapshot, false, slot);
        QStringList seen;
        for (SnapshotEntry* entry : snapshot.GetEntries())
        {
            // Entries outside this list, or for another target, are passed over. The five filter
            // properties are in the list although no row expects them, so an unexpected filter
            // entry would make the test fail instead of going unseen.
            static const QStringList cabinetProperties{"Config_DelayOn", "Config_Mute", "Config_PotiLevel",
                "Beamcraft_Enable", "Config_Filter1", "Config_Filter2", "Config_Filter3", "Config_Filter4",
                "Config_Filter5", "ChStatus_MsDelay"};
            if (entry->GetTargetLoudspeaker() != cabinet.data()
                || !cabinetProperties.contains(entry->GetTargetProperty()))
                continue;
            seen.append(entry->GetTargetProperty());
            if (entry->GetTargetProperty() == QLatin1String("ChStatus_MsDelay"))
                QCOMPARE(entry->GetValue().toDouble(), 2.0);
            // Slots count from 0 and records from 1, so slot 3 is written to record 4.
            if (entry->GetTargetProperty() == QLatin1String("Beamcraft_Enable"))
                QCOMPARE(entry->GetTargetRecord(), slot + 1);
            if (entry->GetTargetProperty() == QLatin1String("Config_PotiLevel"))
                QCOMPARE(entry->GetValue().toDouble(), -2.0);
        }
        QCOMPARE(seen, properties);
    }

    // The head of a chain carries the cable compensation for all its
    // cabinets; a linked cabinet adds none.
    void cableCompensationCountsTheChain()
    {
        CabinetFixture fixture;
        Amplifier* amplifier = fixture.MakeAmplifier(Trevalo::DeviceModelHeron);
        const QList<QSharedPointer<Loudspeaker>> cabinets{
            fixture.MakeCabinet(fixture.sub), fixture.MakeCabinet(fixture.sub), fixture.MakeCabinet(fixture.sub)};
        // The head alone gets a channel; the other two reach it through their links.
        cabinets.first()->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        Chain(cabinets);
        cabinets.at(1)->SetLinked(true);
        cabinets.at(2)->SetLinked(true);
        // Each call fills a snapshot of its own, so entries of one cabinet cannot be taken for
        // those of another. Without a matching entry the QVariant stays invalid, which is how the
        // test tells a missing entry from a count of 0.
        const auto cableCount = [&](const QSharedPointer<Loudspeaker>& cabinet) {
            Snapshot snapshot(&fixture.application, fixture.Services());
            cabinet->FillSnapshot(&snapshot, true, -1);
            QVariant count;
            for (const SnapshotEntry* entry : snapshot.GetEntries())
            {
                if (entry->GetTargetProperty() == QLatin1String("Config_CablefitSpeakerCount"))
                    count = entry->GetValue();
            }
            return count;
        };
        // Three is the head plus its two linked followers.
        QCOMPARE(cableCount(cabinets.first()), QVariant(3));
        QVERIFY(!cableCount(cabinets.at(1)).isValid());
    }

    // The cabinet has neither descriptor nor channel, and it still writes some entries. A null
    // snapshot is accepted and must return without doing harm.
    void snapshotWithoutChannelIsSafe()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        Snapshot snapshot(&fixture.application, fixture.Services());
        cabinet->FillSnapshot(&snapshot, true, -1);
        cabinet->FillSnapshot(nullptr, true, -1);
        QVERIFY(!snapshot.GetEntries().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCabinetLinking)
#include "tst_cabinetlinking.moc"
