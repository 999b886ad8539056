// The numeric kernels of the Beamcraft optimiser against outside references
// (numpy/scipy vectors and an independent ISO 9613-1 formula, both made by
// make_references.py), the analytic gradients against central differences,
// and the minimiser on known problems.

#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Beamcraft/Controller/BeamcraftMinimiser.h"
#include "Devices/Data/FrequencyVector.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using namespace Beamcraft;

namespace
{

using References = QHash<QString, QVector<double>>;

// Parses the reference file once, on first use, and hands out the same table afterwards. If the
// file cannot be opened the table stays empty, which initTestCase turns into a failure.
const References& Refs()
{
    // A function-local static, so the data functions and the tests share one parse and references
    // to the table stay valid for the whole run.
    static const References refs = []() {
        References table;
        QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/reference_vectors.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return table;
        while (!file.atEnd())
        {
            // A row reads name, count, then the values. simplified() strips the line end and
            // collapses runs of blanks, so splitting on a single space gives no empty fields
            // between values.
            const QStringList fields = QString::fromUtf8(file.readLine()).simplified().split(QLatin1Char(' '));
            // A blank line splits into one empty field and is dropped here.
            if (fields.size() < 2)
                continue;
            QVector<double> values;
            for (int i = 2; i < fields.size(); ++i)
                values.append(fields.at(i).toDouble());
            // The row is kept only if the stated count equals the number of values read, so a
            // truncated row turns up as a missing name and not as a short vector. A repeated name
            // replaces the earlier row.
            if (values.size() == fields.at(1).toInt())
                table.insert(fields.first(), values);
        }
        return table;
    }();
    return refs;
}

// An unknown name gives a warning and an empty vector. The failure itself has to come from the
// caller's comparison, usually through the size.
QVector<double> Ref(const QString& name)
{
    const QVector<double> values = Refs().value(name);
    // An empty vector alone does not mean a missing name, because a row with count 0 is stored as
    // an empty vector. Hence the second lookup.
    if (values.isEmpty() && !Refs().contains(name))
        qWarning("missing reference %s", qPrintable(name));
    return values;
}

// Largest absolute difference between entries at the same index; two empty vectors differ by 0.
double MaxDifference(const QVector<double>& a, const QVector<double>& b)
{
    // Infinity fails any "less than tolerance" check, so callers need no size check of their own.
    if (a.size() != b.size())
        return INFINITY;
    double worst = 0.0;
    for (int i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a.at(i) - b.at(i)));
    return worst;
}

// Central differences of a cost function at x, step h relative to |x|.
QVector<double> NumericGradient(const CostFunction& cost, const QVector<double>& x)
{
    QVector<double> g(x.size());
    for (int i = 0; i < x.size(); ++i)
    {
        // The step grows with the entry so that it is not lost in rounding: at x = 300 it is 3e-4,
        // while at x = 0 the lower bound of 1 keeps it at 1e-6.
        const double h = 1e-6 * std::max(1.0, std::abs(x.at(i)));
        // Fresh copies for each entry, so exactly one coordinate is displaced at a time.
        QVector<double> up = x;
        QVector<double> down = x;
        up[i] += h;
        down[i] -= h;
        double fu = 0.0;
        double fd = 0.0;
        // Only the value is requested, which keeps the numeric gradient independent of the
        // analytic gradient code it is meant to check.
        cost(up, CostValue, fu);
        cost(down, CostValue, fd);
        g[i] = (fu - fd) / (2.0 * h);
    }
    return g;
}

// The QtTest macros return from this helper only. A mismatch is recorded as a failure of the
// running test, but the caller carries on after the call.
void CompareGradients(const QVector<double>& analytic, const QVector<double>& numeric, double relative)
{
    QCOMPARE(analytic.size(), numeric.size());
    // The tolerance is taken from the largest numeric entry, not from each entry by itself, as the
    // small ones are dominated by difference noise. With relative = 1e-5 and a largest entry of
    // 200, every entry may be off by 2e-3.
    double scale = 0.0;
    for (double v : numeric)
        scale = std::max(scale, std::abs(v));
    // The floor of 1e-8 keeps the tolerance above zero when the whole numeric gradient vanishes.
    for (int i = 0; i < analytic.size(); ++i)
        QVERIFY2(std::abs(analytic.at(i) - numeric.at(i)) <= relative * std::max(scale, 1e-8),
            qPrintable(QStringLiteral("entry %1: analytic %2, numeric %3")
                           .arg(i)
                           .arg(analytic.at(i), 0, 'g', 12)
                           .arg(numeric.at(i), 0, 'g', 12)));
}

