// The one-page rigging printout of the selected main array: three columns
// of sections drawn from one PrintData record. Positions and sizes are
// fractions of the printable width W and height H in device pixels; a cell
// is one text line high at the record's cursor posY.

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"
#include "Mechanics/UI/RequiredSpaceWidget.h"
#include "Mechanics/UI/RiggingPlotPrintSupport.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Printout.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

using namespace RiggingPrint;

namespace
{
// Dashes stand for a value that does not apply to this array, such as a pick point of a stacked
// one. Invalid() stands for one that applies but cannot be used. GatherPrintData chooses between
// them, so the print sections only place finished strings.
QString Dashes()
{
    return QStringLiteral("--");
}

QString Invalid()
{
    // The text is looked up in the translation context of RiggingPlotView, because a free function
    // has no tr() of its own.
    return RiggingPlotView::tr("invalid");
}

// The hoist warning stands at the foot of the left column, 8 line
// spacings above the bottom, whatever the sections above it hold.
double NoticeTop(const RiggingPlotView::PrintData& d)
{
    return d.pageHeight - 8.0 * d.lineSpacing;
}

QRect Cell(const RiggingPlotView::PrintData& d, double x, double width)
{
    // Fractions are cut to whole pixels, and the rules are cut in the same way, so text and lines
    // derived from the same position stay aligned. The cell takes posY as it is at the moment of
    // the call.
    return QRect(int(x), int(d.posY), int(width), int(d.lineHeight));
}

// Leaves posY alone, so several calls in a row fill the cells of one table row. Moving on to the
// next row is the caller's job, mostly through RowRule.
void Text(
    QPainter& painter, const RiggingPlotView::PrintData& d, double x, double width, int alignment, const QString& text)
{
    DrawCellText(painter, Cell(d, x, width), alignment, text);
}

// The rule under a row of the first column.
void RowRule(QPainter& painter, RiggingPlotView::PrintData& d, double lineX, double endX)
{
    // Together the two steps make a row pitch of 2 line spacings, which is 0.024 H. The cells of a
    // row must be drawn before this call, since posY afterwards belongs to the next row.
    d.posY += 1.5 * d.lineSpacing;
    painter.drawLine(int(lineX), int(d.posY), int(endX), int(d.posY));
    d.posY += 0.5 * d.lineSpacing;
}

// A section heading with its thick rule; leaves the thin pen and the small
// font set.
void Heading(QPainter& painter, RiggingPlotView::PrintData& d, double textX, double lineX, double endX, double width,
    const QString& text)
{
    // Text is drawn in the colour of the current pen, so the pen is set before the caption as well
    // as before the rule. The heading takes 2 line spacings in all, the same as a table row.
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmallBold);
    Text(painter, d, textX, width, Qt::AlignLeft, text);
    d.posY += 1.5 * d.lineSpacing;
    painter.setPen(RulePen(2 * d.penWidth));
    painter.drawLine(int(lineX), int(d.posY), int(endX), int(d.posY));
    d.posY += 0.5 * d.lineSpacing;
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmall);
}

// The heading of a diagram of the third column; the diagram follows 2.5
// line spacings below its rule.
void DiagramHeading(QPainter& painter, RiggingPlotView::PrintData& d, const QString& text)
{
    // Unlike Heading, this moves the cursor by 4 line spacings in all, and posY then is the top
    // edge of the diagram. Callers pass it straight on to render().
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmallBold);
    Text(painter, d, d.column3TextX, 0.25 * d.pageWidth, Qt::AlignLeft, text);
    d.posY += 1.5 * d.lineSpacing;
    painter.setPen(RulePen(2 * d.penWidth));
    painter.drawLine(int(d.column3LineX), int(d.posY), int(0.98 * d.pageWidth), int(d.posY));
    painter.setPen(RulePen(d.penWidth));
    d.posY += 2.5 * d.lineSpacing;
    painter.setFont(d.fontSmall);
}

void RenderSvg(QPainter& painter, const QString& resource, const QRectF& target)
{
    // A resource that cannot be loaded draws nothing and reports nothing. The callers advance by
    // the symbol's size regardless, so the rest of the layout does not shift.
    QSvgRenderer renderer(resource);
    if (renderer.isValid())
        renderer.render(&painter, target);
}
} // namespace

QString RiggingPlotView::LoadStateText(double percentOfLimit)
{
    // The exact limit still counts as OK. The test uses the unrounded value, so 100.4 gives "Load
    // not OK" although LoadUsageText shows it as 100 %.
    return percentOfLimit <= 100.0 ? tr("Load OK") : tr("Load not OK");
}

QString RiggingPlotView::LoadUsageText(double percentOfLimit)
{
    // Halves up: 99.5 % reads 100 %.
    return tr("%1% of load limit").arg(int(std::floor(percentOfLimit + 0.5)));
}

// Presets the fields that some paths through GatherPrintData never reach. With a null array, or a
// flown one without a frame, the pick point coordinates keep "n/a" and the page can still be laid
// out.
RiggingPlotView::PrintData::PrintData()
    : singlePickpointLoad(RiggingPlotView::tr("n/a")), heightLabel(RiggingPlotView::tr("n/a")),
      angleLabel(RiggingPlotView::tr("n/a")), lowestEdgeHeight(RiggingPlotView::tr("n/a")),
      originX(RiggingPlotView::tr("n/a")), originY(RiggingPlotView::tr("n/a")),
      rearPickpointX(RiggingPlotView::tr("n/a")), rearPickpointY(RiggingPlotView::tr("n/a")),
      frontPickpointX(RiggingPlotView::tr("n/a")), frontPickpointY(RiggingPlotView::tr("n/a")),
      pickpointDistanceX(RiggingPlotView::tr("n/a")), pickpointDistanceY(RiggingPlotView::tr("n/a")),
      singlePickpointX(RiggingPlotView::tr("n/a")), singlePickpointY(RiggingPlotView::tr("n/a")),
      depth(QStringLiteral("0.00 m")), width(QStringLiteral("0.00 m")), height(QStringLiteral("0.00 m"))
{
}

