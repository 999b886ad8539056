/*
 * Holds complex values over frequency, theta and phi in one grid per key, and interpolates them
 * for a direction. ReadHeader decodes a file's header, and CheckHeader compares its counts with
 * the limits and the file size, which has to happen before a Grid is sized from them. AddFile
 * stores the filled grid and, if the header has a vertical plane, derives a second grid with two
 * azimuth columns. Interpolate picks a grid through FindSet, locates the direction and reads one
 * frequency slice. The sets share one header and one frequency list, those of the file added last.
 */
#include "Loudspeaker/Data/BalloonData.h"
#include "Utility/Data/HintedLowerBound.h"

#include <QDataStream>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

constexpr double Pi = 3.141592653589793;
constexpr double RadiansToDegrees = 57.29577951308232;
// Fixed for the line-source limit of the vertical plane, independent of
// the project's speed-of-sound setting (m/s).
constexpr double LineSourceSpeedOfSound = 343.0;

// The correctly rounded square root as std::sqrt gives it, without the
// library call the compiler keeps for errno.
inline double SquareRoot(double x)
{
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#else
    return std::sqrt(x);
#endif
}

// Truncates a non-negative grid position to an index; -1 when it is not a
// usable index.
int TruncatedIndex(double position)
{
    // NaN passes both range comparisons, so it needs the isfinite test. The upper bound comes
    // before the cast because converting a double beyond int's range is undefined. A position of
    // 54.9 gives 54.
    if (!std::isfinite(position) || position < 0.0 || position >= double(INT_MAX))
        return -1;
    return int(position);
}

} // namespace

// The products are widened to qsizetype before multiplying, so large grids do not overflow int. A
// grid of 2 x 3 x 4 points takes 72 doubles in m_values.
BalloonData::Grid::Grid(int frequencyCount, int thetaCount, int phiCount)
    : m_frequencyCount(frequencyCount), m_thetaCount(thetaCount), m_phiCount(phiCount),
      m_values(3 * qsizetype(frequencyCount) * thetaCount * phiCount), m_nodes(qsizetype(frequencyCount) * NodesSize()),
      m_notFinite(frequencyCount, 0)
{
}

// Writes each value twice: into separate real, imaginary and magnitude planes, and as an
// interleaved triple in m_nodes. Both copies must stay in step, since Slice hands out both. The
// indices are not checked here. With 4 phi columns, theta 2 and phi 1 give offset 9, so the triple
// starts at node 27 of that frequency.
void BalloonData::Grid::Set(int frequency, int theta, int phi, const Complex& value)
{
    double* plane = m_values.data() + 3 * PlaneSize() * frequency;
    const qsizetype offset = qsizetype(theta) * m_phiCount + phi;
    plane[offset] = value.real();
    plane[PlaneSize() + offset] = value.imag();
    plane[2 * PlaneSize() + offset] = SquareRoot(value.real() * value.real() + value.imag() * value.imag());
    const double magnitude = plane[2 * PlaneSize() + offset];
    double* node = m_nodes.data() + NodesSize() * frequency + 3 * offset;
    node[0] = value.real();
    node[1] = value.imag();
    node[2] = magnitude;
    // The magnitude is tested too, because finite parts such as 1e200 overflow when squared. The
    // flag is per frequency and stays set even if a finite value later replaces the bad one.
    if (!std::isfinite(value.real()) || !std::isfinite(value.imag()) || !std::isfinite(magnitude))
        m_notFinite[frequency] = 1;
}

// The slice borrows pointers into this grid's storage, so it must not outlive the grid or a change
// to it. An index out of range or an empty grid gives the default slice.
BalloonDataSlice BalloonData::Grid::Slice(int frequency) const
{
    BalloonDataSlice slice{};
    if (frequency < 0 || frequency >= m_frequencyCount || PlaneSize() == 0)
        return slice;
    const double* plane = Plane(frequency);
    slice.real = plane;
    slice.imag = plane + PlaneSize();
    slice.magnitude = plane + 2 * PlaneSize();
    slice.finite = m_notFinite[frequency] == 0;
    slice.nodes = m_nodes.constData() + NodesSize() * frequency;
    return slice;
}

