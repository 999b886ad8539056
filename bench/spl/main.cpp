// Source-point evaluations per second of the SPL chain of a main array: 16
// cabinets with three sources each, a balloon set of the largest delivered
// size (interpolated over direction), the DSP channel's response, air
// absorption and delays, over a grid of 100 x 100 listening points. Single
// frequency and broadband (32 bands), on one thread and on all cores, each
// beside four kernels of the same mathematics written for the benchmark
// alone, in the same run, with the ratios project / kernel: the C-library
// kernel (ReferenceKernel.h: scalar, the library's atan2, sin, cos and exp),
// the vectorised reference (VectorReferenceKernel.h: structures of arrays,
// general branch-free folds and flags), the plain reference
// (PlainReferenceKernel.h: source by source, the fold chosen once, unit
// phases read with the balloon) and the one-scene kernel
// (SceneReferenceKernel.h: the plain reference written for this scene
// alone, its fold written out, no mirroring, its steps in passes of their
// own), the three vectorised ones with elementary
// functions of their own (BenchElementary.h, whose bounds against the C
// library are measured first), each built twice: for the instruction set
// the project's kernels run, and for the processor's own micro-architecture
// level (x86-64-v4 where it has AVX-512, v3 where AVX2), as the compiler
// builds a kernel for the processor. The figure that counts is the ratio
// against the fastest of those six, phase by phase. Every path first compares its sums
// with every reference's at every 97th point. Each rate is the best of a
// few phases, each ratio the median of the ratios of phases next to each
// other, see Rounds. The source points without their cabinets and
// omnidirectional source points are measured per listening point as the
// program asks for them and as the references evaluate them: all of a
// point's source points in one call (the cabinets' and groups' sums and the
// arrival-time diagram hand theirs over so), and beside each the same with
// one call per source point, for what the call itself costs. Then the time
// of a full broadband map (30 000 points x 96 source points x 32 bands) on 8
// threads, project and the four kernels.

#include "../BenchStatistics.h"
#include "BalloonFileWriter.h"
#include "ReferenceKernel.h"
#include "SplBenchScene.h"
#include "BenchElementary.h"
#include "PlainReferenceKernel.h"
#include "SceneReferenceKernel.h"
#include "VectorReferenceKernel.h"
#include "acoustics/MeasuredSource.h"
#include "support/FakeApplication.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Acoustics/Controller/Trigonometry.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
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
    // The project's air, which each worker reads as the program's
    // calculations read theirs.
    CalculationAir air;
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
            const CalculationAirScope air(scene.air);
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

// values[0..count) summed part by part as BenchElementary::PartialSum sums,
// built as the references are, which sum inside their kernels.
TREVALO_VECTOR_KERNEL
Complex PartialSum(const Complex* values, int count)
{
    constexpr int Partials = 8;
    double real[Partials] = {};
    double imag[Partials] = {};
    int s = 0;
    for (; s + Partials <= count; s += Partials)
        for (int l = 0; l < Partials; ++l)
        {
            real[l] += values[s + l].real();
            imag[l] += values[s + l].imag();
        }
    for (int l = 0; s + l < count; ++l)
    {
        real[l] += values[s + l].real();
        imag[l] += values[s + l].imag();
    }
    return Complex(((real[0] + real[1]) + (real[2] + real[3])) + ((real[4] + real[5]) + (real[6] + real[7])),
        ((imag[0] + imag[1]) + (imag[2] + imag[3])) + ((imag[4] + imag[5]) + (imag[6] + imag[7])));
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
            const CalculationAirScope air(scene.air);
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
// C library's functions, and the three vectorised references built twice:
// for the project's instruction sets (TREVALO_VECTOR_KERNEL) and for the
// processor's own level (BENCH_LEVEL_KERNEL).
enum Kernel
{
    Project,
    LibraryReference,
    VectorisedReference,
    PlainReferenceKernel,
    OneSceneKernel,
    VectorisedAtLevel,
    PlainAtLevel,
    OneSceneAtLevel,
    Kernels
};
const char* const KernelNames[Kernels] = {"project", "C-library kernel", "vectorised reference", "plain reference",
    "one-scene kernel", "vectorised, level", "plain, level", "one-scene, level"};
constexpr Kernel VectorisedKernels[] = {
    VectorisedReference, PlainReferenceKernel, OneSceneKernel, VectorisedAtLevel, PlainAtLevel, OneSceneAtLevel};

// Whether a kernel is a reference's build for the processor's level.
bool AtLevel(Kernel kernel)
{
    return kernel >= VectorisedAtLevel;
}

// The reference a kernel is a build of, by its build of the project's sets.
Kernel ReferenceOf(Kernel kernel)
{
    return AtLevel(kernel) ? Kernel(kernel - VectorisedAtLevel + VectorisedReference) : kernel;
}

// The fastest of the vectorised references' rates, either build.
double FasterReference(const double* rates)
{
    double fastest = 0.0;
    for (Kernel k : VectorisedKernels)
        fastest = std::max(fastest, rates[k]);
    return fastest;
}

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
    // Against the fastest of the vectorised references, phase by phase:
    // the figure that counts.
    double oneThreadFasterRatio = 0.0;
    double allCoresFasterRatio = 0.0;
    // Largest |project - reference| / |project| over the sampled points.
    double difference[Kernels] = {};
};

