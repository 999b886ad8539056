#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

// Writes balloon data files byte for byte in the format the source point
// descriptor reads: little-endian, a 194-byte header, NF frequencies, NF
// level offsets (dB), then magnitude and phase for every frequency, theta
// and phi index.
class BalloonFileWriter
{
public:
    static constexpr int DataFormatUInt8 = 2;
    static constexpr int DataFormatDouble = 20;

    // Coded value at [frequency][theta][phi]: the byte (0 to 255) for the
    // UInt8 format, the number itself for the double format.
    using ValueFunction = std::function<double(int frequency, int theta, int phi)>;

    struct Spec
    {
        int frequencyCount = 1;
        int thetaCount = 1;
        int phiCount = 1;
        double thetaStepWidth = 5.0;
        double phiStepWidth = 360.0;
        int symmetryMode = 4;
        double magnitudeMin = -48.0;
        double magnitudeMax = 0.0;
        double phaseMin = -180.0;
        double phaseMax = 180.0;
        int magnitudeFormat = DataFormatUInt8;
        int phaseFormat = DataFormatUInt8;
        bool verticalPlane = false;
        std::array<double, 6> lineSource{};
        // Default: 1000 * 2^(k/24) Hz from k = 0 on.
        QVector<double> frequencies;
        // Default: all 0 dB.
        QVector<double> levelOffsets;
        // Default: magnitude byte 255 (0 dB) and phase byte 0 (-180 degrees).
        ValueFunction magnitude;
        ValueFunction phase;
    };

    static QByteArray Encode(const Spec& spec);
    static bool WriteFile(const QString& path, const QByteArray& content);
    // The largest balloon a series delivers: 245 frequencies 2^(1/24)
    // apart from firstFrequency (Hz), 91 x 46 directions in the vertical
    // plane, a line source, and a synthetic pattern that reaches every byte.
    static Spec LargestDeliveredSpec(double firstFrequency = 99.2);

    // Offsets of the three int32 counts in the header.
    static constexpr int FrequencyCountOffset = 0;
    static constexpr int ThetaCountOffset = 4;
    static constexpr int PhiCountOffset = 8;
    // Overwrites an int32 of the header, to make a file lie about itself.
    static void PatchInt32(QByteArray& content, int offset, qint32 value);

    // The value a coded byte or double stands for.
    static double Decode(double code, int format, double min, double max);
};
