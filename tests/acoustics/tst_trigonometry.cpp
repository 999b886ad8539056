#include "Acoustics/Controller/AirAbsorption.h"
#include "Acoustics/Controller/Trigonometry.h"
#include "../support/KernelBuilds.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

namespace
{
// Distance of a value from the reference in units in the last place of the
// reference.
double UnitsInLastPlace(double value, double reference)
{
    if (value == reference)
        return 0.0;
    if (!std::isfinite(value) || !std::isfinite(reference))
        return std::numeric_limits<double>::infinity();
    const double unit = std::fabs(std::nextafter(reference, std::numeric_limits<double>::infinity()) - reference);
    return std::fabs(value - reference) / unit;
}

bool SameIncludingSign(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}
} // namespace

class TestTrigonometry : public QObject
{
    Q_OBJECT

private slots:
    void arcTangentWithinTwoUnitsOfTheLibrary_data();
    void arcTangentWithinTwoUnitsOfTheLibrary();
    void arcTangentKeepsTheLibrarysSpecialCases();
    void sineAndCosineWithinTwoUnitsOfTheLibrary_data();
    void sineAndCosineWithinTwoUnitsOfTheLibrary();
    void sineAndCosineOfSpecialAngles();
    void chainFormsWithinTheirBounds_data();
    void chainFormsWithinTheirBounds();
    void chainFormsAtTheEndsOfTheirRanges();
    void kernelsFuseWhereTheProcessorDoes();
};

void TestTrigonometry::arcTangentWithinTwoUnitsOfTheLibrary_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("decades");
    QTest::newRow("unit square") << 1.0 << 0;
    QTest::newRow("metres of a venue") << 200.0 << 0;
    QTest::newRow("wide ratios") << 1.0 << 12;
}

void TestTrigonometry::arcTangentWithinTwoUnitsOfTheLibrary()
{
    QFETCH(double, scale);
    QFETCH(int, decades);
    double worst = 0.0;
    // A dense grid through every quadrant and every reduction interval.
    constexpr int Side = 801;
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j)
        {
            const double y = scale * (i - Side / 2) / (Side / 2);
            const double x = scale * (j - Side / 2) / (Side / 2);
            worst = std::max(worst, UnitsInLastPlace(Trigonometry::ArcTangent2(y, x), std::atan2(y, x)));
        }
    std::mt19937_64 generator(20261219);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 500000; ++n)
    {
        const double y = scale * unit(generator) * std::pow(10.0, decades * unit(generator));
        const double x = scale * unit(generator) * std::pow(10.0, decades * unit(generator));
        worst = std::max(worst, UnitsInLastPlace(Trigonometry::ArcTangent2(y, x), std::atan2(y, x)));
    }
    // The reduction points themselves, and their neighbours.
    for (double ratio : {0.4375, 0.6875, 1.1875, 2.4375, 0.5, 1.0, 1.5})
        for (double r : {std::nextafter(ratio, 0.0), ratio, std::nextafter(ratio, 4.0)})
            for (double sx : {1.0, -1.0})
                for (double sy : {1.0, -1.0})
                    worst = std::max(
                        worst, UnitsInLastPlace(Trigonometry::ArcTangent2(sy * r, sx), std::atan2(sy * r, sx)));
    QVERIFY2(worst <= 2.0, qPrintable(QString::number(worst)));
}

void TestTrigonometry::arcTangentKeepsTheLibrarysSpecialCases()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 1.0e-310, -1.0e-310, 1.0e308, -1.0e308, inf, -inf, nan};
    for (double y : values)
        for (double x : values)
            QVERIFY2(SameIncludingSign(Trigonometry::ArcTangent2(y, x), std::atan2(y, x)),
                qPrintable(QStringLiteral("atan2(%1, %2)").arg(y).arg(x)));
    // Directions straight ahead, aside and behind, as a source sees them.
    QCOMPARE(Trigonometry::ArcTangent2(1.0, 1.0), std::atan2(1.0, 1.0));
    QCOMPARE(Trigonometry::ArcTangent2(1.0, -1.0), std::atan2(1.0, -1.0));
}

void TestTrigonometry::sineAndCosineWithinTwoUnitsOfTheLibrary_data()
{
    QTest::addColumn<double>("range");
    QTest::newRow("one turn") << 7.0;
    // k r for 20 kHz over 200 m at 343 m/s, and a delay phase beyond it.
    QTest::newRow("phase over a venue") << 2.0 * 3.14159265358979323846 * 20000.0 * 200.0 / 343.0;
    QTest::newRow("long delays") << 1.6e6;
    QTest::newRow("beyond the reduction") << 1.0e9;
}

