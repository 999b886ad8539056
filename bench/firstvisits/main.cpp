// How long the staged program's window keeps input waiting when each page of
// the main window is shown for the first time, on the 1 920-cabinet project
// that bench_project writes. The program is started as a user starts it
// (with the display, without "-CI", a fresh home folder whose settings hold
// the accepted licence agreement and no update check) and each page is
// asked for with a click on its toolbar button (xdotool), in the orders a
// user takes: the toolbar's (Venue to Parts list, then Home again), the
// same with Parts list right after Devices, and the one bench_pages takes
// (Sources, Devices, Parts list, Rigging plot before the 3D plot, then the
// rest). The program starts on Home: Home's first visit is the start-up,
// measured from its end (the hidden diagrams' first pictures come after
// it) until the window is idle. Each order runs on a first start in a
// fresh home and on a second start in the same home (which then holds the
// caches the first start wrote, the OpenGL rasteriser's compiled programs
// among them).
//
// The figure that counts is the window's answer: the longest wait for a
// _NET_WM_PING sent to the window every 10 ms (bench_pingprobe), which Qt
// answers where it takes input; work cut into turns counts by its longest
// turn. Beside it the GUI thread's time until the window is idle and its
// longest run without a pause (read from /proc every 5 ms). The table at
// the end gives, for each order, start and page, the best and the median
// answer of the runs.
//
// Run: xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/firstvisits/bench_firstvisits [runs] [project file]
// Without a file, bench_project writes its largest pairs project.
// BENCH_FIRSTVISITS_ORDER=toolbar, =devices-parts or =sources-devices runs
// one order; BENCH_FIRSTVISITS_START=1 or =2 one start (the second one
// after an unmeasured first); BENCH_FIRSTVISITS_PAGES=n visits the first n
// pages of each order alone; BENCH_PAGES_PROGRAM_PID=1 writes the program's
// process id to stderr before its first switch and waits 3 s (for perf -p,
// which then sees no answer after the start-up: it was given in the wait).
#include "../BenchProgram.h"
#include "../BenchStatistics.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

