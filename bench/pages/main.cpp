// How long the main window's GUI thread works on a page switch and on the
// look switch (day and night). Two projects are opened in the program's
// own window (1600 x 1000): the example project "Arena", on whose Sources
// page the look is switched, and the project of 40 main-array pairs of 24
// cabinets (1 920 cabinets) that bench_project writes, on which the pages
// Parts list, Rigging plot and Devices are visited from Sources in one
// round (the first switches) and then in further rounds (the later ones),
// and the look is switched again, and the pages are visited once more
// (each then takes the new look). Then source groups are selected as a
// click and a Shift+click in the dock's list select them (one, 24, one
// again) on the Home and the Sources page, which do not show the groups'
// patch tables, and the Devices page is shown after them.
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
// The same page switches are then made in the staged program as a user
// starts it: with the display, without "-CI", a fresh home folder whose
// settings hold the accepted licence agreement and no update check, the
// project named on its command line, each switch a click on the page's
// toolbar button (xdotool). Its GUI thread's time is read every SampleMs
// from /proc/PID/task/PID/schedstat, and the window counts as idle as
// above; beside each figure the longest stretch in which that thread ran
// without a pause (about the longest turn of its event loop). It starts
// twice in the same home: first as on a first start after installing,
// then again with the caches that the first start left there (the OpenGL
// rasteriser's compiled programs among them; the bench's own window uses
// the caches of the user who runs it). The figures of the three are
// printed side by side at the end. The toolbar's places come
// from a start of its own on Arena with TREVALO_LOG_CONTROL_GEOMETRY set
// (that log would cost every switch of the measured run its time).
//
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0-7 build/bench/pages/bench_pages [rounds] [project file]
// BENCH_PAGES_WINDOW=screen gives the bench's window the screen's available
// size, as the program opens its window on a first start (for the screen
// of 1920 x 1200: -screen 0 1920x1200x24); the table at the end gives each
// page's first visit, its second and the longest later one.
// Without a file, bench_project is run to write its largest pairs project.
// BENCH_PAGES_ONLY=look, =pages or =program runs one of the three parts
// alone (for a profiler; =program needs xdotool); BENCH_PAGES_MARKS=1
// writes each switch's start and end on CLOCK_MONOTONIC to stderr, to cut a
// profile recorded with that clock (perf record -k mono) into the switches;
// BENCH_PAGES_PROGRAM_PID=1 writes the staged program's process id to
// stderr once its start-up is done and gives 3 s to attach gdb or perf -p.
//
// BENCH_PAGES_ONLY=save measures, in the staged program on a copy of that
// project, how long the window takes to answer a _NET_WM_PING sent every
// 10 ms (bench_pingprobe) from the keys to the end of the work they set
// off: Ctrl+S, Save As (Ctrl+Shift+S, a new name typed, Return), Ctrl+Q
// after an edit (the project's name, in File > Settings) with Return on
// the save question, and Ctrl+Q without a change in a start of its own;
// for a quit, until the window is gone. Each [rounds] times, the machine's
// load beside each round.
//
// BENCH_PAGES_ONLY=recalculate clicks, in the staged program started on that
// project (at the screen's size), the 3D plot page's Recalculate [rounds]
// times and gives the window's answer to the ping from each click until
// the map's work is over (BENCH_PAGES_SHOT=<file.png> keeps the screen after).
// The large project has no listening plane of its own: before the clicks
// the program imports a venue of BENCH_PAGES_PLANES listening planes
// (2 000 unless given; 0 imports none), bench_venue's file of planes of
// names of their own, as a user does (File > Import > Import venue);
// BENCH_PAGES_VENUE=<file.kvjxv> imports that file instead, =arena the
// venue of the example "Arena" (exported in the bench's own window).
// The import prints its own figure (the ping's answer from its Return to
// the end of its work); BENCH_PAGES_IMPORTS=N imports the venue N times,
// each over the venue the last one brought.
// BENCH_STAGED_PROGRAM=<path> starts another build's program (an older
// one's, for the figure before a change).
//
// BENCH_PAGES_ONLY=preview does as =recalculate, but [rounds] times clicks
// Recalculate, and once the map has run for BENCH_PAGES_PREVIEW_AFTER_MS
// (500 unless given) opens the 3D plot's printout preview (File > Print
// preview > 3D plot, by its keys), while a probe pings the window every
// 10 ms for 8 s from the keys on: the longest wait for an answer, then
// Escape closes the preview and the map is let end. BENCH_PINGPROBE=<path>
// takes another probe of the same arguments and output (one that prints
// "longest N" when its seconds are over). BENCH_PAGES_PREVIEW_PAGE=<key>
// goes to the page of that View menu key (a: the Alignment) just after the
// click, and BENCH_PAGES_PREVIEW_KEY=<key> opens another printout's preview
// (n: the Alignment's) there.
//
// BENCH_PAGES_ONLY=new does as =recalculate, but presses File > New
// (Ctrl+N, No to the save question) once the map has run for
// BENCH_PAGES_PREVIEW_AFTER_MS (500 unless given; BENCH_PAGES_NEW_MAP=0
// without a map), and gives the window's answer to the probe's pings from
// the keys on; one round a start, the project being gone after it.
//
// BENCH_PAGES_ONLY=selectall imports that venue as =recalculate does and
// on the venue page makes its large steps as a user does, [rounds] times:
// Select all (Ctrl+A in the top view) and its leave, a delete of a tenth
// of the planes (a rubber band, Delete, Yes) with its undo and redo, and
// Select all, Delete with its undo and redo, the window's longest wait for
// each (the probe's 5 s; RunStagedSelectAll). BENCH_PAGES_ONLY=leave
// imports it likewise and clicks the ground beside the planes to leave
// the multiselection after the undo of Select all, Delete and of Select
// all, Duplicate (RunStagedLeaveAfterUndo).
//
// BENCH_PAGES_ONLY=print prints, on that project in the bench's window, the
// printouts of the most pages (the rigging plot of all sources, the
// amplifier configurations, the detailed parts list, the alignment and the
// selected main array's acoustics) to PDF through the window's commands,
// the print dialog answered, while bench_pingprobe pings the window every
// 10 ms; each printout's longest wait for an answer and its pages, [rounds]
// times, the load beside each. BENCH_PAGES_KEEP=<folder> keeps each
// printout's PDF there (the last round's), to compare pages.
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "support/PdfPrintServices.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include "../BenchProgram.h"
#include "../BenchStatistics.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace
{
using namespace BenchProgram;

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
    IdleWatch idle(watch.clock.elapsed(), ThreadCpuMs());
    idle.start = start;
    // The switch itself is one turn.
    double longestTurn = double(idle.lastBusy - start);
    const double ownTurnCpu = idle.lastCpu - cpuStart;
    double longestTurnCpu = ownTurnCpu;
    double lastCheckCpu = idle.lastCpu;
    qint64 lastCheck = idle.lastBusy;
    QEventLoop loop;
    QTimer check;
    check.setInterval(CheckMs);
    QObject::connect(&check, &QTimer::timeout, [&] {
        const qint64 now = watch.clock.elapsed();
        longestTurn = std::max(longestTurn, double(now - lastCheck - CheckMs));
        lastCheck = now;
        const double cpu = ThreadCpuMs();
        longestTurnCpu = std::max(longestTurnCpu, cpu - lastCheckCpu);
        lastCheckCpu = cpu;
        if (idle.Check(now, cpu))
            loop.quit();
    });
    check.start();
    loop.exec();
    check.stop();
    if (marks)
        std::fprintf(stderr, "mark %.6f %.6f\n", markStart, MonotonicS());
    Figure figure;
    figure.cpuMs = idle.WorkMs(cpuStart);
    figure.firstPaintMs = watch.firstPaint < 0 ? 0 : double(watch.firstPaint - start);
    figure.paintMs = double(watch.lastPaint - start);
    figure.longestTurnMs = longestTurn;
    figure.longestTurnCpuMs = longestTurnCpu;
    figure.ownTurnCpuMs = ownTurnCpu;
    return figure;
}

