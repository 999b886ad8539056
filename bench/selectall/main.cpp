// Select all on the venue page: for venues of N planes (1 000, 4 000 and
// 10 000 unless given), the page's views take every element into the
// multiselection (VenueView::OnMultiSelection, as Ctrl+A in the top view
// does) and then leave it for one element, as a click does. Each is one
// turn of the event loop; printed is the median of the rounds for each,
// the items made ready (polished) in a turn before each, as in the program.
//
// Usage: xvfb-run -a bench_selectall [rounds] [sizes...]

#include "../BenchStatistics.h"
#include "venueeditor/VenueEditorFixture.h"
#include "widgets/WidgetTestSupport.h"

#include "Venue/UI/VenueView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

#include "../BenchMachine.h"

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-6;
}

void Measure(int planes, int rounds)
{
    std::vector<double> selects;
    std::vector<double> leaves;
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
        QApplication::processEvents();
        const QList<RoomObject*> elements = fixture.Venue()->GetRoomObjects(false, false);
        QElapsedTimer timer;
        timer.start();
        page->OnMultiSelection(elements);
        selects.push_back(Milliseconds(timer));
        QApplication::processEvents();
        timer.restart();
        page->OnMultiSelection({elements.first()});
        leaves.push_back(Milliseconds(timer));
        QApplication::processEvents();
    }
    Out() << planes << " planes: Select all " << QString::number(BenchStatistics::Median(selects), 'f', 0)
          << " ms, leaving it " << QString::number(BenchStatistics::Median(leaves), 'f', 0) << " ms; median of "
          << rounds << ", load " << LoadText() << "\n";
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
