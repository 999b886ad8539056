#pragma once

// What the GUI benchmarks share: the GUI thread's time, the machine's load,
// when a thread's work counts as over, and the staged program started as a
// user starts it, its GUI thread sampled from outside.

#include "BenchMachine.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace BenchProgram
{

// The time without an event after which the window counts as idle.
constexpr int SettleMs = 400;
// The longest a switch may take before the bench stops waiting.
constexpr int LimitMs = 30000;
// How often the GUI thread's time is looked at, and what counts as work in
// such a step.
constexpr int CheckMs = 20;
constexpr double BusyMs = 2.0;

using BenchMachine::LoadText;
using BenchMachine::ThreadCpuMs;

struct Figure
{
    double cpuMs = 0;
    double firstPaintMs = 0;
    double paintMs = 0;
    double longestTurnMs = 0;
    // The most of the GUI thread's time between two looks of the bench's
    // timer: about the longest turn's own work, which a loaded machine does
    // not lengthen as it does the wall time.
    double longestTurnCpuMs = 0;
    // The GUI thread's time in the switch's own turn.
    double ownTurnCpuMs = 0;
    // The staged program's: the wall time from the click to the end of the
    // work it set off, and the longest the window took to answer a ping
    // meanwhile (negative when not probed).
    double workEndMs = 0;
    double answerMs = -1;
};

inline double MonotonicS()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Decides from a thread's time, looked at every CheckMs, when the work it
// was given is over: once no look in SettleMs saw more than BusyMs of it
// (or at LimitMs). What the thread spent in that idle time is not the
// work's.
struct IdleWatch
{
    qint64 start;
    qint64 lastBusy;
    double lastCpu;
    double idleCpu = 0;

    IdleWatch(qint64 now, double cpu) : start(now), lastBusy(now), lastCpu(cpu) {}

    // One look, at now (ms) with the thread's time cpu (ms); true once the
    // work is over.
    bool Check(qint64 now, double cpu)
    {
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
        return now - lastBusy >= SettleMs || now - start > LimitMs;
    }

    double WorkMs(double cpuStart) const { return lastCpu - idleCpu - cpuStart; }
};

// A copy of the staged example project of that name in folder, which the
// user may write; an empty name when there is none.
inline QString CopyExample(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QDirIterator examples(QStringLiteral(TREVALO_EXAMPLE_PROJECTS), {name}, QDir::Files, QDirIterator::Subdirectories);
    if (!examples.hasNext() || !QFile::copy(examples.next(), path))
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// bench_project's largest pairs project (40 pairs of 24 cabinets, 1 920 in
// all), written by bench_project (its path given) into folder; an empty
// path when it could not be written.
inline QString WriteLargeProject(const QTemporaryDir& folder, const QString& benchProject)
{
    const QString path = folder.filePath(QStringLiteral("pairs-40.kvpr"));
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BENCH_PROJECT_KEEP"), path);
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.setStandardOutputFile(QProcess::nullDevice());
    // One round of the 40 pairs alone, and the smallest XML project.
    writer.start(benchProject,
        {QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("250"), QStringLiteral("40"),
            QStringLiteral("250")});
    if (!writer.waitForFinished(600000) || writer.exitCode() != 0 || !QFile::exists(path))
        return QString();
    return path;
}

// bench_venue's venue files (and projects) of planes of one name (series
// "one") or of names of their own ("own"), from smallest to largest planes,
// the count doubling, written by bench_venue (its path given) into folder
// as venue-<count>-<series>.kvjxv and .kvpr; false when they could not be
// written.
inline bool WriteVenueFiles(
    const QTemporaryDir& folder, const QString& benchVenue, int smallest, int largest, const QString& series)
{
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BENCH_VENUE_KEEP"), folder.path());
    environment.insert(QStringLiteral("BENCH_VENUE_SERIES"), series);
    writer.setProcessEnvironment(environment);
    writer.setStandardOutputFile(QProcess::nullDevice());
    writer.start(benchVenue, {QString::number(largest), QString::number(smallest)});
    return writer.waitForFinished(1200000) && writer.exitCode() == 0;
}

// The venue file of that many planes of names of their own that
// WriteVenueFiles writes, written into folder; an empty path when it
// could not be.
inline QString WriteVenueFile(const QTemporaryDir& folder, const QString& benchVenue, int planes)
{
    const QString series = QStringLiteral("own");
    const QString path = folder.filePath(QStringLiteral("venue-%1-%2.kvjxv").arg(planes).arg(series));
    return WriteVenueFiles(folder, benchVenue, planes, planes, series) && QFile::exists(path) ? path : QString();
}

// ---- The staged program as a user starts it --------------------------------

// How often the staged program's GUI thread is looked at, and how often it
// is sent a ping when its answer is measured.
constexpr int SampleMs = 5;
constexpr int PingMs = 10;
// The longest its start, with the project, may take.
constexpr int StartLimitMs = 300000;
// A stretch without a pause goes on while the thread's time since its
// beginning keeps up with this share of the wall time, give or take
// StretchSlackMs: the kernel counts a running thread's time at its clock's
// ticks (4 ms or 10 ms), so a single sample may see none of it.
constexpr double RunningShare = 0.9;
constexpr double StretchSlackMs = 10.0;

// One run of an outside tool; its standard output, or a null string when it
// failed.
inline QString Tool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QString();
    const QString output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return output.isNull() ? QStringLiteral("") : output;
}

class StagedProgram
{
public:
    // home: the folder the program takes for its home, its settings and
    // caches; a second start in it finds what the first one kept there.
    explicit StagedProgram(const QString& home) : m_home(home) {}
    ~StagedProgram() { Stop(); }

    // Starts the program on the project with a home folder of its own and
    // waits for its window and the end of its start-up; an error's text,
    // else an empty one.
    QString Start(const QString& project, bool logGeometry)
    {
        const QString error = Launch(project, logGeometry);
        if (!error.isEmpty())
            return error;
        QElapsedTimer clock;
        clock.start();
        while (m_window.isEmpty() || !StartedUp())
        {
            if (m_process.state() != QProcess::Running)
                return QStringLiteral("the staged program ended (%1)").arg(m_process.exitCode());
            if (clock.elapsed() > StartLimitMs)
                return QStringLiteral("the staged program's start took longer than %1 s").arg(StartLimitMs / 1000);
            QThread::msleep(50);
            if (m_window.isEmpty())
                m_window = FindWindow();
        }
        return QString();
    }

    // Starts the program on the project as Start does, and samples its GUI
    // thread from the start until the window is idle after its start-up
    // (the project's read and the views' work after it among it) into
    // figure; an error's text, else an empty one.
    QString StartMeasured(const QString& project, Figure& figure)
    {
        const QString error = Launch(project, /*logGeometry=*/false);
        if (!error.isEmpty())
            return error;
        figure = Sample({}, [this] { return StartedUp(); });
        if (!StartedUp())
            return m_process.state() == QProcess::Running
                ? QStringLiteral("the staged program's start took longer than %1 s").arg(LimitMs / 1000)
                : QStringLiteral("the staged program ended (%1)").arg(m_process.exitCode());
        return QString();
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
        {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    qint64 Pid() const { return m_pid; }
    // Whether the program has ended, waiting up to waitMs for it (a quit
    // releases the project after its window is gone).
    bool Ended(int waitMs) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(waitMs); }
    // The program's main window, as xdotool names it (found at the start).
    QString Window() const { return m_window; }

    // The places of the window's page buttons and menus that the program
    // logged last: name -> rectangle in the window.
    std::map<QString, QRect> Places() const
    {
        std::map<QString, QRect> places;
        const QString marker = QStringLiteral("Control geometry: ");
        const QStringList lines = LogText().split(QLatin1Char('\n'));
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        {
            const int at = line->indexOf(marker);
            if (at < 0)
                continue;
            static const QRegularExpression entry(QStringLiteral("(\\S+)=(-?\\d+),(-?\\d+),(\\d+),(\\d+)"));
            auto matches = entry.globalMatch(line->mid(at + marker.size()));
            while (matches.hasNext())
            {
                const QRegularExpressionMatch match = matches.next();
                places[match.captured(1)] = QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt(), match.captured(5).toInt());
            }
            break;
        }
        return places;
    }

    // A click at a point of the window, the pointer then parked where no
    // hover look or tool tip follows it.
    void Click(const QPoint& point, const QPoint& park) const
    {
        (void)Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("--sync"),
            QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1"),
            QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(park.x()),
            QString::number(park.y())}); // a click that failed shows as a switch that took no time
    }

    // A click at point with Shift held, as a selection over a range of a
    // list's rows takes it.
    void ShiftClick(const QPoint& point, const QPoint& park) const
    {
        (void)Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("--sync"),
            QString::number(point.x()), QString::number(point.y()), QStringLiteral("keydown"), QStringLiteral("shift"),
            QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("shift"),
            QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(park.x()),
            QString::number(park.y())}); // a click that failed shows as a selection that took no time
    }

    // A press at from, the pointer drawn over to to and let go there, as a
    // rubber band is drawn; the pointer then parked.
    void Drag(const QPoint& from, const QPoint& to, const QPoint& park) const
    {
        const QPoint middle = (from + to) / 2;
        (void)Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("--sync"),
            QString::number(from.x()), QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
            QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("--sync"),
            QString::number(middle.x()), QString::number(middle.y()), QStringLiteral("mousemove"),
            QStringLiteral("--window"), m_window, QStringLiteral("--sync"), QString::number(to.x()),
            QString::number(to.y()), QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("--window"), m_window, QString::number(park.x()), QString::number(park.y())});
    }

    // Takes the program's window anew: the first page with an OpenGL view
    // that a window shows makes the toolkit create its native window again,
    // under a new id.
    void FindWindowAgain() { m_window = FindWindow(); }

    // Turns the mouse wheel over point by notches (down when positive), as
    // a user scrolls a list.
    void Wheel(const QPoint& point, int notches, const QPoint& park) const
    {
        (void)Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("--sync"),
            QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
            QString::number(std::abs(notches)), notches > 0 ? QStringLiteral("5") : QStringLiteral("4"),
            QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(park.x()),
            QString::number(park.y())});
    }

    // Makes the program's main window the active one, as a click on the
    // empty right end of its menu bar does (the focus alone does not make
    // its shortcuts answer).
    void ActivateMainWindow() const
    {
        const QPoint end(std::max(0, WindowWidth(m_window) - 8), 8);
        Click(end, end);
    }

    // Keys pressed in the focused window, as xdotool names them ("ctrl+o",
    // "Return").
    void Keys(const QStringList& keys) const
    {
        (void)Tool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
    }

    // Text typed into the focused widget.
    void Type(const QString& text) const
    {
        (void)Tool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), text});
    }

    // Waits up to StartLimitMs for a visible window of the program whose
    // title is title, and gives it the focus; false when none came, or when
    // until, where given, held before it came.
    bool FocusWindowNamed(const QString& title, const std::function<bool()>& until = {}) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < StartLimitMs && !(until && until()))
        {
            // The search's name pattern also matches windows named
            // otherwise; each window's own name decides.
            for (const QString& window : VisibleWindows())
            {
                if (WindowName(window) == title)
                    return !Tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).isNull();
            }
            QThread::msleep(20);
        }
        return false;
    }

    // Whether a visible window's title holds the text (the main window's
    // names the open file).
    bool WindowTitled(const QString& text) const
    {
        const QStringList windows = VisibleWindows();
        return std::any_of(windows.begin(), windows.end(),
            [&text](const QString& window) { return WindowName(window).contains(text); });
    }

    // Whether the window that has the keyboard is one of the program's whose
    // title holds the text.
    bool FocusIsOnWindowTitled(const QString& text) const
    {
        const QString focus = Tool({QStringLiteral("getwindowfocus")}).trimmed();
        return !focus.isEmpty() && VisibleWindows().contains(focus) && WindowName(focus).contains(text);
    }

    // The GUI thread's processor time in ms (its main thread's: the
    // thread whose id is the process id); negative when it cannot be read.
    double GuiThreadMs() const
    {
        QFile stat(QStringLiteral("/proc/%1/task/%1/schedstat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1.0;
        return QString::fromLatin1(stat.readAll()).section(QLatin1Char(' '), 0, 0).toDouble() / 1e6;
    }

    // Runs the switch and samples the GUI thread until the program is idle,
    // as Measure does inside the bench's own window. With probe (the path
    // of bench_pingprobe), the window is sent a _NET_WM_PING every PingMs
    // meanwhile, which Qt answers where it takes input: the longest wait
    // for an answer is how long a user's input waited at most.
    Figure Measure(const std::function<void()>& doSwitch, const QString& probe = QString()) const
    {
        (void)Sample({});
        QProcess pinger;
        if (!probe.isEmpty())
        {
            pinger.start(probe, {m_window, QString::number(LimitMs / 1000), QString::number(PingMs)});
            // Its first answered pings, so that it runs before the switch.
            if (pinger.waitForStarted())
                QThread::msleep(100);
        }
        const double markStart = MonotonicS();
        Figure figure = Sample(doSwitch);
        if (qEnvironmentVariableIntValue("BENCH_PAGES_MARKS") != 0)
            std::fprintf(stderr, "mark %.6f %.6f\n", markStart, MonotonicS());
        if (pinger.state() != QProcess::NotRunning)
        {
            pinger.terminate();
            pinger.waitForFinished(10000);
            static const QRegularExpression longest(QStringLiteral("longest (\\d+)"));
            const QRegularExpressionMatch match = longest.match(QString::fromLatin1(pinger.readAllStandardOutput()));
            if (match.hasMatch())
                figure.answerMs = match.captured(1).toDouble();
        }
        return figure;
    }

private:
    QString LogText() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The program's widest visible window.
    QString FindWindow() const
    {
        QString widest;
        int widestWidth = 0;
        for (const QString& window : VisibleWindows())
        {
            // The toolkit's own unnamed windows of the same size (its
            // OpenGL one) answer no ping of the window manager's.
            if (WindowName(window).isEmpty())
                continue;
            const int shown = WindowWidth(window);
            if (shown > widestWidth && shown >= 1000)
            {
                widest = window;
                widestWidth = shown;
            }
        }
        return widest;
    }

    // The program's visible windows.
    QStringList VisibleWindows() const
    {
        // By the process alone: with a name pattern as well, xdotool takes
        // windows that match either (every visible one, the bench's own
        // window of the same size among them, which answers no ping while
        // the bench samples).
        return Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(m_pid)})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static int WindowWidth(const QString& window)
    {
        const QString geometry = Tool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        static const QRegularExpression width(QStringLiteral("WIDTH=(\\d+)"));
        return width.match(geometry).captured(1).toInt();
    }

    static QString WindowName(const QString& window)
    {
        return Tool({QStringLiteral("getwindowname"), window}).trimmed();
    }

    // Starts the program on the project with a home folder of its own; an
    // error's text, else an empty one.
    QString Launch(const QString& project, bool logGeometry)
    {
        const QString settings = m_home.filePath(QStringLiteral("config/Kelvon GmbH"));
        QDir().mkpath(settings);
        QDir().mkpath(m_home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile conf(settings + QStringLiteral("/Trevalo V10.conf"));
        // What a new user has after accepting the licence agreement; the
        // update check, which would go to the network, never runs.
        if (!conf.exists())
        {
            if (!conf.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write %1").arg(conf.fileName());
            conf.write("[EULA]\nEulaAccepted=true\nVenueDatabaseEulaAccepted=true\n\n[WebUpdate]\nWebUpdateMode=0\n");
            conf.close();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (logGeometry)
            environment.insert(QStringLiteral("TREVALO_LOG_CONTROL_GEOMETRY"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_log = m_home.filePath(QStringLiteral("program.log"));
        m_process.setStandardOutputFile(m_log);
        // Line-buffered, so that the start-up's log lines arrive as they
        // are written; stdbuf runs the program in its own process.
        // BENCH_STAGED_PROGRAM names another build's program (an older
        // one's, for a figure before a change).
        const QString staged = qEnvironmentVariableIsSet("BENCH_STAGED_PROGRAM")
            ? qEnvironmentVariable("BENCH_STAGED_PROGRAM")
            : QStringLiteral(TREVALO_STAGE_PROGRAM);
        m_process.start(QStringLiteral("stdbuf"), {QStringLiteral("-oL"), staged, QStringLiteral("-logQt"), project});
        if (!m_process.waitForStarted())
            return QStringLiteral("the staged program did not start: %1").arg(m_process.errorString());
        m_pid = m_process.processId();
        return QString();
    }

    bool StartedUp() const { return LogText().contains(QLatin1String("Start-up: done")); }

    // Without a switch: waits until the program is idle; with until, not
    // before it holds too (or at LimitMs).
    Figure Sample(const std::function<void()>& doSwitch, const std::function<bool()>& until = {}) const
    {
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = GuiThreadMs();
        if (doSwitch)
            doSwitch();
        qint64 lastCheck = clock.elapsed();
        IdleWatch idle(lastCheck, GuiThreadMs());
        idle.start = 0;
        qint64 stretchStart = lastCheck;
        double stretchCpu = idle.lastCpu;
        // The click's own time (xdotool's) is not the program's.
        Figure figure;
        for (;;)
        {
            QThread::msleep(SampleMs);
            const qint64 now = clock.elapsed();
            const double cpu = GuiThreadMs();
            if (cpu < 0)
                break;
            if (cpu - stretchCpu + StretchSlackMs < RunningShare * double(now - stretchStart))
            {
                stretchStart = now;
                stretchCpu = cpu;
            }
            figure.longestTurnMs = std::max(figure.longestTurnMs, cpu - stretchCpu);
            if (now - lastCheck < CheckMs)
                continue;
            lastCheck = now;
            if (idle.Check(now, cpu) && (!until || until() || now > LimitMs))
                break;
        }
        figure.cpuMs = idle.WorkMs(cpuStart);
        figure.workEndMs = double(idle.lastBusy);
        return figure;
    }

    QDir m_home;
    QProcess m_process;
    QString m_log;
    QString m_window;
    qint64 m_pid = 0;
};

} // namespace BenchProgram