void Print(const char* what, const Figure& figure)
{
    std::printf("  %-26s %5.0f ms GUI thread, paints after %4.0f-%4.0f ms, longest turn %4.0f ms (%3.0f ms of its "
                "time; the switch's own turn %3.0f ms)\n",
        what, figure.cpuMs, figure.firstPaintMs, figure.paintMs, figure.longestTurnMs, figure.longestTurnCpuMs,
        figure.ownTurnCpuMs);
    std::fflush(stdout);
}

struct Page
{
    const char* name;
    const char* slot;
    // The toolbar button's name, as the window logs its place.
    const char* action;
};

const Page Pages[] = {{"Parts list", "on_actionPartsListView_triggered", "actionPartsListView"},
    {"Rigging plot", "on_actionRiggingPlotView_triggered", "actionRiggingPlotView"},
    {"Devices", "on_actionAmplifiersView_triggered", "actionAmplifiersView"},
    {"Parts list (from Devices)", "on_actionPartsListView_triggered", "actionPartsListView"},
    {"Devices (from Parts list)", "on_actionAmplifiersView_triggered", "actionAmplifiersView"},
    {"Sources (from Devices)", "on_actionSourcesView_triggered", "actionSourcesView"}};
constexpr const char* SourcesAction = "actionSourcesView";

// The first switches and the later ones (each round) of one way of running.
struct Switches
{
    std::vector<Figure> first;
    std::vector<std::vector<double>> later = std::vector<std::vector<double>>(std::size(Pages));
};

// The rows of the source list of each page that shows one, as a user sees
// them: at the list's top and, where row LastRow is not in sight there,
// after the wheel turned the list ScrollNotches down (the page's action ->
// name -> rectangle; the turned places follow from those at the top).
struct ListRows
{
    std::map<QString, std::map<QString, QRect>> top;
    std::map<QString, std::map<QString, QRect>> scrolled;
};
// A selection over 24 arrays: Main 0 to Main 23.
constexpr int LastRow = 23;
constexpr int ScrollNotches = 3;
constexpr const char* PartsListAction = "actionPartsListView";
constexpr const char* HomeAction = "actionHomeView";
constexpr const char* DevicesAction = "actionAmplifiersView";

QString RowName(int index)
{
    return QStringLiteral("dockrow:%1").arg(index);
}

// Selections of source groups in the staged program, clicked in the source
// list as a user makes them (one group; a click on Main 0, the list turned
// down where Main 23 is not in sight, and a Shift+click on Main 23; one
// group again) on the pages that show the list, and the Devices page
// asked for 0.3 s after such a selection on the Home and the Sources page;
// last, the Sources page's Delete of 20 groups, answered Yes. Beside the GUI thread's time: the wall time until the work they set off
// is over (the patch tables whole) and the longest the window took to
// answer a ping meanwhile (bench_pingprobe), which is what a user's input
// waits at most. The measured step is the click that makes the selection
// (the Shift+click for the 24 groups).
void RunStagedSelections(
    const StagedProgram& program, const std::map<QString, QRect>& places, const ListRows& rows, const QPoint& park)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    if (probe.isEmpty() || !QFileInfo(probe).isExecutable())
    {
        std::printf("staged program: no bench_pingprobe (Xlib's headers missing?), no selections\n");
        return;
    }
    const auto find = [](const std::map<QString, std::map<QString, QRect>>& of, const char* action, int index) {
        const auto page = of.find(QLatin1String(action));
        if (page == of.end())
            return QPoint();
        const auto found = page->second.find(RowName(index));
        return found == page->second.end() ? QPoint() : found->second.center();
    };
    const auto button = [&places](const char* action) {
        const auto found = places.find(QLatin1String(action));
        return found == places.end() ? QPoint() : found->second.center();
    };
    // Main 23's place and whether the list is to be turned for it.
    const auto last = [&](const char* action) {
        const QPoint top = find(rows.top, action, LastRow);
        return top.isNull() ? std::make_pair(find(rows.scrolled, action, LastRow), true) : std::make_pair(top, false);
    };
    const auto usable = [&](const char* action) {
        return !button(action).isNull() && !find(rows.top, action, 0).isNull() && !last(action).first.isNull();
    };
    const auto print = [](const char* what, const Figure& figure) {
        std::printf("  %-26s answers within %4.0f ms, %5.0f ms GUI thread, its work over after %5.0f ms, "
                    "longest run without a pause %4.0f ms\n",
            what, figure.answerMs, figure.cpuMs, figure.workEndMs, figure.longestTurnMs);
        std::fflush(stdout);
    };
    const auto toTop = [&](const char* action) { program.Wheel(find(rows.top, action, 0), -4 * ScrollNotches, park); };
    // Main 0 clicked, the list turned where needed: the Shift+click's start.
    const auto firstOfRange = [&](const char* action) {
        toTop(action);
        program.Click(find(rows.top, action, 0), park);
        if (last(action).second)
            program.Wheel(find(rows.top, action, 0), ScrollNotches, park);
    };
    const std::pair<const char*, const char*> on[] = {
        {"Devices", DevicesAction}, {"Sources", SourcesAction}, {"Rigging plot", "actionRiggingPlotView"}};
    for (const auto& entry : on)
    {
        // Named copies: a lambda may not capture a structured binding before C++20.
        const char* const name = entry.first;
        const char* const action = entry.second;
        if (!usable(action))
        {
            std::printf("staged program: the %s page's source list not logged, no selections there\n", name);
            continue;
        }
        (void)program.Measure([&] { program.Click(button(action), park); });
        std::printf(
            "staged program, a selection of source groups on the %s page, load %s:\n", name, qPrintable(LoadText()));
        (void)program.Measure([&] { toTop(action); });
        print("one group", program.Measure([&] { program.Click(find(rows.top, action, 1), park); }, probe));
        (void)program.Measure([&] { firstOfRange(action); });
        print("24 groups (Shift+click)", program.Measure([&] { program.ShiftClick(last(action).first, park); }, probe));
        (void)program.Measure([&] { toTop(action); });
        print("one group again", program.Measure([&] { program.Click(find(rows.top, action, 0), park); }, probe));
    }
    // The path: 24 groups selected, the Devices page asked for
    // 0.3 s later (its tables not yet built in idle turns).
    const std::pair<const char*, const char*> from[] = {{"Home", HomeAction}, {"Sources", SourcesAction}};
    for (const auto& entry : from)
    {
        // Named copies: a lambda may not capture a structured binding before C++20.
        const char* const name = entry.first;
        const char* const action = entry.second;
        if (!usable(action) || button(DevicesAction).isNull())
            continue;
        (void)program.Measure([&] { program.Click(button(action), park); });
        (void)program.Measure([&] {
            toTop(action);
            program.Click(find(rows.top, action, 1), park);
        });
        (void)program.Measure([&] { firstOfRange(action); });
        std::printf("staged program, the Devices page 0.3 s after a selection on the %s page, load %s:\n", name,
            qPrintable(LoadText()));
        print("24 groups, then Devices",
            program.Measure(
                [&] {
                    program.ShiftClick(last(action).first, park);
                    QThread::msleep(300);
                    program.Click(button(DevicesAction), park);
                },
                probe));
    }
    // Last, as it empties the project of its first arrays: the Sources
    // page's Delete of Main 0 to Main 19, the question answered Yes. The
    // page's list shows two or three rows, so the range is made by keys.
    // The row's place as the Devices page logged it: the dock's list starts
    // at the same place on both pages, and the Sources page's log put its
    // rows 18 px above where the window shows them.
    const QPoint first = find(rows.top, DevicesAction, 0);
    if (button(SourcesAction).isNull() || first.isNull())
        return;
    (void)program.Measure([&] { program.Click(button(SourcesAction), park); });
    // A click on a row of a selection keeps the selection (a drag may
    // follow): Down and Up leave Main 0 alone selected, Shift+Down then
    // grows the range. Keys reach the list once its window is the active
    // one.
    (void)program.Measure([&] {
        toTop(SourcesAction);
        program.ActivateMainWindow();
        program.Click(first, park);
        program.Keys({QStringLiteral("Down"), QStringLiteral("Up")});
        for (int row = 1; row < 20; ++row)
            program.Keys({QStringLiteral("shift+Down")});
    });
    std::printf("staged program, the Sources page's Delete of 20 groups, load %s:\n", qPrintable(LoadText()));
    bool asked = false;
    const Figure deletion = program.Measure(
        [&] {
            program.Keys({QStringLiteral("Delete")});
            asked = program.FocusWindowNamed(QStringLiteral("Delete sources"));
            // No is the question's default: Shift+Tab goes to Yes.
            if (asked)
                program.Keys({QStringLiteral("shift+Tab"), QStringLiteral("space")});
        },
        probe);
    if (asked)
        print("Delete, Yes", deletion);
    else
        std::printf("  Delete asked nothing\n");
}