namespace
{
using namespace BenchProgram;

struct Page
{
    const char* name;
    // The toolbar button's name, as the window logs its place.
    const char* action;
};

const Page Home{"Home", "actionHomeView"};
const Page Venue{"Venue", "actionVenueView"};
const Page Sources{"Sources", "actionSourcesView"};
const Page Alignment{"Alignment", "actionAlignmentView"};
const Page Plot3d{"3D plot", "action3dPlotView"};
const Page Rigging{"Rigging plot", "actionRiggingPlotView"};
const Page Devices{"Devices", "actionAmplifiersView"};
const Page Snapshots{"Snapshots", "actionSnapshotsView"};
const Page Parts{"Parts list", "actionPartsListView"};

struct Order
{
    const char* name;
    std::vector<Page> pages;
};

// The program starts on Home; its first visit is the start-up.
const std::vector<Order> Orders = {
    {"toolbar", {Venue, Sources, Alignment, Plot3d, Rigging, Devices, Snapshots, Parts, Home}},
    {"devices-parts", {Venue, Sources, Alignment, Plot3d, Rigging, Devices, Parts, Snapshots, Home}},
    // As bench_pages goes: Devices from Sources, Rigging plot before the
    // 3D plot.
    {"sources-devices", {Sources, Devices, Parts, Rigging, Venue, Alignment, Plot3d, Snapshots, Home}}};

// The toolbar's places and a point over the menu bar's empty end, from a
// start of its own with the geometry log (which would cost the measured
// switches their time).
bool FindPlaces(const QString& project, std::map<QString, QRect>& places, QPoint& park)
{
    QTemporaryDir home;
    StagedProgram finder(home.path());
    const QString error = finder.Start(project, /*logGeometry=*/true);
    if (!error.isEmpty())
    {
        std::fprintf(stderr, "the toolbar's places: %s\n", qPrintable(error));
        return false;
    }
    QThread::msleep(500);
    places = finder.Places();
    const auto view = places.find(QStringLiteral("menu:View"));
    if (view == places.end())
        return false;
    int right = 0;
    for (const auto& [name, rect] : places)
        right = std::max(right, rect.right());
    park = QPoint(right + 4, view->second.center().y());
    return true;
}

constexpr const char* AfterStartUp = "after start-up";

// The longest the window took to answer a ping from now until it is idle.
double AnswerUntilIdle(const StagedProgram& program, const QString& probe)
{
    QProcess pinger;
    pinger.start(probe, {program.Window(), QString::number(LimitMs / 1000), QString::number(PingMs)});
    if (!pinger.waitForStarted())
        return -1;
    (void)program.Measure({});
    pinger.terminate();
    pinger.waitForFinished(10000);
    static const QRegularExpression longest(QStringLiteral("longest (\\d+)"));
    const QRegularExpressionMatch match = longest.match(QString::fromLatin1(pinger.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// answers[order][start][page] over the runs.
using Answers = std::map<QString, std::map<int, std::map<QString, std::vector<double>>>>;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 1 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0))
    {
        std::printf("Usage: xvfb-run -a -s \"-screen 0 1920x1200x24\" %s [runs] [project file]\n"
                    "The window's answer (the longest wait for a _NET_WM_PING every 10 ms) at each page's first\n"
                    "visit in the staged program on the 1 920-cabinet project, first and second start, in the\n"
                    "toolbar's order and with Parts list right after Devices. runs: how often (3).\n"
                    "BENCH_FIRSTVISITS_ORDER=toolbar|devices-parts|sources-devices, BENCH_FIRSTVISITS_START=1|2\n"
                    "run one; BENCH_FIRSTVISITS_PAGES=n visits an order's first n pages alone;\n"
                    "BENCH_PAGES_PROGRAM_PID=1 writes the program's pid and waits 3 s. Needs xdotool.\n",
            argv[0]);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QString project =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
    if (project.isEmpty())
    {
        std::fprintf(stderr, "no project\n");
        return 1;
    }
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    if (!QFileInfo::exists(probe))
    {
        std::fprintf(stderr, "no %s (Xlib's headers missing?)\n", qPrintable(probe));
        return 1;
    }
    std::map<QString, QRect> places;
    QPoint park;
    if (!FindPlaces(project, places, park))
        return 1;
    const QString onlyOrder = qEnvironmentVariable("BENCH_FIRSTVISITS_ORDER");
    const int onlyStart = qEnvironmentVariableIntValue("BENCH_FIRSTVISITS_START");
    const int pageCount = qEnvironmentVariableIntValue("BENCH_FIRSTVISITS_PAGES");
    std::printf("bench_firstvisits: %d run(s), load %s\n", runs, qPrintable(LoadText()));
    Answers answers;
    for (int run = 0; run < runs; ++run)
    {
        for (const Order& order : Orders)
        {
            if (!onlyOrder.isEmpty() && onlyOrder != QLatin1String(order.name))
                continue;
            QTemporaryDir home;
            for (int start = 1; start <= 2; ++start)
            {
                StagedProgram program(home.path());
                const QString error = program.Start(project, /*logGeometry=*/false);
                if (!error.isEmpty())
                {
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    return 1;
                }
                const bool measured = onlyStart == 0 || onlyStart == start;
                if (measured && qEnvironmentVariableIntValue("BENCH_PAGES_PROGRAM_PID") != 0)
                {
                    std::fprintf(stderr, "program pid %lld\n", program.Pid());
                    QThread::sleep(3);
                }
                // Home's first visit is the start-up: the window's answer
                // from its end (the hidden diagrams' first pictures come
                // after it) until the window is idle.
                if (measured)
                {
                    std::printf(
                        "run %d, order %s, start %d, load %s:\n", run + 1, order.name, start, qPrintable(LoadText()));
                    const double answer = AnswerUntilIdle(program, probe);
                    answers[QLatin1String(order.name)][start][QLatin1String(AfterStartUp)].push_back(answer);
                    std::printf("  %-14s answer %4.0f ms\n", AfterStartUp, answer);
                }
                else
                {
                    (void)program.Measure({});
                }
                for (size_t i = 0; i < order.pages.size() && (pageCount <= 0 || int(i) < pageCount); ++i)
                {
                    const Page& page = order.pages[i];
                    const auto place = places.find(QLatin1String(page.action));
                    if (place == places.end())
                    {
                        std::fprintf(stderr, "no place of %s logged\n", page.action);
                        return 1;
                    }
                    const QPoint point = place->second.center();
                    const Figure figure =
                        program.Measure([&] { program.Click(point, park); }, measured ? probe : QString());
                    if (!measured)
                        continue;
                    answers[QLatin1String(order.name)][start][QLatin1String(page.name)].push_back(figure.answerMs);
                    std::printf("  %-14s answer %4.0f ms, GUI thread %5.0f ms, longest run %4.0f ms\n", page.name,
                        figure.answerMs, figure.cpuMs, figure.longestTurnMs);
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("window's answer, ms, best / median of %d run(s), load %s\n", runs, qPrintable(LoadText()));
    for (const Order& order : Orders)
    {
        const auto byStart = answers.find(QLatin1String(order.name));
        if (byStart == answers.end())
            continue;
        std::printf("  order %s\n  %-14s", order.name, "");
        for (const auto& [start, pages] : byStart->second)
            std::printf(" %-16s", start == 1 ? "first start" : "second start");
        std::printf("\n");
        std::vector<const char*> names{AfterStartUp};
        for (const Page& page : order.pages)
            names.push_back(page.name);
        for (const char* name : names)
        {
            std::printf("  %-14s", name);
            for (const auto& [start, pages] : byStart->second)
            {
                const auto found = pages.find(QLatin1String(name));
                if (found == pages.end())
                    continue;
                const std::vector<double>& values = found->second;
                std::printf(" %4.0f / %4.0f     ", *std::min_element(values.begin(), values.end()),
                    BenchStatistics::Median(values));
            }
            std::printf("\n");
        }
    }
    return 0;
}
