// The rigging printouts of several pages: all main arrays and point-source
// groups, and the selected point-source group, each page in the frame of
// printPage. The pages of all sources are laid out by one walk that, with
// a null painter, only counts them, so the footer's total is the number
// of pages printed.

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/UI/RiggingPlotPrintSupport.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/UI/Printout.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

using namespace RiggingPrint;

namespace
{
// LayOutAllSources steps through the main arrays by this number, so 12 arrays take three pages
// with 5, 5 and 2 blocks. A block from DrawArrayBlock is 12 line spacings high, or 0.144 of the
// page height, and five of them take 0.72. On a landscape page they end at about 0.85. No code
// checks for the page bottom, so a larger number or a taller block has to be worked out again.
constexpr int ArraysPerPage = 5;
// Rows of one cabinet column. A row takes 0.024 of the page height, so 34 rows take 0.816. On a
// landscape page of all sources the column then ends at about 0.972, just above the footer at
// 0.98. Both cabinet tables and RunsOf rely on this number.
constexpr int CabinetsPerRun = 34;
// Columns start at 0.03, 0.355 and 0.68 of the page width. The third one's rules end at 0.975,
// where the rule under the page heading ends too, so a fourth would not fit.
constexpr int SlotsPerPage = 3;

// Null when there is no application or no open project; LayOutAllSources then reports 0 pages.
SourceGroupsManager* GroupsOf(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

int RunsOf(int cabinets)
{
    // Rounds up: 34 cabinets give 1 run, 35 give 2. An empty group still gets 1, so its name and
    // column headings are printed without rows.
    return std::max(1, (cabinets + CabinetsPerRun - 1) / CabinetsPerRun);
}

// The geometry of a page of all sources.
struct Sheet
{
    // LayOutAllSources fills these fields when it draws; a counting walk leaves the defaults, as
    // nothing reads them there. Lengths are in device pixels.
    double w = 0.0;
    double hr = 0.0; // half the height on a portrait page
    double s = 0.0; // line spacing: of the full height
    double f = 0.0; // line height
    int t = 1;
    QFont small;
    QFont bold;
    QFont large;
    Units::MeasuringUnits units = Units::Metric;
};

QRect SheetCell(const Sheet& sheet, double x, double y, double width, double height = -1.0)
{
    // A negative height stands for one line of text. Fractions of a pixel are cut off, not
    // rounded.
    return QRect(int(x), int(y), int(width), int(height < 0.0 ? sheet.f : height));
}

// One column block of a cabinet table: rows first to first + count - 1 of
// the cabinets, numbered from first + 1, with its heading at the top y.
void DrawCabinetColumn(QPainter& painter, const Sheet& sheet, double left, double top, const QString& name,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, int first)
{
    const double w = sheet.w;
    const double s = sheet.s;
    const Formats formats(sheet.units, 0);
    // Units are mixed here: left and the column offsets are fractions of the page width, while top
    // and y are already pixels. Adding an offset to a pixel value would put the text in the wrong
    // place.
    const auto x = [&](double offset) { return (left + offset) * w; };
    painter.setFont(sheet.bold);
    DrawCellText(painter, SheetCell(sheet, left * w, top, 0.25 * w), Qt::AlignLeft, name);
    double y = top + 1.5 * s;
    painter.setPen(RulePen(2 * sheet.t));
    painter.drawLine(int(x(-0.005)), int(y), int(x(0.295)), int(y));
    painter.setPen(RulePen(sheet.t));
    const QString unit = sheet.units == Units::Imperial ? QStringLiteral("ft") : QStringLiteral("m");
    painter.setFont(sheet.small);
    y += 0.5 * s;
    struct Column
    {
        double offset;
        double width;
    };
    const Column columns[] = {
        {0.0, 0.018}, {0.02, 0.04}, {0.062, 0.04}, {0.104, 0.04}, {0.146, 0.05}, {0.198, 0.05}, {0.25, 0.05}};
    const QString heads[] = {RiggingPlotView::tr("Cab."), RiggingPlotView::tr("x/%1").arg(unit),
        RiggingPlotView::tr("y/%1").arg(unit), RiggingPlotView::tr("z/%1").arg(unit), RiggingPlotView::tr("Horizontal"),
        RiggingPlotView::tr("Vertical"), RiggingPlotView::tr("Rotation")};
    DrawCellText(painter, SheetCell(sheet, x(0.0), y, 0.018 * w, 0.02 * sheet.hr), Qt::AlignLeft, heads[0]);
    for (int k = 1; k < 7; ++k)
        DrawCellText(
            painter, SheetCell(sheet, x(columns[k].offset), y, columns[k].width * w), Qt::AlignHCenter, heads[k]);
    y += 1.5 * s;
    painter.setPen(RulePen(2 * sheet.t));
    painter.drawLine(int(x(-0.005)), int(y), int(x(0.295)), int(y));
    painter.setPen(RulePen(sheet.t));
    // The last run of a group is shorter. With 50 cabinets, the run starting at 34 ends at 50 and
    // prints the numbers 35 to 50, because i counts through the whole group and not from the top
    // of the column.
    const int last = std::min(first + CabinetsPerRun, int(cabinets.size()));
    for (int i = first; i < last; ++i)
    {
        const Loudspeaker& cabinet = *cabinets.at(i);
        const Point point = cabinet.GetMountingPoint();
        y += 0.5 * s;
        const QString values[] = {QString::number(i + 1), formats.Coordinate(point.x()), formats.Coordinate(point.y()),
            formats.Coordinate(point.z()), formats.Angle(cabinet.GetHorizontalAngle()),
            formats.Angle(cabinet.GetVerticalAngle()), formats.Angle(cabinet.GetRotationAngle())};
        for (int k = 0; k < 7; ++k)
            DrawCellText(
                painter, SheetCell(sheet, x(columns[k].offset), y, columns[k].width * w), Qt::AlignHCenter, values[k]);
        y += 1.5 * s;
        painter.drawLine(int(x(-0.005)), int(y), int(x(0.295)), int(y));
    }
}

void RenderSvg(QPainter& painter, const QString& resource, const QRectF& target)
{
    // A resource that can't be loaded leaves its place on the page blank and the printout goes on.
    QSvgRenderer renderer(resource);
    if (renderer.isValid())
        renderer.render(&painter, target);
}
} // namespace

namespace RiggingPrint
{
void DrawHeaderLine(QPainter& painter, const Project_Interface* project, double left, double top, double pageWidth,
    double pageHeight, const QFont& regular, const QFont& bold)
{
    Printout::HeaderLine line = Printout::HeaderOf(project, Printout::ProgramName());
    line.left = left;
    line.top = top;
    line.height = 0.03 * pageHeight;
    line.pageWidth = pageWidth;
    line.captionGap = 0.03 * pageWidth;
    line.valueGap = 0.0005 * pageWidth;
    line.regular = regular;
    line.bold = bold;
    (void)Printout::DrawHeader(painter, line); // the title line follows below, not beside it
    // Callers get the painter back with a known font, independent of what DrawHeader set.
    painter.setFont(regular);
}
} // namespace RiggingPrint

void RiggingPlotView::printPage(QPainter* painter, QPageLayout::Orientation orientation, const QString& caption,
    const QString& name, const QString& subtitle, int pageNumber) const
{
    // Draws what the pages have in common: header line, title, subtitle, logo and, unless
    // pageNumber is -1, the footer. Font, pen and render hints are changed and not restored, so
    // callers set their own pen and font before they go on drawing.
    if (!painter)
        return;
    const QRect window = painter->window();
    // QRect::right() is left + width - 1, hence the added 1 here and for the height.
    const double fullWidth = window.right() - window.left() + 1;
    double w = fullWidth;
    double h = window.bottom() - window.top() + 1;
    const double footerHeight = painter->fontMetrics().height();
    // If the window's shape contradicts the orientation, the page is laid out in half of it: a
    // portrait page in a window of 2000 x 1000 gets a width of 1000, and a landscape page in 1000
    // x 2000 gets a height of 1000.
    if (orientation == QPageLayout::Portrait && h < w)
        w /= 2.0;
    if (orientation == QPageLayout::Landscape && w < h)
        h /= 2.0;
    // One pixel of pen width per 1500 pixels of the whole window and at least 1, so 7000 pixels
    // give 4. The halved width is not used here.
    const int pen = std::max(1, int(fullWidth) / 1500);
    const QFont large = PrintFont(10, true);
    const QFont small = PrintFont(7, false);
    const QFont bold = PrintFont(7, true);
    painter->setPen(RulePen(pen));
    painter->setBrush(Qt::NoBrush);
    DrawHeaderLine(
        *painter, m_application ? m_application->GetProject() : nullptr, 0.025 * w, 0.015 * h, w, h, small, bold);

    painter->setPen(QColor(0, 0, 0));
    painter->setFont(large);
    // Both texts go in with a single arg call. With chained calls, a group name that contains %1
    // or %2 could itself be taken for a placeholder.
    const QString title = tr("%1 %2").arg(caption, name);
    QRect covered;
    // The title is cut to a quarter of the page width. covered receives the rectangle the text
    // really took, and the subtitle starts 0.02 of the page width to the right of it, so a short
    // title leaves no wide gap.
    painter->drawText(QRect(int(0.025 * w), int(0.045 * h), int(0.98 * w), int(0.03 * h)),
        Qt::AlignLeft | Qt::AlignVCenter, painter->fontMetrics().elidedText(title, Qt::ElideRight, int(0.25 * w)),
        &covered);
    painter->drawText(
        QRect(int(0.02 * w + covered.x() + covered.width()), int(0.045 * h), int(0.98 * w), int(0.03 * h)),
        Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawLogo(*painter, QRect(int(0.86 * w), int(0.018 * h), int(0.116 * w), int(0.0508 * h)));
    painter->setFont(small);
    if (pageNumber != -1)
    {
        // This count doesn't lead back here: with a null painter the walk never calls printPage.
        // It is repeated for every numbered page and must follow the same steps as the drawing
        // walk, or the total would not match the pages.
        const int total = LayOutAllSources(nullptr, nullptr);
        DrawCellText(*painter, QRectF(0.025 * w, 0.98 * h, 0.5 * w, footerHeight), Qt::AlignLeft,
            QStringLiteral("%1 %2").arg(PageNumbers(pageNumber, total), title));
    }
    painter->setPen(RulePen(1));
}

// Places the runs of the groups on pages and in slots, both counted from 0. Groups with one run
// share a page, up to three; a group with more runs starts a page of its own. Counts of 10, 20, 80
// and 5 give 1, 1, 3 and 1 runs: the first two groups take slots 0 and 1 of page 0, the third
// fills page 1 and the last opens page 2.
QList<RiggingPlotView::CabinetRun> RiggingPlotView::PlanCabinetLayout(const QList<int>& cabinetCounts)
{
    QList<CabinetRun> plan;
    int page = -1;
    int slot = SlotsPerPage; // no page open
    bool pageEnded = true;
    for (int group = 0; group < cabinetCounts.size(); ++group)
    {
        const int runs = RunsOf(cabinetCounts.at(group));
        const bool large = runs > 1;
        if (large && slot != 0)
            pageEnded = true;
        for (int run = 0; run < runs; ++run)
        {
            // A fourth run would stand over the group's own first rows:
            // it goes on over the next page.
            if (pageEnded || slot >= SlotsPerPage)
            {
                // The page is opened when a run needs it and not when the last one fills up, so
                // the plan has no empty page at its end and its page numbers have no gaps.
                ++page;
                slot = 0;
                pageEnded = false;
            }
            plan.append({group, run, page, slot});
            ++slot;
        }
        // A group of several runs closes its page even if slots are free: 40 cabinets take slots 0
        // and 1, slot 2 stays empty and the next group starts on a new page.
        if (large || slot >= SlotsPerPage)
            pageEnded = true;
    }
    return plan;
}

int RiggingPlotView::PageCountOfAllSources(QPrinter* printer) const
{
    // The printer has no effect on the count, because the walk reads it only when there is a
    // painter as well.
    return LayOutAllSources(printer, nullptr);
}

void RiggingPlotView::PrintAll(QPrinter* printer)
{
    if (!printer)
        return;
    QPainter painter;
    // Starting the painter also opens the first page of the job, which is why the walk asks for a
    // new page only from its second page on.
    if (!painter.begin(printer))
        return;
    // The counting walk comes first because the progress needs its total before any page is drawn.
    Printout::PageProgress progress(this, tr("Printing the rigging plot..."), LayOutAllSources(printer, nullptr));
    (void)LayOutAllSources(printer, &painter, &progress); // the count is printPage's
    painter.end();
}

// Walks the main arrays and then the point-source groups, and returns the number of pages started.
// Without both printer and painter it just counts. Whatever decides on a page break must stay
// outside the drawing branches, so that counting and drawing agree. If a new page is refused, it
// returns early with the pages started so far.
int RiggingPlotView::LayOutAllSources(QPrinter* printer, QPainter* painter, Printout::PageProgress* progress) const
{
    SourceGroupsManager* groups = GroupsOf(m_application);
    if (!groups)
        return 0;
    const QList<QSharedPointer<MainArrayController>> arrays = groups->GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSources = groups->GetPointSourceGroups(true);
    const bool drawing = painter && printer;
    Sheet sheet;
    if (drawing)
    {
        const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
        sheet.w = page.right() - page.left() + 1;
        const double h = page.bottom() - page.top() + 1;
        // Positions near the top of the page are taken from hr, line spacings from the full
        // height. A page of 1000 x 1400 has hr = 700 and s = 16.8, one of 1400 x 1000 has hr =
        // 1000 and s = 12.
        sheet.hr = sheet.w < h ? h / 2.0 : h;
        sheet.s = 0.012 * h;
        // Measured once, before printPage changes the painter's font, so all pages of the job
        // share one line height.
        sheet.f = painter->fontMetrics().height();
        sheet.t = PenUnit(printer->resolution());
        sheet.small = PrintFont(7, false);
        sheet.bold = PrintFont(7, true);
        sheet.large = PrintFont(10, true);
        sheet.units = ToolkitSettings::Current().GetMeasuringUnits();
    }
    int pages = 0;
    // Counts a page and, when drawing, puts the frame on it. The first page is already open, so
    // NewPage is called from the second on. On false no page was started or counted, and the walk
    // has to stop.
    const auto startPage = [&]() {
        if (drawing && pages > 0 && !Printout::NewPage(progress, printer))
            return false;
        ++pages;
        if (drawing)
            printPage(painter, printer->pageLayout().orientation(), tr("Rigging plot"), QString(), QString(), pages);
        return true;
    };

    for (int first = 0; first < arrays.size(); first += ArraysPerPage)
    {
        if (!startPage())
            return pages;
        // The page is counted by now; the rest of the loop body only draws.
        if (!drawing)
            continue;
        const double w = sheet.w;
        const double s = sheet.s;
        const double hr = sheet.hr;
        painter->setPen(RulePen(sheet.t));
        painter->setFont(sheet.bold);
        DrawCellText(*painter, SheetCell(sheet, 0.03 * w, 0.09 * hr, 0.25 * w), Qt::AlignLeft, tr("Pickpoints"));
        painter->setPen(RulePen(2 * sheet.t));
        painter->drawLine(int(0.025 * w), int(0.09 * hr + 1.5 * s), int(0.475 * w), int(0.09 * hr + 1.5 * s));
        painter->setPen(RulePen(sheet.t));
        const std::pair<QString, std::pair<double, double>> heads[] = {{tr("Rear"), {0.161, 0.07}},
            {tr("Front"), {0.218, 0.07}}, {tr("Distance"), {0.275, 0.07}}, {tr("Single"), {0.333, 0.07}},
            {tr("Height of lowest edge"), {0.371, 0.11}}};
        for (const auto& head : heads)
            DrawCellText(*painter, SheetCell(sheet, head.second.first * w, 0.09 * hr + 2.0 * s, head.second.second * w),
                Qt::AlignLeft, head.first);
        painter->setPen(RulePen(2 * sheet.t));
        painter->drawLine(int(0.025 * w), int(0.09 * hr + 3.5 * s), int(0.475 * w), int(0.09 * hr + 3.5 * s));
        painter->setPen(RulePen(sheet.t));
        // c is the vertical position in pixels. It starts at the rule under the column headings,
        // and each array block returns its own bottom rule as the start of the next one.
        double c = 0.09 * hr + 3.5 * s;
        const int last = std::min(first + ArraysPerPage, int(arrays.size()));
        for (int i = first; i < last; ++i)
            c = DrawArrayBlock(*painter, sheet.w, sheet.s, sheet.f, sheet.t, sheet.units, arrays.at(i), c);
        painter->setFont(sheet.large);
        painter->drawText(QRect(int(0.271 * w), int(0.0495 * hr), int(0.7 * w), int(0.03 * hr)),
            Qt::AlignLeft | Qt::AlignVCenter,
            tr("WARNING! Always make sure that each of your hoists is able to carry the total weight of the array."));
        // The right half of an array page holds just this heading and its rule; the space below
        // stays empty.
        painter->setFont(sheet.bold);
        DrawCellText(*painter, SheetCell(sheet, 0.5 * w, 0.09 * hr, 0.25 * w), Qt::AlignLeft, tr("Notes"));
        painter->setPen(RulePen(2 * sheet.t));
        painter->drawLine(int(0.495 * w), int(0.09 * hr + 1.5 * s), int(0.97 * w), int(0.09 * hr + 1.5 * s));
        painter->setPen(RulePen(sheet.t));
    }

    // Both lists run parallel to pointSources, so run.group is a valid index into all three. Each
    // group's loudspeakers are fetched once, so the plan and the drawn rows rest on the same list.
    QList<int> counts;
    QList<QList<QSharedPointer<Loudspeaker>>> cabinets;
    for (const QSharedPointer<PointSourceGroup>& group : pointSources)
    {
        cabinets.append(group->GetLoudspeakers());
        counts.append(cabinets.last().size());
    }
    int layoutPage = -1;
    for (const CabinetRun& run : PlanCabinetLayout(counts))
    {
        // The plan's pages rise by one at a time, so a changed number means exactly one new page.
        // Printed numbers carry on from the arrays: after 7 arrays on 2 pages, page 0 of the plan
        // is printed as page 3.
        if (run.page != layoutPage)
        {
            layoutPage = run.page;
            if (!startPage())
                return pages;
            if (drawing)
            {
                painter->setPen(RulePen(sheet.t));
                painter->setFont(sheet.bold);
                DrawCellText(*painter, SheetCell(sheet, 0.03 * sheet.w, 0.09 * sheet.hr, 0.25 * sheet.w), Qt::AlignLeft,
                    tr("Cabinet layout"));
                painter->setPen(RulePen(2 * sheet.t));
                const double y = 0.09 * sheet.hr + 1.5 * sheet.s;
                painter->drawLine(int(0.025 * sheet.w), int(y), int(0.975 * sheet.w), int(y));
                painter->setPen(RulePen(sheet.t));
            }
        }
        // run.run * CabinetsPerRun is the index of the run's first cabinet: run 2 starts at index
        // 68, which is printed as number 69.
        if (drawing)
            DrawCabinetColumn(*painter, sheet, 0.03 + 0.325 * run.slot, 0.09 * sheet.hr + 2.0 * sheet.s,
                pointSources.at(run.group)->GetName(), cabinets.at(run.group), run.run * CabinetsPerRun);
    }
    return pages;
}

// Draws one main array in the left half of the page, from the rule at c down, and returns the
// position of its last rule. The name and five rows take 2 line spacings each, 12 in all; another
// row would change how many blocks fit on a page.
double RiggingPlotView::DrawArrayBlock(QPainter& painter, double w, double s, double f, int t,
    Units::MeasuringUnits units, const QSharedPointer<MainArrayController>& array, double c) const
{
    const Formats formats(units, 0);
    const QString na = tr("n/a");
    const QString dashes = QStringLiteral("--");
    // These texts stay "n/a" for a flown array without a flying frame. Dashes mark values that
    // don't apply, such as pickpoints of an array that isn't flown, and "invalid" marks a load
    // that is not positive or a single pickpoint that isn't valid.
    QString rearX = na, rearY = na, rearHole = na, frontX = na, frontY = na, frontHole = na, distX = na, distY = na;
    QString singleX = na, singleY = na, singleHole = na, singleLoad = na;
    const QString rearLoad = array->GetRearLoad() > 0.0 ? formats.Weight(array->GetRearLoad()) : tr("invalid");
    const QString frontLoad = array->GetFrontLoad() > 0.0 ? formats.Weight(array->GetFrontLoad()) : tr("invalid");
    const QString lowestEdge = formats.Length(array->GetHeightOfLowestEdge());
    const Size size = array->GetSize();
    QString state;
    QString icon;
    if (!array->IsFlown())
    {
        // The rear and front loads are not in this list, so they are printed for an array that
        // isn't flown as well.
        for (QString* text : {&rearX, &rearY, &rearHole, &frontX, &frontY, &frontHole, &distX, &distY, &singleX,
                 &singleY, &singleHole, &singleLoad})
            *text = dashes;
        state = tr("WARNING! Secure against tipping over.");
    }
    else
    {
        if (const RiggingHardware* frame = array->GetFlyingFrame())
        {
            const Point rear = frame->GetRearPickpoint();
            const Point front = frame->GetFrontPickpoint();
            rearX = formats.Length(rear.x());
            rearY = formats.Length(rear.y());
            rearHole = frame->GetPickpointDescription(frame->GetRearPickpointHole());
            frontX = formats.Length(front.x());
            frontY = formats.Length(front.y());
            frontHole = frame->GetPickpointDescription(frame->GetFrontPickpointHole());
            distX = formats.Length(std::abs(rear.x() - front.x()));
            distY = formats.Length(std::abs(rear.y() - front.y()));
            if (array->IsCompressionModeEnabled())
                singleX = singleY = singleHole = singleLoad = dashes;
            else
            {
                // The maximum load must be above the weight, not equal to it: at 500 for both, the
                // single pickpoint is shown as dashes.
                const bool possible = array->GetMaxLoadSinglePickpoint() > array->GetWeight();
                singleX = possible ? formats.Length(frame->GetSinglePickpoint().x()) : dashes;
                singleY = possible ? formats.Length(frame->GetSinglePickpoint().y()) : dashes;
                singleHole = possible ? frame->GetSinglePickpointDescription(frame->GetSinglePickpointHole()) : dashes;
                // Validity is tested first, so an invalid single pickpoint reads "invalid" in the
                // load row even where its position and hole show dashes.
                singleLoad = !frame->IsSinglePickpointValid() ? tr("invalid")
                    : possible                                ? formats.Weight(array->GetWeight())
                                                              : dashes;
            }
        }
        // The order matters: if both values are above 100, the overload is reported and not the
        // milder warning. Values of 80 here and 120 below give the warning, and exactly 100 in
        // both still counts as OK. This runs without a flying frame too.
        if (array->GetMaxLoad(false) > 100.0)
        {
            state = tr("Overload");
            icon = QStringLiteral(":/Resources/kelvonLoadError.svg");
        }
        else if (array->GetMaxLoad(true) > 100.0)
        {
            state = tr("out of BGV-C1 limits");
            icon = QStringLiteral(":/Resources/kelvonLoadWarning.svg");
        }
        else
            state = tr("Load OK");
    }

    const auto cell = [&](double x, double width, double y) {
        return QRect(int(x * w), int(y), int(width * w), int(f));
    };
    const auto value = [&](double x, double y, const QString& text) {
        DrawCellText(painter, cell(x, 0.07, y), Qt::AlignHCenter, text);
    };
    const auto rule = [&](double y) { painter.drawLine(int(0.025 * w), int(y), int(0.475 * w), int(y)); };
    c += 0.5 * s;
    painter.setFont(PrintFont(7, true));
    DrawCellText(painter, cell(0.03, 0.07, c), Qt::AlignLeft, array->GetName());
    c += 1.5 * s;
    painter.setPen(RulePen(2 * t));
    rule(c);
    painter.setPen(RulePen(t));
    painter.setFont(PrintFont(7, false));
    const double columns[] = {0.135, 0.197, 0.259, 0.311};
    // Prints a caption and up to four values, half a line spacing below the last rule. c stays on
    // the text line until endRow moves it, so extra cells can be added to the same row in between.
    // A null string leaves its column blank.
    const auto row = [&](const QString& caption, const QStringList& values, double captionWidth = 0.07) {
        c += 0.5 * s;
        DrawCellText(painter, cell(0.03, captionWidth, c), Qt::AlignLeft, caption);
        for (int k = 0; k < values.size() && k < 4; ++k)
            if (!values.at(k).isNull())
                value(columns[k], c, values.at(k));
    };
    const auto endRow = [&]() {
        c += 1.5 * s;
        rule(c);
    };
    row(tr("x"), {rearX, frontX, distX, singleX});
    endRow();
    row(tr("y"), {rearY, frontY, distY, singleY});
    // Must come before endRow, which would move c on to the next row.
    value(0.375, c, lowestEdge);
    endRow();
    row(tr("Pickpoint hole"), {rearHole, frontHole, QString(), singleHole});
    endRow();
    row(tr("Load"), {rearLoad, frontLoad, tr("(Total:)"), singleLoad});
    DrawCellText(painter, cell(0.365, 0.09, c), Qt::AlignHCenter, state);
    // A square of one line height whose right edge is at 0.47 of the page width, just inside the
    // end of the rules at 0.475.
    if (!icon.isEmpty())
        RenderSvg(painter, icon, QRectF(int(0.47 * w - f), int(c - 0.25 * s), f, f));
    endRow();
    // The wide caption runs from 0.03 to 0.227 of the page width, across the first value column;
    // that is why the first value is null and the three dimensions start in the second.
    row(tr("Overall dimensions (depth | width | height):"),
        {QString(), formats.Length(size.depth()), formats.Length(size.width()), formats.Length(size.height())}, 0.197);
    endRow();
    return c;
}

void RiggingPlotView::PrintPointSource(QPrinter* printer)
{
    if (!printer)
        return;
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    const double w = page.right() - page.left() + 1;
    const double h = page.bottom() - page.top() + 1;
    const double h2 = w < h ? h / 2.0 : h;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const double lineHeight = painter.fontMetrics().height();
    const int t = PenUnit(printer->resolution());
    const QFont small = PrintFont(7, false);
    const QFont bold = PrintFont(7, true);
    const QSharedPointer<PointSourceGroup> group = SelectedSource().objectCast<PointSourceGroup>();
    // The cast gives null if nothing is selected or if the selected source is of another kind; the
    // job then ends without drawing.
    if (!group)
    {
        painter.end();
        return;
    }
    const QPageLayout::Orientation orientation = printer->pageLayout().orientation();
    const QString caption = tr("Selected rigging plot:");
    // With -1, printPage leaves out its footer, whose total counts the pages of all sources. The
    // loop below prints a footer with this group's own page count.
    printPage(&painter, orientation, caption, group->GetName(), group->GetLoudspeakerSeriesName(), -1);

    painter.setPen(RulePen(t));
    painter.setFont(bold);
    DrawCellText(painter, QRect(int(0.4 * w), int(0.085 * h2), int(0.25 * w), int(lineHeight)), Qt::AlignLeft,
        tr("Collision detection"));
    const double y1 = 0.09 * h2 + 0.018 * h;
    painter.setPen(RulePen(2 * t));
    painter.drawLine(int(0.395 * w), int(y1), int(0.96 * w), int(y1));
    painter.setPen(RulePen(t));
    const double y2 = y1 + 0.006 * h;
    if (m_collisionView && m_viewManager)
    {
        // The copy draws through the view manager's settings of the
        // collision view: the page keeps what the tab shows.
        const ViewPropertiesType type = ViewPropertiesType::RiggingPlotCollision;
        // These four settings have to be read before the print copy is set up and written back
        // after it has rendered, otherwise the tab would take over the scaling made for paper.
        const QRectF rect = m_viewManager->GetDisplayRect(type);
        const Trevalo::ScalingDirection scaling = m_viewManager->GetScalingDirection(type);
        const double scaleX = m_viewManager->GetScaleX(type);
        const double scaleY = m_viewManager->GetScaleY(type);
        {
            C3dPlotMappingViewWidget& copy = m_collisionView->PrintCopy();
            copy.SetAutoSize(true);
            copy.setGeometry(0, 0, 578, 550);
            copy.SetPrintMode(true);
            copy.SetDiagramBackgroundColor(QColor(255, 255, 255));
            copy.SetDiagramFrameColor(QColor(0, 0, 0));
            copy.SetScaleColor(QColor(0, 0, 0));
            copy.Update();
            copy.Render(&painter, QRectF(0.4 * w, y2, 0.56 * w, 0.76 * h2));
        }
        m_viewManager->SetDisplayRect(type, rect);
        m_viewManager->SetScalingDirection(type, scaling);
        m_viewManager->SetScaleX(type, scaleX);
        m_viewManager->SetScaleY(type, scaleY);
    }
    painter.setPen(RulePen(t));
    painter.setFont(bold);
    const double y3 = y2 + 0.76 * h2;
    DrawCellText(painter, QRect(int(0.4 * w), int(y3), int(0.25 * w), int(lineHeight)), Qt::AlignLeft, tr("Comments"));
    const double y4 = y3 + 0.018 * h;
    painter.setPen(RulePen(2 * t));
    painter.drawLine(int(0.395 * w), int(y4), int(0.96 * w), int(y4));
    painter.setPen(RulePen(t));
    painter.setFont(small);
    // A comment longer than its box ends in an ellipsis on paper.
    (void)Printout::DrawWrappedText(painter, QRect(int(0.4 * w), int(y4 + 0.006 * h), int(0.56 * w), int(0.068 * h2)),
        m_viewManager ? m_viewManager->GetRiggingComment()
                      : QString()); // the mark on the page says whether all of it fitted

    // At least 1, so a group without cabinets still gets its table heading and footer. 80 cabinets
    // give 3 pages. The collision view and the comment were drawn before the loop and appear on
    // the first page alone.
    const int pages = RunsOf(group->GetLoudspeakers().size());
    Printout::PageProgress progress(this, tr("Printing the rigging plot..."), pages);
    for (int p = 0; p < pages; ++p)
    {
        PrintPointSourceSettings(&painter, group, p);
        painter.setFont(small);
        painter.setPen(RulePen(t));
        DrawCellText(painter, QRectF(0.025 * w, 0.97 * h2, 0.5 * w, lineHeight), Qt::AlignLeft,
            QStringLiteral("%1 %2").arg(
                PageNumbers(p + 1, pages), tr("%1 %2").arg(group->GetName(), group->GetLoudspeakerSeriesName())));
        // A new page is opened only if more rows follow, so the job doesn't end with a blank page.
        // If NewPage refuses, the loop stops and the painter is still ended below.
        if (p + 1 < pages)
        {
            if (!progress.NewPage(printer))
                break;
            printPage(&painter, orientation, caption, group->GetName(), group->GetLoudspeakerSeriesName(), -1);
        }
    }
    painter.end();
}

// Draws the cabinet table of one page, where page counts from 0, in the left part of the sheet.
// Page size and resolution come from the painter, as no printer is passed in. Frame and footer are
// left to PrintPointSource.
void RiggingPlotView::PrintPointSourceSettings(
    QPainter* painter, const QSharedPointer<PointSourceGroup>& group, int page) const
{
    if (!painter || !group)
        return;
    const QRect window = painter->window();
    const double w = window.right() - window.left() + 1;
    const double h = window.bottom() - window.top() + 1;
    const double h2 = w < h ? h / 2.0 : h;
    const double lineHeight = painter->fontMetrics().height();
    const int t = PenUnit(painter->device()->logicalDpiX());
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const Formats formats(units, 0);
    const QString unit = units == Units::Imperial ? QStringLiteral("ft") : QStringLiteral("m");
    // x and width are fractions of the page width, but y is in pixels.
    const auto cell = [&](double x, double y, double width) {
        return QRect(int(x * w), int(y), int(width * w), int(lineHeight));
    };
    painter->setPen(RulePen(t));
    painter->setFont(PrintFont(7, true));
    DrawCellText(*painter, cell(0.03, 0.085 * h2, 0.25), Qt::AlignLeft, tr("Cabinets"));
    const double ya = 0.09 * h2 + 0.018 * h;
    painter->setPen(RulePen(2 * t));
    painter->drawLine(int(0.025 * w), int(ya), int(0.34 * w), int(ya));
    painter->setPen(RulePen(t));
    const double yh = ya + 0.006 * h;
    struct Column
    {
        double x;
        double width;
    };
    const Column columns[] = {
        {0.03, 0.018}, {0.05, 0.04}, {0.092, 0.04}, {0.134, 0.04}, {0.174, 0.05}, {0.22, 0.05}, {0.278, 0.05}};
    DrawCellText(*painter, cell(0.03, yh, 0.98), Qt::AlignLeft, tr("Cab."));
    const QString heads[] = {tr("x/%1").arg(unit), tr("y/%1").arg(unit), tr("z/%1").arg(unit), tr("Horizontal"),
        tr("Vertical"), tr("Rotation")};
    // The first column belongs to the cabinet number, whose heading is drawn separately above, so
    // these six headings are shifted by one column.
    for (int k = 0; k < 6; ++k)
        DrawCellText(*painter, cell(columns[k + 1].x, yh, columns[k + 1].width), Qt::AlignHCenter, heads[k]);
    const double yb = yh + 0.018 * h;
    painter->setPen(RulePen(2 * t));
    painter->drawLine(int(0.025 * w), int(yb), int(0.34 * w), int(yb));
    painter->setPen(RulePen(t));
    painter->setFont(PrintFont(7, false));
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
    const int first = CabinetsPerRun * page;
    // Page 1 of a group of 50 covers the indexes 34 to 49, printed as 35 to 50. For a page past
    // the end, last is below first and no row is drawn.
    const int last = std::min(first + CabinetsPerRun, int(cabinets.size()));
    for (int i = first; i < last; ++i)
    {
        const int k = i - first;
        // Positions are worked out from the row index rather than summed up, so cut-off pixels
        // don't add up down the table. At a page height of 1000, row 2 has its text 54 pixels
        // below yb and its rule 72 below.
        const double y = yb + 0.006 * h + k * 0.024 * h;
        const Loudspeaker& cabinet = *cabinets.at(i);
        const Point point = cabinet.GetMountingPoint();
        const QString values[] = {QString::number(i + 1), formats.Coordinate(point.x()), formats.Coordinate(point.y()),
            formats.Coordinate(point.z()), formats.Angle(cabinet.GetHorizontalAngle()),
            formats.Angle(cabinet.GetVerticalAngle()), formats.Angle(cabinet.GetRotationAngle())};
        for (int c = 0; c < 7; ++c)
            DrawCellText(*painter, cell(columns[c].x, y, columns[c].width), Qt::AlignHCenter, values[c]);
        const double rule = yb + (k + 1) * 0.024 * h;
        painter->drawLine(int(0.025 * w), int(rule), int(0.34 * w), int(rule));
    }
}
