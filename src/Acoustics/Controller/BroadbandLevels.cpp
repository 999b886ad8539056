/*
 * Builds the band weights by which a broadband level is summed from pressures at single
 * frequencies. The BroadbandWeights constructor takes the signal's energy shares from
 * GetBroadbandLevels, multiplies them by the squared weighting curve and keeps every
 * BroadbandStep-th band, together with the sum of the unweighted shares as normaliser. ForGrid
 * hands out ready-made sets for the standard grid, so callers on that grid avoid rebuilding them.
 * Unsupported codes end in zero weights or a zero share sum, and both make the mean square 0.
 */
#include "Acoustics/Controller/BroadbandLevels.h"

#include "Devices/Data/FrequencyVector.h"

#include <QtDebug>

#include <cmath>

namespace
{
// Must equal the length of GetFrequencyVector(24), since shares and grid frequencies are paired by
// index.
constexpr int GridSize = 249;

// Share of the programme signal's energy in each 1/24-octave band of the
// 249-point grid (IEC 60268 programme spectrum).
// clang-format off
constexpr double LevelsIec60268[GridSize] = {
    0.000102, 0.000112, 0.000124, 0.000137, 0.000152, 0.000169, 0.000188, 0.000210,
    0.000236, 0.000266, 0.000301, 0.000342, 0.000389, 0.000445, 0.000511, 0.000588,
    0.000681, 0.000791, 0.000924, 0.001083, 0.001236, 0.001305, 0.001379, 0.001460,
    0.001549, 0.001645, 0.001751, 0.001867, 0.001994, 0.002112, 0.002213, 0.002321,
    0.002438, 0.002565, 0.002702, 0.002852, 0.003014, 0.003130, 0.003231, 0.003339,
    0.003453, 0.003575, 0.003705, 0.003844, 0.003992, 0.004100, 0.004196, 0.004296,
    0.004402, 0.004514, 0.004632, 0.004756, 0.004888, 0.004994, 0.005062, 0.005134,
    0.005209, 0.005287, 0.005369, 0.005455, 0.005544, 0.005624, 0.005702, 0.005783,
    0.005868, 0.005957, 0.006050, 0.006147, 0.006249, 0.006290, 0.006334, 0.006378,
    0.006425, 0.006473, 0.006523, 0.006575, 0.006629, 0.006685, 0.006712, 0.006732,
    0.006753, 0.006775, 0.006798, 0.006821, 0.006845, 0.006865, 0.006884, 0.006903,
    0.006924, 0.006944, 0.006966, 0.006988, 0.007011, 0.007011, 0.007011, 0.007011,
    0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011,
    0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011,
    0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011,
    0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.007011,
    0.007011, 0.007011, 0.007011, 0.007011, 0.007011, 0.006997, 0.006978, 0.006958,
    0.006938, 0.006917, 0.006896, 0.006874, 0.006852, 0.006815, 0.006777, 0.006738,
    0.006699, 0.006658, 0.006617, 0.006574, 0.006530, 0.006483, 0.006434, 0.006385,
    0.006334, 0.006283, 0.006230, 0.006176, 0.006122, 0.006059, 0.005992, 0.005925,
    0.005856, 0.005786, 0.005715, 0.005643, 0.005569, 0.005480, 0.005389, 0.005297,
    0.005205, 0.005111, 0.005016, 0.004921, 0.004823, 0.004723, 0.004623, 0.004521,
    0.004419, 0.004317, 0.004214, 0.004110, 0.004002, 0.003883, 0.003764, 0.003645,
    0.003527, 0.003409, 0.003292, 0.003176, 0.003060, 0.002947, 0.002835, 0.002723,
    0.002613, 0.002505, 0.002398, 0.002293, 0.002189, 0.002089, 0.001990, 0.001893,
    0.001798, 0.001706, 0.001615, 0.001527, 0.001441, 0.001357, 0.001275, 0.001196,
    0.001119, 0.001046, 0.000975, 0.000908, 0.000843, 0.000788, 0.000735, 0.000684,
    0.000636, 0.000589, 0.000545, 0.000503, 0.000464, 0.000430, 0.000398, 0.000367,
    0.000338, 0.000310, 0.000284, 0.000259, 0.000238, 0.000219, 0.000201, 0.000184,
    0.000168, 0.000153, 0.000139, 0.000126, 0.000114, 0.000105, 0.000096, 0.000088,
    0.000080, 0.000073, 0.000066, 0.000060, 0.000054, 0.000049, 0.000043, 0.000039,
    0.000034,
};
// clang-format on

// Weighting curves with the poles 20.6, 107.7, 737.9 and 12200 Hz, in dB.
double CurveA(double f)
{
    // The constants are the squared poles, for example 20.6² = 424.36 and 12200² = 148840000, so
    // they are added to f² directly.
    const double F = f * f;
    const double r =
        148840000.0 * F * F / ((F + 424.36) * std::sqrt(F + 11599.29) * std::sqrt(F + 544496.41) * (F + 148840000.0));
    // The 2.0 dB offset brings the curve to about 0 dB at 1 kHz, where r is about 0.794 (-2.0 dB).
    // At 0 Hz the logarithm gives minus infinity.
    return 20.0 * std::log10(r) + 2.0;
}

double CurveC(double f)
{
    const double F = f * f;
    const double r = 148840000.0 * F / ((F + 148840000.0) * (F + 424.36));
    // The same 1 kHz alignment as in CurveA: r is about 0.993 there, or -0.06 dB.
    return 20.0 * std::log10(r) + 0.06;
}

// Both curves sampled on the standard grid as amplitude factors, so that -20 dB is stored as 0.1.
// Index k belongs to grid frequency k, not to a frequency vector a caller passes in.
struct WeightingTables
{
    QVector<double> levelsA;
    QVector<double> levelsC;
    WeightingTables()
    {
        const QVector<double> grid = GetFrequencyVector(24);
        levelsA.reserve(grid.size());
        levelsC.reserve(grid.size());
        for (double f : grid)
        {
            levelsA.append(std::pow(10.0, CurveA(f) / 20.0));
            levelsC.append(std::pow(10.0, CurveC(f) / 20.0));
        }
    }
};

const WeightingTables& Tables()
{
    // Thread-safe first fill; read-only afterwards.
    static const WeightingTables tables;
    return tables;
}
} // namespace

