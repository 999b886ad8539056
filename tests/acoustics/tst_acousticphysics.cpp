// The acoustic model against physics that holds independently of it: the
// ideal-gas speed of sound, spherical spreading, superposition of coherent
// and incoherent sources, the ISO 9613-1 absorption tables and the IEC 61672
// weighting tables.

#include "../support/FakeApplication.h"
#include "AcousticFixture.h"

#include "Acoustics/Controller/AirAbsorption.h"
#include "Acoustics/Controller/BroadbandLevels.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
constexpr double Pi = 3.14159265358979323846;

// Ideal gas: c = sqrt(gamma R T / M) for dry air.
double IdealGasSpeedOfSound(double kelvin)
{
    // 1.4 is the heat capacity ratio of air and 0.0289645 its molar mass in kg/mol. At 293.15 K
    // this gives about 343.2 m/s. It takes nothing from the project, so the arrival test has a
    // reference of its own.
    return std::sqrt(1.4 * 8.314462618 * kelvin / 0.0289645);
}

// For amplitude ratios: a ratio of 2 gives 6.0206 dB. Energy ratios need 10 * log10 and are
// written out where they occur. A ratio of zero gives minus infinity, which still passes an upper
// bound such as the one for cancellation.
double Db(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// Unwrapped phase step of b relative to a, radians.
double PhaseStep(const Complex& a, const Complex& b)
{
    // The arguments are the imaginary and real parts of conj(a) * b, so the magnitudes of a and b
    // cancel out: a = 1 and b = 2i give pi / 2. The result lies within -pi to pi, so a true step
    // of more than half a turn comes back reduced by whole turns.
    return std::atan2(a.real() * b.imag() - a.imag() * b.real(), a.real() * b.real() + a.imag() * b.imag());
}
} // namespace

// Qt Test runs each slot once per row that its _data twin adds. The propagation tests build
// sources with MakeSource and read complex pressures through Pressure. With the fixture's flat (1,
// 0) response and directivity, a source of unit amplitude arrives with magnitude 1 / r, so closed
// forms can be compared directly. The absorption table, weighting and broadband tests call the
// library functions without a source.
class TestAcousticPhysics : public QObject
{
    Q_OBJECT

private:
    struct Source
    {
        // Declared before the point so that it is destroyed after it: the point was built on this
        // raw pointer. Being on the heap, the descriptor also keeps its address when a Source is
        // returned or moved.
        std::unique_ptr<FlatSourceDescriptor> descriptor;
        std::unique_ptr<SourcePoint> point;
    };

    // One instance serves the whole run and is handed by address to the source points. Its air is
    // therefore carried from test to test unless init() sets it back.
    FakeApplication m_application;
    QSharedPointer<ProjectServiceProvider> m_services;

    // Uses the services of the running test, so init() must have created them first.
    Source MakeSource(const Point& center)
    {
        Source source;
        source.descriptor = std::make_unique<FlatSourceDescriptor>();
        source.point =
            std::make_unique<SourcePoint>(source.descriptor.get(), &m_application, m_services, Trevalo::MountingFlown);
        source.point->SetCenter(center);
        return source;
    }

    // Fixes the arguments the tests don't vary. Air mode 0 leaves the absorption of the path out
    // and 1 takes it in, so the default gives pure spreading and phase.
    Complex Pressure(
        const SourcePoint& source, const Point& at, double frequency, int airMode = 0, double extraDelay = 0.0)
    {
        return source.CalculateSpl(at, frequency, 1.0, extraDelay, airMode, false, true, false);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a
    // temperature or humidity set by one row can't reach the next.
    void init()
    {
        m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
        m_services->GetProjectSettings()->SetTemperature(293.15);
        // Temperature is held in two places: the project's settings, which the arrival test
        // changes for the speed of sound, and the application's air, which the absorption test
        // changes. Both start at 20 C here.
        m_application.m_air = FakeApplication::Air{293.15, 70.0};
    }

    void spreadingLosesSixDecibelsPerDoubling_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("distance");
        QTest::newRow("63 Hz from 1 m") << 63.0 << 1.0;
        QTest::newRow("1 kHz from 2.5 m") << 1000.0 << 2.5;
        QTest::newRow("8 kHz from 40 m") << 8000.0 << 40.0;
    }
    void spreadingLosesSixDecibelsPerDoubling()
    {
        QFETCH(double, frequency);
        QFETCH(double, distance);
        const Source source = MakeSource(Point(1.0, -2.0, 3.0));
        // Of unit length (0.36 + 0.64 = 1), so that r below is the true distance from the source,
        // which sits off the origin.
        const Point direction = Point(0.6, 0.0, 0.8);
        double previous = 0.0;
        for (int doubling = 0; doubling < 5; ++doubling)
        {
            // Five distances, each twice the last: from 2.5 m they are 2.5, 5, 10, 20 and 40 m.
            const double r = distance * std::pow(2.0, doubling);
            const Complex p = Pressure(*source.point, Point(1.0, -2.0, 3.0) + direction * r, frequency);
            // Checks the absolute level too, not just the slope: at 2.5 m the magnitude has to be
            // 0.4. That holds at 8 kHz and 640 m as well because absorption is left out.
            QVERIFY2(std::fabs(p.abs() - 1.0 / r) < 1e-12, qPrintable(QString::number(p.abs())));
            // 20 * log10(1 / 2) is -6.0206 dB. The first distance has no previous value to compare
            // with.
            if (doubling > 0)
                QVERIFY(std::fabs(Db(p.abs() / previous) + 6.0206) < 1e-4);
            previous = p.abs();
        }
    }

