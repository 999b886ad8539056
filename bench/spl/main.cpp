// Source-point evaluations per second of the SPL chain of a main array: 16
// cabinets with three sources each, a balloon set of the largest delivered
// size (interpolated over direction), the DSP channel's response, air
// absorption and delays, over a grid of 100 x 100 listening points. Single
// frequency and broadband (32 bands), on one thread and on all cores, each
// beside two kernels of the same mathematics written for the benchmark
// alone, in the same run, with the ratios project / kernel: the C-library
// kernel (ReferenceKernel.h: scalar, the library's atan2, sin, cos and exp)
// and the vectorised reference (VectorReferenceKernel.h: structures of
// arrays, branch-free polynomial forms, built for the instruction set the
// project's kernels run). Each rate is the best of a few phases, each ratio
// the median of the ratios of phases next to each other, see Rounds. The
// source points without their cabinets and omnidirectional source points
// are measured per listening point as the program asks for them and as the
// references evaluate them: all of a point's source points in one call
// (the cabinets' and groups' sums and the arrival-time diagram hand theirs
// over so), and beside each the same with one call per source point, for
// what the call itself costs. Then the time of a full broadband map
// (30 000 points x 96 source points x 32 bands) on 8 threads, project and
// both kernels.

#include "../BenchStatistics.h"
#include "BalloonFileWriter.h"
#include "ReferenceKernel.h"
#include "SplBenchScene.h"
#include "VectorReferenceKernel.h"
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
using namespace SplBenchScene;
constexpr int Cabinets = 16;
constexpr int GridSide = 100;
// Each rate is the best of Rounds phases of MeasureMilliseconds, the
// kernels taking turns phase by phase; each ratio the median of the ratios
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

// The kernels Compare measures: the project's chain, the reference with the
// C library's functions, the vectorised reference.
enum Kernel
{
    Project,
    LibraryReference,
    VectorisedReference,
    Kernels
};

// What Compare measured: the best rates of each kernel, and per reference
// the medians of the ratios project / reference of phases that ran next to
// each other.
struct Comparison
{
    Rates rates[Kernels];
    double oneThreadRatio[Kernels] = {};
    double allCoresRatio[Kernels] = {};
    // The project's scaling over the reference's, round by round.
    double scalingRatio[Kernels] = {};
};

void Report(const char* what, const Comparison& c, int threads)
{
    const Rates& project = c.rates[Project];
    Out() << QString::asprintf("%s\n  project: 1 thread %6.2f M/s, %2d threads %7.2f M/s\n", what,
        project.oneThread / 1e6, threads, project.allCores / 1e6);
    const char* names[Kernels] = {"", "C-library kernel", "vectorised reference"};
    for (int k = LibraryReference; k < Kernels; ++k)
    {
        const Rates& r = c.rates[k];
        Out() << QString::asprintf("  %-20s: 1 thread %6.2f M/s ratio %4.2f | %2d threads %7.2f M/s ratio %4.2f | "
                                   "scaling %5.2f vs %5.2f ratio %4.2f\n",
            names[k], r.oneThread / 1e6, c.oneThreadRatio[k], threads, r.allCores / 1e6, c.allCoresRatio[k],
            project.allCores / project.oneThread, r.allCores / r.oneThread, c.scalingRatio[k]);
    }
    Out().flush();
}

// BENCH_SPL_ONLY=text runs only the paths whose name holds text (for a
// profiler); the full map is named "full broadband map".
bool Selected(const char* what)
{
    const QByteArray only = qgetenv("BENCH_SPL_ONLY");
    return only.isEmpty() || QByteArray(what).contains(only);
}

