// The longest turn of the main window's event loop (the longest the
// window keeps input waiting) while a project of N venue planes of one name
// is opened with the venue page shown, while a venue file of N planes is
// imported into the venue page (as File > Import venue does), while it is
// imported again over the venue it brought (N planes replaced by N, with
// the items the views released one by one) and while that venue file is
// opened (File > Open takes it as a project), for N of 2 000 and 8 000 (or
// the sizes given), in the bench's own -CI window: the program's
// application and window, whose -CI only answers their boxes. Then a venue
// file of 100 000 planes imported over the largest venue, which is refused
// before anything is replaced. The files are bench_venue's
// (venue-N-one.kvpr and .kvjxv); it is run to write them.
//
// A timer of the bench's looks every TickMs; the longest gaps between two
// of its looks are the longest turns (the project's read is one, the
// views' work after it another), and beside each the GUI thread's own
// time in that gap (which a loaded machine does not lengthen as it does
// the wall time). Each figure is taken Repeats times, each from a new
// project.
//
// Then the staged program is started as a user starts it (with the
// display, without "-CI", in a home folder of its own whose settings hold
// the accepted licence agreement and no update check), and its GUI thread
// is sampled from outside (/proc/PID/task/PID/schedstat) until its window
// is idle; printed is the longest run of that thread without a pause and
// the thread's time meanwhile. A run without a pause holds one or more
// turns of the event loop back to back (input that arrives in it is taken
// at the end of the turn it arrives in), so it bounds the longest turn
// from above. It is started on "Arena" for comparison and on each project
// (its name on the command line: the start-up is one turn), and on
// "Arena" again to open each project and each venue file as a user does:
// Ctrl+O, the name typed into the file dialog, Return (xdotool).
//
// BENCH_VENUEVIEWS_REPEATS=n takes each figure n times;
// BENCH_VENUEVIEWS_SHOT=<file.png> keeps the screen after the staged
// program's import (ImageMagick's import);
// BENCH_VENUEVIEWS_OPENSHOT=<file.png> the venue page after its opens,
// BENCH_VENUEVIEWS_OPENSHOT3D=<file.png> its 3D plot page after them;
// BENCH_VENUEVIEWS_ONLY=project, =import, =program, =programimport (the
// staged program's import alone) or =programopen (its opens alone)
// measures one part (for a profiler; the staged program needs xdotool);
// =programoverlarge starts the staged program on bench_project's
// 1 920-cabinet project and opens a copy of it over it five times, then the
// venue file of N planes of names of their own over it five times
// (BENCH_VENUEVIEWS_REPEATS sets the count, BENCH_VENUEVIEWS_OVERLARGE=project
// or =venue runs one of the two series; the program's process id goes to the
// standard error, for perf record -p).
// BENCH_VENUEVIEWS_ONLY=program3d: the staged program, started on "Arena",
// imports each venue file on the venue page and is then shown its 3D plot
// page (View > 3D plot) for the page's first visit; the import's figures
// and the visit's answer to a ping (BENCH_VENUEVIEWS_3DPROJECT=large: on
// bench_project's 1 920-cabinet project instead of Arena).
//
// BENCH_VENUEVIEWS_ONLY=texts measures, in the bench's window, the venue
// files and projects whose texts are long or expand (a comment of 1 MB, a
// comment and a name of an internal entity referenced thousands of times,
// a project whose venue or rigging comment is 1 MB, a project whose
// AirAbsorption setting is a blob of BENCH_VENUEVIEWS_BLOB bytes, 600 MB
// unless given): the import with the venue page shown, a project's open
// and the first visit of the page that shows its text. BENCH_VENUEVIEWS_TEXT
// names one of them (for /usr/bin/time -v: the bench's peak is that case's);
// with BENCH_VENUEVIEWS_STAGED set the staged program imports each venue
// file too (BENCH_VENUEVIEWS_BOXSHOT=<file.png> keeps the screen with the
// box the import shows).
//
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/venueviews/bench_venueviews [sizes...]
#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/UI/AbstractRoomObjectItem.h"

#include "../BenchProgram.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
constexpr int TickMs = 2;
// The time without a long turn after which the window counts as idle.
constexpr int SettleMs = 1000;
constexpr int Repeats = 3;

struct Turn
{
    double wallMs = 0;
    double cpuMs = 0;
};

// The two longest turns: a project's read and what its views do after it
// are turns of their own.
struct Turns
{
    Turn longest;
    Turn second;

    void Add(const Turn& turn)
    {
        if (turn.wallMs > longest.wallMs)
        {
            second = longest;
            longest = turn;
        }
        else if (turn.wallMs > second.wallMs)
            second = turn;
    }
};