// A small transfer field of cabinets x points with pressures around 1 Pa.
struct WeightProblem
{
    // The same seed rebuilds the same problem. The transfer values are drawn before the targets
    // from one generator, so changing either dimension also changes the targets.
    explicit WeightProblem(int cabinets, int points, quint32 seed)
    {
        QRandomGenerator random(seed);
        transfer = QVector<QVector<Complex>>(cabinets, QVector<Complex>(points));
        // Magnitudes lie in 0.5 to 1.5 and phases cover the full circle, so no single transfer
        // value is close to zero.
        for (auto& row : transfer)
            for (Complex& value : row)
                value = Complex::fromPolar(0.5 + random.generateDouble(), 6.283185307179586 * random.generateDouble());
        for (int p = 0; p < points; ++p)
        {
            // Mixes the three point types. With 20 points, 3, 8, 13 and 18 are type 1, points 5,
            // 12 and 19 are type 2, and the other 13 are type 0. Where both conditions hold, first
            // at p = 33, type 1 wins.
            types.append(p % 5 == 3 ? 1 : (p % 7 == 5 ? 2 : 0));
            targets.append(-6.0 * random.generateDouble());
        }
        // inputs points at the members of this very object. A copied WeightProblem would still
        // refer to the original's vectors, so the tests build it in place and do not copy it.
        inputs.transfer = &transfer;
        inputs.pointTypes = &types;
        inputs.targets = &targets;
        inputs.reflectingOffset = -4.0;
        inputs.levelAvoidanceOffset = -20.0;
        inputs.constants = {1.0, 0.7, 1.0, 1.0, 1.3, 0.9};
        // Weights are stored as real and imaginary part in turn, two numbers per cabinet. The
        // previous weights are therefore 1 + 0i for each cabinet.
        for (int i = 0; i < cabinets; ++i)
            inputs.previous << 1.0 << 0.0;
    }
    // The returned function captures this, so it may be used only while the problem object is
    // alive.
    CostFunction Cost() const
    {
        return [this](const QVector<double>& x, int parts, double& value) {
            return WeightObjective(x, inputs, parts, value);
        };
    }
    QVector<QVector<Complex>> transfer;
    QVector<int> types;
    QVector<double> targets;
    WeightObjectiveInputs inputs;
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row and reads it with QFETCH.
class TestBeamcraftKernels : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots, and QtTest skips them if it fails. Without it an unreadable
    // file would leave the name-driven tables with no rows.
    void initTestCase() { QVERIFY2(!Refs().isEmpty(), "reference vectors missing"); }

