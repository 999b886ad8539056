// The venue page's steps over many elements: for venues of N planes
// (1 000 and 10 000 unless given), a tenth of them selected (all of them for
// the Select-all rows), each step the page offers is done as its control
// does it, then undone and redone where it pushed a step. Printed for each
// is the longest turn of the event loop it took, its own turn or one of the
// turns after it (what a ping of the window waits for at most), and the
// memory the venue and the page took, per element.
//
// Usage: [BENCH_VENUESTEPS_ONLY=text] xvfb-run -a -s "-screen 0 1920x1080x24"
//        bench_venuesteps [sizes...]
// (only the steps whose names hold the text, Select all aside).

#include "../BenchMachine.h"
#include "venueeditor/VenueEditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "Venue/UI/VenueView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-6;
}

// The resident memory of the process, kB.
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The action's own turn, then the turns after it until a few find nothing
// left; the longest of them.
double LongestTurn(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    double longest = Milliseconds(timer);
    for (int turn = 0; turn < 30; ++turn)
    {
        timer.restart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        longest = qMax(longest, Milliseconds(timer));
    }
    return longest;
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

void Report(const QString& step, int planes, double ms)
{
    Out() << "  " << planes << " planes, " << step << ": " << QString::number(ms, 'f', 0) << " ms\n";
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
    Report(name, planes, LongestTurn([&] { step(page); }));
    page.fixture.project.application.m_messageBoxAnswers.clear();
    if (stack->index() == index)
        return;
    Report(name + QStringLiteral(", undone"), planes, LongestTurn([stack] { stack->undo(); }));
    Report(name + QStringLiteral(", redone"), planes, LongestTurn([stack] { stack->redo(); }));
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
    const auto table = [](Page& page) { return page.view->findChild<VenueElementTableView*>(); };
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
    Measure(planes, QStringLiteral("rename one"), false, [&](Page& page) {
        auto* model = table(page)->GetModel();
        model->setData(model->index(0, TrevaloTables::VenueElementName), QStringLiteral("Renamed"));
    });
}
} // namespace

int main(int argc, char** argv)
{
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