// The page switches in the staged program as a user starts it, the first
// time in a fresh home folder and then once more in the same one (which
// now holds the caches the first start wrote, among them the OpenGL
// rasteriser's compiled programs); false when it could not be run.
bool RunStagedProgram(const QString& arena, const QString& large, int rounds, Switches (&starts)[2])
{
    std::map<QString, QRect> places;
    {
        // A home of its own: the measured starts' caches stay cold.
        QTemporaryDir home;
        StagedProgram finder(home.path());
        const QString error = finder.Start(arena, /*logGeometry=*/true);
        if (!error.isEmpty())
        {
            std::fprintf(stderr, "the toolbar's places: %s\n", qPrintable(error));
            return false;
        }
        places = finder.Places();
    }
    // The rows of the large project's source list on each page that shows
    // one, at its top and turned down; a page switch logs them.
    ListRows rows;
    {
        QTemporaryDir home;
        StagedProgram finder(home.path());
        if (finder.Start(large, /*logGeometry=*/true).isEmpty())
        {
            const auto visit = [&](const char* action) {
                const QRect button = places[QLatin1String(action)];
                (void)finder.Measure([&] { finder.Click(button.center(), button.center()); });
                QThread::msleep(500);
                return finder.Places();
            };
            for (const char* action : {DevicesAction, SourcesAction, "actionRiggingPlotView", HomeAction})
            {
                if (!places.count(QLatin1String(action)) || !places.count(QLatin1String(PartsListAction)))
                    continue;
                // From a page without the list, so that the page's own
                // switch logs it.
                (void)visit(PartsListAction);
                rows.top[QLatin1String(action)] = visit(action);
                const auto& top = rows.top[QLatin1String(action)];
                if (top.count(RowName(LastRow)) || !top.count(RowName(0)))
                    continue;
                // The list turned down by the wheel: each row takes the
                // place of the one wheelScrollLines a notch above it (a page
                // switch, which logs the places, turns the list back to
                // its top).
                const int turned = ScrollNotches * QApplication::wheelScrollLines();
                auto& scrolled = rows.scrolled[QLatin1String(action)];
                for (int row = turned; row <= LastRow + turned; ++row)
                {
                    const auto place = top.find(RowName(row - turned));
                    if (place != top.end())
                        scrolled[RowName(row)] = place->second;
                }
            }
        }
    }
    for (const char* needed : {SourcesAction, "menu:View"})
    {
        if (places.find(QLatin1String(needed)) == places.end())
        {
            std::fprintf(stderr, "the staged program logged no place of %s\n", needed);
            return false;
        }
    }
    // Over the empty end of the menu bar: right of everything the window
    // logged, on the menu bar's line.
    const QRect view = places[QStringLiteral("menu:View")];
    const QRect sources = places[QLatin1String(SourcesAction)];
    int right = 0;
    for (const auto& [name, rect] : places)
        right = std::max(right, rect.right());
    const QPoint park(right + 4, view.center().y());
    QTemporaryDir home;
    const char* startNames[] = {"first start, fresh home", "second start, same home"};
    for (int start = 0; start < 2; ++start)
    {
        StagedProgram program(home.path());
        QElapsedTimer clock;
        clock.start();
        const QString error = program.Start(large, /*logGeometry=*/false);
        if (!error.isEmpty())
        {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        std::printf("staged program, %s: window and project after %.1f s, load %s\n", startNames[start],
            double(clock.elapsed()) / 1e3, qPrintable(LoadText()));
        if (qEnvironmentVariableIntValue("BENCH_PAGES_PROGRAM_PID") != 0)
        {
            std::fprintf(stderr, "program pid %lld\n", program.Pid());
            // Time for a profiler or debugger to attach.
            QThread::sleep(3);
        }
        auto click = [&](const char* action) {
            const QRect button = places.count(QLatin1String(action)) ? places[QLatin1String(action)] : sources;
            return [&program, button, park] { program.Click(button.center(), park); };
        };
        (void)program.Measure(click(SourcesAction));
        std::printf("staged program, %s, 1 920 cabinets, first switches:\n", startNames[start]);
        for (const Page& page : Pages)
        {
            starts[start].first.push_back(program.Measure(click(page.action)));
            std::printf("  %-26s %5.0f ms GUI thread, longest run without a pause %4.0f ms\n", page.name,
                starts[start].first.back().cpuMs, starts[start].first.back().longestTurnMs);
            std::fflush(stdout);
        }
        for (int round = 0; round < rounds; ++round)
        {
            for (size_t i = 0; i < std::size(Pages); ++i)
                starts[start].later[i].push_back(program.Measure(click(Pages[i].action)).cpuMs);
        }
        std::printf("staged program, %s, load %s\n", startNames[start], qPrintable(LoadText()));
        if (start == 1)
            RunStagedSelections(program, places, rows, park);
    }
    return true;
}

// The printouts of the most pages on the open project (BENCH_PAGES_ONLY=print).
bool RunPrintouts(Application& application, QMainWindow* window, int rounds)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    auto* main = qobject_cast<MainWindow*>(window);
    SourceGroupsManager* groups = application.GetProject()->GetSourceGroupsManager();
    if (!QFileInfo::exists(probe) || !main || !groups || groups->GetSourceGroups(true, true, true, true).isEmpty())
    {
        std::fprintf(stderr, "no %s, main window or main array\n", qPrintable(probe));
        return false;
    }
    // The print dialog prints to the PDF file.
    using PdfServices = TestSupport::PdfPrintServices;
    struct Printout
    {
        const char* name;
        const char* page;
        const char* print;
    };
    const Printout printouts[] = {
        {"rigging plot of all", "on_actionRiggingPlotView_triggered", "on_actionPrintRiggingPlotAll_triggered"},
        {"amplifier configurations", "on_actionAmplifiersView_triggered", "on_actionPrintAmplifiersSetup_triggered"},
        {"parts list (detailed)", "on_actionPartsListView_triggered", "on_actionPrintPartsList_triggered"},
        {"alignment", "on_actionAlignmentView_triggered", "on_actionPrintAlignment_triggered"},
        {"main array with acoustics", "on_actionSourcesView_triggered", "on_actionPrintMainArrayFullscreen_triggered"},
        {"main array setup", "on_actionSourcesView_triggered", "on_actionPrintMainArrayDesign_triggered"},
        {"rigging plot", "on_actionRiggingPlotView_triggered", "on_actionPrintRiggingPlot_triggered"}};
    const auto settle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    QTemporaryDir folder;
    groups->SetSelectedSources({groups->GetSourceGroups(true, true, true, true).first()});
    for (int round = 0; round < rounds; ++round)
    {
        std::printf("round %d, load %s:\n", round + 1, qPrintable(LoadText()));
        for (const Printout& printout : printouts)
        {
            QMetaObject::invokeMethod(main, printout.page);
            settle(2000);
            PdfServices services(&application, nullptr);
            services.pdf = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(printout.print)));
            QFile::remove(services.pdf);
            QProcess pinger;
            pinger.start(probe, {QString::number(window->winId()), QStringLiteral("60"), QString::number(PingMs)});
            if (!pinger.waitForStarted())
                return false;
            settle(300);
            main->SetCommandServices(&services);
            if (!QMetaObject::invokeMethod(main, printout.print))
                return false;
            main->SetCommandServices(nullptr);
            settle(300);
            pinger.terminate();
            pinger.waitForFinished(10000);
            const QRegularExpressionMatch longest =
                QRegularExpression(QStringLiteral("longest (\\d+)")).match(QString::fromLocal8Bit(pinger.readAll()));
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {services.pdf});
            info.waitForFinished(30000);
            const QString pages = QString::fromLocal8Bit(info.readAllStandardOutput());
            const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pages);
            std::printf("  %-28s %3s pages, answer %5s ms\n", printout.name, qPrintable(count.captured(1)),
                qPrintable(longest.captured(1)));
            // Kept to compare a printout's pages before and after a change.
            const QString kept = qEnvironmentVariable("BENCH_PAGES_KEEP");
            if (!kept.isEmpty())
            {
                const QString copy = QDir(kept).filePath(QFileInfo(services.pdf).fileName());
                QFile::remove(copy);
                (void)QFile::copy(services.pdf, copy);
            }
            std::fflush(stdout);
        }
    }
    return true;
}

