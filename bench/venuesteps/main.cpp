// The venue page's steps over many elements: for venues of N planes
// (1 000 and 10 000 unless given), a tenth of them selected (all of them for
// the Select-all rows), each step the page offers is done as its control
// does it, then undone and redone where it pushed a step. Printed for each
// is the longest turn of the event loop it took, its own turn or one of the
// turns after it (what a ping of the window waits for at most), beside it
// for each step the longest the event loop went without a pass (a step in
// parts, its progress letting the event loop run as the program's window
// does, is one call answered between its parts), and the memory the venue
// and the page took, per element.
//
// The saves of the project with nothing, all planes and a tenth selected,
// the leave of the multiselection after the undo of a deletion of all, and
// a page switch with all selected are measured too.
//
// Usage: [BENCH_VENUESTEPS_ONLY=text] xvfb-run -a -s "-screen 0 1920x1080x24"
//        bench_venuesteps [sizes...]
// (only the steps whose names hold the text, Select all aside).
//
// bench_venuesteps files [project file] [sizes...]: the open of a project
// of N planes (added to the project file given, Arena's for instance) and
// its saves with nothing, all and a tenth selected, in the program's own
// window (its application object, -CI) with its progress window, each the
// longest turn and the longest the event loop went without a pass.
//
// bench_venuesteps groups [project file]: the Sources page's commands over
// source groups in the program's own window (its application object, -CI,
// every question answered Yes) on the project of 40 main-array pairs that
// bench_project writes (1 920 cabinets; or the file given): selections of
// one, 24 and every group, copy, paste into the selected group, delete one
// group and 20, then (below the main arrays' limit) paste as new,
// duplicate, add an array, split an array, the automatic splay, validate, each the longest turn as above and the longest
// the event loop went without a pass, nested loops (a progress window's)
// counted. The source groups have no undo.
//
// bench_venuesteps program [planes] [project file]: the venue page's steps
// in the program's own window (its application object, -CI, every
// question answered Yes, 1 920 x 1 080) on the large project (or the file
// given; BENCH_VENUESTEPS_PROJECT=arena takes the example Arena) with a
// venue of bench_venue's planes imported (10 000 unless given;
// BENCH_VENUESTEPS_VENUE=<file.kvjxv> imports that file instead): Select
// all and its selection step's undo and redo, the settings panel's Angle
// over all selected, Select all, duplicate and Select all, Delete, each
// with its undo and redo, and the click on the ground that leaves Select
// all before any step and after the undo of each of the two
// (BENCH_VENUESTEPS_ONLY="the leave after" for those alone,
// BENCH_VENUESTEPS_ROUNDS=N for N rounds of them); each the longest turn
// and the longest the event loop went without a pass, as above, the turns
// blocking as the program's do. What the program's other pages and the
// sources do when they hear the venue is counted in.

#include "../BenchMachine.h"
#include "../BenchProgram.h"
#include "venueeditor/VenueEditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomSettingsWidgetRelative.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "Venue/UI/VenueView.h"

#include "Utility/UI/DoubleSpinBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <utility>

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-6;
}

// The resident memory of the process, kB: now (VmRSS) or its peak
// (VmHWM).
qint64 ResidentKb(const QByteArray& field = QByteArrayLiteral("VmRSS:"))
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The action's own turn, then the turns after it until a few find nothing
// left; the longest of them. Turns that block, as the program's loop does
// when it waits (what waits for that runs in them), each take an idle
// millisecond more; they go on for a second and a half at least, so that
// the work a timer puts off after a change (the arrays' recalculation) is
// in them.
double LongestTurn(const std::function<void()>& action, bool blocking = false)
{
    QElapsedTimer timer;
    timer.start();
    action();
    double longest = Milliseconds(timer);
    QElapsedTimer settling;
    settling.start();
    for (int turn = 0; turn < 30 || (blocking && settling.elapsed() < 1500); ++turn)
    {
        if (blocking)
            QTimer::singleShot(1, [] {});
        timer.restart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(blocking ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        longest = qMax(longest, Milliseconds(timer));
    }
    return longest;
}

// The same in the program's window: its turns block.
double LongestProgramTurn(const std::function<void()>& action)
{
    return LongestTurn(action, /*blocking=*/true);
}

// The longest the event loop went without a pass, its nested loops' passes
// (a progress window's) counted, over what LongestTurn covers: a timer's
// ticks, as a ping of the window is answered in any pass.
double LongestWait(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    double last = 0.0;
    double longest = 0.0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = Milliseconds(clock);
        longest = qMax(longest, now - last);
        last = now;
    });
    ticks.start();
    (void)LongestTurn(action);
    ticks.stop();
    return qMax(longest, Milliseconds(clock) - last);
}

