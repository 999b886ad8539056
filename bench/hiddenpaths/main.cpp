// The 3D plot's map of the large project over venues of many opaque planes:
// how the hidden-path test (HiddenPathIndex) grows with the planes. The
// 1 920-cabinet project that bench_project writes (40 pairs of 24 cabinets
// in a row 10 m apart, 12 m up) is opened in the program's application and window (-CI),
// a venue file is imported into it as File > Import > Import venue imports
// one, and the 3D plot page maps it (Recalculate, at 1 m, the page's high
// resolution, and its frequency) through the program's own render thread and
// SPL entry. Each venue holds N quadrangular opaque planes: the mapped
// listening plane, 200 m x 400 m about the arrays, and N - 1 obstacle
// planes of 3 m x 3 m in a grid of 100 columns at 12 m, centred on the
// audience, at heights of 2 to 10 m between the arrays and the listeners
// (so that paths cross their boxes and some are hidden); a venue holds at
// most 10 000 elements. N = 0 is the map without planes: the listening
// plane transparent, no path tested.
//
// Printed for each N: the map's wall time (from the click to the final
// pass), the levels computed, the paths tested and the plane and box tests
// (HiddenPathIndex::TotalCounts) per map point and per path, the growth of
// the plane tests per path from one N to the next, and the ratio of each
// map's time, and of the processor time the process took meanwhile
// (steadier on a shared machine), to the map without planes. Each map runs in a process of its
// own (the bench runs itself), so one map's caches do not serve the next.
//
// Usage: bench_hiddenpaths [N ...] (0 2000 10000 unless given).
// BENCH_HIDDENPATHS_PROJECT=<file>: a project kept by bench_project
// (BENCH_PROJECT_KEEP) instead of writing one; BENCH_HIDDENPATHS_PICTURE=
// <folder>: the window with each finished map (hiddenpaths-N.png).
// Run: xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/hiddenpaths/bench_hiddenpaths
#include "../BenchProgram.h"

#include "Acoustics/UI/C3dPlotView.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/ViewManager.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Venue/Data/HiddenPathIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

constexpr int Columns = 100;
constexpr double Spacing = 12.0;
constexpr double ObstacleSide = 3.0;
constexpr int MapLimitMs = 1800000;
const char* const OneMap = "--one-map";

QString RoomObject(const QString& name, int type, bool transparent, int order, double x, double y, double z,
    double halfX, double halfY)
{
    return QStringLiteral("<RoomObject Name=\"%1\" Shape=\"1\" PlaneType=\"%2\" Enabled=\"1\" Transparent=\"%3\" "
                          "Locked=\"0\" ListenerHeight=\"%4\" Color=\"4294945280\" PrintColor=\"4294945280\" "
                          "ParentVenueObjectId=\"0\" OrderIndex=\"%5\"><Origin x=\"%6\" y=\"%7\" z=\"%8\"/>"
                          "<Rotation x=\"0\" y=\"0\" z=\"0\"/><Scaling x=\"1\" y=\"1\" z=\"1\"/>"
                          "<P1 x=\"%9\" y=\"%10\" z=\"0\"/><P2 x=\"%11\" y=\"%10\" z=\"0\"/>"
                          "<P3 x=\"%11\" y=\"%12\" z=\"0\"/><P4 x=\"%9\" y=\"%12\" z=\"0\"/></RoomObject>")
        .arg(name)
        .arg(type)
        .arg(transparent ? 1 : 0)
        .arg(type == 1 ? 1.2 : 0.0)
        .arg(order)
        .arg(x)
        .arg(y)
        .arg(z)
        .arg(-halfX)
        .arg(halfY)
        .arg(halfX)
        .arg(-halfY);
}

