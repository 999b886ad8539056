// The balloon data reader of a source point, and lookups on what it read:
// the lookups reach every index the header's counts and step widths
// produce, so a grid that does not match its header shows there.
#include "FuzzSupport.h"

#include "Loudspeaker/Data/SourcePointDescriptor.h"

#include <QString>
#include <QVector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WriteInput(QStringLiteral("balloon.dat"), data, size);
    if (path.isEmpty())
        return 0;

    const QString key = QStringLiteral("default");
    SourcePointDescriptor descriptor;
    if (!descriptor.ReadBalloonData(key, path))
        return 0;

    // Degrees: the poles, the grid's edges and points between, on and off
    // the vertical plane.
    static const double Thetas[] = {0.0, 2.5, 45.0, 90.0, 135.0, 179.9, 180.0};
    static const double Phis[] = {-90.0, 0.0, 7.5, 90.0, 180.0, 270.0, 359.9};
    const bool verticalPlanes[] = {false, true};
    const QVector<double> frequencies = descriptor.GetFrequencyVector();
    double sum = 0.0;
    for (int index = 0; index < frequencies.size(); index += qMax(1, frequencies.size() / 8))
    {
        for (double theta : Thetas)
        {
            for (double phi : Phis)
            {
                for (bool verticalPlane : verticalPlanes)
                {
                    const double verticalAngle = theta - 90.0;
                    sum += descriptor.GetBalloonData(key, index, theta, phi, verticalPlane, verticalAngle).abs();
                    sum += descriptor.GetBalloonData(key, frequencies[index], theta, phi, verticalPlane, verticalAngle)
                               .abs();
                }
            }
        }
    }
    // Keeps the lookups from being optimised away.
    volatile double sink = sum;
    (void)sink;
    return 0;
}
