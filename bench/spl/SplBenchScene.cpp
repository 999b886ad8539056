/*
 * Builds a curved column of cabinets from a shared measured balloon and reads its state into the
 * plain structures the reference kernels work on. BenchModel supplies the source descriptors, and
 * MakeArray gives each resulting source point its position, angle and delay. DescribeSource reads
 * these back, so it has to run after they are set. The planes it stores are offsets into the
 * arrays filled by CopyBalloon, so the balloon frequencies passed to it must be in the order of
 * those planes.
 */
#include "SplBenchScene.h"

#include "Devices/Data/DspChannel.h"

#include <cmath>

namespace SplBenchScene
{

BalloonFileWriter::Spec LargestBalloon()
{
    return BalloonFileWriter::LargestDeliveredSpec();
}

BenchSource::BenchSource(const SourcePointDescriptor* measured, QObject* parent) : MeasuredSource(measured, parent)
{
    // Both arguments grow with the index, so neighbouring indices differ in magnitude and angle:
    // index 100 gives 1.1 and 1.0.
    channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
}

BenchModel::BenchModel(const SourcePointDescriptor* measured)
    : FakeDescriptor(QStringLiteral("Bench"), Trevalo::LoudspeakerTop)
{
    for (int i = 0; i < SourcesPerCabinet; ++i)
        sources.append(new BenchSource(measured, this));
}

QList<QSharedPointer<Loudspeaker>> MakeArray(int cabinets, TestSupport::FakeApplication& app,
    const QSharedPointer<ProjectServiceProvider>& services, TestSupport::FakeDescriptor& model)
{
    QList<QSharedPointer<Loudspeaker>> array;
    for (int c = 0; c < cabinets; ++c)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(1, &app, services);
        cabinet->SetDescriptor(&model, false, false);
        // s carries the column on within a cabinet: source 1 of cabinet 2 has index 2 * 3 + 1 = 7
        // and hangs at 10 - 2.1 = 7.9 m.
        int s = 0;
        for (SourcePoint* source : cabinet->GetSourcePoints())
        {
            // A curved column 10 m up, 0.3 m per source, splaying down.
            source->SetCenter(Point(0.0, 0.0, 10.0 - 0.3 * (c * SourcesPerCabinet + s)));
            // Angle and delay go by cabinet, not by source: the sources of cabinet 4 share -6 and
            // 0.0004 s.
            source->SetVerticalAngle(-1.5 * c);
            source->SetDelay(0.0001 * c);
            ++s;
        }
        array.append(cabinet);
    }
    return array;
}

Reference::Balloon CopyBalloon(const SourcePointDescriptor& measured, const BalloonFileWriter::Spec& spec)
{
    Reference::Balloon balloon;
    balloon.thetaCount = spec.thetaCount;
    balloon.phiCount = spec.phiCount;
    balloon.thetaStepWidth = spec.thetaStepWidth;
    balloon.phiStepWidth = spec.phiStepWidth;
    balloon.symmetryMode = spec.symmetryMode;
    // The cast comes first, so the whole product is formed in size_t and not in int.
    const size_t values = size_t(spec.frequencyCount) * spec.thetaCount * spec.phiCount;
    balloon.real.resize(values);
    balloon.imag.resize(values);
    balloon.magnitude.resize(values);
    const QString key = QStringLiteral("default");
    for (int f = 0; f < spec.frequencyCount; ++f)
        for (int t = 0; t < spec.thetaCount; ++t)
            for (int p = 0; p < spec.phiCount; ++p)
            {
                const Complex v =
                    measured.GetBalloonData(key, f, t * spec.thetaStepWidth, p * spec.phiStepWidth, false, 0.0);
                // The azimuth runs fastest. The kernels' corner offsets rely on this: one azimuth
                // step is + 1, one polar step + phiCount.
                const size_t at = balloon.Plane(f) + size_t(t) * spec.phiCount + p;
                balloon.real[at] = v.real();
                balloon.imag[at] = v.imag();
                balloon.magnitude[at] = std::sqrt(v.real() * v.real() + v.imag() * v.imag());
            }
    return balloon;
}

Reference::Source DescribeSource(const SourcePoint& source, const double* frequencies, int count,
    const TestSupport::FakeApplication& app, double speedOfSound, const QVector<double>& balloonFrequencies,
    const Reference::Balloon* balloon)
{
    constexpr double Pi = 3.14159265358979323846;
    Reference::Source r;
    r.centerX = source.GetCenter().x();
    r.centerY = source.GetCenter().y();
    r.centerZ = source.GetCenter().z();
    // Each world axis is turned into the source's frame and becomes one column of the matrix.
    // Rotations do not commute, so the order of the four turns is part of the result; with all
    // angles 0 the matrix is the identity.
    for (int column = 0; column < 3; ++column)
    {
        Point d(column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0);
        d.RotateZ(-source.GetHorizontalAngle());
        d.RotateY(-source.GetVerticalAngle());
        d.RotateX(-source.GetRotationAngle());
        d.RotateY(-source.GetSplayAngle());
        r.toSource[0 * 3 + column] = d.x();
        r.toSource[1 * 3 + column] = d.y();
        r.toSource[2 * 3 + column] = d.z();
    }
    r.mirrored = source.GetMirrored();
    r.drive = source.GetAmplitude();
    r.air = true;
    for (int k = 0; k < count; ++k)
    {
        const double f = frequencies[k];
        Reference::Band band;
        const Complex h = source.GetDspChannel()->GetTransferFunction(f, false, false);
        band.responseReal = h.real();
        band.responseImag = h.imag();
        band.absorption = app.CalculateAirAbsorption(f);
        // Both phases are in radians: at 1000 Hz a delay of 0.0004 s gives about 2.51, and 343 m/s
        // gives about 18.3 per metre.
        band.delayPhase = 2.0 * Pi * f * source.GetDelay();
        band.phasePerMetre = 2.0 * Pi * f / speedOfSound;
        if (balloon)
        {
            // The strict comparison keeps the lower index on a tie: between 100 and 200 Hz, 150 Hz
            // takes the plane of 100 Hz.
            int nearest = 0;
            for (int i = 1; i < balloonFrequencies.size(); ++i)
                if (std::fabs(balloonFrequencies[i] - f) < std::fabs(balloonFrequencies[nearest] - f))
                    nearest = i;
            band.plane = (long long)balloon->Plane(nearest);
        }
        r.bands.push_back(band);
    }
    return r;
}

Reference::Points ToColumns(const std::vector<Point>& grid)
{
    Reference::Points points;
    for (const Point& p : grid)
    {
        points.x.push_back(p.x());
        points.y.push_back(p.y());
        points.z.push_back(p.z());
    }
    return points;
}

} // namespace SplBenchScene