// The venue of the audience plane and count obstacles, written as the
// program writes one; an empty path when it could not be written.
QString WriteVenue(const QString& folder, int count)
{
    QString objects = RoomObject(QStringLiteral("Audience"), 1, count == 0, 1, 0.0, 195.0, 0.0, 100.0, 200.0);
    const int obstacles = std::max(0, count - 1);
    const int rows = (obstacles + Columns - 1) / Columns;
    for (int i = 0; i < obstacles; ++i)
    {
        const double x = (i % Columns - (Columns - 1) / 2.0) * Spacing;
        const double y = 195.0 + (i / Columns - (rows - 1) / 2.0) * Spacing;
        const double z = 2.0 + 2.0 * ((i * 7) % 5);
        objects += RoomObject(
            QStringLiteral("Obstacle %1").arg(i + 1), 2, false, i + 2, x, y, z, ObstacleSide / 2, ObstacleSide / 2);
    }
    const QString path = folder + QStringLiteral("/obstacles-%1.kvjxv").arg(count);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QStringLiteral("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>%1"
                              "</Venue></Trevalo>\n")
                   .arg(objects)
                   .toUtf8());
    return path;
}

struct MapFigures
{
    bool done = false;
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 levels = 0;
    HiddenPathIndex::Counts counts;
};

// The map's resolution (m): the page's high one unless
// BENCH_HIDDENPATHS_RESOLUTION gives another.
double Resolution()
{
    const QString given = qEnvironmentVariable("BENCH_HIDDENPATHS_RESOLUTION");
    return given.isEmpty() ? 1.0 : given.toDouble();
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One map in this process: the project opened, the venue imported, the 3D
// plot page's Recalculate; its figures on one line of the standard output.
int RunOneMap(int argc, char** argv, const QString& project, const QString& venue, const QString& picture)
{
    (void)argc;
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("large.kvpr"));
    if (!QFile::copy(project, copy))
    {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(project));
        return 1;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Trevalo::ReturnData loaded = application.LoadProject(copy, false);
    const Trevalo::ReturnData imported = loaded.IsError() ? loaded : application.ImportVenue(venue, false);
    if (imported.IsError())
    {
        std::fprintf(stderr, "%s\n", qPrintable(imported.message));
        return 1;
    }
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    auto* page = window ? window->findChild<C3dPlotView*>() : nullptr;
    if (!page)
    {
        std::fprintf(stderr, "no 3D plot page\n");
        return 1;
    }
    window->resize(1600, 1000);
    window->show();
    ViewManager* views = application.GetProject()->GetViewManager();
    views->SetAutocalculate3dPlot(false);
    views->SetResolution(ViewPropertiesType::Plot3dTab, Resolution());
    QMetaObject::invokeMethod(window, "on_action3dPlotView_triggered");
    application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    C3dPlotRenderThread* thread = page->GetLiveView()->GetRenderThread();
    double progress = 0;
    QObject::connect(thread, &C3dPlotRenderThread::HighestSplChanged, [&](double, double p) { progress = p; });
    const qint64 levelsBefore = thread->GetEvaluationCount();
    const HiddenPathIndex::Counts before = HiddenPathIndex::TotalCounts();
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(page, "on_pb3dPlotRecalculate_clicked");
    while (progress < 100.0 && clock.elapsed() < MapLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    MapFigures figures;
    figures.done = progress >= 100.0;
    figures.seconds = double(clock.nsecsElapsed()) / 1e9;
    figures.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    figures.levels = thread->GetEvaluationCount() - levelsBefore;
    const HiddenPathIndex::Counts after = HiddenPathIndex::TotalCounts();
    if (!picture.isEmpty())
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        window->grab().save(picture);
    }
    thread->Abort();
    std::printf("map %d %.3f %.3f %lld %lld %lld %lld\n", figures.done ? 1 : 0, figures.seconds, figures.cpuSeconds,
        static_cast<long long>(figures.levels), static_cast<long long>(after.paths - before.paths),
        static_cast<long long>(after.planeTests - before.planeTests),
        static_cast<long long>(after.boxTests - before.boxTests));
    std::fflush(stdout);
    application.CloseProject();
    return 0;
}

bool ParseMap(const QString& output, MapFigures& figures)
{
    for (const QString& line : output.split(QLatin1Char('\n')))
    {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 8 || parts[0] != QLatin1String("map"))
            continue;
        figures.done = parts[1] == QLatin1String("1");
        figures.seconds = parts[2].toDouble();
        figures.cpuSeconds = parts[3].toDouble();
        figures.levels = parts[4].toLongLong();
        figures.counts.paths = parts[5].toLongLong();
        figures.counts.planeTests = parts[6].toLongLong();
        figures.counts.boxTests = parts[7].toLongLong();
        return true;
    }
    return false;
}

