/*
 * Compares the level the calculation entry gives for a block of points with the level it gives
 * point by point, and pins the decibel averaging, the floor for silence, the locking and the air
 * absorption. A test builds a fixture with a small project of its own, sets mutes, obstacles or
 * climate on it, then asks the entry, which reads that same project. The lock given to the entry
 * stays in the test's reach, so a test can hold it and watch a calculation wait. Obstacles are
 * answered by a function on the fixture's application, which can also stop a thread inside its
 * sum.
 */
#include "../splmapping/MappingFixture.h"

#include "Acoustics/Controller/AirAbsorption.h"
#include "SplMapping/Controller/SplCalculationEntry.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SubArray.h"

#include <QSemaphore>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

using namespace TestSupport;

namespace
{
// Two omnidirectional sources 1.3 m apart in a point-source group of the
// project, so that the coherent sum changes from band to band.
struct EntryFixture
{
    EntryFixture()
    {
        // CalculateAirAbsorption does not depend on this switch: airAbsorptionFollowsTheProject
        // expects its coefficient while absorption stays off here.
        mapping.project().GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(false);
        group = mapping.group;
        mapping.AddSource(Point(0, 0, 0));
        mapping.AddSource(Point(0, 1.3, 0));
        entry.SetProject(&mapping.project());
    }

    // Turns the signal level in dB into a linear pressure factor: 0 dB gives 1, -6 dB gives
    // 10^(-0.3), about 0.501.
    double Amplitude() { return std::pow(10.0, mapping.viewManager()->GetSignalLevel() / 20.0); }

    MappingFixture mapping;
    SharedLock lock;
    // Built from lock, so lock has to stay declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    SplCalculationEntry entry{lock};
    QSharedPointer<PointSourceGroup> group;
};

// What a project holds beside the point-source group of EntryFixture.
enum Groups
{
    // Bit flags, joined with |. WithPartner counts only together with WithMainArray, since the
    // partner is taken from the main array.
    PointSourcesOnly = 0,
    WithSubArray = 1,
    WithMainArray = 2,
    WithPartner = 4,
};

// The mutes a row sets.
enum Mutes
{
    // Bit flags as well; all four together make 15, the value that the silence check in
    // blockEqualsPointByPoint compares with.
    NothingMuted = 0,
    SubArrayMuted = 1,
    MainArrayMuted = 2,
    PartnerMuted = 4,
    PointSourcesMuted = 8,
};

// Which source paths are blocked.
enum Obstacles
{
    // Exclusive choices numbered 0, 1, 2 and compared with ==, not flags to be joined.
    NoObstacle,
    BehindAWall, // every point beyond y = 4 m
    EverythingBlocked,
};

// EntryFixture with a SUB array, a main array and its partner, each of
// omnidirectional cabinets at their own places, so that every group adds
// its own phase to each point.
struct EveryGroupFixture : EntryFixture
{
    // Adds just the groups whose flags are set. The pointers of the others stay null, which Mute
    // and the checks in the tests rely on.
    explicit EveryGroupFixture(int groups)
    {
        SourceGroupsManager* manager = mapping.project().GetSourceGroupsManager();
        if (groups & WithSubArray)
        {
            subs = manager->AddSourceGroup(Trevalo::SourceGroupSubArray).objectCast<SubArray>();
            subs->SetAllLoudspeakers({Cabinet(Point(1, -2, 0)), Cabinet(Point(1, -1.2, 0))});
        }
        if (groups & WithMainArray)
        {
            main = manager->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>();
            if (groups & WithPartner)
            {
                main->SetPair(true);
                // The partner is fetched only after the array has been made a pair. A null result
                // leaves the partner without cabinets, and the tests that need it report that
                // through QVERIFY.
                partner = main->GetNext();
                if (partner)
                    partner->SetAllLoudspeakers({Cabinet(Point(0.5, 4, 6)), Cabinet(Point(0.5, 4, 5.2))});
            }
            // Three cabinets stand at y = -4 m against two at y = 4 m for the partner. The sides
            // are no mirror image, so mixing up the two arrays would change levels.
            main->SetAllLoudspeakers(
                {Cabinet(Point(0.5, -4, 6)), Cabinet(Point(0.5, -4, 5.2)), Cabinet(Point(0.7, -4, 4.5))});
        }
    }

