// Figures of the venue SPL map: a 40 m x 30 m floor and a 40 m x 8 m
// balcony, a paired main array of 16 cabinets, SUBs and front fills with
// the balloon data of the generated Garnet and Jasper series (96 source
// points), mapped to the final resolution through the venue render thread,
// single frequency and broadband, on one thread, on eight and on all cores,
// each beside a plain parallel loop over the same points in the same run
// (the machine may be shared); then the final map of a 150 m x 150 m plane
// at 0.1 m with its time and memory ("large-plane" as the only argument
// measures that alone, "venue" the venue maps alone, "machinery" the
// refinement of the venue's planes alone, with a level of next to no cost).
// The venue maps and the large plane are measured twice: through the test
// fixture's sum of the cabinets, which takes no lock, and through the
// program's own SPL entry over the same groups put into the project, under
// the calculation lock as the program takes it ("program-large" measures
// the program's large plane alone, on one thread and on eight). "memory"
// measures the peak and the held memory a tile of two large planes'
// maps alone.

#include "Utility/Data/CalculationPool.h"
#include "../BenchStatistics.h"
#include "acoustics/AcousticFixture.h"
#include "loudspeaker/CabinetTestSupport.h"

#include "SplMapping/Controller/SplCalculationEntry.h"
#include "Project/Data/TrevaloProject.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "SplMapping/Controller/QuadRefinement.h"
#include "SplMapping/Controller/SplRenderThread.h"
#include "Utility/Data/LargePages.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "platform/ThreadPriority.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Utility/Data/ThreadSync.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace
{
constexpr double FinalResolution = 0.3;
constexpr int BroadbandBands = 32;
constexpr int MappedBands = 3;
constexpr int SourcePoints = 96;
constexpr double PinkNoise = -1.0;
constexpr double Frequency = 1000.0;
// The target's figures: a final broadband map of this many points within
// the time on this many cores.
constexpr int TargetPoints = 30000;
constexpr double TargetSeconds = 0.4;
constexpr int TargetCores = 8;
constexpr int PlainLoopBlock = 64;
// Rounds per figure (the fastest times printed, the median of the rounds'
// ratios the figure that counts): the machine may be shared. The quick
// single-frequency maps take more rounds: a shared machine moves their
// figures most.
constexpr int Repeats = 5;
constexpr int QuickRepeats = 21;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// The machine's one-minute load average, printed beside each figure: the
// machine may be shared.
QString Load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

// The cores the process may run on (as taskset sets them); the pool's
// thread count where unknown.
int AvailableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return CPU_COUNT(&set);
#endif
    return QThread::idealThreadCount();
}

// The fixture's application, whose SPL entries sum the project's source
// groups either through the test fixture (the program's entry behind the
// tests' counters, delay and block hook) or through an entry of its own
// alone. Counts the points and blocks either way.
class BenchApplication : public TestSupport::FakeApplication
{
public:
    void UseProgramEntry(bool use) { m_programEntry.store(use); }
    bool UsesProgramEntry() const { return m_programEntry.load(); }
    void SetEntryProject(Project_Interface* project) { m_entry.SetProject(project); }

    double CalculateSpl(const Point& point, double frequency, bool interferences) const override
    {
        if (!m_programEntry.load())
            return FakeApplication::CalculateSpl(point, frequency, interferences);
        ++m_splEvaluations;
        return m_entry.CalculateSpl(point, frequency, interferences);
    }
    void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool interferences, double* levels) const override
    {
        if (!m_programEntry.load())
        {
            FakeApplication::CalculateSplAtPoints(points, count, frequency, interferences, levels);
            return;
        }
        m_splEvaluations += count;
        ++m_splBlocks;
        m_entry.CalculateSplAtPoints(points, count, frequency, interferences, levels);
    }

private:
    std::atomic<bool> m_programEntry{false};
    SplCalculationEntry m_entry{m_calculationLock};
};

// A project wired as the program wires it, with BenchApplication as its
// services.
struct BenchFixture
{
    BenchFixture()
    {
        application.SetProject(&project);
        project.SetupManagers();
        application.SetEntryProject(&project);
    }

    BenchApplication application;
    TrevaloProject project{&application};
};

// The words that begin each line of the program's entry.
QString EntryPrefix(const BenchFixture& fixture)
{
    return fixture.application.UsesProgramEntry() ? QStringLiteral("program's entry, ") : QString();
}

// A source of a generated series' balloon behind the test channel.
class SeriesSource : public TestSupport::FlatSourceDescriptor
{
public:
    SeriesSource(const SourcePointDescriptor* measured, QObject* parent)
        : FlatSourceDescriptor(parent), m_measured(measured)
    {
    }
    Complex GetBalloonData(const QString& key, double frequency, double theta, double phi, bool verticalPlane,
        double verticalAngle) const override
    {
        return m_measured->GetBalloonData(key, frequency, theta, phi, verticalPlane, verticalAngle);
    }

private:
    const SourcePointDescriptor* m_measured;
};

