// A quit asked at any moment ends the program: during the start-up's read
// of the project named on the command line, an open, a save, a venue
// import, a deletion of sources, a map of a large venue and a printout.
// Each moment runs in a process of its own (the start-up is the
// application object's constructor, and a process has one), this program
// started again with the moment's name: it starts the application object
// as main does, asks the quit by the quit key in the progress window (or
// by the window's close, where nothing shows progress), and enters the
// event loop as main does. It counts the program's own turns from the
// quit on, and fails once they pass a bound, so that a loop that never
// ends is a failure and not a test that never ends; after the loop it
// releases the application object as main does and counts the blocks of
// levels begun after the quit and the threads left.

#include "ApplicationTestMain.h"
#include "ExampleProjectCopies.h"
#include "../support/PdfPrintServices.h"

#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SplMapping/Controller/QuadRefinement.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QAbstractButton>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace
{
using Box = Trevalo::MessageBoxValues;

// Turns of the event loop a quit may take to end the program, counted from
// the quit: the rest of the command it waited for (an open's read of the
// example project takes some hundreds) and the close.
constexpr int MostTurns = 20000;
// The planes of the large venue: a seeding of 8 000 corners.
constexpr int LargeVenuePlanes = 2000;

// No to the save question, Yes to the others (a deletion's question).
class AnsweringUi : public ApplicationUi
{
public:
    int ShowMessageBox(int, QWidget*, const QString& title, const QString&, int buttons, int defaultButton,
        QStringList*, int*, const QList<int>*) override
    {
        titles << title;
        if (title.contains(QLatin1String("Exit")) && (buttons & Box::No))
            return Box::No;
        return (buttons & Box::Yes) ? Box::Yes : defaultButton;
    }
    QStringList titles;
};

void Fail(const QString& why)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(3);
}

