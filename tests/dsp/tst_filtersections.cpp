/*
 * Checks the frequency grids and the response that GenerateFilter computes for a single filter
 * section. Sections are described by a type number from 0 to 15, a corner frequency, a Q and a
 * gain in dB, and the results are compared with analogue prototypes in s = j f / fp, where s = j
 * is the corner. Three kinds of check support each other: whole prototypes at several frequencies,
 * single magnitudes and phases known from theory, and the rule that a cut undoes the equal boost.
 * The rest covers 0 Hz, sections that cannot be used, and empty input. The tests share no state,
 * so their order does not matter.
 */
#include "Devices/Data/FrequencyVector.h"

#include <QtTest>

#include <cmath>
#include <complex>

using StdComplex = std::complex<double>;

namespace
{

// Coefficients of a second-order rational function in s: n0 + n1 s + n2 s^2
// over d0 + d1 s + d2 s^2.
struct Rational
{
    double n0, n1, n2, d0, d1, d2;

    // At s = 0 just n0 / d0 remains, which is the value at 0 Hz.
    StdComplex At(StdComplex s) const { return (n0 + n1 * s + n2 * s * s) / (d0 + d1 * s + d2 * s * s); }
    Rational Inverse() const { return {d0, d1, d2, n0, n1, n2}; }
};

// Amplitude ratio, not power ratio: 20 dB gives 10 and 6 dB gives about 1.995.
double Linear(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

// Brings the project's complex type into std::complex, so that the expected values can be worked
// out with standard arithmetic.
StdComplex ToStd(const Complex& value)
{
    return StdComplex(value.real(), value.imag());
}

// Packs one section under the keys that GenerateFilter reads. Values a type does not use are still
// passed, usually as 0.
QMap<QString, QVariant> Section(int type, double fp, double q, double gainDb)
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("fp"), fp}, {QStringLiteral("Q"), q},
        {QStringLiteral("G"), gainDb}};
}

// The tolerance is relative above magnitude 1 and absolute below it. With 1e-9, an expected 2
// allows 2e-9, while an expected 0 still allows 1e-9, which a purely relative test would not.
bool Near(StdComplex actual, StdComplex expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::max(1.0, std::abs(expected));
}

} // namespace

// Has to stand at global scope, since the macro specialises a Qt template; it lets Rational serve
// as a test column.
Q_DECLARE_METATYPE(Rational)

class TestFilterSections : public QObject
{
    Q_OBJECT

private slots:
    void frequencyGrid24();
    void frequencyGrid3();
    void unsupportedGridIsEmpty();

    void sectionMatchesPrototype_data();
    void sectionMatchesPrototype();
    void namedResponses_data();
    void namedResponses();
    void cutIsReciprocalOfBoost_data();
    void cutIsReciprocalOfBoost();
    void valueAtZeroHertz_data();
    void valueAtZeroHertz();
    void unusableSectionHasNoEffect_data();
    void unusableSectionHasNoEffect();
    void emptyFrequencyVectorGivesEmptyResponse();
};

// The grid follows 1000 * 2^((i - 140) / 24). Index 0 gives 17.538 Hz, and index 248 lies 108
// steps or 4.5 octaves above the reference, at 22627.417 Hz.
void TestFilterSections::frequencyGrid24()
{
    const QVector<double> grid = GetFrequencyVector(24);
    QCOMPARE(grid.size(), 249);
    QVERIFY(std::fabs(grid.first() - 17.538) < 5e-4);
    QCOMPARE(grid.at(FrequencyVector24ReferenceIndex), 1000.0);
    QVERIFY(std::fabs(grid.last() - 22627.417) < 5e-4);
    // 500 Hz one octave below, 2000 Hz one above.
    QVERIFY(std::fabs(grid.at(116) - 500.0) < 1e-9);
    QVERIFY(std::fabs(grid.at(164) - 2000.0) < 1e-9);
    // Neighbours differ by a constant factor of about 1.0293, so a single wrong point inside the
    // grid would show up here.
    for (int i = 1; i < grid.size(); ++i)
        QVERIFY(std::fabs(grid.at(i) / grid.at(i - 1) - std::exp2(1.0 / 24.0)) < 1e-12);
}

