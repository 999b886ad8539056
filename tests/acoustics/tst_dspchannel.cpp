/*
 * Checks how a DSP channel turns its descriptor, setup, switches and Beamcraft slot into a
 * transfer function, and how replaced results are released later. The channel tests bind a fake
 * descriptor whose response function packs its inputs into the returned number, change the
 * channel's state and read the answer back, so that a wrong index or switch shows up as a wrong
 * value. The later tests work directly on the published value and the delayed-call queue, and need
 * a running event loop, which the QTRY macros provide. That queue is shared by the whole process,
 * so its length is compared with a count taken at the start.
 */
#include "AcousticFixture.h"

#include "Acoustics/Controller/PublishedValue.h"
#include "Devices/Data/DspChannel.h"
#include "Utility/Controller/DelayedCalls.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace TestSupport;

// A channel is given the raw pointer to its descriptor. Each test that binds one therefore
// declares the descriptor before the channel, so that it is destroyed after it.
class TestDspChannel : public QObject
{
    Q_OBJECT

private slots:
    void newChannelIsNeutral()
    {
        DspChannel channel;
        // The argument type selects the overload: an int is an index into the frequency grid, a
        // double is a frequency. Writing 0 or 0.0 here asks two different questions.
        QCOMPARE(channel.GetTransferFunction(0, false, false), Complex());
        QCOMPARE(channel.GetTransferFunction(-1, true, false), Complex());
        QCOMPARE(channel.GetTransferFunction(1000.0, false, true), Complex());
        QCOMPARE(channel.GetBalloonDataKey(), QStringLiteral("default"));
        QCOMPARE(channel.GetSwitchDescription(2), QString());
        QVERIFY(channel.GetLoudspeakerSetups().isEmpty());
        QCOMPARE(channel.GetDefaultLoudspeakerSetupKey(Trevalo::MountingFlown), 0);
        QVERIFY(!channel.GetCurrentLoudspeakerSetup());
        QVERIFY(!channel.CalculateGainReduction(1000.0, 1.0));
        // Slot data has its full length of 249 values even before a descriptor is bound.
        QCOMPARE(channel.GetBeamcraftFirGeqResampledData(0).size(), 249);
    }

    void bindingTwiceKeepsTheChosenSetup()
    {
        FlatChannelDescriptor descriptor;
        LoudspeakerSetup second;
        descriptor.setups.insert(1, &second);
        DspChannel channel;
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        QCOMPARE(channel.GetLoudspeakerSetupKey(), 0);
        channel.SetLoudspeakerSetupKey(1);
        // The first binding picks setup 0. Binding the same descriptor again must not go back to
        // it, or the user's choice would be lost.
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        QCOMPARE(channel.GetLoudspeakerSetupKey(), 1);
        // The expected message has to be announced before the call that logs it. The test also
        // fails if the warning does not come. An unknown key is refused and the valid one stays.
        QTest::ignoreMessage(QtWarningMsg, "Flat channel Setup key 5 not supported keeping 1");
        channel.SetLoudspeakerSetupKey(5);
        QCOMPARE(channel.GetLoudspeakerSetupKey(), 1);
        DspChannel unbound;
        unbound.SetLoudspeakerSetupKey(1);
        // Without a descriptor there are no setups to choose from, so the key is not stored and
        // remains -1.
        QCOMPARE(unbound.GetLoudspeakerSetupKey(), -1);
    }