// The names of the process's threads but this one's.
QStringList OtherThreads()
{
    QStringList names;
    const QString self = QString::number(gettid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (task != self && comm.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    names.sort();
    return names;
}

// What the moment's process watches: the first progress window shown gets
// the quit key in its next turn (the moment's command is under way then),
// and from the quit on every turn is counted.
class QuitWatch : public QObject
{
public:
    bool byKey = true;
    // The moment has come: its command runs (progress windows shown before,
    // such as the open that prepares the command's project, are not it).
    bool armed = false;
    bool asked = false;
    int turns = 0;
    qint64 blocksAtQuit = -1;

    // The quit asked now, by the quit key in the progress window or by the
    // window's close.
    void Ask(QWidget* target, bool key)
    {
        if (asked)
            return;
        asked = true;
        blocksAtQuit = QuadRefinement::BlocksBegun();
        auto* counter = new QTimer(QCoreApplication::instance());
        counter->setInterval(0);
        QObject::connect(counter, &QTimer::timeout, counter, [this] {
            if (++turns > MostTurns)
                Fail(QStringLiteral("the program still runs %1 turns after the quit").arg(turns));
        });
        counter->start();
        if (key)
            QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        else
            target->close();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (byKey && armed && !asked && event->type() == QEvent::Show)
        {
            // The program's progress window, or a printout's.
            auto* progress = qobject_cast<QWidget*>(watched);
            if (progress && (qobject_cast<AppProgressDialog*>(watched) || qobject_cast<QProgressDialog*>(watched)))
            {
                QPointer<QWidget> shown(progress);
                QTimer::singleShot(0, progress, [this, shown] {
                    if (shown && shown->isVisible())
                        Ask(shown, true);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QuitWatch* g_watch = nullptr;

// Before the application object's start-up: the watch sees its windows.
void InstallWatch()
{
    if (g_watch)
        QCoreApplication::instance()->installEventFilter(g_watch);
}

MainWindow* WindowOf(Application& application)
{
    return qobject_cast<MainWindow*>(application.GetMainWindow());
}

// Starts the moment's command in the loop's first turn.
void StartCommand(const QString& moment, Application& application, const QTemporaryDir& folder, const QString& project,
    TestSupport::PdfPrintServices*& printServices)
{
    MainWindow* window = WindowOf(application);
    if (!window)
        Fail(QStringLiteral("no main window"));
    if (g_watch->asked)
        Fail(QStringLiteral("a quit was asked before the moment %1").arg(moment));
    g_watch->armed = true;
    // A moment that never comes (no progress window, no map) fails too.
    auto* waiting = new QTimer(window);
    waiting->setInterval(0);
    QObject::connect(waiting, &QTimer::timeout, waiting, [waiting, moment] {
        static int turns = 0;
        if (g_watch->asked)
            waiting->stop();
        else if (++turns > 250 * MostTurns)
            Fail(QStringLiteral("no quit asked in %1 turns: the moment %2 never came").arg(turns).arg(moment));
    });
    waiting->start();
    if (moment == QLatin1String("open"))
    {
        (void)application.LoadProject(project, false); // the quit is what counts
    }
    else if (moment == QLatin1String("save"))
    {
        (void)application.SaveProject(folder.filePath(QStringLiteral("Saved.kvpr")));
    }
    else if (moment == QLatin1String("import"))
    {
        const QString venue = folder.filePath(QStringLiteral("Arena.kvve"));
        (void)application.ImportVenue(venue, false);
    }
    else if (moment == QLatin1String("deletion"))
    {
        SourceGroupsManager* groups = application.GetProject()->GetSourceGroupsManager();
        groups->SetSelectedSources(groups->GetSourceGroups(true, true, true, true));
        window->GetActionDeleteSelectedSources()->trigger();
    }
    else if (moment == QLatin1String("printout"))
    {
        auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        pages->setCurrentIndex(int(ApplicationExtended_Interface::ViewSources));
        SourceGroupsManager* groups = application.GetProject()->GetSourceGroupsManager();
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(true, true, true, true))
        {
            if (group->GetType() == Trevalo::SourceGroupMainArray)
            {
                groups->SetSelectedSources({group});
                break;
            }
        }
        printServices = new TestSupport::PdfPrintServices(&application, window);
        printServices->pdf = folder.filePath(QStringLiteral("Printout.pdf"));
        window->SetCommandServices(printServices);
        if (!QMetaObject::invokeMethod(window, "on_actionPrintMainArrayFullscreen_triggered"))
            Fail(QStringLiteral("no main-array printout"));
    }
    else if (moment == QLatin1String("map"))
    {
        VenueManager* venue = application.GetProject()->GetVenueManager();
        // The pages are not told of each plane (they would draw each): the
        // map reads the venue's planes when it starts.
        const QSignalBlocker quiet(venue);
        for (int i = 0; i < LargeVenuePlanes; ++i)
        {
            const double x = 3.0 * (i % 50);
            const double y = 3.0 * (i / 50);
            auto* plane = new TrapezoidalPlane(&application, application.GetProject()->GetProjectServiceProvider());
            plane->SetName(QStringLiteral("Plane %1").arg(i));
            plane->SetPoints({Point(x, y + 2, 0), Point(x + 2, y + 2, 0), Point(x + 2, y, 0), Point(x, y, 0)});
            plane->SetTransparent(false);
            venue->AddRoomObject(plane);
        }
        // Every plane hides paths: each level's sum looks at all of them,
        // so that the seeding of the corners is long work.
        venue->UpdateTransparencyMode();
        if (venue->GetNonTransparentListeningPlanes().size() < LargeVenuePlanes)
            Fail(QStringLiteral("%1 planes hide paths").arg(venue->GetNonTransparentListeningPlanes().size()));
        auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        pages->setCurrentIndex(int(ApplicationExtended_Interface::View3dPlot));
        auto* recalculate = window->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotRecalculate"));
        if (!recalculate)
            Fail(QStringLiteral("no Recalculate button"));
        const qint64 before = QuadRefinement::BlocksBegun();
        if (!recalculate->isEnabled() || venue->GetListeningPlanes().size() < LargeVenuePlanes)
            Fail(QStringLiteral("Recalculate %1, %2 listening planes")
                     .arg(recalculate->isEnabled() ? "enabled" : "disabled")
                     .arg(venue->GetListeningPlanes().size()));
        recalculate->click();
        // The quit once the map computes, in a turn of the loop.
        auto* poll = new QTimer(window);
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, before, window] {
            if (QuadRefinement::BlocksBegun() == before)
                return;
            poll->stop();
            g_watch->Ask(window, false);
        });
        poll->start();
    }
    else
    {
        Fail(QStringLiteral("no moment %1").arg(moment));
    }
}

// The moment's process: the program's start and end as main has them.
int RunMoment(int argc, char** argv, const QString& moment)
{
    (void)TestSupport::SettleStart(argc, argv);
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("no temporary folder"));
    const QString project = TestSupport::CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
    QuitWatch watch;
    // The map's quit is the window's close, once the map computes.
    watch.byKey = moment != QLatin1String("map");
    watch.armed = moment == QLatin1String("startup");
    g_watch = &watch;
    qAddPreRoutine(InstallWatch);
    AnsweringUi ui;
    QByteArray program(argv[0]);
    QByteArray named = project.toLocal8Bit();
    const bool atStart = moment == QLatin1String("startup");
    char* arguments[] = {program.data(), atStart ? named.data() : nullptr, nullptr};
    int count = atStart ? 2 : 1;
    auto* application = new Application(count, arguments);
    if (!application->IsAppInitOk())
        Fail(QStringLiteral("the start-up failed"));
    if (atStart && !watch.asked)
        Fail(QStringLiteral("the start-up's read showed no progress window"));
    TestSupport::PdfPrintServices* printServices = nullptr;
    if (!atStart)
    {
        if (!application->LoadProject(project, false).IsSuccess())
            Fail(QStringLiteral("Arena did not open"));
        if (moment == QLatin1String("import")
            && !application->ExportVenue(folder.filePath(QStringLiteral("Arena.kvve"))))
            Fail(QStringLiteral("the venue was not exported"));
        application->SetChanged(false);
        QTimer::singleShot(0, application, [&] { StartCommand(moment, *application, folder, project, printServices); });
    }
    const int result = application->Run();
    if (!watch.asked)
        Fail(QStringLiteral("the loop ended without a quit"));
    const int turns = watch.turns;
    delete application;
    const qint64 blocksAfter = QuadRefinement::BlocksBegun() - watch.blocksAtQuit;
    const QStringList threads = OtherThreads();
    std::printf("moment %s: loop %d, %d turns after the quit, %lld blocks begun after it, pool of %d, threads left: "
                "%s\n",
        qPrintable(moment), result, turns, static_cast<long long>(blocksAfter), CalculationPool().maxThreadCount(),
        qPrintable(threads.join(QStringLiteral(", "))));
    std::fflush(stdout);
    if (result != 0)
        Fail(QStringLiteral("the loop ended with %1").arg(result));
    // Nothing of the program's runs on its pools once it is released (the
    // threads left are idle ones of pools that end with the process).
    if (CalculationPool().activeThreadCount() != 0 || BackgroundPool().activeThreadCount() != 0)
        Fail(QStringLiteral("tasks still run on the program's pools"));
    // The blocks in hand at the quit, one a thread of the pool and the
    // render thread, and those begun before their thread saw the abort.
    if (blocksAfter > 2 * (CalculationPool().maxThreadCount() + 1))
        Fail(QStringLiteral("%1 blocks of levels begun after the quit").arg(blocksAfter));
    return 0;
}
} // namespace

class TestQuitAnyMoment : public QObject
{
    Q_OBJECT

private slots:
    void aQuitEndsTheProgram_data()
    {
        QTest::addColumn<QString>("moment");
        for (const char* moment : {"startup", "open", "save", "import", "deletion", "map", "printout"})
            QTest::newRow(moment) << QString::fromLatin1(moment);
    }
    void aQuitEndsTheProgram()
    {
        QFETCH(QString, moment);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--moment"), moment});
        QVERIFY(process.waitForStarted());
        // The process ends itself (the turns bound it): no time is set.
        QVERIFY(process.waitForFinished(-1));
        const QString report = QString::fromLocal8Bit(process.readAllStandardOutput());
        qInfo("%s", qPrintable(report.trimmed()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(report.contains(QStringLiteral("moment %1: loop 0").arg(moment)), qPrintable(report));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--moment") == 0)
        return RunMoment(1, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication application(argc, argv);
    TestQuitAnyMoment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quitanymoment.moc"
