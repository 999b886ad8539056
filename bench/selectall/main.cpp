// Select all on the venue page: for venues of N planes (1 000, 4 000 and
// 10 000 unless given), the page's views take every element into the
// multiselection (VenueView::OnMultiSelection, as Ctrl+A in the top view
// does) and then leave it for one element, as a click does; then again,
// the leave a step of its own (the history's clean state between), which
// is undone. Each is one turn of the event loop; printed is the median of
// the rounds for each,
// the items made ready (polished) in a turn before each, as in the program,
// and beside it the work each left to the turns after (items let go
// later; nothing is painted unless BENCH_SELECTALL_SHOWN is set, which
// shows the page, so that the turns after paint the views). The thread's own
// processor time for each is given too: on a busy machine the wall clock
// counts the turns the thread waited for a processor.
//
// Usage: [BENCH_SELECTALL_SHOWN=1] xvfb-run -a -s "-screen 0 1920x1080x24"
//        bench_selectall [rounds] [sizes...]

#include "../BenchStatistics.h"
#include "venueeditor/VenueEditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "Venue/UI/VenueView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QUndoStack>
#include <QTextStream>

#include <memory>
#include <vector>

#include "../BenchMachine.h"

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;
using BenchMachine::ThreadCpuMs;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-6;
}

// The time the turns after take for what the action left them.
double TurnsAfter()
{
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return Milliseconds(timer);
}

void Measure(int planes, int rounds)
{
    std::vector<double> selects;
    std::vector<double> leaves;
    std::vector<double> selectsAfter;
    std::vector<double> leavesAfter;
    std::vector<double> selectsCpu;
    std::vector<double> leavesCpu;
    std::vector<double> undos;
    for (int round = 0; round < rounds; ++round)
    {
        TestSupport::VenueEditorFixture fixture;
        for (int i = 0; i < planes; ++i)
            fixture.AddPlane(QStringLiteral("Plane %1").arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
        auto page = std::make_unique<VenueView>(&fixture.project.application, nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        page->Reset();
        if (qEnvironmentVariableIsSet("BENCH_SELECTALL_SHOWN"))
        {
            page->show();
            if (!QTest::qWaitForWindowExposed(page.get()))
                Out() << "the page was not shown\n";
            // The views' first pictures and their fits, before the figures.
            for (int turn = 0; turn < 20; ++turn)
                QApplication::processEvents();
        }
        QApplication::processEvents();
        const QList<RoomObject*> elements = fixture.Venue()->GetRoomObjects(false, false);
        QElapsedTimer timer;
        timer.start();
        double cpu = ThreadCpuMs();
        page->OnMultiSelection(elements);
        selects.push_back(Milliseconds(timer));
        selectsCpu.push_back(ThreadCpuMs() - cpu);
        selectsAfter.push_back(TurnsAfter());
        timer.restart();
        cpu = ThreadCpuMs();
        page->OnMultiSelection({elements.first()});
        leaves.push_back(Milliseconds(timer));
        leavesCpu.push_back(ThreadCpuMs() - cpu);
        leavesAfter.push_back(TurnsAfter());
        page->OnMultiSelection(elements);
        page->GetUndoStack()->setClean();
        page->OnMultiSelection({elements.first()});
        (void)TurnsAfter();
        timer.restart();
        page->GetUndoStack()->undo();
        undos.push_back(Milliseconds(timer));
        (void)TurnsAfter();
    }
    const auto ms = [](const std::vector<double>& values) {
        return QString::number(BenchStatistics::Median(values), 'f', 0);
    };
    Out() << planes << " planes: Select all " << ms(selects) << " ms (processor " << ms(selectsCpu) << ", then "
          << ms(selectsAfter) << " ms), leaving it " << ms(leaves) << " ms (processor " << ms(leavesCpu) << ", then "
          << ms(leavesAfter) << " ms), undoing a leave " << ms(undos) << " ms; median of " << rounds << ", load "
          << LoadText() << "\n";
    Out().flush();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestSupport::ToolkitFixture toolkit;
    const QStringList arguments = app.arguments();
    const int rounds = qMax(1, arguments.value(1, QStringLiteral("3")).toInt());
    QList<int> sizes;
    for (int i = 2; i < arguments.size(); ++i)
        sizes.append(qMax(1, arguments.at(i).toInt()));
    if (sizes.isEmpty())
        sizes = {1000, 4000, 10000};
    Out() << "bench_selectall: " << rounds << " round(s), load " << LoadText() << "\n";
    for (int planes : sizes)
        Measure(planes, rounds);
    return 0;
}