double AWeightingDb(double frequency)
{
    return CurveA(frequency);
}

double CWeightingDb(double frequency)
{
    return CurveC(frequency);
}

QVector<double> GetBroadbandLevels(const QVector<double>& frequencies, int mode)
{
    switch (mode)
    {
    case BroadbandSignalIec60268:
        // The length is GridSize whatever the caller asked for, so an index into frequencies has
        // to be checked against this vector too.
        return QVector<double>(LevelsIec60268, LevelsIec60268 + GridSize);
    case BroadbandSignalPinkNoise:
    {
        const int n = frequencies.size();
        // An empty request gives an empty vector without dividing by zero.
        return QVector<double>(n, n > 0 ? 1.0 / n : 0.0);
    }
    default:
        qWarning() << "GetBroadbandLevels: mode not supported" << mode;
        return QVector<double>(frequencies.size(), 0.0);
    }
}

QVector<double> GetWeightingVector(const QVector<double>& frequencies, int mode)
{
    switch (mode)
    {
    case WeightingA:
        // Returned by value, but sharing its data with the table until someone writes to the copy.
        return Tables().levelsA;
    case WeightingC:
        return Tables().levelsC;
    case WeightingLinear:
    {
        const int n = frequencies.size();
        // These are shares of 1/N and not factors of 1; BroadbandWeights therefore does not ask
        // for this mode and uses 1.0 itself.
        return QVector<double>(n, n > 0 ? 1.0 / n : 0.0);
    }
    default:
        qWarning() << "GetWeightingVector: mode not supported" << mode;
        return QVector<double>(frequencies.size(), 0.0);
    }
}