void TestTrigonometry::sineAndCosineWithinTwoUnitsOfTheLibrary()
{
    QFETCH(double, range);
    double worstSine = 0.0;
    double worstCosine = 0.0;
    const auto check = [&](double angle) {
        double sine = 0.0;
        double cosine = 0.0;
        Trigonometry::SineAndCosine(angle, sine, cosine);
        worstSine = std::max(worstSine, UnitsInLastPlace(sine, std::sin(angle)));
        worstCosine = std::max(worstCosine, UnitsInLastPlace(cosine, std::cos(angle)));
    };
    constexpr int Steps = 400000;
    for (int n = -Steps; n <= Steps; ++n)
        check(range * n / Steps);
    std::mt19937_64 generator(343);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 400000; ++n)
        check(range * unit(generator));
    // Next to multiples of pi/2, where the reduction cancels most bits.
    for (int m = -2000; m <= 2000; ++m)
    {
        const double near = std::min(range, 1.6e6) * m / 2000.0;
        const double multiple = std::nearbyint(near / (0.5 * 3.14159265358979323846)) * 0.5 * 3.14159265358979323846;
        for (double a = std::nextafter(multiple, -1.0e10), i = 0; i < 3; ++i, a = std::nextafter(a, 1.0e10))
            check(a);
    }
    QVERIFY2(worstSine <= 2.0, qPrintable(QString::number(worstSine)));
    QVERIFY2(worstCosine <= 2.0, qPrintable(QString::number(worstCosine)));
}

void TestTrigonometry::sineAndCosineOfSpecialAngles()
{
    double sine = 1.0;
    double cosine = 0.0;
    Trigonometry::SineAndCosine(0.0, sine, cosine);
    QCOMPARE(sine, 0.0);
    QCOMPARE(cosine, 1.0);
    Trigonometry::SineAndCosine(-0.0, sine, cosine);
    QVERIFY(SameIncludingSign(sine, -0.0));
    for (double special : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    {
        Trigonometry::SineAndCosine(special, sine, cosine);
        QVERIFY(std::isnan(sine));
        QVERIFY(std::isnan(cosine));
    }
    // sin(pi/6) = 1/2 and cos(pi/3) = 1/2 to within the rounding of pi.
    Trigonometry::SineAndCosine(3.14159265358979323846 / 6.0, sine, cosine);
    QVERIFY(std::fabs(sine - 0.5) < 1e-16);
    QVERIFY(std::fabs(cosine - std::sqrt(3.0) / 2.0) < 2e-16);
}

// The chain's forms, over the arguments the SPL chain gives them: the ways
// from a source point to a listening point in the source's axes (metres,
// any sign, ratios of many decades on and near the axes), the path phases
// below the limit beyond which the chain calls SineAndCosine, and the air's
// attenuation exponents, never above 0.
enum ChainForm
{
    ChainArcTangent,
    ChainSineCosine,
    ChainExponential
};

void TestTrigonometry::chainFormsWithinTheirBounds_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("decades");
    QTest::addColumn<bool>("fused");
    // Each form as the builds with fused multiply-adds take it and as the
    // baseline's does.
    for (const bool fused : {false, true})
    {
        const char* const build = fused ? ", fused" : "";
        QTest::addRow("arc tangent, ways over a venue%s", build) << int(ChainArcTangent) << 200.0 << 0 << fused;
        QTest::addRow("arc tangent, millimetres%s", build) << int(ChainArcTangent) << 1.0e-3 << 0 << fused;
        QTest::addRow("arc tangent, near the axes%s", build) << int(ChainArcTangent) << 50.0 << 12 << fused;
        QTest::addRow("sine and cosine, one turn%s", build) << int(ChainSineCosine) << 7.0 << 0 << fused;
        // k r for 20 kHz over 500 m at 343 m/s.
        QTest::addRow("sine and cosine, phase over a venue%s", build)
            << int(ChainSineCosine) << 2.0 * 3.14159265358979323846 * 20000.0 * 500.0 / 343.0 << 0 << fused;
        QTest::addRow("sine and cosine, to the limit%s", build)
            << int(ChainSineCosine) << std::nextafter(Trigonometry::SineAndCosineLaneLimit, 0.0) << 0 << fused;
        // 1 dB/m over 400 m, in nepers of amplitude.
        QTest::addRow("exponential, the air of a venue%s", build) << int(ChainExponential) << 46.0 << 0 << fused;
        QTest::addRow("exponential, to the lower end%s", build)
            << int(ChainExponential) << -Trigonometry::ChainExponentialLower << 0 << fused;
    }
}

namespace
{
// The largest error of form over random arguments of the scale.
template <bool Fused>
double WorstOfChainForm(int form, double scale, int decades)
{
    std::mt19937_64 generator(5905);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    double worst = 0.0;
    for (int n = 0; n < 400000; ++n)
    {
        const double a = scale * unit(generator) * std::pow(10.0, decades * unit(generator));
        const double b = scale * unit(generator);
        if (form == ChainArcTangent)
        {
            worst = std::max(worst, std::fabs(Trigonometry::ChainArcTangent2Lane<Fused>(a, b) - std::atan2(a, b)));
            worst = std::max(worst, std::fabs(Trigonometry::ChainArcTangent2Lane<Fused>(b, a) - std::atan2(b, a)));
        }
        else if (form == ChainSineCosine)
        {
            double sine = 0.0;
            double cosine = 0.0;
            Trigonometry::ChainSineAndCosineLane<Fused>(b, sine, cosine);
            worst = std::max({worst, std::fabs(sine - std::sin(b)), std::fabs(cosine - std::cos(b))});
        }
        else
        {
            const double x = -std::fabs(b);
            worst = std::max(worst, UnitsInLastPlace(Trigonometry::ChainExponentialLane<Fused>(x), std::exp(x)));
        }
    }
    return worst;
}
} // namespace

