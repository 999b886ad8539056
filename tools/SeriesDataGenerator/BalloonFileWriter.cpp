/*
 * Turns a sampled grid into the bytes of a balloon file and stores them. Serialize first writes
 * the header and frequencies, then one level offset per frequency, and last the code pairs, which
 * are relative to those offsets. The field order and widths are the file format, so a change to
 * either shifts everything that follows.
 */
#include "BalloonFileWriter.h"

#include "BalloonGrid.h"

#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <cmath>

quint8 BalloonFileWriter::Encode(double value, double min, double max)
{
    const double scaled = (value - min) * 255.0 / (max - min);
    // Clamping comes before the cast, as a value beyond 0 to 255 would wrap around in the byte.
    // For example, -6 dB in -48 to 0 scales to 223.125 and becomes 223.
    return static_cast<quint8>(std::lround(std::min(255.0, std::max(0.0, scaled))));
}

double BalloonFileWriter::Decode(quint8 code, double min, double max)
{
    return min + code * (max - min) / 255.0;
}

double BalloonFileWriter::LevelOffset(double maximumDb)
{
    // For a maximum of 6 dB, code 223 decodes to -6.024, so the offset is 6.024 rather than 6. An
    // on-axis 0 dB is then stored as code 223 and reads back as exactly 0. A negative maximum
    // clamps to the top code and gives offset 0.
    const quint8 axisCode = Encode(-maximumDb, MagnitudeMin, MagnitudeMax);
    return -Decode(axisCode, MagnitudeMin, MagnitudeMax);
}

QByteArray BalloonFileWriter::Serialize(const BalloonGrid& grid)
{
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const int frequencyCount = grid.frequencies.size();
    stream << qint32(frequencyCount) << qint32(grid.thetaCount) << qint32(grid.phiCount);
    stream << grid.thetaStep << grid.phiStep << qint32(grid.symmetryMode);
    stream << MagnitudeMin << MagnitudeMax << PhaseMin << PhaseMax;
    // These three bytes bring the header to 67, and the 127 blanks that follow fill it to
    // HeaderSize, 194.
    stream << qint8(Trevalo::DataFormatUInt8) << qint8(Trevalo::DataFormatUInt8) << qint8(0);
    // No vertical-plane set: the line-source parameters and the reserved
    // field are blank-filled.
    for (int i = 0; i < 48 + 79; ++i)
        stream << quint8(0x20);
    for (double frequency : grid.frequencies)
        stream << frequency;

    QVector<double> offsets(frequencyCount, 0.0);
    for (int f = 0; f < frequencyCount; ++f)
    {
        // Starts below the -240 dB that the 1e-12 floor allows, so any value replaces it; the
        // floor itself keeps a zero magnitude out of the logarithm.
        double maximum = -1e9;
        for (const QVector<Complex>& row : grid.values[f])
            for (const Complex& value : row)
                maximum = std::max(maximum, 20.0 * std::log10(std::max(value.abs(), 1e-12)));
        offsets[f] = LevelOffset(maximum);
        stream << offsets[f];
    }
    for (int f = 0; f < frequencyCount; ++f)
    {
        for (const QVector<Complex>& row : grid.values[f])
        {
            for (const Complex& value : row)
            {
                // Levels more than 48 dB below the offset all end up on code 0.
                const double level = 20.0 * std::log10(std::max(value.abs(), 1e-12)) - offsets[f];
                const double phase = value.arg() * 180.0 / M_PI;
                stream << Encode(level, MagnitudeMin, MagnitudeMax) << Encode(phase, PhaseMin, PhaseMax);
            }
        }
    }
    return content;
}

Trevalo::ReturnData BalloonFileWriter::Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString("Cannot write %1: %2").arg(path, file.errorString()));
    return Trevalo::ReturnData();
}
