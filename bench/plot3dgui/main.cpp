// How quickly the main window answers while the 3D plot page computes a
// large map. The example project "Arena" is opened, its largest listening
// plane scaled by BENCH_PLOT3D_SCALE (30 unless set) about the venue's
// origin, and the page maps it at the high resolution (1 m) in a window of
// 1600 x 1000. During the map a helper thread asks for the File menu at
// random moments, as input from the display would arrive: the latency is
// the time from the request to the menu's first paint. Also printed: the
// map's time, the processor time it took per second of it (cores busy),
// and the longest wait of a timer of the GUI thread.
//
// Run: xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/plot3dgui/bench_plot3dgui
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes the first paint of the menu after each request.
class PaintWatch : public QObject
{
public:
    std::atomic<bool> waiting{false};
    Clock::time_point painted;
    std::atomic<bool> seen{false};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && waiting.load())
        {
            painted = Clock::now();
            waiting.store(false);
            seen.store(true);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    (void)argc;
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Arena.kvpr"));
    QDirIterator examples(QStringLiteral(TREVALO_EXAMPLE_PROJECTS), {QStringLiteral("Arena.kvpr")}, QDir::Files,
        QDirIterator::Subdirectories);
    if (!examples.hasNext() || !QFile::copy(examples.next(), path))
    {
        std::fprintf(stderr, "no example project Arena.kvpr in %s\n", TREVALO_EXAMPLE_PROJECTS);
        return 1;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Trevalo::ReturnData loaded = application.LoadProject(path, true);
    if (loaded.IsError())
    {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.message));
        return 1;
    }
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    auto* page = window ? window->findChild<C3dPlotView*>() : nullptr;
    QMenu* fileMenu = window && window->menuBar() && !window->menuBar()->actions().isEmpty()
        ? window->menuBar()->actions().first()->menu()
        : nullptr;
    if (!page || !fileMenu)
    {
        std::fprintf(stderr, "no 3D plot page or File menu\n");
        return 1;
    }
    window->resize(1600, 1000);
    window->show();
    QMetaObject::invokeMethod(window, "on_action3dPlotView_triggered");
    application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);

    const double scale =
        qEnvironmentVariableIsSet("BENCH_PLOT3D_SCALE") ? qEnvironmentVariable("BENCH_PLOT3D_SCALE").toDouble() : 30.0;
    VenueManager* venue = application.GetProject()->GetVenueManager();
    QSharedPointer<ListeningPlane> largest;
    double largestArea = 0;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
    {
        const QList<Point> points = plane->GetPoints(false);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const Point& p : points)
        {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        const double area = (maxX - minX) * (maxY - minY);
        if (area > largestArea)
        {
            largestArea = area;
            largest = plane;
        }
    }
    if (largest)
    {
        QList<Point> scaled;
        for (const Point& p : largest->GetPoints(false))
            scaled << Point(p.x() * scale, p.y() * scale, p.z());
        largest->SetPoints(scaled);
    }
    ViewManager* views = application.GetProject()->GetViewManager();
    views->SetAutocalculate3dPlot(false);
    views->SetResolution(ViewPropertiesType::Plot3dTab, 1.0);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    PaintWatch watch;
    fileMenu->installEventFilter(&watch);
    C3dPlotRenderThread* thread = page->GetLiveView()->GetRenderThread();
    double lastProgress = 0;
    QObject::connect(
        thread, &C3dPlotRenderThread::HighestSplChanged, [&](double, double progress) { lastProgress = progress; });

    // The GUI thread's timer lateness: a 10 ms timer, its longest gap.
    Clock::time_point lastTick = Clock::now();
    double longestGap = 0;
    double longestGapAt = 0;
    Clock::time_point mapStart = Clock::now();
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        const double gap = Milliseconds(lastTick, now);
        if (gap > longestGap)
        {
            longestGap = gap;
            longestGapAt = Milliseconds(mapStart, lastTick) / 1000.0;
        }
        lastTick = now;
    });

    constexpr int Trials = 10;
    // Written by the input thread; read once it has ended.
    std::vector<double> latencies;
    std::atomic<int> trialsDone{0};
    std::atomic<bool> mapDone{false};
    std::atomic<bool> stop{false};
    Clock::time_point requested;
    std::atomic<bool> requestOpen{false};

    const double cpuStart = CpuSeconds();
    mapStart = Clock::now();
    QMetaObject::invokeMethod(page, "on_pb3dPlotRecalculate_clicked");
    lastTick = Clock::now();
    ticker.start();

    // Input arrives whatever the GUI thread does: requests are stamped on
    // a thread of their own and queued to the GUI thread.
    std::thread input([&] {
        QRandomGenerator random(4711);
        for (int trial = 0; trial < Trials && !stop.load(); ++trial)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + random.bounded(900)));
            if (mapDone.load())
                break;
            requested = Clock::now();
            watch.seen.store(false);
            watch.waiting.store(true);
            requestOpen.store(true);
            QMetaObject::invokeMethod(
                fileMenu, [&] { fileMenu->popup(window->mapToGlobal(QPoint(10, 30))); }, Qt::QueuedConnection);
            // Wait for the paint, then close the menu again.
            while (!watch.seen.load() && !stop.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            requestOpen.store(false);
            latencies.push_back(Milliseconds(requested, watch.painted));
            ++trialsDone;
            QMetaObject::invokeMethod(
                fileMenu, [&] { fileMenu->hide(); }, Qt::QueuedConnection);
        }
    });

    QElapsedTimer limit;
    limit.start();
    while (!(lastProgress >= 100.0 && trialsDone.load() >= Trials) && limit.elapsed() < 600000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (lastProgress >= 100.0 && !mapDone.load())
        {
            mapDone.store(true);
            std::printf("map: %.1f s, %zu tiles, %.1f cores busy on average\n",
                Milliseconds(mapStart, Clock::now()) / 1000.0,
                size_t(views->GetSplData(ViewPropertiesType::Plot3dTab).size()),
                (CpuSeconds() - cpuStart) / (Milliseconds(mapStart, Clock::now()) / 1000.0));
        }
        if (mapDone.load() && !requestOpen.load())
            break;
    }
    stop.store(true);
    input.join();
    // BENCH_PLOT3D_PICTURE=<folder>: the window with the finished map, by
    // night and by day, to look at.
    const QString pictures = qEnvironmentVariable("BENCH_PLOT3D_PICTURE");
    if (!pictures.isEmpty() && application.GetPreferences())
    {
        for (const bool day : {false, true})
        {
            application.GetPreferences()->SetDayMode(day);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            window->grab().save(
                QDir(pictures).filePath(day ? QStringLiteral("plot3d_day.png") : QStringLiteral("plot3d_night.png")));
        }
    }
    ticker.stop();
    thread->Abort();
    std::sort(latencies.begin(), latencies.end());
    int within = 0;
    for (double latency : latencies)
        within += latency <= 100.0 ? 1 : 0;
    std::printf("File menu during the map: %zu requests, %d within 100 ms; latency (ms):", latencies.size(), within);
    for (double latency : latencies)
        std::printf(" %.0f", latency);
    std::printf(
        "\nlongest GUI timer gap during the map: %.0f ms, from %.1f s after the start\n", longestGap, longestGapAt);
    application.CloseProject();
    return 0;
}