int BalloonData::ValueSize(Trevalo::LoudspeakerDataFormat format)
{
    switch (format)
    {
    case Trevalo::DataFormatUInt8:
        return 1;
    case Trevalo::DataFormatDouble:
        return 8;
    }
    // An unknown format counts as zero bytes, which CheckHeader relies on both for the expected
    // size and for refusing a file with no known format.
    return 0;
}

Trevalo::ReturnData BalloonData::ReadHeader(QDataStream& stream, Header& header)
{
    qint32 frequencyCount = 0;
    qint32 thetaCount = 0;
    qint32 phiCount = 0;
    qint32 symmetryMode = 0;
    qint8 magnitudeFormat = 0;
    qint8 phaseFormat = 0;
    qint8 verticalPlane = 0;
    // The order and the widths of these locals are the file layout. Byte order and floating-point
    // precision are those the caller has set on the stream.
    stream >> frequencyCount >> thetaCount >> phiCount >> header.thetaStepWidth >> header.phiStepWidth >> symmetryMode
        >> header.magnitudeMin >> header.magnitudeMax >> header.phaseMin >> header.phaseMax >> magnitudeFormat
        >> phaseFormat >> verticalPlane;
    for (double& parameter : header.lineSource)
        stream >> parameter;
    const int skipped = stream.skipRawData(ReservedHeaderBytes);
    // One check at the end is enough because QDataStream keeps its first error. The skipped count
    // is compared as well, since skipRawData can stop short at the end of the data. On failure the
    // header may already hold some of the values read directly into it.
    if (stream.status() != QDataStream::Ok || skipped != ReservedHeaderBytes)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QStringLiteral("the header is incomplete"));

    header.frequencyCount = frequencyCount;
    header.thetaCount = thetaCount;
    header.phiCount = phiCount;
    header.symmetryMode = symmetryMode;
    header.magnitudeFormat = Trevalo::LoudspeakerDataFormat(magnitudeFormat);
    header.phaseFormat = Trevalo::LoudspeakerDataFormat(phaseFormat);
    header.hasVerticalPlane = verticalPlane != 0;
    return Trevalo::ReturnData();
}

Trevalo::ReturnData BalloonData::CheckHeader(const Header& header, qint64 fileSize)
{
    // Must come before the product: two negative counts would multiply to a positive one.
    if (header.frequencyCount <= 0 || header.thetaCount <= 0 || header.phiCount <= 0)
    {
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("the counts NF = %1, NH = %2, NV = %3 are not all positive")
                .arg(header.frequencyCount)
                .arg(header.thetaCount)
                .arg(header.phiCount));
    }
    // Each count is bounded before they are multiplied, so the product
    // cannot overflow.
    const bool countsInBounds = header.frequencyCount <= MaxFrequencyCount && header.thetaCount <= MaxThetaCount
        && header.phiCount <= MaxPhiCount;
    const qint64 valueCount =
        countsInBounds ? qint64(header.frequencyCount) * header.thetaCount * header.phiCount : MaxValueCount + 1;
    if (valueCount > MaxValueCount)
    {
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("the counts NF = %1, NH = %2, NV = %3 exceed the supported grid")
                .arg(header.frequencyCount)
                .arg(header.thetaCount)
                .arg(header.phiCount));
    }
    // A value format the reader does not know reads nothing; with neither
    // format known the file's size would vouch for none of the counts.
    if (ValueSize(header.magnitudeFormat) + ValueSize(header.phaseFormat) == 0)
    {
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("neither the magnitude format %1 nor the phase format %2 is known")
                .arg(int(header.magnitudeFormat))
                .arg(int(header.phaseFormat)));
    }
    // The size has to match exactly, so trailing bytes are refused as well. With 2 x 3 x 4 values,
    // one-byte magnitudes and eight-byte phases, the file needs 32 + 24 * 9 = 248 bytes after the
    // header.
    const qint64 expectedSize = HeaderSize + qint64(16) * header.frequencyCount
        + valueCount * (ValueSize(header.magnitudeFormat) + ValueSize(header.phaseFormat));
    if (expectedSize != fileSize)
    {
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("the counts NF = %1, NH = %2, NV = %3 announce %4 bytes, the file holds %5")
                .arg(header.frequencyCount)
                .arg(header.thetaCount)
                .arg(header.phiCount)
                .arg(expectedSize)
                .arg(fileSize));
    }
    return Trevalo::ReturnData();
}

