// The sums of a cabinet and of a group of cabinets: complex and energy
// sums, mute, child cabinets, the broadband weighting, the cabinet's
// coverage and test-point bookkeeping.

#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/PointComparison.h"
#include "AcousticFixture.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"

#include <QSemaphore>
#include <QtTest>

#include <thread>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
// A cabinet model with the given acoustic sources.
class SourcedDescriptor : public FakeDescriptor
{
public:
    // The sources are created with this descriptor as their constructor argument and are kept as
    // raw pointers, so they may be used only while the model lives.
    explicit SourcedDescriptor(int sources) : FakeDescriptor(QStringLiteral("Sourced"), Trevalo::LoudspeakerTop)
    {
        for (int i = 0; i < sources; ++i)
        {
            auto* source = new FlatSourceDescriptor(this);
            points.append(source);
            list.append(source);
        }
    }
    // The same pointers as in list, but with their concrete type, so that a test can change
    // balloon or hasBalloonData after the cabinet is built.
    QList<FlatSourceDescriptor*> points;
    QList<QObject*> list;
    QList<QObject*> GetSourcePointDescriptors() const override { return list; }
};

// Takes a ratio of amplitudes, not of energies: 2 gives 20 · log10(2) = 6.0206 dB. A ratio of 0
// gives minus infinity, so cancelled sums are checked by magnitude instead.
double Db(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so
// services and models are new for every row. The application object is not: it lives as long as
// the test object.
class TestCabinetAcoustics : public QObject
{
    Q_OBJECT

private:
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;
    // Owns the models, because Cabinet() hands a cabinet just the raw pointer. The last entry
    // belongs to the cabinet built most recently; the tests rely on this to reach its sources.
    QList<std::shared_ptr<SourcedDescriptor>> m_models;

    // Puts all sources of the new cabinet at one and the same point. They then have equal distance
    // and phase at any listening point, which makes the expected sums plain multiples of a single
    // source.
    QSharedPointer<Loudspeaker> Cabinet(int sources, const Point& center = Point(0.0, 0.0, 0.0))
    {
        auto model = std::make_shared<SourcedDescriptor>(sources);
        m_models.append(model);
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, &m_application, m_services);
        cabinet->SetDescriptor(model.get(), false, false);
        for (SourcePoint* source : cabinet->GetSourcePoints())
            source->SetCenter(center);
        return cabinet;
    }

    // Fixes the arguments that the tests do not vary. The last one is false, so obstacles are left
    // out; hiddenWhenEverySourceIsHidden() calls CalculateSpl() itself to turn them on.
    static Complex Spl(
        const Loudspeaker& cabinet, const Point& at, double frequency, bool complexSum = true, bool ignoreMute = false)
    {
        return cabinet.CalculateSpl(at, frequency, 1.0, complexSum, 0.0, 0, false, ignoreMute, true, false);
    }

private slots:
    void init()
    {
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        // Without air absorption the level follows distance alone. The expectation of (1 / 12.5)²
        // in the broadband test would not hold with it.
        m_services->GetProjectSettings()->SetAirAbsorption(false);
    }
    // The cabinets are locals of the test functions and are gone by now, so no cabinet is left
    // pointing to a deleted model.
    void cleanup() { m_models.clear(); }

    void complexAndEnergySumsOfOneCabinet()
    {
        const auto cabinet = Cabinet(2);
        QCOMPARE(cabinet->GetSourcePoints().size(), 2);
        const Point at(10.0, 0.0, 0.0);
        const Complex one =
            cabinet->GetSourcePoints().first()->CalculateSpl(at, 1000.0, 1.0, 0.0, 0, false, true, false);
        // Two coinciding sources add to twice the amplitude in the complex sum, but to twice the
        // squared magnitude in the energy sum, returned in the real part. With |one| = 0.1 these
        // are 0.2 and 0.02.
        QVERIFY((Spl(*cabinet, at, 1000.0) - one * 2.0).abs() < 1e-12);
        QVERIFY((Spl(*cabinet, at, 1000.0, false) - Complex(2.0 * one.abs2(), 0.0)).abs() < 1e-15);
        QVERIFY(std::fabs(Db(Spl(*cabinet, at, 1000.0).abs() / one.abs()) - 6.0206) < 1e-4);

        // Several frequencies under one lock give exactly the single sums.
        const double frequencies[] = {63.0, 1000.0, 12500.0};
        Complex bands[3];
        // There is no switch for the kind of sum here: the results are compared with the complex
        // sums that Spl() gives by default.
        cabinet->CalculateSplAtFrequencies(at, frequencies, 3, 1.0, 0.0, 0, false, false, true, false, bands);
        for (int k = 0; k < 3; ++k)
        {
            const Complex single = Spl(*cabinet, at, frequencies[k]);
            QCOMPARE(bands[k].real(), single.real());
            QCOMPARE(bands[k].imag(), single.imag());
        }
    }

    void muteAndChildren()
    {
        const auto cabinet = Cabinet(1);
        const Point at(0.0, 8.0, 0.0);
        const Complex alone = Spl(*cabinet, at, 500.0);
        cabinet->SetMute(true);
        QCOMPARE(Spl(*cabinet, at, 500.0), Complex());
        // Ignoring mute must bring back the level from before, so muting may not alter anything
        // else in the cabinet.
        QVERIFY((Spl(*cabinet, at, 500.0, true, true) - alone).abs() < 1e-12);
        // The cabinet has to sound again before the child is added, or its own mute would silence
        // the sum that is checked next.
        cabinet->SetMute(false);

        const auto child = Cabinet(1);
        child->SetMute(true);
        cabinet->AppendChildLoudspeaker(child);
        // The child's sources count, whatever its own mute flag.
        QVERIFY((Spl(*cabinet, at, 500.0) - alone * 2.0).abs() < 1e-12);
        QVERIFY(cabinet->HasBalloonData());
        // The last model is the child's, as its cabinet was built last. One source without balloon
        // data, even in a child, is enough for the parent to report none.
        m_models.last()->points.first()->hasBalloonData = false;
        QVERIFY(!cabinet->HasBalloonData());
    }

    void groupSums_data()
    {
        QTest::addColumn<double>("secondPolarity");
        QTest::addColumn<double>("gainDb");
        QTest::newRow("equal: +6.02 dB") << 1.0 << 6.0206;
        // The -400 is no expected level but a mark: groupSums() takes any gain below -100 dB as
        // full cancellation.
        QTest::newRow("opposite: nothing") << -1.0 << -400.0;
    }
    void groupSums()
    {
        QFETCH(double, secondPolarity);
        QFETCH(double, gainDb);
        // The cabinets lie mirrored about y = 0, so the point (20, 0, 0) is √401 ≈ 20.02 m from
        // both. Equal distance means equal phase, and the polarity alone decides between doubling
        // and cancelling.
        const auto a = Cabinet(1, Point(0.0, 1.0, 0.0));
        const auto b = Cabinet(1, Point(0.0, -1.0, 0.0));
        // Changes the second cabinet, whose model was appended last. The first one keeps its
        // default balloon.
        m_models.last()->points.first()->balloon = [=](double, double, double) { return Complex(secondPolarity, 0.0); };
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = Point(20.0, 0.0, 0.0);
        parameters.frequency = 2000.0;
        parameters.considerObstacles = false;
        const Complex single = SourceGroupAcoustics::CalculateSpl(parameters, {a}, false, true, 0.0);
        const Complex pair = SourceGroupAcoustics::CalculateSpl(parameters, {a, b}, false, true, 0.0);
        // Unlike the energy sum inside a cabinet, this flag does not drop the phase between
        // cabinets: the real part is |pair|², four times that of one cabinet, and 0 for opposite
        // polarity.
        const Complex energy = SourceGroupAcoustics::CalculateSpl(parameters, {a, b}, false, false, 0.0);
        if (gainDb < -100.0)
        {
            // The ratio in decibels would be minus infinity here, so the magnitudes are held
            // against absolute bounds. The second bound is the square of the first.
            QVERIFY(pair.abs() < 1e-15);
            QVERIFY(energy.abs() < 1e-30);
        }
        else
        {
            QVERIFY(std::fabs(Db(pair.abs() / single.abs()) - gainDb) < 1e-6);
            QVERIFY(std::fabs(energy.real() - pair.abs2()) < 1e-15);
        }
        // Blocks of points give exactly the point-by-point sums.
        const Point points[] = {Point(20.0, 0.0, 0.0), Point(5.0, 3.0, -1.0), Point(-7.0, 0.5, 2.0)};
        for (bool complexResult : {true, false})
        {
            Complex block[3];
            SourceGroupAcoustics::CalculateSplAtPoints(parameters, points, 3, {a, b}, false, complexResult, 0.0, block);
            for (int i = 0; i < 3; ++i)
            {
                // Just the point changes in the copy. The block call gets its points from the
                // array, and the point left in parameters has no influence on it.
                SourceGroupAcoustics::SplCalculationParameters at = parameters;
                at.point = points[i];
                const Complex one = SourceGroupAcoustics::CalculateSpl(at, {a, b}, false, complexResult, 0.0);
                QCOMPARE(block[i].real(), one.real());
                QCOMPARE(block[i].imag(), one.imag());
            }
            // The block still holds the sums of the call before, so a muted group has to write
            // zeros and may not simply return early.
            SourceGroupAcoustics::CalculateSplAtPoints(parameters, points, 3, {a, b}, true, complexResult, 0.0, block);
            QCOMPARE(block[2], Complex());
        }
        // A muted group is silent unless mute is ignored.
        QCOMPARE(SourceGroupAcoustics::CalculateSpl(parameters, {a, b}, true, true, 0.0), Complex());
        parameters.ignoreMute = true;
        QVERIFY((SourceGroupAcoustics::CalculateSpl(parameters, {a, b}, true, true, 0.0) - pair).abs() < 1e-15);
        // A group without cabinets gives zero even with mute ignored.
        QCOMPARE(SourceGroupAcoustics::CalculateSpl(parameters, {}, false, true, 0.0), Complex());
    }

    // Flat |c| at every band: the cabinet and the group both read |c|²
    // unweighted, and the curve's energy mean below it weighted.
    void broadbandOfAFlatCabinet_data()
    {
        QTest::addColumn<double>("signal");
        QTest::addColumn<int>("weighting");
        QTest::addColumn<double>("minimumDropDb");
        QTest::addColumn<double>("maximumDropDb");
        QTest::newRow("pink linear") << -1.0 << int(WeightingLinear) << 0.0 << 0.0;
        QTest::newRow("pink A") << -1.0 << int(WeightingA) << 3.0 << 8.0;
        QTest::newRow("pink C") << -1.0 << int(WeightingC) << 0.5 << 3.0;
        QTest::newRow("IEC linear") << -2.0 << int(WeightingLinear) << 0.0 << 0.0;
        QTest::newRow("IEC A") << -2.0 << int(WeightingA) << 0.5 << 5.0;
    }
    void broadbandOfAFlatCabinet()
    {
        QFETCH(double, signal);
        QFETCH(int, weighting);
        QFETCH(double, minimumDropDb);
        QFETCH(double, maximumDropDb);
        const auto cabinet = Cabinet(1);
        const Point at(0.0, 0.0, -12.5);
        // At 12.5 m the amplitude is 1 / 12.5 = 0.08, so the unweighted energy is 0.0064.
        const double c2 = std::pow(1.0 / 12.5, 2.0);
        const Complex result = cabinet->CalculateBroadbandSpl(at, signal, 1.0, weighting, false);
        // QCOMPARE on doubles is relative, so against 0.0 it accepts nothing but an exact zero.
        QCOMPARE(result.imag(), 0.0);
        // The result is already an energy, hence the factor 10 and not 20. A positive drop means
        // that the weighting lowered the level.
        const double drop = -10.0 * std::log10(result.real() / c2);
        QVERIFY2(drop >= minimumDropDb - 1e-9 && drop <= maximumDropDb + 1e-9, qPrintable(QString::number(drop)));
        // Exactly the weighting's own energy mean.
        const double expected =
            c2 * BroadbandWeights::ForGrid(signal, weighting).MeanSquare([](double) { return Complex(1.0, 0.0); });
        QVERIFY(std::fabs(result.real() - expected) < 1e-12 * expected);

        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = at;
        // For broadband signals the frequency field carries the negative signal code in place of a
        // frequency in hertz.
        parameters.frequency = signal;
        const Complex group = SourceGroupAcoustics::CalculateBroadbandSpl(
            parameters, {cabinet}, false, GetFrequencyVector(24), weighting);
        QVERIFY(std::fabs(group.real() - result.real()) < 1e-12 * expected);
        cabinet->SetMute(true);
        QCOMPARE(cabinet->CalculateBroadbandSpl(at, signal, 1.0, weighting, false), Complex());
    }

    void hiddenWhenEverySourceIsHidden()
    {
        const auto cabinet = Cabinet(2);
        cabinet->GetSourcePoints().at(0)->SetCenter(Point(0.0, 0.0, 0.0));
        // With the sources at heights 0 and 4, the first callback hides one and leaves the other
        // visible. One visible source is enough for the cabinet not to be hidden.
        cabinet->GetSourcePoints().at(1)->SetCenter(Point(0.0, 0.0, 4.0));
        // An obstacle shadows everything below 2 m from the lower source.
        m_application.m_hidden = [](const Point&, const Point& source) { return source.z() < 2.0; };
        QVERIFY(!cabinet->IsHidden(Point(10.0, 0.0, 0.0)));
        m_application.m_hidden = [](const Point&, const Point&) { return true; };
        QVERIFY(cabinet->IsHidden(Point(10.0, 0.0, 0.0)));
        // Obstacles considered: the hidden sources contribute nothing.
        QCOMPARE(
            cabinet->CalculateSpl(Point(10, 0, 0), 1000.0, 1.0, true, 0.0, 0, false, false, true, true), Complex());
        // init() does not rebuild the application object, so a callback left here would go on
        // hiding sources in the tests that follow.
        m_application.m_hidden = nullptr;
    }

    // A cabinet whose lock another thread holds is computed last, and then
    // waited for: the sum is complete and exact.
    void busyCabinetIsWaitedForLast()
    {
        const auto a = Cabinet(1, Point(0.0, 1.0, 0.0));
        const auto b = Cabinet(1, Point(0.0, -1.0, 0.0));
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.frequency = 1000.0;
        parameters.considerObstacles = false;
        const Point points[] = {Point(20.0, 0.0, 0.0), Point(3.0, 4.0, 0.0)};
        Complex expected[2];
        // The reference sums are taken while both locks are free, before the other thread starts.
        SourceGroupAcoustics::CalculateSplAtPoints(parameters, points, 2, {a, b}, false, true, 0.0, expected);

        QSemaphore locked;
        QSemaphore release;
        // The same thread locks and unlocks, as a mutex requires. The first semaphore reports that
        // the lock is held, the second one tells the thread to give it up.
        std::thread holder([&] {
            b->GetMutex()->lock();
            locked.release();
            release.acquire();
            b->GetMutex()->unlock();
        });
        locked.acquire();
        Complex single;
        // The try variant returns false at once for the locked cabinet, while the free one is
        // computed. This also proves that the lock is really held before the block is summed.
        QVERIFY(!b->TryCalculateSplAtPoints(points, 1, 1000.0, 1.0, 0.0, 0, false, false, true, false, &single));
        QVERIFY(a->TryCalculateSplAtPoints(points, 1, 1000.0, 1.0, 0.0, 0, false, false, true, false, &single));
        // The delay lets the block sum begin while b is still locked. The release must come from
        // another thread, because this one is then waiting for b inside the sum.
        std::thread releaser([&] {
            QThread::msleep(50);
            release.release();
        });
        Complex block[2];
        SourceGroupAcoustics::CalculateSplAtPoints(parameters, points, 2, {a, b}, false, true, 0.0, block);
        // Both threads are joined before the comparisons: a failing QCOMPARE leaves the function,
        // and destroying a std::thread that is still joinable ends the program.
        releaser.join();
        holder.join();
        for (int i = 0; i < 2; ++i)
        {
            QCOMPARE(block[i].real(), expected[i].real());
            QCOMPARE(block[i].imag(), expected[i].imag());
        }
    }

    void cabinetWithoutSources()
    {
        // No descriptor is set, so there are no sources. Such a cabinet counts as hidden and as
        // lacking balloon data, and reports -1 for step widths it cannot know.
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, &m_application, m_services);
        QVERIFY(!cabinet->HasBalloonData());
        QVERIFY(cabinet->IsHidden(Point(1, 0, 0)));
        QCOMPARE(cabinet->GetPhiStepWidth(), -1.0);
        QCOMPARE(cabinet->GetThetaStepWidth(), -1.0);
        QCOMPARE(Spl(*cabinet, Point(1, 0, 0), 1000.0), Complex());
    }

    void coverageEdgeIsOutside_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<bool>("valid");
        // The fake model's vertical dispersion is 10 degrees.
        QTest::newRow("on axis") << 0.0 << true;
        QTest::newRow("inside") << 4.9 << true;
        // The 10 degrees are the full opening, so the limit is 5 degrees to either side, and the
        // limit itself no longer belongs to the coverage.
        QTest::newRow("on the edge") << 5.0 << false;
        QTest::newRow("below the edge") << -5.5 << false;
    }
    void coverageEdgeIsOutside()
    {
        QFETCH(double, elevation);
        QFETCH(bool, valid);
        const auto cabinet = Cabinet(1);
        const Point centre = cabinet->GetCenterOfAudio();
        const double rad = elevation * 3.14159265358979323846 / 180.0;
        // The elevation is measured from the centre of audio, not from the cabinet's origin: the
        // point lies 10 m away from it in the vertical x-z plane.
        const Point at(centre.x() + 10.0 * std::cos(rad), centre.y(), centre.z() + 10.0 * std::sin(rad));
        QCOMPARE(cabinet->IsValidListeningPoint(at), valid);
    }

    void testPointIndexIgnoresNone()
    {
        const auto cabinet = Cabinet(1);
        cabinet->SetPhaseResponseTestPointIndex(4);
        // Negative indices mean that no test point is chosen. They leave the stored index alone
        // instead of clearing it.
        cabinet->SetPhaseResponseTestPointIndex(-1);
        QCOMPARE(cabinet->GetPhaseResponseTestPointIndex(), 4);
        cabinet->SetPhaseResponseTestPointIndex(-7);
        QCOMPARE(cabinet->GetPhaseResponseTestPointIndex(), 4);
        cabinet->SetPhaseResponseTestPoint(Point(1.0, 2.0, 3.0, QStringLiteral("kept name")));
        QVERIFY(IsClose(cabinet->GetPhaseResponseTestPoint(), Point(1.0, 2.0, 3.0)));
    }

    void balloonOfASingleSourceCabinet()
    {
        const auto cabinet = Cabinet(1);
        double seenPhi = 0.0;
        m_models.last()->points.first()->balloon = [&](double, double, double phi) {
            seenPhi = phi;
            return Complex(0.5, 0.0);
        };
        cabinet->SetRotationAngle(20.0);
        QCOMPARE(cabinet->GetBalloonData(1000.0, 30.0, 50.0, 10.0), Complex(0.5, 0.0));
        // The source is asked for the angle as passed in. A cabinet rotation of 20 degrees mixed
        // into it would show up here as 10 or 50.
        QCOMPARE(seenPhi, 30.0);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCabinetAcoustics)
#include "tst_cabinetacoustics.moc"