    // The descriptor is owned by the models of the mapping and the cabinet gets a raw pointer to
    // it. That holds because mapping belongs to the base class and so is destroyed after the group
    // pointers of this fixture.
    QSharedPointer<Loudspeaker> Cabinet(const Point& at)
    {
        mapping.models.push_back(std::make_unique<OmniDescriptor>());
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            7, &mapping.application(), mapping.project().GetProjectServiceProvider());
        cabinet->SetDescriptor(mapping.models.back().get(), false, false);
        // Runs after SetDescriptor so that the source points present by then are all moved. They
        // share one position, which makes the cabinet a single point in space.
        for (SourcePoint* source : cabinet->GetSourcePoints())
            source->SetCenter(at);
        return cabinet;
    }

    // Writes the state of each existing group on each call, so a call replaces the earlier mutes
    // instead of adding to them: a flag left out unmutes its group.
    void Mute(int mutes)
    {
        if (subs)
            subs->SetMute(mutes & SubArrayMuted);
        if (main)
            main->SetMute(mutes & MainArrayMuted);
        if (partner)
            partner->SetMute(mutes & PartnerMuted);
        // The point-source group takes a check state where the others take a bool.
        group->SetMuteState(mutes & PointSourcesMuted ? Qt::Checked : Qt::Unchecked);
    }

    // A listening grid of 13 x 11 points over 24 m x 20 m at 1.2 m: more
    // points than one buffered block of the kernels holds.
    static std::vector<Point> Listeners()
    {
        std::vector<Point> points;
        // x runs from 2 to 26 m and y from -10 to 10 m, with y changing fastest: the first of the
        // 143 points is (2, -10), the last (26, 10).
        for (int i = 0; i < 13; ++i)
            for (int j = 0; j < 11; ++j)
                points.emplace_back(2.0 + 2.0 * i, -10.0 + 2.0 * j, 1.2);
        return points;
    }

    QSharedPointer<SubArray> subs;
    QSharedPointer<MainArrayController> main;
    QSharedPointer<MainArrayController> partner;
};

// Worked out apart from the entry, so that the expected value does not lean on the code under
// test. It has no floor: a pressure of zero would give minus infinity.
double Level(double pressure)
{
    return 20.0 * std::log10(pressure / 2e-5);
}
} // namespace

// Slots that need a project build a fixture of their own, so mutes, obstacles and held locks do
// not carry over from row to row.
class TestSplEntry : public QObject
{
    Q_OBJECT

private slots:
    void levelIsTheDecibelMeanOfThreeBands_data()
    {
        QTest::addColumn<bool>("complexSummation");
        QTest::newRow("complex sum with interferences") << true;
        QTest::newRow("energy sum") << false;
    }

    // Rebuilds the level from direct calls to the group and compares it with the entry, which has
    // to average decibels and not pressures. Levels of 60, 66 and 72 dB average to 66 dB, while
    // their mean pressure has a level of about 67.3 dB.
    void levelIsTheDecibelMeanOfThreeBands()
    {
        QFETCH(bool, complexSummation);
        EntryFixture fixture;
        QVERIFY(fixture.group);
        const Point listener(5, 0, 0);
        constexpr double Frequency = 1000.0;
        double expected = 0.0;
        double meanPressure = 0.0;
        // The band asked for and its neighbours a factor of 1.1 below and above: about 909, 1000
        // and 1100 Hz.
        for (double band : {Frequency, Frequency / 1.1, Frequency * 1.1})
        {
            const Complex sum =
                fixture.group->CalculateSpl(listener, band, fixture.Amplitude(), 0.0, complexSummation, false);
            // The complex sum is a pressure with a phase, so its magnitude counts. The energy sum
            // carries squared pressure in the real part, hence the root.
            const double pressure = complexSummation ? sum.abs() : std::sqrt(sum.real());
            expected += Level(pressure) / 3.0;
            meanPressure += pressure / 3.0;
        }
        const double level = fixture.entry.CalculateSpl(listener, Frequency, complexSummation);
        QVERIFY2(std::abs(level - expected) < 1e-9, qPrintable(QString::number(level - expected)));
        // Without interference the bands need not differ, so the check below would prove nothing
        // for the energy sum.
        if (complexSummation)
        {
            // The bands differ, so the mean of levels is not the level of
            // the mean pressure.
            QVERIFY(std::abs(level - Level(meanPressure)) > 0.01);
        }
    }