// Collects the bands in one pass. A band's share goes into the normaliser before weighting, so
// weighting lowers or raises the level instead of cancelling out.
BroadbandWeights::BroadbandWeights(const QVector<double>& frequencies, double signalCode, int weighting)
{
    // NaN becomes code 0, which is no known signal and yields zero shares. Fractions are cut off
    // towards zero, so -1.5 counts as -1.
    const int code = std::isnan(signalCode) ? 0 : int(signalCode);
    const QVector<double> levels = GetBroadbandLevels(frequencies, code);
    QVector<double> energyFactors;
    if (weighting == WeightingA || weighting == WeightingC)
    {
        // The curves are amplitude factors; band energy takes their square.
        energyFactors = GetWeightingVector(frequencies, weighting);
        // Writing through the reference detaches this vector from the shared table, which keeps
        // its amplitude values. A factor of 0.1 (-20 dB) becomes 0.01 in energy.
        for (double& factor : energyFactors)
            factor *= factor;
    }
    else if (weighting != WeightingLinear)
    {
        qWarning() << "GetWeightingVector: mode not supported" << weighting;
    }
    // On the 249-point grid k runs 0, 8, ... 248, which gives 32 bands. Pink noise then has a
    // share sum of 32/249, about 0.129; dividing by it makes up for the bands left out.
    for (int k = 0; k < frequencies.size(); k += BroadbandStep)
    {
        // Frequencies beyond the end of the shares count as bands without energy.
        const double share = k < levels.size() ? levels.at(k) : 0.0;
        double factor = 1.0;
        if (weighting == WeightingA || weighting == WeightingC)
            factor = k < energyFactors.size() ? energyFactors.at(k) : 0.0;
        else if (weighting != WeightingLinear)
            factor = 0.0;
        // Must come before the writes below, as the arrays hold MaxBands entries. At a step of 8
        // that covers 512 frequencies; later ones are left out.
        if (m_count == MaxBands)
            break;
        m_frequencies[m_count] = frequencies.at(k);
        m_weights[m_count] = share * factor;
        ++m_count;
        // Added even when the factor is 0, so an unsupported weighting leaves a valid normaliser
        // with zero weights.
        m_shareSum += share;
    }
}

const BroadbandWeights& BroadbandWeights::ForGrid(double signalCode, int weighting)
{
    // The six combinations the views use, built once each.
    static const QVector<double> grid = GetFrequencyVector(24);
    // Rows are signals (programme first, pink noise second) and columns follow the values of
    // FrequencyWeighting, 0 to 2. Reordering either breaks the lookup below. The grid has to be
    // declared before the table that is built from it.
    static const BroadbandWeights table[2][3] = {{BroadbandWeights(grid, BroadbandSignalIec60268, WeightingLinear),
                                                     BroadbandWeights(grid, BroadbandSignalIec60268, WeightingA),
                                                     BroadbandWeights(grid, BroadbandSignalIec60268, WeightingC)},
        {BroadbandWeights(grid, BroadbandSignalPinkNoise, WeightingLinear),
            BroadbandWeights(grid, BroadbandSignalPinkNoise, WeightingA),
            BroadbandWeights(grid, BroadbandSignalPinkNoise, WeightingC)}};
    const int code = std::isnan(signalCode) ? 0 : int(signalCode);
    // The range check on weighting also guards the array index.
    if ((code == BroadbandSignalIec60268 || code == BroadbandSignalPinkNoise) && weighting >= WeightingLinear
        && weighting <= WeightingC)
        return table[code == BroadbandSignalIec60268 ? 0 : 1][weighting];
    // The reference returned for an unsupported combination is overwritten by the next such call
    // on the same thread, so it must not be kept.
    thread_local BroadbandWeights unsupported;
    unsupported = BroadbandWeights(grid, signalCode, weighting);
    return unsupported;
}

bool BroadbandWeights::IsStandardGrid(const QVector<double>& frequencies)
{
    static const QVector<double> grid = GetFrequencyVector(24);
    // Vectors that share one buffer are recognised by address; otherwise the values are compared
    // exactly, without tolerance.
    return frequencies.constData() == grid.constData() || frequencies == grid;
}