// Runs work from a turn of the event loop, then the loop until no turn
// was longer than a tick's time for SettleMs; the longest turns meanwhile.
Turns LongestTurns(const std::function<void()>& work)
{
    Turns turns;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurn = 0;
    double lastCpu = BenchProgram::ThreadCpuMs();
    qint64 lastLong = 0;
    QEventLoop loop;
    // A turn ends where the event loop waits for more events, which is
    // where it takes the user's input: the nested event processing that a
    // progress display does while a file is read leaves input waiting, and
    // a timer that fired in it would cut the read into short turns.
    const QMetaObject::Connection turnEnds =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
            const qint64 now = clock.elapsed();
            const double cpu = BenchProgram::ThreadCpuMs();
            const double gap = double(now - lastTurn);
            turns.Add({gap, cpu - lastCpu});
            if (gap > 10 * TickMs)
                lastLong = now;
            lastTurn = now;
            lastCpu = cpu;
        });
    // The timer keeps the loop turning while the window is idle.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(TickMs);
    // The work itself may let the loop run (a progress display does): the
    // window is not idle before it ends.
    bool working = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!working && clock.elapsed() - lastLong > SettleMs)
            loop.quit();
    });
    tick.start();
    QTimer::singleShot(0, [&] {
        lastTurn = clock.elapsed();
        lastCpu = BenchProgram::ThreadCpuMs();
        working = true;
        work();
        working = false;
        // A turn longer than the settling time is still to be counted: the
        // tick that comes before the loop waits again must not end it.
        lastLong = clock.elapsed();
    });
    loop.exec();
    QObject::disconnect(turnEnds);
    return turns;
}

// bench_venue's files of planes of one name (series "one") or of names of
// their own ("own"), written into folder.
bool WriteFiles(const QTemporaryDir& folder, int smallest, int largest, const QString& series)
{
    return BenchProgram::WriteVenueFiles(folder, QStringLiteral(BENCH_VENUE_PROGRAM), smallest, largest, series);
}

// A step that failed says so: its figure is not one of the step.
bool Check(const Trevalo::ReturnData& result)
{
    if (result.IsError())
        std::fprintf(stderr, "failed: %s\n", qPrintable(result.message));
    return !result.IsError();
}

