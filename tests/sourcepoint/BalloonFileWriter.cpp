/*
 * Serialises a Spec into the bytes of a balloon file, so that tests can make valid files as well
 * as damaged ones. Encode() writes header, frequencies, level offsets and coded values in one pass
 * through a stream; WriteFile() stores the bytes, and PatchInt32() can change a header count
 * between the two. Decode() reverses the value coding, and LargestDeliveredSpec() supplies a
 * full-size input for Encode().
 */
#include "BalloonFileWriter.h"

#include <QDataStream>
#include <QFile>
#include <QtEndian>

#include <cmath>

namespace
{

// An unknown format writes no bytes at all, which shortens the file. For UInt8 the code must lie
// within 0 to 255: the cast drops the fraction and is undefined for values beyond that range.
void WriteValue(QDataStream& stream, int format, double code)
{
    if (format == BalloonFileWriter::DataFormatUInt8)
        stream << quint8(code);
    else if (format == BalloonFileWriter::DataFormatDouble)
        stream << code;
}

} // namespace

QByteArray BalloonFileWriter::Encode(const Spec& spec)
{
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);

    stream << qint32(spec.frequencyCount) << qint32(spec.thetaCount) << qint32(spec.phiCount) << spec.thetaStepWidth
           << spec.phiStepWidth << qint32(spec.symmetryMode) << spec.magnitudeMin << spec.magnitudeMax << spec.phaseMin
           << spec.phaseMax << qint8(spec.magnitudeFormat) << qint8(spec.phaseFormat)
           << qint8(spec.verticalPlane ? 1 : 0);
    if (spec.verticalPlane)
    {
        for (double parameter : spec.lineSource)
            stream << parameter;
    }
    else
    {
        // Blanks fill the 48 bytes that the six line source doubles take otherwise, so the header
        // has 194 bytes either way.
        stream.writeRawData(QByteArray(48, ' ').constData(), 48);
    }
    stream.writeRawData(QByteArray(79, ' ').constData(), 79);

    for (int f = 0; f < spec.frequencyCount; ++f)
        stream << (f < spec.frequencies.size() ? spec.frequencies[f] : 1000.0 * std::pow(2.0, f / 24.0));
    for (int f = 0; f < spec.frequencyCount; ++f)
        stream << (f < spec.levelOffsets.size() ? spec.levelOffsets[f] : 0.0);

    for (int f = 0; f < spec.frequencyCount; ++f)
    {
        for (int t = 0; t < spec.thetaCount; ++t)
        {
            for (int p = 0; p < spec.phiCount; ++p)
            {
                WriteValue(stream, spec.magnitudeFormat, spec.magnitude ? spec.magnitude(f, t, p) : 255.0);
                WriteValue(stream, spec.phaseFormat, spec.phase ? spec.phase(f, t, p) : 0.0);
            }
        }
    }
    return content;
}

bool BalloonFileWriter::WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

void BalloonFileWriter::PatchInt32(QByteArray& content, int offset, qint32 value)
{
    // There is no bounds check: offset + 4 must not exceed the size. data() detaches, so other
    // copies of the array keep their bytes.
    qToLittleEndian(value, content.data() + offset);
}

double BalloonFileWriter::Decode(double code, int format, double min, double max)
{
    if (format == DataFormatUInt8)
        return min + code * (max - min) / 255.0;
    if (format == DataFormatDouble)
        return code;
    return 0.0;
}

BalloonFileWriter::Spec BalloonFileWriter::LargestDeliveredSpec(double firstFrequency)
{
    Spec spec;
    // Encoded, this makes 194 + 16 * 245 + 2 * 245 * 91 * 46 = 2055254 bytes.
    spec.frequencyCount = 245;
    spec.thetaCount = 91;
    spec.phiCount = 46;
    spec.thetaStepWidth = 2.0;
    spec.phiStepWidth = 4.0;
    spec.symmetryMode = 1;
    spec.verticalPlane = true;
    spec.lineSource = {1000.0, 20.0, 0.251188643150958, 0.3, 2.47173755595378, 5.0};
    for (int f = 0; f < spec.frequencyCount; ++f)
        spec.frequencies.append(firstFrequency * std::pow(2.0, f / 24.0));
    spec.magnitude = [](int f, int t, int p) { return double((f * 13 + t * 7 + p * 3) % 256); };
    spec.phase = [](int f, int t, int p) { return double((f * 5 + t * 11 + p) % 256); };
    return spec;
}