RiggingPlotView::PrintData::~PrintData() = default;

// Turns the array into display strings in stages: first what holds for any array, then either the
// stacked values or the flown ones, and last those that need a flying frame. Each early return
// leaves the later fields as they were preset, so a new field needs a sensible value on every
// path.
RiggingPlotView::PrintData RiggingPlotView::GatherPrintData(QSharedPointer<MainArrayController> array) const
{
    PrintData d;
    if (!array)
        return d;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const Formats f(units, 2);
    d.arrayName = array->GetName();
    d.seriesAndMounting = QStringLiteral("%1 %2").arg(
        array->GetLoudspeakerSeriesName(), SourceGroupsUi::MountingText(array->GetMounting()));
    d.mounting = array->GetMounting();
    // Horizontal covers flown and stacked mounting alike. It selects the adapter wording instead
    // of the frame wording, the top view instead of the profile view, and drops the lowest frame
    // from the legend.
    d.isHorizontal = d.mounting == Trevalo::MountingFlownHorizontal || d.mounting == Trevalo::MountingStackedHorizontal;
    d.isPair = array->IsPair();
    d.isStacked = array->IsStacked();
    d.isOnCart = d.mounting == Trevalo::MountingStackedCart;
    d.hasRiggingHardware = array->GetFlyingFrameCount() > 0;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(array->GetLoudspeakerSeries());
    // A lower frame is assumed in compression mode, or when the series wants a frame between subs
    // and tops and the array really contains subs. Without a series the flag keeps its initial
    // value, and the legend of the required space relies on it.
    if (series)
        d.hasLowerFrame = array->IsCompressionModeEnabled()
            || (series->NeedsFrameBetweenSubsAndTops() && array->GetSubLoudspeakerCount() > 0);

    const Point origin = array->GetOrigin();
    d.originX = f.Length(origin.x());
    d.originY = f.Length(SourceGroupsUi::PositionY(*array));
    d.originZ = f.Length(origin.z());
    d.horizontalAiming = f.Angle(array->GetHorizontalAngle());
    // The two halves of a pair lie mirrored about y = 0, so their distance is twice the offset of
    // one: y = -3.5 m gives 7 m. The absolute value makes the result the same for either half.
    d.distanceLeftRight = f.Length(std::abs(2.0 * origin.y()));
    d.lowestEdgeHeight = f.Length(array->GetHeightOfLowestEdge());
    const Size size = array->GetSize();
    d.depth = f.Length(size.depth());
    d.width = f.Length(size.width());
    d.height = f.Length(size.height());

    // These names and counts are the fallback for an array without a series. When there is one,
    // the block below replaces the sub name where the series has a sub, and always replaces the
    // sub count.
    d.subName1 = array->GetSubLoudspeakerName();
    d.narrowTopName = array->GetLowDispLoudspeakerName();
    d.wideTopName = array->GetHighDispLoudspeakerName();
    d.subCount1 = QString::number(array->GetSubLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false).size());
    d.narrowTopCount = QString::number(array->GetLowDispersionLoudspeakers().size());
    d.wideTopCount = QString::number(array->GetHighDispersionLoudspeakers().size());
    if (series)
    {
        const QList<QObject*> subs =
            series->GetLoudspeakerDescriptors(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub);
        // value() yields null past the end of the list, so a series with one sub type or none
        // needs no extra check. The failed cast then leaves the name untouched, and an empty name
        // makes PrintArraySettings skip that line.
        QObject* first = subs.value(0);
        QObject* second = subs.value(1);
        if (auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(first))
            d.subName1 = descriptor->GetName();
        if (auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(second))
            d.subName2 = descriptor->GetName();
        int firstCount = 0;
        int secondCount = 0;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true))
        {
            // The test for first and second keeps a cabinet without a descriptor from matching a
            // sub type that does not exist, as both would be null. Linked cabinets are counted but
            // the partner's are not, so the numbers describe one half of a pair.
            firstCount += first && cabinet->GetDescriptor() == first ? 1 : 0;
            secondCount += second && cabinet->GetDescriptor() == second ? 1 : 0;
        }
        d.subCount1 = QString::number(firstCount);
        d.subCount2 = QString::number(secondCount);
    }
    d.totalWeight = f.Weight(array->GetWeight());

    // A stacked array has no pick points, so their fields get dashes in place of the preset "n/a",
    // and the function ends before anything asks for a frame.
    if (!array->IsFlown())
    {
        d.heightLabel = tr("Stage/riser height:");
        d.angleLabel = tr("Splay to frame/SUB");
        d.frameAngle = f.Angle(array->GetStackedRiggingHardwareSplay());
        // The usage field is reused here: for a stacked array it carries the tipping warning, or
        // nothing if the array is stable. PrintLoad prints it alone in that case, without load
        // state or limit.
        d.loadUsage = array->IsStable() ? QString() : tr("WARNING! Secure against tipping over.");
        for (QString* field : {&d.rearPickpointHole, &d.frontPickpointHole, &d.rearPickpointLoad, &d.frontPickpointLoad,
                 &d.singlePickpointLoad, &d.singlePickpointHole, &d.singlePickpointPosition, &d.rearPickpointX,
                 &d.rearPickpointY, &d.frontPickpointX, &d.frontPickpointY, &d.pickpointDistanceX,
                 &d.pickpointDistanceY, &d.singlePickpointX, &d.singlePickpointY})
            *field = Dashes();
        return d;
    }
    d.heightLabel = d.isHorizontal ? tr("Adapter height front (z):") : tr("Frame height front (z):");
    d.angleLabel = d.isHorizontal ? tr("Adapter angle:") : tr("Frame angle:");
    const bool compression = array->IsCompressionModeEnabled();
    // The compression figures are filled only in this mode. PrintLoad checks the same mode on the
    // array before it prints them, so the two conditions have to stay in step.
    if (compression)
    {
        const double percent = array->GetMaxLoadCompression(false);
        d.compressionLoadState = LoadStateText(percent);
        d.compressionLoadUsage = LoadUsageText(percent);
        d.compressionLimitDescription = array->GetLimitDescription(true, MainArrayController::LoadLimitModeCompression);
    }
    const double percent = array->GetMaxLoad(false);
    d.loadState = LoadStateText(percent);
    d.loadUsage = LoadUsageText(percent);
    d.loadLimitDescription = array->GetLimitDescription(true, MainArrayController::LoadLimitModeNormal);
    // A load of zero or less is shown as invalid instead of as a number, since a pick point hangs
    // from a hoist and can only pull. A rear load of -120 kg therefore prints "invalid", while the
    // front load still shows its weight.
    d.rearPickpointLoad = array->GetRearLoad() > 0.0 ? f.Weight(array->GetRearLoad()) : Invalid();
    d.frontPickpointLoad = array->GetFrontLoad() > 0.0 ? f.Weight(array->GetFrontLoad()) : Invalid();

    const RiggingHardware* frame = array->GetFlyingFrame();
    // Loads and limits are already set at this point. Everything below reads the frame, so without
    // one the pick point coordinates and their distances stay "n/a".
    if (!frame)
        return d;
    d.frameAngle = f.Angle(frame->GetVerticalAngle());
    d.rearPickpointHole = frame->GetPickpointDescription(frame->GetRearPickpointHole());
    d.frontPickpointHole = frame->GetPickpointDescription(frame->GetFrontPickpointHole());
    // Three cases for hanging the array from one point: compression mode rules it out, a
    // sufficient limit gives the full set of values, and too low a limit gives dashes.
    if (compression)
    {
        for (QString* field : {&d.singlePickpointHole, &d.singlePickpointPosition, &d.singlePickpointLoad,
                 &d.singlePickpointX, &d.singlePickpointY})
            *field = Dashes();
    }
    else if (array->GetMaxLoadSinglePickpoint() > array->GetWeight())
    {
        // The limit must be greater than the weight, so a limit of 500 kg with a weight of 500 kg
        // already falls into the last case. One point carries everything, which is why its load is
        // the total weight. If the point is not valid only the load says so; hole and position are
        // still printed.
        d.singlePickpointHole = frame->GetSinglePickpointDescription(frame->GetSinglePickpointHole());
        d.singlePickpointPosition = f.ShortLength(frame->GetSinglePickpointPos());
        d.singlePickpointLoad = frame->IsSinglePickpointValid() ? f.Weight(array->GetWeight()) : Invalid();
        d.singlePickpointX = f.Length(frame->GetSinglePickpoint().x());
        d.singlePickpointY = f.Length(frame->GetSinglePickpoint().y());
    }
    else
    {
        for (QString* field :
            {&d.singlePickpointHole, &d.singlePickpointPosition, &d.singlePickpointX, &d.singlePickpointY})
            *field = Dashes();
        // Here the array is too heavy for a single point. An invalid point is still reported as
        // such, and dashes mean that only the load rules it out.
        d.singlePickpointLoad = frame->IsSinglePickpointValid() ? Dashes() : Invalid();
    }
    const Point rear = frame->GetRearPickpoint();
    const Point front = frame->GetFrontPickpoint();
    d.rearPickpointX = f.Length(rear.x());
    d.rearPickpointY = f.Length(rear.y());
    d.frontPickpointX = f.Length(front.x());
    d.frontPickpointY = f.Length(front.y());
    // Distances are printed without sign, so it does not matter which of the two points has the
    // larger coordinate.
    d.pickpointDistanceX = f.Length(std::abs(rear.x() - front.x()));
    d.pickpointDistanceY = f.Length(std::abs(rear.y() - front.y()));
    return d;
}

