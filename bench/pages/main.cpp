// How long the main window's GUI thread works on a page switch and on the
// look switch (day and night). Two projects are opened in the program's
// own window (1600 x 1000): the example project "Arena", on whose Sources
// page the look is switched, and the project of 40 main-array pairs of 24
// cabinets (1 920 cabinets) that bench_project writes, on which the pages
// Parts list, Rigging plot and Devices are visited from Sources in one
// round (the first switches) and then in further rounds (the later ones),
// and the look is switched again, and the pages are visited once more
// (each then takes the new look).
//
// Each figure is the processor time of the GUI thread from the switch until
// the window has nothing left to do (no event for SettleMs), so that work a
// page defers to the event loop (editors, layouts, paints) counts; beside
// it the wall times to the first and the last paint, and the longest the window kept input
// waiting meanwhile (the longest turn of the event loop, as a timer of the
// bench's sees it): work a page or the look switch leaves to idle turns
// counts in the first figure but, done in short turns, not in the last. A
// figure within 100 ms keeps the window answering.
//
// Run: xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/pages/bench_pages [rounds] [project file]
// Without a file, bench_project is run to write its largest pairs project.
// BENCH_PAGES_ONLY=look or =pages runs one of the two parts alone (for a
// profiler); BENCH_PAGES_MARKS=1 writes each switch's start and end on
// CLOCK_MONOTONIC to stderr, to cut a profile recorded with that clock
// (perf record -k mono) into the switches.
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Plugins/Controller/PluginProvider.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The time without an event after which the window counts as idle.
constexpr int SettleMs = 400;
// The longest a switch may take before the bench stops waiting.
constexpr int LimitMs = 30000;
// How often the GUI thread's time is looked at, and what counts as work in
// such a step.
constexpr int CheckMs = 20;
constexpr double BusyMs = 2.0;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString LoadText()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Notes the time of each paint.
class Watch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 firstPaint = -1;
    qint64 lastPaint = 0;

    Watch() { clock.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            lastPaint = clock.elapsed();
            if (firstPaint < 0)
                firstPaint = lastPaint;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Figure
{
    double cpuMs = 0;
    double firstPaintMs = 0;
    double paintMs = 0;
    double longestTurnMs = 0;
};

double MonotonicS()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the switch, then the event loop until the window is idle: until the
// GUI thread has spent (almost) no time for SettleMs. The window's own
// periodic timers then count as the idle window's, not the switch's.
template <typename Switch>
Figure Measure(Watch& watch, Switch&& doSwitch)
{
    // Whatever an earlier step left to do is not this switch's.
    QEventLoop settle;
    QTimer::singleShot(SettleMs, &settle, &QEventLoop::quit);
    settle.exec();

    const qint64 start = watch.clock.elapsed();
    watch.lastPaint = start;
    watch.firstPaint = -1;
    const double cpuStart = ThreadCpuMs();
    const bool marks = qEnvironmentVariableIntValue("BENCH_PAGES_MARKS") != 0;
    const double markStart = MonotonicS();
    doSwitch();
    qint64 lastBusy = watch.clock.elapsed();
    double lastCpu = ThreadCpuMs();
    double idleCpu = 0;
    // The switch itself is one turn.
    double longestTurn = double(lastBusy - start);
    qint64 lastCheck = lastBusy;
    QEventLoop loop;
    QTimer check;
    check.setInterval(CheckMs);
    QObject::connect(&check, &QTimer::timeout, [&] {
        const qint64 now = watch.clock.elapsed();
        const double cpu = ThreadCpuMs();
        longestTurn = std::max(longestTurn, double(now - lastCheck - CheckMs));
        lastCheck = now;
        if (cpu - lastCpu > BusyMs)
        {
            lastBusy = now;
            idleCpu = 0;
        }
        else
        {
            idleCpu += cpu - lastCpu;
        }
        lastCpu = cpu;
        if (now - lastBusy >= SettleMs || now - start > LimitMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    check.stop();
    if (marks)
        std::fprintf(stderr, "mark %.6f %.6f\n", markStart, MonotonicS());
    Figure figure;
    figure.cpuMs = lastCpu - idleCpu - cpuStart;
    figure.firstPaintMs = watch.firstPaint < 0 ? 0 : double(watch.firstPaint - start);
    figure.paintMs = double(watch.lastPaint - start);
    figure.longestTurnMs = longestTurn;
    return figure;
}

void Print(const char* what, const Figure& figure)
{
    std::printf("  %-26s %5.0f ms GUI thread, paints after %4.0f-%4.0f ms, longest turn %4.0f ms\n", what, figure.cpuMs,
        figure.firstPaintMs, figure.paintMs, figure.longestTurnMs);
    std::fflush(stdout);
}

QString CopyExample(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QDirIterator examples(QStringLiteral(TREVALO_EXAMPLE_PROJECTS), {name}, QDir::Files, QDirIterator::Subdirectories);
    if (!examples.hasNext() || !QFile::copy(examples.next(), path))
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// bench_project's largest pairs project, written by bench_project itself.
QString WriteLargeProject(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("pairs-40.kvpr"));
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BENCH_PROJECT_KEEP"), path);
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // One round of the 40 pairs alone, and the smallest XML project.
    writer.start(QStringLiteral(BENCH_PROJECT_PROGRAM),
        {QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("250"), QStringLiteral("40"),
            QStringLiteral("250")});
    if (!writer.waitForFinished(600000) || writer.exitCode() != 0 || !QFileInfo::exists(path))
        return QString();
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString given = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);

    QTemporaryDir folder;
    const QString arena = CopyExample(folder, QStringLiteral("Arena.kvpr"));
    const QString large = !given.isEmpty()                                  ? given
        : qEnvironmentVariable("BENCH_PAGES_ONLY") == QLatin1String("look") ? arena
                                                                            : WriteLargeProject(folder);
    if (arena.isEmpty() || large.isEmpty())
    {
        std::fprintf(stderr, "no example project Arena.kvpr in %s, or no large project\n", TREVALO_EXAMPLE_PROJECTS);
        return 1;
    }
    std::printf("bench_pages: %d later round(s), load %s\n", rounds, qPrintable(LoadText()));

    Watch watch;
    qApp->installEventFilter(&watch);
    Preferences* preferences = application.GetPreferences();
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    if (!window || !preferences)
    {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    window->resize(1600, 1000);
    window->show();

    auto open = [&](const QString& path) {
        const Trevalo::ReturnData loaded = application.LoadProject(path, false);
        if (loaded.IsError())
        {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.message));
            return false;
        }
        return true;
    };
    auto select = [&](const char* slot) { return [=] { QMetaObject::invokeMethod(window, slot); }; };
    auto LookSwitch = [&] {
        const char* what = preferences->IsDayMode() ? "to night" : "to day";
        Print(what, Measure(watch, [&] { QMetaObject::invokeMethod(window, "OnDayNightModeShortCutTriggered"); }));
    };

    const QString only = qEnvironmentVariable("BENCH_PAGES_ONLY");
    if (only != QLatin1String("pages") && !open(arena))
        return 1;
    Measure(watch, select("on_actionSourcesView_triggered"));
    if (only != QLatin1String("pages"))
        std::printf("Arena, Sources page, look switch:\n");
    for (int round = 0; round < rounds && only != QLatin1String("pages"); ++round)
    {
        LookSwitch();
        LookSwitch();
    }

    if (only == QLatin1String("look"))
        return 0;
    if (!open(large))
        return 1;
    Measure(watch, select("on_actionSourcesView_triggered"));
    struct Page
    {
        const char* name;
        const char* slot;
    };
    const Page pages[] = {{"Parts list", "on_actionPartsListView_triggered"},
        {"Rigging plot", "on_actionRiggingPlotView_triggered"}, {"Devices", "on_actionAmplifiersView_triggered"},
        {"Parts list (from Devices)", "on_actionPartsListView_triggered"},
        {"Devices (from Parts list)", "on_actionAmplifiersView_triggered"},
        {"Sources (from Devices)", "on_actionSourcesView_triggered"}};
    std::printf("1 920 cabinets, first switches:\n");
    for (const Page& page : pages)
        Print(page.name, Measure(watch, select(page.slot)));
    std::vector<std::vector<double>> later(std::size(pages));
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t i = 0; i < std::size(pages); ++i)
            later[i].push_back(Measure(watch, select(pages[i].slot)).cpuMs);
    }
    std::printf("1 920 cabinets, later switches (ms of the GUI thread, each round):\n");
    double worst = 0;
    for (size_t i = 0; i < std::size(pages); ++i)
    {
        std::printf("  %-36s", pages[i].name);
        for (double ms : later[i])
        {
            std::printf(" %5.0f", ms);
            worst = std::max(worst, ms);
        }
        std::printf("\n");
    }
    std::printf("  longest later switch: %.0f ms\n", worst);
    std::printf("1 920 cabinets, Sources page, look switch:\n");
    LookSwitch();
    LookSwitch();
    // A page hidden in a look switch takes the new look when it is shown.
    std::printf("1 920 cabinets, switches after the look switch:\n");
    for (const Page& page : pages)
        Print(page.name, Measure(watch, select(page.slot)));
    std::printf("load %s\n", qPrintable(LoadText()));
    application.CloseProject();
    return 0;
}