struct Page
{
    TestSupport::VenueEditorFixture fixture;
    std::unique_ptr<VenueView> view;
    qint64 bytesPerElement = 0;
    qint64 residentMb = 0;

    explicit Page(int planes)
    {
        const qint64 before = ResidentKb();
        for (int i = 0; i < planes; ++i)
            fixture.AddPlane(QStringLiteral("Plane %1").arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
        // The progress window lets the event loop run as the program's does.
        fixture.project.application.m_progressShown = [](int) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        view = std::make_unique<VenueView>(&fixture.project.application, nullptr);
        view->SetupUi();
        view->resize(1400, 900);
        view->Reset();
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        for (int turn = 0; turn < 20; ++turn)
            QApplication::processEvents();
        residentMb = (ResidentKb() - before) / 1024;
        bytesPerElement = planes > 0 ? (ResidentKb() - before) * 1024 / planes : 0;
    }

    QList<RoomObject*> Elements() const { return fixture.Venue()->GetRoomObjects(false, false); }
    void Select(const QList<RoomObject*>& elements) { view->OnMultiSelection(elements); }
    QPushButton* Button(const char* name) const
    {
        return view->findChild<EditorToolsWidget*>()->findChild<QPushButton*>(QLatin1String(name));
    }
};

void Report(const QString& step, int planes, double ms, const QString& beside = QString())
{
    Out() << "  " << planes << " planes, " << step << ": " << QString::number(ms, 'f', 0) << " ms" << beside << "\n";
    Out().flush();
}

// The step on a fresh page, its selection made first; then its undo and
// redo where it pushed one.
void Measure(int planes, const QString& name, bool all, const std::function<void(Page&)>& step)
{
    const QString only = qEnvironmentVariable("BENCH_VENUESTEPS_ONLY");
    if (!only.isEmpty() && !name.contains(only))
        return;
    Page page(planes);
    const QList<RoomObject*> elements = page.Elements();
    page.Select(all ? elements : elements.mid(0, qMax(2, planes / 10)));
    (void)LongestTurn([] {});
    QUndoStack* stack = page.view->GetUndoStack();
    const int index = stack->index();
    page.fixture.project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
    // What the step leaves resident, its undo history included.
    const qint64 residentBefore = ResidentKb();
    const qint64 peakBefore = ResidentKb(QByteArrayLiteral("VmHWM:"));
    const auto kept = [residentBefore, peakBefore] {
        return QStringLiteral(" (%1 MB more resident, its peak %2 MB higher)")
            .arg((ResidentKb() - residentBefore) / 1024)
            .arg((ResidentKb(QByteArrayLiteral("VmHWM:")) - peakBefore) / 1024);
    };
    // A step in parts is one call: beside its whole turn the longest the
    // event loop went without a pass, which a ping of the window waits for.
    const auto measured = [](const std::function<void()>& action) {
        double turn = 0.0;
        const double wait = LongestWait([&] { turn = LongestTurn(action); });
        return std::make_pair(turn, wait);
    };
    const auto report = [&](const QString& what, const std::pair<double, double>& figures) {
        Report(what, planes, figures.first,
            QStringLiteral(", the event loop waited at most %1 ms").arg(figures.second, 0, 'f', 0) + kept());
    };
    report(name, measured([&] { step(page); }));
    page.fixture.project.application.m_messageBoxAnswers.clear();
    if (stack->index() == index)
        return;
    report(name + QStringLiteral(", undone"), measured([stack] { stack->undo(); }));
    report(name + QStringLiteral(", redone"), measured([stack] { stack->redo(); }));
}

void MeasureAll(int planes)
{
    {
        Page page(planes);
        Out() << "  " << planes << " planes: the venue and the page take " << page.residentMb << " MB resident, "
              << page.bytesPerElement << " bytes per element\n";
        const QList<RoomObject*> elements = page.Elements();
        Report(QStringLiteral("Select all"), planes, LongestTurn([&] { page.Select(elements); }));
        Report(QStringLiteral("its leave"), planes, LongestTurn([&] { page.Select({elements.first()}); }));
    }
    if (qEnvironmentVariable("BENCH_VENUESTEPS_ONLY").isEmpty()
        || QStringLiteral("snapshots").contains(qEnvironmentVariable("BENCH_VENUESTEPS_ONLY")))
    {
        // What the undo of a deletion of every element keeps: its commands
        // built, none done.
        Page page(planes);
        const qint64 before = ResidentKb();
        QElapsedTimer timer;
        timer.start();
        auto step = std::make_unique<EditorParentCommand>(page.fixture.Venue(), &page.fixture.project.application);
        for (const RoomObject* element : page.Elements())
            new ObjectDeleteCommand(*element, step.get());
        const double ms = Milliseconds(timer);
        Out() << "  " << planes << " planes: the snapshots of their deletion take " << (ResidentKb() - before) / 1024
              << " MB resident, built in " << QString::number(ms, 'f', 0) << " ms\n";
    }
    const auto table = [](Page& page) { return page.view->findChild<VenueElementTableView*>(); };
    {
        // The table's key: the page's Select all, one step, as the top view's.
        Page page(planes);
        VenueElementTableView* list = table(page);
        list->setFocus();
        Report(QStringLiteral("Select all in the table (Ctrl+A)"), planes,
            LongestTurn([list] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); }));
        const QList<RoomObject*> elements = page.Elements();
        Report(QStringLiteral("its leave"), planes, LongestTurn([&] { page.Select({elements.first()}); }));
    }
    // A save of the project with the selection the row names: nothing, all
    // planes, a tenth (a band's), each on a fresh page.
    const QString only = qEnvironmentVariable("BENCH_VENUESTEPS_ONLY");
    for (const QString& selection :
        {QStringLiteral("nothing"), QStringLiteral("Select all"), QStringLiteral("a tenth (a band)")})
    {
        const QString name = QStringLiteral("save with %1 selected").arg(selection);
        if (!only.isEmpty() && !name.contains(only))
            continue;
        Page page(planes);
        const QList<RoomObject*> elements = page.Elements();
        if (selection == QLatin1String("Select all"))
            page.Select(elements);
        else if (selection != QLatin1String("nothing"))
            page.Select(elements.mid(0, qMax(2, planes / 10)));
        (void)LongestTurn([] {});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("saved.kvpr"));
        bool saved = false;
        const double ms = LongestTurn([&] { saved = page.fixture.project.project.WriteToFile(path).IsSuccess(); });
        Report(name, planes, ms, saved ? QString() : QStringLiteral(" (the save failed)"));
    }
    {
        // The click that leaves the multiselection after the undo of a
        // deletion of all planes, and the page left and shown again with a
        // multiselection of all of them.
        const QString leave = QStringLiteral("the leave after the undo of Select all, Delete");
        if (only.isEmpty() || leave.contains(only))
        {
            Page page(planes);
            const QList<RoomObject*> elements = page.Elements();
            page.Select(elements);
            page.fixture.project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            table(page)->setFocus();
            QTest::keyClick(table(page), Qt::Key_Delete);
            page.view->GetUndoStack()->undo();
            (void)LongestTurn([] {});
            // The undo brought elements of their own back.
            RoomObject* first = page.Elements().first();
            Report(leave, planes, LongestTurn([&] { page.Select({first}); }));
        }
        const QString pageSwitch = QStringLiteral("a page switch with all selected (hidden, shown)");
        if (only.isEmpty() || pageSwitch.contains(only))
        {
            Page page(planes);
            page.Select(page.Elements());
            (void)LongestTurn([] {});
            Report(pageSwitch, planes, LongestTurn([&] {
                page.view->hide();
                page.view->show();
            }));
        }
    }
    const auto common = [](Page& page) { return page.view->findChild<VenueElementsCommonEditor*>(); };
    Measure(planes, QStringLiteral("delete a tenth (the table's Delete)"), false, [&](Page& page) {
        table(page)->setFocus();
        QTest::keyClick(table(page), Qt::Key_Delete);
    });
    Measure(planes, QStringLiteral("Select all, Delete"), true, [&](Page& page) {
        table(page)->setFocus();
        QTest::keyClick(table(page), Qt::Key_Delete);
    });
    Measure(planes, QStringLiteral("duplicate a tenth (Ctrl+D)"), false, [&](Page& page) {
        table(page)->setFocus();
        QTest::keyClick(table(page), Qt::Key_D, Qt::ControlModifier);
    });
    Measure(planes, QStringLiteral("Select all, duplicate (Ctrl+D)"), true, [&](Page& page) {
        table(page)->setFocus();
        QTest::keyClick(table(page), Qt::Key_D, Qt::ControlModifier);
    });
    Measure(planes, QStringLiteral("mirror a tenth (Ctrl+R)"), false, [&](Page& page) {
        table(page)->setFocus();
        QTest::keyClick(table(page), Qt::Key_R, Qt::ControlModifier);
    });
    Measure(planes, QStringLiteral("move a tenth by a key (Right in the top view)"), false, [&](Page& page) {
        auto* top = page.view->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        top->setFocus();
        QTest::keyClick(top, Qt::Key_Right);
    });
    Measure(planes, QStringLiteral("group a tenth"), false, [](Page& page) { page.Button("btnJoinSplit")->click(); });
    Measure(planes, QStringLiteral("group a tenth and ungroup"), false, [](Page& page) {
        page.Button("btnJoinSplit")->click();
        (void)LongestTurn([] {});
        page.Button("btnJoinSplit")->click();
    });
    Measure(planes, QStringLiteral("lock a tenth"), false,
        [&](Page& page) { common(page)->on_btnSetLock_StateChanged(Qt::Checked); });
    Measure(planes, QStringLiteral("hide a tenth"), false,
        [&](Page& page) { common(page)->on_btnSetEnabled_StateChanged(Qt::Unchecked); });
    Measure(planes, QStringLiteral("the Angle of all selected (the settings panel)"), true, [](Page& page) {
        // Typed into the rotation entry of the selection's panel, as the
        // user turns the multiselection there.
        QLineEdit* field = page.view->findChild<RoomSettingsWidgetRelative*>()->GetRotationEntry()->GetLineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("30"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    Measure(planes, QStringLiteral("rename one"), false, [&](Page& page) {
        auto* model = table(page)->GetModel();
        model->setData(model->index(0, TrevaloTables::VenueElementName), QStringLiteral("Renamed"));
    });
}
// Yes to every question (a deletion's, a paste's over a group), as the
// user who asked for the command answers it.
class AnsweringUi : public ApplicationUi
{
public:
    int ShowMessageBox(int, QWidget*, const QString&, const QString&, int buttons, int defaultButton, QStringList*,
        int*, const QList<int>*) override
    {
        return (buttons & Trevalo::MessageBoxValues::Yes) ? int(Trevalo::MessageBoxValues::Yes) : defaultButton;
    }
};

// The program's own application object (-CI, every question answered Yes),
// the series plug-ins taken from the build's stage.
struct ProgramApplication
{
    QByteArray program{"bench_venuesteps"};
    QByteArray ci{"-CI"};
    char* arguments[3] = {program.data(), ci.data(), nullptr};
    int argumentCount = 2;
    bool pluginsFound = (PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR)), true);
    AnsweringUi ui;
    Application application{argumentCount, arguments};
};