// The staged program's save, Save As and quit on a copy of the project
// (BENCH_PAGES_ONLY=save): the window's answer to a ping, each round in a
// fresh home.
bool RunStagedSaves(const QString& large, int rounds)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    if (!QFileInfo::exists(probe))
    {
        std::fprintf(stderr, "no %s (Xlib's headers missing?)\n", qPrintable(probe));
        return false;
    }
    const char* names[] = {"Ctrl+S", "Save As", "Ctrl+Q, Return on the save question", "Ctrl+Q without a change"};
    std::map<int, std::vector<double>> answers;
    for (int round = 0; round < rounds; ++round)
    {
        QTemporaryDir home;
        QTemporaryDir files;
        const QString project = files.filePath(QStringLiteral("large.kvpr"));
        const QString savedAs = files.filePath(QStringLiteral("large-as.kvpr"));
        if (!QFile::copy(large, project))
            return false;
        QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::printf("round %d, load %s:\n", round + 1, qPrintable(LoadText()));
        const auto modified = [](const QString& path) { return QFileInfo(path).lastModified(); };
        const auto report = [&](int what, const Figure& figure, const QString& error) {
            if (!error.isEmpty())
            {
                std::fprintf(stderr, "%s: %s\n", names[what], qPrintable(error));
                return false;
            }
            answers[what].push_back(figure.answerMs);
            std::printf("  %-38s answer %4.0f ms, GUI thread %5.0f ms, longest run %4.0f ms\n", names[what],
                figure.answerMs, figure.cpuMs, figure.longestTurnMs);
            std::fflush(stdout);
            return true;
        };
        {
            StagedProgram program(home.path());
            QString error = program.Start(project, /*logGeometry=*/false);
            if (!error.isEmpty())
                return report(0, {}, error);
            (void)program.Measure({});
            if (qEnvironmentVariableIntValue("BENCH_PAGES_PROGRAM_PID") != 0)
            {
                std::fprintf(stderr, "program pid %lld\n", program.Pid());
                QThread::sleep(3);
            }
            // Ctrl+S writes the project again, changed or not.
            QThread::msleep(1100); // a later modification time
            const QDateTime before = modified(project);
            Figure figure = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("ctrl+s")});
                },
                probe);
            if (!report(
                    0, figure, modified(project) == before ? QStringLiteral("the file was not written") : QString()))
                return false;
            bool dialog = false;
            figure = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("ctrl+shift+s")});
                    dialog = program.FocusWindowNamed(QStringLiteral("Save project"));
                    if (!dialog)
                        return;
                    program.Keys({QStringLiteral("ctrl+a")});
                    program.Type(savedAs);
                    program.Keys({QStringLiteral("Return")});
                },
                probe);
            error = !dialog                   ? QStringLiteral("no file dialog")
                : !QFileInfo::exists(savedAs) ? QStringLiteral("the file was not written")
                                              : QString();
            if (!report(1, figure, error))
                return false;
            // An edit: the project's name, in the project settings.
            program.ActivateMainWindow();
            program.Keys({QStringLiteral("alt+f"), QStringLiteral("t")});
            if (!program.FocusWindowNamed(QStringLiteral("Project settings")))
                return report(2, {}, QStringLiteral("no project settings"));
            program.Keys({QStringLiteral("Tab")});
            program.Type(QStringLiteral(" edited"));
            program.Keys({QStringLiteral("Return")});
            (void)program.Measure({});
            if (!program.WindowTitled(QStringLiteral("*")))
                return report(2, {}, QStringLiteral("the edit did not mark the project"));
            QThread::msleep(1100);
            const QDateTime saved = modified(savedAs);
            bool asked = false;
            figure = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("ctrl+q")});
                    asked = program.FocusWindowNamed(QStringLiteral("Exit"));
                    if (asked)
                        program.Keys({QStringLiteral("Return")});
                },
                probe);
            error = !asked                   ? QStringLiteral("no save question")
                : modified(savedAs) == saved ? QStringLiteral("the file was not written")
                : !program.Ended(30000)      ? QStringLiteral("the program did not end")
                                             : QString();
            if (!report(2, figure, error))
                return false;
        }
        {
            StagedProgram program(home.path());
            QString error = program.Start(project, /*logGeometry=*/false);
            if (!error.isEmpty())
                return report(3, {}, error);
            (void)program.Measure({});
            const Figure figure = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("ctrl+q")});
                },
                probe);
            if (!report(3, figure, !program.Ended(30000) ? QStringLiteral("the program did not end") : QString()))
                return false;
        }
    }
    std::printf(
        "window's answer, ms, best / median / longest of %d round(s), load %s\n", rounds, qPrintable(LoadText()));
    for (const auto& [what, values] : answers)
        std::printf("  %-38s %4.0f / %4.0f / %4.0f\n", names[what], *std::min_element(values.begin(), values.end()),
            BenchStatistics::Median(values), *std::max_element(values.begin(), values.end()));
    return true;
}

