// Source-point evaluations per second of the SPL chain of a main array: 16
// cabinets with three sources each, a balloon set of the largest delivered
// size (interpolated over direction), the DSP channel's response, air
// absorption and delays, over a grid of 100 x 100 listening points. Single
// frequency and broadband (32 bands), on one core and on all cores.

#include "BalloonFileWriter.h"
#include "acoustics/AcousticFixture.h"
#include "support/FakeApplication.h"

#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "../tests/loudspeaker/CabinetTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int Cabinets = 16;
constexpr int SourcesPerCabinet = 3;
constexpr int GridSide = 100;
constexpr qint64 MeasureMilliseconds = 1500;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

BalloonFileWriter::Spec LargestBalloon()
{
    BalloonFileWriter::Spec spec;
    spec.frequencyCount = 245;
    spec.thetaCount = 91;
    spec.phiCount = 46;
    spec.thetaStepWidth = 2.0;
    spec.phiStepWidth = 4.0;
    spec.symmetryMode = 1;
    spec.verticalPlane = true;
    spec.lineSource = {1000.0, 20.0, 0.251188643150958, 0.3, 2.47173755595378, 5.0};
    for (int f = 0; f < spec.frequencyCount; ++f)
        spec.frequencies.append(99.2 * std::pow(2.0, f / 24.0));
    spec.magnitude = [](int f, int t, int p) { return double((f * 13 + t * 7 + p * 3) % 256); };
    spec.phase = [](int f, int t, int p) { return double((f * 5 + t * 11 + p) % 256); };
    return spec;
}

// The real balloon lookup behind the interface, on a channel whose response
// varies with frequency.
class BenchSource : public TestSupport::FlatSourceDescriptor
{
public:
    explicit BenchSource(const SourcePointDescriptor* measured, QObject* parent)
        : FlatSourceDescriptor(parent), m_measured(measured)
    {
        channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
            return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
        };
    }
    Complex GetBalloonData(const QString& key, double frequency, double theta, double phi, bool verticalPlane,
        double verticalAngle) const override
    {
        return m_measured->GetBalloonData(key, frequency, theta, phi, verticalPlane, verticalAngle);
    }

private:
    const SourcePointDescriptor* m_measured;
};

class BenchModel : public TestSupport::FakeDescriptor
{
public:
    explicit BenchModel(const SourcePointDescriptor* measured)
        : FakeDescriptor(QStringLiteral("Bench"), Trevalo::LoudspeakerTop)
    {
        for (int i = 0; i < SourcesPerCabinet; ++i)
            sources.append(new BenchSource(measured, this));
    }
    QList<QObject*> sources;
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
};

struct Scene
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    std::vector<Point> grid;
};

// Runs the map split over threads until the time is up; evaluations per
// second in total.
template <typename PerPoint>
double Run(const Scene& scene, int threads, int evaluationsPerPoint, PerPoint perPoint, double& sink)
{
    std::atomic<qint64> points(0);
    std::atomic<bool> stop(false);
    std::vector<double> sums(threads, 0.0);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&, t] {
            double sum = 0.0;
            qint64 done = 0;
            const size_t count = scene.grid.size();
            size_t i = size_t(t) * count / size_t(threads);
            while (!stop.load(std::memory_order_relaxed))
            {
                for (int batch = 0; batch < 64; ++batch)
                {
                    sum += perPoint(scene.grid[i]);
                    i = i + 1 == count ? 0 : i + 1;
                }
                done += 64;
            }
            points += done;
            sums[t] = sum;
        });
    }
    while (timer.elapsed() < MeasureMilliseconds)
        QThread::msleep(10);
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (double s : sums)
        sink += s;
    return double(points.load()) * evaluationsPerPoint / seconds;
}

// As Run, for work done on blocks of Block consecutive grid points.
constexpr int Block = 100;
template <typename PerBlock>
double RunBlocks(const Scene& scene, int threads, int evaluationsPerPoint, PerBlock perBlock, double& sink)
{
    const int blocks = int(scene.grid.size()) / Block;
    std::atomic<qint64> points(0);
    std::atomic<bool> stop(false);
    std::vector<double> sums(threads, 0.0);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&, t] {
            double sum = 0.0;
            qint64 done = 0;
            int b = t * blocks / threads;
            while (!stop.load(std::memory_order_relaxed))
            {
                sum += perBlock(&scene.grid[size_t(b) * Block]);
                b = b + 1 == blocks ? 0 : b + 1;
                done += Block;
            }
            points += done;
            sums[t] = sum;
        });
    }
    while (timer.elapsed() < MeasureMilliseconds)
        QThread::msleep(10);
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (double s : sums)
        sink += s;
    return double(points.load()) * evaluationsPerPoint / seconds;
}

