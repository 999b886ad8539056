// Figures of the venue SPL map: a 40 m x 30 m floor and a 40 m x 8 m
// balcony, a paired main array of 16 cabinets, SUBs and front fills with
// the balloon data of the generated Garnet and Jasper series (96 source
// points), mapped to the final resolution through the venue render thread,
// single frequency and broadband, on one thread and on all cores.

#include "acoustics/AcousticFixture.h"
#include "loudspeaker/CabinetTestSupport.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

namespace
{
constexpr double FinalResolution = 0.3;
// One thread maps a coarser grid: the rate per core does not depend on it.
constexpr double SingleThreadResolution = 1.25;
constexpr int BroadbandBands = 32;
constexpr int MappedBands = 3;
constexpr double PinkNoise = -1.0;
constexpr double Frequency = 1000.0;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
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
    int uniquePoints = 0;
};

int UniquePoints(const QList<Quad>& map)
{
    struct Less
    {
        bool operator()(const Point& a, const Point& b) const { return a.LessThanWithPrecision(b, 0.001); }
    };
    std::map<Point, int, Less> points;
    for (const Quad& quad : map)
        for (int i = 0; i < Quad::CornerCount; ++i)
            points.emplace(quad.corner(i).point(), 0);
    return int(points.size());
}

Result Map(TestSupport::ProjectFixture& fixture, double frequency, double resolution, bool parallel)
{
    ViewManager* viewManager = fixture.project.GetViewManager();
    viewManager->SetMappingFrequency3dPlot(frequency);
    viewManager->SetResolution(Plot3dTab, resolution);
    viewManager->SetSplData(Plot3dTab, {});
    const qint64 before = fixture.application.m_splEvaluations.load();
    std::atomic<qint64> firstNs(-1);
    std::atomic<qint64> finalNs(-1);
    QElapsedTimer timer;
    C3dPlotRenderThread thread(&fixture.application, Plot3dTab);
    thread.SetParallel(parallel);
    QObject::connect(
        &thread, &C3dPlotRenderThread::HighestSplChanged, &thread,
        [&](double, double progress) {
            qint64 expected = -1;
            firstNs.compare_exchange_strong(expected, timer.nsecsElapsed());
            if (progress >= 100.0)
                finalNs.store(timer.nsecsElapsed());
        },
        Qt::DirectConnection);
    timer.start();
    thread.Render();
    while (finalNs.load() < 0)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    Result result;
    result.firstMapMs = firstNs.load() / 1e6;
    result.finalMapMs = finalNs.load() / 1e6;
    const QList<Quad> map = viewManager->GetSplData(Plot3dTab);
    result.quads = map.size();
    result.evaluations = fixture.application.m_splEvaluations.load() - before;
    result.uniquePoints = UniquePoints(map);
    return result;
}

void Print(const char* label, const Result& r, int threads, int bands)
{
    const double pointRate = r.evaluations / (r.finalMapMs / 1e3);
    const double sourceRate = pointRate * 96.0 * bands;
    Out() << QStringLiteral("%1, %2 thread(s): %3 tiles, %4 points, %5 evaluations (%6 per point); first coarse map "
                            "%7 ms, final map %8 ms; %9 points/s, %10 source-point-band evaluations/s, %11 per core\n")
                 .arg(QLatin1String(label))
                 .arg(threads)
                 .arg(r.quads)
                 .arg(r.uniquePoints)
                 .arg(r.evaluations)
                 .arg(double(r.evaluations) / std::max(1, r.uniquePoints), 0, 'f', 3)
                 .arg(r.firstMapMs, 0, 'f', 1)
                 .arg(r.finalMapMs, 0, 'f', 1)
                 .arg(pointRate, 0, 'f', 0)
                 .arg(sourceRate, 0, 'g', 4)
                 .arg(sourceRate / threads, 0, 'g', 4);
    Out().flush();
}

double PerCoreRate(const Result& r, int threads)
{
    return r.evaluations / (r.finalMapMs / 1e3) / threads;
}
} // namespace

int main(int argc, char** argv)
{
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

    TestSupport::ProjectFixture fixture;
    fixture.project.GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(true);
    VenueManager* venue = fixture.project.GetVenueManager();
    // Floor 40 m deep, 30 m wide; a balcony 8 m deep at 6 m at the back.
    venue->CreateTrapezoidalPlane(nullptr)->SetPoints(
        {Point(0, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(0, -15, 0)});
    venue->CreateTrapezoidalPlane(nullptr)->SetPoints(
        {Point(32, 20, 6), Point(40, 20, 6), Point(40, -20, 6), Point(32, -20, 6)});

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
    fixture.application.SetSplGroups(groups);

    const int cores = QThreadPool::globalInstance()->maxThreadCount();
    Out() << QStringLiteral("venue: floor 40 m x 30 m and balcony 8 m x 40 m; 96 source points; %1 cores\n").arg(cores);

    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const Result singleOne = Map(fixture, Frequency, SingleThreadResolution, false);
    Print("1 kHz (3 bands)", singleOne, 1, MappedBands);
    const Result broadOne = Map(fixture, PinkNoise, SingleThreadResolution * 2.0, false);
    Print("broadband pink", broadOne, 1, BroadbandBands);

    QThreadPool::globalInstance()->setMaxThreadCount(cores);
    const Result singleAll = Map(fixture, Frequency, SingleThreadResolution, true);
    Print("1 kHz (3 bands), same grid", singleAll, cores, MappedBands);
    const Result singleFinal = Map(fixture, Frequency, FinalResolution, true);
    Print("1 kHz (3 bands), final resolution", singleFinal, cores, MappedBands);
    const Result broadFinal = Map(fixture, PinkNoise, FinalResolution, true);
    Print("broadband pink, final resolution", broadFinal, cores, BroadbandBands);

    Out() << QStringLiteral("scaling (1 kHz, same grid): %1 x on %2 cores = %3 x cores\n")
                 .arg(PerCoreRate(singleAll, 1) / PerCoreRate(singleOne, 1), 0, 'f', 2)
                 .arg(cores)
                 .arg(PerCoreRate(singleAll, 1) / PerCoreRate(singleOne, 1) / cores, 0, 'f', 2);
    Out() << QStringLiteral("broadband final map on %1 cores: %2 s for %3 points (target 0.4 s for 30 000 points on 8 "
                            "cores)\n")
                 .arg(cores)
                 .arg(broadFinal.finalMapMs / 1e3, 0, 'f', 2)
                 .arg(broadFinal.uniquePoints);
    Out().flush();
    return 0;
}