    // One row per matching name in the reference file, so a new reference vector is tested without
    // a change here.
    void logspaceMatchesNumpy_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : Refs().keys())
            if (name.startsWith(QLatin1String("logspace:")))
                QTest::newRow(qPrintable(name)) << name;
    }
    // The name carries the arguments: after the prefix come the start exponent, the stop exponent
    // and the count.
    void logspaceMatchesNumpy()
    {
        QFETCH(QString, name);
        const QStringList p = name.split(QLatin1Char(':'));
        const QVector<double> ours = logspace(p.at(1).toDouble(), p.at(2).toDouble(), p.at(3).toInt());
        const QVector<double> reference = Ref(name);
        QCOMPARE(ours.size(), reference.size());
        // The tolerance is relative because the values are powers of ten and can span decades; an
        // absolute bound would be far too loose at the low end or too tight at the top.
        for (int i = 0; i < ours.size(); ++i)
            QVERIFY(std::abs(ours.at(i) - reference.at(i)) <= 1e-12 * reference.at(i));
    }

    void logspaceEdges()
    {
        // A count of zero or below gives an empty vector, and a count of one gives the start
        // alone, 10^2 = 100.
        QVERIFY(logspace(1.0, 2.0, 0).isEmpty());
        QVERIFY(logspace(1.0, 2.0, -3).isEmpty());
        QCOMPARE(logspace(2.0, 3.0, 1), QVector<double>{100.0});
        // Three points from 100 to 300 must have the geometric mean in the middle: sqrt(100 * 300)
        // = 173.205, not the arithmetic 200.
        const QVector<double> three = logspace(std::log10(100.0), std::log10(300.0), 3);
        QVERIFY(std::abs(three.at(1) - 173.20508075688772) < 1e-9);
    }

    void tukeyMatchesScipy_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : Refs().keys())
            if (name.startsWith(QLatin1String("tukey:")))
                QTest::newRow(qPrintable(name)) << name;
    }
    // The name carries the taper fraction and then the length, in the order in which the window
    // function takes them.
    void tukeyMatchesScipy()
    {
        QFETCH(QString, name);
        const QStringList p = name.split(QLatin1Char(':'));
        const QVector<double> ours = BeamcraftCalculator::CalculateTukeyWindow(p.at(1).toDouble(), p.at(2).toInt());
        QVERIFY2(MaxDifference(ours, Ref(name)) < 1e-12, qPrintable(name));
    }

    void tukeyTapersTwentySixTapsEachSideAt512()
    {
        // The taper covers 0.1 * 511 / 2 = 25.55 samples on each side. Index 25 is thus the last
        // one below 1 and 26 the first at 1; mirrored about the middle these are 511 - 25 = 486
        // and 511 - 26 = 485.
        const QVector<double> w = BeamcraftCalculator::CalculateTukeyWindow(0.1, 512);
        QVERIFY(w.at(25) < 1.0 && w.at(26) == 1.0 && w.at(485) == 1.0 && w.at(486) < 1.0);
        QVERIFY(BeamcraftCalculator::CalculateTukeyWindow(0.5, 0).isEmpty());
    }

    void linearInterpolation_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("expected");
        QTest::newRow("below the grid holds the first value") << -5.0 << 10.0;
        QTest::newRow("on the first abscissa") << 0.0 << 10.0;
        QTest::newRow("between the first two") << 0.5 << 15.0;
        QTest::newRow("on an inner abscissa") << 1.0 << 20.0;
        // The last interval is two wide, from 2 to 4, so this row catches code that assumes unit
        // spacing: halfway from 20 to 0 is 10.
        QTest::newRow("between the last two") << 3.0 << 10.0;
        QTest::newRow("above the grid holds the last value") << 9.0 << 0.0;
    }
    void linearInterpolation()
    {
        QFETCH(double, at);
        QFETCH(double, expected);
        const QVector<double> x{0.0, 1.0, 2.0, 4.0};
        const QVector<double> y{10.0, 20.0, 20.0, 0.0};
        QCOMPARE(BeamcraftCalculator::LinearInterpolation(x, y, {at}).first(), expected);
    }

    void unwrapMatchesNumpy_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("random steps up to three pi") << "unwrap_in"
                                                     << "unwrap_out";
        // Steps of exactly pi are the tie case, where a wrap in either direction would be equally
        // short and the choice has to agree with numpy.
        QTest::newRow("steps of 1.5 pi, exactly pi and 3 pi") << "unwrap_jumps_in"
                                                              << "unwrap_jumps_out";
    }
    void unwrapMatchesNumpy()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QVERIFY(MaxDifference(BeamcraftCalculator::UnwrapPhase(Ref(input)), Ref(output)) < 1e-12);
    }

    void unwrapEdges()
    {
        QVERIFY(BeamcraftCalculator::UnwrapPhase({}).isEmpty());
        QCOMPARE(BeamcraftCalculator::UnwrapPhase({2.5}), QVector<double>{2.5});
        const double pi = 3.141592653589793;
        // The first step is exactly pi and stays. The second is 1.5 pi, which is more than pi, so
        // a full turn comes off and 2.5 pi becomes 0.5 pi.
        const QVector<double> out = BeamcraftCalculator::UnwrapPhase({0.0, pi, pi + 1.5 * pi, pi});
        QCOMPARE(out.at(1), pi);
        QVERIFY(std::abs(out.at(2) - (2.5 * pi - 2.0 * pi)) < 1e-12);
    }

    void ifftMatchesNumpy_data()
    {
        QTest::addColumn<int>("n");
        // N = 1 is the degenerate length, where the transform returns its input.
        for (int n : {1, 2, 8, 64, 4096})
            QTest::newRow(qPrintable(QStringLiteral("N = %1").arg(n))) << n;
    }
    void ifftMatchesNumpy()
    {
        QFETCH(int, n);
        const QVector<double> re = Ref(QStringLiteral("ifft_in_re:%1").arg(n));
        const QVector<double> im = Ref(QStringLiteral("ifft_in_im:%1").arg(n));
        const QVector<double> outRe = Ref(QStringLiteral("ifft_out_re:%1").arg(n));
        const QVector<double> outIm = Ref(QStringLiteral("ifft_out_im:%1").arg(n));
        QVector<Complex> spectrum;
        for (int i = 0; i < n; ++i)
            spectrum.append(Complex(re.at(i), im.at(i)));
        // Comparing with numpy fixes both the sign of the exponent and the 1/N factor, which the
        // round trip below cannot tell from a consistent swap of conventions.
        const QVector<Complex> ours = ifft(spectrum);
        QCOMPARE(ours.size(), n);
        for (int i = 0; i < n; ++i)
        {
            QVERIFY(std::abs(ours.at(i).real() - outRe.at(i)) < 1e-12);
            QVERIFY(std::abs(ours.at(i).imag() - outIm.at(i)) < 1e-12);
        }
        // The one transform of the program: forward then inverse is the identity.
        const QVector<Complex> back = ifft(fft(spectrum));
        for (int i = 0; i < n; ++i)
            QVERIFY((back.at(i) - spectrum.at(i)).abs() < 1e-10);
    }

    void ifftOfAConstantSpectrumLine()
    {
        QVector<Complex> spectrum(16);
        // Only bin 0 is set, to the length 16. With the 1/N factor in the inverse each output
        // sample is 16 / 16 = 1.
        spectrum[0] = Complex(16.0, 0.0);
        for (const Complex& value : ifft(spectrum))
            QVERIFY((value - Complex(1.0, 0.0)).abs() < 1e-15);
        QVERIFY(ifft({}).isEmpty());
    }

    void directTransformsAgreeWithTheFft()
    {
        // Four complex values without symmetry, so a wrong sign or a missing conjugate shows up in
        // the result.
        const QVector<Complex> x{Complex(1, 2), Complex(-0.5, 0.25), Complex(3, -1), Complex(0, 0.75)};
        const QVector<Complex> forward = BeamcraftCalculator::Dft(x);
        const QVector<Complex> fast = fft(x);
        BeamcraftCalculator calculator(nullptr, {});
        const QVector<Complex> inverse = calculator.Idft(x);
        const QVector<Complex> fastInverse = ifft(x);
        for (int i = 0; i < 4; ++i)
        {
            QVERIFY((forward.at(i) - fast.at(i)).abs() < 1e-12);
            QVERIFY((inverse.at(i) - fastInverse.at(i)).abs() < 1e-12);
        }
        // The callback asks to stop at once. The first output sample is still computed in full and
        // the remaining ones are left at zero, so the result keeps its length.
        const QVector<Complex> stopped = DirectIdft(x, []() { return true; });
        QVERIFY((stopped.at(0) - fastInverse.at(0)).abs() < 1e-12);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(stopped.at(i).abs(), 0.0);
    }

    void smoothing()
    {
        QCOMPARE(smooth(QVector<double>{4.0}, 2), QVector<double>{4.0});
        QCOMPARE(smooth(QVector<double>{4.0, 8.0}, 2), (QVector<double>{4.0, 8.0}));
        QCOMPARE(smooth(QVector<double>(9, 3.0), 2), QVector<double>(9, 3.0));
        // The second argument is the half width, and the window shrinks symmetrically towards the
        // ends. Index 0 and 6 have no neighbour on one side and stay as they are, index 1 expects
        // (0 + 3 + 6) / 3 = 3, and index 2 is the first with all five values, 51 / 5 = 10.2.
        const QVector<double> s = smooth(QVector<double>{0, 3, 6, 30, 12, 15, 18}, 2);
        QCOMPARE(s.at(0), 0.0);
        QCOMPARE(s.at(1), 3.0);
        QCOMPARE(s.at(2), (0.0 + 3 + 6 + 30 + 12) / 5.0);
        QCOMPARE(s.at(6), 18.0);
    }

    void airAbsorptionAtTwentyDegrees_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expected");
        QTest::newRow("1 kHz") << 1000.0 << 0.00466;
        QTest::newRow("4 kHz") << 4000.0 << 0.0297;
        QTest::newRow("10 kHz") << 10000.0 << 0.159;
    }
    void airAbsorptionAtTwentyDegrees()
    {
        QFETCH(double, frequency);
        QFETCH(double, expected);
        // Arguments are frequency in Hz, temperature in kelvin and relative humidity in percent;
        // 293.15 K is 20 degrees Celsius.
        const double alpha = AirAbsorptionCoefficient(frequency, 293.15, 50.0);
        // The published values have three significant digits.
        QVERIFY2(std::abs(alpha - expected) <= 0.006 * expected, qPrintable(QString::number(alpha, 'g', 8)));
    }

    void airAbsorptionAgainstTheStandardOverAGrid()
    {
        const QVector<double> grid = Ref(QStringLiteral("iso9613_grid"));
        // Without this check a missing reference would leave the loop below with nothing to
        // compare and the test would pass.
        QVERIFY(grid.size() >= 4);
        // The grid is flat, four numbers per case: temperature, humidity, frequency and expected
        // coefficient. The function takes frequency first, hence the order i + 2, i, i + 1.
        for (int i = 0; i + 3 < grid.size(); i += 4)
        {
            const double ours = AirAbsorptionCoefficient(grid.at(i + 2), grid.at(i), grid.at(i + 1));
            // The calculator's reference temperature is 293.16 K and its
            // pressure ratio 101.3 over 101.325 kPa: well within 0.5 %.
            QVERIFY2(std::abs(ours - grid.at(i + 3)) <= 0.005 * grid.at(i + 3),
                qPrintable(QStringLiteral("%1 K %2 % %3 Hz: %4 against %5")
                               .arg(grid.at(i))
                               .arg(grid.at(i + 1))
                               .arg(grid.at(i + 2))
                               .arg(ours)
                               .arg(grid.at(i + 3))));
        }
    }

    // A temperature of 0 K has to give exactly zero absorption instead of a division by zero.
    void noAirAbsorptionWithoutATemperature() { QCOMPARE(AirAbsorptionCoefficient(10000.0, 0.0, 50.0), 0.0); }

    // An index of -1 means that no grid line lies on that side, while the nearest lookup clamps to
    // the first or last line.
    void gridLookups_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("nearest");
        QTest::newRow("exact") << 1000.0 << 140 << 140 << 140;
        QTest::newRow("120 Hz lies between grid lines") << 120.0 << 67 << 66 << 67;
        QTest::newRow("below the grid") << 1.0 << 0 << -1 << 0;
        QTest::newRow("above the grid") << 1e6 << -1 << 248 << 248;
    }
    void gridLookups()
    {
        QFETCH(double, f);
        QFETCH(int, above);
        QFETCH(int, below);
        QFETCH(int, nearest);
        const QVector<double> grid = GetFrequencyVector(24);
        QCOMPARE(IndexAtOrAbove(grid, f), above);
        QCOMPARE(IndexAtOrBelow(grid, f), below);
        QCOMPARE(NearestIndex(grid, f), nearest);
        // With an empty grid there is no line to clamp to, so the nearest lookup also gives -1.
        QCOMPARE(NearestIndex({}, f), -1);
        QVERIFY(std::abs(grid.at(67) - 121.44) < 0.01);
    }

    void peqFitGradientAgainstCentralDifferences_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::newRow(qPrintable(QStringLiteral("random point %1").arg(seed))) << seed;
    }
    void peqFitGradientAgainstCentralDifferences()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QVector<double> f;
        QVector<double> data;
        for (double v : logspace(std::log10(60.0), std::log10(300.0), 25))
        {
            f.append(v);
            data.append(8.0 * random.generateDouble() - 4.0);
        }
        // The parameters lie in three blocks, not stage by stage: five gains, then five Q values,
        // then five centre frequencies.
        QVector<double> x;
        for (int s = 0; s < 5; ++s)
            x.append(16.0 * random.generateDouble() - 8.0);
        for (int s = 0; s < 5; ++s)
            x.append(0.5 + 4.0 * random.generateDouble());
        // Centres run from 40 to 340 Hz, a little beyond the 60 to 300 Hz of the data on both
        // sides, so the gradient is also checked for stages centred outside the fitted band.
        for (int s = 0; s < 5; ++s)
            x.append(40.0 + 300.0 * random.generateDouble());
        const CostFunction cost = [&](const QVector<double>& p, int parts, double& value) {
            return PeqFitCost(p, data, f, parts, value);
        };
        double unused = 0.0;
        CompareGradients(cost(x, CostGradient, unused), NumericGradient(cost, x), 1e-5);
    }

    void peqFitEdges()
    {
        const QVector<double> f{100.0, 200.0};
        const QVector<double> data{1.0, -2.0};
        double value = 0.0;
        // Two parameters do not make up a stage of three. The model is then flat, the gradient is
        // empty and the cost is the plain sum of squares, 1 + 4 = 5.
        QVERIFY(PeqFitCost({1.0, 2.0}, data, f, CostValue | CostGradient, value).isEmpty());
        QCOMPARE(value, 5.0);
        // Flat model: e = D, and the gain gradient is -2 sum D / (1 + t).
        const QVector<double> x{0.0, 2.0, 150.0};
        const QVector<double> g = PeqFitCost(x, data, f, CostGradient | CostValue, value);
        double expected = 0.0;
        for (int k = 0; k < 2; ++k)
        {
            // Here t = Q^2 r^2 with Q = 2. At 100 Hz r = -0.833 and the term is -2 / 3.778 =
            // -0.529; at 200 Hz r = 0.583 and the term is 4 / 2.361 = 1.694, together about 1.165.
            const double r = f.at(k) / 150.0 - 150.0 / f.at(k);
            expected += -2.0 * data.at(k) / (1.0 + 4.0 * r * r);
        }
        QVERIFY(std::abs(g.at(0) - expected) < 1e-12);
        // Q = 1 and Fc = f0 exactly stay finite.
        PeqFitCost({3.0, 1.0, 100.0}, data, f, CostValue | CostGradient, value);
        QVERIFY(std::isfinite(value));
        // A cost that is not finite reads 1e20.
        PeqFitCost({3.0, 1.0, 100.0}, {NAN, 1.0}, f, CostValue, value);
        // A large finite number still orders correctly against other costs, whereas each
        // comparison with NaN would be false.
        QCOMPARE(value, 1e20);
        // A stage gives exactly its gain at its centre.
        QVERIFY(std::abs(PeqChainLevel({4.5, 3.0, 200.0}, 200.0) - 4.5) < 1e-12);
        QVERIFY(std::abs(PeqChainLevel({-6.0, 3.0, 200.0}, 200.0) + 6.0) < 1e-12);
    }

    void lineSearch()
    {
        // The returned vector has one entry even when no gradient is requested, so its length is
        // the same for any combination of flags.
        const CostFunction parabola = [](const QVector<double>& x, int parts, double& value) {
            if (parts & CostValue)
                value = x.at(0) * x.at(0);
            return QVector<double>{parts & CostGradient ? 2.0 * x.at(0) : 0.0};
        };
        QVector<double> x;
        double f = 0.0;
        bool check = true;
        QVector<double> p{0.0};
        // A zero direction leaves no step to take: x is set to the start and check comes back
        // true.
        LineSearch({3.0}, 9.0, {6.0}, p, x, f, 100.0, check, parabola);
        QVERIFY(check);
        QCOMPARE(x, QVector<double>{3.0});
        p = {-12.0};
        // The step of length 12 exceeds the limit of 6 and p itself is scaled to -6. The full step
        // would land at -3, where the cost is again 9, so the search has to shorten it to get
        // below the starting cost.
        LineSearch({3.0}, 9.0, {6.0}, p, x, f, 6.0, check, parabola);
        QCOMPARE(p, QVector<double>{-6.0});
        QVERIFY(!check);
        QVERIFY(f < 9.0);
    }

    void minimiserOnRosenbrock_data()
    {
        QTest::addColumn<QVector<double>>("start");
        QTest::newRow("the classic start") << QVector<double>{-1.2, 1.0};
        QTest::newRow("far away") << QVector<double>{3.0, -2.0};
    }
    void minimiserOnRosenbrock()
    {
        QFETCH(QVector<double>, start);
        int evaluations = 0;
        const CostFunction rosenbrock = [&evaluations](const QVector<double>& x, int parts, double& value) {
            ++evaluations;
            const double a = 1.0 - x.at(0);
            const double b = x.at(1) - x.at(0) * x.at(0);
            if (parts & CostValue)
                value = a * a + 100.0 * b * b;
            QVector<double> g(2, 0.0);
            // With a = 1 - x and b = y - x^2, the inner derivative of b with respect to x is -2x,
            // which turns 200 b into -400 x b; with respect to y it is 1.
            if (parts & CostGradient)
                g = {-2.0 * a - 400.0 * x.at(0) * b, 200.0 * b};
            return g;
        };
        QVector<double> x = start;
        // x carries the start in and the minimum out. The evaluation count serves only the failure
        // message.
        DfpMin(x, rosenbrock, 1e-10);
        // The minimum is at (1, 1). The second coordinate gets twice the tolerance because along
        // the valley y = x^2 an error d in x appears as about 2d in y.
        QVERIFY2(std::abs(x.at(0) - 1.0) < 1e-3 && std::abs(x.at(1) - 1.0) < 2e-3,
            qPrintable(QStringLiteral("%1 %2 after %3").arg(x.at(0)).arg(x.at(1)).arg(evaluations)));
    }

    void minimiserStopsAtAZeroGradient()
    {
        int calls = 0;
        const CostFunction flat = [&calls](const QVector<double>& x, int parts, double& value) {
            ++calls;
            if (parts & CostValue)
                value = 1.0;
            return QVector<double>(x.size(), 0.0);
        };
        QVector<double> x{2.0, -1.0};
        DfpMin(x, flat, 1e-6);
        // With a zero gradient there is no direction to move in, so the start must come back
        // unchanged after a few calls at most.
        QCOMPARE(x, (QVector<double>{2.0, -1.0}));
        QVERIFY(calls <= 3);
        QVector<double> empty;
        // An empty vector must be accepted and stay empty.
        DfpMin(empty, flat, 1e-6);
        QVERIFY(empty.isEmpty());
    }

    void weightObjectiveGradientAgainstCentralDifferences_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("cabinets");
        // The cabinet count varies with the seed: 11 gives 6, 12 gives 3, 13 gives 4 and 14 gives
        // 5.
        for (quint32 seed : {11u, 12u, 13u, 14u})
            QTest::newRow(qPrintable(QStringLiteral("random weights %1").arg(seed))) << seed << int(3 + seed % 4);
    }
    void weightObjectiveGradientAgainstCentralDifferences()
    {
        QFETCH(quint32, seed);
        QFETCH(int, cabinets);
        const WeightProblem problem(cabinets, 20, seed);
        // A different seed from the problem's own, so the weights do not repeat the random
        // sequence behind the transfer field.
        QRandomGenerator random(seed * 7 + 1);
        QVector<double> x;
        // Real parts lie in 0.7 to 1.3 and imaginary parts in -0.3 to 0.3, which keeps each weight
        // well away from zero.
        for (int i = 0; i < 2 * cabinets; ++i)
            x.append((i % 2 == 0 ? 1.0 : 0.0) + 0.6 * (random.generateDouble() - 0.5));
        double unused = 0.0;
        CompareGradients(problem.Cost()(x, CostGradient, unused), NumericGradient(problem.Cost(), x), 1e-5);
    }

    void weightObjectiveTermsAtUnitWeights()
    {
        const WeightProblem problem(12, 20, 99);
        // Starting from the previous weights themselves makes the smoothness term, which measures
        // the change from them, exactly zero.
        QVector<double> x = problem.inputs.previous;
        double value = 0.0;
        WeightObjectiveTerms terms;
        WeightObjective(x, problem.inputs, CostValue, value, &terms);
        QCOMPARE(terms.smoothness, 0.0);
        QCOMPARE(terms.level, 0.0);
        QVERIFY(std::abs(terms.peak - 0.012820888539868154) < 1e-15);
        const QVector<double>& c = problem.inputs.constants;
        // With smoothness and level at zero, the total is left with efficiency, shape and peak,
        // weighted by the constants 1.0, 0.7 and 1.3.
        QVERIFY(std::abs(value - (terms.efficiency * c.at(0) + terms.shape * c.at(1) + terms.peak * c.at(4))) < 1e-12);
        // A common phase turns nothing but the change from the previous weights.
        QVector<double> turned;
        // Each weight becomes cos 0.7 + i sin 0.7, that is 1 turned by 0.7 rad. The summed
        // pressure at each point turns by the same angle and keeps its magnitude.
        for (int i = 0; i < 12; ++i)
            turned << std::cos(0.7) << std::sin(0.7);
        WeightObjectiveTerms after;
        WeightObjective(turned, problem.inputs, CostValue, value, &after);
        QVERIFY(std::abs(after.efficiency - terms.efficiency) < 1e-12);
        QVERIFY(std::abs(after.shape - terms.shape) < 1e-9);
        QVERIFY(std::abs(after.peak - terms.peak) < 1e-12);
        QVERIFY(after.smoothness > 0.0);
        // Without the gradient flag the gradient is zeros of x's length.
        const QVector<double> none = WeightObjective(x, problem.inputs, CostValue, value);
        QCOMPARE(none, QVector<double>(x.size(), 0.0));
    }

    void fadeOutAboveTheHighOptimisationFrequency_data()
    {
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<QVector<double>>("after");
        QTest::newRow("0.8 is held to the top") << 0.8 << QVector<double>{0.8, 0.8, 0.8};
        QTest::newRow("2.0 is held once, then unity") << 2.0 << QVector<double>{2.0, 1.0, 1.0};
    }
    void fadeOutAboveTheHighOptimisationFrequency()
    {
        QFETCH(double, magnitude);
        QFETCH(QVector<double>, after);
        // Index 1 is the last entry to keep. The values after it are deliberately large, so an
        // entry that is not overwritten is noticed.
        QVector<Complex> row{
            Complex(0.5, 0.0), Complex::fromPolar(magnitude, 0.3), Complex(4, 4), Complex(5, 5), Complex(6, 6)};
        FadeOutAbove(row, 1);
        QCOMPARE(row.at(0), Complex(0.5, 0.0));
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::abs(row.at(2 + k).abs() - after.at(k)) < 1e-12);
        // A magnitude up to 1 is repeated as a complex value, phase included. A larger one is held
        // for one entry, and from index 3 on the row is exactly 1 + 0i.
        if (magnitude <= 1.0)
            QVERIFY(std::abs(row.at(4).arg() - 0.3) < 1e-12);
        else
            QCOMPARE(row.at(3), Complex(1.0, 0.0));
        QVector<Complex> untouched{Complex(2, 0)};
        // Index -1, the same value the grid lookup gives when no line lies below, leaves the row
        // alone.
        FadeOutAbove(untouched, -1);
        QCOMPARE(untouched.first(), Complex(2, 0));
    }

    void flatteningOfUpwardSteps_data()
    {
        QTest::addColumn<QVector<double>>("levels");
        QTest::addColumn<QVector<double>>("flattened");
        // Each step is measured between the original levels. From 7 to 7.5 is only 0.5 dB, so 7.5
        // stays, although it now stands 7.5 dB above its flattened neighbour.
        QTest::newRow("7 dB up is flattened, the next 0.5 dB stays")
            << QVector<double>{0.0, 7.0, 7.5} << QVector<double>{0.0, 0.0, 7.5};
        QTest::newRow("5.99 dB stays") << QVector<double>{0.0, 5.99} << QVector<double>{0.0, 5.99};
        // The threshold is inclusive: a step of exactly 6 dB is already flattened.
        QTest::newRow("6.0 dB is flattened") << QVector<double>{0.0, 6.0} << QVector<double>{0.0, 0.0};
        QTest::newRow("downward steps stay") << QVector<double>{10.0, 0.0} << QVector<double>{10.0, 0.0};
    }
    void flatteningOfUpwardSteps()
    {
        QFETCH(QVector<double>, levels);
        QFETCH(QVector<double>, flattened);
        QVector<Complex> row;
        // Each entry gets its own phase of 0.1 k, to show that flattening changes the magnitude
        // and leaves the phase alone.
        for (int k = 0; k < levels.size(); ++k)
            row.append(Complex::fromPolar(std::pow(10.0, levels.at(k) / 20.0), 0.1 * k));
        FlattenUpwardSteps(row, 6.0);
        for (int k = 0; k < levels.size(); ++k)
        {
            QVERIFY(std::abs(20.0 * std::log10(row.at(k).abs()) - flattened.at(k)) < 1e-9);
            QVERIFY(std::abs(row.at(k).arg() - 0.1 * k) < 1e-12);
        }
    }

    void flatTargetGivesADelayedWindowedImpulse()
    {
        const QVector<double> grid = GetFrequencyVector(24);
        const QVector<double> taps = DesignFir(grid, QVector<Complex>(grid.size(), Complex(1.0, 0.0)));
        QCOMPARE(taps.size(), 512);
        int peak = 0;
        for (int n = 0; n < taps.size(); ++n)
            if (std::abs(taps.at(n)) > std::abs(taps.at(peak)))
                peak = n;
        // The impulse sits in the middle of the 512 taps, a delay of 256 samples, where the window
        // is 1 and does not scale it.
        QCOMPARE(peak, 256);
        // The spectrum's Nyquist bin is 0, so the impulse is 1 - 1/4096 and
        // every other tap is at most 1/4096 (windowed).
        const double nyquistShare = 1.0 / 4096.0;
        // Zeroing one of 4096 unit bins takes an alternating 1/4096 off the impulse response: the
        // peak falls to about 0.999756 and the other taps reach about 0.000244 at most.
        QVERIFY(std::abs(taps.at(256) - (1.0 - nyquistShare)) < 1e-12);
        for (int n = 0; n < taps.size(); ++n)
            if (n != 256)
                QVERIFY2(std::abs(taps.at(n)) <= nyquistShare + 1e-12, qPrintable(QString::number(n)));
        // The comparison is with 1 + 0i, not just with magnitude 1, so FirResponse has to take out
        // the 256 sample delay; otherwise the phase would turn with frequency.
        for (const Complex& value : FirResponse(taps, grid))
            QVERIFY2((value - Complex(1.0, 0.0)).abs() < 2e-3, qPrintable(QString::number(value.abs())));
    }

    void shapedTargetIsRealisedByTheFir()
    {
        // A gentle 4 dB shelf with a linear-phase-free target: the 512 taps
        // at 48 kHz follow it above about 200 Hz, where the window leaves
        // enough resolution.
        const QVector<double> grid = GetFrequencyVector(24);
        QVector<Complex> target;
        // The level is 4 / (1 + (2000 / f)^2) dB: about 0.09 dB at 300 Hz, 2 dB at 2 kHz and close
        // to 4 dB at the top. The values are real, so the target has zero phase.
        for (double f : grid)
            target.append(Complex(std::pow(10.0, 4.0 / 20.0 / (1.0 + std::pow(2000.0 / f, 2.0))), 0.0));
        const QVector<Complex> realised = FirResponse(DesignFir(grid, target), grid);
        for (int k = 0; k < grid.size(); ++k)
        {
            // Lines outside 300 Hz to 18 kHz are left out, which keeps a margin above the 200 Hz
            // named above and below the zeroed Nyquist bin.
            if (grid.at(k) < 300.0 || grid.at(k) > 18000.0)
                continue;
            // Only magnitudes are compared here, as a ratio in dB; the phase of the realised
            // response is not checked.
            const double error = 20.0 * std::log10(realised.at(k).abs() / target.at(k).abs());
            QVERIFY2(std::abs(error) < 0.2, qPrintable(QStringLiteral("%1 Hz: %2 dB").arg(grid.at(k)).arg(error)));
        }
    }
};

// The guiless variant creates a QCoreApplication, so the test runs without a display. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestBeamcraftKernels)
#include "tst_beamcraftkernels.moc"
