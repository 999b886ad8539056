#include "Acoustics/Controller/Trigonometry.h"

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

QTEST_APPLESS_MAIN(TestTrigonometry)
#include "tst_trigonometry.moc"