    void arrivalTimeFollowsTemperature_data()
    {
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("delay");
        QTest::newRow("0 C, 10 m") << 273.15 << 10.0 << 0.0;
        QTest::newRow("20 C, 37.5 m, 5 ms delay") << 293.15 << 37.5 << 0.005;
        QTest::newRow("40 C, 80 m") << 313.15 << 80.0 << 0.0;
    }
    void arrivalTimeFollowsTemperature()
    {
        QFETCH(double, kelvin);
        QFETCH(double, distance);
        QFETCH(double, delay);
        // Set before the source is made and before any pressure is read, in place of the 20 C from
        // init().
        m_services->GetProjectSettings()->SetTemperature(kelvin);
        Source source = MakeSource(Point(0.0, 0.0, 0.0));
        source.point->SetDelay(delay);
        const Point at(distance, 0.0, 0.0);

        // Group delay from the phase slope over a small frequency step.
        const double f1 = 1000.0;
        // The step must keep the phase change under half a turn, or PhaseStep would wrap it. A
        // quarter hertz allows arrivals up to 2 s; the longest here, 80 m at 40 C, takes about
        // 0.23 s, or 0.06 of a turn.
        const double f2 = 1000.25;
        const double step = PhaseStep(Pressure(*source.point, at, f1), Pressure(*source.point, at, f2));
        // A later arrival turns the phase further back as frequency rises, hence the minus sign.
        const double arrival = -step / (2.0 * Pi * (f2 - f1));
        const double expected = distance / IdealGasSpeedOfSound(kelvin) + delay;
        // The tolerance is relative, 0.05 %, which leaves room for a small difference between the
        // project's speed of sound and the ideal-gas one. For 37.5 m plus 5 ms, about 0.114 s, it
        // is some 57 microseconds.
        QVERIFY2(std::fabs(arrival - expected) < 5e-4 * expected,
            qPrintable(QStringLiteral("%1 s, expected %2 s").arg(arrival, 0, 'g', 9).arg(expected, 0, 'g', 9)));

        // The phase itself advances by 2 pi f r / c with the project's c.
        const double c = m_services->GetProjectSettings()->GetSpeedOfSound();
        // The row with a delay needs no extra term in the expected phase: 5 ms at 1000 Hz is
        // exactly five turns.
        const Complex p = Pressure(*source.point, at, f1, 0, -1.0);
        const double expectedPhase = -2.0 * Pi * f1 * distance / c;
        // The expected phase runs to about 30 turns for 10 m, so it is compared as a unit phasor,
        // where whole turns drop out. With the same c on both sides the bound can be far tighter
        // than the one above.
        QVERIFY(std::fabs(PhaseStep(Complex::fromPolar(1.0, expectedPhase), p)) < 1e-9);
    }

