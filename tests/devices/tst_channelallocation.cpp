/*
 * Tests how the amplifiers manager gives cabinets a channel, and how it adds, moves and removes
 * amplifiers as those needs change. The tests act through a fake of the cabinet groups, whose
 * signals ask the manager for a channel or give one back and which the manager consults about the
 * cabinets. Fixture wires the two together and registers the known speakers and drivers before a
 * cabinet asks for anything. Most results are compared as text in the form "remote id:channel", so
 * a row can spell out the whole expected layout.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"
#include "FakeAmplifierChannelGroups.h"

#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using TestSupport::CabinetState;
using TestSupport::FakeGroups;
using TestSupport::OneWayClass;
using TestSupport::OneWaySpeaker;
using TestSupport::ProjectFixture;
using TestSupport::RemoteDriverFixture;
using TestSupport::TwoWayClass;
using TestSupport::TwoWaySpeaker;

namespace
{

struct Fixture
{
    // The groups take the project in their constructor, so the project has to be built first. The
    // order in which the members are declared at the end of the struct ensures that, not the order
    // written here.
    Fixture() : groups(project)
    {
        // Each speaker is registered with the class that the cabinet states below use for it, so
        // the pairs must stay in step.
        remoteDriver.AddSpeaker(OneWaySpeaker, OneWayClass);
        remoteDriver.AddSpeaker(TwoWaySpeaker, TwoWayClass);
        const QList<int> speakers = {OneWaySpeaker, TwoWaySpeaker};
        // The Osprey gets the modes of a four-channel amplifier and the Linnet those of a
        // two-channel one. The expected places in the tests follow from these counts.
        remoteDriver.AddDriver(
            QStringLiteral("5A000007-2"), QStringLiteral("Osprey"), speakers, TestSupport::FourChannelModeTexts());
        remoteDriver.AddDriver(
            QStringLiteral("5A000005-2"), QStringLiteral("Linnet"), speakers, TestSupport::TwoChannelModeTexts());
        manager = project.project.GetDevicesManager()->GetAmplifiersManager();
        // The manager has to know the groups before the first request arrives, since that is where
        // it looks up the cabinets.
        manager->SetAmplifierChannelGroups(&groups);
        // These connections carry requests and releases from the fake to the manager. Without them
        // a cabinet could ask for a channel and nothing would be allocated.
        QObject::connect(&groups, &FakeGroups::AmplifierChannelNeededByLoudspeaker, manager,
            &AmplifiersManager::OnAmplifierChannelNeededByLoudspeaker);
        QObject::connect(&groups, &FakeGroups::AmplifierChannelUnneededByLoudspeaker, manager,
            &AmplifiersManager::OnAmplifierChannelUnneededByLoudspeaker);
    }

    // "remote id:channel" of the cabinet's channel, "-" without one.
    QString Where(Loudspeaker* cabinet) const
    {
        // The id and number are read from the channel at the time of the call, so a channel that
        // was moved meanwhile shows its new place. A removed cabinet gives "-" just like one that
        // never had a channel.
        const AmplifierOutputChannel* channel = groups.ChannelOf(cabinet);
        return channel ? QStringLiteral("%1:%2").arg(channel->GetRemoteIdString()).arg(channel->GetChannelId())
                       : QStringLiteral("-");
    }

    QStringList Places(const QList<Loudspeaker*>& cabinets) const
    {
        // The result keeps the order of the cabinets, so entry i belongs to cabinet i of a row
        // even after that cabinet was removed.
        QStringList places;
        for (Loudspeaker* cabinet : cabinets)
            places.append(Where(cabinet));
        return places;
    }

    // Members are destroyed in reverse order: the groups go before the project they were built
    // from, and the driver data last.
    RemoteDriverFixture remoteDriver;
    ProjectFixture project;
    FakeGroups groups;
    AmplifiersManager* manager = nullptr;
};

// Sets only the model; speaker, class and mode stay at the defaults of CabinetState.
CabinetState OneWay(Trevalo::DeviceModel model = Trevalo::DeviceModelOsprey)
{
    CabinetState state;
    state.model = model;
    return state;
}

// Speaker, class and default mode have to be set together, because a two-way cabinet needs a pair
// of outputs in the active two-way mode. The model stays at its default.
CabinetState TwoWay()
{
    CabinetState state;
    state.speakerId = TwoWaySpeaker;
    state.speakerClass = TwoWayClass;
    state.defaultMode = Trevalo::OutputMode2WayActive;
    return state;
}

} // namespace

// Needed to use the list as a column of test data. The macro specializes a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<CabinetState>)

class tst_ChannelAllocation : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "need i" asks for cabinet i's channel (with "digital" or
    // "analog": of that input type only), "remove i" removes it, "link i
    // j" links cabinet i behind cabinet j.
    void allocation_data()
    {
        // Entry i of the places column belongs to cabinet i, and the last column is the number of
        // amplifiers left after all steps.
        QTest::addColumn<QList<CabinetState>>("cabinets");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<int>("amplifiers");
        const auto osprey = OneWay();
        const auto linnet = OneWay(Trevalo::DeviceModelLinnet);
        QTest::newRow("enough channels: two cabinets share an Osprey")
            << QList<CabinetState>{osprey, osprey} << QStringList{"need 0", "need 1"} << QStringList{"0.01:1", "0.01:2"}
            << 1;
        // The first four cabinets fill channels 1 to 4 of 0.01. The fifth finds none free, so an
        // amplifier 0.02 is added and used from channel 1.
        QTest::newRow("too few channels: a fifth cabinet adds an amplifier")
            << QList<CabinetState>{osprey, osprey, osprey, osprey, osprey}
            << QStringList{"need 0", "need 1", "need 2", "need 3", "need 4"}
            << QStringList{"0.01:1", "0.01:2", "0.01:3", "0.01:4", "0.02:1"} << 2;
        // The requests alternate between the models, yet each cabinet goes back to the amplifier
        // of its own model: the third request takes 0.01:2 and not a channel on 0.02.
        QTest::newRow("mixed models: each model its own amplifier")
            << QList<CabinetState>{osprey, linnet, osprey, linnet}
            << QStringList{"need 0", "need 1", "need 2", "need 3"}
            << QStringList{"0.01:1", "0.02:1", "0.01:2", "0.02:2"} << 2;
        // The first cabinet has put the Osprey into a dual-channel mode. Three channels are free,
        // but the two-way cabinet needs another mode, so it gets a new amplifier.
        QTest::newRow("a dual-channel Osprey is not switched for a two-way cabinet")
            << QList<CabinetState>{osprey, TwoWay()} << QStringList{"need 0", "need 1"}
            << QStringList{"0.01:1", "0.02:1"} << 2;
        // The reverse order needs only one amplifier: the two-way cabinet occupies outputs 1 and
        // 2, and the one-way cabinet may use output 3 in that mode.
        QTest::newRow("a one-way cabinet after a two-way one takes channel C")
            << QList<CabinetState>{TwoWay(), osprey} << QStringList{"need 0", "need 1"}
            << QStringList{"0.01:1", "0.01:3"} << 1;
        QTest::newRow("an input type takes only amplifiers of that type")
            << QList<CabinetState>{osprey, osprey} << QStringList{"need 0 analog", "need 1 digital"}
            << QStringList{"0.01:1", "0.02:1"} << 2;
        // The second request names no input type, so the digital amplifier made for the first one
        // is good enough.
        QTest::newRow("any input type fits")
            << QList<CabinetState>{osprey, osprey} << QStringList{"need 0 digital", "need 1"}
            << QStringList{"0.01:1", "0.01:2"} << 1;
        // An unknown model gives neither a channel nor an amplifier, and the request is dropped
        // without an error.
        QTest::newRow("the unknown model is ignored") << QList<CabinetState>{OneWay(Trevalo::DeviceModelUnknown)}
                                                      << QStringList{"need 0"} << QStringList{"-"} << 0;
        QTest::newRow("freeing on removal: the last cabinet takes its amplifier with it")
            << QList<CabinetState>{osprey} << QStringList{"need 0", "remove 0"} << QStringList{"-"} << 0;
        // Cabinet 1 keeps the amplifier alive while channel 1 is free, so cabinet 2 gets channel 1
        // instead of the next unused number, 3.
        QTest::newRow("freeing on removal: a freed channel is handed out again")
            << QList<CabinetState>{osprey, osprey, osprey} << QStringList{"need 0", "need 1", "remove 0", "need 2"}
            << QStringList{"-", "0.01:2", "0.01:1"} << 1;
        // Linking gives up the cabinet's own channel 2 for the head's channel 1. The request after
        // that must change nothing, or the cabinet would leave its head again.
        QTest::newRow("a linked cabinet shares its head's channel and asks for none")
            << QList<CabinetState>{osprey, osprey} << QStringList{"need 0", "need 1", "link 1 0", "need 1"}
            << QStringList{"0.01:1", "0.01:1"} << 1;
        // Cabinet 1 never asked for a channel and only shared that of its head. When the head goes
        // it gets channel 2, not the head's old channel 1, and the amplifier stays.
        QTest::newRow("removing a head: the next cabinet gets another channel")
            << QList<CabinetState>{osprey, osprey} << QStringList{"need 0", "link 1 0", "remove 0"}
            << QStringList{"-", "0.01:2"} << 1;
    }
    void allocation()
    {
        QFETCH(QList<CabinetState>, cabinets);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, places);
        QFETCH(int, amplifiers);
        Fixture fixture;
        QList<Loudspeaker*> added;
        for (const CabinetState& state : cabinets)
            added.append(fixture.groups.AddCabinet(state));
        for (const QString& step : steps)
        {
            // "link 1 0" splits into the verb, the cabinet the step is for and the head. The
            // numbers are positions in the list of added cabinets.
            const QStringList words = step.split(QLatin1Char(' '));
            Loudspeaker* cabinet = added.at(words.at(1).toInt());
            if (words.first() == QLatin1String("need"))
            {
                // The value -1 lies outside the named modes and means that any input type will do.
                // It stays in place when the step has no third word.
                auto inputType = Amplifier::DeviceInputMode(-1);
                if (words.size() > 2)
                    inputType = words.at(2) == QLatin1String("digital") ? Amplifier::InputModeDigital
                                                                        : Amplifier::InputModeAnalog;
                fixture.groups.Need(cabinet, inputType);
            }
            else if (words.first() == QLatin1String("remove"))
                fixture.groups.Remove(cabinet);
            else
                fixture.groups.Link(cabinet, added.at(words.at(2).toInt()));
        }
        // Compared only after the last step, so a row describes the final layout and not the
        // states in between.
        QCOMPARE(fixture.Places(added), places);
        QCOMPARE(fixture.manager->GetAmplifiers().size(), amplifiers);
        // A channel that drives a cabinet is used, every other one unused.
        for (Amplifier* amplifier : fixture.manager->GetAmplifiers())
        {
            for (AmplifierOutputChannel* channel : amplifier->GetAmplifierOutputChannels())
            {
                // any_of also covers linked cabinets: several of them on one channel make it used,
                // and it must become unused once the last of them has gone.
                const bool driving = std::any_of(added.cbegin(), added.cend(),
                    [&](Loudspeaker* cabinet) { return fixture.groups.ChannelOf(cabinet) == channel; });
                QCOMPARE(!channel->IsUnused(), driving);
            }
        }
    }

    // Cabinets removed together (between the removals' start and end)
    // leave their amplifiers as cabinets removed one by one do, but the
    // amplifiers they leave are looked at once for all of them, and the
    // empty ones leave the registry together.
    void removalsInOneScopeSettleTheAmplifiersOnce_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<int>("amplifiers");
        QTest::addColumn<int>("emptied");
        // The upper bound is not included: removals(0, 6) gives "remove 0" to "remove 5".
        const auto removals = [](int from, int to) {
            QStringList steps;
            for (int i = from; i < to; ++i)
                steps << QStringLiteral("remove %1").arg(i);
            return steps;
        };
        const auto Unplaced = [](int count) {
            QStringList places;
            for (int i = 0; i < count; ++i)
                places << QStringLiteral("-");
            return places;
        };
        QStringList everyChannel;
        // Twelve one-way cabinets at four channels per Osprey fill exactly three amplifiers.
        for (int i = 0; i < 12; ++i)
            everyChannel << QStringLiteral("need %1").arg(i);
        QTest::newRow("all twelve cabinets of three amplifiers")
            << 12 << everyChannel + removals(0, 12) << Unplaced(12) << 0 << 3;
        // Cabinets 0 to 3 are on 0.01, 4 to 7 on 0.02 and 8 to 11 on 0.03. Removing 0 to 5 empties
        // 0.01 and leaves cabinets 6 and 7 on 0.02:3 and 0.02:4. The remaining cabinets are not
        // moved together to fill gaps.
        QTest::newRow("six of twelve: one amplifier emptied, one left with two")
            << 12 << everyChannel + removals(0, 6)
            << Unplaced(6) + QStringList{"0.02:3", "0.02:4", "0.03:1", "0.03:2", "0.03:3", "0.03:4"} << 2 << 1;
        // The amplifier is never empty here, as the linked cabinet moves to a channel of the same
        // one, so no device may be removed.
        QTest::newRow("a removed head: the next cabinet gets another channel")
            << 2 << QStringList{"need 0", "link 1 0", "remove 0"} << QStringList{"-", "0.01:2"} << 1 << 0;
    }

    void removalsInOneScopeSettleTheAmplifiersOnce()
    {
        QFETCH(int, cabinets);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, places);
        QFETCH(int, amplifiers);
        QFETCH(int, emptied);
        // Removing cabinets one by one is expected to cost one pass over the left amplifiers for
        // each removal, so the expected count is taken from the steps.
        const int removed = int(std::count_if(steps.cbegin(), steps.cend(),
            [](const QString& step) { return step.startsWith(QLatin1String("remove")); }));
        // Each row runs twice on a new Fixture, first with separate removals and then inside one
        // scope. Places and amplifier counts have to agree, and only the number of passes may
        // differ.
        for (const bool together : {false, true})
        {
            Fixture fixture;
            QList<Loudspeaker*> added;
            for (int i = 0; i < cabinets; ++i)
                added.append(fixture.groups.AddCabinet(OneWay()));
            QSignalSpy devicesRemoved(fixture.project.project.GetDevicesManager(), &DevicesManager::DeviceRemoved);
            // The counter belongs to the class and is not reset with a new Fixture, so only its
            // difference is meaningful.
            const int passesBefore = AmplifiersManager::LeftAmplifierPassCount();
            bool started = false;
            for (const QString& step : steps)
            {
                const QStringList words = step.split(QLatin1Char(' '));
                Loudspeaker* cabinet = added.at(words.at(1).toInt());
                if (words.first() == QLatin1String("need"))
                {
                    fixture.groups.Need(cabinet);
                    continue;
                }
                if (words.first() == QLatin1String("link"))
                {
                    fixture.groups.Link(cabinet, added.at(words.at(2).toInt()));
                    continue;
                }
                // The scope is opened at the first removal and not earlier, so the channels are
                // handed out in the normal way beforehand.
                if (together && !started)
                {
                    fixture.manager->OnCabinetRemovalsStarted();
                    started = true;
                }
                fixture.groups.Remove(cabinet);
            }
            // Between start and finish the emptied amplifiers are still registered. Only the
            // finishing call removes them, so a started scope has to be finished before the places
            // and counts are read.
            if (started)
            {
                // Nothing has left the registry before the end.
                QCOMPARE(devicesRemoved.count(), 0);
                fixture.manager->OnCabinetRemovalsFinished();
            }
            const QString context = together ? QStringLiteral("together") : QStringLiteral("one by one");
            // The context tells which of the two runs failed, since both belong to the same row.
            QVERIFY2(fixture.Places(added) == places, qPrintable(context));
            QCOMPARE(fixture.manager->GetAmplifiers().size(), amplifiers);
            QCOMPARE(devicesRemoved.count(), emptied);
            // The scope saves the work: six removals take six passes one by one but a single pass
            // together.
            QCOMPARE(AmplifiersManager::LeftAmplifierPassCount() - passesBefore, together ? 1 : removed);
        }
    }

    // A channel's request: the whole amplifier takes the value where it
    // can, otherwise the channel alone moves. Steps after the cabinets got
    // their channels: "model i Heron", "mode i 3", "address i 1.05 2".
    void changeRequests_data()
    {
        QTest::addColumn<QList<CabinetState>>("cabinets");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("models");
        // Counts the AmplifierAdded signals and not the amplifiers. The moves caused by a model or
        // a mode request expect 0 although a second amplifier exists afterwards; the move to a new
        // address expects 1.
        QTest::addColumn<int>("added");
        const auto osprey = OneWay();
        const QList<CabinetState> three{osprey, osprey, osprey};
        // The Heron can hold all three used channels, so the amplifier changes its model and each
        // cabinet stays where it is.
        QTest::newRow("a model the amplifier can take: all of it changes")
            << three << "model 0 Heron" << QStringList{"0.01:1", "0.01:2", "0.01:3"} << QStringList{"Heron"} << 0;
        // Three channels are in use and a Linnet has two, so the amplifier stays an Osprey and
        // only the asking channel moves.
        QTest::newRow("a model it cannot take: the channel moves to a new amplifier")
            << three << "model 2 Linnet" << QStringList{"0.01:1", "0.01:2", "0.02:1"} << QStringList{"Osprey", "Linnet"}
            << 0;
        QTest::newRow("an output mode it can take: the amplifier takes it")
            << QList<CabinetState>{osprey, osprey} << "mode 0 3" << QStringList{"0.01:1", "0.01:2"}
            << QStringList{"Osprey"} << 0;
        // The first cabinet's channel could not go along with this mode, so the second one leaves
        // for an amplifier of its own at the next free id.
        QTest::newRow("an output mode it cannot take: the channel moves to a free id")
            << QList<CabinetState>{osprey, osprey} << "mode 1 1" << QStringList{"0.01:1", "0.02:1"}
            << QStringList{"Osprey", "Osprey"} << 0;
        // No other cabinet depends on the old address, so the amplifier itself takes the id 1.05
        // and the channel becomes number 2 on it.
        QTest::newRow("the address of the only used channel re-addresses the amplifier")
            << QList<CabinetState>{osprey} << "address 0 1.05 2" << QStringList{"1.05:2"} << QStringList{"Osprey"} << 0;
        // Cabinet 0 has to stay at 0.01, so the amplifier cannot be given the new id and one is
        // added at 0.03.
        QTest::newRow("the address of one of several channels: a new amplifier there")
            << QList<CabinetState>{osprey, osprey} << "address 1 0.03 3" << QStringList{"0.01:1", "0.03:3"}
            << QStringList{"Osprey", "Osprey"} << 1;
        // An Osprey has four channels, so a request for channel 9 ends at channel 4.
        QTest::newRow("a channel beyond the amplifier's count is clamped")
            << QList<CabinetState>{osprey} << "address 0 0.01 9" << QStringList{"0.01:4"} << QStringList{"Osprey"} << 0;
        QTest::newRow("channel 0 becomes channel 1, the current address: nothing")
            << QList<CabinetState>{osprey} << "address 0 0.01 0" << QStringList{"0.01:1"} << QStringList{"Osprey"} << 0;
    }
    void changeRequests()
    {
        QFETCH(QList<CabinetState>, cabinets);
        QFETCH(QString, request);
        QFETCH(QStringList, places);
        QFETCH(QStringList, models);
        QFETCH(int, added);
        Fixture fixture;
        QList<Loudspeaker*> cabinetList;
        for (const CabinetState& state : cabinets)
        {
            // Every cabinet has its channel before the request is made, and the rows are small
            // enough for all of them to share one amplifier.
            cabinetList.append(fixture.groups.AddCabinet(state));
            fixture.groups.Need(cabinetList.last());
        }
        // The name is set after the allocation, on the single amplifier that exists by now, so a
        // second "Stage" can only have been copied from it.
        fixture.manager->GetAmplifiers().first()->SetName(QStringLiteral("Stage"));
        // Created after the setup, so the amplifier made for the first cabinet is not counted.
        QSignalSpy addedSpy(fixture.manager, &AmplifiersManager::AmplifierAdded);
        const QStringList words = request.split(QLatin1Char(' '));
        AmplifierOutputChannel* channel = fixture.groups.ChannelOf(cabinetList.at(words.at(1).toInt()));
        if (words.first() == QLatin1String("model"))
            QVERIFY(channel->SetAmplifierType(Trevalo::DeviceModelFromString(words.at(2))));
        else if (words.first() == QLatin1String("mode"))
            channel->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(words.at(2).toInt()), true);
        else
            channel->SetRemoteAddress(RemoteAddress(RemoteId(words.at(2)), words.at(3).toUInt()));

        QCOMPARE(fixture.Places(cabinetList), places);
        QStringList actualModels;
        // The models are compared in the order of the manager's list, where an amplifier made for
        // a moved channel comes after the old one.
        for (const Amplifier* amplifier : fixture.manager->GetAmplifiers())
        {
            actualModels.append(Trevalo::DeviceModelToString(amplifier->GetDeviceModel()));
            // A moved channel's new amplifier carries the old one's name.
            QCOMPARE(amplifier->GetName(), QStringLiteral("Stage"));
        }
        QCOMPARE(actualModels, models);
        QCOMPARE(addedSpy.count(), added);
        // With a single amplifier left, the amplifier itself must have taken the mode. In the row
        // where the channel moved there are two, and the first one keeps its mode.
        if (words.first() == QLatin1String("mode") && models.size() == 1)
            QCOMPARE(static_cast<int>(fixture.manager->GetAmplifiers().first()->GetOutputMode()), words.at(2).toInt());
    }

    // Moving the last used channel off an amplifier announces the channel's
    // new place for its cabinets before the amplifier goes.
    void aChannelLeavingItsAmplifierEmptyAnnouncesItsNewPlace()
    {
        Fixture fixture;
        Loudspeaker* cabinet = fixture.groups.AddCabinet(TwoWay());
        fixture.groups.Need(cabinet);
        // The channel object itself moves from one amplifier to the other, so this pointer stays
        // in use after the change.
        AmplifierOutputChannel* channel = fixture.groups.ChannelOf(cabinet);
        // Kept only to be compared as an address. The amplifier is removed during the request, so
        // nothing may be read through it afterwards.
        Amplifier* old = channel->GetAmplifier();
        // Both handlers write to one log, so the order of two different signals can be compared.
        QStringList log;
        QObject::connect(fixture.manager, &AmplifiersManager::CabinetToAmplifierChannelAssignmentChanged,
            [&log](quint64 cabinetId, quint64, uint number) {
                log.append(QStringLiteral("%1 on %2").arg(cabinetId).arg(number));
            });
        QObject::connect(fixture.manager, &AmplifiersManager::AmplifierAboutToBeRemoved,
            [&log, old](Amplifier* amplifier) { log.append(amplifier == old ? "old removed" : "other removed"); });
        // A two-way channel needs two outputs, which a Wren does not have.
        QVERIFY(channel->SetAmplifierType(Trevalo::DeviceModelWren));
        QVERIFY(channel->GetAmplifier() != old);
        QCOMPARE(channel->GetAmplifier()->GetDeviceModel(), Trevalo::DeviceModelWren);
        // At least the announcement and the removal have to be there before single entries are
        // read.
        QVERIFY(log.size() >= 2);
        // The text means cabinet id 1 on channel number 1.
        QCOMPARE(log.first(), QStringLiteral("1 on 1"));
        QVERIFY(log.contains(QStringLiteral("old removed")));
        // indexOf gives -1 for a missing entry, which would pass as "earlier". The checks above
        // rule that out for both entries.
        QVERIFY(log.indexOf(QStringLiteral("1 on 1")) < log.indexOf(QStringLiteral("old removed")));
    }

    void movingAChannelRenamesTheAmplifierAtItsNewId()
    {
        Fixture fixture;
        Loudspeaker* cabinet = fixture.groups.AddCabinet(OneWay());
        fixture.groups.Need(cabinet);
        AmplifierOutputChannel* channel = fixture.groups.ChannelOf(cabinet);
        // The old id stands in the name twice, so the test shows that every occurrence is replaced
        // and the text around it is kept.
        channel->GetAmplifier()->SetName(QStringLiteral("FOH 0.01 / 0.01"));
        // The address is made of subnet-like parts: 2 and 7 form the id 2.07, and 1 is the
        // channel.
        fixture.manager->OnAmplifierChannelRemoteAddressChangeRequested(channel, RemoteAddress(2, 7, 1));
        QCOMPARE(channel->GetAmplifier()->GetName(), QStringLiteral("FOH 2.07 / 2.07"));
        // This name holds no id, so the move to 2.08 has nothing to replace and must leave it as
        // it is.
        channel->GetAmplifier()->SetName(QStringLiteral("Delay"));
        fixture.manager->OnAmplifierChannelRemoteAddressChangeRequested(channel, RemoteAddress(2, 8, 1));
        QCOMPARE(channel->GetAmplifier()->GetName(), QStringLiteral("Delay"));
    }

    // One-way cabinets take channels 1, 2, ... of a dual-channel Osprey;
    // the amplifier is then switched to "2-Way Active" without a check,
    // where one-way cabinets may use channels C and D only.
    void outputChannelChecks_data()
    {
        // The code column is 2 when the channel was moved and 0 when it could stay; number is the
        // channel it has afterwards.
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("number");
        QTest::newRow("a channel its class may not use moves to a free allowed one") << 1 << 0 << 2 << 3;
        // The third cabinet is on channel 3, which the new mode allows, although channels 1 and 2
        // of the same amplifier are no longer allowed.
        QTest::newRow("a channel already allowed stays") << 3 << 2 << 0 << 3;
        // Channels 3 and 4 are both taken, so no allowed one is free. The channel still becomes
        // number 3, even though another one has that number.
        QTest::newRow("every allowed channel used: the smallest allowed one") << 4 << 0 << 2 << 3;
    }
    void outputChannelChecks()
    {
        QFETCH(int, cabinets);
        QFETCH(int, checked);
        QFETCH(int, code);
        QFETCH(int, number);
        Fixture fixture;
        QList<Loudspeaker*> placed;
        for (int i = 0; i < cabinets; ++i)
        {
            placed.append(fixture.groups.AddCabinet(OneWay()));
            fixture.groups.Need(placed.last());
        }
        AmplifierOutputChannel* channel = fixture.groups.ChannelOf(placed.at(checked));
        Amplifier* amplifier = channel->GetAmplifier();
        // Passing false skips the check, which leaves the channels on numbers that the new mode
        // forbids. That is the state the validation has to repair.
        amplifier->SetOutputMode(Trevalo::OutputMode2WayActive, false);
        // Has to be read before the validation, which changes the number on the same object.
        const unsigned int before = channel->GetChannelId();
        const Trevalo::ReturnData result = amplifier->ValidateOutputChannel(channel);
        QCOMPARE(result.code, code);
        QCOMPARE(channel->GetChannelId(), uint(number));
        // The marker is set only for a real move, and the finding refers to no object in either
        // case.
        QCOMPARE(result.marker, code != 0);
        QCOMPARE(result.object, nullptr);
        if (code != 0)
            QCOMPARE(result.message,
                QStringLiteral("Amplifier channel changed from %1 to %2 for ID 0.01").arg(before).arg(number));
        // The cabinet stays on its channel wherever it went.
        QCOMPARE(fixture.groups.ChannelOf(placed.at(checked)), channel);
        // A null channel is accepted and gives the code for "nothing to do".
        QCOMPARE(amplifier->ValidateOutputChannel(nullptr).code, 0);
    }

    void surplusUnusedChannelsAreDropped()
    {
        Fixture fixture;
        // The Finch starts with two channels. The loop adds numbers 3 and 4, which makes two more
        // than it may keep.
        Amplifier* finch = fixture.manager->AddAmplifier(Trevalo::DeviceModelFinch);
        for (unsigned int number : {3u, 4u})
        {
            auto* extra = new AmplifierOutputChannel(
                &fixture.project.application, fixture.project.project.GetProjectServiceProvider(), finch, QString());
            extra->SetChannelId(number);
            finch->AddAmplifierOutputChannel(extra);
        }
        // Channel 4 has to be marked used before the validation. It is one of the added channels,
        // so dropping simply the highest numbers would lose it.
        finch->GetAmplifierOutputChannel(4)->SetUnused(false);
        QCOMPARE(finch->GetAmplifierOutputChannels().size(), 4);
        (void)finch->ValidateOutputChannels(); // the moves are checked above
        // Unused ones go, the first first; the used channel stays.
        QCOMPARE(finch->GetAmplifierOutputChannels().size(), 2);
        // The used channel was the last in the list and still has to be there after two unused
        // ones have gone.
        QVERIFY(!finch->GetAmplifierOutputChannels().last()->IsUnused());
    }

    void lookups()
    {
        Fixture fixture;
        Amplifier* heron = fixture.manager->AddAmplifier(Trevalo::DeviceModelHeron);
        Amplifier* osprey = fixture.manager->AddAmplifier(Trevalo::DeviceModelOsprey);
        // Both ids are fixed by hand so that the lookups below do not depend on the ids given out
        // when an amplifier is added.
        heron->SetRemoteId(RemoteId(1, 5));
        osprey->SetRemoteId(RemoteId(1, 6));
        const QList<int> sources{3, 4, 0, 1};
        // Channels count from 1 while the list starts at 0: channels 1 to 4 get the sources 3, 4,
        // 0 and 1.
        for (int i = 0; i < sources.size(); ++i)
            heron->GetAmplifierOutputChannel(i + 1)->SetInputSource(sources.at(i));
        AmplifierOutputChannel* bySource3 = heron->GetAmplifierOutputChannel(1);
        QCOMPARE(bySource3->GetInputSource(), 3);
        // Sources pair up as 0 with 1 and 3 with 4.
        QCOMPARE(fixture.manager->GetNeighboringAmplifierChannel(bySource3), heron->GetAmplifierOutputChannel(2));
        // Channel 3 has source 0, and its partner, source 1, is on channel 4. The neighbour is
        // found through the sources.
        QCOMPARE(fixture.manager->GetNeighboringAmplifierChannel(heron->GetAmplifierOutputChannel(3)),
            heron->GetAmplifierOutputChannel(4));
        QCOMPARE(fixture.manager->GetNeighboringAmplifierChannel(nullptr), nullptr);
        // An invalid id selects every amplifier.
        QCOMPARE(fixture.manager->GetAmplifierOutputChannels(RemoteId(0, 0)).size(), 8);
        QCOMPARE(fixture.manager->GetAmplifierOutputChannels(RemoteId(1, 6)), osprey->GetAmplifierOutputChannels());
        // The unknown model matches an amplifier of any model. The next check gives a model that
        // the amplifier at this id does not have, and gets nullptr although id and channel exist.
        QCOMPARE(fixture.manager->GetAmplifierOutputChannel(RemoteId(1, 6), 2, Trevalo::DeviceModelUnknown),
            osprey->GetAmplifierOutputChannel(2));
        QCOMPARE(fixture.manager->GetAmplifierOutputChannel(RemoteId(1, 6), 2, Trevalo::DeviceModelHeron), nullptr);
        AmplifierInputChannel* input = osprey->GetAmplifierInputChannels(Trevalo::ProtocolUndefined).last();
        QCOMPARE(fixture.manager->GetAmplifierInputChannel(input->GetUniqueId()), input);
        QCOMPARE(fixture.manager->GetInputModesList(Trevalo::DeviceModelWren).size(), 0);
        QCOMPARE(fixture.manager->GetInputModesList(Trevalo::DeviceModelCurlew).size(), 0);
    }

    void lastChannelRemovesItsAmplifierOnce()
    {
        Fixture fixture;
        Loudspeaker* cabinet = fixture.groups.AddCabinet(OneWay());
        // Both spies are set up before the request, so they see the whole life of the amplifier.
        QSignalSpy added(fixture.manager, &AmplifiersManager::AmplifierAdded);
        QSignalSpy removed(fixture.manager, &AmplifiersManager::AmplifierAboutToBeRemoved);
        fixture.groups.Need(cabinet);
        QCOMPARE(added.count(), 1);
        fixture.groups.Remove(cabinet);
        // A count of exactly one guards against the removal being announced twice, once for the
        // channel and once for the amplifier.
        QCOMPARE(removed.count(), 1);
        QVERIFY(fixture.manager->GetAmplifiers().isEmpty());
    }

    void countsOfTheKindsOfGroup_data()
    {
        // The columns differ in what they count: channels in use, Ospreys needed, and amplifiers
        // of all models needed.
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("ospreys");
        QTest::addColumn<int>("all");
        QTest::newRow("no kind") << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("kinds that hold no cabinets") << QList<int>{0, 5} << 0 << 0 << 0;
        // The head and its three linked cabinets share one channel and the Linnet cabinet has
        // another, which makes two channels on two amplifiers, one of them an Osprey.
        QTest::newRow("point sources: four linked cabinets are one channel")
            << QList<int>{Trevalo::SourceGroupPointSource} << 2 << 1 << 2;
        QTest::newRow("SUB array alone") << QList<int>{Trevalo::SourceGroupSubArray} << 1 << 1 << 1;
        // The channels add up, 1 and 2 make 3, but the amplifiers do not: both kinds use the same
        // Osprey, so the total stays at 2.
        QTest::newRow("both: the shared Osprey counts once")
            << QList<int>{Trevalo::SourceGroupSubArray, Trevalo::SourceGroupPointSource} << 3 << 1 << 2;
    }
    void countsOfTheKindsOfGroup()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(int, channels);
        QFETCH(int, ospreys);
        QFETCH(int, all);
        Fixture fixture;
        // Point sources: a head with three linked cabinets on the Osprey and
        // a Linnet cabinet; the SUB array's cabinet on the same Osprey.
        Loudspeaker* head = fixture.groups.AddCabinet(OneWay());
        // The head gets its channel first. The cabinets linked to it below never ask for one and
        // so use no further channels.
        fixture.groups.Need(head);
        for (int i = 0; i < 3; ++i)
            fixture.groups.Link(fixture.groups.AddCabinet(OneWay()), head);
        fixture.groups.Need(fixture.groups.AddCabinet(OneWay(Trevalo::DeviceModelLinnet)));
        CabinetState sub = OneWay();
        sub.groupType = Trevalo::SourceGroupSubArray;
        // Only one channel of the Osprey is taken by now, so this cabinet joins it although it
        // belongs to another kind of group.
        fixture.groups.Need(fixture.groups.AddCabinet(sub));
        QList<Trevalo::SourceGroupType> types;
        for (int kind : kinds)
            types.append(static_cast<Trevalo::SourceGroupType>(kind));
        QCOMPARE(fixture.manager->GetAmplifierOutputChannels(types).size(), channels);
        QCOMPARE(fixture.manager->GetRequiredAmplifierCount(Trevalo::DeviceModelOsprey, types), ospreys);
        // The unknown model asks for the total over all models. In the hash below the same total
        // is stored under that key.
        QCOMPARE(fixture.manager->GetRequiredAmplifierCount(Trevalo::DeviceModelUnknown, types), all);
        // All models from one walk.
        const QHash<Trevalo::DeviceModel, int> counts = fixture.manager->GetRequiredAmplifierCounts(types);
        QCOMPARE(counts.value(Trevalo::DeviceModelOsprey), ospreys);
        QCOMPARE(counts.value(Trevalo::DeviceModelUnknown), all);
        // The order of the kinds plays no part.
        std::reverse(types.begin(), types.end());
        QCOMPARE(fixture.manager->GetAmplifierOutputChannels(types).size(), channels);
    }

    // A linked cabinet that may not stay linked is a -5 finding, named by
    // its channel when it has one.
    void linkingFindings()
    {
        Fixture fixture;
        Loudspeaker* head = fixture.groups.AddCabinet(OneWay());
        Loudspeaker* linked = fixture.groups.AddCabinet(OneWay());
        Loudspeaker* without = fixture.groups.AddCabinet(OneWay());
        fixture.groups.Need(head);
        fixture.groups.Link(linked, head);
        fixture.groups.Link(without, head);
        // Takes away the channel but leaves the cabinet linked, so there is no channel whose name
        // a finding could use.
        fixture.groups.SetCabinetAmplifierChannel(without, nullptr);
        fixture.groups.ChannelOf(head)->SetChannelName(QStringLiteral("Left"), QString());
        // The links alone are no fault. This shows that the findings below come from the cabinets
        // flagged on the fake.
        QVERIFY(fixture.manager->ValidateAmplifiers().isEmpty());

        // The fake reports these cabinets as linked although they may not be. The findings follow
        // the order of this list.
        fixture.groups.m_overLinked = {linked, without};
        const QList<Trevalo::ReturnData> findings = fixture.manager->ValidateAmplifiers();
        QCOMPARE(findings.size(), 2);
        QCOMPARE(findings.at(0).code, Trevalo::ReturnCabinetsNotLinkable);
        QCOMPARE(findings.at(0).message,
            QStringLiteral("Cabinet Left cannot be linked. Make sure all cabinets to be linked are of the same type, "
                           "have the same switch settings and the maximum number of cabinets per amplifier channel "
                           "(3) is not exceeded."));
        QCOMPARE(findings.at(0).object, linked);
        // Without a channel there is no name to put into the long text, so a short one is used.
        // The object still tells which cabinet is meant.
        QCOMPARE(findings.at(1).message, QStringLiteral("Error linking cabinets"));
        QCOMPARE(findings.at(1).object, without);
    }
};

QTEST_GUILESS_MAIN(tst_ChannelAllocation)
#include "tst_channelallocation.moc"
