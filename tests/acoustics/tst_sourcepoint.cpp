/*
 * Checks one source point's complex pressure and the state that feeds it: placement, splay,
 * switches, delay, drive, mirroring and the bound descriptor. init binds a new source point to a
 * flat descriptor, whose pressure beyond the near field is 1/r with the phase of the distance, so
 * a test can change a setting and compare with a value worked out by hand. Angles handed to the
 * balloon are caught by lambdas put into the descriptor. Block forms are held to the single
 * evaluation exactly, and a reader thread evaluates while settings change.
 */
#include "../support/FakeApplication.h"
#include "../support/PointComparison.h"
#include "AcousticFixture.h"

#include "Devices/Data/DspChannel.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace TestSupport;

namespace
{
constexpr double Pi = 3.14159265358979323846;
}

class TestSourcePoint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeApplication> m_app;
    QSharedPointer<ProjectServiceProvider> m_services;
    std::unique_ptr<FlatSourceDescriptor> m_descriptor;
    std::unique_ptr<SourcePoint> m_source;

    // Evaluates without air absorption (mode 0), with the DSP settings and without asking about
    // obstacles. A negative amplitude leaves the stored amplitude out, a negative extraDelay
    // leaves out the stored delay too.
    Complex Spl(const Point& at, double frequency, double amplitude = 1.0, double extraDelay = 0.0,
        bool beamcraft = false) const
    {
        return m_source->CalculateSpl(at, frequency, amplitude, extraDelay, 0, beamcraft, true, false);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<FakeApplication>();
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        m_descriptor = std::make_unique<FlatSourceDescriptor>();
        m_source = std::make_unique<SourcePoint>(m_descriptor.get(), m_app.get(), m_services, Trevalo::MountingFlown);
    }

    // Without a descriptor the balloon still answers the neutral (1, 0), yet the pressure is 0, so
    // balloon data alone does not tell whether a source point sounds. -1000 stands for no
    // loudspeaker setup, -1 for no output mode.
    void newSourcePoint()
    {
        SourcePoint unbound(nullptr, m_app.get(), m_services, Trevalo::MountingFlown);
        QCOMPARE(unbound.GetAmplitude(), 1.0);
        QCOMPARE(unbound.GetDelay(), 0.0);
        QCOMPARE(unbound.GetSplayAngle(), 0.0);
        QCOMPARE(unbound.GetHorizontalAngle(), 0.0);
        QCOMPARE(unbound.GetSwitches(), (QMap<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
        QVERIFY(IsClose(unbound.GetCenter(), Point(0, 0, 0)));
        QCOMPARE(unbound.GetFrequencyVector().size(), 249);
        // Without descriptor: neutral answers.
        QCOMPARE(unbound.GetBalloonData(1000.0, 0.0, 0.0, false), Complex(1.0, 0.0));
        QCOMPARE(unbound.GetLoudspeakerSetupBySpeakerId(7), -1000);
        QCOMPARE(unbound.GetDefaultOutputMode(), -1);
        QCOMPARE(unbound.CalculateSpl(Point(5, 0, 0), 1000.0, 1.0, 0.0, 0, false, true, false), Complex());
        // Bound: the channel of the default amplifier with its default setup.
        QCOMPARE(m_source->GetAmplifierName(), QStringLiteral("Osprey"));
        QCOMPARE(m_source->GetLoudspeakerSetupKey(), 0);
        QCOMPARE(m_source->GetLoudspeakerSetupBySpeakerId(7), 0);
        QCOMPARE(m_source->GetLoudspeakerSetupBySpeakerId(-1), -1000);
        QCOMPARE(m_source->GetLoudspeakerSetupDisplayName(), QStringLiteral("Flat"));
        QCOMPARE(m_source->GetMaxLink(true), 3);
        QCOMPARE(m_source->GetMaxLink(false), 4);
    }

    void validatedSetters()
    {
        // The setter takes only angles the descriptor lists: 3.0 is ignored and the old 0 stays,
        // 5.0 is taken.
        m_source->SetSplayAngle(3.0);
        QCOMPARE(m_source->GetSplayAngle(), 0.0);
        m_source->SetSplayAngle(5.0);
        QCOMPARE(m_source->GetSplayAngle(), 5.0);
        // A mounting that does not offer the angle resets it.
        m_descriptor->verticalAnglesByMounting.insert(int(Trevalo::MountingStacked), {0.0, 2.5});
        // No angle list was entered for this mounting, so 5 degrees stay valid; the list for
        // stacked holds only 0 and 2.5.
        m_source->SetMounting(Trevalo::MountingFlownInstall);
        QCOMPARE(m_source->GetSplayAngle(), 5.0);
        m_source->SetMounting(Trevalo::MountingStacked);
        QCOMPARE(m_source->GetSplayAngle(), 0.0);
        m_source->SetMounting(Trevalo::MountingFlown);
        m_source->SetSplayAngle(5.0);
        // A descriptor without that angle resets it.
        FlatSourceDescriptor other;
        other.verticalAngles = {0.0, 7.5};
        m_source->SetDescriptor(&other);
        QCOMPARE(m_source->GetSplayAngle(), 0.0);

        // The channel's inherent delay is the lower bound: a request for 0.001 is raised to 0.002,
        // while 0.01 is kept. It is set before the descriptor is bound again, so that the source
        // point meets it on binding.
        m_descriptor->channel.inherentDelay = 0.002;
        m_source->SetDescriptor(m_descriptor.get());
        m_source->SetDelay(0.001);
        QCOMPARE(m_source->GetDelay(), 0.002);
        m_source->SetDelay(0.01);
        QCOMPARE(m_source->GetDelay(), 0.01);
    }

    // The listed values include 0, 2 and 4. A request is snapped rather than refused, so one
    // beyond either end gets that end: 9 becomes 4, -5 becomes 0.
    void switchesTakeTheNearestListedValue_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("stored");
        QTest::newRow("listed") << 4 << 4;
        QTest::newRow("tie between 2 and 4: the smaller") << 3 << 2;
        QTest::newRow("above all") << 9 << 4;
        QTest::newRow("below all") << -5 << 0;
    }
    void switchesTakeTheNearestListedValue()
    {
        QFETCH(int, requested);
        QFETCH(int, stored);
        m_source->SetSwitch(1, requested);
        QCOMPARE(m_source->GetSwitch(1), stored);
        QCOMPARE(m_source->GetDspChannel()->GetSwitch(1), stored);
        QCOMPARE(m_source->GetBalloonDataKey(), stored == 0 ? QStringLiteral("default") : QStringLiteral("switch1"));
    }

    void unknownSwitch()
    {
        // Each ignoreMessage covers one warning and must come before the call that gives it;
        // setter and getter both warn, hence two. A warning that does not arrive fails the test.
        QTest::ignoreMessage(QtWarningMsg, "unknown switch index 9");
        m_source->SetSwitch(9, 1);
        QTest::ignoreMessage(QtWarningMsg, "unknown switch index 9");
        QCOMPARE(m_source->GetSwitch(9), -1);
        QCOMPARE(m_source->GetSwitches().size(), 5);
    }

    void pointsAreClippedForTheChangeTest()
    {
        // The stored centre is limited to 1800, while the mounting point keeps its 2000.
        m_source->SetCenter(Point(2000.0, 0.0, 0.0));
        QVERIFY(IsClose(m_source->GetCenter(), Point(1800.0, 0.0, 0.0)));
        m_source->SetMountingPoint(Point(2000.0, 0.0, 0.0));
        QVERIFY(IsClose(m_source->GetMountingPoint(), Point(2000.0, 0.0, 0.0)));
        m_source->SetCenter(Point(1.0, 1.0, 1.0));
        // A move of 0.0009 in x and z counts as no change, so the centre stays where it was.
        m_source->SetCenter(Point(1.0009, 1.0, 0.9991));
        QVERIFY(IsClose(m_source->GetCenter(), Point(1.0, 1.0, 1.0)));
    }

    void pivotMovesOnlyHorizontallyMountedSources_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("moves");
        QTest::newRow("flown") << int(Trevalo::MountingFlown) << false;
        QTest::newRow("flown horizontal") << int(Trevalo::MountingFlownHorizontal) << true;
        QTest::newRow("stacked horizontal") << int(Trevalo::MountingStackedHorizontal) << true;
        QTest::newRow("stacked on cart") << int(Trevalo::MountingStackedCart) << false;
    }
    void pivotMovesOnlyHorizontallyMountedSources()
    {
        QFETCH(int, mounting);
        QFETCH(bool, moves);
        m_descriptor->center = Point(0.0, 0.3, 0.0);
        m_source->SetMounting(Trevalo::Mounting(mounting));
        // Run after each change, so that the centre read next belongs to the new mounting or pivot
        // angle.
        m_source->CalculateMechanics();
        const Point before = m_source->GetCenter();
        m_source->SetPivotAngle(90.0);
        m_source->CalculateMechanics();
        QCOMPARE(!IsClose(before, m_source->GetCenter(), 1e-9), moves);
    }

    void splAtTenMetresAndNearField()
    {
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        const Complex far = Spl(Point(10.0, 0.0, 0.0), 1000.0);
        QVERIFY(std::fabs(far.abs() - 0.1) < 1e-12);
        QVERIFY((far - Complex::fromPolar(0.1, -2.0 * Pi * 1000.0 * 10.0 / c)).abs() < 1e-12);
        // Spreading never below 0.99 m, phase of the true distance.
        const Complex near = Spl(Point(0.5, 0.0, 0.0), 1000.0);
        QVERIFY((near - Complex::fromPolar(1.0 / 0.99, -2.0 * Pi * 1000.0 * 0.5 / c)).abs() < 1e-12);
    }

    void driveAndDelay()
    {
        const Point at(10.0, 0.0, 0.0);
        // The stored amplitude is -10 dB, about 0.316. Amplitude 1 is scaled by it and -1 is not,
        // so the call with -1 gives 10^(10/20), about 3.16, times the other.
        m_source->SetAmplitude(std::pow(10.0, -10.0 / 20.0));
        QVERIFY((Spl(at, 500.0, -1.0) - Spl(at, 500.0, 1.0) * std::pow(10.0, 10.0 / 20.0)).abs() < 1e-12);
        QCOMPARE(Spl(at, 500.0, 0.0), Complex());
        m_source->SetDelay(0.001);
        const Complex withDelay = Spl(at, 500.0, -1.0, 0.0);
        const Complex noDelay = Spl(at, 500.0, -1.0, -1.0);
        // 1 ms at 500 Hz is half a period.
        QVERIFY((withDelay + noDelay).abs() < 1e-12);
    }

    // Mirroring turns phi into 180 - phi from 0 upwards and into -180 - phi below, so -30 gives
    // -150 and the result stays within -180 to 180.
    void mirroringAndSplayInTheBalloonDirection_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("phi");
        QTest::addColumn<double>("expectedPhi");
        QTest::newRow("plain 30") << false << 30.0 << 30.0;
        QTest::newRow("mirrored 30") << true << 30.0 << 150.0;
        QTest::newRow("mirrored -30") << true << -30.0 << -150.0;
        QTest::newRow("mirrored 0") << true << 0.0 << 180.0;
    }
    void mirroringAndSplayInTheBalloonDirection()
    {
        QFETCH(bool, mirrored);
        QFETCH(double, phi);
        QFETCH(double, expectedPhi);
        // Start values that no expected angle equals, so a balloon that is never asked fails the
        // test.
        double seenTheta = -1.0;
        double seenPhi = -1.0;
        m_descriptor->balloon = [&](double, double theta, double p) {
            seenTheta = theta;
            seenPhi = p;
            return Complex(1.0, 0.0);
        };
        m_source->SetMirrored(mirrored);
        const double rad = phi * Pi / 180.0;
        // 60 degrees off axis, at the given phi.
        Spl(Point(std::cos(Pi / 3), std::sin(Pi / 3) * std::cos(rad), std::sin(Pi / 3) * std::sin(rad)) * 10.0, 1000.0);
        QVERIFY(std::fabs(seenTheta - 60.0) < 1e-9);
        QVERIFY2(std::fabs(seenPhi - expectedPhi) < 1e-9, qPrintable(QString::number(seenPhi)));
    }

    void splayTurnsTheDirectionExceptHorizontally_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<double>("expectedTheta");
        QTest::newRow("flown: splay counts") << int(Trevalo::MountingFlown) << 5.0;
        QTest::newRow("flown horizontal: it does not") << int(Trevalo::MountingFlownHorizontal) << 0.0;
    }
    void splayTurnsTheDirectionExceptHorizontally()
    {
        QFETCH(int, mounting);
        QFETCH(double, expectedTheta);
        double seenTheta = -1.0;
        m_descriptor->balloon = [&](double, double theta, double) {
            seenTheta = theta;
            return Complex(1.0, 0.0);
        };
        // The mounting comes first: changing it can reset a splay angle that the new mounting does
        // not offer.
        m_source->SetMounting(Trevalo::Mounting(mounting));
        m_source->SetSplayAngle(5.0);
        Spl(Point(10.0, 0.0, 0.0), 1000.0);
        QVERIFY2(std::fabs(seenTheta - expectedTheta) < 1e-9, qPrintable(QString::number(seenTheta)));
    }

    // The window's limits are exclusive: above 1000 and below 4000 Hz, theta between 45 and 135
    // degrees, phi between -120 and -60. So exactly 4 kHz or exactly -60 degrees keeps the full
    // pressure.
    void beamcraftAttenuationRegion_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("phi");
        QTest::addColumn<bool>("quartered");
        QTest::newRow("2 kHz below") << 2000.0 << -90.0 << true;
        QTest::newRow("4 kHz exactly") << 4000.0 << -90.0 << false;
        QTest::newRow("phi -60 exactly") << 2000.0 << -60.0 << false;
    }
    void beamcraftAttenuationRegion()
    {
        QFETCH(double, frequency);
        QFETCH(double, phi);
        QFETCH(bool, quartered);
        const double rad = phi * Pi / 180.0;
        const Point at(0.0, 10.0 * std::cos(rad), 10.0 * std::sin(rad));
        const double plain = Spl(at, frequency).abs();
        const double optimised = Spl(at, frequency, 1.0, 0.0, true).abs();
        // Only magnitudes are compared, since the window replaces the phase too; a factor of 0.25
        // is about -12 dB.
        QVERIFY(std::fabs(optimised - (quartered ? 0.25 : 1.0) * plain) < 1e-12);
    }

    // The block forms add exactly what the single evaluation gives, for
    // every option that changes the chain, with the channel's response
    // varying over frequency.
    void blockFormsAddTheSingleEvaluations_data()
    {
        // 0 calculates without air absorption, 1 with it, -1 as the project settings say.
        QTest::addColumn<int>("airMode");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<double>("extraDelay");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("obstacles");
        QTest::newRow("plain") << 0 << false << 0.0 << 1.0 << false << false;
        QTest::newRow("air, delay, drive") << 1 << false << 0.002 << 0.5 << false << false;
        QTest::newRow("air as the project says") << -1 << false << 0.0 << 1.0 << false << false;
        QTest::newRow("no delay, unit drive") << 0 << false << -1.0 << -1.0 << false << false;
        QTest::newRow("beamcraft, mirrored") << 1 << true << 0.0 << 1.0 << true << false;
        QTest::newRow("obstacles") << 1 << false << 0.0 << 1.0 << false << true;
    }
    void blockFormsAddTheSingleEvaluations()
    {
        QFETCH(int, airMode);
        QFETCH(bool, beamcraft);
        QFETCH(double, extraDelay);
        QFETCH(double, amplitude);
        QFETCH(bool, mirrored);
        QFETCH(bool, obstacles);
        // Switched on in the project, so that mode -1 has to take absorption into account where
        // mode 0 does not.
        m_services->GetProjectSettings()->SetAirAbsorption(true);
        m_descriptor->channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
            return Complex::fromPolar(1.0 + 0.01 * i, 0.03 * i);
        };
        // The channel was bound with the former response in init; this rebuild brings in the one
        // that varies over frequency.
        m_source->GetDspChannel()->CalculateTransferFunction();
        // Depends on theta, phi and frequency, so a mixed-up direction or band shows in the sums.
        m_descriptor->balloon = [](double frequency, double theta, double phi) {
            return Complex::fromPolar(1.0 / (1.0 + 0.01 * theta), 0.02 * phi + 1e-4 * frequency);
        };
        m_source->SetCenter(Point(0.5, -0.25, 3.0));
        m_source->SetVerticalAngle(-7.0);
        m_source->SetHorizontalAngle(12.0);
        m_source->SetDelay(0.0004);
        m_source->SetMirrored(mirrored);
        // Hides the points with y = 7 and y = 5, which matters only in the row with obstacles.
        m_app->m_hidden = [](const Point& listener, const Point&) { return listener.y() > 4.0; };
        // The third point is the source's own centre, at distance 0; the last lies 0.15 from it,
        // inside the 0.99 m spreading limit.
        const Point points[] = {Point(10.0, 0.0, 1.2), Point(0.5, 7.0, -4.0), Point(0.5, -0.25, 3.0),
            Point(3.0, -8.0, 3.5), Point(-20.0, 5.0, 0.0), Point(0.6, -0.2, 3.1)};
        const double frequencies[] = {31.5, 1000.0, 2000.0, 3150.0, 12500.0};
        constexpr int PointCount = int(sizeof points / sizeof points[0]);
        constexpr int FrequencyCount = int(sizeof frequencies / sizeof frequencies[0]);
        // Not zero, so a form that overwrites the sums instead of adding to them fails.
        const Complex start(0.125, -0.5);
        // Exact equality without a tolerance. The expected value is therefore formed as the block
        // forms it, by adding the single evaluation onto start.
        const auto same = [](const Complex& a, const Complex& b) {
            return a.real() == b.real() && a.imag() == b.imag();
        };
        for (double frequency : frequencies)
        {
            Complex sums[PointCount];
            for (Complex& sum : sums)
                sum = start;
            m_source->AddSplAtPoints(
                points, PointCount, frequency, amplitude, extraDelay, airMode, beamcraft, true, obstacles, sums);
            for (int i = 0; i < PointCount; ++i)
            {
                const Complex expected = start
                    + m_source->CalculateSpl(
                        points[i], frequency, amplitude, extraDelay, airMode, beamcraft, true, obstacles);
                QVERIFY2(
                    same(sums[i], expected), qPrintable(QStringLiteral("point %1 at %2 Hz").arg(i).arg(frequency)));
            }
        }
        for (const Point& point : points)
        {
            Complex sums[FrequencyCount];
            for (Complex& sum : sums)
                sum = start;
            m_source->AddSplAtFrequencies(
                point, frequencies, FrequencyCount, amplitude, extraDelay, airMode, beamcraft, true, obstacles, sums);
            for (int k = 0; k < FrequencyCount; ++k)
            {
                const Complex expected = start
                    + m_source->CalculateSpl(
                        point, frequencies[k], amplitude, extraDelay, airMode, beamcraft, true, obstacles);
                QVERIFY(same(sums[k], expected));
            }
        }
        m_app->m_hidden = nullptr;
    }

    void obstaclesAndMissingBalloon()
    {
        m_app->m_hidden = [](const Point& listener, const Point&) { return listener.x() > 5.0; };
        QCOMPARE(m_source->CalculateSpl(Point(10, 0, 0), 1000.0, 1.0, 0.0, 0, false, true, true), Complex());
        QVERIFY(m_source->CalculateSpl(Point(10, 0, 0), 1000.0, 1.0, 0.0, 0, false, true, false).abs() > 0.0);
        // Without balloon data the source point is silent, while GetBalloonData falls back to (1,
        // 0), as it does without a descriptor.
        m_descriptor->hasBalloonData = false;
        QCOMPARE(Spl(Point(10, 0, 0), 1000.0), Complex());
        QCOMPARE(m_source->GetBalloonData(1000.0, 0.0, 0.0, false), Complex(1.0, 0.0));
    }

    void descriptorDestroyedWhileBound()
    {
        // Allocated on the heap so that the test decides when it dies. After the delete the source
        // point must have let go of it: no descriptor, no splay angles, and zero pressure instead
        // of a read of freed memory.
        auto* transient = new FlatSourceDescriptor;
        m_source->SetDescriptor(transient);
        QVERIFY(Spl(Point(10, 0, 0), 1000.0).abs() > 0.0);
        delete transient;
        QCOMPARE(m_source->GetDescriptor(), static_cast<QObject*>(nullptr));
        QCOMPARE(Spl(Point(10, 0, 0), 1000.0), Complex());
        QCOMPARE(m_source->GetSplayAngles(), QList<double>());
    }

    // While a project is being read, the descriptor's signal is not passed on. States 9 and 10 are
    // given as numbers and cast to the enum in the test.
    void balloonSignalIsHeldBackWhileReading_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expectedSignals");
        QTest::newRow("idle") << int(ApplicationExtended_Interface::OperatingStateIdle) << 1;
        QTest::newRow("reading XML") << 9 << 0;
        QTest::newRow("reading database") << 10 << 0;
    }
    void balloonSignalIsHeldBackWhileReading()
    {
        QFETCH(int, state);
        QFETCH(int, expectedSignals);
        m_app->m_operatingState = ApplicationExtended_Interface::OperatingState(state);
        QSignalSpy spy(m_source.get(), &SourcePoint::BalloonDataChanged);
        emit m_descriptor->BalloonDataChanged();
        QCOMPARE(spy.count(), expectedSignals);
    }

    void copyTakesPlacementAndChannelButNotOriginOrMirror()
    {
        m_source->SetHorizontalAngle(30.0);
        m_source->SetMirrored(true);
        m_source->SetSwitch(2, 4);
        m_source->SetCenter(Point(1.0, 2.0, 3.0));
        // Starts unbound and stacked, so that the flown mounting and the descriptor can only come
        // from the assignment.
        SourcePoint copy(nullptr, m_app.get(), m_services, Trevalo::MountingStacked);
        copy = *m_source;
        QCOMPARE(copy.GetHorizontalAngle(), 30.0);
        // The original is mirrored, but assignment leaves the copy's own unmirrored state alone.
        QCOMPARE(copy.GetMirrored(), false);
        QCOMPARE(copy.GetSwitch(2), 4);
        QCOMPARE(copy.GetMounting(), Trevalo::MountingFlown);
        QVERIFY(IsClose(copy.GetCenter(), Point(1.0, 2.0, 3.0)));
        QCOMPARE(copy.GetDescriptor(), static_cast<QObject*>(m_descriptor.get()));
        QCOMPARE(copy.GetDspChannel()->GetTransferFunction(1000.0, false, false),
            m_source->GetDspChannel()->GetTransferFunction(1000.0, false, false));
    }

    // A render thread evaluates while the GUI thread keeps changing the
    // controller state and the placement: every answer is one of the
    // consistent states, never a half-built one.
    void renderThreadSeesWholeStates()
    {
        // Switch 1 at 0 gives gain 1, any other value 0.5. At 10 m the only whole states are
        // therefore 0.1 and 0.05, and the reader counts every other magnitude as wrong.
        m_descriptor->channel.response = [](int, int, const QMap<int, int>& switches, bool, bool) {
            return Complex(switches.value(1) == 0 ? 1.0 : 0.5, 0.0);
        };
        m_source->GetDspChannel()->CalculateTransferFunction();
        const Point at(10.0, 0.0, 0.0);
        std::atomic<bool> stop(false);
        std::atomic<int> wrong(0);
        std::atomic<int> evaluations(0);
        // The reader counts instead of using QVERIFY, whose return would only leave the lambda;
        // the count is checked on the test's own thread.
        std::thread reader([&] {
            while (!stop.load())
            {
                const double m = m_source->CalculateSpl(at, 1000.0, 1.0, -1.0, 0, false, true, false).abs();
                if (std::fabs(m - 0.1) > 1e-9 && std::fabs(m - 0.05) > 1e-9)
                    ++wrong;
                ++evaluations;
            }
        });
        for (int i = 0; i < 2000; ++i)
        {
            // The switch alternates between 0 and 2, while 0 and 360 degrees are the same
            // direction, so the placement is set anew without changing the expected magnitudes.
            m_source->SetSwitch(1, (i % 2) * 2);
            m_source->SetHorizontalAngle(i % 2 ? 0.0 : 360.0);
        }
        // The changes may be over before the reader has done much; a minimum of 1000 evaluations
        // keeps the test from passing on a handful.
        while (evaluations.load() < 1000)
            std::this_thread::yield();
        // The thread is joined before the comparison: QCOMPARE returns on failure, and destroying
        // a std::thread that is still joinable ends the program.
        stop = true;
        reader.join();
        QCOMPARE(wrong.load(), 0);
    }
};

// Runs on a QCoreApplication and so needs no display. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSourcePoint)
#include "tst_sourcepoint.moc"