void Report(const char* what, double oneCore, double allCores, int threads)
{
    Out() << QString::asprintf("%-42s 1 core %7.2f M/s   %2d cores %8.2f M/s (%5.2f M/s per core)   ratio %5.2f\n",
        what, oneCore / 1e6, threads, allCores / 1e6, allCores / threads / 1e6, allCores / oneCore);
    Out().flush();
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    Complex::RegisterMetaTypes();
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bench_spl.dat"));
    if (!BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(LargestBalloon())))
        qFatal("cannot write %s", qPrintable(path));
    SourcePointDescriptor measured;
    if (!measured.ReadBalloonData(QStringLiteral("default"), path))
        qFatal("the synthetic balloon file was not read");

    TestSupport::FakeApplication app;
    app.m_airTemperatureKelvin = 293.15;
    app.m_airHumidityPercent = 50.0;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);

    BenchModel model(&measured);
    Scene scene;
    for (int c = 0; c < Cabinets; ++c)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(1, &app, services);
        cabinet->SetDescriptor(&model, false, false);
        int s = 0;
        for (SourcePoint* source : cabinet->GetSourcePoints())
        {
            // A curved column 10 m up, 0.3 m per source, splaying down.
            source->SetCenter(Point(0.0, 0.0, 10.0 - 0.3 * (c * SourcesPerCabinet + s)));
            source->SetVerticalAngle(-1.5 * c);
            source->SetDelay(0.0001 * c);
            ++s;
        }
        scene.cabinets.append(cabinet);
    }
    for (int ix = 0; ix < GridSide; ++ix)
        for (int iy = 0; iy < GridSide; ++iy)
            scene.grid.emplace_back(5.0 + 0.5 * ix, -25.0 + 0.5 * iy, 1.2);

    const int threads = std::max(1, QThread::idealThreadCount());
    const int perPoint = Cabinets * SourcesPerCabinet;
    double sink = 0.0;
    Out() << QString::asprintf("%d cabinets x %d sources, %d listening points, %d threads\n", Cabinets,
        SourcesPerCabinet, int(scene.grid.size()), threads);

    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.frequency = 1000.0;
    parameters.considerObstacles = false;
    const auto single = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        return SourceGroupAcoustics::CalculateSpl(at, scene.cabinets, false, true, 0.0).abs2();
    };
    const QVector<double> frequencies = GetFrequencyVector(24);
    const auto broadband = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        at.frequency = -1.0;
        return SourceGroupAcoustics::CalculateBroadbandSpl(at, scene.cabinets, false, frequencies, 1).real();
    };
    // The source points alone, as the arrival-time diagram calls them:
    // the same chain without the cabinet's lock.
    QList<const SourcePoint*> sources;
    for (const QSharedPointer<Loudspeaker>& cabinet : scene.cabinets)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
            sources.append(source);
    const auto direct = [&](const Point& p) {
        double sum = 0.0;
        for (const SourcePoint* source : sources)
            sum += source->CalculateSpl(p, 1000.0, 1.0, 0.0, -1, false, true, false).real();
        return sum;
    };

    Report("single frequency, array sum", Run(scene, 1, perPoint, single, sink),
        Run(scene, threads, perPoint, single, sink), threads);
    const auto singleBlock = [&](const Point* first) {
        Complex out[Block];
        SourceGroupAcoustics::CalculateSplAtPoints(parameters, first, Block, scene.cabinets, false, true, 0.0, out);
        double sum = 0.0;
        for (const Complex& c : out)
            sum += c.abs2();
        return sum;
    };
    Report("single frequency, array, 100-point blocks", RunBlocks(scene, 1, perPoint, singleBlock, sink),
        RunBlocks(scene, threads, perPoint, singleBlock, sink), threads);
    Report("broadband (32 bands), array sum", Run(scene, 1, perPoint * 32, broadband, sink),
        Run(scene, threads, perPoint * 32, broadband, sink), threads);
    Report("single frequency, source points", Run(scene, 1, perPoint, direct, sink),
        Run(scene, threads, perPoint, direct, sink), threads);
    // The block order of the array form, without any lock: the cost of the
    // cabinets' locks is the difference to the line above it.
    const auto directBlock = [&](const Point* first) {
        double sum = 0.0;
        for (const SourcePoint* source : sources)
            for (int i = 0; i < Block; ++i)
                sum += source->CalculateSpl(first[i], 1000.0, 1.0, 0.0, -1, false, true, false).real();
        return sum;
    };
    Report("single frequency, source points, blocks", RunBlocks(scene, 1, perPoint, directBlock, sink),
        RunBlocks(scene, threads, perPoint, directBlock, sink), threads);

    // The same chain with an omnidirectional source: what the balloon
    // interpolation costs is the difference to the source-point lines.
    TestSupport::FlatSourceDescriptor omni;
    omni.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    SourcePoint omniPoint(&omni, &app, services, Trevalo::MountingFlown);
    omniPoint.SetCenter(Point(0.0, 0.0, 10.0));
    omniPoint.SetVerticalAngle(-5.0);
    const auto omniChain = [&](const Point& p) {
        double sum = 0.0;
        for (int s = 0; s < perPoint; ++s)
            sum += omniPoint.CalculateSpl(p, 1000.0, 1.0, 0.0, -1, false, true, false).real();
        return sum;
    };
    Report("single frequency, omnidirectional source", Run(scene, 1, perPoint, omniChain, sink),
        Run(scene, threads, perPoint, omniChain, sink), threads);
    Out() << "(checksum " << sink << ")\n";
    return 0;
}