void TestFilterSections::frequencyGrid3()
{
    // These points are rounded values and not exact thirds of an octave: 28 exact steps up from 32
    // Hz would end near 20640 Hz, not at 20000 Hz. The list has 163 and 1630, where one might
    // expect 160.
    const QVector<double> grid = GetFrequencyVector(3);
    QCOMPARE(grid.size(), 29);
    QCOMPARE(grid.first(), 32.0);
    QCOMPARE(grid.last(), 20000.0);
    QVERIFY(grid.contains(163.0));
    QVERIFY(grid.contains(1630.0));
    QVERIFY(!grid.contains(160.0));
}

void TestFilterSections::unsupportedGridIsEmpty()
{
    QTest::ignoreMessage(QtWarningMsg, "frequency vector not supported");
    QVERIFY(GetFrequencyVector(12).isEmpty());
}

// Each row pairs a section with its normalised prototype, the coefficients being listed from the
// constant term upwards. For shelves and peaks, a boost puts the gain in the numerator, and a cut
// puts the gain of the opposite sign in the denominator. That keeps the two exact reciprocals of
// each other.
void TestFilterSections::sectionMatchesPrototype_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("fp");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<Rational>("expected");

    const double butterworth = 1.0 / std::sqrt(2.0);
    // Kept as positive-dB factors even for the cut rows, where they are used as divisors.
    const double boost = Linear(3.7);
    const double shelf = Linear(6.0);
    const double cut = Linear(4.0);

    QTest::newRow("gain +6 dB") << 0 << 0.0 << 0.0 << 6.0 << Rational{Linear(6.0), 0, 0, 1, 0, 0};
    // The factor is written out instead of calling Linear, so a lost sign could not cancel out on
    // both sides.
    QTest::newRow("gain -6 dB keeps its sign") << 0 << 0.0 << 0.0 << -6.0 << Rational{0.501187233627, 0, 0, 1, 0, 0};
    QTest::newRow("first-order low-pass") << 1 << 250.0 << 0.0 << 0.0 << Rational{1, 0, 0, 1, 1, 0};
    QTest::newRow("Butterworth low-pass")
        << 2 << 250.0 << butterworth << 0.0 << Rational{1, 0, 0, 1, 1 / butterworth, 1};
    QTest::newRow("first-order high-pass") << 3 << 80.0 << 0.0 << 0.0 << Rational{0, 1, 0, 1, 1, 0};
    // With Q = 0.5 the denominator 1 + 2s + s^2 is (1 + s)^2, two equal first-order stages in a
    // row.
    QTest::newRow("Linkwitz-Riley high-pass") << 4 << 80.0 << 0.5 << 0.0 << Rational{0, 0, 1, 1, 2, 1};
    QTest::newRow("first-order all-pass") << 5 << 1000.0 << 0.0 << 0.0 << Rational{1, -1, 0, 1, 1, 0};
    QTest::newRow("second-order all-pass") << 6 << 1000.0 << 0.7 << 0.0 << Rational{1, -1 / 0.7, 1, 1, 1 / 0.7, 1};
    // The s term is 1 / Q in both numerator and denominator, so at s = j the ratio is 0.5j / 0.5j
    // = 1 and the peak stays at 0 dB for any Q.
    QTest::newRow("band-pass") << 7 << 2000.0 << 2.0 << 0.0 << Rational{0, 0.5, 0, 1, 0.5, 1};
    // At s = j the terms 1 and s^2 cancel, leaving (boost / 3.6) / (1 / 3.6) = boost. Q sets the
    // width and leaves the peak gain untouched.
    QTest::newRow("peaking boost") << 8 << 247.0 << 3.6 << 3.7 << Rational{1, boost / 3.6, 1, 1, 1 / 3.6, 1};
    QTest::newRow("peaking cut") << 8 << 247.0 << 3.6 << -3.7 << Rational{1, 1 / 3.6, 1, 1, boost / 3.6, 1};
    QTest::newRow("first-order low shelf boost") << 9 << 60.0 << 0.0 << 6.0 << Rational{shelf, 1, 0, 1, 1, 0};
    QTest::newRow("first-order low shelf cut") << 9 << 60.0 << 0.0 << -6.0 << Rational{1, 1, 0, shelf, 1, 0};
    // Types 10 and 12 scale the middle term on the gain side by the square root of the gain. Types
    // 13 and 14 keep plain 1 / Q on both sides, which is what tells the two shelf families apart.
    QTest::newRow("second-order low shelf boost")
        << 10 << 60.0 << 0.8 << 6.0 << Rational{shelf, std::sqrt(shelf) / 0.8, 1, 1, 1 / 0.8, 1};
    // High shelves carry the gain on the highest power of s, so it takes effect far above the
    // corner and vanishes at 0 Hz.
    QTest::newRow("first-order high shelf boost") << 11 << 8000.0 << 0.0 << 6.0 << Rational{1, shelf, 0, 1, 1, 0};
    QTest::newRow("second-order high shelf cut")
        << 12 << 8000.0 << 0.6 << -4.0 << Rational{1, 1 / 0.6, 1, 1, std::sqrt(cut) / 0.6, cut};
    QTest::newRow("resonant low shelf boost")
        << 13 << 100.0 << 1.2 << 6.0 << Rational{shelf, 1 / 1.2, 1, 1, 1 / 1.2, 1};
    QTest::newRow("resonant high shelf cut") << 14 << 5000.0 << 0.9 << -4.0 << Rational{1, 1 / 0.9, 1, 1, 1 / 0.9, cut};
    QTest::newRow("notch") << 15 << 3000.0 << 4.0 << 0.0 << Rational{1, 0, 1, 1, 0.25, 1};
}

