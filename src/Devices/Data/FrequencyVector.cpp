/*
 * Supplies the frequency grids and computes the complex response of single filter sections.
 * GenerateFilter unpacks a section map, has CheckFilterSection validate it and then calls
 * EvaluateFilterSection for each frequency; that function repeats the check, as it can also be
 * called directly. Boosts and cuts share one set of formulas, worked out for the boost and
 * inverted at the end for a cut. The shared data are constants, with the grids built on first use.
 */
#include "Devices/Data/FrequencyVector.h"

#include <QtDebug>

#include <cmath>

namespace
{

struct FrequencyGrids
{
    QVector<double> f24;
    QVector<double> f3;
};

const FrequencyGrids& Grids()
{
    // A function-local static: initialised once, also under concurrent first
    // calls, and read-only afterwards.
    static const FrequencyGrids grids = [] {
        FrequencyGrids g;
        g.f24.reserve(249);
        // k = -140 gives 1000 * 2^(-5.83), about 17.5 Hz, and k = 108 gives 1000 * 2^4.5, about
        // 22627 Hz. The index is k + 140, so the start value and FrequencyVector24ReferenceIndex
        // have to change together.
        for (int k = -140; k <= 108; ++k)
            g.f24.append(1000.0 * std::exp2(k / 24.0));
        g.f3 = {32, 40, 50, 63, 80, 100, 125, 163, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1630, 2000, 2500,
            3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
        return g;
    }();
    return grids;
}

// Band-pass, peaking and notch are left out because they multiply by Q: their term 1 + Q(s + 1/s)
// has real part 1 for the imaginary s used here, so it does not become 0 even with Q = 0.
bool DividesByQ(int type)
{
    switch (type)
    {
    case FilterLowPass2:
    case FilterHighPass2:
    case FilterAllPass2:
    case FilterLowShelf2:
    case FilterHighShelf2:
    case FilterLowShelf2Resonant:
    case FilterHighShelf2Resonant:
        return true;
    default:
        return false;
    }
}

const Complex kOne(1.0, 0.0);

} // namespace

QVector<double> GetFrequencyVector(int bandsPerOctave)
{
    if (bandsPerOctave == 24)
        return Grids().f24;
    if (bandsPerOctave == 3)
        return Grids().f3;
    qWarning() << "frequency vector not supported";
    return QVector<double>();
}

QString CheckFilterSection(int type, double fp, double q)
{
    // Relies on the enum running without gaps from FilterGain to FilterNotch; a type added outside
    // that range is rejected here.
    if (type < FilterGain || type > FilterNotch)
        return QStringLiteral("unknown filter type %1").arg(type);
    // A plain gain uses neither frequency nor Q, so it passes before they are tested, for instance
    // with fp = 0.
    if (type == FilterGain)
        return QString();
    if (!(fp > 0.0) || !std::isfinite(fp))
        return QStringLiteral("filter type %1 needs a positive frequency, not %2").arg(type).arg(fp);
    if (DividesByQ(type) && (!(q > 0.0) || !std::isfinite(q)))
        return QStringLiteral("filter type %1 needs a positive Q, not %2").arg(type).arg(q);
    return QString();
}

Complex EvaluateFilterSection(double frequency, int type, double fp, double q, double gainDb)
{
    // Has to come before s is formed, which divides by fp.
    if (!CheckFilterSection(type, fp, q).isEmpty())
        return kOne;
    if (type == FilterGain)
        return Complex(std::pow(10.0, gainDb / 20.0), 0.0);

    // Taking the magnitude of the gain makes A at least 1 and a at least 0. For a peaking section
    // of -6 dB, A is 1.995; at f = fp, s + 1/s is 0 and h is 1 + 0.995 = 1.995, which the last
    // step inverts to 0.501, that is -6 dB.
    const double A = std::pow(10.0, std::fabs(gainDb) / 20.0);
    const double a = A - 1.0;
    const Complex s(0.0, frequency / fp);
    const Complex s2 = s * s;
    // Only exactly 0 Hz; a NaN frequency goes through the formulas.
    const bool atZero = s.real() == 0.0 && s.imag() == 0.0;
    // 1 + s/Q + s^2; only the types that CheckFilterSection gave a positive Q.
    const auto secondOrder = [&] { return s / q + 1.0 + s2; };
    // The empty value at 0 Hz just avoids the division 1/s; the three types that use bandTerm test
    // atZero first and do not read it.
    const Complex bandTerm = atZero ? Complex() : (s + kOne / s) * q + 1.0; // 1 + Q(s + 1/s)

    Complex h = kOne;
    switch (type)
    {
    case FilterLowPass1:
        h = kOne / (s + 1.0);
        break;
    case FilterLowPass2:
        // At the corner s^2 is -1, so the denominator is j/Q and the magnitude equals Q: a Q of
        // 0.707 gives -3 dB.
        h = kOne / secondOrder();
        break;
    case FilterHighPass1:
        // 1 / (1 + 1/s) tends to 0 at 0 Hz.
        h = atZero ? Complex() : kOne / (kOne / s + 1.0);
        break;
    case FilterHighPass2:
        h = s2 / secondOrder();
        break;
    case FilterAllPass1:
        h = (kOne - s) / (s + 1.0);
        break;
    case FilterAllPass2:
        // For imaginary s the numerator is the conjugate of the denominator, so the magnitude is 1
        // and just the phase turns.
        h = (kOne - s / q + s2) / secondOrder();
        break;
    case FilterBandPass:
        h = atZero ? Complex() : kOne / bandTerm;
        break;
    case FilterPeaking:
        h = atZero ? kOne : kOne + Complex(a, 0.0) / bandTerm;
        break;
    case FilterLowShelf1:
        h = kOne + Complex(a, 0.0) / (s + 1.0);
        break;
    case FilterLowShelf2:
        // At 0 Hz this is A / 1; far above the corner s^2 dominates both parts and the result
        // tends to 1. FilterHighShelf2 mirrors it.
        h = (s * (std::sqrt(A) / q) + A + s2) / secondOrder();
        break;
    case FilterHighShelf1:
        h = kOne + s * a / (s + 1.0);
        break;
    case FilterHighShelf2:
        h = (s * (std::sqrt(A) / q) + 1.0 + s2 * A) / secondOrder();
        break;
    case FilterLowShelf2Resonant:
        // Adds a scaled low-pass to 1, so a high Q overshoots the shelf: with a = 1 and Q = 2 the
        // magnitude at the corner is |1 - 2j| = 2.24, above the shelf's 2.
        h = kOne + Complex(a, 0.0) / secondOrder();
        break;
    case FilterHighShelf2Resonant:
        h = kOne + s2 * a / secondOrder();
        break;
    case FilterNotch:
        h = atZero ? kOne : kOne - kOne / bandTerm;
        break;
    default:
        break;
    }

    // A cut is the exact inverse of the boost of the same magnitude.
    if (type >= FilterPeaking && type <= FilterHighShelf2Resonant && gainDb < 0.0)
        h = kOne / h;
    return h;
}

QVector<Complex> GenerateFilter(QVector<double> frequencies, const QMap<QString, QVariant>& section)
{
    // A missing member reads as 0, so an empty map is a gain of 0 dB and gives all ones without a
    // warning.
    const int type = section.value(QStringLiteral("type")).toInt();
    const double fp = section.value(QStringLiteral("fp")).toDouble();
    const double q = section.value(QStringLiteral("Q")).toDouble();
    const double gainDb = section.value(QStringLiteral("G")).toDouble();

    QVector<Complex> response(frequencies.size(), kOne);
    // EvaluateFilterSection rejects silently, so the warning has to be raised here, once ahead of
    // the loop.
    const QString problem = CheckFilterSection(type, fp, q);
    if (!problem.isEmpty())
    {
        qWarning().noquote() << problem;
        return response;
    }
    for (int i = 0; i < frequencies.size(); ++i)
        response[i] = EvaluateFilterSection(frequencies[i], type, fp, q, gainDb);
    return response;
}
