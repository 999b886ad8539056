#pragma once

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Utility/Data/Complex.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <array>
#include <climits>
#include <cmath>

class QDataStream;

// Everything a source point has loaded of its balloon files, as one
// immutable snapshot. The loader builds a complete snapshot off to the side
// and publishes it by one atomic pointer store; render threads read a
// published snapshot without locks and never see one being filled.
//
// Angles in degrees, frequencies in Hz. A balloon file is little-endian:
// a 194-byte header, NF frequencies, NF level offsets (dB), then for every
// frequency, theta and phi index one magnitude and one phase value.
class BalloonData
{
public:
    static constexpr int HeaderSize = 194;
    static constexpr int ReservedHeaderBytes = 79;
    // Sane upper bounds for the counts of a file; the delivered files stay
    // far below them (at most 245 x 91 x 46 values).
    static constexpr int MaxFrequencyCount = 4096;
    static constexpr int MaxThetaCount = 3601;
    static constexpr int MaxPhiCount = 7201;
    static constexpr qint64 MaxValueCount = qint64(16) * 1024 * 1024;
    // Hz.
    static constexpr double MaxFrequencyDistance = 1e10;

    // The header fields of one file, in file order.
    struct Header
    {
        int frequencyCount = 0;
        int thetaCount = 0;
        int phiCount = 0;
        double thetaStepWidth = 0.0;
        double phiStepWidth = 0.0;
        int symmetryMode = 0;
        double magnitudeMin = 0.0;
        double magnitudeMax = 0.0;
        double phaseMin = 0.0;
        double phaseMax = 0.0;
        Trevalo::LoudspeakerDataFormat magnitudeFormat = Trevalo::DataFormatUInt8;
        Trevalo::LoudspeakerDataFormat phaseFormat = Trevalo::DataFormatUInt8;
        bool hasVerticalPlane = false;
        // Limit frequency (Hz), unused, attenuation factor (linear),
        // line-source length (m), argument x of the limit angle, angle
        // offset (degrees). Meaningful only with hasVerticalPlane.
        std::array<double, 6> lineSource{};
    };

    // Complex values indexed [frequency][theta][phi]. Each frequency is
    // stored as three planes (real parts, imaginary parts, magnitudes) of
    // [theta][phi] values, so that a block lookup reads one frequency's
    // corners side by side and takes no square root; beside them the same
    // values node by node (three doubles a node, one more at the end of a
    // frequency), so that a single-frequency read takes a corner's three
    // values in one load. Copies share the values.
    class Grid
    {
    public:
        Grid() = default;
        // All values (0, 0).
        Grid(int frequencyCount, int thetaCount, int phiCount);

        int GetFrequencyCount() const { return m_frequencyCount; }
        int GetThetaCount() const { return m_thetaCount; }
        int GetPhiCount() const { return m_phiCount; }
        bool Contains(int frequency, int theta, int phi) const
        {
            return frequency >= 0 && frequency < m_frequencyCount && theta >= 0 && theta < m_thetaCount && phi >= 0
                && phi < m_phiCount;
        }
        // The index must satisfy Contains().
        Complex At(int frequency, int theta, int phi) const
        {
            const double* plane = Plane(frequency);
            const qsizetype offset = qsizetype(theta) * m_phiCount + phi;
            return Complex(plane[offset], plane[PlaneSize() + offset]);
        }
        void Set(int frequency, int theta, int phi, const Complex& value);
        // The planes of one frequency; all null for a frequency outside the
        // grid.
        BalloonDataSlice Slice(int frequency) const;

    private:
        qsizetype PlaneSize() const { return qsizetype(m_thetaCount) * m_phiCount; }
        const double* Plane(int frequency) const { return m_values.constData() + 3 * PlaneSize() * frequency; }

        int m_frequencyCount = 0;
        int m_thetaCount = 0;
        int m_phiCount = 0;
        qsizetype NodesSize() const { return 3 * PlaneSize() + 1; }

