#include "Utility/Data/CalculationPool.h"
#include "MappingFixture.h"

#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "SplMapping/Controller/QuadRefinement.h"
#include "SplMapping/Controller/SplRenderThread.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace TestSupport;

namespace
{
// AddressSanitizer (g++ defines the first, clang answers the second) runs
// the large maps several times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED_BUILD
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SANITIZED_BUILD)
constexpr int CompletionTimeoutMs = 900000;
#else
constexpr int CompletionTimeoutMs = 60000;
#endif
constexpr double DoublingDb = 6.0206;
constexpr double EnergyDoublingDb = 3.0103;
// How long a test waits for the pool's threads to come back (ms): long on a
// loaded machine for threads told to go.
constexpr int PoolWaitMs = 20000;

// Progress figures of a venue thread's passes, in order.
struct VenuePasses
{
    explicit VenuePasses(C3dPlotRenderThread& thread)
    {
        QObject::connect(
            &thread, &C3dPlotRenderThread::HighestSplChanged, &thread,
            [this](double spl, double progress) {
                highest.append(spl);
                progresses.append(progress);
            },
            Qt::QueuedConnection);
    }
    bool Complete() const { return !progresses.isEmpty() && progresses.last() == 100.0; }
    QList<double> highest;
    QList<double> progresses;
};

// How a test changes the map a pass left before the next pass.
enum class MapChange
{
    FirstInPlace,
    AnotherMap,
    SecondInACopy
};

// The calculation pool at count threads until the guard goes.
auto PoolThreads(int count)
{
    const int threads = CalculationPool().maxThreadCount();
    CalculationPool().setMaxThreadCount(count);
    return qScopeGuard([threads] { CalculationPool().setMaxThreadCount(threads); });
}

// Squares of 2 m, 1 m apart in x: five new points each when they split,
// none shared.
QVector<Quad> SquaresApart(int count)
{
    const auto corner = [](double x, double y) { return MeasurementData(Point(x, y, 0), Complex(1, 0)); };
    QVector<Quad> map;
    for (int i = 0; i < count; ++i)
    {
        const double x = 3.0 * i;
        map.append(Quad(corner(x, 2), corner(x + 2, 2), corner(x + 2, 0), corner(x, 0)));
    }
    return map;
}

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > CompletionTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// How a test computes a map, and what its passes showed.
struct MapRun
{
    qint64 passTimeLimitMs = QuadRefinement::PassTimeLimitMs;
    // The venue thread's passes on the pool; the point-source thread's are
    // always there.
    bool parallel = true;
    QList<double> progress;
    qint64 evaluations = 0;
    // Called on the render thread at each pass's progress.
    std::function<void()> onTheRenderThread;
};

// The venue map of the fixture's current state, computed to the end.
QVector<Quad> VenueMap(MappingFixture& fixture, ViewPropertiesType type = Plot3dTab, MapRun* run = nullptr)
{
    MapRun defaults;
    MapRun& how = run ? *run : defaults;
    C3dPlotRenderThread thread(&fixture.application(), type);
    thread.SetParallel(how.parallel);
    thread.SetPassTimeLimit(how.passTimeLimitMs);
    VenuePasses passes(thread);
    if (how.onTheRenderThread)
        QObject::connect(
            &thread, &C3dPlotRenderThread::HighestSplChanged, &thread, how.onTheRenderThread, Qt::DirectConnection);
    thread.Render();
    const bool done = WaitFor([&] { return passes.Complete(); });
    how.progress = passes.progresses;
    how.evaluations = thread.GetEvaluationCount();
    return done ? fixture.viewManager()->GetSplData(type) : QVector<Quad>();
}
// The point-source group's map computed to the end by a render thread on
// the fixture's view manager; empty when it does not end in time.
QVector<Quad> RenderPointSourceMap(MappingFixture& fixture, MapRun* run = nullptr)
{
    MapRun defaults;
    MapRun& how = run ? *run : defaults;
    SplRenderThread thread(&fixture.application(), SourcesTabPointSourceGroups, nullptr);
    thread.SetPassTimeLimit(how.passTimeLimitMs);
    QList<double>& progress = how.progress;
    progress.clear();
    QObject::connect(
        &thread, &SplRenderThread::ProgressChanged, &thread, [&](double p) { progress.append(p); },
        Qt::QueuedConnection);
    if (how.onTheRenderThread)
        QObject::connect(
            &thread, &SplRenderThread::ProgressChanged, &thread, how.onTheRenderThread, Qt::DirectConnection);
    thread.SetPointSourceGroup(fixture.group);
    thread.Render();
    const bool done = WaitFor([&] { return !progress.isEmpty() && progress.last() == 100.0; });
    thread.Abort();
    how.evaluations = thread.GetEvaluationCount();
    return done ? fixture.viewManager()->GetSplData(SourcesTabPointSourceGroups) : QVector<Quad>();
}

// Two point sources apart over a plane, so that phases and the way the
// cabinets are added show in the map.
void AddTwoSourcesOverAPlane(MappingFixture& fixture)
{
    fixture.AddSource(Point(0.0, -1.0, 2.0));
    fixture.AddSource(Point(0.5, 1.5, 3.0));
    fixture.AddPlane(0.0, -6.0, 12.0, 6.0, 0.0);
}
} // namespace

Q_DECLARE_METATYPE(MapChange)

class TestRenderThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Quad::RegisterMetaTypes();
        qRegisterMetaType<ViewPropertiesType>("ViewPropertiesType");
    }

    void venuePasses_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("parallel");
        // One map a split level; the one of the finest tiles is the last.
        QTest::newRow("8 m x 2 m at 1 m: 16 tiles in 3 passes") << 8.0 << 2.0 << 1.0 << 16 << 3 << false;
        QTest::newRow("resolution above the plane: the seed, final at once") << 4.0 << 2.0 << 10.0 << 1 << 1 << false;
        QTest::newRow("only X longer: halves along X") << 4.0 << 1.0 << 1.0 << 4 << 2 << false;
        QTest::newRow("10 m x 3 m at 1 m: 64 tiles") << 10.0 << 3.0 << 1.0 << 64 << 4 << false;
        QTest::newRow("on the pool: each point once over many blocks") << 40.0 << 30.0 << 0.5 << 8192 << 7 << true;
        QTest::newRow("only Y longer, on the pool") << 0.5 << 6.0 << 0.75 << 8 << 3 << true;
    }
    void venuePasses()
    {
        QFETCH(double, width);
        QFETCH(double, depth);
        QFETCH(double, resolution);
        QFETCH(int, tiles);
        QFETCH(int, passes);
        QFETCH(bool, parallel);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 0.0));
        fixture.AddPlane(0.0, 0.0, width, depth, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, resolution);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.SetParallel(parallel);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QTRY_VERIFY(!thread.IsCalculating());
        const QVector<Quad> map = fixture.viewManager()->GetSplData(Plot3dTab);
        QCOMPARE(map.size(), tiles);
        QCOMPARE(seen.progresses.size(), passes);
        for (int i = 0; i + 1 < seen.progresses.size(); ++i)
            QVERIFY2(seen.progresses.at(i) <= 99.0, qPrintable(QString::number(seen.progresses.at(i))));
        for (const Quad& quad : map)
            QVERIFY(quad.lenghtX() <= resolution && quad.lenghtY() <= resolution);
        // Every corner of the final grid computed once, none twice.
        const int columns = int(std::lround(width / map.first().lenghtX())) + 1;
        const int rows = int(std::lround(depth / map.first().lenghtY())) + 1;
        QCOMPARE(thread.GetEvaluationCount(), qint64(columns * rows));
        QCOMPARE(fixture.application().m_splEvaluations.load(), qint64(columns * rows));
        // Through the block entry: a few points per call at least.
        QVERIFY(fixture.application().m_splBlocks.load() * 2 <= fixture.application().m_splEvaluations.load());
        QCOMPARE(thread.GetHighestSpl(), seen.highest.last());
        QVERIFY(thread.GetHighestSpl() > 0.0);
    }

    // Every map the venue thread publishes comes with the mesh of that map,
    // the maps in the order they were made, and each mesh's stand-ins are
    // meshes published before it in the same calculation; 100 % comes
    // once, with the last map.
    void venueMapsComeWithTheirOwnMeshes_data()
    {
        QTest::addColumn<bool>("parallel");
        QTest::addColumn<qint64>("passTimeLimitMs");
        QTest::newRow("on the worker alone") << false << QuadRefinement::PassTimeLimitMs;
        QTest::newRow("on the pool") << true << QuadRefinement::PassTimeLimitMs;
        QTest::newRow("on the pool, passes cut by the clock") << true << qint64(0);
    }
    void venueMapsComeWithTheirOwnMeshes()
    {
        QFETCH(bool, parallel);
        QFETCH(qint64, passTimeLimitMs);
        const auto restoreThreads = PoolThreads(2);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 2.0));
        fixture.AddPlane(0.0, 0.0, 100.0, 60.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.5);
        // Written on the worker as it publishes.
        struct Published
        {
            int tiles = 0;
            bool ownMesh = false;
            QList<int> standIns;
        };
        QList<Published> published;
        QObject::connect(
            fixture.viewManager(), &ViewManager::SplDataChanged, fixture.viewManager(),
            [&](ViewPropertiesType type, const QVector<Quad>& data) {
                if (type != Plot3dTab)
                    return;
                const QSharedPointer<const SplMesh> mesh = fixture.viewManager()->GetSplMesh(Plot3dTab);
                Published what;
                what.tiles = data.size();
                what.ownMesh = mesh && mesh->Map() == data && mesh->TileCount() == data.size();
                if (mesh)
                    for (const QSharedPointer<const SplMesh>& standIn : mesh->StandIns())
                        what.standIns << standIn->TileCount();
                published << what;
            },
            Qt::DirectConnection);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.SetParallel(parallel);
        thread.SetPassTimeLimit(passTimeLimitMs);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QTRY_VERIFY(!thread.IsCalculating());
        QCOMPARE(published.size(), seen.progresses.size());
        QCOMPARE(seen.progresses.count(100.0), 1);
        QCOMPARE(published.last().tiles, 256 * 128);
        QList<int> before;
        for (const Published& what : qAsConst(published))
        {
            QVERIFY2(what.ownMesh, qPrintable(QStringLiteral("map of %1 tiles").arg(what.tiles)));
            QVERIFY(before.isEmpty() || what.tiles > before.last());
            for (const int standIn : what.standIns)
                QVERIFY2(before.contains(standIn), qPrintable(QStringLiteral("stand-in of %1 tiles").arg(standIn)));
            before << what.tiles;
        }
        // The finished map's mesh is drawn as it is, without the stand-ins
        // that only a finer mesh would take on; the meshes before keep them.
        QVERIFY(published.last().standIns.isEmpty());
        if (published.size() > 2)
            QVERIFY(!published.at(published.size() - 2).standIns.isEmpty());
    }

    // A map larger than the venue thread publishes alongside a pass is
    // published before the next pass; that pass then holds no mesh older
    // than the one published, nor the map such a mesh keeps, beside the map
    // it makes. Passes cut by the clock publish maps of the last split
    // level one after the other, while those maps hold at most a third of
    // the final one's tiles.
    void largeMapsPassHoldsNoOlderMesh()
    {
        const auto restoreThreads = PoolThreads(2);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 2.0));
        // 1 024 x 1 024 tiles at the end; 512 x 512 before the last level.
        fixture.AddPlane(0.0, 0.0, 100.0, 100.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.1);
        constexpr int PassesToCheck = 3;
        std::mutex mutex;
        // Under the mutex: the mesh published last, the one before a large
        // map's, and whether the first block of the pass after it is due.
        QWeakPointer<const SplMesh> last;
        QWeakPointer<const SplMesh> before;
        bool due = false;
        bool ended = false;
        int checked = 0;
        int held = 0;
        QObject::connect(
            fixture.viewManager(), &ViewManager::SplDataChanged, fixture.viewManager(),
            [&](ViewPropertiesType type, const QVector<Quad>& data) {
                if (type != Plot3dTab)
                    return;
                const std::lock_guard<std::mutex> lock(mutex);
                before = last;
                last = fixture.viewManager()->GetSplMesh(Plot3dTab);
                due = data.size() > C3dPlotRenderThread::MostTilesAlongside;
                ended = data.size() == 1024 * 1024;
            },
            Qt::DirectConnection);
        fixture.application().m_beforeSplBlock = [&] {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!due)
                return;
            due = false;
            ++checked;
            held += before.toStrongRef() ? 1 : 0;
        };
        const auto unhook = qScopeGuard([&] { fixture.application().m_beforeSplBlock = nullptr; });
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.SetPassTimeLimit(0);
        thread.Render();
        QVERIFY(WaitFor([&] {
            const std::lock_guard<std::mutex> lock(mutex);
            return checked >= PassesToCheck || ended;
        }));
        thread.Abort();
        const std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(checked, PassesToCheck);
        QCOMPARE(held, 0);
    }

    void largeMapIsMadeBesideASmallOne_data()
    {
        QTest::addColumn<bool>("parallel");
        QTest::newRow("on the worker alone") << false;
        QTest::newRow("on the pool") << true;
    }
    // A map is held published, with its mesh, until the next one is. With
    // no time at all for a pass, the clock still cuts the passes of a
    // large map, but only while their maps hold at most a third of the
    // final map's tiles: the map published before the final one is no
    // larger, and the final map ends as it would anyway.
    void largeMapIsMadeBesideASmallOne()
    {
        QFETCH(bool, parallel);
        const auto restoreThreads = PoolThreads(2);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 2.0));
        // 1 024 x 1 024 tiles at the end; 512 x 512 before the last level.
        fixture.AddPlane(0.0, 0.0, 100.0, 100.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.1);
        constexpr int Before = 512 * 512;
        constexpr int Tiles = 1024 * 1024;
        std::mutex mutex;
        QVector<int> published;
        QObject::connect(
            fixture.viewManager(), &ViewManager::SplDataChanged, fixture.viewManager(),
            [&](ViewPropertiesType type, const QVector<Quad>& data) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (type == Plot3dTab)
                    published.append(data.size());
            },
            Qt::DirectConnection);
        MapRun run;
        run.passTimeLimitMs = 0;
        run.parallel = parallel;
        const QVector<Quad> map = VenueMap(fixture, Plot3dTab, &run);
        QCOMPARE(map.size(), Tiles);
        const std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(published.size() >= 2);
        QCOMPARE(published.last(), Tiles);
        const int beforeFinal = published.at(published.size() - 2);
        QVERIFY2(beforeFinal <= Tiles / 3, qPrintable(QString::number(beforeFinal)));
        // The clock did cut the last level.
        QVERIFY2(beforeFinal > Before, qPrintable(QString::number(beforeFinal)));
    }

    // A resolution from the view that is not a positive number takes the
    // view's default, and the map ends.
    void venueResolutionThatIsNoPositiveNumber_data()
    {
        QTest::addColumn<double>("resolution");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void venueResolutionThatIsNoPositiveNumber()
    {
        QFETCH(double, resolution);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 0.0));
        fixture.AddPlane(0.0, 0.0, 8.0, 2.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, resolution);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        // 8 m x 2 m at the 3D plot's default of 5 m: two tiles.
        QCOMPARE(ViewManager::DefaultResolutionOf(Plot3dTab), 5.0);
        QCOMPARE(fixture.viewManager()->GetSplData(Plot3dTab).size(), 2);
        QCOMPARE(thread.GetEvaluationCount(), qint64(6));
    }

    // 1 mm over a 10 m plane would be 16384 x 16384 tiles; the map is made
    // of 2048 x 2048 at 8 mm, as the progress of the first pass, four
    // quads, shows.
    void venueMapOfTooFineAResolutionIsBounded()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 0.0));
        fixture.AddPlane(0.0, 0.0, 10.0, 10.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.001);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return !seen.progresses.isEmpty(); }));
        thread.Abort();
        QCOMPARE(seen.progresses.first(), 4.0 / (2048.0 * 2048.0) * 100.0);
        QCOMPARE(fixture.viewManager()->GetResolution(Plot3dTab), 0.001);
    }

    void resolutionIsBoundedByTheTiles_data()
    {
        QTest::addColumn<QList<double>>("sides");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("bounded");
        QTest::addColumn<int>("tiles");
        constexpr double Fallback = 1.0;
        QTest::newRow("150 m at 0.1 m: 2048 x 2048 tiles, the most there may be")
            << QList<double>{150.0} << 0.1 << 0.1 << 2048 * 2048;
        QTest::newRow("10 m at 1 mm: 16384 x 16384 tiles, doubled to 8 mm")
            << QList<double>{10.0} << 0.001 << 0.008 << 2048 * 2048;
        QTest::newRow("two planes of 150 m at 0.1 m: 0.2 m")
            << QList<double>{150.0, 150.0} << 0.1 << 0.2 << 2 * 1024 * 1024;
        QTest::newRow("a plane of 4 m at 1 cm stays") << QList<double>{4.0} << 0.01 << 0.01 << 512 * 512;
        QTest::newRow("zero: the fallback") << QList<double>{4.0} << 0.0 << Fallback << 16;
        QTest::newRow("negative: the fallback") << QList<double>{4.0} << -1.0 << Fallback << 16;
        QTest::newRow("not a number: the fallback") << QList<double>{4.0} << std::nan("") << Fallback << 16;
        QTest::newRow("no seeds: as it is") << QList<double>{} << 0.001 << 0.001 << 0;
    }
    void resolutionIsBoundedByTheTiles()
    {
        QFETCH(QList<double>, sides);
        QFETCH(double, resolution);
        QFETCH(double, bounded);
        QFETCH(int, tiles);
        QVector<Quad> seeds;
        for (double side : sides)
        {
            const auto corner = [](double x, double y) { return MeasurementData(Point(x, y, 0.0), Complex()); };
            seeds.append(Quad(corner(0, side), corner(side, side), corner(side, 0), corner(0, 0)));
        }
        const double result = QuadRenderThread::BoundedResolution(seeds, resolution, 1.0);
        QCOMPARE(result, bounded);
        int estimate = 0;
        for (const Quad& seed : seeds)
            estimate += seed.EstimateTiles(result);
        QCOMPARE(estimate, tiles);
        QVERIFY(estimate <= QuadRenderThread::MaximumTiles);
    }

    void passStoppedBetweenBlocksLosesNothing_data()
    {
        QTest::addColumn<bool>("parallel");
        QTest::addColumn<int>("blocksBeforeStop");
        QTest::newRow("stopped before the first block") << false << 0;
        QTest::newRow("stopped after one block") << false << 1;
        QTest::newRow("on the pool, stopped after three blocks") << true << 3;
        QTest::newRow("on two pool threads, stopped after forty blocks") << true << 40;
    }
    void passStoppedBetweenBlocksLosesNothing()
    {
        QFETCH(bool, parallel);
        QFETCH(int, blocksBeforeStop);
        std::atomic<int> blocks{0};
        std::atomic<qint64> points{0};
        // A level that tells the points apart, counting its calls.
        const QuadRefinement::LevelFunction level = [&](const Point* at, int count, double* levels) {
            ++blocks;
            points += count;
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x() + 100.0 * at[i].y();
        };
        // Two pool threads, so that a stop meets blocks in flight; the pass
        // stopped below splits 1024 quads, about 49 blocks of new points.
        const auto restoreThreads = PoolThreads(2);
        constexpr int Size = 64;
        constexpr int StoppedPass = 5;
        const QList<QList<Point>> plane{{Point(0, Size, 0), Point(Size, Size, 0), Point(Size, 0, 0), Point(0, 0, 0)}};
        constexpr double Resolution = 1.0;
        const auto refine = [&](QuadRefinement& refinement, const QuadRefinement::InterruptionCheck& check) {
            QVector<Quad> map = refinement.Seeds(plane);
            for (int pass = 0; pass < 100; ++pass)
            {
                QuadRefinement::PassResult result =
                    refinement.Pass(map, Resolution, pass == StoppedPass ? check : nullptr);
                if (result.final)
                    break;
            }
            std::sort(map.begin(), map.end(), [](const Quad& a, const Quad& b) {
                return a.corner(0).point().LessThanWithPrecision(b.corner(0).point(), 0.001);
            });
            return map;
        };
        QuadRefinement reference(level);
        const QVector<Quad> expected = refine(reference, nullptr);
        QCOMPARE(expected.size(), Size * Size);

        blocks = 0;
        points = 0;
        QuadRefinement refinement(level);
        refinement.SetParallel(parallel);
        // Asked from pool threads at once.
        std::atomic<int> startBlocks{-1};
        std::atomic<bool> stopped{false};
        const QuadRefinement::InterruptionCheck stopAfterBlocks = [&] {
            int expected = -1;
            startBlocks.compare_exchange_strong(expected, blocks.load());
            if (blocks.load() - startBlocks.load() >= blocksBeforeStop)
                stopped.store(true);
            return stopped.load() ? QuadRefinement::Interruption::Restart : QuadRefinement::Interruption::None;
        };
        const QVector<Quad> map = refine(refinement, stopAfterBlocks);
        QVERIFY(stopped.load());
        QCOMPARE(map, expected);
        // Every point of the grid computed once, none twice.
        QCOMPARE(points.load(), qint64((Size + 1) * (Size + 1)));
        QCOMPARE(refinement.Evaluations(), qint64((Size + 1) * (Size + 1)));
    }

    void abortedPassLeavesItsMap_data()
    {
        QTest::addColumn<int>("stays");
        QTest::addColumn<bool>("parallel");
        QTest::newRow("few quads that stay") << 10 << false;
        QTest::newRow("many quads that stay") << 70000 << false;
        QTest::newRow("many quads that stay, on the pool") << 70000 << true;
    }
    void abortedPassLeavesItsMap()
    {
        QFETCH(int, stays);
        QFETCH(bool, parallel);
        const auto square = [](double x, double side) {
            const auto corner = [](double cx, double cy) { return MeasurementData(Point(cx, cy, 0), Complex(1, 0)); };
            return Quad(corner(x, side), corner(x + side, side), corner(x + side, 0), corner(x, 0));
        };
        // Squares of 0.5 m that stay, then eight of 2 m that split.
        QVector<Quad> map;
        for (int i = 0; i < stays; ++i)
            map.append(square(i, 0.5));
        for (int i = 0; i < 8; ++i)
            map.append(square(stays + 3.0 * i, 2.0));
        const QVector<Quad> before = map;
        std::atomic<int> points{0};
        QuadRefinement refinement([&](const Point*, int count, double* levels) {
            points += count;
            std::fill(levels, levels + count, 90.0);
        });
        refinement.SetParallel(parallel);
        const QuadRefinement::PassResult result =
            refinement.Pass(map, 1.0, [] { return QuadRefinement::Interruption::Abort; });
        QCOMPARE(result.interruption, QuadRefinement::Interruption::Abort);
        QVERIFY(!result.final);
        QCOMPARE(map, before);
        QCOMPARE(points.load(), 0);
    }

    // What a pass runs meanwhile (the mesh of the map before) runs while
    // the pool computes: the look-ups have handed the pool points for each
    // of the threads it starts by then (all but one of its threads: the
    // calling thread computes beside them; a chunk ahead of the levels, or
    // all the pass needs), rather than leaving it without points until
    // meanwhile ends.
    void meanwhileRunsWhileThePoolComputes_data()
    {
        QTest::addColumn<int>("squares");
        // Five new points a square, none shared.
        QTest::newRow("a pass of a few blocks") << 40;
        QTest::newRow("a pass of more than a chunk") << 8000;
    }
    void meanwhileRunsWhileThePoolComputes()
    {
        QFETCH(int, squares);
        constexpr int Threads = 4;
        const auto restoreThreads = PoolThreads(Threads);
        QVector<Quad> map = SquaresApart(squares);
        // Each block is held until meanwhile has seen the pool's threads
        // at work, or has given up on them.
        std::atomic<int> entered{0};
        std::atomic<bool> released{false};
        constexpr int GiveUpMs = 5000;
        QuadRefinement refinement([&](const Point*, int count, double* levels) {
            ++entered;
            const QDeadlineTimer deadline(GiveUpMs);
            while (!released.load() && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            std::fill(levels, levels + count, 90.0);
        });
        refinement.SetParallel(true);
        int atWork = -1;
        const QuadRefinement::PassResult result = refinement.Pass(map, 1.0, {}, [&] {
            const QDeadlineTimer deadline(GiveUpMs);
            while (entered.load() < Threads - 1 && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            atWork = entered.load();
            released.store(true);
        });
        released.store(true);
        QCOMPARE(atWork, Threads - 1);
        QVERIFY(result.final);
        QCOMPARE(map.size(), 4 * squares);
        QCOMPARE(refinement.Evaluations(), qint64(5 * squares));
    }

    // The calling thread gathers the points the pool's threads wait for,
    // and computes blocks beside them: it never takes a block whose points
    // it has still to gather, however the threads' turns fall (a pool
    // thread taking the block it looked at leaves it the next). Each pass
    // runs on a thread of its own, so that a pass that never ends fails
    // the test rather than holding it until its time runs out.
    void callerNeverWaitsForPointsItGathers()
    {
        // A day: no pass of the test's map comes near it.
        constexpr qint64 WholePassTimeLimitMs = 24LL * 3600 * 1000;
        constexpr int Threads = 4;
        const auto restoreThreads = PoolThreads(Threads);
        // Every core kept busy besides: the pass's threads are stopped at
        // any point for others, as on a loaded machine.
        std::atomic<bool> busy{true};
        std::vector<std::thread> spinners;
        for (int i = 0; i < QThread::idealThreadCount(); ++i)
            spinners.emplace_back([&busy] {
                while (busy.load(std::memory_order_relaxed))
                {
                }
            });
        const auto stopSpinners = qScopeGuard([&] {
            busy.store(false);
            for (std::thread& spinner : spinners)
                spinner.join();
        });
        constexpr int Passes = 300;
        for (int pass = 0; pass < Passes; ++pass)
        {
            struct Run
            {
                QVector<Quad> map;
                std::unique_ptr<QuadRefinement> refinement;
                std::atomic<bool> done{false};
            };
            const auto run = std::make_shared<Run>();
            run->map = SquaresApart(8000);
            // The pool's threads take a varying while over each block, so
            // that the passes meet many orders of turns.
            run->refinement = std::make_unique<QuadRefinement>([pass](const Point*, int count, double* levels) {
                const QDeadlineTimer spin(std::chrono::microseconds((pass * 7 + count) % 40));
                while (!spin.hasExpired())
                {
                }
                std::fill(levels, levels + count, 90.0);
            });
            run->refinement->SetParallel(true);
            // The whole map, however slow the machine: a pass stopped at
            // its time limit would leave quads unsplit that the check
            // below counts, and no chance of the turns it is about.
            run->refinement->SetPassTimeLimit(WholePassTimeLimitMs);
            std::thread([run] {
                run->refinement->Pass(run->map, 1.0, {}, {});
                run->done.store(true);
            }).detach();
            // A pass that never ends keeps the pool's threads: the test
            // cannot go on, nor the program end.
            if (!QTest::qWaitFor([&run] { return run->done.load(); }, 60000))
                qFatal("pass %d of %d did not end", pass + 1, Passes);
            QCOMPARE(run->map.size(), 4 * 8000);
        }
    }

    void stoppedPassKeepsTheOrderOfItsMap()
    {
        // Squares of 2 m that split into four and of 0.5 m that stay, in
        // turn; the pass is stopped after a few blocks, within its first
        // chunk.
        constexpr int Squares = 600;
        const auto square = [](double x, double side) {
            const auto corner = [](double cx, double cy) { return MeasurementData(Point(cx, cy, 0), Complex(1, 0)); };
            return Quad(corner(x, side), corner(x + side, side), corner(x + side, 0), corner(x, 0));
        };
        QVector<Quad> map;
        for (int i = 0; i < Squares; ++i)
            map.append(square(3.0 * i, i % 2 == 0 ? 2.0 : 0.5));
        const QVector<Quad> before = map;
        std::atomic<int> blocks{0};
        QuadRefinement refinement([&](const Point* at, int count, double* levels) {
            ++blocks;
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x();
        });
        const QuadRefinement::PassResult result = refinement.Pass(map, 1.0, [&] {
            return blocks.load() >= 3 ? QuadRefinement::Interruption::Restart : QuadRefinement::Interruption::None;
        });
        QCOMPARE(result.interruption, QuadRefinement::Interruption::Restart);
        // Each split square gives way to four children at the end.
        QCOMPARE((map.size() - Squares) % 3, 0);
        const int splitCount = (map.size() - Squares) / 3;
        QVERIFY2(splitCount > 0 && splitCount < Squares / 2, qPrintable(QString::number(splitCount)));
        // In front: the map without the first split squares, as it was.
        QVector<Quad> kept;
        for (int i = 0; i < Squares; ++i)
            if (i % 2 == 1 || i / 2 >= splitCount)
                kept.append(before.at(i));
        QCOMPARE(map.mid(0, kept.size()), kept);
        // Then the children, square by square in walk order.
        for (int c = 0; c < 4 * splitCount; ++c)
        {
            const Quad& child = map.at(kept.size() + c);
            const double left = 3.0 * (2 * (c / 4));
            for (int k = 0; k < Quad::CornerCount; ++k)
            {
                const Point& point = child.corner(k).point();
                QVERIFY2(point.x() >= left && point.x() <= left + 2.0,
                    qPrintable(QStringLiteral("child %1 at x %2").arg(c).arg(point.x())));
            }
            QCOMPARE(child.lenghtX(), 1.0);
        }
    }

    // The pass that makes the finest tiles says that the map is finished,
    // however the tiles of one split differ in size; a pass over a
    // finished map splits nothing and leaves it as it is.
    void passOfTheFinestTilesIsFinal_data()
    {
        QTest::addColumn<QList<Point>>("corners");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("splittingPasses");
        QTest::addColumn<int>("tiles");
        const auto rectangle = [](double width, double depth) {
            return QList<Point>{Point(0, depth, 0), Point(width, depth, 0), Point(width, 0, 0), Point(0, 0, 0)};
        };
        QTest::newRow("8 m x 2 m at 1 m") << rectangle(8, 2) << 1.0 << 3 << 16;
        QTest::newRow("tiles exactly as long as the resolution stay") << rectangle(8, 8) << 2.0 << 2 << 16;
        QTest::newRow("tiles a hair longer than the resolution split")
            << rectangle(8, 8) << 2.0 * (1.0 - 1e-12) << 3 << 64;
        QTest::newRow("the seed alone") << rectangle(1, 1) << 5.0 << 0 << 1;
        // 8 m wide at the front and 2 m at the back, 4 m deep: after two
        // passes the tiles of the front row still split along x, the
        // others not.
        QTest::newRow("trapezoid: the wide end splits on alone")
            << QList<Point>{Point(3, 4, 0), Point(5, 4, 0), Point(8, 0, 0), Point(0, 0, 0)} << 1.5 << 3 << 20;
    }
    void passOfTheFinestTilesIsFinal()
    {
        QFETCH(QList<Point>, corners);
        QFETCH(double, resolution);
        QFETCH(int, splittingPasses);
        QFETCH(int, tiles);
        QuadRefinement refinement([](const Point* at, int count, double* levels) {
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x() - at[i].y();
        });
        QVector<Quad> map = refinement.Seeds({corners});
        QList<bool> finals;
        QuadRefinement::PassResult result;
        for (int pass = 0; pass < 20 && !result.final; ++pass)
        {
            result = refinement.Pass(map, resolution, nullptr);
            QCOMPARE(result.interruption, QuadRefinement::Interruption::None);
            QCOMPARE(result.split, splittingPasses > 0);
            finals.append(result.final);
        }
        QCOMPARE(finals.size(), std::max(1, splittingPasses));
        QCOMPARE(map.size(), tiles);
        for (const Quad& quad : map)
            QVERIFY(quad.lenghtX() <= resolution && quad.lenghtY() <= resolution);
        const QVector<Quad> finished = map;
        const qint64 evaluations = refinement.Evaluations();
        result = refinement.Pass(map, resolution, nullptr);
        QVERIFY(result.final);
        QVERIFY(!result.split);
        QCOMPARE(map, finished);
        QCOMPARE(refinement.Evaluations(), evaluations);
    }

    // A refinement on the pool makes the maps of one on a single thread,
    // pass by pass, in the same order with the same levels, each point
    // computed once. A pass whose new points are too few to keep the
    // pool's threads busy computes the points of the passes after it as
    // well, which then compute none; the clock cutting passes short (a
    // time limit of 0) changes none of that. Nor does the walk of a large
    // map, which the pool's threads leave behind when levels cost next to
    // nothing, finished in ranges on the pool.
    void poolPassesEqualSingleThreadPasses_data()
    {
        QTest::addColumn<qint64>("passTimeLimitMs");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("tiles");
        QTest::newRow("time to spare") << QuadRefinement::PassTimeLimitMs << 0.3 << 40960;
        QTest::newRow("passes cut by the clock") << qint64(0) << 0.3 << 40960;
        QTest::newRow("a walk left behind by the pool") << QuadRefinement::PassTimeLimitMs << 0.1 << 327680;
    }
    void poolPassesEqualSingleThreadPasses()
    {
        QFETCH(qint64, passTimeLimitMs);
        QFETCH(double, resolution);
        QFETCH(int, tiles);
        const auto restoreThreads = PoolThreads(4);
        const QuadRefinement::LevelFunction level = [](const Point* at, int count, double* levels) {
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x() + 100.0 * at[i].y() + 10000.0 * at[i].z();
        };
        // A floor and a balcony above its back, as a venue's.
        const QList<QList<Point>> planes{{Point(0, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(0, -15, 0)},
            {Point(32, 20, 6), Point(40, 20, 6), Point(40, -20, 6), Point(32, -20, 6)}};
        QuadRefinement single(level);
        QuadRefinement pooled(level);
        pooled.SetParallel(true);
        pooled.SetPassTimeLimit(passTimeLimitMs);
        QVector<Quad> singleMap = single.Seeds(planes);
        QVector<Quad> pooledMap = pooled.Seeds(planes);
        QList<qint64> pooledPoints;
        QuadRefinement::PassResult pooledResult;
        // The pooled passes, each after the single thread's that makes the
        // same map (the clock may cut a pooled pass into several).
        for (int pass = 0; pass < 100 && !pooledResult.final; ++pass)
        {
            const qint64 before = pooled.Evaluations();
            pooledResult = pooled.Pass(pooledMap, resolution, {});
            QCOMPARE(pooledResult.interruption, QuadRefinement::Interruption::None);
            pooledPoints.append(pooled.Evaluations() - before);
            if (passTimeLimitMs > 0)
            {
                const QuadRefinement::PassResult singleResult = single.Pass(singleMap, resolution, {});
                QCOMPARE(pooledResult.final, singleResult.final);
                QCOMPARE(pooledMap, singleMap);
            }
        }
        QVERIFY(pooledResult.final);
        for (QuadRefinement::PassResult result; !result.final;)
            result = single.Pass(singleMap, resolution, {});
        QCOMPARE(pooledMap.size(), tiles);
        QCOMPARE(pooledMap, singleMap);
        QCOMPARE(pooled.Evaluations(), single.Evaluations());
        if (passTimeLimitMs > 0)
        {
            // The seeds' corners aside, the first pass takes the points of
            // the three after it (up to 2048 look-ups on four threads).
            QCOMPARE(pooledPoints.mid(1, 3), (QList<qint64>{0, 0, 0}));
            QVERIFY(pooledPoints.at(4) > 0);
        }
    }

    // The pool's threads that compute a small map's blocks wait for its
    // next pass, but not for ever: they go back to the pool after the final
    // pass, when no pass comes, and when the refinement goes. A refinement
    // that goes while they wait leaves them nothing of its own to touch.
    // Where the crew must be sent back, it would linger far longer than the
    // wait for the pool, so only sending it back ends that wait in time.
    void crewGoesBackToThePool_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<qint64>("lingerMs");
        constexpr qint64 longerThanTheWait = 3 * qint64(PoolWaitMs);
        QTest::newRow("after the final pass") << 100 << false << longerThanTheWait;
        QTest::newRow("when no pass comes") << 5 << false << QuadRefinement::CrewLingerMs;
        QTest::newRow("when the refinement goes") << 5 << true << longerThanTheWait;
    }
    void crewGoesBackToThePool()
    {
        QFETCH(int, passes);
        QFETCH(bool, destroyed);
        QFETCH(qint64, lingerMs);
        const auto restoreThreads = PoolThreads(4);
        QThreadPool* pool = &CalculationPool();
        QVERIFY(pool->waitForDone(PoolWaitMs));
        std::atomic<qint64> evaluated{0};
        auto refinement = std::make_unique<QuadRefinement>([&](const Point* at, int count, double* levels) {
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x() + 100.0 * at[i].y();
            evaluated += count;
        });
        refinement->SetParallel(true);
        refinement->SetCrewLinger(lingerMs);
        const QList<QList<Point>> floor{{Point(0, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(0, -15, 0)}};
        QVector<Quad> map = refinement->Seeds(floor);
        QuadRefinement::PassResult result;
        for (int pass = 0; pass < passes && !result.final; ++pass)
            result = refinement->Pass(map, 0.3, {});
        QCOMPARE(result.final, passes == 100);
        const qint64 afterPasses = evaluated.load();
        if (destroyed)
            refinement.reset();
        QVERIFY(pool->waitForDone(PoolWaitMs));
        QCOMPARE(evaluated.load(), afterPasses);
        if (!destroyed)
        {
            // A pass after the crew has gone starts another.
            for (int pass = 0; pass < 100 && !result.final; ++pass)
                result = refinement->Pass(map, 0.3, {});
            QVERIFY(result.final);
            // 40 m and 30 m halved down to 0.3 m: 256 by 128 tiles.
            QCOMPARE(map.size(), 256 * 128);
        }
    }

    // A pass takes the splits its walk found for the map it left only
    // while that map comes back unchanged: one changed in place since, or
    // another map, is split as it is, even a copy whose size, first and last
    // quads are those of the map left.
    void passSplitsTheMapItIsGiven_data()
    {
        QTest::addColumn<MapChange>("change");
        QTest::newRow("the first quad changed in place") << MapChange::FirstInPlace;
        QTest::newRow("another map of as many quads") << MapChange::AnotherMap;
        QTest::newRow("a copy with the second quad changed") << MapChange::SecondInACopy;
    }
    void passSplitsTheMapItIsGiven()
    {
        QFETCH(MapChange, change);
        QuadRefinement refinement([](const Point* at, int count, double* levels) {
            for (int i = 0; i < count; ++i)
                levels[i] = at[i].x() - at[i].y();
        });
        const auto square = [](double x, double side) {
            const auto corner = [](double cx, double cy) { return MeasurementData(Point(cx, cy, 0), Complex(1, 0)); };
            return Quad(corner(x, side), corner(x + side, side), corner(x + side, 0), corner(x, 0));
        };
        // Four squares of 4 m, which split twice more at 1 m.
        QVector<Quad> map = refinement.Seeds({{Point(0, 8, 0), Point(8, 8, 0), Point(8, 0, 0), Point(0, 0, 0)}});
        QVERIFY(refinement.Pass(map, 1.0, {}).split);
        QCOMPARE(map.size(), 4);
        const Quad* const storage = map.constData();
        switch (change)
        {
        case MapChange::FirstInPlace:
            // Not shared: written where it lies.
            map[0] = square(20.0, 0.5);
            QCOMPARE(map.constData(), storage);
            break;
        case MapChange::AnotherMap:
            map = QVector<Quad>{square(20.0, 0.5), square(30.0, 4.0), square(40.0, 4.0), square(50.0, 4.0)};
            break;
        case MapChange::SecondInACopy:
        {
            // The copy's storage alone tells it from the map the pass left.
            QVector<Quad> copy = map;
            copy[1] = square(20.0, 0.5);
            QVERIFY(copy.constData() != storage);
            QCOMPARE(copy.constFirst(), map.constFirst());
            QCOMPARE(copy.constLast(), map.constLast());
            map = copy;
            break;
        }
        }
        QVERIFY(refinement.Pass(map, 1.0, {}).split);
        // The small square stays, the three others give four children each.
        QCOMPARE(map.size(), 1 + 3 * 4);
        QCOMPARE(map.count(square(20.0, 0.5)), 1);
    }

    void cacheTakesPointsWithinItsTolerance_data()
    {
        QTest::addColumn<Point>("offset");
        QTest::addColumn<bool>("cached");
        constexpr double Within = 0.9 * QuadRefinement::CacheTolerance;
        constexpr double Beyond = 1.1 * QuadRefinement::CacheTolerance;
        QTest::newRow("the same point") << Point(0, 0, 0) << true;
        QTest::newRow("within, above on x") << Point(Within, 0, 0) << true;
        QTest::newRow("within, below on x") << Point(-Within, 0, 0) << true;
        QTest::newRow("within, above on y") << Point(0, Within, 0) << true;
        QTest::newRow("within, below on z") << Point(0, 0, -Within) << true;
        QTest::newRow("within on every axis") << Point(Within, -Within, Within) << true;
        QTest::newRow("beyond, above on x") << Point(Beyond, 0, 0) << false;
        QTest::newRow("beyond, below on y") << Point(0, -Beyond, 0) << false;
        QTest::newRow("beyond on z alone") << Point(0.5 * Within, 0.5 * Within, Beyond) << false;
    }
    void cacheTakesPointsWithinItsTolerance()
    {
        QFETCH(Point, offset);
        QFETCH(bool, cached);
        // Each computed level is new, so a level tells which point it is of.
        std::atomic<int> calls{0};
        QuadRefinement refinement([&](const Point*, int count, double* levels) {
            for (int i = 0; i < count; ++i)
                levels[i] = ++calls;
        });
        // Points centimetres apart whose millimetres take every place, so
        // that some lie at every edge of whatever the cache files them by;
        // enough that the cache grows on the way.
        constexpr int Points = 3000;
        const auto base = [](int k) { return Point(-60.0 + k * 0.0503, 40.0 - k * 0.0317, -5.0 + k * 0.0211); };
        QVector<double> levels;
        for (int k = 0; k < Points; ++k)
            levels.append(refinement.Level(base(k)));
        QCOMPARE(refinement.Evaluations(), qint64(Points));
        for (int k = 0; k < Points; ++k)
        {
            const double level = refinement.Level(base(k) + offset);
            if (cached != (level == levels.at(k)))
                QFAIL(qPrintable(
                    QStringLiteral("point %1 %2").arg(k).arg(cached ? "computed anew" : "taken from the cache")));
        }
        QCOMPARE(refinement.Evaluations(), qint64(cached ? Points : 2 * Points));
    }

    void mapEndsWhateverThePassTimeLimit_data()
    {
        QTest::addColumn<bool>("venue");
        QTest::addColumn<bool>("parallel");
        QTest::newRow("venue thread, on the worker alone") << true << false;
        QTest::newRow("venue thread, on the pool") << true << true;
        QTest::newRow("point-source thread, on the pool") << false << true;
    }
    // With no time at all for a pass, each pass still computes its first
    // chunk of points, and the clock never stops the walk over quads that
    // need none: the small plane's finished tiles, in front of the map, and
    // the whole final pass. The map ends complete, every point computed
    // once, and equals the map of passes with time to spare.
    void mapEndsWhateverThePassTimeLimit()
    {
        QFETCH(bool, venue);
        QFETCH(bool, parallel);
        const ViewPropertiesType type = venue ? Plot3dTab : SourcesTabPointSourceGroups;
        // Two pool threads, so that a chunk on the pool is a few thousand
        // points and the finest split level takes several of them.
        const auto restoreThreads = PoolThreads(2);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 2.0));
        // 4 x 4 tiles, done two passes in; 128 x 64 tiles below it.
        fixture.AddPlane(0.0, 0.0, 4.0, 4.0, 3.0);
        fixture.AddPlane(0.0, 0.0, 100.0, 60.0, 0.0);
        constexpr int Tiles = 16 + 128 * 64;
        constexpr qint64 Points = 5 * 5 + 129 * 65;
        const auto render = [&](MapRun& run) {
            fixture.viewManager()->SetResolution(type, 1.0);
            fixture.viewManager()->SetSplData(type, {});
            run.parallel = parallel;
            QVector<Quad> map = venue ? VenueMap(fixture, type, &run) : RenderPointSourceMap(fixture, &run);
            std::sort(map.begin(), map.end(), [](const Quad& a, const Quad& b) {
                return a.corner(0).point().LessThanWithPrecision(b.corner(0).point(), 0.001);
            });
            return map;
        };
        MapRun spare;
        const QVector<Quad> expected = render(spare);
        QCOMPARE(expected.size(), Tiles);
        QCOMPARE(spare.evaluations, Points);

        MapRun none;
        none.passTimeLimitMs = 0;
        const QVector<Quad> map = render(none);
        QCOMPARE(map.size(), Tiles);
        QCOMPARE(none.progress.last(), 100.0);
        for (int i = 0; i + 1 < none.progress.size(); ++i)
            QVERIFY2(none.progress.at(i) <= 99.0, qPrintable(QString::number(none.progress.at(i))));
        // More passes than with time to spare: the limit did cut them.
        QVERIFY2(none.progress.size() > spare.progress.size(),
            qPrintable(QStringLiteral("%1 passes").arg(none.progress.size())));
        QCOMPARE(none.evaluations, Points);
        QCOMPARE(map, expected);
    }

    void mapsRunBelowTheMainThread_data()
    {
        QTest::addColumn<bool>("venue");
        QTest::addColumn<bool>("parallel");
        QTest::newRow("venue thread, on the worker alone") << true << false;
        QTest::newRow("venue thread, on the pool") << true << true;
        QTest::newRow("point-source thread, on the pool") << false << true;
    }
    // Every block of a map is summed below the thread that answers the
    // user, on the render thread and on the pool's threads alike: where
    // the processors are all taken, the window gets its time first.
    void mapsRunBelowTheMainThread()
    {
        QFETCH(bool, venue);
        QFETCH(bool, parallel);
        const ViewPropertiesType type = venue ? Plot3dTab : SourcesTabPointSourceGroups;
        const auto restoreThreads = PoolThreads(4);
        const int mainNice = ThreadPriority::MainThreadNice();
        const int lowered = std::min(19, mainNice + ThreadPriority::CalculationSteps);
        QVERIFY(lowered > mainNice);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.5, 2.0));
        fixture.AddPlane(0.0, 0.0, 40.0, 30.0, 0.0);
        // The nice values the blocks and the passes were computed at, the
        // GUI thread's as -100 (a render's start tells its reset there).
        std::mutex mutex;
        QMap<int, int> blocksByNice;
        QMap<int, int> passesByNice;
        const auto note = [&](QMap<int, int>& by) {
            const std::lock_guard<std::mutex> lock(mutex);
            const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
            ++by[gui ? -100 : ThreadPriority::CallingThreadNice()];
        };
        const auto passNote = [&] {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                note(passesByNice);
        };
        // The point-source thread sums its group itself, past the block
        // entry the venue thread takes.
        fixture.application().m_beforeSplBlock = [&] { note(blocksByNice); };
        fixture.viewManager()->SetResolution(type, 0.5);
        MapRun run;
        run.parallel = parallel;
        run.onTheRenderThread = passNote;
        const QVector<Quad> map = venue ? VenueMap(fixture, type, &run) : RenderPointSourceMap(fixture, &run);
        fixture.application().m_beforeSplBlock = nullptr;
        QVERIFY(!map.isEmpty());
        QCOMPARE(passesByNice.keys(), QList<int>{lowered});
        if (venue)
            QCOMPARE(blocksByNice.keys(), QList<int>{lowered});
        QCOMPARE(ThreadPriority::CallingThreadNice(), mainNice);
    }

    void blockLevelsMatchPointLevels_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<int>("weighting");
        QTest::addColumn<bool>("airAbsorption");
        QTest::newRow("1 kHz, complex sum") << 1000.0 << true << 0 << false;
        QTest::newRow("4 kHz, complex sum with air absorption") << 4000.0 << true << 0 << true;
        QTest::newRow("63 Hz, energy sum") << 63.0 << false << 0 << false;
        QTest::newRow("pink noise, linear") << -1.0 << false << 0 << false;
        QTest::newRow("IEC noise, A-weighted, air absorption") << -2.0 << true << 1 << true;
    }
    void blockLevelsMatchPointLevels()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        QFETCH(int, weighting);
        QFETCH(bool, airAbsorption);
        MappingFixture fixture;
        fixture.project().GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(airAbsorption);
        fixture.viewManager()->SetBroadBandSignalWeighting(weighting);
        fixture.AddSource(Point(0.0, -0.5, 1.0));
        fixture.AddSource(Point(0.0, 0.7, 2.0));
        fixture.AddSource(Point(-1.0, 3.0, 0.5))->SetMute(true);
        fixture.AddSource(Point(2.0, -4.0, 3.0));
        // More points than one block of the kernels, on and off the axes.
        QVector<Point> points;
        for (int i = 0; i < 150; ++i)
            points.append(Point(1.0 + 0.37 * i, -6.0 + 0.081 * i, 0.2 * (i % 7)));
        std::vector<double> block(size_t(points.size()));
        fixture.application().CalculateSplAtPoints(
            points.data(), points.size(), frequency, interferences, block.data());
        for (int i = 0; i < points.size(); ++i)
        {
            const double single = fixture.application().CalculateSpl(points.at(i), frequency, interferences);
            QVERIFY(std::isfinite(single));
            QVERIFY2(std::abs(block[size_t(i)] - single) <= 1e-9 * std::abs(single),
                qPrintable(QStringLiteral("point %1: %2 dB in a block, %3 dB alone")
                               .arg(i)
                               .arg(block[size_t(i)], 0, 'g', 17)
                               .arg(single, 0, 'g', 17)));
        }
    }

    void disabledAndEmptyPlanesGiveNoSeed()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, 4, 4, 0)->SetEnabled(false);
        fixture.AddPlane(0, 0, 0, 0, 0);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QVERIFY(fixture.viewManager()->GetSplData(Plot3dTab).isEmpty());
        QCOMPARE(seen.highest.last(), 0.0);
        QCOMPARE(seen.progresses.size(), 1);
    }

    void abortAndRestart()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, 100, 100, 0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.05);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        QSignalSpy highest(&thread, &C3dPlotRenderThread::HighestSplChanged);

        // Abort on a thread that never ran emits nothing.
        thread.Abort();
        QCOMPARE(highest.count(), 0);

        thread.Render();
        QTRY_VERIFY(thread.IsCalculating());
        thread.Abort();
        QVERIFY(!thread.isRunning());
        QVERIFY(!thread.IsCalculating());
        QCOMPARE(highest.last().at(0).toDouble(), 0.0);
        QCOMPARE(highest.last().at(1).toDouble(), 0.0);

        // A new Render after the abort maps the new state to the end.
        fixture.viewManager()->SetResolution(Plot3dTab, 25.0);
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QCOMPARE(fixture.viewManager()->GetSplData(Plot3dTab).size(), 16);
    }

    void renderWhileRefiningEndsWithTheLatestState()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, 60, 60, 0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.05);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        VenuePasses seen(thread);
        thread.Render();
        QTRY_VERIFY(thread.IsCalculating());
        fixture.viewManager()->SetResolution(Plot3dTab, 15.0);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QCOMPARE(fixture.viewManager()->GetSplData(Plot3dTab).size(), 16);
    }

    // A Render while a pass refines: that pass, of seeds made for the state
    // before, is never published, nor is the map before it; every map
    // published afterwards holds the levels of the latest state.
    void restartDuringAPassPublishesOnlyTheLatestState()
    {
        MappingFixture fixture;
        AddTwoSourcesOverAPlane(fixture);
        ViewManager* views = fixture.viewManager();
        views->SetShowInterferences(Plot3dTab, true);
        views->SetResolution(Plot3dTab, 0.1);
        views->SetMappingFrequency3dPlot(1000);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.SetPassTimeLimit(150);
        VenuePasses first(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return first.Complete(); }));

        // Every map published, as the worker hands it over.
        std::mutex mutex;
        QList<QVector<Quad>> published;
        std::atomic<bool> recording{false};
        std::atomic<int> publications{0};
        connect(
            views, &ViewManager::SplDataChanged, this,
            [&](ViewPropertiesType, const QVector<Quad>& map) {
                ++publications;
                if (!recording.load())
                    return;
                const std::lock_guard<std::mutex> lock(mutex);
                published.append(map);
            },
            Qt::DirectConnection);
        // Slow levels: a pass runs for its whole time limit.
        fixture.application().m_splDelayUs = 400;
        views->SetMappingFrequency3dPlot(500);
        thread.Render();
        QTRY_VERIFY_WITH_TIMEOUT(publications.load() >= 1, CompletionTimeoutMs);
        QVERIFY(thread.IsCalculating());
        views->SetMappingFrequency3dPlot(250);
        const quint64 before = thread.GetGeneration();
        VenuePasses last(thread);
        thread.Render();
        // A Render that met the worker holding its mutex runs from the
        // event loop.
        QTRY_VERIFY(thread.GetGeneration() > before);
        recording.store(true);
        fixture.application().m_splDelayUs = 0;
        QVERIFY(WaitFor([&] { return last.Complete(); }));
        thread.Abort();

        const std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(!published.isEmpty());
        for (int i = 0; i < published.size(); ++i)
        {
            const QVector<Quad>& map = published.at(i);
            std::vector<Point> points;
            std::vector<double> stored;
            for (const Quad& quad : map)
                for (int corner = 0; corner < Quad::CornerCount; ++corner)
                {
                    points.push_back(quad.corner(corner).point());
                    stored.push_back(quad.corner(corner).value().real());
                }
            std::vector<double> levels(points.size());
            fixture.application().CalculateSplAtPoints(points.data(), int(points.size()), 250, true, levels.data());
            for (size_t k = 0; k < points.size(); ++k)
                QVERIFY2(std::abs(levels[k] - stored[k]) < 0.01,
                    qPrintable(QStringLiteral("map %1 of %2: %3 dB at (%4, %5) where the latest state gives %6 dB")
                                   .arg(i + 1)
                                   .arg(published.size())
                                   .arg(stored[k])
                                   .arg(points[k].x())
                                   .arg(points[k].y())
                                   .arg(levels[k])));
        }
    }

    void renderDuringSeedingIsNotDropped()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        // Many planes make the seeding, which holds the mutex, take a while.
        constexpr int Planes = 40;
        for (int i = 0; i < Planes; ++i)
            fixture.AddPlane(0, 3.0 * i, 2, 3.0 * i + 2, 0);
        fixture.application().m_splDelayUs = 2000;
        fixture.viewManager()->SetResolution(Plot3dTab, 10.0);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        VenuePasses seen(thread);
        thread.Render();
        QTRY_VERIFY(fixture.application().m_splEvaluations.load() > 0);
        fixture.viewManager()->SetResolution(Plot3dTab, 1.0);
        thread.Render();
        fixture.application().m_splDelayUs = 0;
        QVERIFY(WaitFor(
            [&] { return seen.Complete() && fixture.viewManager()->GetSplData(Plot3dTab).size() == Planes * 4; }));
    }

    // An abort while a large venue's corners are computed (the seeding holds
    // the mutex) ends the seeding at its next block: what runs on is the
    // blocks in hand, not the rest of the venue's, and no map is published.
    void abortDuringSeedingEndsAtTheNextBlock()
    {
        const auto restoreThreads = PoolThreads(3);
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        // 6 400 corners: 100 blocks.
        constexpr int Planes = 1600;
        for (int i = 0; i < Planes; ++i)
            fixture.AddPlane(3.0 * (i % 40), 3.0 * (i / 40), 3.0 * (i % 40) + 2, 3.0 * (i / 40) + 2, 0);
        fixture.viewManager()->SetResolution(Plot3dTab, 10.0);
        // From the fifth block on, the blocks wait for the abort to be on
        // its way, so that it meets the seeding.
        constexpr int HeldFrom = 5;
        std::atomic<bool> aborting{false};
        fixture.application().m_beforeSplBlock = [&] {
            if (fixture.application().m_splBlocks.load() < HeldFrom)
                return;
            while (!aborting.load())
                QThread::usleep(100);
        };
        fixture.application().m_splDelayUs = 100;
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.Render();
        QTRY_VERIFY(fixture.application().m_splBlocks.load() >= HeldFrom);
        aborting.store(true);
        thread.Abort();
        QVERIFY(!thread.isRunning());
        const qint64 begun = fixture.application().m_splBlocks.load();
        // The blocks in hand when the abort came (at most one a thread, the
        // worker's with the pool's) and a few begun meanwhile; the whole
        // seeding is 100.
        QVERIFY2(begun < 40, qPrintable(QStringLiteral("%1 blocks begun").arg(begun)));
        QVERIFY(fixture.viewManager()->GetSplData(Plot3dTab).isEmpty());
        // The refinement computes the venue anew afterwards.
        fixture.application().m_beforeSplBlock = nullptr;
        fixture.application().m_splDelayUs = 0;
        VenuePasses seen(thread);
        thread.Render();
        QVERIFY(WaitFor([&] { return seen.Complete(); }));
        QVERIFY(fixture.viewManager()->GetSplData(Plot3dTab).size() >= Planes);
    }

    void inverseSquareLaw_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::newRow("1 kHz, complex sum") << 1000.0 << true;
        QTest::newRow("63 Hz, energy sum") << 63.0 << false;
        QTest::newRow("pink-noise broadband") << -1.0 << false;
    }
    void inverseSquareLaw()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.0, 0.0));
        fixture.AddPlane(0.0, 0.0, 16.0, 1.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 1.0);
        fixture.viewManager()->SetMappingFrequency3dPlot(frequency);
        fixture.viewManager()->SetShowInterferences(Plot3dTab, interferences);
        const QVector<Quad> map = VenueMap(fixture);
        QVERIFY(!map.isEmpty());
        double previous = LevelAt(map, Point(0, 0, 0));
        QVERIFY(std::isfinite(previous));
        for (double x : {1.0, 3.0, 7.0, 15.0})
        {
            const double level = LevelAt(map, Point(x, 0, 0));
            QVERIFY2(std::abs(previous - level - DoublingDb) < 0.01,
                qPrintable(QStringLiteral("x %1: %2 dB after %3 dB").arg(x).arg(level).arg(previous)));
            previous = level;
        }
    }

    void twoEqualSources_data()
    {
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<double>("gainOnAxis");
        QTest::newRow("coherent: +6.02 dB on the axis of symmetry") << true << DoublingDb;
        QTest::newRow("energy sum: +3.01 dB") << false << EnergyDoublingDb;
    }
    void twoEqualSources()
    {
        QFETCH(bool, interferences);
        QFETCH(double, gainOnAxis);
        MappingFixture fixture;
        fixture.AddSource(Point(0.0, -0.5, 0.0));
        fixture.AddPlane(1.0, 0.0, 9.0, 8.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 1.0);
        fixture.viewManager()->SetShowInterferences(Plot3dTab, interferences);
        const QVector<Quad> one = VenueMap(fixture);
        fixture.AddSource(Point(0.0, 0.5, 0.0));
        // Off the axis of one source and with both: the same distance.
        const QVector<Quad> two = VenueMap(fixture);
        for (double x : {1.0, 2.0, 5.0, 9.0})
        {
            // On the axis both paths are equal: sqrt(x^2 + 0.25).
            const double single = LevelAt(one, Point(x, 0, 0));
            const double both = LevelAt(two, Point(x, 0, 0));
            QVERIFY2(std::abs(both - single - gainOnAxis) < 0.01,
                qPrintable(QStringLiteral("x %1: %2 dB over %3 dB").arg(x).arg(both).arg(single)));
        }
    }

    void interferenceMinimaAtHalfWavelengthPathDifference()
    {
        MappingFixture fixture;
        // On the line through both sources beyond them the path difference
        // is their spacing, 1 m, at every point.
        fixture.AddSource(Point(0.0, -0.5, 0.0));
        fixture.AddSource(Point(0.0, 0.5, 0.0));
        fixture.AddPlane(-1.0, 7.0, 1.0, 9.0, 0.0);
        fixture.viewManager()->SetResolution(Plot3dTab, 1.0);
        const double c = fixture.SpeedOfSound();
        const Point probe(0.0, 8.0, 0.0);
        const double r1 = 8.5;
        const double r2 = 7.5;
        const double spacing = 1.0;
        fixture.viewManager()->SetShowInterferences(Plot3dTab, false);
        fixture.viewManager()->SetMappingFrequency3dPlot(c / (2.0 * spacing));
        const double energyLevel = LevelAt(VenueMap(fixture), probe);

        // The band levels of two sources of one amplitude A: the energy
        // sum fixes A, the complex sum at each band is then known exactly.
        const double energyShare = 1.0 / (r1 * r1) + 1.0 / (r2 * r2);
        const double amplitudeDb = energyLevel - 10.0 * std::log10(energyShare);
        const auto expected = [&](double f) {
            double sum = 0.0;
            for (double band : {f / 1.1, f, f * 1.1})
            {
                const double phase = 2.0 * M_PI * band * spacing / c;
                sum += amplitudeDb + 10.0 * std::log10(energyShare + 2.0 * std::cos(phase) / (r1 * r2));
            }
            return sum / 3.0;
        };

        fixture.viewManager()->SetShowInterferences(Plot3dTab, true);
        const double minimumFrequency = c / (2.0 * spacing);
        const double minimum = LevelAt(VenueMap(fixture), probe);
        QVERIFY2(std::abs(minimum - expected(minimumFrequency)) < 0.05,
            qPrintable(QStringLiteral("%1 dB, expected %2 dB").arg(minimum).arg(expected(minimumFrequency))));
        QVERIFY(minimum < energyLevel - 10.0);

        const double maximumFrequency = c / spacing;
        fixture.viewManager()->SetMappingFrequency3dPlot(maximumFrequency);
        const double maximum = LevelAt(VenueMap(fixture), probe);
        QVERIFY2(std::abs(maximum - expected(maximumFrequency)) < 0.05,
            qPrintable(QStringLiteral("%1 dB, expected %2 dB").arg(maximum).arg(expected(maximumFrequency))));
        fixture.viewManager()->SetShowInterferences(Plot3dTab, false);
        QVERIFY(maximum > LevelAt(VenueMap(fixture), probe) + 2.0);
    }

    void threadComputesWhileTheGuiThreadEdits()
    {
        MappingFixture fixture;
        QList<QSharedPointer<Loudspeaker>> cabinets{
            fixture.AddSource(Point(0, 0, 2)), fixture.AddSource(Point(4, 0, 2))};
        TrapezoidalPlane* floor = fixture.AddPlane(-20, -20, 20, 20, 0);
        fixture.viewManager()->SetResolution(Plot3dTab, 0.5);
        C3dPlotRenderThread thread(&fixture.application(), Plot3dTab);
        thread.ConnectSignals();
        VenuePasses seen(thread);
        thread.SetParallel(true);
        thread.Render();
        for (int i = 0; i < 12; ++i)
        {
            QTest::qWait(15);
            switch (i % 4)
            {
            case 0:
                cabinets.append(fixture.AddSource(Point(i, 2, 2)));
                break;
            case 1:
                cabinets.at(i % cabinets.size())->SetMute(i % 3 == 0);
                break;
            case 2:
                // Aborts the worker first through the venue's own signal.
                floor->SetPoints({Point(-20, 20, 0), Point(20 - i, 20, 0), Point(20 - i, -20, 0), Point(-20, -20, 0)});
                break;
            case 3:
                fixture.viewManager()->SetMappingFrequency3dPlot(500.0 + 100.0 * i);
                fixture.viewManager()->SetShowInterferences(Plot3dTab, i % 2 == 0);
                fixture.viewManager()->SetResolution(Plot3dTab, i % 2 == 0 ? 1.0 : 2.0);
                break;
            }
            thread.Render();
        }
        // The same state computed afresh on another view's record; the
        // edited thread's map must end up exactly that (a stale map never
        // does, and the wait then runs out).
        fixture.viewManager()->SetShowInterferences(Alignment, fixture.viewManager()->ShowInterferences(Plot3dTab));
        fixture.viewManager()->SetResolution(Alignment, fixture.viewManager()->GetResolution(Plot3dTab));
        const QVector<Quad> reference = VenueMap(fixture, Alignment);
        QVERIFY(!reference.isEmpty());
        QVERIFY(WaitFor(
            [&] { return !thread.IsCalculating() && fixture.viewManager()->GetSplData(Plot3dTab) == reference; }));
    }

    void pointSourceMapIsTheGroupsOwnSum_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<int>("weighting");
        QTest::newRow("pink noise, cabinets without phase") << -1.0 << false << 0;
        QTest::newRow("IEC noise, A-weighted") << -2.0 << true << 1;
        QTest::newRow("1 kHz, energy sum") << 1000.0 << false << 0;
        QTest::newRow("250 Hz, complex sum") << 250.0 << true << 0;
    }
    // The point-source map shows the group's own level at each corner: the
    // mean of the band levels of its sum at f, f / 1.1 and 1.1 f, or the
    // level of its broadband sum, which adds the cabinets without phase.
    void pointSourceMapIsTheGroupsOwnSum()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        QFETCH(int, weighting);
        MappingFixture fixture;
        AddTwoSourcesOverAPlane(fixture);
        fixture.viewManager()->SetMappingFrequencyPointSources(frequency);
        fixture.viewManager()->SetShowInterferences(SourcesTabPointSourceGroups, interferences);
        fixture.viewManager()->SetBroadBandSignalWeighting(weighting);
        fixture.viewManager()->SetResolution(SourcesTabPointSourceGroups, 1.0);
        const QVector<Quad> map = RenderPointSourceMap(fixture);
        QVERIFY(map.size() > 100);
        constexpr double Reference = 0.00002;
        constexpr bool MutedStaySilent = false;
        for (const Quad& quad : map)
            for (int i = 0; i < Quad::CornerCount; ++i)
            {
                const Point point = quad.corner(i).point();
                double expected = 0.0;
                if (frequency < 0.0)
                {
                    const Complex s =
                        fixture.group->CalculateBroadbandSpl(point, frequency, 1.0, weighting, MutedStaySilent);
                    expected = 20.0 * std::log10(std::sqrt(s.abs()) / Reference);
                }
                else
                {
                    for (double band : {frequency, frequency / 1.1, frequency * 1.1})
                    {
                        const double s =
                            fixture.group->CalculateSpl(point, band, 1.0, 0.0, interferences, MutedStaySilent).abs();
                        expected += 20.0 * std::log10((interferences ? s : std::sqrt(s)) / Reference);
                    }
                    expected /= 3.0;
                }
                const double level = quad.corner(i).value().real();
                QVERIFY2(std::abs(level - expected) <= 1e-12 * std::abs(expected),
                    qPrintable(QStringLiteral("(%1, %2): %3 dB in the map, %4 dB of the group")
                                   .arg(point.x())
                                   .arg(point.y())
                                   .arg(level, 0, 'g', 17)
                                   .arg(expected, 0, 'g', 17)));
            }
    }

    void pointSourceMapOnThePoolEqualsTheWorkersMap_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::newRow("1 kHz, energy sum") << 1000.0 << false;
        QTest::newRow("250 Hz, complex sum") << 250.0 << true;
        QTest::newRow("pink noise") << -1.0 << false;
    }
    // A point-source map whose passes run on the pool is the map the worker
    // computes alone, corner for corner and bit for bit, each point
    // evaluated once.
    void pointSourceMapOnThePoolEqualsTheWorkersMap()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        const int poolThreads = CalculationPool().maxThreadCount();
        const auto restore = qScopeGuard([&] { CalculationPool().setMaxThreadCount(poolThreads); });
        MappingFixture fixture;
        AddTwoSourcesOverAPlane(fixture);
        fixture.viewManager()->SetMappingFrequencyPointSources(frequency);
        fixture.viewManager()->SetShowInterferences(SourcesTabPointSourceGroups, interferences);
        const auto render = [&](int threads, qint64& evaluations) {
            CalculationPool().setMaxThreadCount(threads);
            fixture.viewManager()->SetResolution(SourcesTabPointSourceGroups, 0.15);
            MapRun run;
            const QVector<Quad> map = RenderPointSourceMap(fixture, &run);
            evaluations = run.evaluations;
            return map;
        };
        qint64 alone = 0;
        qint64 pooled = 0;
        const QVector<Quad> serial = render(1, alone);
        const QVector<Quad> parallel = render(4, pooled);
        QVERIFY(serial.size() > 1000);
        QCOMPARE(parallel.size(), serial.size());
        QCOMPARE(pooled, alone);
        for (int q = 0; q < serial.size(); ++q)
            for (int i = 0; i < Quad::CornerCount; ++i)
            {
                const MeasurementData& a = serial.at(q).corner(i);
                const MeasurementData& b = parallel.at(q).corner(i);
                const double levelA = a.value().real();
                const double levelB = b.value().real();
                QVERIFY(std::isfinite(levelA));
                QCOMPARE(b.point().x(), a.point().x());
                QCOMPARE(b.point().y(), a.point().y());
                QVERIFY2(std::memcmp(&levelA, &levelB, sizeof(double)) == 0,
                    qPrintable(QStringLiteral("quad %1 corner %2: %3 on the pool, %4 alone")
                                   .arg(q)
                                   .arg(i)
                                   .arg(levelB, 0, 'g', 17)
                                   .arg(levelA, 0, 'g', 17)));
            }
    }

    void pointSourceResolutionRefinement_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("stored");
        QTest::newRow("20 m x 10 m at 4 m stores 0.5 m") << 20.0 << 10.0 << 4.0 << 0.5;
        QTest::newRow("0.05 m stays") << 2.0 << 1.0 << 0.05 << 0.05;
        QTest::newRow("0.15 m is tried, then 0.1 m") << 2.0 << 1.0 << 0.15 << 0.1;
        QTest::newRow("zero from a file takes the default, ends") << 2.0 << 1.0 << 0.0 << 0.1;
        QTest::newRow("negative from a file takes the default") << 20.0 << 10.0 << -3.0 << 0.5;
        QTest::newRow("1 mm over 10 m from a file: 8 mm, 2048 x 2048 tiles") << 10.0 << 10.0 << 0.001 << 0.008;
    }
    void pointSourceResolutionRefinement()
    {
        QFETCH(double, width);
        QFETCH(double, depth);
        QFETCH(double, resolution);
        QFETCH(double, stored);
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, width, depth, 0);
        fixture.viewManager()->SetResolution(SourcesTabPointSourceGroups, resolution);
        SplRenderThread thread(&fixture.application(), SourcesTabPointSourceGroups, nullptr);
        thread.SetPointSourceGroup(fixture.group);
        // Seeds are published by Render itself, before any pass.
        thread.Render();
        QCOMPARE(fixture.viewManager()->GetResolution(SourcesTabPointSourceGroups), stored);
        thread.Abort();
    }

    void pointSourceMapGoesToTheGivenViewManager()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(-1.0, 0.0, 0.0));
        fixture.AddPlane(0.0, 0.0, 16.0, 1.0, 0.0);
        ViewManager printCopy(&fixture.application(), nullptr);
        printCopy = *fixture.viewManager();
        printCopy.SetResolution(SourcesTabPointSourceGroups, 1.0);
        SplRenderThread thread(&fixture.application(), SourcesTabPointSourceGroups, &printCopy);
        QCOMPARE(thread.GetViewManager(), &printCopy);
        QList<double> progress;
        connect(
            &thread, &SplRenderThread::ProgressChanged, &thread, [&](double p) { progress.append(p); },
            Qt::QueuedConnection);
        thread.SetPointSourceGroup(fixture.group);
        thread.Render();
        QVERIFY(WaitFor([&] { return !progress.isEmpty() && progress.last() == 100.0; }));
        const QVector<Quad> map = printCopy.GetSplData(SourcesTabPointSourceGroups);
        QVERIFY(fixture.viewManager()->GetSplData(SourcesTabPointSourceGroups).isEmpty());
        QVERIFY(!map.isEmpty());
        // The group's own level at the print copy's settings: 6.02 dB per
        // doubling, and the highest level published with it.
        double previous = LevelAt(map, Point(0, 0, 0));
        for (double x : {1.0, 3.0, 7.0, 15.0})
        {
            const double level = LevelAt(map, Point(x, 0, 0));
            QVERIFY(std::abs(previous - level - DoublingDb) < 0.01);
            previous = level;
        }
        QCOMPARE(printCopy.GetHighestCalculatedSpl(SourcesTabPointSourceGroups), LevelAt(map, Point(0, 0, 0)));
    }

    void pointSourceRenderDuringAPassEndsWithTheLatestSeeds()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, 60, 60, 0);
        fixture.viewManager()->SetResolution(SourcesTabPointSourceGroups, 0.05);
        SplRenderThread thread(&fixture.application(), SourcesTabPointSourceGroups, nullptr);
        thread.SetPointSourceGroup(fixture.group);
        QList<double> progress;
        connect(
            &thread, &SplRenderThread::ProgressChanged, &thread, [&](double p) { progress.append(p); },
            Qt::QueuedConnection);
        thread.Render();
        QTest::qWait(50);
        fixture.AddPlane(100, 0, 101, 1, 0);
        fixture.viewManager()->SetResolution(SourcesTabPointSourceGroups, 50.0);
        thread.Render();
        progress.clear();
        QVERIFY(WaitFor([&] { return !progress.isEmpty() && progress.last() == 100.0 && !thread.IsCalculating(); }));
        // 50 m is halved until the two planes give more than 999 tiles:
        // 32 x 32 of the first at 3.125 m, the second one tile.
        QCOMPARE(fixture.viewManager()->GetResolution(SourcesTabPointSourceGroups), 3.125);
        const QVector<Quad> map = fixture.viewManager()->GetSplData(SourcesTabPointSourceGroups);
        QCOMPARE(map.size(), 1025);
        int onSecondPlane = 0;
        for (const Quad& quad : map)
            onSecondPlane += quad.corner(0).point().x() >= 100.0 ? 1 : 0;
        QCOMPARE(onSecondPlane, 1);
    }

    void pointSourceRecalculationFlags()
    {
        MappingFixture fixture;
        fixture.AddSource(Point(0, 0, 1));
        fixture.AddPlane(0, 0, 2, 2, 0);
        SplRenderThread thread(&fixture.application(), SourcesTabPointSourceGroups, nullptr);
        QSignalSpy needed(&thread, &SplRenderThread::RecalculationNeededChanged);
        QSignalSpy progress(&thread, &SplRenderThread::ProgressChanged);
        thread.Abort();
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.last().first().toDouble(), 0.0);

        thread.SetPointSourceGroup(fixture.group);
        QVERIFY(!thread.isRunning());
        thread.Recalculate();
        thread.Recalculate();
        QCOMPARE(needed.count(), 1);
        QCOMPARE(needed.last().first().toBool(), true);
        thread.OnViewPropertyRequiresRecalcuation(Plot3dTab);
        QCOMPARE(needed.count(), 1);
        thread.Render();
        QCOMPARE(needed.count(), 2);
        QCOMPARE(needed.last().first().toBool(), false);
        thread.Abort();

        // With automatic calculation on, a change of the signal recalculates.
        fixture.viewManager()->SetAutocalculatePointSources(true);
        fixture.viewManager()->SetSignalLevel(6.0);
        QTRY_VERIFY(thread.isRunning() || !fixture.viewManager()->GetSplData(SourcesTabPointSourceGroups).isEmpty());
        QCOMPARE(needed.count(), 2);

        // Clearing the project: Render does nothing.
        thread.Abort();
        fixture.viewManager()->SetSplData(SourcesTabPointSourceGroups, {});
        fixture.application().SetOperatingState(ApplicationExtended_Interface::OperatingStateClearingProject);
        thread.Render();
        QVERIFY(!thread.isRunning());
        QVERIFY(fixture.viewManager()->GetSplData(SourcesTabPointSourceGroups).isEmpty());
    }
};

QTEST_MAIN(TestRenderThreads)
#include "tst_renderthreads.moc"