void Print(const char* what, int planes, const std::vector<Turns>& runs)
{
    if (planes > 0)
        std::printf("  %s of %d planes: the two longest turns (ms, of their own ms)", what, planes);
    else
        std::printf("  %s: the two longest turns (ms, of their own ms)", what);
    for (const Turns& turns : runs)
        std::printf(",  %4.0f (%4.0f) %4.0f (%4.0f)", turns.longest.wallMs, turns.longest.cpuMs, turns.second.wallMs,
            turns.second.cpuMs);
    std::printf("\n");
    std::fflush(stdout);
}
// The staged program as a user starts it on a project file (its name on
// the command line, as a file manager gives it), in the staged program's
// home: the longest run of its GUI thread without a pause from its start
// until its window is idle, and that thread's time meanwhile.
bool PrintStagedProgram(const QString& home, const QString& project, const QString& what, int repeats)
{
    std::printf(
        "  staged program started on %s: longest run without a pause (ms, of the GUI thread's ms)", qPrintable(what));
    for (int repeat = 0; repeat < repeats; ++repeat)
    {
        BenchProgram::StagedProgram program(home);
        BenchProgram::Figure figure;
        const QString error = program.StartMeasured(project, figure);
        if (!error.isEmpty())
        {
            std::printf("\n");
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        std::printf(",  %4.0f (%5.0f)", figure.longestTurnMs, figure.cpuMs);
        std::fflush(stdout);
    }
    std::printf("\n");
    std::fflush(stdout);
    return true;
}
// One open by the file dialog as a user opens a file (Ctrl+O, its name
// typed, Return), measured into figure (pinged by probe where given); an
// error's text, else an empty one.
QString OpenByTheDialog(
    BenchProgram::StagedProgram& program, const QString& file, const QString& probe, BenchProgram::Figure& figure)
{
    bool dialog = false;
    figure = program.Measure(
        [&] {
            program.ActivateMainWindow();
            program.Keys({QStringLiteral("ctrl+o")});
            dialog = program.FocusWindowNamed(QStringLiteral("Open project or venue"));
            if (!dialog)
                return;
            program.Keys({QStringLiteral("ctrl+a")});
            program.Type(file);
            program.Keys({QStringLiteral("Return")});
            // A venue whose elements share one name is read with the names
            // made unique, which the program asks about first: answered as a
            // user goes on, by OK.
            if (program.FocusWindowNamed(QStringLiteral("Project validation warning"),
                    [&] { return program.WindowTitled(QFileInfo(file).fileName()); }))
                program.Keys({QStringLiteral("Return")});
        },
        probe);
    if (!dialog)
        return QStringLiteral("the staged program showed no file dialog");
    if (!program.WindowTitled(QFileInfo(file).fileName()))
        return QStringLiteral("the staged program's window does not name %1").arg(QFileInfo(file).fileName());
    return QString();
}
// Shows the staged program's page of the View menu's key and keeps the
// screen in file once the window is idle; nothing without a file.
void ShootPage(BenchProgram::StagedProgram& program, const QString& key, const QString& file)
{
    if (file.isEmpty())
        return;
    program.ActivateMainWindow();
    program.Keys({QStringLiteral("alt+v"), key});
    (void)program.Measure({});
    (void)QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}
// The staged program, started on the example "Arena" as a user starts it,
// opens the file as a user does (Ctrl+O, its name typed into the file
// dialog, Return): the longest run of its GUI thread without a pause from
// the Return until the window is idle (the dialog's closing, the read and
// the views' work after it), that thread's time meanwhile, and the longest
// the window took to answer a _NET_WM_PING (bench_pingprobe, where built).
bool PrintStagedOpen(const QString& home, const QString& arena, const QString& file, const QString& what, int repeats)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    const bool pinged = QFileInfo::exists(probe);
    std::printf("  staged program opens %s (Ctrl+O): longest run without a pause (ms, of the GUI thread's ms%s)",
        qPrintable(what), pinged ? ", longest answer to a ping ms" : "");
    for (int repeat = 0; repeat < repeats; ++repeat)
    {
        BenchProgram::StagedProgram program(home);
        QString error = program.Start(arena, /*logGeometry=*/false);
        BenchProgram::Figure figure;
        if (error.isEmpty())
        {
            error = OpenByTheDialog(program, file, pinged ? probe : QString(), figure);
            // The venue page as the open left it, once its views have drawn,
            // and its 3D plot page.
            if (error.isEmpty())
            {
                ShootPage(program, QStringLiteral("v"), qEnvironmentVariable("BENCH_VENUEVIEWS_OPENSHOT"));
                ShootPage(program, QStringLiteral("3"), qEnvironmentVariable("BENCH_VENUEVIEWS_OPENSHOT3D"));
            }
        }
        if (!error.isEmpty())
        {
            std::printf("\n");
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        if (pinged)
            std::printf(",  %4.0f (%5.0f, %4.0f)", figure.longestTurnMs, figure.cpuMs, figure.answerMs);
        else
            std::printf(",  %4.0f (%5.0f)", figure.longestTurnMs, figure.cpuMs);
        std::fflush(stdout);
    }
    std::printf("\n");
    std::fflush(stdout);
    return true;
}
// The staged program, started on bench_project's 1 920-cabinet project as a
// user starts it, opens files over it as a user does (Ctrl+O, the name
// typed into the file dialog, Return), Repeats times each: a fresh copy of
// that project over the one before, and the venue file of N planes over the
// large project (the project opened again after each, over that venue, is
// measured too and printed on a line of its own). For
// each open the longest run of its GUI thread without a pause, that
// thread's time, the longest the window took to answer a ping
// (bench_pingprobe) and whether the title it is left with is marked
// changed; the machine's load beside each series.
bool PrintStagedOpensOverLarge(const QString& home, const QTemporaryDir& folder, const QString& large,
    const QString& venue, const QString& what, int repeats)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    const bool pinged = QFileInfo::exists(probe);
    BenchProgram::StagedProgram program(home);
    const auto copyOf = [&](int number) {
        const QString copy = folder.filePath(QStringLiteral("large-%1.kvpr").arg(number));
        QFile::remove(copy);
        if (!QFile::copy(large, copy))
            return QString();
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return copy;
    };
    QString error = program.Start(copyOf(0), /*logGeometry=*/false);
    std::fprintf(stderr, "staged program %lld\n", static_cast<long long>(program.Pid()));
    int copies = 0;
    const auto open = [&](const QString& file, BenchProgram::Figure& figure) {
        return OpenByTheDialog(program, file, pinged ? probe : QString(), figure);
    };
    const auto marked = [&](const QString& file) {
        return program.WindowTitled(QFileInfo(file).fileName() + QLatin1Char('*'));
    };
    const QString part = qEnvironmentVariable("BENCH_VENUEVIEWS_OVERLARGE");
    // The opens of the large project over the venue file's venue.
    QStringList overVenue;
    // BENCH_VENUEVIEWS_OVERSHOT=<prefix>: the venue page and the 3D plot
    // page once the window is idle after each open of the venue series
    // (<prefix>-venue-venue.png, <prefix>-venue-3d.png after the venue
    // file's, <prefix>-project-venue.png and -3d.png after the project's).
    const auto shoot = [&](const QString& after) {
        const QString prefix = qEnvironmentVariable("BENCH_VENUEVIEWS_OVERSHOT");
        if (prefix.isEmpty())
            return;
        ShootPage(program, QStringLiteral("v"), QStringLiteral("%1-%2-venue.png").arg(prefix, after));
        ShootPage(program, QStringLiteral("3"), QStringLiteral("%1-%2-3d.png").arg(prefix, after));
    };
    for (const bool venueOpens : {false, true})
    {
        if (!error.isEmpty())
            break;
        if (part == QLatin1String(venueOpens ? "project" : "venue"))
            continue;
        std::printf("  staged program on the large project opens %s over it (Ctrl+O), %d times: longest run without "
                    "a pause (ms, of the GUI thread's ms%s; * the title left marked), load %s",
            venueOpens ? qPrintable(what) : "a copy of it", repeats, pinged ? ", longest answer to a ping ms" : "",
            qPrintable(BenchProgram::LoadText()));
        for (int repeat = 0; repeat < repeats && error.isEmpty(); ++repeat)
        {
            const QString file = venueOpens ? venue : copyOf(++copies);
            BenchProgram::Figure figure;
            error = open(file, figure);
            if (!error.isEmpty())
                break;
            const char* mark = marked(file) ? "*" : "";
            if (pinged)
                std::printf(",  %4.0f (%5.0f, %4.0f)%s", figure.longestTurnMs, figure.cpuMs, figure.answerMs, mark);
            else
                std::printf(",  %4.0f (%5.0f)%s", figure.longestTurnMs, figure.cpuMs, mark);
            std::fflush(stdout);
            // The next venue file opens over the large project again: that
            // open, over the venue, is measured too.
            if (venueOpens)
            {
                shoot(QStringLiteral("venue"));
                BenchProgram::Figure back;
                const QString copy = copyOf(++copies);
                error = open(copy, back);
                if (error.isEmpty())
                    overVenue.append(pinged ? QString::asprintf(",  %4.0f (%5.0f, %4.0f)%s", back.longestTurnMs,
                                         back.cpuMs, back.answerMs, marked(copy) ? "*" : "")
                                            : QString::asprintf(",  %4.0f (%5.0f)%s", back.longestTurnMs, back.cpuMs,
                                                marked(copy) ? "*" : ""));
                shoot(QStringLiteral("project"));
            }
        }
        std::printf(", load %s\n", qPrintable(BenchProgram::LoadText()));
        if (venueOpens && !overVenue.isEmpty())
            std::printf("  then a copy of the large project over that venue, each time%s, load %s\n",
                qPrintable(overVenue.join(QString())), qPrintable(BenchProgram::LoadText()));
        std::fflush(stdout);
    }
    if (!error.isEmpty())
    {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}
// The staged program, started on a project of N planes and shown its venue
// page, imports the venue file of N planes over them as a user does (File >
// Import > Import venue, its name typed into the file dialog, Return): the
// longest run of its GUI thread without a pause from the Return until the
// window is idle, that thread's time meanwhile, and the longest the window
// took to answer a _NET_WM_PING sent every few ms (bench_pingprobe), which
// Qt answers where it takes input, the progress window's event processing
// among it.
bool PrintStagedImport(const QString& home, const QString& project, const QString& venue, const QString& what,
    int repeats, bool boxExpected = false, bool then3dPlot = false)
{
    const QString probe = QStringLiteral(BENCH_PINGPROBE_PROGRAM);
    if (!QFileInfo::exists(probe))
    {
        std::printf("  staged program: no bench_pingprobe (Xlib's headers missing?), no import\n");
        return true;
    }
    std::printf("  staged program imports %s over its own (File > Import): longest run without a pause (ms, of the "
                "GUI thread's ms, longest answer to a ping ms)",
        qPrintable(what));
    for (int repeat = 0; repeat < repeats; ++repeat)
    {
        BenchProgram::StagedProgram program(home);
        QString error = program.Start(project, /*logGeometry=*/false);
        BenchProgram::Figure figure;
        if (error.isEmpty())
        {
            program.ActivateMainWindow();
            program.Keys({QStringLiteral("alt+v"), QStringLiteral("v")});
            (void)program.Measure({});
            program.FindWindowAgain();
            bool dialog = false;
            figure = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("alt+f"), QStringLiteral("i"), QStringLiteral("i")});
                    dialog = program.FocusWindowNamed(QStringLiteral("Import venue"));
                    if (!dialog)
                        return;
                    program.Keys({QStringLiteral("ctrl+a")});
                    program.Type(venue);
                    program.Keys({QStringLiteral("Return")});
                },
                probe);
            // A box the import shows (a text it cut, a file it refused)
            // is closed as a user closes it.
            if (dialog && boxExpected && !program.FocusIsOnWindowTitled(QFileInfo(project).fileName()))
            {
                if (qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_BOXSHOT"))
                    (void)QProcess::execute(QStringLiteral("import"),
                        {QStringLiteral("-window"), QStringLiteral("root"),
                            qEnvironmentVariable("BENCH_VENUEVIEWS_BOXSHOT")});
                program.Keys({QStringLiteral("Return")});
                (void)program.Measure({});
            }
            if (!dialog)
                error = QStringLiteral("the staged program showed no file dialog");
            // The progress window, closed, gave the keyboard back.
            else if (!program.FocusIsOnWindowTitled(QFileInfo(project).fileName()))
                error = QStringLiteral("the keyboard is not back in the staged program's main window");
            if (qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_SHOT"))
                (void)QProcess::execute(QStringLiteral("import"),
                    {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("BENCH_VENUEVIEWS_SHOT")});
        }
        // The 3D plot page's first visit once the window is idle after it.
        BenchProgram::Figure plot;
        if (error.isEmpty() && then3dPlot)
        {
            plot = program.Measure(
                [&] {
                    program.ActivateMainWindow();
                    program.Keys({QStringLiteral("alt+v"), QStringLiteral("3")});
                },
                probe);
        }
        if (!error.isEmpty())
        {
            std::printf("\n");
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        std::printf(",  %4.0f (%5.0f, %4.0f)", figure.longestTurnMs, figure.cpuMs, figure.answerMs);
        if (then3dPlot)
            std::printf(" 3D plot after it: answer %4.0f ms", plot.answerMs);
        std::fflush(stdout);
    }
    std::printf("\n");
    std::fflush(stdout);
    return true;
}
// A copy of the venue file at source with its comment replaced by comment
// and, where given, an internal subset of the document type declaring
// entities; the name of the first element replaced by name where given.
bool WriteVenueText(const QString& source, const QString& target, const QByteArray& subset, const QByteArray& comment,
    const QByteArray& name = QByteArray())
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray content = in.readAll();
    const int doctype = content.indexOf("<!DOCTYPE Trevalo>");
    if (doctype < 0)
        return false;
    if (!subset.isEmpty())
        content.replace(doctype, 18, "<!DOCTYPE Trevalo [" + subset + "]>");
    const int venue = content.indexOf("<Venue ");
    const int venueEnd = content.indexOf('>', venue);
    const int commentStart = content.indexOf("<Comments", venueEnd);
    const int commentEnd = content.indexOf("</Comments>", commentStart);
    if (commentStart >= 0 && commentEnd >= 0)
        content.remove(commentStart, commentEnd + 11 - commentStart);
    else if (commentStart >= 0)
        content.remove(commentStart, content.indexOf("/>", commentStart) + 2 - commentStart);
    content.insert(venueEnd + 1, "<Comments>" + comment + "</Comments>");
    if (!name.isEmpty())
    {
        const int at = content.indexOf("Name=\"", venueEnd);
        if (at < 0)
            return false;
        content.replace(at + 6, content.indexOf('"', at + 6) - at - 6, name);
    }
    return out.write(content) == content.size();
}