void TestTrigonometry::chainFormsWithinTheirBounds()
{
    QFETCH(int, form);
    QFETCH(double, scale);
    QFETCH(int, decades);
    QFETCH(bool, fused);
    const double worst =
        fused ? WorstOfChainForm<true>(form, scale, decades) : WorstOfChainForm<false>(form, scale, decades);
    const double bound = form == ChainArcTangent ? Trigonometry::ChainArcTangentBound
        : form == ChainSineCosine                ? Trigonometry::ChainSineCosineBound
                                                 : 1.0;
    QVERIFY2(worst <= bound, qPrintable(QStringLiteral("%1 beyond %2").arg(worst).arg(bound)));
}

namespace
{
template <bool Fused>
void CheckChainFormsAtTheEnds()
{
    // On a source's centre and on its axes the ways have zeros of either
    // sign; the angles must be the library's, signs included.
    for (double y : {0.0, -0.0, 2.0, -2.0})
        for (double x : {0.0, -0.0, 3.0, -3.0})
            QVERIFY2(SameIncludingSign(Trigonometry::ChainArcTangent2Lane<Fused>(y, x), std::atan2(y, x)),
                qPrintable(QStringLiteral("atan2(%1, %2)").arg(y).arg(x)));
    // Each octant's edge, where the form changes its reduction.
    for (double ratio : {0.41421356237309503, 1.0, 2.414213562373095})
        for (double r : {std::nextafter(ratio, 0.0), ratio, std::nextafter(ratio, 4.0)})
            QVERIFY(std::fabs(Trigonometry::ChainArcTangent2Lane<Fused>(r, 1.0) - std::atan2(r, 1.0))
                <= Trigonometry::ChainArcTangentBound);
    QCOMPARE(Trigonometry::ChainExponentialLane<Fused>(0.0), 1.0);
    QCOMPARE(Trigonometry::ChainExponentialLane<Fused>(Trigonometry::ChainExponentialLower),
        std::exp(Trigonometry::ChainExponentialLower));
    QCOMPARE(Trigonometry::ChainExponentialLane<Fused>(-745.0), 0.0);
    QCOMPARE(Trigonometry::ChainExponentialLane<Fused>(-1.0e6), 0.0);
}
} // namespace

void TestTrigonometry::chainFormsAtTheEndsOfTheirRanges()
{
    CheckChainFormsAtTheEnds<false>();
    if (QTest::currentTestFailed())
        return;
    CheckChainFormsAtTheEnds<true>();
    if (QTest::currentTestFailed())
        return;
    // The exponents are -alpha r: the air's coefficient must never be
    // negative, over the audio band and the weather a project allows.
    for (double frequency = 10.0; frequency <= 40000.0; frequency *= 1.1)
        for (double kelvin : {233.15, 273.15, 293.15, 323.15})
            for (double humidity : {0.0, 1.0, 50.0, 100.0})
                QVERIFY2(AirAbsorption::Coefficient(frequency, kelvin, humidity) >= 0.0,
                    qPrintable(QStringLiteral("%1 Hz, %2 K, %3 %").arg(frequency).arg(kelvin).arg(humidity)));
}

void TestTrigonometry::kernelsFuseWhereTheProcessorDoes()
{
    // The loader takes the AVX-512 build where the processor has AVX-512 F
    // and the x86-64-v3 build where it has that level: both with fused
    // multiply-adds in hardware, the baseline's without.
    const TestSupport::KernelBuildsFuse processor = TestSupport::ProcessorsKernelBuildsFuse();
    QCOMPARE(VectorKernelsFuse(), processor.vector);
    QCOMPARE(NarrowKernelsFuse(), processor.narrow);
    // And the fused form takes one rounding where the plain one takes two:
    // for a = 1 + 2^-30 the exact a a - (1 + 2^-29) is 2^-60, which the
    // rounded product loses; and the chain's forms then give other bits
    // for some arguments.
    volatile double a = 1.0 + 0x1p-30;
    volatile double c = -(1.0 + 0x1p-29);
    // Exact comparisons: QCOMPARE takes any two values near 0 as equal.
    QVERIFY(Trigonometry::Detail::MultiplyAdd<true>(a, a, c) == 0x1p-60);
    QVERIFY(Trigonometry::Detail::MultiplyAdd<false>(a, a, c) == 0.0);
    std::mt19937_64 generator(5905);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int exponentials = 0;
    for (int n = 0; n < 100000; ++n)
    {
        const double x = -50.0 * std::fabs(unit(generator));
        exponentials += Trigonometry::ChainExponentialLane<true>(x) != Trigonometry::ChainExponentialLane<false>(x);
    }
    QVERIFY2(exponentials > 0, "the fused exponential gives the plain one's bits everywhere");
}

QTEST_APPLESS_MAIN(TestTrigonometry)
#include "tst_trigonometry.moc"