void TestFilterSections::sectionMatchesPrototype()
{
    QFETCH(int, type);
    QFETCH(double, fp);
    QFETCH(double, q);
    QFETCH(double, gainDb);
    QFETCH(Rational, expected);

    // Plain gain rows have no corner, so 1000 Hz stands in to spread the test points. The points
    // run from a decade below the corner to a decade above, plus both ends of the 24-per-octave
    // grid.
    const double corner = fp > 0.0 ? fp : 1000.0;
    const QVector<double> frequencies{
        17.538, 0.1 * corner, 0.5 * corner, corner, 2.0 * corner, 10.0 * corner, 22627.417};
    const QVector<Complex> response = GenerateFilter(frequencies, Section(type, fp, q, gainDb));
    QCOMPARE(response.size(), frequencies.size());
    for (int i = 0; i < frequencies.size(); ++i)
    {
        // Without a corner, s is held at 0 to avoid dividing by zero. The prototype then reduces
        // to n0 / d0, which is the whole of a plain gain.
        const StdComplex s(0.0, fp > 0.0 ? frequencies[i] / fp : 0.0);
        const StdComplex want = expected.At(s);
        QVERIFY2(Near(ToStd(response[i]), want, 1e-9),
            qPrintable(QStringLiteral("at %1 Hz: (%2, %3), expected (%4, %5)")
                           .arg(frequencies[i])
                           .arg(response[i].real())
                           .arg(response[i].imag())
                           .arg(want.real())
                           .arg(want.imag())));
    }
}