    void airAbsorptionOfThePath_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("dbPerKm");
        // ISO 9613-1 values at exact midband frequencies, 101.325 kPa.
        QTest::newRow("20 C 70 %, 3981 Hz") << 20.0 << 70.0 << 1000.0 * std::pow(10.0, 0.6) << 22.9;
        QTest::newRow("15 C 20 %, 7943 Hz") << 15.0 << 20.0 << 1000.0 * std::pow(10.0, 0.9) << 202.0;
    }
    void airAbsorptionOfThePath()
    {
        QFETCH(double, celsius);
        QFETCH(double, humidity);
        QFETCH(double, frequency);
        QFETCH(double, dbPerKm);
        m_application.m_air = FakeApplication::Air{celsius + 273.15, humidity};
        const Source source = MakeSource(Point(0.0, 0.0, 0.0));
        // A tenth of a kilometre, so the path loses a tenth of the table's value: 22.9 dB/km
        // becomes 2.29 dB, accepted within 1 %, or 0.023 dB.
        const double r = 100.0;
        const Point at(0.0, r, 0.0);
        // The same point is read without and with absorption, so the 1 / r spreading cancels and
        // the loss through the air remains.
        const double loss =
            Db(Pressure(*source.point, at, frequency, 0).abs()) - Db(Pressure(*source.point, at, frequency, 1).abs());
        QVERIFY2(
            std::fabs(loss - dbPerKm * r / 1000.0) < 0.01 * dbPerKm * r / 1000.0, qPrintable(QString::number(loss)));
    }

    void isoTableOfAirAbsorption_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("dbPerKm");
        // Octave band n: exact midband frequency 1000 * 10^(3n/10) Hz.
        QTest::newRow("10 C 70 % 4 kHz") << 10.0 << 70.0 << 2 << 32.8;
        QTest::newRow("10 C 70 % 8 kHz") << 10.0 << 70.0 << 3 << 117.0;
        QTest::newRow("20 C 70 % 1 kHz") << 20.0 << 70.0 << 0 << 5.0;
        QTest::newRow("20 C 70 % 2 kHz") << 20.0 << 70.0 << 1 << 9.0;
        QTest::newRow("20 C 70 % 8 kHz") << 20.0 << 70.0 << 3 << 76.6;
        QTest::newRow("30 C 70 % 2 kHz") << 30.0 << 70.0 << 1 << 12.7;
        QTest::newRow("30 C 70 % 8 kHz") << 30.0 << 70.0 << 3 << 59.3;
        QTest::newRow("15 C 20 % 2 kHz") << 15.0 << 20.0 << 1 << 28.2;
        QTest::newRow("15 C 20 % 4 kHz") << 15.0 << 20.0 << 2 << 88.8;
        QTest::newRow("15 C 50 % 4 kHz") << 15.0 << 50.0 << 2 << 36.2;
        QTest::newRow("15 C 50 % 8 kHz") << 15.0 << 50.0 << 3 << 129.0;
        QTest::newRow("15 C 80 % 4 kHz") << 15.0 << 80.0 << 2 << 23.7;
        QTest::newRow("15 C 80 % 8 kHz") << 15.0 << 80.0 << 3 << 82.8;
    }
    void isoTableOfAirAbsorption()
    {
        QFETCH(double, celsius);
        QFETCH(double, humidity);
        QFETCH(int, band);
        QFETCH(double, dbPerKm);
        const double frequency = 1000.0 * std::pow(10.0, 0.3 * band);
        // The coefficient is in dB per metre; the factor 1000 brings it to the table's dB per
        // kilometre.
        const double alpha = AirAbsorption::Coefficient(frequency, celsius + 273.15, humidity, 1.0) * 1000.0;
        QVERIFY2(std::fabs(alpha - dbPerKm) < 0.01 * dbPerKm, qPrintable(QString::number(alpha)));
        // The per-thread cache answers the same at the application's pressure.
        QCOMPARE(AirAbsorption::CachedCoefficient(frequency, celsius + 273.15, humidity),
            AirAbsorption::Coefficient(frequency, celsius + 273.15, humidity));
    }

    void superpositionOfTwoSources_data()
    {
        QTest::addColumn<double>("pathDifferenceInWavelengths");
        QTest::addColumn<double>("expectedGainDb");
        QTest::newRow("equal paths: coherent +6.02 dB") << 0.0 << 6.0206;
        QTest::newRow("one wavelength: +6.02 dB") << 1.0 << 6.0206;
        // -200 is not a level to be met: a value below -100 tells the test to expect cancellation.
        QTest::newRow("half a wavelength: cancellation") << 0.5 << -200.0;
    }
    void superpositionOfTwoSources()
    {
        QFETCH(double, pathDifferenceInWavelengths);
        QFETCH(double, expectedGainDb);
        const double frequency = 1000.0;
        const double wavelength = m_services->GetProjectSettings()->GetSpeedOfSound() / frequency;
        const double r = 20.0;
        const Point listener(0.0, 0.0, 0.0);
        // The second source sits further away by the path difference on the
        // same line, and is driven louder so that both arrive equally strong.
        const double r2 = r + pathDifferenceInWavelengths * wavelength;
        const Source a = MakeSource(Point(r, 0.0, 0.0));
        Source b = MakeSource(Point(r2, 0.0, 0.0));
        // Makes up for the extra 1 / r loss. One wavelength is about 0.343 m, so r2 is 20.343 m,
        // the amplitude 1.017, and both sources arrive at 1 / 20.
        b.point->SetAmplitude(r2 / r);
        const Complex pa = Pressure(*a.point, listener, frequency);
        const Complex sum = pa + Pressure(*b.point, listener, frequency);
        const double gain = Db(sum.abs() / pa.abs());
        // Rounding decides how much is left of two opposite pressures, so cancellation is only
        // bounded from above, while the coherent sums are held to 1e-6 dB.
        if (expectedGainDb < -100.0)
            QVERIFY2(gain < -60.0, qPrintable(QString::number(gain)));
        else
            QVERIFY2(std::fabs(gain - expectedGainDb) < 1e-6, qPrintable(QString::number(gain)));
        // Energies add to +3.01 dB whatever the phases.
        const double energyGain =
            10.0 * std::log10((pa.abs2() + Pressure(*b.point, listener, frequency).abs2()) / pa.abs2());
        QVERIFY(std::fabs(energyGain - 3.0103) < 1e-4);
    }

    void aWeightingMatchesIecTable_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("aDb");
        QTest::addColumn<double>("cDb");
        // IEC 61672-1 nominal values; band n at the exact frequency
        // 1000 * 10^(n/10) Hz.
        const struct
        {
            int band;
            double a;
            double c;
        } rows[] = {{-20, -70.4, -14.3}, {-18, -56.7, -8.5}, {-16, -44.7, -4.4}, {-15, -39.4, -3.0}, {-12, -26.2, -0.8},
            {-10, -19.1, -0.3}, {-9, -16.1, -0.2}, {-7, -10.9, 0.0}, {-5, -6.6, 0.0}, {-3, -3.2, 0.0}, {-1, -0.8, 0.0},
            {0, 0.0, 0.0}, {2, 1.0, -0.1}, {3, 1.2, -0.2}, {5, 1.2, -0.5}, {6, 1.0, -0.8}, {8, -0.1, -2.0},
            {9, -1.1, -3.0}, {10, -2.5, -4.4}, {12, -6.6, -8.5}, {13, -9.3, -11.2}};
        // The tag shows the exact frequency rather than the nominal one: band 5 reads 3162.3 Hz.
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 Hz").arg(1000.0 * std::pow(10.0, row.band / 10.0), 0, 'f', 1)))
                << row.band << row.a << row.c;
    }
    void aWeightingMatchesIecTable()
    {
        QFETCH(int, band);
        QFETCH(double, aDb);
        QFETCH(double, cDb);
        const double frequency = 1000.0 * std::pow(10.0, band / 10.0);
        // The table is rounded to 0.1 dB.
        QVERIFY2(
            std::fabs(AWeightingDb(frequency) - aDb) <= 0.06, qPrintable(QString::number(AWeightingDb(frequency))));
        QVERIFY2(
            std::fabs(CWeightingDb(frequency) - cDb) <= 0.06, qPrintable(QString::number(CWeightingDb(frequency))));
    }

    void weightingVectorOverTheGrid()
    {
        const QVector<double> grid = GetFrequencyVector(24);
        const QVector<double> a = GetWeightingVector(grid, WeightingA);
        const QVector<double> c = GetWeightingVector(grid, WeightingC);
        QCOMPARE(a.size(), 249);
        // Index 140 of this grid is 1 kHz, where both curves are close to 1. Entry i lies at 1000
        // * 2^((i - 140) / 24) Hz, so index 0 is about 17.5 Hz. The entries are amplitude factors,
        // which is why Db() applies to them.
        QVERIFY(std::fabs(a.at(140) - 1.00002) < 5e-6);
        QVERIFY(std::fabs(Db(a.at(0)) + 53.89) < 0.01);
        QVERIFY(std::fabs(c.at(140) - 0.99979) < 5e-6);
        const QVector<double> linear = GetWeightingVector(grid.mid(0, 10), WeightingLinear);
        // Linear mode doesn't answer with ones: ten points are expected to give 0.1 each.
        QCOMPARE(linear, QVector<double>(10, 0.1));
        // Has to come before the call that warns. The text must match exactly, and the test fails
        // if the warning doesn't appear. The unsupported mode then yields zeros, one per grid
        // point.
        QTest::ignoreMessage(QtWarningMsg, "GetWeightingVector: mode not supported 3");
        QCOMPARE(GetWeightingVector(grid.mid(0, 4), 3), QVector<double>(4, 0.0));
    }

    void broadbandLevels()
    {
        const QVector<double> grid = GetFrequencyVector(24);
        QCOMPARE(GetBroadbandLevels(grid, BroadbandSignalPinkNoise), QVector<double>(249, 1.0 / 249.0));
        // Given just three grid points, the programme signal still returns its full 249 shares,
        // whereas the unsupported mode below follows the size of the grid.
        const QVector<double> programme = GetBroadbandLevels(grid.mid(0, 3), BroadbandSignalIec60268);
        QCOMPARE(programme.size(), 249);
        double total = 0.0;
        for (double share : programme)
            total += share;
        // The shares add up to slightly less than one, so a mean over them has to be divided by
        // their sum, as the flat response test does.
        QVERIFY(std::fabs(total - 0.999991) < 1e-9);
        QCOMPARE(programme.at(140), 0.006852);
        QTest::ignoreMessage(QtWarningMsg, "GetBroadbandLevels: mode not supported 3");
        QCOMPARE(GetBroadbandLevels(grid.mid(0, 5), 3), QVector<double>(5, 0.0));
    }

    // A flat response |c| over the 32 bands reads |c|² unweighted, and
    // weighted lower by the energy mean of the curve over the signal's bands.
    void broadbandWeightingOfAFlatResponse_data()
    {
        // A double because a signal need not be a whole number, as the last row shows.
        QTest::addColumn<double>("signal");
        QTest::addColumn<int>("weighting");
        QTest::newRow("pink, linear") << -1.0 << int(WeightingLinear);
        QTest::newRow("pink, A") << -1.0 << int(WeightingA);
        QTest::newRow("pink, C") << -1.0 << int(WeightingC);
        QTest::newRow("IEC 60268, linear") << -2.0 << int(WeightingLinear);
        QTest::newRow("IEC 60268, A") << -2.0 << int(WeightingA);
        QTest::newRow("IEC 60268 as -2.3, C") << -2.3 << int(WeightingC);
    }
    void broadbandWeightingOfAFlatResponse()
    {
        QFETCH(double, signal);
        QFETCH(int, weighting);
        const double c = 0.37;
        // The response is purely imaginary, so a result that used the real part alone would be
        // zero. The unweighted mean square is 0.37² = 0.1369.
        const double meanSquare =
            BroadbandWeights::ForGrid(signal, weighting).MeanSquare([&](double) { return Complex(0.0, c); });

        // Independent: IEC 61672 closed forms with the standard's exact poles
        // and normalisations, over the 32 band frequencies.
        const auto iecDb = [&](double f) {
            // The four pole frequencies in hertz. The constants added at the end, 2.000 and 0.062
            // dB, bring the curves to 0 dB at 1 kHz. Note that f2s is the square of f, not of f2.
            const double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217;
            const double f2s = f * f;
            if (weighting == WeightingA)
                return 20.0
                    * std::log10(f4 * f4 * f2s * f2s
                        / ((f2s + f1 * f1) * std::sqrt((f2s + f2 * f2) * (f2s + f3 * f3)) * (f2s + f4 * f4)))
                    + 2.000;
            if (weighting == WeightingC)
                return 20.0 * std::log10(f4 * f4 * f2s / ((f2s + f1 * f1) * (f2s + f4 * f4))) + 0.062;
            return 0.0;
        };
        // The cast truncates towards zero, so the row with -2.3 is expected to use the same shares
        // as -2.
        const QVector<double> shares = GetBroadbandLevels(GetFrequencyVector(24), int(signal));
        double weighted = 0.0;
        double total = 0.0;
        for (int m = 0; m < 32; ++m)
        {
            // Band m is grid entry 8 * m: m = 0 is about 17.5 Hz and m = 31 about 22.6 kHz, entry
            // 248 and the last of the 249. The bands lie a third of an octave apart, with 1 kHz
            // midway between bands 17 and 18.
            const double f = 1000.0 * std::pow(2.0, (m - 17.5) / 3.0);
            weighted += shares.at(8 * m) * std::pow(10.0, iecDb(f) / 10.0);
            total += shares.at(8 * m);
        }
        // Dividing by the sum of the 32 shares used makes this a true mean. With linear weighting
        // both sums are equal and c² is left.
        const double expected = c * c * weighted / total;
        const double errorDb = 10.0 * std::log10(meanSquare / expected);
        QVERIFY2(std::fabs(errorDb) < 0.02, qPrintable(QStringLiteral("off by %1 dB").arg(errorDb)));
        // Without weighting the result must be c² to rounding. The weighted curves rise above 0 dB
        // at some frequencies at most, so their mean over the bands has to stay below c².
        if (weighting == WeightingLinear)
            QVERIFY(std::fabs(meanSquare - c * c) < 1e-15);
        else
            QVERIFY(meanSquare < c * c);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAcousticPhysics)
#include "tst_acousticphysics.moc"