        QVector<double> m_values;
        QVector<double> m_nodes;
        // Per frequency: whether a value that is not finite was set.
        QVector<char> m_notFinite;
    };

    // Bytes one value of the format takes in a file (0 for an unknown
    // format, which reads nothing).
    static int ValueSize(Trevalo::LoudspeakerDataFormat format);
    // Reads the 194 header bytes; an error when the stream fails.
    static Trevalo::ReturnData ReadHeader(QDataStream& stream, Header& header);
    // Checks the counts against their bounds and against the size of the
    // file they came from, before anything is allocated from them.
    static Trevalo::ReturnData CheckHeader(const Header& header, qint64 fileSize);
    // The azimuth a in [0, 360) mapped onto the grid of a symmetry mode.
    static double MapAzimuth(double azimuth, int symmetryMode);
    // Splits a grid position into a cell index and the fraction within it;
    // on an exact inner grid line the cell below is taken with fraction 1,
    // so index + 1 stays inside the grid at the last line. -1 for a
    // position that is not finite or beyond the int range.
    static int InterpolationIndex(double x, double& fraction)
    {
        if (!std::isfinite(x) || std::fabs(x) >= double(INT_MAX))
        {
            fraction = 0.0;
            return -1;
        }
        int index = int(x);
        fraction = x - index;
        if (index > 0 && fraction == 0.0)
        {
            --index;
            fraction = 1.0;
        }
        return index;
    }

    // Of the file read last.
    const Header& GetHeader() const { return m_header; }
    const QVector<double>& GetFrequencies() const { return m_frequencies; }
    const QMap<QString, Grid>& GetSets() const { return m_sets; }
    const QMap<QString, Grid>& GetVerticalPlaneSets() const { return m_verticalPlaneSets; }
    QString GetFileName(const QString& key) const { return m_fileNames.value(key); }

    // Phi step of the grid in degrees (5 for a rotationally symmetric one).
    double GetPhiStepWidth() const;
    // Phi position on the grid of the set that verticalPlane selects: a
    // column number (0 for phi 90, 1 for phi 270) in the vertical-plane
    // set, otherwise mapped azimuth / phi step.
    double PhiPosition(double phi, bool verticalPlane) const;
    // The first index of exactly this frequency, else the nearest one (the
    // lower of two equally near); -1 when none lies within
    // MaxFrequencyDistance.
    int NearestFrequencyIndex(double frequency) const;
    // Bilinear interpolation at a frequency index; (0, 0) when a needed
    // grid value lies outside the chosen set. theta and phi in degrees,
    // phi already turned by the normal angle.
    Complex Interpolate(const QString& key, int frequencyIndex, double theta, double phi, bool verticalPlane) const;
    // The set that key and verticalPlane select (a single set serves every
    // key, an unknown key reads the first one); null without sets. The grid
    // part of lookup is filled for it.
    const Grid* FindSet(const QString& key, bool verticalPlane, BalloonDataLookup& lookup) const;

    // Adds one completely read file. Line-source parameters of a file
    // without vertical plane keep those of the file before.
    void AddFile(const QString& key, const QString& fileName, const Header& header, const QVector<double>& frequencies,
        const Grid& set);

    // The two-column set for phi 90 and phi 270, attenuated above the
    // line source's limit angle.
    static Grid DeriveVerticalPlaneSet(const Grid& set, const Header& header, const QVector<double>& frequencies);

private:
    bool UsesVerticalPlane(bool verticalPlane) const { return verticalPlane && m_header.hasVerticalPlane; }

    Header m_header;
    QVector<double> m_frequencies;
    // Strictly ascending and finite, as the files are made: the nearest
    // frequency can then be found by bisection.
    bool m_frequenciesAscending = false;
    QMap<QString, Grid> m_sets;
    QMap<QString, Grid> m_verticalPlaneSets;
    QMap<QString, QString> m_fileNames;
};