// Spot values that follow from filter theory without the Rational prototypes, so a mistake in a
// prototype row cannot hide the same mistake in the code under test.
void TestFilterSections::namedResponses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("fp");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("magnitude");
    // Degrees; NaN where only the magnitude is asked for.
    QTest::addColumn<double>("phase");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double halfPower = 1.0 / std::sqrt(2.0);
    const double butterworth = 1.0 / std::sqrt(2.0);

    QTest::newRow("first-order low-pass -3 dB and -45 deg at fp")
        << 1 << 500.0 << 0.0 << 0.0 << 500.0 << halfPower << -45.0;
    QTest::newRow("first-order high-pass -3 dB and +45 deg at fp")
        << 3 << 500.0 << 0.0 << 0.0 << 500.0 << halfPower << 45.0;
    QTest::newRow("Butterworth low-pass -3 dB at fp")
        << 2 << 500.0 << butterworth << 0.0 << 500.0 << halfPower << -90.0;
    QTest::newRow("Butterworth high-pass -3 dB at fp")
        << 4 << 500.0 << butterworth << 0.0 << 500.0 << halfPower << 90.0;
    QTest::newRow("Linkwitz-Riley low-pass -6 dB at fp") << 2 << 500.0 << 0.5 << 0.0 << 500.0 << 0.5 << -90.0;
    QTest::newRow("Linkwitz-Riley high-pass -6 dB at fp") << 4 << 500.0 << 0.5 << 0.0 << 500.0 << 0.5 << 90.0;
    // The exact magnitude is 1 / sqrt(1 + 10^4) = 0.0099995, about 5e-7 below the 0.01 stated
    // here, which fits inside the tolerance of 1e-6.
    QTest::newRow("Butterworth low-pass -40 dB a decade above")
        << 2 << 100.0 << butterworth << 0.0 << 1000.0 << 0.01 << nan;
    QTest::newRow("first-order all-pass -90 deg at fp") << 5 << 1000.0 << 0.0 << 0.0 << 1000.0 << 1.0 << -90.0;
    // A first-order all-pass (1 - s) / (1 + s) turns by -2 atan(f / fp): at 37 Hz that is about
    // -4.24 degrees.
    QTest::newRow("first-order all-pass unit magnitude below fp")
        << 5 << 1000.0 << 0.0 << 0.0 << 37.0 << 1.0 << -2.0 * std::atan(0.037) * 180.0 / M_PI;
    QTest::newRow("first-order all-pass unit magnitude above fp")
        << 5 << 1000.0 << 0.0 << 0.0 << 15000.0 << 1.0 << -2.0 * std::atan(15.0) * 180.0 / M_PI;
    QTest::newRow("second-order all-pass -180 deg at fp") << 6 << 1000.0 << 0.7 << 0.0 << 1000.0 << 1.0 << 180.0;
    QTest::newRow("second-order all-pass unit magnitude off fp") << 6 << 1000.0 << 0.7 << 0.0 << 333.0 << 1.0 << nan;
    QTest::newRow("band-pass 0 dB at fp") << 7 << 2000.0 << 3.0 << 0.0 << 2000.0 << 1.0 << 0.0;
    QTest::newRow("peaking boost reaches its gain at fp") << 8 << 247.0 << 3.6 << 3.7 << 247.0 << Linear(3.7) << 0.0;
    QTest::newRow("peaking cut reaches its gain at fp") << 8 << 247.0 << 3.6 << -3.7 << 247.0 << Linear(-3.7) << 0.0;
    QTest::newRow("peaking with 0 dB is flat") << 8 << 247.0 << 3.6 << 0.0 << 300.0 << 1.0 << 0.0;
    // A value of zero has no direction, so no phase may be given here; the check would divide zero
    // by zero.
    QTest::newRow("notch is zero at fp") << 15 << 3000.0 << 4.0 << 0.0 << 3000.0 << 0.0 << nan;
    QTest::newRow("notch is flat far below fp") << 15 << 3000.0 << 4.0 << 0.0 << 3.0 << 1.0 << nan;
    // Far from the corner means a factor of 10^4 for the shelves. The remaining magnitude error is
    // of the order of 1e-8, well under the tolerance.
    QTest::newRow("first-order low shelf: its gain far below fp")
        << 9 << 60.0 << 0.0 << 6.0 << 0.006 << Linear(6.0) << nan;
    QTest::newRow("first-order low shelf: flat far above fp") << 9 << 60.0 << 0.0 << 6.0 << 600000.0 << 1.0 << nan;
    QTest::newRow("second-order low shelf cut: its gain far below fp")
        << 10 << 60.0 << 0.7 << -6.0 << 0.006 << Linear(-6.0) << nan;
    QTest::newRow("second-order low shelf: flat far above fp") << 10 << 60.0 << 0.7 << 6.0 << 600000.0 << 1.0 << nan;
    QTest::newRow("first-order high shelf: its gain far above fp")
        << 11 << 8000.0 << 0.0 << 6.0 << 8e7 << Linear(6.0) << nan;
    QTest::newRow("first-order high shelf: flat far below fp") << 11 << 8000.0 << 0.0 << 6.0 << 0.8 << 1.0 << nan;
    QTest::newRow("second-order high shelf cut: its gain far above fp")
        << 12 << 8000.0 << 0.7 << -4.0 << 8e7 << Linear(-4.0) << nan;
    QTest::newRow("second-order high shelf: flat far below fp") << 12 << 8000.0 << 0.7 << 6.0 << 0.8 << 1.0 << nan;
    QTest::newRow("resonant low shelf: its gain far below fp")
        << 13 << 100.0 << 1.2 << 5.0 << 0.01 << Linear(5.0) << nan;
    QTest::newRow("resonant low shelf: flat far above fp") << 13 << 100.0 << 1.2 << 5.0 << 1e6 << 1.0 << nan;
    QTest::newRow("resonant high shelf: its gain far above fp")
        << 14 << 5000.0 << 0.9 << 5.0 << 5e7 << Linear(5.0) << nan;
    QTest::newRow("resonant high shelf: flat far below fp") << 14 << 5000.0 << 0.9 << 5.0 << 0.5 << 1.0 << nan;
}

