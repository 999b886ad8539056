// Source-point evaluations per second of the SPL chain of a main array: 16
// cabinets with three sources each, a balloon set of the largest delivered
// size (interpolated over direction), the DSP channel's response, air
// absorption and delays, over a grid of 100 x 100 listening points. Single
// frequency and broadband (32 bands), on one thread and on all cores, each
// beside the plain data-oriented reference kernel of the same mathematics
// (ReferenceKernel.h) in the same run, with their ratio (each rate the best
// of a few phases, each ratio the median of the ratios of phases next to
// each other, see Rounds); then the time of a full broadband map
// (30 000 points x 96 source points x 32 bands) on 8 threads, project and
// reference.

#include "../BenchStatistics.h"
#include "BalloonFileWriter.h"
#include "ReferenceKernel.h"
#include "acoustics/MeasuredSource.h"
#include "support/FakeApplication.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Devices/Data/DspChannel.h"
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

#include <algorithm>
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
// Each rate is the best of Rounds phases of MeasureMilliseconds, the two
// kernels alternating phase by phase; each ratio the median of the ratios
// of a project phase and the reference phase next to it (the scaling ratio
// of those of one round). On a shared machine a phase now and then runs
// slow, and a ratio of single phases would carry that dip; two phases next
// to each other mostly meet the same load.
constexpr qint64 MeasureMilliseconds = 300;
constexpr int Rounds = 7;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

BalloonFileWriter::Spec LargestBalloon()
{
    return BalloonFileWriter::LargestDeliveredSpec();
}

// The real balloon lookup behind the interface (direction by direction and
// for blocks), on a channel whose response varies with frequency.
class BenchSource : public TestSupport::MeasuredSource
{
public:
    explicit BenchSource(const SourcePointDescriptor* measured, QObject* parent) : MeasuredSource(measured, parent)
    {
        channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
            return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
        };
    }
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

struct Rates
{
    double oneThread = 0.0;
    double allCores = 0.0;
};

// What Compare measured: the best rates, and the ratios project / reference
// of the phases that ran next to each other (their median).
struct Comparison
{
    Rates project;
    Rates reference;
    double oneThreadRatio = 0.0;
    double allCoresRatio = 0.0;
    // The project's scaling over the reference's, round by round.
    double scalingRatio = 0.0;
};

void Report(const char* what, const Comparison& c, int threads)
{
    const double projectScaling = c.project.allCores / c.project.oneThread;
    const double referenceScaling = c.reference.allCores / c.reference.oneThread;
    Out() << QString::asprintf("%-40s 1 thread: project %6.2f M/s reference %6.2f M/s ratio %4.2f | %2d threads: "
                               "project %7.2f M/s reference %7.2f M/s ratio %4.2f | scaling %5.2f vs %5.2f ratio "
                               "%4.2f\n",
        what, c.project.oneThread / 1e6, c.reference.oneThread / 1e6, c.oneThreadRatio, threads,
        c.project.allCores / 1e6, c.reference.allCores / 1e6, c.allCoresRatio, projectScaling, referenceScaling,
        c.scalingRatio);
    Out().flush();
}

// BENCH_SPL_ONLY=text runs only the paths whose name holds text (for a
// profiler); the full map is named "full broadband map".
bool Selected(const char* what)
{
    const QByteArray only = qgetenv("BENCH_SPL_ONLY");
    return only.isEmpty() || QByteArray(what).contains(only);
}

// Both kernels measured alternately, on one thread and on all cores, round
// by round; every other round in the opposite order, so that a load that
// grows or fades across a round meets both kernels alike.
template <typename Measure>
void Compare(const char* what, int threads, Measure measure)
{
    if (!Selected(what))
        return;
    Comparison c;
    std::vector<double> oneThread;
    std::vector<double> allCores;
    std::vector<double> scaling;
    for (int round = 0; round < Rounds; ++round)
    {
        const bool projectFirst = round % 2 == 0;
        double rates[2][2];
        for (int mode = 0; mode < 2; ++mode)
            for (int turn = 0; turn < 2; ++turn)
            {
                const bool project = (turn == 0) == projectFirst;
                rates[mode][project ? 0 : 1] = measure(project, mode == 0 ? 1 : threads);
            }
        c.project.oneThread = std::max(c.project.oneThread, rates[0][0]);
        c.reference.oneThread = std::max(c.reference.oneThread, rates[0][1]);
        c.project.allCores = std::max(c.project.allCores, rates[1][0]);
        c.reference.allCores = std::max(c.reference.allCores, rates[1][1]);
        oneThread.push_back(rates[0][0] / rates[0][1]);
        allCores.push_back(rates[1][0] / rates[1][1]);
        scaling.push_back(allCores.back() / oneThread.back());
    }
    c.oneThreadRatio = BenchStatistics::Median(oneThread);
    c.allCoresRatio = BenchStatistics::Median(allCores);
    c.scalingRatio = BenchStatistics::Median(scaling);
    Report(what, c, threads);
}