// The longest wait for the window's answer while the probe pings it every
// PingMs for seconds, from what act does (keys, a click) after its start;
// negative when the probe gave no figure.
double AnswerDuring(const StagedProgram& program, const QString& probe, int seconds, const std::function<void()>& act)
{
    QProcess pinger;
    pinger.start(probe, {program.Window(), QString::number(seconds), QString::number(PingMs)});
    if (!pinger.waitForStarted())
        return -1.0;
    // Its first answered pings, so that it runs before the keys.
    QThread::msleep(100);
    act();
    if (!pinger.waitForFinished((seconds + 30) * 1000))
    {
        pinger.kill();
        return -1.0;
    }
    const QString pings = QString::fromLatin1(pinger.readAllStandardOutput());
    // BENCH_PAGES_PINGS=<file>: every ping's send and answer, appended.
    if (qEnvironmentVariableIsSet("BENCH_PAGES_PINGS"))
    {
        QFile file(qEnvironmentVariable("BENCH_PAGES_PINGS"));
        if (file.open(QIODevice::Append))
            file.write(pings.toLatin1() + "----\n");
    }
    static const QRegularExpression longest(QStringLiteral("longest (\\d+)"));
    const QRegularExpressionMatch match = longest.match(pings);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

// The planes of bench_venue's venue that the staged program imports
// (BENCH_PAGES_PLANES, 2 000 unless given).
int VenuePlanes()
{
    return qEnvironmentVariableIsSet("BENCH_PAGES_PLANES") ? qEnvironmentVariableIntValue("BENCH_PAGES_PLANES") : 2000;
}

// The window's picture, taken from outside (ImageMagick's import); null
// when none could be taken.
QImage WindowPicture(const StagedProgram& program)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.png"));
    if (QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), program.Window(), file}) != 0)
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The longest run of the counts above least, gaps of a few allowed: where
// a block of planes lies along one axis of the picture.
std::pair<int, int> LongestRun(const std::vector<int>& counts, int least)
{
    constexpr int Gap = 6;
    std::pair<int, int> longest{0, -1};
    int first = -1;
    int last = -1;
    for (int i = 0; i <= int(counts.size()); ++i)
    {
        const bool in = i < int(counts.size()) && counts[size_t(i)] > least;
        if (in && (first < 0 || i - last > Gap))
            first = i;
        if (in)
            last = i;
        if (first >= 0 && (i == int(counts.size()) || (!in && i - last > Gap)))
        {
            if (last - first > longest.second - longest.first)
                longest = {first, last};
            first = -1;
        }
    }
    return longest;
}

// Where the top view shows bench_venue's planes (100 side by side in each
// row, all of one orange): along each axis the longest run of the
// picture's lines that cross much of that orange, in its middle part, away
// from the table's colour cells on the left and the toolbar (the profile
// view's line of them lies apart, below); empty when none shows.
QRect ShownPlanes(const QImage& picture)
{
    std::vector<int> columns(size_t(picture.width()));
    std::vector<int> rows(size_t(picture.height()));
    const int right = picture.width() * 9 / 10;
    const int bottom = picture.height() * 19 / 20;
    for (int y = picture.height() / 8; y < bottom; ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = picture.width() / 3; x < right; ++x)
        {
            const QRgb pixel = line[x];
            if (qRed(pixel) > 150 && qRed(pixel) - qGreen(pixel) > 40 && qBlue(pixel) < 90)
            {
                ++columns[size_t(x)];
                ++rows[size_t(y)];
            }
        }
    }
    constexpr int Least = 20;
    const auto [left, shownRight] = LongestRun(columns, Least);
    const auto [top, shownBottom] = LongestRun(rows, Least);
    return shownRight < left || shownBottom < top ? QRect() : QRect(QPoint(left, top), QPoint(shownRight, shownBottom));
}

// The window's answers of one round of staged steps, a figure a step.
void PrintRound(int round, const std::vector<std::vector<double>>& answers)
{
    std::printf("  round %d, load %s:", round + 1, qPrintable(LoadText()));
    for (const std::vector<double>& of : answers)
        std::printf(" %.0f", of.back());
    std::printf(" ms\n");
    std::fflush(stdout);
}

// Over all rounds: each step's best, median and longest answer.
template <size_t Steps>
void PrintRounds(const char* (&names)[Steps], const std::vector<std::vector<double>>& answers, int rounds, int width)
{
    std::printf(
        "window's answer, ms, best / median / longest of %d round(s), load %s\n", rounds, qPrintable(LoadText()));
    for (size_t what = 0; what < Steps; ++what)
        std::printf("  %-*s %5.0f / %5.0f / %5.0f\n", width, names[what],
            *std::min_element(answers[what].begin(), answers[what].end()), BenchStatistics::Median(answers[what]),
            *std::max_element(answers[what].begin(), answers[what].end()));
}

// On the venue page of the staged program, a venue of bench_venue's planes
// imported, each step as a user makes it, its window's longest wait for
// an answer to a ping (the probe's 5 s from the keys or the click), rounds
// times (BENCH_PAGES_ONLY=selectall): Select all (Ctrl+A in the top view)
// and its leave, once by a click on the ground beside the planes (for none)
// and once by a rubber band from there over the corner of the first plane
// (for one); a
// rubber band over a tenth of the planes (their top rows), its Delete
// answered Yes, Ctrl+Z and Ctrl+Shift+Z; Select all, Delete, Yes, Ctrl+Z
// and Ctrl+Shift+Z; Select all, Duplicate (Ctrl+D), Ctrl+Z and
// Ctrl+Shift+Z. Each delete's and the Duplicate's redo is undone again,
// unmeasured, so that every round starts from the whole venue. A click on the planes
// would not leave a Select all: it lands on the multiselection.
bool RunStagedSelectAll(StagedProgram& program, const QString& probe, const QString& venue, int planeCount, int rounds)
{
    program.FindWindowAgain();
    (void)program.Measure({});
    const QImage picture = WindowPicture(program);
    const QRect planes = ShownPlanes(picture);
    if (planes.width() < 100 || planes.height() < 5)
    {
        std::fprintf(stderr, "no planes in the top view (%d x %d px)\n", planes.width(), planes.height());
        return false;
    }
    // bench_venue's rows of 100 planes of 10 m with 2 m between them; the
    // band ends in the gap below its last row.
    const int planeRows = std::max(1, (planeCount + 99) / 100);
    const int bandRows = std::max(1, planeRows / 10);
    const double pitch = double(planes.height()) / (planeRows - 1.0 / 6.0);
    const QPoint bandFrom(planes.left() - 30, planes.top() - 4);
    const QPoint bandTo(planes.right() + 30, planes.top() + int(pitch * (bandRows - 1.0 / 12.0)));
    // Beside a tall block of planes, above a flat one (which the view
    // shows low: its first row lies at y = -600 m).
    const QPoint ground = planes.height() * 3 > planes.width() ? QPoint(planes.left() - 30, planes.center().y())
                                                               : QPoint(planes.center().x(), planes.top() - 30);
    const QPoint corner(planes.left() + 2, planes.top() + 2);
    const QPoint park = ground + QPoint(1, 1);
    std::printf("venue page (%s, planes shown at %d,%d %d x %d px, the band %d rows of %d), load %s:\n",
        qPrintable(QFileInfo(venue).fileName()), planes.x(), planes.y(), planes.width(), planes.height(), bandRows,
        planeRows, qPrintable(LoadText()));
    const char* names[] = {"Select all", "its leave by the ground (none)", "Select all again",
        "its leave by a band over one", "a rubber band over a tenth", "its Delete, Yes", "its Ctrl+Z",
        "its Ctrl+Shift+Z", "Select all, Delete, Yes", "its Ctrl+Z", "its Ctrl+Shift+Z", "Select all, Ctrl+D",
        "its Ctrl+Z", "its Ctrl+Shift+Z"};
    std::vector<std::vector<double>> answers(std::size(names));
    const auto measured = [&](size_t what, const std::function<void()>& act) {
        answers[what].push_back(AnswerDuring(program, probe, 5, act));
        (void)program.Measure({});
    };
    const auto settled = [&](const std::function<void()>& act) {
        act();
        (void)program.Measure({});
    };
    const auto keys = [&](const QString& key) { return [&program, key] { program.Keys({key}); }; };
    // Delete in the top view, the question answered Yes where it asks.
    const auto deleted = [&](size_t what) {
        settled(keys(QStringLiteral("Delete")));
        if (!program.FocusWindowNamed(QStringLiteral("Delete planes")))
        {
            std::fprintf(stderr, "no question before the delete\n");
            return false;
        }
        // From its default No back to Yes, then pressed.
        program.Keys({QStringLiteral("shift+Tab")});
        measured(what, keys(QStringLiteral("space")));
        return true;
    };
    if (qEnvironmentVariableIntValue("BENCH_PAGES_PROGRAM_PID") != 0)
    {
        std::fprintf(stderr, "program pid %lld\n", program.Pid());
        QThread::sleep(3);
    }
    for (int round = 0; round < rounds; ++round)
    {
        // The view takes the keys, nothing selected.
        settled([&] { program.Click(ground, park); });
        measured(0, keys(QStringLiteral("ctrl+a")));
        measured(1, [&] { program.Click(ground, park); });
        measured(2, keys(QStringLiteral("ctrl+a")));
        measured(3, [&] { program.Drag(bandFrom, corner, park); });
        settled([&] { program.Click(ground, park); });
        measured(4, [&] { program.Drag(bandFrom, bandTo, park); });
        if (!deleted(5))
            return false;
        measured(6, keys(QStringLiteral("ctrl+z")));
        measured(7, keys(QStringLiteral("ctrl+shift+z")));
        settled(keys(QStringLiteral("ctrl+z")));
        settled([&] { program.Click(ground, park); });
        settled(keys(QStringLiteral("ctrl+a")));
        if (!deleted(8))
            return false;
        measured(9, keys(QStringLiteral("ctrl+z")));
        measured(10, keys(QStringLiteral("ctrl+shift+z")));
        settled(keys(QStringLiteral("ctrl+z")));
        settled(keys(QStringLiteral("ctrl+a")));
        measured(11, keys(QStringLiteral("ctrl+d")));
        measured(12, keys(QStringLiteral("ctrl+z")));
        measured(13, keys(QStringLiteral("ctrl+shift+z")));
        settled(keys(QStringLiteral("ctrl+z")));
        PrintRound(round, answers);
    }
    PrintRounds(names, answers, rounds, 34);
    if (qEnvironmentVariableIsSet("BENCH_PAGES_SHOT"))
        (void)QProcess::execute(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("BENCH_PAGES_SHOT")});
    return true;
}