// Collects all strings first, then computes the layout from the page size and draws column by
// column. The sections share the cursor posY in the record: PrintArraySettings, PrintNotice,
// PrintLoad and PrintRequiredSpaceDiagram set it themselves, the others in the columns continue
// where the previous one stopped. Calls within a column therefore cannot be swapped freely.
void RiggingPlotView::Print(QPrinter* printer)
{
    if (!printer)
        return;
    // The cast gives null when nothing is selected or when the selected source is not a main
    // array. In both cases nothing is printed and the printer is never opened.
    const QSharedPointer<MainArrayController> array = SelectedSource().objectCast<MainArrayController>();
    if (!array)
        return;
    PrintData d = GatherPrintData(array);
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    // QRect::right() is left + width - 1, hence the + 1 to get the full width; the same goes for
    // the height.
    double w = page.right() - page.left() + 1;
    double h = page.bottom() - page.top() + 1;
    // On a portrait page the layout uses the upper half only, which keeps it in landscape
    // proportions. A printable area of 4800 by 6800 pixels is treated as 4800 by 3400, and every
    // fraction of H refers to 3400.
    if (w < h)
        h /= 2.0;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    d.fontSmall = PrintFont(7, false);
    d.fontSmallBold = PrintFont(7, true);
    d.fontLargeBold = PrintFont(10, true);
    d.penWidth = PenUnit(printer->resolution());
    d.pageWidth = w;
    d.pageHeight = h;
    // Nearly all vertical steps are multiples of this value. With H = 3400 it is 40.8 pixels and a
    // table row takes 81.6.
    d.lineSpacing = 0.012 * h;
    d.lineHeight = painter.fontMetrics().height();
    d.labelWidth = 0.07 * w;
    d.marginLeft = 0.023 * w;
    d.column1LineX = 0.023 * w;
    d.column1TextX = 0.028 * w;
    d.column2LineX = 0.353 * w;
    d.column2TextX = 0.358 * w;
    d.column3LineX = 0.683 * w;
    d.column3TextX = 0.688 * w;
    d.diagramOffsetX = -0.01 * w;
    d.diagramWidth = 0.31 * w;

    PrintHeader(d, painter);
    PrintTitleBar(d, painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawLogo(painter, QRect(int(0.86 * w), int(0.018 * h), int(0.116 * w), int(0.0508 * h)));

    PrintArraySettings(d, painter);
    PrintPickPoints(array, d, painter);
    PrintArrayOverallDimensions(array, d, painter);
    PrintComments(d, painter);
    if (!d.isStacked)
        PrintNotice(d, painter);
    PrintLoad(array, d, painter);
    // The three diagrams are large pictures drawn at the printer's
    // resolution: the window gets a turn before each.
    Printout::PageProgress progress(this, tr("Printing the rigging plot..."), 3);
    // If this returns false the page keeps what has been drawn so far, and the painter's
    // destructor finishes it. The local shared pointer keeps the array alive while the window has
    // its turn.
    if (!progress.NextPart())
        return;
    PrintArrayView(d, painter);
    if (!progress.NextPart())
        return;
    PrintRequiredSpaceDiagram(array, d, painter);
    if (!progress.NextPart())
        return;
    PrintFlyingHardwareDetails(d, painter);

    painter.setFont(d.fontSmall);
    painter.setPen(RulePen(d.penWidth));
    // The footer has a fixed place at 0.97 H and ignores posY. The hoist warning ends at 0.968 H,
    // so neither can grow towards the other.
    DrawCellText(painter, QRectF(d.marginLeft, 0.97 * h, 0.5 * w, d.lineHeight), Qt::AlignLeft,
        QStringLiteral("%1 %2").arg(PageNumbers(1, 1), tr("Selected rigging plot: %1").arg(d.arrayName)));
    painter.end();
}

void RiggingPlotView::PrintHeader(PrintData& d, QPainter& painter) const
{
    DrawHeaderLine(painter, m_application ? m_application->GetProject() : nullptr, d.marginLeft, 0.015 * d.pageHeight,
        d.pageWidth, d.pageHeight, d.fontSmall, d.fontSmallBold);
}

void RiggingPlotView::PrintTitleBar(PrintData& d, QPainter& painter) const
{
    d.textRect = QRectF(0, 0, 0, 0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(0, 0, 0));
    painter.setFont(d.fontLargeBold);
    const double w = d.pageWidth;
    // The title is cut to a quarter of the page width, so a long array name cannot push the series
    // and mounting text into the logo at 0.86 W.
    const QString title = painter.fontMetrics().elidedText(
        tr("Selected rigging plot: %1").arg(d.arrayName), Qt::ElideRight, int(0.25 * w));
    const int y = int(0.045 * d.pageHeight);
    const int h = int(0.03 * d.pageHeight);
    QRect covered;
    // drawText reports the rectangle it really covered, and the next text starts 0.02 W to the
    // right of it. With W = 4000 a title of 600 pixels starts near 92 and ends near 692, so the
    // series text starts near 772.
    painter.drawText(QRect(int(d.marginLeft), y, int(0.98 * w), h), Qt::AlignLeft | Qt::AlignVCenter, title, &covered);
    d.textRect = covered;
    painter.drawText(QRect(int(0.02 * w + d.textRect.x() + d.textRect.width()), y, int(0.98 * w), h),
        Qt::AlignLeft | Qt::AlignVCenter, d.seriesAndMounting, &covered);
    d.textRect = covered;
}

// Two rows run over the full width. Below them the column splits: the left half goes on with
// angles and heights, the right half lists the cabinet counts. Both halves start at the same
// height and share the rules that the left half draws.
void RiggingPlotView::PrintArraySettings(PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double s = d.lineSpacing;
    const double end = 0.32 * w;
    d.posY = 0.09 * d.pageHeight;
    Heading(painter, d, d.column1TextX, d.column1LineX, end, 0.25 * w, tr("Array data"));
    const auto row = [&](const QString& a, const QString& b, const QString& c, const QString& dd) {
        Text(painter, d, d.column1TextX, d.labelWidth, Qt::AlignLeft, a);
        Text(painter, d, 0.11 * w, 0.05 * w, Qt::AlignRight, b);
        // A null string, unlike a merely empty one, marks a cell that this row does not have. The
        // aiming row passes null twice, because the cabinet counts are written into its right half
        // later.
        if (!c.isNull())
            Text(painter, d, 0.17 * w, 0.05 * w, Qt::AlignLeft, c);
        if (!dd.isNull())
            Text(painter, d, 0.26 * w, 0.05 * w, Qt::AlignRight, dd);
    };
    row(tr("Position x:"), d.originX, tr("Position y:"), d.originY);
    RowRule(painter, d, d.column1LineX, end);
    row(d.heightLabel, d.originZ, tr("Distance L/R:"), d.distanceLeftRight);
    RowRule(painter, d, d.column1LineX, end);
    d.savedPosY = d.posY;
    row(tr("Horizontal aiming:"), d.horizontalAiming, QString(), QString());
    RowRule(painter, d, d.column1LineX, end);
    Text(painter, d, d.column1TextX, 0.1 * w, Qt::AlignLeft, d.angleLabel);
    Text(painter, d, 0.11 * w, 0.05 * w, Qt::AlignRight, d.frameAngle);
    RowRule(painter, d, d.column1LineX, end);
    Text(painter, d, d.column1TextX, 0.1 * w, Qt::AlignLeft, tr("Height of lowest edge:"));
    Text(painter, d, 0.11 * w, 0.05 * w, Qt::AlignRight, d.lowestEdgeHeight);
    d.posY += 1.5 * s;
    painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    const double below = d.posY + 0.5 * s;
    // The cursor goes back up to the aiming row for the right half, while savedPosY now holds the
    // end of the left half. The order of these lines matters: below has to be computed before posY
    // is overwritten.
    d.posY = d.savedPosY;
    d.savedPosY = below;

    const auto count = [&](const QString& name, const QString& number) {
        Text(painter, d, 0.17 * w, 0.1 * w, Qt::AlignLeft, tr("No. of %1").arg(name));
        Text(painter, d, 0.26 * w, 0.05 * w, Qt::AlignRight, number);
    };
    if (!d.subName1.isEmpty())
    {
        count(d.subName1, d.subCount1);
        d.posY += 2.0 * s;
    }
    if (!d.subName2.isEmpty())
    {
        count(d.subName2, d.subCount2);
        d.posY += 2.0 * s;
    }
    count(d.narrowTopName, d.narrowTopCount);
    d.posY += 2.0 * s;
    // When both top names are equal there is just one count to show. The line is left blank but
    // its height is still added below.
    if (d.wideTopName != d.narrowTopName)
        count(d.wideTopName, d.wideTopCount);
    d.posY += 1.5 * s;
    // The left half ends 6 line spacings below the split. With all four counts the last one stands
    // 6 spacings down, beneath the left half's last rule at 5.5, so it needs a rule of its own at
    // 7.5. With fewer counts this rule is left out.
    if (!d.subName1.isEmpty() && !d.subName2.isEmpty() && d.wideTopName != d.narrowTopName)
        painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    d.posY += 0.5 * s;
    // The table ends under the lower of its two columns.
    d.posY = std::max(d.posY, d.savedPosY);
}

void RiggingPlotView::PrintPickPoints(QSharedPointer<MainArrayController> array, PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double s = d.lineSpacing;
    const double end = 0.32 * w;
    // Continues below the array data, wherever that table ended, so the sections beneath move down
    // when a series has two sub types.
    d.posY += 2.5 * s;
    // A pair's pick points are those of its left half, as on the page.
    Heading(
        painter, d, d.column1TextX, d.column1LineX, end, 0.25 * w, d.isPair ? tr("Pickpoints (L)") : tr("Pickpoints"));
    painter.setFont(d.fontSmallBold);
    const double columns[] = {0.093 * w, 0.143 * w, 0.198 * w, 0.26 * w};
    const double heads[] = {0.098 * w, 0.143 * w, 0.198 * w, 0.26 * w};
    const QString headTexts[] = {tr("Rear"), tr("Front"), tr("Distance"), tr("Single")};
    for (int k = 0; k < 4; ++k)
        Text(painter, d, heads[k], 0.05 * w, Qt::AlignHCenter, headTexts[k]);
    d.posY += 1.5 * s;
    painter.setPen(RulePen(2 * d.penWidth));
    painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    d.posY += 0.5 * s;
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmall);
    const double top = d.posY;
    const QString captions[] = {tr("x:"), tr("y:"), tr("Pickpt. hole:"), tr("Position:")};
    // Each list holds exactly four entries because the loop below reads them with at(), which
    // requires a valid index. Empty strings fill the cells that have no value, such as the
    // distance between two holes.
    const QStringList values[] = {{d.rearPickpointX, d.frontPickpointX, d.pickpointDistanceX, d.singlePickpointX},
        {d.rearPickpointY, d.frontPickpointY, d.pickpointDistanceY, d.singlePickpointY},
        {d.rearPickpointHole, d.frontPickpointHole, QString(), d.singlePickpointHole},
        {QString(), QString(), QString(), d.singlePickpointPosition}};
    for (int r = 0; r < 4; ++r)
    {
        // Rows are placed from the fixed top instead of by adding steps: 0, 2, 4 and 6 line
        // spacings. The rules follow in a second pass at 1.5, 3.5, 5.5 and 7.5, after which posY
        // is 8 spacings below the top.
        d.posY = top + 2.0 * r * s;
        Text(painter, d, d.column1TextX, 0.12 * w, Qt::AlignLeft, captions[r]);
        for (int k = 0; k < 4; ++k)
            Text(painter, d, columns[k], 0.05 * w, Qt::AlignHCenter, values[r].at(k));
    }
    d.posY = top + 1.5 * s;
    painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    for (int r = 0; r < 3; ++r)
    {
        d.posY += 2.0 * s;
        painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    }
    d.posY += 0.5 * s;

    bool valid = false;
    double position = 0.0;
    double hole = 0.0;
    array->CalculateFlyingAdapterPickpoint(valid, position, hole);
    if (!array->SupportsFlyingAdapter())
        return;
    QString holeText;
    QString positionText;
    // The order decides which text appears: an adapter that is not permitted gives dashes even if
    // the calculation was valid, and only a permitted one can be reported as invalid.
    if (!array->FlyingAdapterPermitted())
        holeText = positionText = Dashes();
    else if (!valid)
        holeText = positionText = Invalid();
    else
    {
        // The hole is a fractional number and is shown with one decimal, so a result of 3.46 reads
        // 3.5.
        holeText = QString::number(hole, 'f', 1);
        positionText = Formats(ToolkitSettings::Current().GetMeasuringUnits(), 2).ShortLength(position);
    }
    // The adapter section is left out for this range. Neither heading nor row has moved the cursor
    // yet, so the overall dimensions close up without a gap.
    if (array->GetSplayAngleRange() == 2)
        return;
    d.posY += 2.5 * s;
    Heading(painter, d, d.column1TextX, d.column1LineX, end, 0.25 * w,
        tr("%1 Flying adapter pickpoints").arg(array->GetAdapterTypeString()));
    Text(painter, d, d.column1TextX, 0.1 * w, Qt::AlignLeft, tr("Pickpoint hole:"));
    Text(painter, d, 0.11 * w, 0.05 * w, Qt::AlignRight, holeText);
    Text(painter, d, 0.17 * w, 0.1 * w, Qt::AlignLeft, tr("Pickpoint pos.:"));
    Text(painter, d, 0.26 * w, 0.05 * w, Qt::AlignRight, positionText);
    RowRule(painter, d, d.column1LineX, end);
}