void Report(const char* what, const Comparison& c, int threads)
{
    const Rates& project = c.rates[Project];
    Out() << QString::asprintf("%s\n  project: 1 thread %6.2f M/s, %2d threads %7.2f M/s\n", what,
        project.oneThread / 1e6, threads, project.allCores / 1e6);
    for (int k = LibraryReference; k < Kernels; ++k)
    {
        const Rates& r = c.rates[k];
        Out() << QString::asprintf("  %-20s: 1 thread %6.2f M/s ratio %4.2f | %2d threads %7.2f M/s ratio %4.2f | "
                                   "scaling %5.2f vs %5.2f ratio %4.2f | difference %.1e\n",
            KernelNames[k], r.oneThread / 1e6, c.oneThreadRatio[k], threads, r.allCores / 1e6, c.allCoresRatio[k],
            project.allCores / project.oneThread, r.allCores / r.oneThread, c.scalingRatio[k], c.difference[k]);
    }
    bool agree = true;
    for (int k = LibraryReference; k < Kernels; ++k)
        agree = agree && c.difference[k] <= VectorReference::AgreementBound;
    Out() << QString::asprintf("  against the faster reference: 1 thread ratio %4.2f | %2d threads ratio %4.2f | "
                               "sums within %.0e of every reference: %s\n",
        c.oneThreadFasterRatio, threads, c.allCoresFasterRatio, VectorReference::AgreementBound, agree ? "yes" : "NO");
    // The best rates side by side: each kernel's best of as many phases, so
    // that no side is picked from three. The ratio above takes in each
    // phase the fastest of three references, which on a busy machine is
    // mostly the luckiest, and reads the lower the more the phases vary.
    double fastest[2] = {};
    for (Kernel k : VectorisedKernels)
    {
        fastest[0] = std::max(fastest[0], c.rates[k].oneThread);
        fastest[1] = std::max(fastest[1], c.rates[k].allCores);
    }
    Out() << QString::asprintf(
        "  best rate against the fastest reference's: 1 thread ratio %4.2f | %2d threads ratio %4.2f\n",
        project.oneThread / fastest[0], threads, project.allCores / fastest[1]);
    Out().flush();
}

// BENCH_SPL_ONLY=text runs only the paths whose name holds text (for a
// profiler), BENCH_SPL_ONLY==name the path of that very name alone (a name
// may hold another: "..., one call each"); the full map is named "full
// broadband map".
bool Selected(const char* what)
{
    const QByteArray only = qgetenv("BENCH_SPL_ONLY");
    if (only.startsWith('='))
        return only.mid(1) == what;
    return only.isEmpty() || QByteArray(what).contains(only);
}