// The kernels measured in turn, on one thread and on all cores, round by
// round; each round starts with another kernel and every other round runs
// them in the opposite order, so that a load that grows or fades across a
// round meets every kernel alike. measure(kernel, threads) gives a rate.
template <typename Measure>
void Compare(const char* what, int threads, Measure measure)
{
    if (!Selected(what))
        return;
    Comparison c;
    std::vector<double> oneThread[Kernels];
    std::vector<double> allCores[Kernels];
    std::vector<double> scaling[Kernels];
    for (int round = 0; round < Rounds; ++round)
    {
        double rates[2][Kernels];
        for (int mode = 0; mode < 2; ++mode)
            for (int turn = 0; turn < Kernels; ++turn)
            {
                const int step = round % 2 == 0 ? turn : Kernels - 1 - turn;
                const int kernel = (step + round / 2) % Kernels;
                rates[mode][kernel] = measure(Kernel(kernel), mode == 0 ? 1 : threads);
            }
        for (int k = 0; k < Kernels; ++k)
        {
            c.rates[k].oneThread = std::max(c.rates[k].oneThread, rates[0][k]);
            c.rates[k].allCores = std::max(c.rates[k].allCores, rates[1][k]);
            oneThread[k].push_back(rates[0][Project] / rates[0][k]);
            allCores[k].push_back(rates[1][Project] / rates[1][k]);
            scaling[k].push_back(allCores[k].back() / oneThread[k].back());
        }
    }
    for (int k = 0; k < Kernels; ++k)
    {
        c.oneThreadRatio[k] = BenchStatistics::Median(oneThread[k]);
        c.allCoresRatio[k] = BenchStatistics::Median(allCores[k]);
        c.scalingRatio[k] = BenchStatistics::Median(scaling[k]);
    }
    Report(what, c, threads);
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
    const VectorReference::Sources singleSources = VectorReference::Gather(single.sources);
    const VectorReference::Sources broadbandSources = VectorReference::Gather(broadbandScene.sources);

    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.frequency = singleFrequency;
    parameters.considerObstacles = false;

    // Agreement of the kernels on a few points, so that the figures
    // below compare the same mathematics.
    double worst = 0.0;
    double vectorWorst = 0.0;
    for (size_t i = 0; i < scene.grid.size(); i += 97)
    {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = scene.grid[i];
        const Complex project = SourceGroupAcoustics::CalculateSpl(at, scene.cabinets, false, true, 0.0);
        double re = 0.0;
        double im = 0.0;
        Reference::AddAtPoints(single, columns, int(i), 1, 0, &re, &im);
        worst = std::max(worst, std::abs(Complex(project.real() - re, project.imag() - im).abs() / project.abs()));
        double vre = 0.0;
        double vim = 0.0;
        VectorReference::AddAtPoints(single.balloon, singleSources, columns, int(i), 1, 0, &vre, &vim);
        vectorWorst =
            std::max(vectorWorst, std::abs(Complex(project.real() - vre, project.imag() - vim).abs() / project.abs()));
    }
    Out() << QString::asprintf("largest relative difference project / C-library kernel: %.2e, project / vectorised "
                               "reference: %.2e\n",
        worst, vectorWorst);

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
    const auto singleVector = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        VectorReference::AddAtPoints(single.balloon, singleSources, columns, pointIndex(p), 1, 0, &re, &im);
        return re * re + im * im;
    };
    Compare("single frequency, array sum", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint, singleProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint, singleReference, sink)
                                         : Run(scene, n, perPoint, singleVector, sink);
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
    const auto blockVector = [&](const Point* first) {
        double re[Block] = {};
        double im[Block] = {};
        VectorReference::AddAtPoints(single.balloon, singleSources, columns, pointIndex(*first), Block, 0, re, im);
        double sum = 0.0;
        for (int i = 0; i < Block; ++i)
            sum += re[i] * re[i] + im[i] * im[i];
        return sum;
    };
    Compare("single frequency, array, 100-point blocks", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? RunBlocks(scene, n, perPoint, blockProject, sink)
            : kernel == LibraryReference ? RunBlocks(scene, n, perPoint, blockReference, sink)
                                         : RunBlocks(scene, n, perPoint, blockVector, sink);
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
    const auto broadbandVector = [&](const Point& p) {
        double re[BroadbandWeights::MaxBands] = {};
        double im[BroadbandWeights::MaxBands] = {};
        VectorReference::AddAtPointsAndBands(single.balloon, broadbandSources, columns, pointIndex(p), 1, re, im);
        Complex pressures[BroadbandWeights::MaxBands];
        for (int k = 0; k < bands; ++k)
            pressures[k] = Complex(re[k], im[k]);
        return weights.MeanSquareOf(pressures);
    };
    Compare("broadband (32 bands), array sum", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint * bands, broadbandProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint * bands, broadbandReference, sink)
                                         : Run(scene, n, perPoint * bands, broadbandVector, sink);
    });

    // The source points alone: the same chain without the cabinet's lock.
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
    const auto directVector = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        VectorReference::AddAtPoints(single.balloon, singleSources, columns, pointIndex(p), 1, 0, &re, &im);
        return re;
    };
    Compare("single frequency, source points per point, one call each", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint, directProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint, directReference, sink)
                                         : Run(scene, n, perPoint, directVector, sink);
    });
    // All source points of a listening point in one call, as the cabinets,
    // the groups and the arrival-time diagram hand theirs over and as the
    // references evaluate them.
    constexpr int ListLength = Cabinets * SourcesPerCabinet;
    const std::vector<const SourcePoint*> sourceList(sources.cbegin(), sources.cend());
    // The real parts of the source points' pressures at p, summed.
    const auto listSum = [&](const std::vector<const SourcePoint*>& list, const Point& p) {
        Complex out[ListLength];
        SourcePoint::CalculateSplOfSourcePoints(
            list.data(), ListLength, p, singleFrequency, 1.0, 0.0, -1, false, true, false, out);
        double sum = 0.0;
        for (const Complex& c : out)
            sum += c.real();
        return sum;
    };
    const auto listProject = [&](const Point& p) { return listSum(sourceList, p); };
    Compare("single frequency, source points per point", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint, listProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint, directReference, sink)
                                         : Run(scene, n, perPoint, directVector, sink);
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
    const auto directBlockVector = [&](const Point* first) {
        double re[Block] = {};
        double im[Block] = {};
        VectorReference::AddAtPoints(single.balloon, singleSources, columns, pointIndex(*first), Block, 0, re, im);
        double sum = 0.0;
        for (int i = 0; i < Block; ++i)
            sum += re[i];
        return sum;
    };
    Compare("single frequency, source points, blocks", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? RunBlocks(scene, n, perPoint, directBlockProject, sink)
            : kernel == LibraryReference ? RunBlocks(scene, n, perPoint, directBlockReference, sink)
                                         : RunBlocks(scene, n, perPoint, directBlockVector, sink);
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
    const VectorReference::Sources omniSources = VectorReference::Gather({omniReference}, perPoint);
    const auto omniVector = [&](const Point& p) {
        double re = 0.0;
        double im = 0.0;
        VectorReference::AddOmnidirectionalAtPoints(omniSources, columns, pointIndex(p), 1, 0, &re, &im);
        return re;
    };
    Compare("single frequency, omnidirectional sources per point, one call each", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint, omniProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint, omniReferenceChain, sink)
                                         : Run(scene, n, perPoint, omniVector, sink);
    });
    // As many omnidirectional source points as the array has, placed as the
    // one above, in one call per listening point.
    std::vector<std::unique_ptr<SourcePoint>> omniPoints;
    std::vector<const SourcePoint*> omniList;
    for (int s = 0; s < ListLength; ++s)
    {
        omniPoints.push_back(std::make_unique<SourcePoint>(&omni, &app, services, Trevalo::MountingFlown));
        omniPoints.back()->SetCenter(omniPoint.GetCenter());
        omniPoints.back()->SetVerticalAngle(omniPoint.GetVerticalAngle());
        omniList.push_back(omniPoints.back().get());
    }
    const auto omniListProject = [&](const Point& p) { return listSum(omniList, p); };
    Compare("single frequency, omnidirectional sources per point", threads, [&](Kernel kernel, int n) {
        return kernel == Project         ? Run(scene, n, perPoint, omniListProject, sink)
            : kernel == LibraryReference ? Run(scene, n, perPoint, omniReferenceChain, sink)
                                         : Run(scene, n, perPoint, omniVector, sink);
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
    const VectorReference::Sources mapSources = VectorReference::Gather(mapScene.sources);
    const int mapPoints = int(mapGrid.size());
    std::vector<double> projectMap(static_cast<size_t>(mapPoints));
    std::vector<double> referenceMap(static_cast<size_t>(mapPoints));
    std::vector<double> vectorMap(static_cast<size_t>(mapPoints));
    SourceGroupAcoustics::SplCalculationParameters mapParameters = parameters;
    mapParameters.frequency = -1.0;
    // The mean square of each point of a block from its band sums.
    const auto meanSquares = [&](const std::vector<double>& re, const std::vector<double>& im, int first, int n,
                                 std::vector<double>& map) {
        Complex pressures[BroadbandWeights::MaxBands];
        for (int i = 0; i < n; ++i)
        {
            for (int k = 0; k < bands; ++k)
                pressures[k] = Complex(re[size_t(k) * n + i], im[size_t(k) * n + i]);
            map[size_t(first + i)] = weights.MeanSquareOf(pressures);
        }
    };
    double seconds[Kernels] = {1e300, 1e300, 1e300};
    for (int round = 0; round < (Selected("full broadband map") ? 2 : 0); ++round)
    {
        seconds[Project] = std::min(seconds[Project], TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
            SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
                mapParameters, mapGrid.data() + first, n, mapArray, false, frequencies, 1, projectMap.data() + first);
        }));
        seconds[LibraryReference] =
            std::min(seconds[LibraryReference], TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
                std::vector<double> re(size_t(n) * bands, 0.0);
                std::vector<double> im(size_t(n) * bands, 0.0);
                Reference::AddAtPointsAndBands(mapScene, mapColumns, first, n, re.data(), im.data());
                meanSquares(re, im, first, n, referenceMap);
            }));
        seconds[VectorisedReference] =
            std::min(seconds[VectorisedReference], TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
                std::vector<double> re(size_t(n) * bands, 0.0);
                std::vector<double> im(size_t(n) * bands, 0.0);
                VectorReference::AddAtPointsAndBands(
                    mapScene.balloon, mapSources, mapColumns, first, n, re.data(), im.data());
                meanSquares(re, im, first, n, vectorMap);
            }));
    }
    if (!Selected("full broadband map"))
    {
        Out() << "(checksum " << sink << ")\n";
        return 0;
    }
    double mapWorst = 0.0;
    double vectorMapWorst = 0.0;
    for (int i = 0; i < mapPoints; ++i)
    {
        mapWorst = std::max(mapWorst, std::fabs(projectMap[i] - referenceMap[i]) / referenceMap[i]);
        vectorMapWorst = std::max(vectorMapWorst, std::fabs(projectMap[i] - vectorMap[i]) / vectorMap[i]);
    }
    Out() << QString::asprintf("full broadband map, %d points x %d source points x %d bands, %d threads: project "
                               "%.3f s\n  C-library kernel %.3f s ratio %.2f (largest relative difference %.2e)\n"
                               "  vectorised reference %.3f s ratio %.2f (largest relative difference %.2e)\n",
        mapPoints, int(mapScene.sources.size()), bands, MapThreads, seconds[Project], seconds[LibraryReference],
        seconds[Project] / seconds[LibraryReference], mapWorst, seconds[VectorisedReference],
        seconds[Project] / seconds[VectorisedReference], vectorMapWorst);
    Out() << "(checksum " << sink << ")\n";
    return 0;
}