void TestFilterSections::namedResponses()
{
    QFETCH(int, type);
    QFETCH(double, fp);
    QFETCH(double, q);
    QFETCH(double, gainDb);
    QFETCH(double, frequency);
    QFETCH(double, magnitude);
    QFETCH(double, phase);

    // Uses value(0) and not an index, so an empty response cannot cause a read past its end.
    const Complex value = GenerateFilter({frequency}, Section(type, fp, q, gainDb)).value(0);
    QVERIFY2(std::fabs(value.abs() - magnitude) <= 1e-6 * std::max(1.0, magnitude),
        qPrintable(QStringLiteral("magnitude %1, expected %2").arg(value.abs(), 0, 'g', 12).arg(magnitude)));
    // NaN compares unequal to everything, itself included, so it has to be recognised with isnan.
    if (!std::isnan(phase))
    {
        // Compared as unit vectors, so -180 and +180 degrees agree.
        const StdComplex direction = ToStd(value) / std::abs(ToStd(value));
        QVERIFY2(Near(direction, std::polar(1.0, phase * M_PI / 180.0), 1e-9),
            qPrintable(QStringLiteral("phase %1 deg, expected %2").arg(value.arg() * 180.0 / M_PI).arg(phase)));
    }
}

void TestFilterSections::cutIsReciprocalOfBoost_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("q");

    QTest::newRow("peaking") << 8 << 3.6;
    QTest::newRow("first-order low shelf") << 9 << 0.0;
    QTest::newRow("second-order low shelf") << 10 << 0.7;
    QTest::newRow("first-order high shelf") << 11 << 0.0;
    QTest::newRow("second-order high shelf") << 12 << 0.7;
    QTest::newRow("resonant low shelf") << 13 << 1.5;
    QTest::newRow("resonant high shelf") << 14 << 1.5;
}

// Multiplies the responses to +7.5 dB and -7.5 dB at each grid point, which must give 1 in both
// magnitude and phase.
void TestFilterSections::cutIsReciprocalOfBoost()
{
    QFETCH(int, type);
    QFETCH(double, q);

    const QVector<double> grid = GetFrequencyVector(24);
    const QVector<Complex> boost = GenerateFilter(grid, Section(type, 400.0, q, 7.5));
    const QVector<Complex> cut = GenerateFilter(grid, Section(type, 400.0, q, -7.5));
    QCOMPARE(cut.size(), grid.size());
    bool boosts = false;
    for (int i = 0; i < grid.size(); ++i)
    {
        QVERIFY(Near(ToStd(boost[i]) * ToStd(cut[i]), 1.0, 1e-12));
        // A generator that returned 1 everywhere would also satisfy the product. 7.5 dB is a
        // factor of about 2.37, so a real boost must exceed 1.5 somewhere on the grid.
        boosts = boosts || boost[i].abs() > 1.5;
    }
    QVERIFY(boosts);
}