    void pointWithoutSoundHasOneFiniteLevel_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("complexSummation");
        QTest::newRow("single band, complex") << 1000.0 << true;
        QTest::newRow("single band, energy") << 1000.0 << false;
        QTest::newRow("zero hertz") << 0.0 << true;
        // Negative frequencies select a broadband signal: -1 is pink noise and -2 the IEC
        // programme.
        QTest::newRow("pink noise") << -1.0 << false;
        QTest::newRow("IEC programme") << -2.0 << true;
    }

    void pointWithoutSoundHasOneFiniteLevel()
    {
        QFETCH(double, frequency);
        QFETCH(bool, complexSummation);
        EntryFixture fixture;
        // Muting the only group leaves a sum of zero, whose logarithm would be minus infinity.
        // Each kind of signal has to end at the same floor instead.
        fixture.group->SetMuteState(Qt::Checked);
        const double level = fixture.entry.CalculateSpl(Point(5, 0, 0), frequency, complexSummation);
        QVERIFY(std::isfinite(level));
        QCOMPARE(level, SplCalculationEntry::NoSoundLevel);
    }

    void blockEqualsPointByPoint_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<int>("weighting");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("mutes");
        QTest::addColumn<int>("obstacles");
        constexpr int Linear = 0;
        constexpr int A = 1;
        // Already an int, so it needs no cast in the rows. Qt Test wants a streamed value to have
        // the exact type of its column, which is why the enumerators are cast.
        constexpr int Every = WithSubArray | WithMainArray | WithPartner;
        QTest::newRow("point sources, complex")
            << 1000.0 << true << Linear << int(PointSourcesOnly) << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("point sources, energy")
            << 1000.0 << false << Linear << int(PointSourcesOnly) << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("every group, complex, 250 Hz")
            << 250.0 << true << Linear << Every << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("every group, energy, 4 kHz")
            << 4000.0 << false << Linear << Every << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("every group, pink noise")
            << -1.0 << false << Linear << Every << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("every group, IEC programme, A weighted")
            << -2.0 << true << A << Every << int(NothingMuted) << int(NoObstacle);
        QTest::newRow("main array without partner, complex")
            << 1000.0 << true << Linear << int(WithMainArray) << int(NothingMuted) << int(NoObstacle);
        // The partner has a mute of its own, so it must go on sounding when only the main array is
        // muted.
        QTest::newRow("muted main array, its partner sounds, complex")
            << 1000.0 << true << Linear << Every << int(MainArrayMuted) << int(NoObstacle);
        QTest::newRow("muted main array, its partner sounds, pink A")
            << -1.0 << false << A << Every << int(MainArrayMuted) << int(NoObstacle);
        QTest::newRow("muted partner and SUBs, energy")
            << 500.0 << false << Linear << Every << int(PartnerMuted | SubArrayMuted) << int(NoObstacle);
        QTest::newRow("muted point sources, IEC")
            << -2.0 << false << Linear << Every << int(PointSourcesMuted) << int(NoObstacle);
        QTest::newRow("half the points behind a wall, complex")
            << 1000.0 << true << Linear << Every << int(NothingMuted) << int(BehindAWall);
        QTest::newRow("half the points behind a wall, pink")
            << -1.0 << false << Linear << Every << int(NothingMuted) << int(BehindAWall);
        // Nothing is muted here, so the silence has to come from the obstacles alone, on both
        // routes.
        QTest::newRow("no source reaches any point, complex")
            << 1000.0 << true << Linear << Every << int(NothingMuted) << int(EverythingBlocked);
        QTest::newRow("no source reaches any point, IEC A")
            << -2.0 << false << A << Every << int(NothingMuted) << int(EverythingBlocked);
        QTest::newRow("everything muted, energy")
            << 1000.0 << false << Linear << Every
            << int(SubArrayMuted | MainArrayMuted | PartnerMuted | PointSourcesMuted) << int(NoObstacle);
    }

    // The block call and the single-point call have to agree for each mix of signal, groups, mutes
    // and obstacles. Both run on the same fixture in the same state, so a difference can only come
    // from the way they sum.
    void blockEqualsPointByPoint()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        QFETCH(int, weighting);
        QFETCH(int, groups);
        QFETCH(int, mutes);
        QFETCH(int, obstacles);
        EveryGroupFixture fixture(groups);
        // Reads as an implication: a group that the row asks for must exist. Without this, a
        // missing group would be missing on both routes and the comparison would still pass.
        QVERIFY(!(groups & WithSubArray) || fixture.subs);
        QVERIFY(!(groups & WithMainArray) || fixture.main);
        QVERIFY(!(groups & WithPartner) || fixture.partner);
        fixture.mapping.viewManager()->SetBroadBandSignalWeighting(weighting);
        // A factor of about 0.501 instead of 1, so that a route leaving out the signal level would
        // show.
        fixture.mapping.viewManager()->SetSignalLevel(-6.0);
        fixture.Mute(mutes);
        if (obstacles == BehindAWall)
            fixture.mapping.application().m_hidden = [](const Point& listener, const Point&) {
                // Only the listener counts, not the source. Of the eleven y values 6, 8 and 10 lie
                // beyond the wall, which blocks 39 of the 143 points; y = 4 itself stays open.
                return listener.y() > 4.0;
            };
        else if (obstacles == EverythingBlocked)
            fixture.mapping.application().m_hidden = [](const Point&, const Point&) { return true; };

        const std::vector<Point> points = EveryGroupFixture::Listeners();
        // Filled with NaN so that a point the block leaves unwritten fails the checks below.
        std::vector<double> levels(points.size(), std::nan(""));
        fixture.entry.CalculateSplAtPoints(points.data(), int(points.size()), frequency, interferences, levels.data());
        int sounding = 0;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const double expected = fixture.entry.CalculateSpl(points[i], frequency, interferences);
            // Bit for bit: the block adds the same numbers in the same order.
            QVERIFY2(std::memcmp(&levels[i], &expected, sizeof(double)) == 0,
                qPrintable(QStringLiteral("point %1: block %2, per point %3")
                               .arg(i)
                               .arg(levels[i], 0, 'g', 17)
                               .arg(expected, 0, 'g', 17)));
            // Needed beside the comparison of bytes, which would accept the same NaN or infinity
            // from both routes.
            QVERIFY(std::isfinite(levels[i]));
            if (levels[i] > SplCalculationEntry::NoSoundLevel)
                ++sounding;
        }
        // Silence is expected when all is blocked, when the point sources are the only group and
        // are muted, or when all four mutes are set. Muted point sources beside the other groups
        // (mutes 8, groups 7) meet none of these, so some point must sound.
        const bool silent = obstacles == EverythingBlocked || (mutes & PointSourcesMuted && groups == PointSourcesOnly)
            || mutes == (SubArrayMuted | MainArrayMuted | PartnerMuted | PointSourcesMuted);
        // Checks both directions: a silent row may not sound anywhere, and any other row must
        // sound at one point at least.
        QCOMPARE(sounding == 0, silent);
        if (obstacles == BehindAWall)
            QVERIFY(sounding < int(points.size()));
    }

    void partnerOfAMutedArraySoundsOnItsOwn()
    {
        EveryGroupFixture fixture(WithMainArray | WithPartner);
        QVERIFY(fixture.partner);
        // Leaves only the main array and its partner, so the levels below depend on these two
        // alone.
        fixture.Mute(PointSourcesMuted);
        const Point listener(10, 4, 1.2);
        constexpr double Frequency = 1000.0;
        constexpr bool Interferences = true;
        const double both = fixture.entry.CalculateSpl(listener, Frequency, Interferences);
        fixture.Mute(PointSourcesMuted | MainArrayMuted);
        double partnerOnly = 0.0;
        // A block of one point: the addresses of single variables serve as arrays of length one.
        fixture.entry.CalculateSplAtPoints(&listener, 1, Frequency, Interferences, &partnerOnly);
        QVERIFY(partnerOnly > SplCalculationEntry::NoSoundLevel);
        // Shows that the main array took part in the first level. Interference can raise or lower
        // the sum, hence the absolute difference.
        QVERIFY(std::abs(partnerOnly - both) > 0.1);
        fixture.Mute(PointSourcesMuted | MainArrayMuted | PartnerMuted);
        double none = 0.0;
        fixture.entry.CalculateSplAtPoints(&listener, 1, Frequency, Interferences, &none);
        QCOMPARE(none, SplCalculationEntry::NoSoundLevel);
    }

    void blockWaitsForTheCalculationMutex_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::newRow("single band") << 1000.0;
        QTest::newRow("broadband") << -1.0;
    }

    void blockWaitsForTheCalculationMutex()
    {
        QFETCH(double, frequency);
        EntryFixture fixture;
        const std::vector<Point> points = EveryGroupFixture::Listeners();
        std::vector<double> levels(points.size(), 0.0);
        // Taken before the task starts, since otherwise the block could be finished before the
        // lock is held.
        fixture.lock.lock();
        QFuture<void> block = QtConcurrent::run([&]() {
            fixture.entry.CalculateSplAtPoints(points.data(), int(points.size()), frequency, true, levels.data());
        });
        // While the project may be cleared, no group is read.
        QThread::msleep(150);
        QVERIFY(!block.isFinished());
        // Has to come before waitForFinished, or the block and this thread would wait for each
        // other for ever.
        fixture.lock.unlock();
        block.waitForFinished();
        QVERIFY(levels.front() > SplCalculationEntry::NoSoundLevel);
        QVERIFY(levels.back() > SplCalculationEntry::NoSoundLevel);
    }

    // Blocks of several pool threads are summed at once: one block stops
    // inside its sum (at its first question about an obstacle) until
    // another block has been summed from start to end.
    void blocksAreSummedAtOnce_data() { blockWaitsForTheCalculationMutex_data(); }

    void blocksAreSummedAtOnce()
    {
        QFETCH(double, frequency);
        EntryFixture fixture;
        const std::vector<Point> points = EveryGroupFixture::Listeners();
        const int count = int(points.size());
        constexpr int GiveUpMs = 10000;
        std::atomic<bool> stopped{false};
        // The two semaphores carry opposite messages: held tells this thread that the pool thread
        // is inside its sum, otherSummed tells the pool thread that the second block is complete.
        QSemaphore held;
        QSemaphore otherSummed;
        // A plain bool is enough: the pool thread writes it and this thread reads it only after
        // waitForFinished.
        bool otherSummedMeanwhile = false;
        fixture.mapping.application().m_hidden = [&](const Point&, const Point&) {
            // exchange returns the old value, so exactly one call sees false and stops. Later
            // calls, from either thread, pass straight through.
            if (!stopped.exchange(true))
            {
                held.release();
                // If blocks excluded each other, the second would wait for this one and this one
                // for the second. The time limit breaks that knot and leaves false, which fails
                // the test.
                otherSummedMeanwhile = otherSummed.tryAcquire(1, GiveUpMs);
            }
            return false;
        };
        std::vector<double> stoppedLevels(points.size(), 0.0);
        QFuture<void> stoppedBlock = QtConcurrent::run(
            [&]() { fixture.entry.CalculateSplAtPoints(points.data(), count, frequency, true, stoppedLevels.data()); });
        // Without this wait the block summed on this thread could be the first to ask about an
        // obstacle, and would then stop itself.
        QVERIFY(held.tryAcquire(1, GiveUpMs));
        std::vector<double> otherLevels(points.size(), 0.0);
        fixture.entry.CalculateSplAtPoints(points.data(), count, frequency, true, otherLevels.data());
        otherSummed.release();
        stoppedBlock.waitForFinished();
        QVERIFY(otherSummedMeanwhile);
        QVERIFY(otherLevels.front() > SplCalculationEntry::NoSoundLevel);
        // Equal input has to give equal bits, even though one sum was interrupted by the other;
        // shared working memory would show here.
        QVERIFY(std::memcmp(stoppedLevels.data(), otherLevels.data(), sizeof(double) * points.size()) == 0);
    }

    void levelOfPressure_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("level");
        QTest::newRow("reference pressure is 0 dB") << 2e-5 << 0.0;
        // 1 / 2e-5 is 50000, and 20 * log10(50000) is 93.979.
        QTest::newRow("1 Pa is 94 dB") << 1.0 << 93.9794000867;
        QTest::newRow("zero") << 0.0 << SplCalculationEntry::NoSoundLevel;
        QTest::newRow("negative") << -1.0 << SplCalculationEntry::NoSoundLevel;
        // NaN fails every ordered comparison, so a test for pressure <= 0 alone would let it
        // through.
        QTest::newRow("not a number") << std::nan("") << SplCalculationEntry::NoSoundLevel;
        // Its plain level would be about -506 dB, so the floor has to apply to positive pressures
        // too.
        QTest::newRow("tiny but positive floors") << 1e-30 << SplCalculationEntry::NoSoundLevel;
    }

    void levelOfPressure()
    {
        QFETCH(double, pressure);
        QFETCH(double, level);
        QVERIFY(std::abs(SplCalculationEntry::LevelOfPressure(pressure) - level) < 1e-9);
    }

    // Calls the broadband sum directly, so it has to take the lock itself and cannot count on
    // CalculateSplAtPoints having done so.
    void broadbandSumWaitsForTheCalculationMutex()
    {
        EntryFixture fixture;
        fixture.lock.lock();
        QFuture<Complex> sum = QtConcurrent::run(
            [&fixture]() { return fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false); });
        // While the project may be cleared, no group is read.
        QThread::msleep(150);
        QVERIFY(!sum.isFinished());
        fixture.lock.unlock();
        sum.waitForFinished();
        QVERIFY(sum.result().real() > 0.0);
    }

    void mutedPartsStaySilentOnTheBroadbandPath()
    {
        EntryFixture fixture;
        // Taken before the mute, as the reference for the last comparison.
        const Complex sounding = fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false);
        fixture.group->SetMuteState(Qt::Checked);
        // This path returns a sum and not a level, so silence is zero here and not NoSoundLevel.
        // Against 0.0 QCOMPARE accepts nothing but zero.
        QCOMPARE(fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, false).real(), 0.0);
        // Muted cabinets sound when asked to.
        QCOMPARE(fixture.entry.CalculateBroadbandSpl(Point(5, 0, 0), -1.0, 0, true).real(), sounding.real());
    }

    void airAbsorptionFollowsTheProject_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("decibelsPerKilometre");
        // Rounding to 0.1 dB/km can shift a value by 0.05; 0.06 leaves a small margin above that.
        QTest::addColumn<double>("tolerance");
        // The octave-band values that ISO 9613-2 (Table 2) gives from ISO
        // 9613-1 at the exact midband frequencies 1000 * 10^(3k / 10) Hz,
        // rounded to 0.1 dB/km.
        QTest::newRow("500 Hz, 20 C, 70 %") << 293.15 << 70.0 << 501.187 << 2.8 << 0.06;
        // Temperatures are in kelvin (293.15 K is 20 C) and humidity in percent.
        QTest::newRow("1 kHz, 20 C, 70 %") << 293.15 << 70.0 << 1000.0 << 5.0 << 0.06;
        QTest::newRow("2 kHz, 20 C, 70 %") << 293.15 << 70.0 << 1995.262 << 9.0 << 0.06;
        QTest::newRow("4 kHz, 20 C, 70 %") << 293.15 << 70.0 << 3981.072 << 22.9 << 0.06;
        QTest::newRow("8 kHz, 20 C, 70 %") << 293.15 << 70.0 << 7943.282 << 76.6 << 0.06;
        QTest::newRow("1 kHz, 10 C, 70 %") << 283.15 << 70.0 << 1000.0 << 3.7 << 0.06;
        QTest::newRow("4 kHz, 10 C, 70 %") << 283.15 << 70.0 << 3981.072 << 32.8 << 0.06;
    }

    void airAbsorptionFollowsTheProject()
    {
        QFETCH(double, temperature);
        QFETCH(double, humidity);
        QFETCH(double, frequency);
        QFETCH(double, decibelsPerKilometre);
        QFETCH(double, tolerance);
        EntryFixture fixture;
        const auto settings = fixture.mapping.project().GetProjectServiceProvider()->GetProjectSettings();
        // The entry received the project before these changes, so it has to read the climate at
        // the time of the call.
        settings->SetTemperature(temperature);
        settings->SetHumidity(humidity);
        const double coefficient = fixture.entry.CalculateAirAbsorption(frequency);
        // Shows that the entry passes on the climate of the project. The getters are used so that
        // both sides work from the values the settings hold.
        QCOMPARE(
            coefficient, AirAbsorption::Coefficient(frequency, settings->GetTemperature(), settings->GetHumidity()));
        // Ties the formula to independent figures, since the comparison above would pass even if
        // both sides were wrong alike. The coefficient is in dB per metre, so 0.005 becomes 5
        // dB/km.
        QVERIFY2(std::abs(coefficient * 1000.0 - decibelsPerKilometre) < tolerance,
            qPrintable(QString::number(coefficient * 1000.0)));
    }
};

QTEST_GUILESS_MAIN(TestSplEntry)
#include "tst_splentry.moc"
#include "Utility/Data/ThreadSync.h"