// The click on the ground beside the planes that leaves the multiselection
// after the undo of Select all, Delete (Yes) and after the undo of Select
// all, Duplicate (Ctrl+D), rounds times (BENCH_PAGES_ONLY=leave, the
// venue imported as for =selectall): the window's longest wait for an
// answer from the click, and beside them the same click after a Select
// all made before any step. Each leave drops the step undone, so that
// every round starts from the whole venue, nothing selected.
bool RunStagedLeaveAfterUndo(StagedProgram& program, const QString& probe, const QString& venue, int rounds)
{
    program.FindWindowAgain();
    (void)program.Measure({});
    const QRect planes = ShownPlanes(WindowPicture(program));
    if (planes.width() < 100 || planes.height() < 5)
    {
        std::fprintf(stderr, "no planes in the top view (%d x %d px)\n", planes.width(), planes.height());
        return false;
    }
    // Beside a tall block of planes, above a flat one, as for =selectall.
    const QPoint ground = planes.height() * 3 > planes.width() ? QPoint(planes.left() - 30, planes.center().y())
                                                               : QPoint(planes.center().x(), planes.top() - 30);
    const QPoint park = ground + QPoint(1, 1);
    std::printf("venue page (%s, planes shown at %d,%d %d x %d px), the leave by a click on the ground, load %s:\n",
        qPrintable(QFileInfo(venue).fileName()), planes.x(), planes.y(), planes.width(), planes.height(),
        qPrintable(LoadText()));
    const char* names[] = {"the leave of Select all", "the leave after the undo of Select all, Delete",
        "the leave after the undo of Select all, Duplicate"};
    std::vector<std::vector<double>> answers(std::size(names));
    const auto settled = [&](const std::function<void()>& act) {
        act();
        (void)program.Measure({});
    };
    const auto keys = [&](const QString& key) { return [&program, key] { program.Keys({key}); }; };
    const auto leave = [&](size_t what) {
        answers[what].push_back(AnswerDuring(program, probe, 5, [&] { program.Click(ground, park); }));
        (void)program.Measure({});
    };
    for (int round = 0; round < rounds; ++round)
    {
        settled([&] { program.Click(ground, park); });
        settled(keys(QStringLiteral("ctrl+a")));
        leave(0);
        settled(keys(QStringLiteral("ctrl+a")));
        settled(keys(QStringLiteral("Delete")));
        if (!program.FocusWindowNamed(QStringLiteral("Delete planes")))
        {
            std::fprintf(stderr, "no question before the delete\n");
            return false;
        }
        // From its default No back to Yes, then pressed.
        program.Keys({QStringLiteral("shift+Tab")});
        settled(keys(QStringLiteral("space")));
        settled(keys(QStringLiteral("ctrl+z")));
        leave(1);
        settled(keys(QStringLiteral("ctrl+a")));
        settled(keys(QStringLiteral("ctrl+d")));
        settled(keys(QStringLiteral("ctrl+z")));
        leave(2);
        PrintRound(round, answers);
    }
    PrintRounds(names, answers, rounds, 50);
    return true;
}

// The staged program's Recalculate on the 3D plot page of the project
// (BENCH_PAGES_ONLY=recalculate): the window's answer to a ping from the
// click to the end of the map's work, rounds times in one start. With
// preview (BENCH_PAGES_ONLY=preview): the answer from the printout
// preview's keys, pressed while the map runs.
// File > New (Ctrl+N, No to the save question) on the 3D plot page once
// the map has run for BENCH_PAGES_PREVIEW_AFTER_MS (500 unless given; no
// map with BENCH_PAGES_NEW_MAP=0), the window's answer from the keys until
// the new project is in (BENCH_PAGES_ONLY=new). Once a start: the project
// is gone after it.
bool RunStagedNewDuringMap(StagedProgram& program, const QString& probe, const QRect& button, const QPoint& park)
{
    const bool map =
        !qEnvironmentVariableIsSet("BENCH_PAGES_NEW_MAP") || qEnvironmentVariableIntValue("BENCH_PAGES_NEW_MAP");
    const int afterMs = qEnvironmentVariableIsSet("BENCH_PAGES_PREVIEW_AFTER_MS")
        ? qEnvironmentVariableIntValue("BENCH_PAGES_PREVIEW_AFTER_MS")
        : 500;
    if (map)
    {
        program.Click(button.center(), park);
        QThread::msleep(unsigned(afterMs));
    }
    bool asked = false;
    const double guiBefore = program.GuiThreadMs();
    const double answer = AnswerDuring(program, probe, 8, [&] {
        program.Keys({QStringLiteral("ctrl+n")});
        QElapsedTimer looked;
        looked.start();
        asked = program.FocusWindowNamed(QStringLiteral("Untitled"), [&looked] { return looked.elapsed() > 5000; });
        // From its default Yes on to No, then pressed.
        if (asked)
            program.Keys({QStringLiteral("Tab"), QStringLiteral("space")});
    });
    const double guiMs = program.GuiThreadMs() - guiBefore;
    std::printf("3D plot page, File > New %s: answer %4.0f ms, GUI thread %4.0f ms in the probe's 8 s%s, load %s\n",
        map ? "during a map" : "without a map", answer, guiMs, asked ? "" : " (no save question seen)",
        qPrintable(LoadText()));
    std::fflush(stdout);
    // The new project's settings, which the program opens for its name.
    const bool named = program.FocusWindowNamed(QStringLiteral("Project settings"));
    program.Keys({QStringLiteral("Escape")});
    (void)program.Measure({});
    if (!named)
        std::fprintf(stderr, "no settings of a new project seen after File > New\n");
    return asked && named;
}