// At 0 Hz, s is 0: high-passes and the band-pass give 0, low shelves their full gain, high shelves
// 1. The plain gain ignores the corner of 100 Hz that the test passes to all types.
void TestFilterSections::valueAtZeroHertz_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gainDb");
    QTest::addColumn<double>("expected");

    QTest::newRow("first-order high-pass is zero") << 3 << 0.0 << 0.0 << 0.0;
    QTest::newRow("second-order high-pass is zero") << 4 << 0.7 << 0.0 << 0.0;
    QTest::newRow("band-pass is zero") << 7 << 2.0 << 0.0 << 0.0;
    QTest::newRow("first-order low-pass passes") << 1 << 0.0 << 0.0 << 1.0;
    QTest::newRow("second-order low-pass passes") << 2 << 0.7 << 0.0 << 1.0;
    QTest::newRow("all-pass passes") << 5 << 0.0 << 0.0 << 1.0;
    QTest::newRow("peaking passes") << 8 << 2.0 << 6.0 << 1.0;
    QTest::newRow("peaking cut passes") << 8 << 2.0 << -6.0 << 1.0;
    QTest::newRow("notch passes") << 15 << 2.0 << 0.0 << 1.0;
    QTest::newRow("low shelf has its gain") << 9 << 0.0 << 6.0 << Linear(6.0);
    QTest::newRow("second-order low shelf cut has its gain") << 10 << 0.7 << -6.0 << Linear(-6.0);
    QTest::newRow("high shelf passes") << 12 << 0.7 << 6.0 << 1.0;
    QTest::newRow("gain has its gain") << 0 << 0.0 << -3.0 << Linear(-3.0);
}

void TestFilterSections::valueAtZeroHertz()
{
    QFETCH(int, type);
    QFETCH(double, q);
    QFETCH(double, gainDb);
    QFETCH(double, expected);

    const Complex value = GenerateFilter({0.0}, Section(type, 100.0, q, gainDb)).value(0);
    // A formula that divides by s or by the frequency would give infinity or NaN here.
    QVERIFY(std::isfinite(value.real()) && std::isfinite(value.imag()));
    QVERIFY2(Near(ToStd(value), expected, 1e-12),
        qPrintable(QStringLiteral("(%1, %2), expected %3").arg(value.real()).arg(value.imag()).arg(expected)));
}

// Types run from 0 to 15, so 16 and -1 are just outside. A type that needs a corner or a Q refuses
// 0, and the warning names the offending value.
void TestFilterSections::unusableSectionHasNoEffect_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("fp");
    QTest::addColumn<double>("q");
    QTest::addColumn<QString>("warning");

    QTest::newRow("type above the table") << 16 << 100.0 << 1.0 << "unknown filter type 16";
    QTest::newRow("negative type") << -1 << 100.0 << 1.0 << "unknown filter type -1";
    QTest::newRow("low-pass without frequency") << 1 << 0.0 << 1.0 << "filter type 1 needs a positive frequency, not 0";
    QTest::newRow("Butterworth without Q") << 2 << 100.0 << 0.0 << "filter type 2 needs a positive Q, not 0";
}

void TestFilterSections::unusableSectionHasNoEffect()
{
    QFETCH(int, type);
    QFETCH(double, fp);
    QFETCH(double, q);
    QFETCH(QString, warning);

    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // The gain of 6 dB would show if the section were partly applied. The response keeps the full
    // grid length and is 1 throughout, so multiplying it into a chain changes nothing.
    const QVector<Complex> response = GenerateFilter(GetFrequencyVector(24), Section(type, fp, q, 6.0));
    QCOMPARE(response.size(), 249);
    for (const Complex& value : response)
        QCOMPARE(ToStd(value), StdComplex(1.0, 0.0));
}

void TestFilterSections::emptyFrequencyVectorGivesEmptyResponse()
{
    // The section itself is usable, so the empty result comes from the empty frequency list alone.
    QVERIFY(GenerateFilter({}, Section(8, 100.0, 1.0, 3.0)).isEmpty());
}

// Runs without an application object, as nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(TestFilterSections)
#include "tst_filtersections.moc"