// The column of source points of a main array: cabinets x three sources.
QList<QSharedPointer<Loudspeaker>> MakeArray(int cabinets, TestSupport::FakeApplication& app,
    const QSharedPointer<ProjectServiceProvider>& services, TestSupport::FakeDescriptor& model)
{
    QList<QSharedPointer<Loudspeaker>> array;
    for (int c = 0; c < cabinets; ++c)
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
        array.append(cabinet);
    }
    return array;
}

// The reference's copy of the balloon: every grid value read at its node.
Reference::Balloon CopyBalloon(const SourcePointDescriptor& measured, const BalloonFileWriter::Spec& spec)
{
    Reference::Balloon balloon;
    balloon.thetaCount = spec.thetaCount;
    balloon.phiCount = spec.phiCount;
    balloon.thetaStepWidth = spec.thetaStepWidth;
    balloon.phiStepWidth = spec.phiStepWidth;
    balloon.symmetryMode = spec.symmetryMode;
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
                const size_t at = balloon.Plane(f) + size_t(t) * spec.phiCount + p;
                balloon.real[at] = v.real();
                balloon.imag[at] = v.imag();
                balloon.magnitude[at] = std::sqrt(v.real() * v.real() + v.imag() * v.imag());
            }
    return balloon;
}

// What the reference needs of one source point, read through the public
// interface once: its frame, and per band the response, absorption, phases
// and balloon plane.
Reference::Source DescribeSource(const SourcePoint& source, const double* frequencies, int count,
    const TestSupport::FakeApplication& app, double speedOfSound, const QVector<double>& balloonFrequencies,
    const Reference::Balloon* balloon)
{
    constexpr double Pi = 3.14159265358979323846;
    Reference::Source r;
    r.centerX = source.GetCenter().x();
    r.centerY = source.GetCenter().y();
    r.centerZ = source.GetCenter().z();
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
        band.delayPhase = 2.0 * Pi * f * source.GetDelay();
        band.phasePerMetre = 2.0 * Pi * f / speedOfSound;
        if (balloon)
        {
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

// Runs work(first, count) over blocks of count points of total, shared
// among threads by an atomic counter; seconds.
template <typename Work>
double TimeMap(int total, int block, int threads, Work work)
{
    std::atomic<int> next(0);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int first = next.fetch_add(block); first < total; first = next.fetch_add(block))
                work(first, std::min(block, total - first));
        });
    for (std::thread& worker : workers)
        worker.join();
    return timer.nsecsElapsed() / 1e9;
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
    scene.cabinets = MakeArray(Cabinets, app, services, model);
    for (int ix = 0; ix < GridSide; ++ix)
        for (int iy = 0; iy < GridSide; ++iy)
            scene.grid.emplace_back(5.0 + 0.5 * ix, -25.0 + 0.5 * iy, 1.2);

    const int threads = std::max(1, QThread::idealThreadCount());
    const int perPoint = Cabinets * SourcesPerCabinet;
    double sink = 0.0;
    Out() << QString::asprintf("%d cabinets x %d sources, %d listening points, %d threads; each rate the best of "
                               "%d phases of %d ms, each ratio the median of %d rounds\n",
        Cabinets, SourcesPerCabinet, int(scene.grid.size()), threads, Rounds, int(MeasureMilliseconds), Rounds);

    // The reference's scene: the same source points, read once.
    const BalloonFileWriter::Spec spec = LargestBalloon();
    const double speedOfSound = services->GetProjectSettings()->GetSpeedOfSound();
    const double singleFrequency = 1000.0;
    const BroadbandWeights& weights = BroadbandWeights::ForGrid(-1.0, 1);
    const int bands = weights.Count();
    Reference::Scene single;
    single.balloon = CopyBalloon(measured, spec);
    Reference::Scene broadbandScene;
    broadbandScene.balloon = single.balloon;
    for (const QSharedPointer<Loudspeaker>& cabinet : scene.cabinets)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
        {
            single.sources.push_back(DescribeSource(
                *source, &singleFrequency, 1, app, speedOfSound, measured.GetFrequencyVector(), &single.balloon));
            broadbandScene.sources.push_back(DescribeSource(*source, weights.Frequencies(), bands, app, speedOfSound,
                measured.GetFrequencyVector(), &single.balloon));
        }
    const Reference::Points columns = ToColumns(scene.grid);
    const auto pointIndex = [&](const Point& p) { return int(&p - scene.grid.data()); };

    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.frequency = singleFrequency;
    parameters.considerObstacles = false;

    // Agreement of the two kernels on a few points, so that the figures
    // below compare the same mathematics.
    double worst = 0.0;
    for (size_t i = 0; i < scene.grid.size(); i += 997)
    {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = scene.grid[i];
        const Complex project = SourceGroupAcoustics::CalculateSpl(at, scene.cabinets, false, true, 0.0);
        double re = 0.0;
        double im = 0.0;
        Reference::AddAtPoints(single, columns, int(i), 1, 0, &re, &im);
        worst = std::max(worst, std::abs(Complex(project.real() - re, project.imag() - im).abs() / project.abs()));
    }
    Out() << QString::asprintf("largest relative difference project / reference: %.2e\n", worst);

    const auto singleProject = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        return SourceGroupAcoustics::CalculateSpl(at, scene.cabinets, false, true, 0.0).abs2();
    };
    const auto singleReference = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        Reference::AddAtPoints(single, columns, pointIndex(p), 1, 0, &re, &im);
        return re * re + im * im;
    };
    Compare("single frequency, array sum", threads, [&](bool project, int n) {
        return project ? Run(scene, n, perPoint, singleProject, sink) : Run(scene, n, perPoint, singleReference, sink);
    });

    const auto blockProject = [&](const Point* first) {
        Complex out[Block];
        SourceGroupAcoustics::CalculateSplAtPoints(parameters, first, Block, scene.cabinets, false, true, 0.0, out);
        double sum = 0.0;
        for (const Complex& c : out)
            sum += c.abs2();
        return sum;
    };
    const auto blockReference = [&](const Point* first) {
        double re[Block] = {};
        double im[Block] = {};
        Reference::AddAtPoints(single, columns, pointIndex(*first), Block, 0, re, im);
        double sum = 0.0;
        for (int i = 0; i < Block; ++i)
            sum += re[i] * re[i] + im[i] * im[i];
        return sum;
    };
    Compare("single frequency, array, 100-point blocks", threads, [&](bool project, int n) {
        return project ? RunBlocks(scene, n, perPoint, blockProject, sink)
                       : RunBlocks(scene, n, perPoint, blockReference, sink);
    });

    const QVector<double> frequencies = GetFrequencyVector(24);
    const auto broadbandProject = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        at.frequency = -1.0;
        return SourceGroupAcoustics::CalculateBroadbandSpl(at, scene.cabinets, false, frequencies, 1).real();
    };
    const auto broadbandReference = [&](const Point& p) {
        double re[BroadbandWeights::MaxBands] = {};
        double im[BroadbandWeights::MaxBands] = {};
        Reference::AddAtPointsAndBands(broadbandScene, columns, pointIndex(p), 1, re, im);
        Complex pressures[BroadbandWeights::MaxBands];
        for (int k = 0; k < bands; ++k)
            pressures[k] = Complex(re[k], im[k]);
        return weights.MeanSquareOf(pressures);
    };
    Compare("broadband (32 bands), array sum", threads, [&](bool project, int n) {
        return project ? Run(scene, n, perPoint * bands, broadbandProject, sink)
                       : Run(scene, n, perPoint * bands, broadbandReference, sink);
    });

    // The source points alone, as the arrival-time diagram calls them:
    // the same chain without the cabinet's lock.
    QList<const SourcePoint*> sources;
    for (const QSharedPointer<Loudspeaker>& cabinet : scene.cabinets)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
            sources.append(source);
    const auto directProject = [&](const Point& p) {
        double sum = 0.0;
        for (const SourcePoint* source : sources)
            sum += source->CalculateSpl(p, singleFrequency, 1.0, 0.0, -1, false, true, false).real();
        return sum;
    };
    const auto directReference = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        Reference::AddAtPoints(single, columns, pointIndex(p), 1, 0, &re, &im);
        return re;
    };
    Compare("single frequency, source points", threads, [&](bool project, int n) {
        return project ? Run(scene, n, perPoint, directProject, sink) : Run(scene, n, perPoint, directReference, sink);
    });
    const auto directBlockProject = [&](const Point* first) {
        Complex out[Block];
        for (Complex& c : out)
            c = Complex();
        for (const SourcePoint* source : sources)
            source->AddSplAtPoints(first, Block, singleFrequency, 1.0, 0.0, -1, false, true, false, out);
        double sum = 0.0;
        for (const Complex& c : out)
            sum += c.real();
        return sum;
    };
    const auto directBlockReference = [&](const Point* first) {
        double re[Block] = {};
        double im[Block] = {};
        Reference::AddAtPoints(single, columns, pointIndex(*first), Block, 0, re, im);
        double sum = 0.0;
        for (int i = 0; i < Block; ++i)
            sum += re[i];
        return sum;
    };
    Compare("single frequency, source points, blocks", threads, [&](bool project, int n) {
        return project ? RunBlocks(scene, n, perPoint, directBlockProject, sink)
                       : RunBlocks(scene, n, perPoint, directBlockReference, sink);
    });

    // The same chain with an omnidirectional source: what the balloon
    // interpolation costs is the difference to the source-point lines.
    TestSupport::FlatSourceDescriptor omni;
    omni.channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    SourcePoint omniPoint(&omni, &app, services, Trevalo::MountingFlown);
    omniPoint.SetCenter(Point(0.0, 0.0, 10.0));
    omniPoint.SetVerticalAngle(-5.0);
    const Reference::Source omniReference =
        DescribeSource(omniPoint, &singleFrequency, 1, app, speedOfSound, measured.GetFrequencyVector(), nullptr);
    const auto omniProject = [&](const Point& p) {
        double sum = 0.0;
        for (int s = 0; s < perPoint; ++s)
            sum += omniPoint.CalculateSpl(p, singleFrequency, 1.0, 0.0, -1, false, true, false).real();
        return sum;
    };
    const auto omniReferenceChain = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        Reference::AddOmnidirectionalAtPoints(omniReference, perPoint, columns, pointIndex(p), 1, 0, &re, &im);
        return re;
    };
    Compare("single frequency, omnidirectional source", threads, [&](bool project, int n) {
        return project ? Run(scene, n, perPoint, omniProject, sink) : Run(scene, n, perPoint, omniReferenceChain, sink);
    });

    // A full broadband map: 30 000 points, 96 source points, 32 bands, on 8
    // threads; the better of two runs each.
    constexpr int MapCabinets = 32;
    constexpr int MapThreads = 8;
    constexpr int MapBlock = 64;
    const QList<QSharedPointer<Loudspeaker>> mapArray = MakeArray(MapCabinets, app, services, model);
    std::vector<Point> mapGrid;
    for (int ix = 0; ix < 200; ++ix)
        for (int iy = 0; iy < 150; ++iy)
            mapGrid.emplace_back(5.0 + 0.25 * ix, -18.75 + 0.25 * iy, 1.2);
    const Reference::Points mapColumns = ToColumns(mapGrid);
    Reference::Scene mapScene;
    mapScene.balloon = single.balloon;
    for (const QSharedPointer<Loudspeaker>& cabinet : mapArray)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
            mapScene.sources.push_back(DescribeSource(*source, weights.Frequencies(), bands, app, speedOfSound,
                measured.GetFrequencyVector(), &mapScene.balloon));
    const int mapPoints = int(mapGrid.size());
    std::vector<double> projectMap(static_cast<size_t>(mapPoints));
    std::vector<double> referenceMap(static_cast<size_t>(mapPoints));
    SourceGroupAcoustics::SplCalculationParameters mapParameters = parameters;
    mapParameters.frequency = -1.0;
    double projectSeconds = 1e300;
    double referenceSeconds = 1e300;
    for (int round = 0; round < (Selected("full broadband map") ? 2 : 0); ++round)
    {
        projectSeconds = std::min(projectSeconds, TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
            SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
                mapParameters, mapGrid.data() + first, n, mapArray, false, frequencies, 1, projectMap.data() + first);
        }));
        referenceSeconds = std::min(referenceSeconds, TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
            std::vector<double> re(size_t(n) * bands, 0.0);
            std::vector<double> im(size_t(n) * bands, 0.0);
            Reference::AddAtPointsAndBands(mapScene, mapColumns, first, n, re.data(), im.data());
            Complex pressures[BroadbandWeights::MaxBands];
            for (int i = 0; i < n; ++i)
            {
                for (int k = 0; k < bands; ++k)
                    pressures[k] = Complex(re[size_t(k) * n + i], im[size_t(k) * n + i]);
                referenceMap[size_t(first + i)] = weights.MeanSquareOf(pressures);
            }
        }));
    }
    if (!Selected("full broadband map"))
    {
        Out() << "(checksum " << sink << ")\n";
        return 0;
    }
    double mapWorst = 0.0;
    for (int i = 0; i < mapPoints; ++i)
        mapWorst = std::max(mapWorst, std::fabs(projectMap[i] - referenceMap[i]) / referenceMap[i]);
    Out() << QString::asprintf("full broadband map, %d points x %d source points x %d bands, %d threads: project "
                               "%.3f s reference %.3f s ratio %.2f (largest relative difference %.2e)\n",
        mapPoints, int(mapScene.sources.size()), bands, MapThreads, projectSeconds, referenceSeconds,
        projectSeconds / referenceSeconds, mapWorst);
    Out() << "(checksum " << sink << ")\n";
    return 0;
}