    void beamcraftSlots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("clearIt");
        QTest::addColumn<double>("atFirst");
        QTest::addColumn<double>("beyondGrid");
        // Valid slots run from 0 to 9. Outside that range no filter applies, and the descriptor's
        // response of 2 passes unchanged.
        QTest::newRow("no slot") << -1 << false << 2.0 << 2.0;
        QTest::newRow("slot 10 counts as none") << 10 << false << 2.0 << 2.0;
        // The response is multiplied by the slot's value: 2 · 1 = 2 at index 0. Index 249 lies
        // past the slot's last value, which counts as 0, so the product there is 0.
        QTest::newRow("slot 0: unity over 249 values only") << 0 << false << 2.0 << 0.0;
        QTest::newRow("empty slot 3") << 3 << false << 0.0 << 0.0;
        QTest::newRow("cleared active slot 0") << 0 << true << 0.0 << 0.0;
    }
    void beamcraftSlots()
    {
        QFETCH(int, slot);
        QFETCH(bool, clearIt);
        QFETCH(double, atFirst);
        QFETCH(double, beyondGrid);
        FlatChannelDescriptor descriptor;
        // One entry beyond the 249-point grid.
        descriptor.frequencies.append(24000.0);
        descriptor.response = [](int, int, const QMap<int, int>&, bool, bool) { return Complex(2.0, 0.0); };
        DspChannel channel;
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        channel.SetBeamcraftSlotIndex(slot);
        // The slot is already active when it is cleared, so the clearing itself has to renew the
        // computed response.
        if (clearIt)
            channel.ClearBeamcraftData(slot);
        QCOMPARE(channel.GetTransferFunction(0, false, false), Complex(atFirst, 0.0));
        QCOMPARE(channel.GetTransferFunction(249, false, false), Complex(beyondGrid, 0.0));
        QCOMPARE(channel.GetTransferFunction(249, false, true), Complex(beyondGrid, 0.0));
        // The reference response never carries a Beamcraft filter.
        QCOMPARE(channel.GetTransferFunction(249, true, false), Complex(2.0, 0.0));
    }

    void movingSlotData()
    {
        FlatChannelDescriptor descriptor;
        DspChannel channel;
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        channel.SetBeamcraftFirGeqResampledData(2, QVector<Complex>(249, Complex(0.5, 0.0)));
        channel.SetBeamcraftSlotIndex(2);
        channel.MoveBeamcraftData(2, 5);
        // The active index follows the data it points to: slot 2 was active, its data went to slot
        // 5, so 5 is active now.
        QCOMPARE(channel.GetBeamcraftSlotIndex(), 5);
        QCOMPARE(channel.GetBeamcraftFirGeqResampledData(5).value(0), Complex(0.5, 0.0));
        // Moving across the active slot changes its data but not the
        // computed response.
        channel.MoveBeamcraftData(0, 6);
        QCOMPARE(channel.GetBeamcraftSlotIndex(), 5);
        // The flat response is 1, so the result is the filter value 0.5 itself. It must still be
        // the value from before the last move.
        QCOMPARE(channel.GetTransferFunction(10, false, false), Complex(0.5, 0.0));
    }

    // Under a hold a channel is rebuilt once, when the last hold ends, and
    // then answers as a channel changed step by step without a hold; a read
    // on the holding thread answers the state of that moment.
    void heldRebuildsAnswerTheFinalState_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::addColumn<bool>("readUnderTheHold");
        QTest::addColumn<bool>("destroyUnderTheHold");
        QTest::newRow("one hold") << false << false << false;
        QTest::newRow("a hold inside another") << true << false << false;
        QTest::newRow("read while held") << false << true << false;
        // This row combines everything: nested holds, reads under the hold, and a channel that
        // dies with its changes still pending.
        QTest::newRow("another channel destroyed while held") << true << true << true;
    }
    void heldRebuildsAnswerTheFinalState()
    {
        QFETCH(bool, nested);
        QFETCH(bool, readUnderTheHold);
        QFETCH(bool, destroyUnderTheHold);
        FlatChannelDescriptor descriptor;
        LoudspeakerSetup second;
        descriptor.setups.insert(1, &second);
        descriptor.response = [](int index, int key, const QMap<int, int>& switches, bool sensitivity, bool qh) {
            // Gives every input its own place in the number. Index 5, switch 1 at position 3 and
            // setup key 1 make 1 + 5 + 30 + 100 = 136, while the two flags show in the imaginary
            // part. No answer is zero, so none can be taken for that of an unbound channel.
            return Complex(
                1.0 + index + 10.0 * switches.value(1) + 100.0 * key, (sensitivity ? 0.5 : 0.25) + (qh ? 2 : 0));
        };
        // Step 0 binds the descriptor and has to come first, because an unbound channel does not
        // accept a setup key.
        const auto change = [&descriptor](DspChannel& channel, int step) {
            if (step == 0)
                channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
            else if (step == 1)
                channel.SetLoudspeakerSetupKey(1);
            else if (step == 2)
                channel.SetSwitch(1, 3);
            else
                channel.SetBeamcraftSlotIndex(0);
        };
        constexpr int Steps = 4;
        const auto sameAnswers = [](const DspChannel& held, const DspChannel& plain) {
            for (int i : {0, 5, 100})
                for (bool reference : {false, true})
                    for (bool withoutHfc : {false, true})
                        if (!(held.GetTransferFunction(i, reference, withoutHfc)
                                == plain.GetTransferFunction(i, reference, withoutHfc)))
                            return false;
            return true;
        };

        // The channel after each step, changed without a hold.
        std::vector<std::unique_ptr<DspChannel>> plain;
        // Entry k has gone through steps 0 to k. These channels are finished before the hold
        // begins, so each of their changes takes effect at once.
        for (int last = 0; last < Steps; ++last)
        {
            plain.push_back(std::make_unique<DspChannel>());
            for (int step = 0; step <= last; ++step)
                change(*plain.back(), step);
        }
        DspChannel held;
        const quint64 before = held.GetResponseGeneration();
        // Receives the same changes as the held channel, so that it has a rebuild outstanding if
        // it is destroyed. The end of the hold must then not touch it any more.
        auto doomed = std::make_unique<DspChannel>();
        {
            const DspChannel::CalculationHold hold;
            // An optional, so that the inner hold can end at a chosen moment while the outer one
            // goes on.
            std::optional<DspChannel::CalculationHold> inner;
            if (nested)
                inner.emplace();
            for (int step = 0; step < Steps; ++step)
            {
                change(held, step);
                change(*doomed, step);
                if (readUnderTheHold)
                    QVERIFY(sameAnswers(held, *plain.at(step)));
            }
            if (destroyUnderTheHold)
                doomed.reset();
            // Ends the inner hold first. The check that follows shows that this alone does not
            // start a rebuild. Without nesting the call has no effect.
            inner.reset();
            // Left out where the holding thread has read, since those reads already had to answer
            // the current state.
            if (!readUnderTheHold)
            {
                // Nothing was rebuilt yet: a thread without the hold reads
                // the responses published before, those of a new channel.
                Complex elsewhere(-1.0, -1.0);
                quint64 generation = 1;
                // The hold belongs to the thread that took it. A read from this thread would give
                // the current state, so the published one has to be read from another.
                std::thread reader([&] {
                    elsewhere = held.GetTransferFunction(5, false, false);
                    generation = held.GetResponseGeneration();
                });
                reader.join();
                QCOMPARE(elsewhere, Complex());
                QCOMPARE(generation, before);
            }
        }
        // The outer hold ended with the block above, and the one rebuild it triggers has raised a
        // new generation.
        QVERIFY(held.GetResponseGeneration() != before);
        QVERIFY(sameAnswers(held, *plain.back()));
    }

    void highFrequencyCompensation_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("withoutHfc");
        // The response is 1 plus the position of switch 2, so position 2 gives 3. Leaving out the
        // compensation evaluates the switch at 0, which gives 1.
        QTest::newRow("HFC switch forced off") << QStringLiteral("HFC") << 2 << 1.0;
        QTest::newRow("HFC switch already off") << QStringLiteral("HFC") << 0 << 1.0;
        QTest::newRow("other switch kept") << QStringLiteral("Coupling") << 2 << 3.0;
        QTest::newRow("lower-case hfc is not HFC") << QStringLiteral("hfc") << 2 << 3.0;
    }
    void highFrequencyCompensation()
    {
        QFETCH(QString, description);
        QFETCH(int, position);
        QFETCH(double, withoutHfc);
        FlatChannelDescriptor descriptor;
        descriptor.switch2Description = description;
        descriptor.response = [](int, int, const QMap<int, int>& switches, bool, bool) {
            return Complex(1.0 + switches.value(2), 0.0);
        };
        DspChannel channel;
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        channel.SetSwitch(2, position);
        QCOMPARE(channel.GetTransferFunction(100, false, false), Complex(1.0 + position, 0.0));
        QCOMPARE(channel.GetTransferFunction(100, false, true), Complex(withoutHfc, 0.0));
        // The reference response ignores the switch position whatever the switch is called, so it
        // stays at 1 + 0.
        QCOMPARE(channel.GetTransferFunction(100, true, true), Complex(1.0, 0.0));
    }

    void frequencyLookup_data()
    {
        QTest::addColumn<QVector<double>>("grid");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("index");
        QTest::newRow("exactly between: lower") << QVector<double>{100, 200, 300} << 150.0 << 0;
        QTest::newRow("exact") << QVector<double>{100, 200, 300} << 200.0 << 1;
        QTest::newRow("below the grid") << QVector<double>{100, 200, 300} << 1.0 << 0;
        QTest::newRow("above the grid") << QVector<double>{100, 200, 300} << 9e5 << 2;
        QTest::newRow("unsorted, first exact") << QVector<double>{300, 100, 200, 100} << 100.0 << 1;
        // The tie goes to the lower index, not to the lower frequency: 250 is 50 away from both
        // 300 at index 0 and 200 at index 2. As the grid may be unsorted, a binary search would
        // not do.
        QTest::newRow("unsorted, tie: lower index") << QVector<double>{300, 100, 200} << 250.0 << 0;
        QTest::newRow("not a number") << QVector<double>{100, 200} << std::nan("") << -1;
        QTest::newRow("empty grid") << QVector<double>{} << 100.0 << -1;
    }
    void frequencyLookup()
    {
        QFETCH(QVector<double>, grid);
        QFETCH(double, frequency);
        QFETCH(int, index);
        FlatChannelDescriptor descriptor;
        descriptor.frequencies = grid;
        descriptor.response = [](int i, int, const QMap<int, int>&, bool, bool) { return Complex(10.0 + i, 0.0); };
        DspChannel channel;
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        QCOMPARE(channel.FindFrequencyIndex(frequency), index);
        // The response is 10 plus the index, so index 1 reads as 11. An index of -1, for an empty
        // grid or a frequency that is not a number, gives zero.
        QCOMPARE(
            channel.GetTransferFunction(frequency, false, false), index < 0 ? Complex() : Complex(10.0 + index, 0.0));
    }

    void gainReduction_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("gain");
        QTest::addColumn<bool>("limits");
        QTest::addColumn<QString>("warning");
        // Limiter response 1 everywhere; peak limit 2 (only over the first
        // 100 frequencies), thermal limit 1.5.
        QTest::newRow("below the peak limit") << 31.0 << 1.9 << false << QString();
        QTest::newRow("above the peak limit") << 31.0 << 2.1 << true << QString();
        // The list of peak limits ends before 8000 Hz. A missing limit of 0 is exceeded by any
        // positive gain, even 0.01.
        QTest::newRow("missing peak limit counts as 0") << 8000.0 << 0.01 << true << QString();
        QTest::newRow("pink noise below thermal") << -1.0 << 1.4 << false << QString();
        // Codes need not be whole numbers: -1.7 still counts as pink noise, and -0.5 further down
        // counts as no code at all.
        QTest::newRow("pink noise -1.7 above thermal") << -1.7 << 1.6 << true << QString();
        QTest::newRow("programme -2.3") << -2.3 << 1.6 << true << QString();
        QTest::newRow("0 is no broadband code")
            << 0.0 << 9.0 << false << QStringLiteral("Broadband mode not supported 0");
        QTest::newRow("-0.5 is no broadband code")
            << -0.5 << 9.0 << false << QStringLiteral("Broadband mode not supported -0.5");
    }
    void gainReduction()
    {
        QFETCH(double, frequency);
        QFETCH(double, gain);
        QFETCH(bool, limits);
        QFETCH(QString, warning);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("limits.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QJsonArray peak;
        // Fewer limits than the grid has frequencies, so that the row at 8000 Hz meets a missing
        // entry.
        for (int i = 0; i < 100; ++i)
            peak.append(2.0);
        file.write(QJsonDocument(
            QJsonObject{{QStringLiteral("maxPK"), peak}, {QStringLiteral("thermoLimiterBroadbandPink"), 1.5}})
                       .toJson());
        // Closing flushes the text to disk, so that the setup reads the complete file.
        file.close();
        FlatChannelDescriptor descriptor;
        QVERIFY(descriptor.setup.Read(file.fileName()).IsSuccess());
        DspChannel channel;
        // The setup is read before the channel is bound, so the limits are in place when the
        // channel first sees the descriptor.
        channel.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QCOMPARE(channel.CalculateGainReduction(frequency, gain), limits);
    }

    // Replaced response blocks outlive a reader's lookup by the grace period
    // and are then released by the event loop, not kept until the next
    // change.
    void replacedResponsesAreReleasedAfterTheGracePeriod()
    {
        PublishedValue<int> value(new int(0));
        // Declared after the value and so destroyed before it: a release still waiting is dropped
        // with its owner and cannot reach a value that is gone.
        QObject owner;
        for (int i = 1; i <= 3; ++i)
            value.Publish(new int(i), &owner);
        QCOMPARE(*value.Load(), 3);
        // The values 0, 1 and 2 were replaced and wait, while 3 is current. No events have been
        // processed yet, so none can have been released.
        QCOMPARE(value.RetiredCount(), 3);
        // Waits with the event loop running, which the release depends on. Twice the grace period
        // plus 3 s is the upper limit, not the usual duration.
        QTRY_COMPARE_WITH_TIMEOUT(value.RetiredCount(), 0, 2 * int(PublishedValue<int>::GracePeriodMs) + 3000);
        QCOMPARE(*value.Load(), 3);
    }

    // The replaced blocks of many owners wait in one queue of the GUI
    // thread: each is released once its grace period is over, except those
    // of an owner deleted before then.
    void releasesOfManyOwnersShareOneQueue()
    {
        constexpr int Owners = 200;
        // Pending() counts the calls of one delay, so this has to equal the delay with which
        // Publish() schedules its releases.
        const int delay = int(PublishedValue<int>::GracePeriodMs) + 100;
        // Calls left by earlier tests may still be waiting, so the count is compared with this
        // start value and not with zero.
        const int pendingBefore = DelayedCalls::Pending(delay);
        std::vector<std::unique_ptr<PublishedValue<int>>> values;
        std::vector<std::unique_ptr<QObject>> owners;
        for (int i = 0; i < Owners; ++i)
        {
            values.push_back(std::make_unique<PublishedValue<int>>(new int(0)));
            owners.push_back(std::make_unique<QObject>());
            values.back()->Publish(new int(i), owners.back().get());
        }
        QCOMPARE(DelayedCalls::Pending(delay), pendingBefore + Owners);
        // Deleting the owner cancels its release for good. The loop below therefore starts at 1,
        // and the first value still holds its one replaced block at the end.
        owners.front().reset();
        auto released = [&] {
            for (int i = 1; i < Owners; ++i)
                if (values[i]->RetiredCount() != 0)
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(released(), 2 * int(PublishedValue<int>::GracePeriodMs) + 3000);
        QCOMPARE(values.front()->RetiredCount(), 1);
        QCOMPARE(DelayedCalls::Pending(delay), pendingBefore);
    }

    // Calls run in the order they were made, none before its delay; one made
    // by a call waits a whole delay behind it.
    void delayedCallsRunInTurn()
    {
        constexpr int Delay = 40;
        QObject owner;
        QElapsedTimer clock;
        clock.start();
        QVector<QPair<int, qint64>> runs;
        for (int i = 0; i < 3; ++i)
            DelayedCalls::Schedule(Delay, &owner, [&, i] {
                runs.append({i, clock.elapsed()});
                if (i == 0)
                    DelayedCalls::Schedule(Delay, &owner, [&] { runs.append({3, clock.elapsed()}); });
            });
        QTRY_COMPARE_WITH_TIMEOUT(runs.size(), 4, 5000);
        QCOMPARE(runs[0].first, 0);
        QCOMPARE(runs[1].first, 1);
        QCOMPARE(runs[2].first, 2);
        QCOMPARE(runs[3].first, 3);
        QVERIFY2(runs[0].second >= Delay, qPrintable(QString::number(runs[0].second)));
        // Measured from the run of call 0, not from the start of the clock, since that is when the
        // fourth call was made.
        QVERIFY2(runs[3].second - runs[0].second >= Delay, qPrintable(QString::number(runs[3].second)));
    }

    void assignmentCopiesStateNotDescriptor()
    {
        FlatChannelDescriptor descriptor;
        descriptor.response = [](int, int, const QMap<int, int>& switches, bool, bool) {
            return Complex(1.0 + switches.value(3), 0.0);
        };
        DspChannel source;
        source.SetDescriptor(&descriptor, Trevalo::MountingFlown);
        source.SetSwitch(3, 4);
        DspChannel target;
        target = source;
        // QCOMPARE needs both sides to have the same type, hence the cast of the null pointer.
        QCOMPARE(target.GetDescriptor(), static_cast<QObject*>(nullptr));
        QCOMPARE(target.GetSwitch(3), 4);
        // The value is 1 + 4 from switch 3, not the index 5. The target answers with the copied
        // response although it has no descriptor to compute one from.
        QCOMPARE(target.GetTransferFunction(5, false, false), Complex(5.0, 0.0));
    }
};

// Supplies main() with a QCoreApplication, whose event loop the delayed releases run on. The moc
// include has to stay, because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDspChannel)
#include "tst_dspchannel.moc"