double PerOrZero(qint64 count, qint64 per)
{
    return per > 0 ? double(count) / double(per) : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == OneMap)
        return RunOneMap(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());

    QCoreApplication core(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(QByteArray(argv[i]).toInt());
    if (counts.empty())
        counts = {0, 2000, 10000};
    QTemporaryDir folder;
    QString project = qEnvironmentVariable("BENCH_HIDDENPATHS_PROJECT");
    if (project.isEmpty())
        project = BenchProgram::WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
    if (project.isEmpty() || !QFile::exists(project))
    {
        Out() << "the large project could not be written\n";
        return 1;
    }
    const QString pictures = qEnvironmentVariable("BENCH_HIDDENPATHS_PICTURE");
    Out() << "3D plot map of the 1 920-cabinet project at " << Resolution() << " m over N opaque planes, "
          << QThread::idealThreadCount() << " processors, load " << LoadText() << "\n";
    Out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                 .arg(QStringLiteral("N"), 6)
                 .arg(QStringLiteral("map s"), 8)
                 .arg(QStringLiteral("cores"), 6)
                 .arg(QStringLiteral("levels"), 10)
                 .arg(QStringLiteral("paths/pt"), 9)
                 .arg(QStringLiteral("planes/pt"), 10)
                 .arg(QStringLiteral("planes/path"), 12)
                 .arg(QStringLiteral("boxes/path"), 11)
                 .arg(QStringLiteral("x N=0"), 7)
                 .arg(QStringLiteral("cpu x N=0"), 10);
    Out().flush();
    double baseline = 0;
    double baselineCpu = 0;
    double previousPerPath = 0;
    int previousCount = 0;
    for (const int count : counts)
    {
        const QString venue = WriteVenue(folder.path(), count);
        if (venue.isEmpty())
        {
            Out() << "the venue of " << count << " planes could not be written\n";
            return 1;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setReadChannel(QProcess::StandardOutput);
        QStringList arguments{QString::fromLatin1(OneMap), project, venue};
        if (!pictures.isEmpty())
            arguments << QDir(pictures).filePath(QStringLiteral("hiddenpaths-%1.png").arg(count));
        child.start(QCoreApplication::applicationFilePath(), arguments);
        MapFigures figures;
        if (!child.waitForFinished(MapLimitMs + 300000)
            || !ParseMap(QString::fromLocal8Bit(child.readAllStandardOutput()), figures))
        {
            Out() << "N=" << count << ": the map did not report ("
                  << QString::fromLocal8Bit(child.readAllStandardError()).right(400) << ")\n";
            continue;
        }
        if (count == 0)
        {
            baseline = figures.seconds;
            baselineCpu = figures.cpuSeconds;
        }
        const double perPath = PerOrZero(figures.counts.planeTests, figures.counts.paths);
        Out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10%11\n")
                     .arg(count, 6)
                     .arg(figures.seconds, 8, 'f', 2)
                     .arg(figures.seconds > 0 ? figures.cpuSeconds / figures.seconds : 0.0, 6, 'f', 1)
                     .arg(figures.levels, 10)
                     .arg(PerOrZero(figures.counts.paths, figures.levels), 9, 'f', 0)
                     .arg(PerOrZero(figures.counts.planeTests, figures.levels), 10, 'f', 1)
                     .arg(perPath, 12, 'f', 3)
                     .arg(PerOrZero(figures.counts.boxTests, figures.counts.paths), 11, 'f', 2)
                     .arg(baseline > 0 ? figures.seconds / baseline : 0.0, 7, 'f', 2)
                     .arg(baselineCpu > 0 ? figures.cpuSeconds / baselineCpu : 0.0, 10, 'f', 2)
                     .arg(figures.done ? QString() : QStringLiteral("  (not ended)"));
        if (previousCount > 0 && previousPerPath > 0)
            Out() << QStringLiteral("       plane tests per path x%1 for x%2 planes\n")
                         .arg(perPath / previousPerPath, 0, 'f', 2)
                         .arg(double(count) / previousCount, 0, 'f', 1);
        Out().flush();
        if (count > 0)
        {
            previousCount = count;
            previousPerPath = perPath;
        }
    }
    Out() << "load after: " << LoadText() << "\n";
    return 0;
}