double BalloonData::MapAzimuth(double azimuth, int symmetryMode)
{
    return BalloonDataLookup::MapAzimuth(azimuth, symmetryMode);
}

double BalloonData::GetPhiStepWidth() const
{
    return m_header.symmetryMode == 4 ? 5.0 : m_header.phiStepWidth;
}

// Gives a fractional column. In the vertical plane, column 1 stands for 270 degrees within 0.1 and
// column 0 for every other azimuth, matching the order DeriveVerticalPlaneSet writes. For example,
// -90 wraps to 270 and selects column 1.
double BalloonData::PhiPosition(double phi, bool verticalPlane) const
{
    // fmod leaves a value within [0, 360) as it is.
    double azimuth = phi >= 0.0 && phi < 360.0 ? phi : std::fmod(phi, 360.0);
    if (azimuth < 0.0)
        azimuth += 360.0;
    if (UsesVerticalPlane(verticalPlane))
        return std::fabs(azimuth - 270.0) < 0.1 ? 1.0 : 0.0;
    if (m_header.symmetryMode == 4)
        return 0.0;
    return MapAzimuth(azimuth, m_header.symmetryMode) / m_header.phiStepWidth;
}

const BalloonData::Grid* BalloonData::FindSet(const QString& key, bool verticalPlane, BalloonDataLookup& lookup) const
{
    const bool columns = UsesVerticalPlane(verticalPlane);
    const QMap<QString, Grid>& sets = columns ? m_verticalPlaneSets : m_sets;
    if (sets.isEmpty())
        return nullptr;
    // A lone set serves whatever key is asked for. With several, an unknown key falls back to the
    // first in key order. The returned pointer refers into the map, so it must not be kept across
    // AddFile.
    auto found = sets.size() < 2 ? sets.constBegin() : sets.constFind(key);
    if (found == sets.constEnd())
        found = sets.constBegin();
    const Grid& grid = found.value();
    lookup.thetaCount = grid.GetThetaCount();
    lookup.phiCount = grid.GetPhiCount();
    lookup.thetaStepWidth = m_header.thetaStepWidth;
    lookup.phiStepWidth = m_header.phiStepWidth;
    lookup.symmetryMode = m_header.symmetryMode;
    lookup.verticalPlaneColumns = columns;
    return &grid;
}

Complex BalloonData::Interpolate(
    const QString& key, int frequencyIndex, double theta, double phi, bool verticalPlane) const
{
    BalloonDataLookup lookup;
    const Grid* grid = FindSet(key, verticalPlane, lookup);
    if (!grid)
        return Complex();
    BalloonDataLookup::Corners corners;
    // Corners depend on the angles alone; the frequency enters with the slice.
    lookup.Locate(1, &theta, &phi, corners);
    double real = 0.0;
    double imag = 0.0;
    BalloonDataLookup::Read(grid->Slice(frequencyIndex), corners, 1, &real, &imag);
    return Complex(real, imag);
}

int BalloonData::NearestFrequencyIndex(double frequency) const
{
    // The single-point sums ask for one frequency many times in a row.
    thread_local int hint = 0;
    // The hint is shared by all objects on the thread, so it may stem from another frequency list
    // and is no more than a starting guess.
    return NearestGridIndex(
        m_frequencies.constData(), m_frequencies.size(), frequency, MaxFrequencyDistance, m_frequenciesAscending, hint);
}