// A copy of the project at source with statement run on it.
bool WriteProjectText(const QString& source, const QString& target, const QString& statement, const QVariant& value)
{
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool done = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchtexts"));
        database.setDatabaseName(target);
        if (database.open())
        {
            QSqlQuery query(database);
            done = query.prepare(statement);
            if (value.isValid())
                query.addBindValue(value);
            done = done && query.exec() && query.numRowsAffected() > 0;
            if (!done)
                std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchtexts"));
    return done;
}

// The hostile texts (BENCH_VENUEVIEWS_ONLY=texts): each read as a user
// reads it, the venue page or the rigging plot page shown.
int MeasureTexts(Application& application, QMainWindow* window, const QTemporaryDir& folder, int repeats)
{
    const QString arena = BenchProgram::CopyExample(folder, QStringLiteral("Arena.kvpr"));
    const QString exported = folder.filePath(QStringLiteral("arena.kvjxv"));
    if (arena.isEmpty() || !Check(application.LoadProject(arena, false)) || !application.ExportVenue(exported))
    {
        std::fprintf(stderr, "no venue of Arena to start from\n");
        return 1;
    }
    const QByteArray entity = "<!ENTITY c \"" + QByteArray("abcdefghij").repeated(400) + "\">";
    const auto references = [](int count) { return QByteArray("&c;").repeated(count); };
    struct Case
    {
        const char* name;
        const char* what;
        bool project;
        const char* page;
    };
    const qint64 blob = qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_BLOB")
        ? qEnvironmentVariable("BENCH_VENUEVIEWS_BLOB").toLongLong()
        : qint64(600000000);
    const Case cases[] = {
        {"comment1mb", "venue file, a comment of 1 MB on one line", false, "on_actionVenueView_triggered"},
        {"entity2500", "venue file, a comment of 2 500 references to a 4 000-character entity (13 KB)", false,
            "on_actionVenueView_triggered"},
        {"entity25000", "venue file, a comment of 25 000 references (81 KB)", false, "on_actionVenueView_triggered"},
        {"entity250000", "venue file, a comment of 250 000 references (756 KB)", false, "on_actionVenueView_triggered"},
        {"name25000", "venue file, an element's name of 25 000 references", false, "on_actionVenueView_triggered"},
        {"venuecomment", "project, its venue comment 1 MB", true, "on_actionVenueView_triggered"},
        {"riggingcomment", "project, its rigging comment 1 MB", true, "on_actionRiggingPlotView_triggered"},
        {"airabsorption", "project, its AirAbsorption setting a blob", true, "on_actionVenueView_triggered"},
    };
    const QString only = qEnvironmentVariable("BENCH_VENUEVIEWS_TEXT");
    const QByteArray megabyte = QByteArray("abcdefghij").repeated(100000);
    for (const Case& item : cases)
    {
        const QString name = QString::fromLatin1(item.name);
        if (!only.isEmpty() && only != name)
            continue;
        const QString path =
            folder.filePath(name + (item.project ? QStringLiteral(".kvpr") : QStringLiteral(".kvjxv")));
        bool written = false;
        if (name == QLatin1String("comment1mb"))
            written = WriteVenueText(exported, path, {}, megabyte);
        else if (name == QLatin1String("entity2500"))
            written = WriteVenueText(exported, path, entity, references(2500));
        else if (name == QLatin1String("entity25000"))
            written = WriteVenueText(exported, path, entity, references(25000));
        else if (name == QLatin1String("entity250000"))
            written = WriteVenueText(exported, path, entity, references(250000));
        else if (name == QLatin1String("name25000"))
            written = WriteVenueText(exported, path, entity, "short", references(25000));
        else if (name == QLatin1String("venuecomment"))
            written = WriteProjectText(arena, path,
                QStringLiteral("UPDATE ViewProperties SET Comment = ? WHERE Type = 9"), QString::fromLatin1(megabyte));
        else if (name == QLatin1String("riggingcomment"))
            written = WriteProjectText(arena, path,
                QStringLiteral("UPDATE ViewProperties SET Comment = ? WHERE Type = 3"), QString::fromLatin1(megabyte));
        else if (name == QLatin1String("airabsorption"))
            written = WriteProjectText(arena, path,
                QStringLiteral("UPDATE ProjectSettings SET Value = zeroblob(%1) WHERE Name = 'AirAbsorption'")
                    .arg(blob),
                {});
        if (!written)
        {
            std::fprintf(stderr, "%s: not written\n", item.name);
            return 1;
        }
        std::printf("  %s, %lld bytes:\n", item.what, static_cast<long long>(QFileInfo(path).size()));
        std::vector<Turns> read;
        std::vector<Turns> shown;
        for (int repeat = 0; repeat < repeats; ++repeat)
        {
            application.CloseProject();
            QMetaObject::invokeMethod(window, "on_actionHomeView_triggered");
            LongestTurns([&] { Check(application.NewProject()); });
            if (item.project)
            {
                read.push_back(LongestTurns([&] { Check(application.LoadProject(path, false)); }));
                shown.push_back(LongestTurns([&] { QMetaObject::invokeMethod(window, item.page); }));
            }
            else
            {
                LongestTurns([&] { QMetaObject::invokeMethod(window, item.page); });
                read.push_back(LongestTurns([&] { Check(application.ImportVenue(path, false)); }));
            }
        }
        Print(item.project ? "    opened" : "    imported", 0, read);
        if (!shown.empty())
            Print("    its page's first visit", 0, shown);
        // The staged program imports the venue file over Arena on its venue
        // page as a user does.
        if (!item.project && qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_STAGED"))
        {
            QTemporaryDir home;
            if (!PrintStagedImport(
                    home.path(), arena, path, QString::fromLatin1(item.what), repeats, /*boxExpected=*/true))
                return 1;
        }
    }
    std::printf("load %s\n", qPrintable(BenchProgram::LoadText()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {2000, 8000};
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    if (!window)
    {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    QTemporaryDir folder;
    const int repeats = qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_REPEATS")
        ? std::max(1, qEnvironmentVariableIntValue("BENCH_VENUEVIEWS_REPEATS"))
        : Repeats;
    const QString only = qEnvironmentVariable("BENCH_VENUEVIEWS_ONLY");
    if (only == QLatin1String("texts"))
    {
        window->resize(1600, 1000);
        window->show();
        std::printf("bench_venueviews: texts, window %d x %d, load %s\n", window->width(), window->height(),
            qPrintable(BenchProgram::LoadText()));
        return MeasureTexts(application, window, folder, repeats);
    }
    const int smallest = *std::min_element(sizes.begin(), sizes.end());
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    // bench_venue doubles its count from the smallest.
    // The opens over the large project take planes of names of their own:
    // one name is read with the names made unique, a change the next open
    // asks to save.
    const bool ownNames = only == QLatin1String("programoverlarge");
    if (!WriteFiles(folder, smallest, largest, ownNames ? QStringLiteral("own") : QStringLiteral("one")))
    {
        std::fprintf(stderr, "bench_venue did not write its files\n");
        return 1;
    }
    window->resize(1600, 1000);
    window->show();
    QMetaObject::invokeMethod(window, "on_actionVenueView_triggered");
    std::printf("bench_venueviews: venue page, window %d x %d, load %s\n", window->width(), window->height(),
        qPrintable(BenchProgram::LoadText()));
    if (only == QLatin1String("programoverlarge"))
    {
        const QString large = BenchProgram::WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
        if (large.isEmpty())
        {
            std::fprintf(stderr, "bench_project did not write the large project\n");
            return 1;
        }
        QTemporaryDir home;
        const QString arena = BenchProgram::CopyExample(folder, QStringLiteral("Arena.kvpr"));
        // A first start fills the home's caches, as a user's earlier ones.
        if (arena.isEmpty() || !PrintStagedProgram(home.path(), arena, QStringLiteral("Arena, its first start"), 1))
            return 1;
        const int opens = qEnvironmentVariableIsSet("BENCH_VENUEVIEWS_REPEATS") ? repeats : 5;
        for (const int planes : sizes)
        {
            const QString venue = QDir(folder.path()).filePath(QStringLiteral("venue-%1-own.kvjxv").arg(planes));
            if (!PrintStagedOpensOverLarge(
                    home.path(), folder, large, venue, QStringLiteral("a venue file of %1 planes").arg(planes), opens))
                return 1;
        }
        std::printf("load %s\n", qPrintable(BenchProgram::LoadText()));
        return 0;
    }
    const bool plotAfterImport = only == QLatin1String("program3d");
    const bool inWindow = only != QLatin1String("program") && only != QLatin1String("programimport")
        && only != QLatin1String("programopen") && !plotAfterImport;
    const bool inProgram = only.isEmpty() || only == QLatin1String("program");
    const bool importInProgram = inProgram || only == QLatin1String("programimport");
    const bool openInProgram = inProgram || only == QLatin1String("programopen");
    // The staged program's home, as a user's after earlier starts: a first
    // start on the example fills its caches, and the example's figures are
    // those of a project without a large venue.
    QTemporaryDir home;
    QString arenaCopy;
    // BENCH_VENUEVIEWS_3DPROJECT=large: the 3D plot's visit after an
    // import into bench_project's 1 920-cabinet project instead of Arena.
    const bool plotOnLarge = qEnvironmentVariable("BENCH_VENUEVIEWS_3DPROJECT") == QLatin1String("large");
    if (plotAfterImport)
        arenaCopy = plotOnLarge ? BenchProgram::WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM))
                                : BenchProgram::CopyExample(folder, QStringLiteral("Arena.kvpr"));
    if (openInProgram)
    {
        const QString arena = BenchProgram::CopyExample(folder, QStringLiteral("Arena.kvpr"));
        arenaCopy = arena;
        if (arena.isEmpty())
        {
            std::fprintf(stderr, "no example project Arena.kvpr in %s\n", TREVALO_EXAMPLE_PROJECTS);
            return 1;
        }
        if (!PrintStagedProgram(home.path(), arena, QStringLiteral("Arena, its first start"), 1)
            || (inProgram && !PrintStagedProgram(home.path(), arena, QStringLiteral("Arena"), repeats)))
            return 1;
    }
    for (const int planes : sizes)
    {
        const QString base = QDir(folder.path()).filePath(QStringLiteral("venue-%1-one").arg(planes));
        const QString project = base + QStringLiteral(".kvpr");
        const QString venue = base + QStringLiteral(".kvjxv");
        if (!QFile::exists(project) || !QFile::exists(venue))
        {
            std::fprintf(stderr, "no files of %d planes (bench_venue doubles from the smallest size)\n", planes);
            return 1;
        }
        std::vector<Turns> opened;
        std::vector<Turns> imported;
        std::vector<Turns> replaced;
        qint64 removedAlone = 0;
        std::vector<Turns> venueOpened;
        // Each starts from a new project: the clearing of the venue before
        // is not the step's.
        const auto fresh = [&] {
            application.CloseProject();
            LongestTurns([&] { Check(application.NewProject()); });
        };
        for (int repeat = 0; inWindow && repeat < repeats; ++repeat)
        {
            if (only != QLatin1String("import"))
            {
                fresh();
                opened.push_back(LongestTurns([&] { Check(application.LoadProject(project, false)); }));
            }
            if (only != QLatin1String("project"))
            {
                fresh();
                imported.push_back(LongestTurns([&] { Check(application.ImportVenue(venue, false)); }));
                const qint64 removalsBefore = AbstractRoomObjectItem::RemovalsOneByOne();
                replaced.push_back(LongestTurns([&] { Check(application.ImportVenue(venue, false)); }));
                removedAlone += AbstractRoomObjectItem::RemovalsOneByOne() - removalsBefore;
                // File > Open takes a venue file too: it reads as a project.
                fresh();
                venueOpened.push_back(LongestTurns([&] { Check(application.LoadProject(venue, false)); }));
            }
        }
        if (!opened.empty())
            Print("project file", planes, opened);
        if (!imported.empty())
            Print("venue file imported", planes, imported);
        if (!replaced.empty())
        {
            Print("venue file imported over its own", planes, replaced);
            std::printf(
                "    items released one by one in those replacements: %lld\n", static_cast<long long>(removedAlone));
        }
        if (!venueOpened.empty())
            Print("venue file opened", planes, venueOpened);
        if (plotAfterImport
            && !PrintStagedImport(home.path(), arenaCopy, venue,
                QStringLiteral("a venue file of %1 planes into %2")
                    .arg(planes)
                    .arg(plotOnLarge ? QStringLiteral("the 1 920-cabinet project") : QStringLiteral("Arena")),
                repeats, false, true))
            return 1;
        if (importInProgram
            && !PrintStagedImport(
                home.path(), project, venue, QStringLiteral("a venue file of %1 planes").arg(planes), repeats))
            return 1;
        if (inProgram
            && !PrintStagedProgram(home.path(), project, QStringLiteral("a project of %1 planes").arg(planes), repeats))
            return 1;
        if (openInProgram
            && (!PrintStagedOpen(
                    home.path(), arenaCopy, project, QStringLiteral("a project of %1 planes").arg(planes), repeats)
                || !PrintStagedOpen(
                    home.path(), arenaCopy, venue, QStringLiteral("a venue file of %1 planes").arg(planes), repeats)))
            return 1;
    }
    if (inWindow && only != QLatin1String("project"))
    {
        // Far past the bound, over the largest venue.
        const QString largestVenue = QDir(folder.path()).filePath(QStringLiteral("venue-%1-one.kvjxv").arg(largest));
        constexpr int farPast = 100000;
        const QString huge = QDir(folder.path()).filePath(QStringLiteral("venue-100000.kvjxv"));
        {
            QFile source(largestVenue);
            QFile target(huge);
            if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            // The largest file's planes, repeated to 100 000.
            const QByteArray content = source.readAll();
            const int first = content.indexOf("<RoomObject");
            const int end = content.lastIndexOf("</Venue>");
            const QByteArray planes = content.mid(first, end - first);
            target.write(content.left(first));
            for (int written = 0; written < farPast; written += largest)
                target.write(planes);
            target.write(content.mid(end));
        }
        std::vector<Turns> refused;
        int kept = 0;
        for (int repeat = 0; repeat < repeats; ++repeat)
        {
            application.CloseProject();
            LongestTurns([&] { Check(application.NewProject()); });
            // Its work left to later turns is over before the refusal.
            LongestTurns([&] { Check(application.ImportVenue(largestVenue, false)); });
            // The refusal is the figure; its message is the program's.
            refused.push_back(LongestTurns([&] { (void)application.ImportVenue(huge, false); }));
            kept = application.GetProject()->GetVenueManager()->GetRoomObjectCount(false);
        }
        std::printf("  100 000 planes over %d (refused, %d elements kept)", largest, kept);
        Print("", farPast, refused);
    }
    std::printf("load %s\n", qPrintable(BenchProgram::LoadText()));
    return 0;
}