class SeriesModel : public TestSupport::FakeDescriptor
{
public:
    SeriesModel(const SourcePointDescriptor* measured, int sources)
        : FakeDescriptor(QStringLiteral("Series"), Trevalo::LoudspeakerTop)
    {
        for (int i = 0; i < sources; ++i)
            list.append(new SeriesSource(measured, this));
    }
    QList<QObject*> list;
    QList<QObject*> GetSourcePointDescriptors() const override { return list; }
};

struct Result
{
    double firstMapMs = 0.0;
    double finalMapMs = 0.0;
    int quads = 0;
    qint64 evaluations = 0;
    qint64 blocks = 0;
    // Of the tiles in map order, their corners' coordinates and levels.
    quint64 checksum = 0;
    QVector<Point> points;
};

struct Mode
{
    const char* label;
    double frequency;
    bool interferences;
    int bands;
};

// FNV-1a over the bits of every corner's coordinates and level, tile by
// tile in map order: equal for equal maps, whatever computed them.
quint64 Checksum(const QVector<Quad>& map)
{
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&hash](double value) {
        unsigned char bytes[sizeof(double)];
        std::memcpy(bytes, &value, sizeof(double));
        for (unsigned char byte : bytes)
            hash = (hash ^ byte) * 1099511628211ULL;
    };
    for (const Quad& quad : map)
        for (int i = 0; i < Quad::CornerCount; ++i)
        {
            const MeasurementData& corner = quad.corner(i);
            add(corner.point().x());
            add(corner.point().y());
            add(corner.point().z());
            add(corner.value().real());
        }
    return hash;
}

QVector<Point> UniquePoints(const QVector<Quad>& map)
{
    struct Less
    {
        bool operator()(const Point& a, const Point& b) const { return a.LessThanWithPrecision(b, 0.001); }
    };
    std::set<Point, Less> seen;
    QVector<Point> points;
    for (const Quad& quad : map)
        for (int i = 0; i < Quad::CornerCount; ++i)
            if (seen.insert(quad.corner(i).point()).second)
                points.append(quad.corner(i).point());
    return points;
}