bool RunStagedRecalculate(const QString& large, const QString& venue, int rounds, bool preview, bool selectAll)
{
    const QString probe = qEnvironmentVariableIsSet("BENCH_PINGPROBE") ? qEnvironmentVariable("BENCH_PINGPROBE")
                                                                       : QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    if (!QFileInfo::exists(probe))
    {
        std::fprintf(stderr, "no %s (Xlib's headers missing?)\n", qPrintable(probe));
        return false;
    }
    QTemporaryDir home;
    StagedProgram program(home.path());
    const QString error = program.Start(large, /*logGeometry=*/true);
    if (!error.isEmpty())
    {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    (void)program.Measure({});
    if (!venue.isEmpty())
    {
        // The import is in the File menu of the venue page alone.
        program.ActivateMainWindow();
        program.Keys({QStringLiteral("alt+v"), QStringLiteral("v")});
        (void)program.Measure({});
        program.FindWindowAgain();
        // BENCH_PAGES_IMPORTS=N imports it N times, each over the last.
        const int imports = qMax(1, qEnvironmentVariableIntValue("BENCH_PAGES_IMPORTS"));
        for (int import = 1; import <= imports; ++import)
        {
            program.ActivateMainWindow();
            program.Keys({QStringLiteral("alt+f"), QStringLiteral("i"), QStringLiteral("i")});
            if (!program.FocusWindowNamed(QStringLiteral("Import venue")))
            {
                std::fprintf(stderr, "the staged program showed no file dialog for the venue's import\n");
                return false;
            }
            program.Keys({QStringLiteral("ctrl+a")});
            program.Type(venue);
            // The import's own figure: from its Return to the end of its
            // work.
            const Figure imported = program.Measure([&program] { program.Keys({QStringLiteral("Return")}); }, probe);
            std::printf("the venue's import %d (%s): answer %4.0f ms, GUI thread %5.0f ms, longest run %5.0f ms, "
                        "over after %5.0f ms, load %s\n",
                import, qPrintable(QFileInfo(venue).fileName()), imported.answerMs, imported.cpuMs,
                imported.longestTurnMs, imported.workEndMs, qPrintable(LoadText()));
            std::fflush(stdout);
            // A box (a venue refused or repaired) would take the keys after.
            if (!program.FocusIsOnWindowTitled(QFileInfo(large).fileName()))
            {
                std::fprintf(stderr, "the venue's import left a box or no main window\n");
                return false;
            }
        }
    }
    if (selectAll && qEnvironmentVariable("BENCH_PAGES_ONLY") == QLatin1String("leave"))
        return RunStagedLeaveAfterUndo(program, probe, venue, rounds);
    if (selectAll)
        return RunStagedSelectAll(program, probe, venue, VenuePlanes(), rounds);
    program.ActivateMainWindow();
    program.Keys({QStringLiteral("alt+v"), QStringLiteral("3")});
    // The page's OpenGL views give the window a native window anew.
    (void)program.Measure({});
    program.FindWindowAgain();
    (void)program.Measure({});
    const auto places = program.Places();
    const auto button = places.find(QStringLiteral("page:pb3dPlotRecalculate"));
    if (button == places.end())
    {
        std::fprintf(stderr, "no Recalculate button in the 3D plot page's geometry log\n");
        return false;
    }
    if (qEnvironmentVariableIntValue("BENCH_PAGES_PROGRAM_PID") != 0)
    {
        std::fprintf(stderr, "program pid %lld\n", program.Pid());
        QThread::sleep(3);
    }
    const QPoint park(button->second.right() + 40, button->second.bottom() + 40);
    if (qEnvironmentVariable("BENCH_PAGES_ONLY") == QLatin1String("new"))
        return RunStagedNewDuringMap(program, probe, button->second, park);
    std::vector<double> answers;
    std::printf("3D plot page, %s (%s), load %s:\n", preview ? "the printout preview during a map" : "Recalculate",
        venue.isEmpty() ? "no venue imported" : qPrintable(QFileInfo(venue).fileName()), qPrintable(LoadText()));
    const int previewAfterMs = qEnvironmentVariableIsSet("BENCH_PAGES_PREVIEW_AFTER_MS")
        ? qEnvironmentVariableIntValue("BENCH_PAGES_PREVIEW_AFTER_MS")
        : 500;
    // The 3D plot's own (t) unless BENCH_PAGES_PREVIEW_KEY names another
    // printout's key in File > Print preview (n: the Alignment), on the page
    // whose View menu key BENCH_PAGES_PREVIEW_PAGE names (a: the Alignment),
    // where the map's click leaves it.
    const QString previewKey = qEnvironmentVariableIsSet("BENCH_PAGES_PREVIEW_KEY")
        ? qEnvironmentVariable("BENCH_PAGES_PREVIEW_KEY")
        : QStringLiteral("t");
    const QString previewPage = qEnvironmentVariable("BENCH_PAGES_PREVIEW_PAGE");
    for (int round = 0; preview && round < rounds; ++round)
    {
        program.Click(button->second.center(), park);
        if (!previewPage.isEmpty())
            program.Keys({QStringLiteral("alt+v"), previewPage});
        QThread::msleep(unsigned(previewAfterMs));
        const double guiBefore = program.GuiThreadMs();
        const double answer = AnswerDuring(program, probe, 8, [&] {
            program.Keys({QStringLiteral("alt+f"), QStringLiteral("v"), previewKey});
        });
        const double guiMs = program.GuiThreadMs() - guiBefore;
        QElapsedTimer looked;
        looked.start();
        const bool shown =
            program.FocusWindowNamed(QStringLiteral("Print Preview"), [&looked] { return looked.elapsed() > 10000; });
        answers.push_back(answer);
        std::printf("  round %d: answer %4.0f ms, GUI thread %4.0f ms in the probe's 8 s%s, load %s\n", round + 1,
            answer, guiMs, shown ? "" : " (no preview window seen)", qPrintable(LoadText()));
        std::fflush(stdout);
        program.Keys({QStringLiteral("Escape")});
        (void)program.Measure({});
        program.ActivateMainWindow();
        if (!previewPage.isEmpty())
        {
            program.Keys({QStringLiteral("alt+v"), QStringLiteral("3")});
            (void)program.Measure({});
            program.FindWindowAgain();
            (void)program.Measure({});
        }
    }
    for (int round = 0; !preview && round < rounds; ++round)
    {
        const Figure figure = program.Measure([&] { program.Click(button->second.center(), park); }, probe);
        answers.push_back(figure.answerMs);
        std::printf("  round %d: answer %4.0f ms, GUI thread %5.0f ms, longest run %4.0f ms, over after %5.0f ms\n",
            round + 1, figure.answerMs, figure.cpuMs, figure.longestTurnMs, figure.workEndMs);
        std::fflush(stdout);
    }
    if (qEnvironmentVariableIsSet("BENCH_PAGES_SHOT"))
        (void)QProcess::execute(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("BENCH_PAGES_SHOT")});
    std::printf("window's answer, ms, best / median / longest of %d round(s): %4.0f / %4.0f / %4.0f, load %s\n", rounds,
        *std::min_element(answers.begin(), answers.end()), BenchStatistics::Median(answers),
        *std::max_element(answers.begin(), answers.end()), qPrintable(LoadText()));
    return true;
}