// The save and the open of a project of N planes (1 000, 4 000 and 10 000
// unless given; in a copy of base where given) in the program's own window
// with its progress window:
// the open of the file (File > Open's way), then saves of it with nothing,
// all planes and a tenth selected on the shown Venue page, then the open
// of the file saved with all selected. Each the longest turn and the
// longest the event loop went without a pass, the progress window's
// passes counted.
int MeasureFiles(const QList<int>& sizes, const QString& base)
{
    ProgramApplication program;
    Application& application = program.application;
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    if (!window || !application.GetProject())
    {
        Out() << "the program has no window\n";
        return 1;
    }
    window->resize(1920, 1080);
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    (void)LongestTurn([window] { QMetaObject::invokeMethod(window, "on_actionVenueView_triggered"); });
    Out() << "bench_venuesteps files" << (base.isEmpty() ? QString() : QStringLiteral(" in ") + base) << ": load "
          << LoadText() << "\n";
    const auto report = [](int planes, const QString& step, const std::function<bool()>& action) {
        double turn = 0.0;
        bool done = false;
        const double wait = LongestWait([&] { turn = LongestTurn([&] { done = action(); }); });
        Out() << "  " << planes << " planes, " << step << ": " << QString::number(turn, 'f', 0)
              << " ms (the event loop waited at most " << QString::number(wait, 'f', 0) << " ms)"
              << (done ? "" : " (failed)") << "\n";
        Out().flush();
    };
    for (const int planes : sizes)
    {
        QTemporaryDir folder;
        const QString written = folder.filePath(QStringLiteral("written.kvpr"));
        if (!base.isEmpty() && application.LoadProject(base, false).IsError())
        {
            Out() << "  " << base << " did not open\n";
            return 1;
        }
        {
            // The venue made in the project open, unseen by the views: the
            // open below resets them.
            Project_Interface* project = application.GetProject();
            VenueManager* venue = project->GetVenueManager();
            const QSignalBlocker blocker(venue);
            for (int i = 0; i < planes; ++i)
            {
                auto* plane = new TrapezoidalPlane(&application, project->GetProjectServiceProvider());
                plane->SetName(QStringLiteral("Plane %1").arg(i));
                plane->SetPoints({Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
                venue->AddRoomObject(plane);
            }
            if (project->WriteToFile(written).IsError())
            {
                Out() << "  " << planes << " planes: the project was not written\n";
                return 1;
            }
        }
        report(planes, QStringLiteral("open"), [&] { return !application.LoadProject(written, false).IsError(); });
        auto* page = window->findChild<VenueView*>();
        const QString saved = folder.filePath(QStringLiteral("saved.kvpr"));
        for (const QString& selection :
            {QStringLiteral("nothing"), QStringLiteral("Select all"), QStringLiteral("a tenth (a band)")})
        {
            const QList<RoomObject*> elements =
                application.GetProject()->GetVenueManager()->GetRoomObjects(false, false);
            if (page && selection == QLatin1String("Select all"))
                page->SelectAll();
            else if (page && selection != QLatin1String("nothing"))
                page->OnMultiSelection(elements.mid(0, qMax(2, planes / 10)));
            else if (page)
                page->OnMultiSelection({});
            (void)LongestTurn([] {});
            report(planes, QStringLiteral("save with %1 selected").arg(selection),
                [&] { return !application.SaveProject(saved).IsError(); });
        }
        report(planes, QStringLiteral("open of the saved file"),
            [&] { return !application.LoadProject(saved, false).IsError(); });
        // The next size starts from a new project.
        (void)LongestTurn([&] { (void)application.NewProject(); });
    }
    Out() << "done, load " << LoadText() << "\n";
    return 0;
}

// The Sources page's commands over the groups of the large project.
int MeasureGroups(const QString& given)
{
    ProgramApplication program;
    Application& application = program.application;
    QTemporaryDir folder;
    const QString project =
        !given.isEmpty() ? given : BenchProgram::WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
    if (project.isEmpty())
    {
        Out() << "bench_project wrote no project\n";
        return 1;
    }
    const Trevalo::ReturnData loaded = application.LoadProject(project, false);
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    SourceGroupsManager* groups =
        application.GetProject() ? application.GetProject()->GetSourceGroupsManager() : nullptr;
    if (loaded.IsError() || !window || !groups)
    {
        Out() << "the project did not open: " << loaded.message << "\n";
        return 1;
    }
    window->resize(1920, 1080);
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    (void)LongestTurn([window] { QMetaObject::invokeMethod(window, "on_actionSourcesView_triggered"); });
    // The dock's list, in its order.
    const auto listed = [groups] { return groups->GetSourceGroups(true, true, false, true); };
    const auto mainArrays = [&] {
        QList<QSharedPointer<SourceGroup_Abstract>> arrays;
        for (const QSharedPointer<SourceGroup_Abstract>& group : listed())
            if (group->GetType() == Trevalo::SourceGroupMainArray)
                arrays.append(group);
        return arrays;
    };
    Out() << "bench_venuesteps groups: " << listed().size() << " source groups, " << mainArrays().size()
          << " main arrays, load " << LoadText() << "\n";
    const auto report = [](const QString& step, const std::function<void()>& action) {
        double turn = 0.0;
        const double wait = LongestWait([&] { turn = LongestTurn(action); });
        Out() << "  " << step << ": " << QString::number(turn, 'f', 0) << " ms (the event loop waited at most "
              << QString::number(wait, 'f', 0) << " ms)\n";
        Out().flush();
    };
    const auto select = [groups](const QList<QSharedPointer<SourceGroup_Abstract>>& selection) {
        groups->SetSelectedSources(selection);
    };
    // The command of the window's action on the selection made first (its
    // own turns not counted).
    const auto command = [&](const QString& step, const QList<QSharedPointer<SourceGroup_Abstract>>& selection,
                             const char* name) {
        (void)LongestTurn([&] { select(selection); });
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        if (!action || !action->isEnabled())
        {
            Out() << "  " << step << ": " << name << (action ? " is disabled" : " is missing") << "\n";
            return;
        }
        report(step, [action] { action->trigger(); });
    };
    report(QStringLiteral("select one group"), [&] { select({listed().at(1)}); });
    report(QStringLiteral("select 24 groups"), [&] { select(listed().mid(2, 24)); });
    report(QStringLiteral("select every group"), [&] { select(listed()); });
    report(QStringLiteral("select one group again"), [&] { select({listed().at(0)}); });
    command(QStringLiteral("copy a main array"), {mainArrays().at(0)}, "actionCopySource");
    command(QStringLiteral("paste it into another main array"), {mainArrays().at(1)}, "actionPasteSource");
    command(QStringLiteral("delete one group"), {listed().at(0)}, "actionDeleteSources");
    command(QStringLiteral("delete 20 groups"), listed().mid(0, 20), "actionDeleteSources");
    // Below the main arrays' limit again: the commands that add one.
    command(QStringLiteral("paste as new"), {mainArrays().at(0)}, "actionPasteNewSource");
    command(QStringLiteral("duplicate a main array"), {mainArrays().at(1)}, "actionDuplicateSource");
    command(QStringLiteral("add a main array"), {mainArrays().at(2)}, "actionAddArray");
    command(QStringLiteral("split a main array"), {mainArrays().at(3)}, "actionSplitArray");
    command(QStringLiteral("the automatic splay of a main array"), {mainArrays().at(4)}, "actionAutoSplay");
    command(QStringLiteral("validate the project"), {mainArrays().at(5)}, "actionValidateProject");
    Out() << "done, " << listed().size() << " source groups, load " << LoadText() << "\n";
    return 0;
}

// A point of the top view's viewport on no element: the ground beside the
// planes, where a click leaves the multiselection.
QPoint GroundOf(const RoomEditorView& top)
{
    const QRect shown = top.viewport()->rect();
    for (int y = 8; y < shown.height(); y += 16)
        for (int x = 8; x < shown.width(); x += 16)
            if (top.items(QPoint(x, y)).isEmpty())
                return QPoint(x, y);
    return QPoint(2, 2);
}

// The click on the top view's ground that leaves the multiselection of
// every element, made before any step, after the undo of Select all,
// Delete and after the undo of Select all, duplicate, in the program's
// window; each leave drops the step undone, the venue whole again.
void MeasureLeavesInProgram(VenueView& page, const VenueManager& venue,
    const std::function<void(const QString&, const std::function<void()>&)>& report)
{
    auto* top = page.findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
    auto* table = page.findChild<VenueElementTableView*>();
    if (!top || !table)
        return;
    QUndoStack* stack = page.GetUndoStack();
    const auto leave = [top] { QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier, GroundOf(*top)); };
    // What the venue told its listeners (the arrays' aiming follows it) of
    // the leave, which changes no plane.
    qint64 told = VenueManager::Counts().settingsTold;
    const auto left = [&venue, &told, top] {
        if (venue.GetMultiselectionGroupObject() && venue.GetMultiselectionGroupObject()->HasChildRoomObjects())
            Out() << "  (the click left no multiselection)\n";
        Out() << "  (the venue's change told " << VenueManager::Counts().settingsTold - told << " times, "
              << top->scene()->items().size() << " items in the top view's scene)\n";
    };
    // What the step before left to later passes (the arrays follow the
    // venue one a pass) is done before the click.
    const auto counted = [&told] {
        for (int settle = 0; settle < 3; ++settle)
            (void)LongestProgramTurn([] {});
        told = VenueManager::Counts().settingsTold;
    };
    // BENCH_VENUESTEPS_ROUNDS=N: the three N times over, as a user goes on.
    const int rounds = qMax(1, qEnvironmentVariableIntValue("BENCH_VENUESTEPS_ROUNDS"));
    for (int round = 0; round < rounds; ++round)
    {
        (void)LongestProgramTurn([&] { page.SelectAll(); });
        counted();
        report(QStringLiteral("the leave of Select all (a click on the ground)"), leave);
        left();
        (void)LongestProgramTurn([&] { page.SelectAll(); });
        table->setFocus();
        (void)LongestProgramTurn([table] { QTest::keyClick(table, Qt::Key_Delete); });
        (void)LongestProgramTurn([stack] { stack->undo(); });
        counted();
        report(QStringLiteral("the leave after the undo of Select all, Delete"), leave);
        left();
        (void)LongestProgramTurn([&] { page.SelectAll(); });
        table->setFocus();
        (void)LongestProgramTurn([table] { QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier); });
        (void)LongestProgramTurn([stack] { stack->undo(); });
        counted();
        report(QStringLiteral("the leave after the undo of Select all, duplicate"), leave);
        left();
    }
}