// The map's pool and the global one the plain reference's workers take.
void UseThreads(int threads)
{
    CalculationPool().setMaxThreadCount(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

// The 3D plot's venue render thread, its passes on the pool when more
// than one thread is used, with its passes timed from Start: the first and
// the final map, the longest gap between two passes, their count and the
// last progress.
struct TimedVenueThread
{
    TimedVenueThread(BenchFixture& fixture, int threads) : thread(&fixture.application, Plot3dTab)
    {
        thread.SetParallel(threads > 1);
        QObject::connect(
            &thread, &C3dPlotRenderThread::HighestSplChanged, &thread,
            [this](double, double progress) {
                const qint64 now = timer.nsecsElapsed();
                qint64 notYet = -1;
                firstNs.compare_exchange_strong(notYet, now);
                longestGapNs.store(std::max(longestGapNs.load(), now - lastNs.load()));
                lastNs.store(now);
                ++passes;
                lastProgress.store(progress);
                if (progress >= 100.0)
                    finalNs.store(now);
            },
            Qt::DirectConnection);
    }
    // A new map from the venue's present state, the clock at 0.
    void Start()
    {
        firstNs.store(-1);
        finalNs.store(-1);
        lastNs.store(0);
        longestGapNs.store(0);
        passes.store(0);
        timer.start();
        thread.Render();
    }
    // Until done answers true or giveUpMs have passed since Start; the
    // events of this thread are processed meanwhile.
    void WaitUntil(const std::function<bool()>& done, qint64 giveUpMs = std::numeric_limits<qint64>::max())
    {
        while (!done() && timer.elapsed() < giveUpMs)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
    bool Final() const { return finalNs.load() >= 0; }

    QElapsedTimer timer;
    std::atomic<qint64> firstNs{-1};
    std::atomic<qint64> finalNs{-1};
    std::atomic<qint64> lastNs{0};
    std::atomic<qint64> longestGapNs{0};
    std::atomic<int> passes{0};
    std::atomic<double> lastProgress{0.0};
    // Last, so that it ends (its destructor aborts and signals) before the
    // figures it writes go.
    C3dPlotRenderThread thread;
};

// The venue map computed to the end through the render thread.
Result Map(BenchFixture& fixture, const Mode& mode, double resolution, int threads)
{
    UseThreads(threads);
    ViewManager* viewManager = fixture.project.GetViewManager();
    viewManager->SetMappingFrequency3dPlot(mode.frequency);
    viewManager->SetShowInterferences(Plot3dTab, mode.interferences);
    viewManager->SetResolution(Plot3dTab, resolution);
    viewManager->SetSplData(Plot3dTab, {});
    const qint64 before = fixture.application.m_splEvaluations.load();
    const qint64 blocksBefore = fixture.application.m_splBlocks.load();
    TimedVenueThread venue(fixture, threads);
    venue.Start();
    venue.WaitUntil([&] { return venue.Final(); });
    Result result;
    result.firstMapMs = venue.firstNs.load() / 1e6;
    result.finalMapMs = venue.finalNs.load() / 1e6;
    const QVector<Quad> map = viewManager->GetSplData(Plot3dTab);
    result.quads = map.size();
    result.evaluations = fixture.application.m_splEvaluations.load() - before;
    result.blocks = fixture.application.m_splBlocks.load() - blocksBefore;
    result.points = UniquePoints(map);
    result.checksum = Checksum(map);
    return result;
}

// Milliseconds for the points evaluated as blocks of the application's
// block entry by a plain loop: by as many pool tasks taking blocks from one
// counter (one for one thread). What the machine gives a perfectly
// parallel evaluation of the same work in the same run, at the priority
// the map's threads run at (on a shared machine a loop at the bench's own
// would take a larger share of the processors than the map it measures).
double PlainLoopMs(BenchFixture& fixture, const QVector<Point>& points, const Mode& mode, int threads)
{
    UseThreads(threads);
    const int count = points.size();
    std::vector<double> levels(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        ThreadPriority::RunAsCalculation();
        for (int first = next.fetch_add(PlainLoopBlock); first < count; first = next.fetch_add(PlainLoopBlock))
            fixture.application.CalculateSplAtPoints(points.data() + first, std::min(PlainLoopBlock, count - first),
                mode.frequency, mode.interferences, levels.data() + first);
    };
    QElapsedTimer timer;
    timer.start();
    QVector<QFuture<void>> workers;
    for (int w = 0; w < threads; ++w)
        workers.append(QtConcurrent::run(work));
    for (QFuture<void>& worker : workers)
        worker.waitForFinished();
    return timer.nsecsElapsed() / 1e6;
}

double SourceRate(const Result& r, const Mode& mode)
{
    return r.evaluations / (r.finalMapMs / 1e3) * SourcePoints * mode.bands;
}

void Print(const QString& prefix, const Mode& mode, const Result& r, int threads)
{
    const double sourceRate = SourceRate(r, mode);
    Out() << prefix
          << QStringLiteral("%1, %2 thread(s): %3 tiles, %4 points, %5 evaluations (%6 per point) in %7 blocks; "
                            "first coarse map %8 ms, final map %9 ms; %10 source-point-band evaluations/s, %11 per "
                            "core; map checksum %13 (load %12)\n")
                 .arg(QLatin1String(mode.label))
                 .arg(threads)
                 .arg(r.quads)
                 .arg(r.points.size())
                 .arg(r.evaluations)
                 .arg(double(r.evaluations) / std::max(1, int(r.points.size())), 0, 'f', 3)
                 .arg(r.blocks)
                 .arg(r.firstMapMs, 0, 'f', 1)
                 .arg(r.finalMapMs, 0, 'f', 1)
                 .arg(sourceRate, 0, 'g', 4)
                 .arg(sourceRate / threads, 0, 'g', 4)
                 .arg(Load())
                 .arg(r.checksum, 16, 16, QLatin1Char('0'));
    Out().flush();
}

struct Best
{
    Result map;
    double plainMs = std::numeric_limits<double>::infinity();
};

// BENCH_MAP_ONLY=text measures only the venue maps whose label holds text
// (for a profiler), for example "1 kHz complex".
bool Selected(const Mode& mode)
{
    const QByteArray only = qgetenv("BENCH_MAP_ONLY");
    return only.isEmpty() || QByteArray(mode.label).contains(only);
}

// In rounds of Repeats (QuickRepeats at one frequency): the map and the
// plain loop over its points on one thread, then on each count of
// threads, one after the other, so that the four times of a round meet
// the same state of the machine. A round's scaling ratio is the map's
// scaling over the loop's, its speed ratio the loop's time over the map's
// on the same count of threads; the figures are the median ratios of the
// rounds, beside the ratios of the fastest times of all rounds.
void Measure(BenchFixture& fixture, const Mode& mode, int cores)
{
    const QString prefix = EntryPrefix(fixture);
    QList<int> counts{TargetCores};
    if (cores != TargetCores)
        counts.append(cores);
    const int rounds = mode.frequency > 0.0 ? QuickRepeats : Repeats;
    Best single;
    single.map.finalMapMs = std::numeric_limits<double>::infinity();
    QVector<Best> best(counts.size(), single);
    QVector<std::vector<double>> ratios(counts.size());
    QVector<std::vector<double>> speeds(counts.size());
    const auto keepFaster = [](Best& into, const Result& map, double plainMs) {
        into.plainMs = std::min(into.plainMs, plainMs);
        if (map.finalMapMs < into.map.finalMapMs)
            into.map = map;
    };
    for (int r = 0; r < rounds; ++r)
    {
        const Result one = Map(fixture, mode, FinalResolution, 1);
        const double plainOne = PlainLoopMs(fixture, one.points, mode, 1);
        keepFaster(single, one, plainOne);
        for (int c = 0; c < counts.size(); ++c)
        {
            const Result all = Map(fixture, mode, FinalResolution, counts[c]);
            const double plain = PlainLoopMs(fixture, all.points, mode, counts[c]);
            keepFaster(best[c], all, plain);
            ratios[c].push_back((one.finalMapMs / all.finalMapMs) / (plainOne / plain));
            speeds[c].push_back(plain / all.finalMapMs);
        }
    }
    const Result& one = single.map;
    Print(prefix, mode, one, 1);
    const double plainOne = single.plainMs;
    for (int c = 0; c < counts.size(); ++c)
    {
        const int threads = counts[c];
        const Result& all = best[c].map;
        Print(prefix, mode, all, threads);
        const double plain = best[c].plainMs;
        const double scaling = one.finalMapMs / all.finalMapMs;
        const double plainScaling = plainOne / plain;
        const std::vector<double>& roundRatios = ratios[c];
        Out() << QStringLiteral("  %1 threads: map %2 x = %3 x cores; plain parallel loop %4 ms on 1, %5 ms on %1: "
                                "%6 x = %7 x cores; map over plain loop %8 (median of %9 rounds, %10 to %11; of "
                                "the fastest runs %12); %13 s per %14 points (load %15)\n")
                     .arg(threads)
                     .arg(scaling, 0, 'f', 2)
                     .arg(scaling / threads, 0, 'f', 2)
                     .arg(plainOne, 0, 'f', 1)
                     .arg(plain, 0, 'f', 1)
                     .arg(plainScaling, 0, 'f', 2)
                     .arg(plainScaling / threads, 0, 'f', 2)
                     .arg(BenchStatistics::Median(roundRatios), 0, 'f', 2)
                     .arg(roundRatios.size())
                     .arg(*std::min_element(roundRatios.begin(), roundRatios.end()), 0, 'f', 2)
                     .arg(*std::max_element(roundRatios.begin(), roundRatios.end()), 0, 'f', 2)
                     .arg(scaling / plainScaling, 0, 'f', 2)
                     .arg(all.finalMapMs / 1e3 * TargetPoints / std::max(1, int(all.points.size())), 0, 'f', 3)
                     .arg(TargetPoints)
                     .arg(Load());
        const std::vector<double>& roundSpeeds = speeds[c];
        Out() << QStringLiteral("  %1 threads: speed, the plain loop's time over the map's, %2 (median of %3 rounds, "
                                "%4 to %5; of the fastest runs %6) (load %7)\n")
                     .arg(threads)
                     .arg(BenchStatistics::Median(roundSpeeds), 0, 'f', 2)
                     .arg(roundSpeeds.size())
                     .arg(*std::min_element(roundSpeeds.begin(), roundSpeeds.end()), 0, 'f', 2)
                     .arg(*std::max_element(roundSpeeds.begin(), roundSpeeds.end()), 0, 'f', 2)
                     .arg(plain / all.finalMapMs, 0, 'f', 2)
                     .arg(Load());
        Out().flush();
    }
}
// The program's own SPL entry over the same groups, put into the project:
// the points of a final map point by point and in the blocks a render pass
// hands it, on one thread, and how many levels differ.
constexpr int EntryPointStride = 20;
constexpr int EntryRepeats = 2;

void MeasureEntry(BenchFixture& fixture, const Mode* modes, int modeCount)
{
    const ApplicationExtended_Interface& entry = fixture.application;
    UseThreads(1);
    for (int m = 0; m < modeCount; ++m)
    {
        const Mode& mode = modes[m];
        // Every EntryPointStride-th point of the final map: the point-source
        // groups' broadband energy sum is slow point by point.
        const QVector<Point> all = Map(fixture, mode, FinalResolution, 1).points;
        QVector<Point> points;
        for (int i = 0; i < all.size(); i += EntryPointStride)
            points.append(all[i]);
        const int count = points.size();
        std::vector<double> perPoint(static_cast<size_t>(count));
        std::vector<double> blocks(static_cast<size_t>(count));
        double perPointMs = std::numeric_limits<double>::infinity();
        double blockMs = std::numeric_limits<double>::infinity();
        fixture.application.UseProgramEntry(true);
        for (int r = 0; r < EntryRepeats; ++r)
        {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count; ++i)
                perPoint[size_t(i)] = entry.CalculateSpl(points[i], mode.frequency, mode.interferences);
            perPointMs = std::min(perPointMs, timer.nsecsElapsed() / 1e6);
            timer.restart();
            for (int first = 0; first < count; first += QuadRefinement::BlockPoints)
                entry.CalculateSplAtPoints(points.constData() + first,
                    std::min(QuadRefinement::BlockPoints, count - first), mode.frequency, mode.interferences,
                    blocks.data() + first);
            blockMs = std::min(blockMs, timer.nsecsElapsed() / 1e6);
        }
        fixture.application.UseProgramEntry(false);
        int differing = 0;
        for (int i = 0; i < count; ++i)
            differing += std::memcmp(&perPoint[size_t(i)], &blocks[size_t(i)], sizeof(double)) != 0;
        Out() << QStringLiteral("application SPL entry, %1, 1 thread: %2 points point by point %3 ms, in blocks of "
                                "%4 %5 ms (%6 x), %8 ms per point in blocks; %7 levels differ (load %9)\n")
                     .arg(QLatin1String(mode.label))
                     .arg(count)
                     .arg(perPointMs, 0, 'f', 1)
                     .arg(QuadRefinement::BlockPoints)
                     .arg(blockMs, 0, 'f', 1)
                     .arg(perPointMs / blockMs, 0, 'f', 2)
                     .arg(differing)
                     .arg(blockMs / std::max(1, count), 0, 'f', 4)
                     .arg(Load());
        Out().flush();
    }
}
// The point-source render thread of the Sources page over one group,
// computed to the end (its passes on the pool when more than one thread is
// used), the fastest of Repeats. Its broadband level is the group's own
// sum, the cabinets added without phase over every 24th of an octave.
void MeasurePointSourceThread(
    BenchFixture& fixture, const QSharedPointer<PointSourceGroup>& group, const Mode& mode, int threads)
{
    UseThreads(threads);
    ViewManager* viewManager = fixture.project.GetViewManager();
    viewManager->SetMappingFrequencyPointSources(mode.frequency);
    viewManager->SetShowInterferences(SourcesTabPointSourceGroups, mode.interferences);
    double bestMs = std::numeric_limits<double>::infinity();
    int points = 0;
    for (int r = 0; r < Repeats; ++r)
    {
        viewManager->SetResolution(SourcesTabPointSourceGroups, FinalResolution);
        std::atomic<qint64> finalNs(-1);
        QElapsedTimer timer;
        SplRenderThread thread(&fixture.application, SourcesTabPointSourceGroups, viewManager);
        QObject::connect(
            &thread, &SplRenderThread::ProgressChanged, &thread,
            [&](double progress) {
                if (progress >= 100.0)
                    finalNs.store(timer.nsecsElapsed());
            },
            Qt::DirectConnection);
        timer.start();
        thread.SetPointSourceGroup(group);
        thread.Render();
        while (finalNs.load() < 0)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        thread.Abort();
        bestMs = std::min(bestMs, finalNs.load() / 1e6);
        points = UniquePoints(viewManager->GetSplData(SourcesTabPointSourceGroups)).size();
    }
    Out() << QStringLiteral("point-source render thread, %1, %2 cabinets, %7 thread(s): %3 points, final map %4 ms, "
                            "%5 ms per 1000 points (load %6)\n")
                 .arg(mode.frequency > 0.0 ? QLatin1String(mode.label)
                                           : QLatin1String("broadband pink (group's own sum, 24th-octave grid)"))
                 .arg(group->GetAllLoudspeakers(false, false).size())
                 .arg(points)
                 .arg(bestMs, 0, 'f', 1)
                 .arg(bestMs * 1000.0 / std::max(1, points), 0, 'f', 2)
                 .arg(Load())
                 .arg(threads);
    Out().flush();
}
// The large plane's figures: a 150 m x 150 m floor at 0.1 m, 2048 x 2048
// tiles and about 4.2 million points, mapped to the end through the venue
// render thread on all cores, with the process's memory: its peak while
// the map was computed (reset before, where the kernel allows it) and what
// it holds with the final map published.
constexpr double LargePlaneSide = 150.0;
constexpr double LargePlaneResolution = 0.1;
// A map that has not ended by then is reported as such.
constexpr int LargePlaneGiveUpSeconds = 1800;

// kB figures of /proc/self/status ("VmHWM", "VmRSS"); -1 where unknown.
qint64 StatusKb(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine())
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Bytes the heap has handed out and not taken back; -1 where unknown.
qint64 HeapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// Starts the peak anew from the present use; false where it cannot.
bool ResetPeakMemory()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// What a large plane's map took: the seconds to the final map (infinity
// for a map that did not end), its tiles and the process's resident
// memory (kB) before it, at its peak and with the final map held.
struct LargePlaneFigures
{
    double seconds = std::numeric_limits<double>::infinity();
    int tiles = 0;
    qint64 beforeKb = -1;
    qint64 peakKb = -1;
    qint64 heldKb = -1;
    bool peakReset = false;
    int passes = 0;
    double longestGapSeconds = 0.0;
};

// The large plane's map of side x side metres at LargePlaneResolution;
// its line printed unless quiet (the abort then left out too).
LargePlaneFigures MeasureLargePlane(
    BenchFixture& fixture, const Mode& mode, int threads, double side = LargePlaneSide, bool quiet = false)
{
    UseThreads(threads);
    VenueManager* venue = fixture.project.GetVenueManager();
    const QList<QSharedPointer<ListeningPlane>> others = venue->GetListeningPlanes();
    for (const QSharedPointer<ListeningPlane>& plane : others)
        plane->SetEnabled(false);
    const double half = side / 2.0;
    auto* const large = venue->CreateTrapezoidalPlane(nullptr);
    large->SetPoints({Point(0, half, 0), Point(side, half, 0), Point(side, -half, 0), Point(0, -half, 0)});

    ViewManager* viewManager = fixture.project.GetViewManager();
    viewManager->SetMappingFrequency3dPlot(mode.frequency);
    viewManager->SetShowInterferences(Plot3dTab, mode.interferences);
    viewManager->SetResolution(Plot3dTab, LargePlaneResolution);
    viewManager->SetSplData(Plot3dTab, {});
    const qint64 rssBeforeKb = StatusKb("VmRSS");
    const bool peakReset = ResetPeakMemory();
    const qint64 evaluationsBefore = fixture.application.m_splEvaluations.load();
    constexpr qint64 GiveUpMs = LargePlaneGiveUpSeconds * 1000LL;
    TimedVenueThread timed(fixture, threads);
    timed.Start();
    timed.WaitUntil([&] { return timed.Final() && !timed.thread.IsCalculating(); }, GiveUpMs);
    const int tiles = viewManager->GetSplData(Plot3dTab).size();
    const qint64 evaluations = fixture.application.m_splEvaluations.load() - evaluationsBefore;
    const int passCount = timed.passes.load();
    const double longestGapS = timed.longestGapNs.load() / 1e9;
    const qint64 peakKb = StatusKb("VmHWM");
    const qint64 heldKb = StatusKb("VmRSS");
    const qint64 heapBytes = HeapInUse();
    const QString ended = timed.Final() ? QStringLiteral("final map in %1 s").arg(timed.finalNs.load() / 1e9, 0, 'f', 1)
                                        : QStringLiteral("NOT ENDED after %1 s (progress %2)")
                                              .arg(LargePlaneGiveUpSeconds)
                                              .arg(timed.lastProgress.load());

    LargePlaneFigures figures;
    figures.seconds = timed.Final() ? timed.finalNs.load() / 1e9 : std::numeric_limits<double>::infinity();
    figures.tiles = tiles;
    figures.beforeKb = rssBeforeKb;
    figures.peakKb = peakKb;
    figures.heldKb = heldKb;
    figures.peakReset = peakReset;
    figures.passes = passCount;
    figures.longestGapSeconds = longestGapS;
    if (quiet)
    {
        timed.thread.Abort();
        viewManager->SetSplData(Plot3dTab, {});
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
            plane->SetEnabled(others.contains(plane));
        return figures;
    }

    // The same map anew, aborted a few seconds in, while it is refined.
    constexpr int RefiningSeconds = 3;
    timed.Start();
    timed.WaitUntil([] { return false; }, RefiningSeconds * 1000);
    const bool refining = timed.thread.IsCalculating();
    QElapsedTimer abort;
    abort.start();
    timed.thread.Abort();
    const qint64 abortMs = abort.elapsed();

    Out() << EntryPrefix(fixture)
          << QStringLiteral(
                 "large plane %1 m x %1 m at %2 m, %3, %4 thread(s): %5 tiles, %6 evaluations, %7 "
                 "passes, at most %8 s between two maps; %9; memory: %10 MB before, peak %11 MB%12, %13 MB with the "
                 "map held (%14 MB of it in use on the heap); abort %15 ms %16 s into a refinement%17 "
                 "(load %18)\n")
                 .arg(side)
                 .arg(LargePlaneResolution)
                 .arg(QLatin1String(mode.label))
                 .arg(threads)
                 .arg(tiles)
                 .arg(evaluations)
                 .arg(passCount)
                 .arg(longestGapS, 0, 'f', 2)
                 .arg(ended)
                 .arg(rssBeforeKb / 1024)
                 .arg(peakKb / 1024)
                 .arg(peakReset ? QString() : QStringLiteral(" (peak of the whole run)"))
                 .arg(heldKb / 1024)
                 .arg(heapBytes / (1024 * 1024))
                 .arg(abortMs)
                 .arg(RefiningSeconds)
                 .arg(refining ? QString() : QStringLiteral(" (it had ended)"))
                 .arg(Load());
    Out().flush();
    viewManager->SetSplData(Plot3dTab, {});
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
        plane->SetEnabled(others.contains(plane));
    return figures;
}

// The memory of a large map against its tiles: a plane of each side at
// LargePlaneResolution (1 024 x 1 024 and 2 048 x 2 048 tiles), mapped on
// TargetCores threads, each map alone. The peak is the process's resident
// high-water mark while the map is computed, reset just before it through
// /proc/self/clear_refs, less the resident memory before it; what the map
// holds is the resident memory with the final map and its mesh published
// (the render thread idle), less the same. Both are given a tile, and the
// peak over what is held.
constexpr double MemorySides[] = {75.0, 150.0};

void MeasureMemory(BenchFixture& fixture, const Mode& mode)
{
    for (const double side : MemorySides)
    {
        const LargePlaneFigures figures = MeasureLargePlane(fixture, mode, TargetCores, side, /*quiet=*/true);
        const double tiles = std::max(1, figures.tiles);
        const double peakBytes = double(figures.peakKb - figures.beforeKb) * 1024.0;
        const double heldBytes = double(figures.heldKb - figures.beforeKb) * 1024.0;
        Out() << EntryPrefix(fixture)
              << QStringLiteral("memory of a map, plane %1 m x %1 m at %2 m, %3, %4 threads: %5 tiles, final map in %6 "
                                "s (%15 passes, at most %16 s between two maps); resident above the %7 MB before it: "
                                "peak %8 MB%9 (%10 bytes a tile), %11 MB with the map held (%12 bytes a tile); peak "
                                "over held %13 (load %14)\n")
                     .arg(side)
                     .arg(LargePlaneResolution)
                     .arg(QLatin1String(mode.label))
                     .arg(TargetCores)
                     .arg(figures.tiles)
                     .arg(figures.seconds, 0, 'f', 1)
                     .arg(figures.beforeKb / 1024)
                     .arg(peakBytes / (1 << 20), 0, 'f', 0)
                     .arg(figures.peakReset ? QString() : QStringLiteral(" (peak of the whole run)"))
                     .arg(peakBytes / tiles, 0, 'f', 0)
                     .arg(heldBytes / (1 << 20), 0, 'f', 0)
                     .arg(heldBytes / tiles, 0, 'f', 0)
                     .arg(peakBytes / std::max(1.0, heldBytes), 0, 'f', 2)
                     .arg(Load())
                     .arg(figures.passes)
                     .arg(figures.longestGapSeconds, 0, 'f', 2);
        Out().flush();
    }
}

// The program's large map: the large plane through the program's entry on
// one thread and on TargetCores threads, and how much faster the second
// is (on as many cores as the process may use).
void MeasureProgramLargePlane(BenchFixture& fixture, const Mode& mode)
{
    fixture.application.UseProgramEntry(true);
    const double one = MeasureLargePlane(fixture, mode, 1).seconds;
    const double more = MeasureLargePlane(fixture, mode, TargetCores).seconds;
    fixture.application.UseProgramEntry(false);
    Out() << QStringLiteral("program's entry, large plane, %1: final map %2 s on 1 thread, %3 s on %4: %5 x as fast "
                            "(%6 cores available to the process) (load %7)\n")
                 .arg(QLatin1String(mode.label))
                 .arg(one, 0, 'f', 1)
                 .arg(more, 0, 'f', 1)
                 .arg(TargetCores)
                 .arg(one / more, 0, 'f', 2)
                 .arg(AvailableCores())
                 .arg(Load());
    Out().flush();
}
// The refinement's own work: the venue's planes refined to the final
// resolution with a level that costs next to nothing (a plane of the
// coordinates), on one thread and with the pool of TargetCores threads, so
// that the time is that of the look-ups, the splits, the maps and the
// pool's hand-overs, which a render thread does beside the evaluations.
// The fastest of MachineryRepeats.
constexpr int MachineryRepeats = 15;

void MeasureMachinery(const QList<QList<Point>>& planes, int threads)
{
    UseThreads(threads);
    QuadRefinement refinement([](const Point* points, int count, double* levels) {
        for (int i = 0; i < count; ++i)
            levels[i] = points[i].x() + 0.5 * points[i].y() + 0.25 * points[i].z();
    });
    refinement.SetParallel(threads > 1);
    double bestMs = std::numeric_limits<double>::infinity();
    int passes = 0;
    int tiles = 0;
    quint64 checksum = 0;
    for (int r = 0; r < MachineryRepeats; ++r)
    {
        QElapsedTimer timer;
        timer.start();
        refinement.Reset();
        QVector<Quad> map = refinement.Seeds(planes);
        passes = 0;
        for (bool final = false; !final; ++passes)
            final = refinement.Pass(map, FinalResolution, {}).final;
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        tiles = map.size();
        checksum = Checksum(map);
    }
    Out() << QStringLiteral("refinement alone, %6 thread(s), level of next to no cost: %1 tiles in %2 passes, %3 ms "
                            "(map checksum %4, load %5)\n")
                 .arg(tiles)
                 .arg(passes)
                 .arg(bestMs, 0, 'f', 2)
                 .arg(checksum, 16, 16, QLatin1Char('0'))
                 .arg(Load())
                 .arg(threads);
    Out().flush();
}
} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start.
    KeepFreedStorage();
    QCoreApplication application(argc, argv);
    Complex::RegisterMetaTypes();
    const QString series = QStringLiteral(TREVALO_GENERATED_SERIES_DIR);
    struct Balloon
    {
        QString file;
        SourcePointDescriptor data;
    };
    Balloon balloons[3];
    balloons[0].file = series + QStringLiteral("/Jasper/Jasper-B.dat");
    balloons[1].file = series + QStringLiteral("/Jasper/Jasper-SUB.dat");
    balloons[2].file = series + QStringLiteral("/Garnet/Garnet-B.dat");
    for (Balloon& balloon : balloons)
        if (!balloon.data.ReadBalloonData(QStringLiteral("default"), balloon.file))
            qFatal("cannot read the balloon %s (build the series data first)", qPrintable(balloon.file));

    BenchFixture fixture;
    fixture.project.GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(true);
    VenueManager* venue = fixture.project.GetVenueManager();
    // Floor 40 m deep, 30 m wide; a balcony 8 m deep at 6 m at the back.
    const QList<QList<Point>> planes{{Point(0, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(0, -15, 0)},
        {Point(32, 20, 6), Point(40, 20, 6), Point(40, -20, 6), Point(32, -20, 6)}};
    for (const QList<Point>& plane : planes)
        venue->CreateTrapezoidalPlane(nullptr)->SetPoints(plane);

    // Main array pair: 2 x 8 cabinets of 4 sources; 8 SUBs of 2; 8 front
    // fills of 2: 96 source points.
    SeriesModel main(&balloons[0].data, 4);
    SeriesModel sub(&balloons[1].data, 2);
    SeriesModel fill(&balloons[2].data, 2);
    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    const auto group = [&](SeriesModel& model, int cabinets, const std::function<Point(int, int)>& at) {
        auto g =
            QSharedPointer<PointSourceGroup>::create(&fixture.application, fixture.project.GetProjectServiceProvider());
        QList<QSharedPointer<Loudspeaker>> list;
        for (int c = 0; c < cabinets; ++c)
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(
                7, &fixture.application, fixture.project.GetProjectServiceProvider());
            cabinet->SetDescriptor(&model, false, false);
            int s = 0;
            for (SourcePoint* source : cabinet->GetSourcePoints())
                source->SetCenter(at(c, s++));
            list.append(cabinet);
        }
        g->SetAllLoudspeakers(list);
        groups.append(g);
    };
    group(main, 16, [](int c, int s) { return Point(0.0, c < 8 ? -8.0 : 8.0, 10.0 - 0.36 * ((c % 8) * 4 + s)); });
    group(sub, 8, [](int c, int s) { return Point(0.3 * s, -7.0 + 2.0 * c, 0.5); });
    group(fill, 8, [](int c, int s) { return Point(0.5, -10.5 + 3.0 * c, 1.0 + 0.2 * s); });
    for (const QSharedPointer<SourceGroup_Abstract>& g : groups)
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(g);

    const int cores = CalculationPool().maxThreadCount();
    // "large-plane" alone measures the large plane only, "program-large"
    // the program's large plane only, "venue" the venue maps only,
    // "machinery" the refinement alone.
    const bool largePlaneOnly = application.arguments().contains(QStringLiteral("large-plane"));
    const bool programLargeOnly = application.arguments().contains(QStringLiteral("program-large"));
    const bool venueOnly = application.arguments().contains(QStringLiteral("venue"));
    Out() << QStringLiteral(
        "venue: floor 40 m x 30 m and balcony 8 m x 40 m; %1 source points; %2 cores (%9 available to the "
        "process); final resolution %3 m; target: broadband %4 points in %5 s on %6 cores; %7 rounds (%8 at one "
        "frequency)\n")
                 .arg(SourcePoints)
                 .arg(cores)
                 .arg(FinalResolution)
                 .arg(TargetPoints)
                 .arg(TargetSeconds)
                 .arg(TargetCores)
                 .arg(Repeats)
                 .arg(QuickRepeats)
                 .arg(AvailableCores());
    const Mode modes[] = {
        {"broadband pink (32 bands)", PinkNoise, false, BroadbandBands},
        {"1 kHz complex (3 bands)", Frequency, true, MappedBands},
        {"1 kHz energy sum (3 bands)", Frequency, false, MappedBands},
    };
    if (application.arguments().contains(QStringLiteral("machinery")))
    {
        for (int threads : {1, TargetCores})
            MeasureMachinery(planes, threads);
        return 0;
    }
    if (largePlaneOnly)
    {
        MeasureLargePlane(fixture, modes[1], cores);
        return 0;
    }
    if (application.arguments().contains(QStringLiteral("memory")))
    {
        MeasureMemory(fixture, modes[1]);
        return 0;
    }
    if (programLargeOnly)
    {
        MeasureProgramLargePlane(fixture, modes[1]);
        return 0;
    }
    for (const Mode& mode : modes)
        if (Selected(mode))
            Measure(fixture, mode, cores);
    fixture.application.UseProgramEntry(true);
    for (const Mode& mode : modes)
        if (Selected(mode))
            Measure(fixture, mode, cores);
    fixture.application.UseProgramEntry(false);
    if (venueOnly)
        return 0;
    // The main array's group alone (16 cabinets of 4 source points).
    const auto mainGroup = groups.first().staticCast<PointSourceGroup>();
    for (const Mode& mode : modes)
        for (int threads : {1, cores})
            MeasurePointSourceThread(fixture, mainGroup, mode, threads);
    MeasureEntry(fixture, modes, int(sizeof(modes) / sizeof(modes[0])));
    MeasureLargePlane(fixture, modes[1], cores);
    MeasureMemory(fixture, modes[1]);
    MeasureProgramLargePlane(fixture, modes[1]);
    UseThreads(cores);
    return 0;
}