void PrintSideBySide(const Switches& window, const Switches (&program)[2])
{
    std::printf("1 920 cabinets, ms of the GUI thread (first visit, second visit, the longest later one)\n");
    std::printf("  %-26s %-26s %-26s %-26s\n", "", "-CI window", "program, 1st start", "program, 2nd start");
    std::printf("  %-26s %-26s %-26s %-26s\n", "", "first second later", "first second later", "first second later");
    auto first = [](const Switches& of, size_t i) {
        return i < of.first.size() ? QString::number(of.first[i].cpuMs, 'f', 0) : QStringLiteral("-");
    };
    auto later = [](const Switches& of, size_t i) {
        return of.later[i].empty() ? QStringLiteral("-")
                                   : QString::number(*std::max_element(of.later[i].begin(), of.later[i].end()), 'f', 0);
    };
    auto second = [](const Switches& of, size_t i) {
        return of.later[i].empty() ? QStringLiteral("-") : QString::number(of.later[i].front(), 'f', 0);
    };
    for (size_t i = 0; i < std::size(Pages); ++i)
    {
        std::printf("  %-26s", Pages[i].name);
        for (const Switches* of : {&window, &program[0], &program[1]})
        {
            std::printf(" %5s  %5s  %5s         ", qPrintable(first(*of, i)), qPrintable(second(*of, i)),
                qPrintable(later(*of, i)));
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0))
    {
        std::printf(
            "Usage: xvfb-run -a -s \"-screen 0 1920x1080x24\" taskset -c 0-7 %s [rounds] [project file]\n"
            "The GUI thread's time of the page switches on the 1 920-cabinet project (and of the look\n"
            "switch), in this bench's own -CI window and in the staged program as a user starts it\n"
            "(a first start in a fresh home, then a second one there), side by side at the end.\n"
            "rounds: the later switches' rounds (3); without a project file bench_project writes one.\n"
            "BENCH_PAGES_ONLY=look|pages|program runs one part (=save: Ctrl+S, Save As and the quit; =recalculate: "
            "the 3D plot page's Recalculate; =preview: its printout preview during a map); "
            "BENCH_PAGES_WINDOW=screen gives the\n"
            "window the screen's size; BENCH_PAGES_MARKS=1 writes each\n"
            "switch's CLOCK_MONOTONIC start and end to stderr; BENCH_PAGES_PROGRAM_PID=1 the staged\n"
            "program's process id, then waits 3 s (for perf -p or gdb). Needs xdotool.\n",
            argv[0]);
        return 0;
    }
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
    const QString large = !given.isEmpty() ? given
        : qEnvironmentVariable("BENCH_PAGES_ONLY") == QLatin1String("look")
        ? arena
        : WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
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
    Switches windowSwitches;
    Switches staged[2];
    if (only == QLatin1String("save"))
        return RunStagedSaves(large, rounds) ? 0 : 1;
    if (only == QLatin1String("recalculate") || only == QLatin1String("preview") || only == QLatin1String("selectall")
        || only == QLatin1String("leave") || only == QLatin1String("new"))
    {
        QString venue = qEnvironmentVariable("BENCH_PAGES_VENUE");
        const int planes = VenuePlanes();
        if (venue == QLatin1String("arena"))
        {
            venue = folder.filePath(QStringLiteral("arena.kvjxv"));
            if (!open(arena) || !application.ExportVenue(venue))
            {
                std::fprintf(stderr, "the venue of Arena was not exported\n");
                return 1;
            }
            application.CloseProject();
        }
        else if (venue.isEmpty() && planes > 0)
        {
            venue = WriteVenueFile(folder, QStringLiteral(BENCH_VENUE_PROGRAM), planes);
            if (venue.isEmpty())
            {
                std::fprintf(stderr, "bench_venue did not write its venue file of %d planes\n", planes);
                return 1;
            }
        }
        return RunStagedRecalculate(large, venue, rounds, only == QLatin1String("preview"),
                   only == QLatin1String("selectall") || only == QLatin1String("leave"))
            ? 0
            : 1;
    }
    if (only == QLatin1String("program"))
    {
        if (!RunStagedProgram(arena, large, rounds, staged))
            return 1;
        PrintSideBySide(windowSwitches, staged);
        return 0;
    }
    // BENCH_PAGES_WINDOW=screen: the size the program opens its window at
    // on a first start, the screen's available size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = qEnvironmentVariable("BENCH_PAGES_WINDOW") == QLatin1String("screen") && screen
        ? screen->availableGeometry().size()
        : QSize(1600, 1000);
    window->resize(size);
    window->show();
    std::printf("the bench's window: %d x %d\n", window->width(), window->height());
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
    if (only == QLatin1String("print"))
        return RunPrintouts(application, window, rounds) ? 0 : 1;
    Measure(watch, select("on_actionSourcesView_triggered"));
    std::printf("1 920 cabinets, first switches:\n");
    for (const Page& page : Pages)
    {
        windowSwitches.first.push_back(Measure(watch, select(page.slot)));
        Print(page.name, windowSwitches.first.back());
    }
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t i = 0; i < std::size(Pages); ++i)
            windowSwitches.later[i].push_back(Measure(watch, select(Pages[i].slot)).cpuMs);
    }
    std::printf("1 920 cabinets, later switches (ms of the GUI thread, each round):\n");
    double worst = 0;
    for (size_t i = 0; i < std::size(Pages); ++i)
    {
        std::printf("  %-36s", Pages[i].name);
        for (double ms : windowSwitches.later[i])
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
    for (const Page& page : Pages)
        Print(page.name, Measure(watch, select(page.slot)));
    // A selection in the dock's list of source groups, as a click and a
    // Shift+click over many groups make it, on pages that do not show the
    // groups' patch tables and on the Devices page, which does.
    SourceGroupsManager* groups =
        application.GetProject() ? application.GetProject()->GetSourceGroupsManager() : nullptr;
    const QList<QSharedPointer<SourceGroup_Abstract>> all =
        groups ? groups->GetSourceGroups(true, true, false, true) : QList<QSharedPointer<SourceGroup_Abstract>>();
    std::printf("1 920 cabinets, %d source groups in the dock's list\n", int(all.size()));
    if (all.size() >= 26)
    {
        const std::pair<const char*, const char*> on[] = {{"Devices", "on_actionAmplifiersView_triggered"},
            {"Home", "on_actionHomeView_triggered"}, {"Sources", "on_actionSourcesView_triggered"}};
        for (const auto& [name, slot] : on)
        {
            Measure(watch, select(slot));
            std::printf("1 920 cabinets, a selection of source groups on the %s page:\n", name);
            Print("one group", Measure(watch, [&] { groups->SetSelectedSources({all.at(1)}); }));
            Print("24 groups", Measure(watch, [&] { groups->SetSelectedSources(all.mid(2, 24)); }));
            Print("one group again", Measure(watch, [&] { groups->SetSelectedSources({all.at(0)}); }));
        }
        Print("Devices after them", Measure(watch, select("on_actionAmplifiersView_triggered")));
    }
    std::printf("load %s\n", qPrintable(LoadText()));
    application.CloseProject();
    if (only == QLatin1String("pages"))
        return 0;
    // The bench's own window would take the staged program's clicks.
    window->hide();
    QCoreApplication::processEvents();
    if (!RunStagedProgram(arena, large, rounds, staged))
        return 1;
    PrintSideBySide(windowSwitches, staged);
    return 0;
}