void RiggingPlotView::PrintArrayOverallDimensions(
    QSharedPointer<MainArrayController> array, PrintData& d, QPainter& painter) const
{
    Q_UNUSED(array) // the sizes are in the record
    const double w = d.pageWidth;
    const double s = d.lineSpacing;
    const double end = 0.32 * w;
    d.textRect = QRectF(0, 0, 0, 0);
    d.posY += 2.5 * s;
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmallBold);
    QRectF covered;
    // The covered rectangle is needed because the note in the small font follows directly behind
    // the bold heading, whose width depends on the language.
    painter.drawText(QRectF(int(d.column1TextX), int(d.posY), int(0.25 * w), int(d.lineHeight)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tr("Overall dimensions"), &covered);
    d.textRect = covered;
    painter.setFont(d.fontSmall);
    const QString note = d.isOnCart ? tr("(incl. cart without outriggers)")
        : d.isHorizontal            ? tr("(incl. adapter without any other rigging components)")
                                    : tr("(incl. frame(s) without any other rigging components)");
    DrawCellText(painter, QRectF(d.textRect.x() + d.textRect.width() + 0.005 * w, d.posY, 0.25 * w, d.lineHeight),
        Qt::AlignLeft, note);
    d.posY += 1.5 * s;
    painter.setPen(RulePen(2 * d.penWidth));
    painter.drawLine(int(d.column1LineX), int(d.posY), int(end), int(d.posY));
    d.posY += 0.5 * s;
    painter.setPen(RulePen(d.penWidth));
    const std::pair<QString, QString> rows[] = {
        {tr("depth (x):"), d.depth}, {tr("width (y):"), d.width}, {tr("height (z):"), d.height}};
    for (const auto& row : rows)
    {
        Text(painter, d, d.column1TextX, 0.1 * w, Qt::AlignLeft, row.first);
        Text(painter, d, 0.093 * w, 0.05 * w, Qt::AlignRight, row.second);
        RowRule(painter, d, d.column1LineX, end);
    }
}