// The kernels measured in turn, on one thread and on all cores, round by
// round; each round starts with another kernel and every other round runs
// them in the opposite order, so that a load that grows or fades across a
// round meets every kernel alike. measure(kernel, threads) gives a rate;
// value(kernel, i) the kernel's sum at grid point i, compared at every
// 97th point.
template <typename Measure, typename Value>
void Compare(const char* what, int threads, Measure measure, Value value)
{
    if (!Selected(what))
        return;
    Comparison c;
    for (int i = 0; i < GridSide * GridSide; i += 97)
    {
        const Complex project = value(Project, i);
        for (int k = LibraryReference; k < Kernels; ++k)
            c.difference[k] = std::max(c.difference[k], (value(Kernel(k), i) - project).abs() / project.abs());
    }
    std::vector<double> oneThreadFaster;
    std::vector<double> allCoresFaster;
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
        oneThreadFaster.push_back(rates[0][Project] / FasterReference(rates[0]));
        allCoresFaster.push_back(rates[1][Project] / FasterReference(rates[1]));
    }
    c.oneThreadFasterRatio = BenchStatistics::Median(oneThreadFaster);
    c.allCoresFasterRatio = BenchStatistics::Median(allCoresFaster);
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

// The chain's forms as the baseline build of a kernel runs them: this
// function has no clones, so it is built for the baseline's instruction
// set alone. Fused, their polynomials take std::fma, which that set has
// not in hardware; the kernels' baseline build takes the plain form. Lanes
// per second over `lanes` arguments of the chain's ranges.
template <bool Fused>
double BaselineChainRate(int lanes, double& sink)
{
    std::vector<double> x(static_cast<size_t>(lanes));
    std::vector<double> out(static_cast<size_t>(lanes));
    for (int i = 0; i < lanes; ++i)
        x[size_t(i)] = -40.0 * (i + 0.5) / lanes;
    double best = 0.0;
    for (int phase = 0; phase < Rounds; ++phase)
    {
        QElapsedTimer timer;
        timer.start();
        qint64 done = 0;
        while (timer.elapsed() < MeasureMilliseconds)
        {
            for (int i = 0; i < lanes; ++i)
            {
                double sine;
                double cosine;
                Trigonometry::ChainSineAndCosineLane<Fused>(x[size_t(i)] * 100.0, sine, cosine);
                out[size_t(i)] = Trigonometry::ChainExponentialLane<Fused>(x[size_t(i)]) * sine
                    + Trigonometry::ChainArcTangent2Lane<Fused>(cosine, x[size_t(i)]);
            }
            sink += out[size_t(done % lanes)];
            done += lanes;
        }
        best = std::max(best, done / (timer.nsecsElapsed() * 1e-9));
    }
    return best;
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

    // Without a project the fake answers standard air, 20 degrees C and
    // 50 %.
    TestSupport::FakeApplication app;
    auto services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    services->GetProjectSettings()->SetAirAbsorption(true);

    BenchModel model(&measured);
    Scene scene;
    scene.cabinets = MakeArray(Cabinets, app, services, model);
    scene.air = services->GetProjectSettings()->Air();
    for (int ix = 0; ix < GridSide; ++ix)
        for (int iy = 0; iy < GridSide; ++iy)
            scene.grid.emplace_back(5.0 + 0.5 * ix, -25.0 + 0.5 * iy, 1.2);

    const int threads = std::max(1, QThread::idealThreadCount());
    const int perPoint = Cabinets * SourcesPerCabinet;
    double sink = 0.0;
    Out() << QString::asprintf("%d cabinets x %d sources, %d listening points, %d threads; each rate the best of "
                               "%d phases of %d ms, each ratio the median of %d rounds\n",
        Cabinets, SourcesPerCabinet, int(scene.grid.size()), threads, Rounds, int(MeasureMilliseconds), Rounds);
    const BenchElementary::Errors errors = BenchElementary::MeasureErrors(1000000);
    Out() << QString::asprintf("the references' own functions against the C library, 10^6 random arguments each: "
                               "atan2 %.2e rad (bound %.1e), sin and cos %.2e (bound %.1e, |angle| <= %.0e), "
                               "exp %.2e relative (bound %.1e, %.0f <= x <= 0): %s\n",
        errors.arcTangent, BenchElementary::ArcTangentBound, errors.sineCosine, BenchElementary::SineCosineBound,
        BenchElementary::AngleLimit, errors.exponential, BenchElementary::ExponentialBound,
        BenchElementary::ExponentLower, errors.Hold() ? "within the bounds" : "BEYOND A BOUND");
    Out().flush();
    if (!errors.Hold())
        qFatal("an elementary function of the references is beyond its bound");
    Out() << QString::asprintf("the vectorised references built for the project's kernels' sets and for this "
                               "processor's level, %s (\"level\")\n",
        BenchElementary::OwnLevel());
    if (Selected("baseline chain forms"))
    {
        const double plain = BaselineChainRate<false>(4096, sink);
        const double fused = BaselineChainRate<true>(4096, sink);
        Out() << QString::asprintf("baseline chain forms (exponential, sine and cosine, arc tangent per lane, built "
                                   "for the baseline): plain %.1f M/s, through std::fma %.1f M/s, ratio %.2f\n",
            plain * 1e-6, fused * 1e-6, fused / plain);
        Out().flush();
    }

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

    // The sums of the four references at points first to first + count, of
    // band 0 (the single frequency) or of every band (broadband).
    const PlainReference::Balloon plainBalloon = PlainReference::Prepare(single.balloon);
    SceneReference::Check(plainBalloon, singleSources);
    const auto referenceSums = [&](Kernel kernel, int first, int count, double* re, double* im) {
        const bool level = AtLevel(kernel);
        switch (ReferenceOf(kernel))
        {
        case LibraryReference:
            return Reference::AddAtPoints(single, columns, first, count, 0, re, im);
        case VectorisedReference:
            return (level ? VectorReference::OwnLevel::AddAtPoints : VectorReference::AddAtPoints)(
                single.balloon, singleSources, columns, first, count, 0, re, im);
        case PlainReferenceKernel:
            return (level ? PlainReference::OwnLevel::AddAtPoints : PlainReference::AddAtPoints)(
                plainBalloon, singleSources, columns, first, count, 0, re, im);
        default:
            return (level ? SceneReference::OwnLevel::AddAtPoints : SceneReference::AddAtPoints)(
                plainBalloon, singleSources, columns, first, count, 0, re, im);
        }
    };
    const auto referenceBandSums = [&](Kernel kernel, int first, int count, double* re, double* im) {
        const bool level = AtLevel(kernel);
        switch (ReferenceOf(kernel))
        {
        case LibraryReference:
            return Reference::AddAtPointsAndBands(broadbandScene, columns, first, count, re, im);
        case VectorisedReference:
            return (level ? VectorReference::OwnLevel::AddAtPointsAndBands : VectorReference::AddAtPointsAndBands)(
                single.balloon, broadbandSources, columns, first, count, re, im);
        case PlainReferenceKernel:
            return (level ? PlainReference::OwnLevel::AddAtPointsAndBands : PlainReference::AddAtPointsAndBands)(
                plainBalloon, broadbandSources, columns, first, count, re, im);
        default:
            return (level ? SceneReference::OwnLevel::AddAtPointsAndBands : SceneReference::AddAtPointsAndBands)(
                plainBalloon, broadbandSources, columns, first, count, re, im);
        }
    };
    // A reference's complex sum at one point, and at the point in a block.
    const auto referenceAt = [&](Kernel kernel, int i) {
        double re = 0.0;
        double im = 0.0;
        referenceSums(kernel, i, 1, &re, &im);
        return Complex(re, im);
    };
    const auto referenceInBlock = [&](Kernel kernel, int i) {
        double re[Block] = {};
        double im[Block] = {};
        const int first = i / Block * Block;
        referenceSums(kernel, first, Block, re, im);
        return Complex(re[i - first], im[i - first]);
    };
    // Runs a reference's sums as a path asks: the squared magnitude of a
    // point's sum or the sum of a block's, or their real parts alone.
    const auto referencePerPoint = [&](Kernel kernel, int n, bool squared) {
        return Run(
            scene, n, perPoint,
            [&, kernel, squared](const Point& p) {
                double re = 0.0;
                double im = 0.0;
                referenceSums(kernel, pointIndex(p), 1, &re, &im);
                return squared ? re * re + im * im : re;
            },
            sink);
    };
    const auto referencePerBlock = [&](Kernel kernel, int n, bool squared) {
        return RunBlocks(
            scene, n, perPoint,
            [&, kernel, squared](const Point* first) {
                double re[Block] = {};
                double im[Block] = {};
                referenceSums(kernel, pointIndex(*first), Block, re, im);
                double sum = 0.0;
                for (int i = 0; i < Block; ++i)
                    sum += squared ? re[i] * re[i] + im[i] * im[i] : re[i];
                return sum;
            },
            sink);
    };

    const auto singleProject = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        return SourceGroupAcoustics::CalculateSpl(at, scene.cabinets, false, true, 0.0);
    };
    Compare(
        "single frequency, array sum", threads,
        [&](Kernel kernel, int n) {
            return kernel == Project ? Run(
                       scene, n, perPoint, [&](const Point& p) { return singleProject(p).abs2(); }, sink)
                                     : referencePerPoint(kernel, n, true);
        },
        [&](Kernel kernel, int i) {
            return kernel == Project ? singleProject(scene.grid[i]) : referenceAt(kernel, i);
        });

    const auto blockProject = [&](const Point* first, Complex* out) {
        SourceGroupAcoustics::CalculateSplAtPoints(parameters, first, Block, scene.cabinets, false, true, 0.0, out);
    };
    Compare(
        "single frequency, array, 100-point blocks", threads,
        [&](Kernel kernel, int n) {
            if (kernel != Project)
                return referencePerBlock(kernel, n, true);
            return RunBlocks(
                scene, n, perPoint,
                [&](const Point* first) {
                    Complex out[Block];
                    blockProject(first, out);
                    double sum = 0.0;
                    for (const Complex& c : out)
                        sum += c.abs2();
                    return sum;
                },
                sink);
        },
        [&](Kernel kernel, int i) {
            if (kernel != Project)
                return referenceInBlock(kernel, i);
            Complex out[Block];
            blockProject(&scene.grid[size_t(i / Block * Block)], out);
            return out[i % Block];
        });

    const QVector<double> frequencies = GetFrequencyVector(24);
    const auto broadbandProject = [&](const Point& p) {
        SourceGroupAcoustics::SplCalculationParameters at = parameters;
        at.point = p;
        at.frequency = -1.0;
        return SourceGroupAcoustics::CalculateBroadbandSpl(at, scene.cabinets, false, frequencies, 1).real();
    };
    // A reference's mean square over the bands at point i.
    const auto broadbandReference = [&](Kernel kernel, int i) {
        double re[BroadbandWeights::MaxBands] = {};
        double im[BroadbandWeights::MaxBands] = {};
        referenceBandSums(kernel, i, 1, re, im);
        Complex pressures[BroadbandWeights::MaxBands];
        for (int k = 0; k < bands; ++k)
            pressures[k] = Complex(re[k], im[k]);
        return weights.MeanSquareOf(pressures);
    };
    Compare(
        "broadband (32 bands), array sum", threads,
        [&](Kernel kernel, int n) {
            if (kernel == Project)
                return Run(scene, n, perPoint * bands, broadbandProject, sink);
            return Run(
                scene, n, perPoint * bands,
                [&, kernel](const Point& p) { return broadbandReference(kernel, pointIndex(p)); }, sink);
        },
        [&](Kernel kernel, int i) {
            return Complex(kernel == Project ? broadbandProject(scene.grid[i]) : broadbandReference(kernel, i), 0.0);
        });

    // The source points alone: the same chain without the cabinet's lock.
    QList<const SourcePoint*> sources;
    for (const QSharedPointer<Loudspeaker>& cabinet : scene.cabinets)
        for (const SourcePoint* source : cabinet->GetSourcePoints())
            sources.append(source);
    const auto directProject = [&](const Point& p) {
        Complex sum;
        for (const SourcePoint* source : sources)
            sum = sum
                + source->CalculateSpl(p, singleFrequency, 1.0, 0.0, AirAbsorptionMode::AsProject, false, true, false);
        return sum;
    };
    Compare(
        "single frequency, source points per point, one call each", threads,
        [&](Kernel kernel, int n) {
            return kernel == Project ? Run(
                       scene, n, perPoint, [&](const Point& p) { return directProject(p).real(); }, sink)
                                     : referencePerPoint(kernel, n, false);
        },
        [&](Kernel kernel, int i) {
            return kernel == Project ? directProject(scene.grid[i]) : referenceAt(kernel, i);
        });
    // All source points of a listening point in one call, as the cabinets,
    // the groups and the arrival-time diagram hand theirs over and as the
    // references evaluate them.
    constexpr int ListLength = Cabinets * SourcesPerCabinet;
    const std::vector<const SourcePoint*> sourceList(sources.cbegin(), sources.cend());
    // The source points' pressures at p, summed as the references sum
    // theirs (BenchElementary::PartialSum), so that both sides of a ratio
    // pay the same for the sum: in list order, one chain of additions, the
    // sum alone took an eighth of the omnidirectional path's time. The
    // values' room is the thread's own, as a caller would keep it: a fresh
    // array cleared at every point is a cost of the bench rather than of
    // the chain.
    const auto listSum = [&](const std::vector<const SourcePoint*>& list, const Point& p) {
        thread_local Complex out[ListLength];
        SourcePoint::CalculateSplOfSourcePoints(list.data(), ListLength, p, singleFrequency, 1.0, 0.0,
            AirAbsorptionMode::AsProject, false, true, false, out);
        return PartialSum(out, ListLength);
    };
    Compare(
        "single frequency, source points per point", threads,
        [&](Kernel kernel, int n) {
            return kernel == Project ? Run(
                       scene, n, perPoint, [&](const Point& p) { return listSum(sourceList, p).real(); }, sink)
                                     : referencePerPoint(kernel, n, false);
        },
        [&](Kernel kernel, int i) {
            return kernel == Project ? listSum(sourceList, scene.grid[i]) : referenceAt(kernel, i);
        });
    const auto directBlockProject = [&](const Point* first, Complex* out) {
        for (int i = 0; i < Block; ++i)
            out[i] = Complex();
        for (const SourcePoint* source : sources)
            source->AddSplAtPoints(
                first, Block, singleFrequency, 1.0, 0.0, AirAbsorptionMode::AsProject, false, true, false, out);
    };
    Compare(
        "single frequency, source points, blocks", threads,
        [&](Kernel kernel, int n) {
            if (kernel != Project)
                return referencePerBlock(kernel, n, false);
            return RunBlocks(
                scene, n, perPoint,
                [&](const Point* first) {
                    Complex out[Block];
                    directBlockProject(first, out);
                    double sum = 0.0;
                    for (const Complex& c : out)
                        sum += c.real();
                    return sum;
                },
                sink);
        },
        [&](Kernel kernel, int i) {
            if (kernel != Project)
                return referenceInBlock(kernel, i);
            Complex out[Block];
            directBlockProject(&scene.grid[size_t(i / Block * Block)], out);
            return out[i % Block];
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
    const VectorReference::Sources omniSources = VectorReference::Gather({omniReference}, perPoint);
    const auto omniReferenceAt = [&](Kernel kernel, int i) {
        double re = 0.0;
        double im = 0.0;
        const bool level = AtLevel(kernel);
        if (kernel == LibraryReference)
            Reference::AddOmnidirectionalAtPoints(omniReference, perPoint, columns, i, 1, 0, &re, &im);
        else if (ReferenceOf(kernel) == VectorisedReference)
            (level ? VectorReference::OwnLevel::AddOmnidirectionalAtPoints
                   : VectorReference::AddOmnidirectionalAtPoints)(omniSources, columns, i, 1, 0, &re, &im);
        else // The one-scene kernel's omnidirectional sources are the plain reference's: no fold, no mirror.
            (level ? PlainReference::OwnLevel::AddOmnidirectionalAtPoints : PlainReference::AddOmnidirectionalAtPoints)(
                omniSources, columns, i, 1, 0, &re, &im);
        return Complex(re, im);
    };
    const auto omniReferenceRun = [&](Kernel kernel, int n) {
        return Run(
            scene, n, perPoint, [&, kernel](const Point& p) { return omniReferenceAt(kernel, pointIndex(p)).real(); },
            sink);
    };
    const auto omniProject = [&](const Point& p) {
        Complex sum;
        for (int s = 0; s < perPoint; ++s)
            sum = sum
                + omniPoint.CalculateSpl(
                    p, singleFrequency, 1.0, 0.0, AirAbsorptionMode::AsProject, false, true, false);
        return sum;
    };
    Compare(
        "single frequency, omnidirectional sources per point, one call each", threads,
        [&](Kernel kernel, int n) {
            return kernel == Project ? Run(
                       scene, n, perPoint, [&](const Point& p) { return omniProject(p).real(); }, sink)
                                     : omniReferenceRun(kernel, n);
        },
        [&](Kernel kernel, int i) {
            return kernel == Project ? omniProject(scene.grid[i]) : omniReferenceAt(kernel, i);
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
    Compare(
        "single frequency, omnidirectional sources per point", threads,
        [&](Kernel kernel, int n) {
            return kernel == Project ? Run(
                       scene, n, perPoint, [&](const Point& p) { return listSum(omniList, p).real(); }, sink)
                                     : omniReferenceRun(kernel, n);
        },
        [&](Kernel kernel, int i) {
            return kernel == Project ? listSum(omniList, scene.grid[i]) : omniReferenceAt(kernel, i);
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
    std::vector<double> maps[Kernels];
    for (std::vector<double>& map : maps)
        map.resize(size_t(mapPoints));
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
    // A reference's band sums of a block of the map's points.
    const auto mapReference = [&](Kernel kernel, int first, int n, double* re, double* im) {
        const bool level = AtLevel(kernel);
        switch (ReferenceOf(kernel))
        {
        case LibraryReference:
            return Reference::AddAtPointsAndBands(mapScene, mapColumns, first, n, re, im);
        case VectorisedReference:
            return (level ? VectorReference::OwnLevel::AddAtPointsAndBands : VectorReference::AddAtPointsAndBands)(
                mapScene.balloon, mapSources, mapColumns, first, n, re, im);
        case PlainReferenceKernel:
            return (level ? PlainReference::OwnLevel::AddAtPointsAndBands : PlainReference::AddAtPointsAndBands)(
                plainBalloon, mapSources, mapColumns, first, n, re, im);
        default:
            return (level ? SceneReference::OwnLevel::AddAtPointsAndBands : SceneReference::AddAtPointsAndBands)(
                plainBalloon, mapSources, mapColumns, first, n, re, im);
        }
    };
    double seconds[Kernels];
    std::fill(seconds, seconds + Kernels, 1e300);
    for (int round = 0; round < (Selected("full broadband map") ? 2 : 0); ++round)
    {
        seconds[Project] = std::min(seconds[Project], TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
            SourceGroupAcoustics::CalculateBroadbandSplAtPoints(mapParameters, mapGrid.data() + first, n, mapArray,
                false, frequencies, 1, maps[Project].data() + first);
        }));
        for (int k = LibraryReference; k < Kernels; ++k)
            seconds[k] = std::min(seconds[k], TimeMap(mapPoints, MapBlock, MapThreads, [&](int first, int n) {
                std::vector<double> re(size_t(n) * bands, 0.0);
                std::vector<double> im(size_t(n) * bands, 0.0);
                mapReference(Kernel(k), first, n, re.data(), im.data());
                meanSquares(re, im, first, n, maps[k]);
            }));
    }
    if (!Selected("full broadband map"))
    {
        Out() << "(checksum " << sink << ")\n";
        return 0;
    }
    Out() << QString::asprintf("full broadband map, %d points x %d source points x %d bands, %d threads: project "
                               "%.3f s\n",
        mapPoints, int(mapScene.sources.size()), bands, MapThreads, seconds[Project]);
    for (int k = LibraryReference; k < Kernels; ++k)
    {
        double worst = 0.0;
        for (int i = 0; i < mapPoints; ++i)
            worst = std::max(worst, std::fabs(maps[Project][i] - maps[k][i]) / maps[k][i]);
        Out() << QString::asprintf("  %-20s %.3f s ratio %.2f (largest relative difference %.2e)\n", KernelNames[k],
            seconds[k], seconds[k] / seconds[Project], worst);
    }
    double fastest = 1e300;
    for (Kernel k : VectorisedKernels)
        fastest = std::min(fastest, seconds[k]);
    Out() << QString::asprintf("  against the faster reference: ratio %.2f\n", fastest / seconds[Project]);
    Out() << "(checksum " << sink << ")\n";
    return 0;
}