// The venue page's large steps in the program's own window, the project's
// sources and its other pages hearing them.
int MeasureInProgram(int planes, const QString& given)
{
    ProgramApplication program;
    Application& application = program.application;
    QTemporaryDir folder;
    const QString project = !given.isEmpty() ? given
        : qEnvironmentVariable("BENCH_VENUESTEPS_PROJECT") == QLatin1String("arena")
        ? BenchProgram::CopyExample(folder, QStringLiteral("Arena.kvpr"))
        : BenchProgram::WriteLargeProject(folder, QStringLiteral(BENCH_PROJECT_PROGRAM));
    // BENCH_VENUESTEPS_EXPORT=<file.kvjxv> writes the project's own venue
    // there first (to build a venue file from, Arena's Floor repeated).
    if (const QString exported = qEnvironmentVariable("BENCH_VENUESTEPS_EXPORT"); !exported.isEmpty())
        return application.LoadProject(project, false).IsError() || !application.ExportVenue(exported) ? 1 : 0;
    QString venueFile = qEnvironmentVariable("BENCH_VENUESTEPS_VENUE");
    if (venueFile.isEmpty())
        venueFile = BenchProgram::WriteVenueFile(folder, QStringLiteral(BENCH_VENUE_PROGRAM), planes);
    if (project.isEmpty() || venueFile.isEmpty())
    {
        Out() << "no project or no venue file was written\n";
        return 1;
    }
    const Trevalo::ReturnData loaded = application.LoadProject(project, false);
    auto* window = qobject_cast<QMainWindow*>(application.GetMainWindow());
    if (loaded.IsError() || !window)
    {
        Out() << "the project did not open: " << loaded.message << "\n";
        return 1;
    }
    window->resize(1920, 1080);
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    (void)LongestProgramTurn([window] { QMetaObject::invokeMethod(window, "on_actionVenueView_triggered"); });
    // As File > Import > Import venue does it, the pages taking the venue.
    if (auto* mainWindow = qobject_cast<MainWindow*>(window))
        mainWindow->ImportVenueFromFile(venueFile, false);
    (void)LongestProgramTurn([] {});
    (void)LongestProgramTurn([window] { QMetaObject::invokeMethod(window, "on_actionSourcesView_triggered"); });
    (void)LongestProgramTurn([window] { QMetaObject::invokeMethod(window, "on_actionVenueView_triggered"); });
    auto* page = window->findChild<VenueView*>();
    VenueManager* venue = application.GetProject() ? application.GetProject()->GetVenueManager() : nullptr;
    if (!page || !venue)
    {
        Out() << "no venue page\n";
        return 1;
    }
    // Until the top view shows the venue imported (its items come in
    // passes of their own).
    if (!page->ViewsResetPending())
        page->OnVenueReset();
    if (auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom")))
    {
        QElapsedTimer waited;
        waited.start();
        while ((page->ViewsResetPending() || !top->scene()
                   || top->scene()->items().size() < venue->GetRoomObjects(false, false).size())
            && waited.elapsed() < 30000)
            (void)LongestProgramTurn([] {});
    }
    // The top view to edit in, not the 3D preview.
    if (auto* edit = page->findChild<QAbstractButton*>(QStringLiteral("pbVenuTabDisplayEdit")))
        edit->click();
    for (int turn = 0; turn < 20; ++turn)
        QApplication::processEvents();
    QUndoStack* stack = page->GetUndoStack();
    const int elements = venue->GetRoomObjects(false, false).size();
    Out() << "bench_venuesteps program: " << QFileInfo(project).fileName() << ", " << elements
          << " venue elements, load " << LoadText() << "\n";
    const auto report = [elements](const QString& step, const std::function<void()>& action) {
        double turn = 0.0;
        const double wait = LongestWait([&] { turn = LongestProgramTurn(action); });
        Out() << "  " << elements << " elements, " << step << ": " << QString::number(turn, 'f', 0)
              << " ms (the event loop waited at most " << QString::number(wait, 'f', 0) << " ms)\n";
        Out().flush();
    };
    const auto undoAndRedo = [&](const QString& step) {
        report(step + QStringLiteral(", undone"), [stack] { stack->undo(); });
        report(step + QStringLiteral(", redone"), [stack] { stack->redo(); });
    };
    const QString only = qEnvironmentVariable("BENCH_VENUESTEPS_ONLY");
    const auto runs = [&only](const QString& step) { return only.isEmpty() || step.contains(only); };
    report(QStringLiteral("Select all"), [page] { page->SelectAll(); });
    undoAndRedo(QStringLiteral("Select all"));
    if (runs(QStringLiteral("the Angle")))
    {
        QLineEdit* field = page->findChild<RoomSettingsWidgetRelative*>()->GetRotationEntry()->GetLineEdit();
        // The tab of the selected elements, as a click on the ground takes it.
        for (QWidget* above = field; above; above = above->parentWidget())
            if (auto* tabs =
                    qobject_cast<QTabWidget*>(above->parentWidget() ? above->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(above) >= 0)
                    tabs->setCurrentWidget(above);
        (void)LongestProgramTurn([] {});
        report(QStringLiteral("the Angle of all selected (the settings panel)"), [field] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("30"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        undoAndRedo(QStringLiteral("the Angle"));
        stack->undo();
    }
    auto* table = page->findChild<VenueElementTableView*>();
    if (runs(QStringLiteral("duplicate")))
    {
        table->setFocus();
        report(QStringLiteral("Select all, duplicate (Ctrl+D)"),
            [table] { QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier); });
        undoAndRedo(QStringLiteral("Select all, duplicate"));
        stack->undo();
        page->SelectAll();
        (void)LongestProgramTurn([] {});
    }
    if (runs(QStringLiteral("Delete")))
    {
        table->setFocus();
        report(QStringLiteral("Select all, Delete"), [table] { QTest::keyClick(table, Qt::Key_Delete); });
        undoAndRedo(QStringLiteral("Select all, Delete"));
        // The leaves below need the planes back.
        stack->undo();
        (void)LongestProgramTurn([] {});
    }
    if (runs(QStringLiteral("the leave after")))
        MeasureLeavesInProgram(*page, *venue, report);
    Out() << "done, load " << LoadText() << "\n";
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "groups") == 0)
        return MeasureGroups(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (argc > 1 && qstrcmp(argv[1], "files") == 0)
    {
        QList<int> sizes;
        QString base;
        for (int i = 2; i < argc; ++i)
        {
            if (QByteArray(argv[i]).endsWith(".kvpr"))
                base = QString::fromLocal8Bit(argv[i]);
            else
                sizes.append(qMax(2, atoi(argv[i])));
        }
        if (sizes.isEmpty())
            sizes = {1000, 4000, 10000};
        return MeasureFiles(sizes, base);
    }
    if (argc > 1 && qstrcmp(argv[1], "program") == 0)
        return MeasureInProgram(
            argc > 2 ? qMax(2, atoi(argv[2])) : 10000, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    QApplication app(argc, argv);
    TestSupport::ToolkitFixture toolkit;
    const QStringList arguments = app.arguments();
    QList<int> sizes;
    for (int i = 1; i < arguments.size(); ++i)
        sizes.append(qMax(2, arguments.at(i).toInt()));
    if (sizes.isEmpty())
        sizes = {1000, 10000};
    Out() << "bench_venuesteps: load " << LoadText() << "\n";
    for (int planes : sizes)
        MeasureAll(planes);
    Out() << "done, load " << LoadText() << "\n";
    return 0;
}