void RiggingPlotView::PrintComments(PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    d.posY += 2.5 * d.lineSpacing;
    Heading(painter, d, d.column1TextX, d.column1LineX, 0.32 * w, 0.11 * w, tr("Comments"));
    const QString comment = m_viewManager ? m_viewManager->GetRiggingComment() : QString();
    // The box takes the column down to the hoist warning at its foot (which
    // a stacked array leaves empty); a longer comment ends there in an
    // ellipsis.
    const double height = NoticeTop(d) - 0.5 * d.lineSpacing - d.posY;
    // The ellipsis on the page tells whether all of it fitted.
    (void)Printout::DrawWrappedText(painter, QRect(int(0.025 * w), int(d.posY), int(0.29 * w), int(height)), comment);
}

void RiggingPlotView::PrintNotice(PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double s = d.lineSpacing;
    // Set from the foot of the page, so the length of the comment has no influence here. The
    // heading takes 0.024 H and the text 0.04 H, which brings the end to 0.968 H, just above the
    // footer.
    d.posY = NoticeTop(d);
    RenderSvg(painter, QStringLiteral(":/Resources/kelvonLoadWarning.svg"),
        QRectF(int(d.column1TextX), int(d.posY), int(s), int(s)));
    // The heading text is indented by 1.5 line spacings to clear the icon, which is one spacing
    // wide. Its rule still starts at the left edge of the column.
    Heading(painter, d, d.column1TextX + 1.5 * s, d.column1LineX, 0.32 * w, 0.11 * w, tr("Warning"));
    painter.drawText(QRect(int(d.column1TextX), int(d.posY), int(0.28 * w), int(0.04 * d.pageHeight)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        tr("Always make sure that each of your hoists is able to carry the total weight of the array."));
}

void RiggingPlotView::PrintLoad(QSharedPointer<MainArrayController> array, PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double end = 0.65 * w;
    // Back to the top for the second column. All three columns start at 0.09 H, so their first
    // headings stand on one line.
    d.posY = 0.09 * d.pageHeight;
    Heading(painter, d, d.column2TextX, d.column2LineX, end, 0.11 * w, tr("Load"));
    // The position of the state text is a parameter because in compression mode a caption stands
    // in front of it and the state has to move right to 0.42 W.
    const auto limitRow = [&](const QString& state, const QString& description, const QString& usage, double stateX) {
        Text(painter, d, stateX, 0.1 * w, Qt::AlignLeft, state);
        Text(painter, d, 0.48 * w, 0.11 * w, Qt::AlignLeft, description);
        Text(painter, d, 0.54 * w, 0.1 * w, Qt::AlignRight, usage);
    };
    // For a stacked array this row holds the tipping warning or stays blank. The rule below is
    // drawn either way, so the pick loads keep their place.
    if (!array->IsFlown())
        Text(painter, d, d.column2TextX, 0.25 * w, Qt::AlignLeft, d.loadUsage);
    else if (!array->IsCompressionModeEnabled())
        limitRow(d.loadState, d.loadLimitDescription, d.loadUsage, d.column2TextX);
    else
    {
        Text(painter, d, d.column2TextX, 0.1 * w, Qt::AlignLeft, tr("Tension:"));
        limitRow(d.loadState, d.loadLimitDescription, d.loadUsage, 0.42 * w);
        // The second limit row makes the table 2 line spacings longer, and the array view below
        // moves down by the same amount.
        RowRule(painter, d, d.column2LineX, end);
        Text(painter, d, d.column2TextX, 0.1 * w, Qt::AlignLeft, tr("Compression:"));
        limitRow(d.compressionLoadState, d.compressionLimitDescription, d.compressionLoadUsage, 0.42 * w);
    }
    RowRule(painter, d, d.column2LineX, end);
    const std::pair<QString, QString> rows[] = {{tr("Rear pick:"), d.rearPickpointLoad},
        {tr("Front pick:"), d.frontPickpointLoad}, {tr("Single pick:"), d.singlePickpointLoad},
        {tr("Total weight:"), d.totalWeight}};
    for (const auto& row : rows)
    {
        Text(painter, d, d.column2TextX, 0.11 * w, Qt::AlignLeft, row.first);
        Text(painter, d, 0.59 * w, d.labelWidth, Qt::AlignHCenter, row.second);
        RowRule(painter, d, d.column2LineX, end);
    }
}

void RiggingPlotView::PrintArrayView(PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double h = d.pageHeight;
    const double s = d.lineSpacing;
    d.posY += 2.0 * s;
    painter.setFont(d.fontSmallBold);
    const QString heading = d.isHorizontal ? (d.isPair ? tr("Top view (L)") : tr("Top view"))
                                           : (d.isPair ? tr("Profile view (L)") : tr("Profile view"));
    Text(painter, d, d.column2TextX, 0.25 * w, Qt::AlignLeft, heading);
    d.posY += 1.5 * s;
    painter.setPen(RulePen(2 * d.penWidth));
    painter.drawLine(int(d.column2LineX), int(d.posY), int(0.65 * w), int(d.posY));
    d.posY += 1.5 * s;
    painter.setPen(RulePen(d.penWidth));
    painter.setFont(d.fontSmall);
    {
        // The widget is never shown; it only serves as a drawing engine. Geometry and colours are
        // set before Update(), and render() then draws it into the target rectangle on the page.
        // Its size has the same proportions as that rectangle, so the picture is not distorted.
        ArrayViewWidget diagram(m_application, nullptr);
        diagram.setGeometry(0, 0, int(d.diagramWidth), int(0.544 * h));
        SetPrintColours(diagram);
        diagram.SetPickpointColor(QColor(230, 228, 224));
        diagram.SetCenterOfGravityColor(Qt::black);
        diagram.SetSelectionColor(Qt::black);
        diagram.Update();
        diagram.render(&painter, QRectF(d.column2LineX + d.diagramOffsetX, d.posY, d.diagramWidth, 0.544 * h));
    }
    // The legend starts 0.49 H below the top of the diagram, which is 0.544 H high, so it stands
    // within the lowest strip of the picture. The diagram has to be drawn first.
    d.posY += 0.49 * h;
    painter.setFont(d.fontSmall);
    const QPen thick = RulePen(2 * d.penWidth);
    painter.setPen(thick);
    painter.drawLine(int(0.405 * w), int(d.posY), int(0.405 * w), int(d.posY + d.lineHeight));
    painter.setPen(RulePen(d.penWidth));
    DrawCellText(painter, Cell(d, 0.415 * w, 0.1 * w), Qt::AlignLeft | Qt::AlignVCenter, tr("Center of gravity"));
    // The second key, a grey stroke, is left out for a stacked array, which has no pick points to
    // explain.
    if (!d.isStacked)
    {
        QPen grey = thick;
        grey.setColor(QColor(128, 128, 128));
        painter.setPen(grey);
        painter.drawLine(int(0.535 * w), int(d.posY), int(0.535 * w), int(d.posY + d.lineHeight));
        painter.setPen(RulePen(d.penWidth));
        DrawCellText(painter, Cell(d, 0.545 * w, 0.1 * w), Qt::AlignLeft | Qt::AlignVCenter, tr("Pickpoints"));
    }
}

void RiggingPlotView::PrintRequiredSpaceDiagram(
    QSharedPointer<MainArrayController> array, PrintData& d, QPainter& painter) const
{
    const double h = d.pageHeight;
    d.posY = 0.09 * h;
    DiagramHeading(painter, d, d.isPair ? tr("Required space (L)") : tr("Required space"));
    {
        RequiredSpaceWidget diagram(m_application, nullptr);
        diagram.setGeometry(0, 0, int(d.diagramWidth), int(0.215 * h));
        // This widget is given the array explicitly, while the other two diagrams get only the
        // application object.
        diagram.SetMainArray(array);
        SetPrintColours(diagram);
        diagram.SetForemostCabinetColor(QColor(100, 100, 100));
        diagram.SetLastCabinetColor(QColor(100, 100, 100));
        diagram.Update();
        diagram.render(&painter, QRectF(d.column3LineX + d.diagramOffsetX, d.posY, d.diagramWidth, 0.215 * h));
    }
    // The diagram is 0.215 H high, so the legend begins just inside its lower edge. With the
    // heading above, that puts it at 0.348 H.
    d.posY += 0.21 * h;
    PrintRequiredSpaceDiagramLegend(d, painter);
}

// Works in two passes: the first measures the entries and finds where the line must break, the
// second draws them centred line by line. Both have to use the same texts, paddings and gaps, or
// the lines will no longer sit where they were measured.
void RiggingPlotView::PrintRequiredSpaceDiagramLegend(PrintData& d, QPainter& painter) const
{
    const double w = d.pageWidth;
    const double h = d.pageHeight;
    painter.setFont(d.fontSmall);
    // Measuring against the painter's device gives widths in printer pixels. Without it the
    // metrics would be for the screen and the line break would come out wrong.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double lineHeight = metrics.height();
    const double q = 0.014 * h;
    const double pad = 0.0035 * w;
    const double gap = 0.01 * w;
    const double maxWidth = 0.275 * w;
    const double left = 0.695 * w;
    const double step = 1.8 * lineHeight;
    const QPen thick = RulePen(2 * d.penWidth);

    enum class Symbol
    {
        Pickpoint,
        Outriggers,
        LowestFrame,
        FrameTop,
        Rearmost,
        Foremost
    };
    struct Entry
    {
        QString text;
        Symbol symbol;
    };
    QList<Entry> entries;
    // The order of the appends is the order on the page. The two cabinet entries are always added,
    // so the list is never empty.
    if (!d.isStacked)
        entries.append({tr("Pickpoints"), Symbol::Pickpoint});
    if (d.mounting == Trevalo::MountingStackedCart)
        entries.append({tr("Maximum footprint of outriggers"), Symbol::Outriggers});
    if (!d.isStacked && !d.isHorizontal && d.hasLowerFrame)
        entries.append({tr("Lowest frame"), Symbol::LowestFrame});
    if (d.hasRiggingHardware)
        entries.append({GetLegendFrameTopText(d.hasLowerFrame, Trevalo::Mounting(d.mounting)), Symbol::FrameTop});
    entries.append({tr("Rearmost cab."), Symbol::Rearmost});
    entries.append({tr("Foremost cab."), Symbol::Foremost});

    double line1 = 0.0;
    double line2 = 0.0;
    int breakAt = -1;
    for (int i = 0; i < entries.size(); ++i)
    {
        const double width = metrics.horizontalAdvance(entries.at(i).text) + pad;
        // The break is fixed at the first entry that does not fit, and everything after it goes to
        // the second line. With maxWidth 1100, pad 14, gap 40 and four texts of 300, the first
        // line reaches 1062; the fourth text would need 1376, so it moves down and line2 becomes
        // 354.
        if (breakAt < 0 && line1 + width > maxWidth)
            breakAt = i;
        (breakAt < 0 ? line1 : line2) += width + gap;
    }
    double y = d.posY;
    // The cursor moves on by a fixed amount, whether the legend has one line or two, so the
    // hardware details below keep their place. The entries are drawn with the local y.
    d.posY += 0.025 * h;
    double x = left + (maxWidth - line1) / 2.0;
    // The strokes take the pen in use: the diagram's last pen unless the
    // outriggers' entry set the thick black one.
    painter.setPen(RulePen(d.penWidth));
    for (int i = 0; i < entries.size(); ++i)
    {
        if (i == breakAt)
        {
            // Each line is centred on its own: in the example above the second one starts (1100 -
            // 354) / 2 = 373 pixels from the left edge.
            x = left + (maxWidth - line2) / 2.0;
            y += step;
        }
        const Entry& entry = entries.at(i);
        double symbolWidth = 0.0;
        switch (entry.symbol)
        {
        case Symbol::Pickpoint:
            RenderSvg(painter, QStringLiteral(":/Resources/kelvonLegendRequiredSpacePickpoint.svg"),
                QRectF(int(x), int(y), int(q), int(q)));
            symbolWidth = q;
            break;
        case Symbol::Outriggers:
        {
            QPen red = thick;
            red.setColor(QColor(255, 0, 0));
            painter.setPen(red);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(int(x), int(y), int(0.6 * q), int(q)));
            // The entry's text is drawn after the switch in the pen's colour, so the red must be
            // replaced here or the words would turn red too.
            painter.setPen(thick);
            symbolWidth = 0.6 * q;
            break;
        }
        case Symbol::LowestFrame:
            RenderSvg(painter, QStringLiteral(":/Resources/kelvonLegendRequiredSpaceLowestFrame_day.svg"),
                QRectF(int(x), int(y), int(q), int(q)));
            symbolWidth = q;
            break;
        case Symbol::FrameTop:
            painter.drawLine(int(x), int(y), int(x), int(y + q));
            break;
        case Symbol::Rearmost:
        case Symbol::Foremost:
        {
            QPen grey = thick;
            grey.setColor(QColor(100, 100, 100));
            // Dotted for the rearmost cabinet and dashed for the foremost is the only difference
            // between the two symbols; both are the same grey. The pen is reset afterwards so that
            // the text does not take it over.
            grey.setStyle(entry.symbol == Symbol::Rearmost ? Qt::DotLine : Qt::DashLine);
            painter.setPen(grey);
            painter.drawLine(int(x), int(y), int(x), int(y + q));
            painter.setPen(thick);
            break;
        }
        }
        x += symbolWidth + pad;
        // With a point, drawText places the baseline and not the top of the text. Half a step is
        // 0.9 line heights, which sets the words beside the symbol whose top is at y.
        painter.drawText(QPointF(int(x), int(y + step / 2.0)), entry.text);
        x += metrics.horizontalAdvance(entry.text) + gap;
    }
}

// Continues from the cursor that the legend left behind, so it has to run after the required space
// diagram. The 4 line spacings here and 4 more in the heading put the picture at 0.469 H, and it
// ends at 0.709 H.
void RiggingPlotView::PrintFlyingHardwareDetails(PrintData& d, QPainter& painter) const
{
    const double h = d.pageHeight;
    d.posY += 4.0 * d.lineSpacing;
    // Without rigging hardware the heading itself says that none is needed. The diagram below is
    // rendered in that case too.
    DiagramHeading(painter, d,
        !d.hasRiggingHardware ? tr("No flying hardware needed")
            : d.isPair        ? tr("Details (L)")
                              : tr("Details"));
    FlyingHardwareDetailsWidget diagram(m_application, nullptr);
    diagram.setGeometry(0, 0, int(d.diagramWidth), int(0.24 * h));
    SetPrintColours(diagram);
    diagram.SetPickpointColor(QColor(230, 228, 224));
    diagram.SetCenterOfGravityColor(Qt::black);
    diagram.Update();
    diagram.render(&painter, QRectF(d.column3LineX + d.diagramOffsetX, d.posY, d.diagramWidth, 0.24 * h));
}