void BalloonData::AddFile(const QString& key, const QString& fileName, const Header& header,
    const QVector<double>& frequencies, const Grid& set)
{
    // Taken before m_header is overwritten: a file without a vertical plane keeps the line-source
    // parameters already held.
    const std::array<double, 6> lineSource = header.hasVerticalPlane ? header.lineSource : m_header.lineSource;
    m_header = header;
    m_header.lineSource = lineSource;
    m_frequencies = frequencies;
    // With less_equal, is_sorted demands strictly rising values, so 100, 200, 200 fails. NaN would
    // slip through its comparisons, hence the separate finite test.
    m_frequenciesAscending = std::is_sorted(frequencies.constBegin(), frequencies.constEnd(), std::less_equal<double>())
        && std::all_of(frequencies.constBegin(), frequencies.constEnd(), [](double f) { return std::isfinite(f); });
    m_sets.insert(key, set);
    m_fileNames.insert(key, QFileInfo(fileName).fileName());
    // Adding a key again replaces its set, so a vertical plane derived from the earlier file must
    // be replaced or removed with it.
    if (header.hasVerticalPlane)
        m_verticalPlaneSets.insert(key, DeriveVerticalPlaneSet(set, header, frequencies));
    else
        m_verticalPlaneSets.remove(key);
}

BalloonData::Grid BalloonData::DeriveVerticalPlaneSet(
    const Grid& set, const Header& header, const QVector<double>& frequencies)
{
    const int frequencyCount = qMin(set.GetFrequencyCount(), frequencies.size());
    const int thetaCount = set.GetThetaCount();
    Grid verticalPlane(frequencyCount, thetaCount, 2);

    const double limitFrequency = header.lineSource[0];
    const double factor = header.lineSource[2];
    const double length = header.lineSource[3];
    const double x = header.lineSource[4];
    const double angleOffset = header.lineSource[5];

    int phiIndex[2];
    for (int column = 0; column < 2; ++column)
    {
        const double azimuth = std::fmod(column * 180.0 + 90.0, 360.0);
        const double mapped = MapAzimuth(azimuth, header.symmetryMode);
        // A mapped azimuth of 0 skips the division, as a step width of 0 would give NaN and thus
        // index -1. Other azimuths are truncated, not interpolated: 90 at a step of 20 takes
        // column 4.
        phiIndex[column] = mapped == 0.0 ? 0 : TruncatedIndex(mapped / header.phiStepWidth);
    }

    for (int f = 0; f < frequencyCount; ++f)
    {
        const double frequency = frequencies[f];
        const bool attenuated = frequency > limitFrequency;
        double limitAngle = 0.0;
        if (attenuated)
        {
            // The limit angle shrinks as frequency rises. At 1000 Hz, w is about 9.16; with x = 2,
            // length = 0.5 and no offset the ratio is 0.437 and the angle about 25.9 degrees.
            const double w = frequency * Pi / LineSourceSpeedOfSound;
            // The complex arcsine still gives an angle for a ratio above 1.
            limitAngle = angleOffset + asin(Complex(x / (length * w), 0.0)).abs() * RadiansToDegrees;
        }
        for (int t = 0; t < thetaCount; ++t)
        {
            const double theta = t * header.thetaStepWidth;
            for (int column = 0; column < 2; ++column)
            {
                Complex value;
                if (set.Contains(f, t, phiIndex[column]))
                    value = set.At(f, t, phiIndex[column]);
                // Strictly beyond the limit angle both parts are scaled alike; at the angle itself
                // the value stays as it is.
                if (attenuated && theta > limitAngle)
                    value *= factor;
                // Set runs after the scaling, so the stored magnitude and finite flag belong to
                // the final value.
                verticalPlane.Set(f, t, column, value);
            }
        }
    }
    return verticalPlane;
}
