// The printouts of the Sources page. Positions and sizes are fractions of
// the printable width W and height H in device pixels; the pen unit is the
// printer's resolution divided by 150 (0, a cosmetic one-pixel pen, below
// 150 dpi).
#include "SourceGroups/UI/SourcesView.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SharedViews/UI/TopViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/SourcesViewRules.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Printout.h"

#include "kvCore/ShownText.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>

#include <cmath>
#include <memory>
#include <algorithm>
#include <tuple>

namespace
{
// Stands in a cell whose value has no meaning in the current state, such as a pickpoint load of a
// stacked array. The point source table also prints it for a switch that is not on.
const QString notApplicable = QStringLiteral("--");
// A fraction of the page height. TableBottom derives the lower limit of the cabinet table from it,
// so moving the footer moves the page breaks as well.
constexpr double footerY = 0.97;
constexpr int pointSourceRowsPerPage = 34;
// Negative frequencies are codes for a broadband signal, not values in hertz.
// PointSourceFrequencyText turns these two into words.
constexpr int broadbandPinkNoiseCode = -1;
constexpr int broadbandIecCode = -2;

// Point sizes scale with the resolution of the device painted on, so one font serves any printer.
// The weight 75 is the value of QFont::Bold.
QFont ArialFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    if (bold)
        font.setWeight(75);
    return font;
}

// The square cap extends each line by half the pen width beyond both end points. Width 0 is
// accepted and gives a line one device pixel wide.
QPen LinePen(int width)
{
    QPen pen(QColor(0, 0, 0, 255));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

QPen ThinPen(const SourcesView::PrintData& d)
{
    return LinePen(d.penUnit);
}

// With a pen unit of 0 the doubled width is 0 too, so on a printer below 150 dpi thick and thin
// rules look the same.
QPen ThickPen(const SourcesView::PrintData& d)
{
    return LinePen(2 * d.penUnit);
}

// A cell of one text line at the current y, each edge truncated.
QRect Cell(const SourcesView::PrintData& d, double x, double width, double height = -1.0)
{
    // A negative height, the default, selects the height of one text line. Position and size are
    // truncated separately, so the right edge can fall short of x + width by up to two pixels: x =
    // 10.6 and width = 20.7 give 10 + 20 = 30 instead of 31.3.
    return QRect(int(x), int(d.currentY), int(width), int(height < 0.0 ? d.lineHeight : height));
}

// A cell never cuts its text: one too wide for it must get a wider cell,
// never lose letters unseen.
constexpr int NoClip = Qt::TextDontClip;

// Draws at the top of the rectangle, whatever horizontal alignment is given. The optional result
// receives the area the text really took, which can be wider than the rectangle because clipping
// is off.
void Text(QPainter& painter, const QRect& rect, int alignment, const QString& text, QRectF* covered = nullptr)
{
    QRect bounding;
    painter.drawText(rect, alignment | Qt::AlignTop | NoClip, text, &bounding);
    if (covered)
        *covered = bounding;
}

void LeftText(QPainter& painter, const SourcesView::PrintData& d, double x, double width, const QString& text)
{
    Text(painter, Cell(d, x, width), Qt::AlignLeft, text);
}

void RightText(QPainter& painter, const SourcesView::PrintData& d, double x, double width, const QString& text)
{
    Text(painter, Cell(d, x, width), Qt::AlignRight, text);
}

void CentredText(QPainter& painter, const SourcesView::PrintData& d, double x, double width, const QString& text)
{
    Text(painter, Cell(d, x, width), Qt::AlignHCenter, text);
}

// A real cell: the text's covered area goes into d.textBounds.
void ChainedText(QPainter& painter, SourcesView::PrintData& d, double x, double width, const QString& text)
{
    // The rectangle stays in floating point here, unlike in Cell, so a row of several chained
    // texts does not collect a truncation error at each link.
    QRectF covered;
    painter.drawText(QRectF(x, d.currentY, width, d.lineHeight), Qt::AlignLeft | Qt::AlignTop | NoClip, text, &covered);
    d.textBounds = covered;
}

// The x at which the next text of a chain can start. It reads d.textBounds, which ChainedText and
// PrintTitleBar write; LeftText, RightText and CentredText leave it alone. A value drawn with
// LeftText therefore ends a chain, and calling this after one still gives the end of the label
// before it.
double AfterLast(const SourcesView::PrintData& d)
{
    return d.textBounds.x() + d.textBounds.width();
}

// Draws across one column at the current y, with whatever pen the painter has. Callers must choose
// the thin or thick pen first, and must put it back after drawing a coloured key.
void Rule(QPainter& painter, const SourcesView::PrintData& d, double ruleX)
{
    painter.drawLine(int(ruleX), int(d.currentY), int(ruleX + d.blockWidth), int(d.currentY));
}

// Closes a block title with its thick rule. Expects the current y at the top of the title and
// leaves it two row units lower, where the first row begins, with the thin pen set for the row
// rules. The font is not touched, so the caller still has to switch from bold to regular.
void OpenBlock(QPainter& painter, SourcesView::PrintData& d, double ruleX)
{
    d.currentY += 1.5 * d.rowUnit;
    painter.setPen(ThickPen(d));
    Rule(painter, d, ruleX);
    painter.setPen(ThinPen(d));
    d.currentY += 0.5 * d.rowUnit;
}

// Moves on by 1.5 + 0.5 = 2 row units with the rule in between. CabinetTablePages calculates with
// the same two units per row; if this step changes, the page count and the break test in
// PrintCabinets have to change with it.
void EndRow(QPainter& painter, SourcesView::PrintData& d, double ruleX)
{
    d.currentY += 1.5 * d.rowUnit;
    Rule(painter, d, ruleX);
    d.currentY += 0.5 * d.rowUnit;
}

// The title of a diagram of the third column and its thick rule; the
// diagram follows two line spacings below the rule.
void OpenDiagramBlock(QPainter& painter, SourcesView::PrintData& d, const QString& title)
{
    // Sets the fonts itself, unlike OpenBlock: bold for the title, regular on return. The current
    // y ends 3.5 row units below the title's top, and that is where the callers place the upper
    // edge of their picture.
    painter.setFont(d.fontBold);
    LeftText(painter, d, d.rightTextX, 0.25 * d.pageWidth, title);
    d.currentY += 1.5 * d.rowUnit;
    painter.setPen(ThickPen(d));
    Rule(painter, d, d.rightRuleX);
    painter.setPen(ThinPen(d));
    d.currentY += 2.0 * d.rowUnit;
    painter.setFont(d.fontRegular);
}

// The picture is stretched to the box, so the box's proportions decide how the logo looks. A null
// image draws nothing and leaves the place blank.
void DrawLogo(QPainter& painter, const QRectF& box)
{
    const QImage& logo = Printout::Logo(painter);
    if (!logo.isNull())
        painter.drawImage(QRect(int(box.x()), int(box.y()), int(box.width()), int(box.height())), logo);
}

QString OnOff(bool on)
{
    return on ? SourcesView::tr("On") : SourcesView::tr("Off");
}

// Both numbers are padded with zeros to two digits: page 3 of 12 gives "03 / 12". The page counts
// from 1, so callers with an index from 0 add one.
QString PageNumbers(int page, int pages)
{
    return QStringLiteral("%1 / %2").arg(page, 2, 10, QLatin1Char('0')).arg(pages, 2, 10, QLatin1Char('0'));
}

QString MountingWord(Trevalo::Mounting mounting)
{
    return SourceGroupsUi::MountingText(mounting);
}

// The footer starts at the first column's text in the three-column
// acoustics printout and at its rule in the two-column setup printout.
double FooterX(const SourcesView::PrintData& d)
{
    // LayOutPage sets rightRuleX in its acoustics branch and does not touch it in the setup
    // branch. A value above zero therefore marks the three-column layout, provided the field
    // starts at zero.
    return d.rightRuleX > 0.0 ? d.leftTextX : d.leftRuleX;
}

// Where the cabinet table's rows must end on a page: above the footer.
double TableBottom(const SourcesView::PrintData& d)
{
    // With the footer at 0.97 this is 0.955 of the page height, which leaves a small gap between
    // the last rule and the footer text.
    return (footerY - 0.015) * d.pageHeight;
}

// The top of a continued cabinet table.
double ContinuedTableTop(const SourcesView::PrintData& d)
{
    return 0.09 * d.pageHeight;
}

// Pages the cabinet table needs when it starts at y with that many rows;
// each row takes two line spacings, the heading two.
int CabinetTablePages(const SourcesView::PrintData& d, double startY, int rows)
{
    // Worked through for a height of 1000 and a row unit of 8.5: a row takes 17 and the bottom is
    // 955. A table starting at 300 holds (955 - 317) / 17 = 37 rows, a continued page (955 - 107)
    // / 17 = 49. With 90 rows, 53 are left after the first page and 4 after the second, so the
    // result is 3.
    const double rowHeight = 2.0 * d.rowUnit;
    // A page without height would otherwise lead to a division by zero below.
    if (rowHeight <= 0.0)
        return 1;
    const auto rowsFrom = [&](double top) {
        // At least one row is counted per page. Without that minimum the loop below would not end
        // on a page too small for a row, because nothing would be taken off the remainder.
        return qMax(1, int(std::floor((TableBottom(d) - (top + rowHeight)) / rowHeight)));
    };
    int pages = 1;
    int left = rows - rowsFrom(startY);
    while (left > 0)
    {
        ++pages;
        left -= rowsFrom(ContinuedTableTop(d));
    }
    return pages;
}
} // namespace

// Collects the texts of both main array printouts before anything is drawn, so the print methods
// mostly place finished strings. A null array gives back the default PrintData. Geometry and fonts
// are not set here; LayOutPage has to fill them before the data can be used for drawing.
SourcesView::PrintData SourcesView::GatherPrintData(QSharedPointer<MainArrayController> mainArray) const
{
    PrintData d;
    if (!mainArray)
        return d;
    const Units::MeasuringUnits units = MeasuringUnits();
    const auto format = [units](double value, Units::Unit unit, int precision) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, unit, units, precision, true);
    };
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    d.horizontalMounting =
        mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
    d.sourceName = ShownText::Line(mainArray->GetName());
    d.seriesAndMounting = QStringLiteral("%1 %2").arg(mainArray->GetLoudspeakerSeriesName(), MountingWord(mounting));
    d.weightText = format(mainArray->GetWeight(), Units::Weight, 0);
    // The three values go in with one call of arg, which replaces the markers in a single pass.
    // With chained calls a source name containing "%2" would have the angle put into it.
    d.aimingCaption = tr("%1: Profile at %2 %3 aiming")
                          .arg(d.sourceName, QString::number(mainArray->GetHorizontalAngle()), QString(QChar(0x00B0)));
    d.directSoundCaption = tr("%1: Direct sound level vs. distance/dB SPL").arg(d.sourceName);
    d.polarCaption = tr("%1: Free and far field polar pattern").arg(d.sourceName);
    const Point origin = mainArray->GetOrigin();
    d.positionX = format(origin.x(), Units::Length, -1);
    // The y position goes through a helper, while x and z are taken from the origin as they are.
    // Use the same helper wherever this y is shown, or the views may disagree.
    d.positionY = format(SourceGroupsUi::PositionY(*mainArray), Units::Length, -1);
    d.positionZ = format(origin.z(), Units::Length, -1);
    d.horizontalAiming = format(mainArray->GetHorizontalAngle(), Units::Angle, -1);
    d.lowDispersionCount = QString::number(mainArray->GetLowDispersionLoudspeakers().size());
    d.highDispersionCount = QString::number(mainArray->GetHighDispersionLoudspeakers().size());
    d.delayText = format(mainArray->GetDelay(), Units::Time, -1);
    if (!mainArray->IsFlown())
    {
        d.heightLabel = tr("Stage/riser height:");
        d.angleLabel = tr("Splay to frame/SUB");
        d.angleValue = format(mainArray->GetStackedRiggingHardwareSplay(), Units::Angle, -1);
        // For a stacked array this field carries the stability verdict instead of a percentage.
        // PrintLoad relies on that: in the case that is not flown it prints this one text and no
        // load limits.
        d.loadPercent = mainArray->IsStable() ? QStringLiteral("Stable setup")
                                              : QStringLiteral("WARNING! Secure against tipping over.");
        // The loop writes through pointers to the members of d, so a new field that has no meaning
        // for a stacked array only needs to be added to this list.
        for (QString* text : {&d.rearPickpoint, &d.frontPickpoint, &d.rearLoad, &d.frontLoad, &d.singlePickpoint,
                 &d.singlePickpointPosition, &d.lowestEdgeHeight})
            *text = notApplicable;
    }
    else
    {
        d.heightLabel = tr("Frame height front:");
        d.angleLabel = tr("Frame angle:");
        // The compression texts are filled in this mode only. PrintLoad asks for the same mode
        // before it prints them, so both conditions have to stay alike.
        if (mainArray->IsCompressionModeEnabled())
        {
            const double compression = mainArray->GetMaxLoadCompression(false);
            const double compressionBgv = mainArray->GetMaxLoadCompression(true);
            d.compressionLoadStatus = SourcesViewRules::LoadVerdict(compression, compressionBgv);
            d.compressionLoadPercent = SourcesViewRules::LoadPercentageText(compression);
            d.compressionLimitDescription =
                mainArray->GetLimitDescription(true, MainArrayController::LoadLimitModeCompression);
        }
        const double load = mainArray->GetMaxLoad(false);
        d.loadStatus = SourcesViewRules::LoadVerdict(load, mainArray->GetMaxLoad(true));
        d.loadPercent = SourcesViewRules::LoadPercentageText(load);
        d.loadLimitDescription = mainArray->GetLimitDescription(true, MainArrayController::LoadLimitModeNormal);
        const double rear = mainArray->GetRearLoad();
        const double front = mainArray->GetFrontLoad();
        // A load of zero or less is shown as "invalid" instead of a number, for the rear and the
        // front separately. With rear = 0 and front = 250 only the rear cell reads "invalid".
        d.rearLoad = rear > 0.0 ? format(rear, Units::Weight, 0) : tr("invalid");
        d.frontLoad = front > 0.0 ? format(front, Units::Weight, 0) : tr("invalid");
        d.lowestEdgeHeight = format(mainArray->GetHeightOfLowestEdge(), Units::Length, 2);
        // The angle and the pickpoint texts need the frame. If an array that counts as flown
        // returns none, they keep their defaults and the cells stay empty.
        if (const RiggingHardware* frame = mainArray->GetFlyingFrame())
        {
            d.angleValue = format(frame->GetVerticalAngle(), Units::Angle, -1);
            d.rearPickpoint = frame->GetPickpointDescription(double(frame->GetRearPickpointHole()));
            d.frontPickpoint = frame->GetPickpointDescription(double(frame->GetFrontPickpointHole()));
            // Three outcomes, tested in this order: an invalid single pickpoint is named as such,
            // one that is offered gets its hole and position, and one that is valid but not
            // offered gets the placeholder. Testing the offer first could hide the "invalid".
            if (!frame->IsSinglePickpointValid())
            {
                d.singlePickpoint = tr("invalid");
                d.singlePickpointPosition = tr("invalid");
            }
            else if (SourcesViewRules::IsSinglePickpointOffered(*mainArray, *frame))
            {
                d.singlePickpoint = frame->GetSinglePickpointDescription(frame->GetSinglePickpointHole());
                d.singlePickpointPosition = format(frame->GetSinglePickpointPos(), Units::ShortLength, 1);
            }
            else
            {
                d.singlePickpoint = notApplicable;
                d.singlePickpointPosition = notApplicable;
            }
        }
    }
    d.subName = mainArray->GetSubLoudspeakerName();
    d.lowDispersionName = mainArray->GetLowDispLoudspeakerName();
    const QString wide = mainArray->GetHighDispLoudspeakerName();
    // When both dispersions have the same cabinet name, the second stays empty. PrintArraySettings
    // skips empty names, so the type is not listed twice.
    if (wide != d.lowDispersionName)
        d.highDispersionName = wide;
    return d;
}

// The order matters. LayOutPage sets the fonts and the x positions, PrintHeader starts at
// leftRuleX, and PrintTitleBar uses the title font and the page size. The source name must already
// be in d, since the title prints it.
void SourcesView::PreparePage(QPrinter* printer, QPainter& painter, PrintData& d, bool acoustics) const
{
    LayOutPage(printer, painter, d, acoustics);
    PrintHeader(d, painter);
    PrintTitleBar(d, painter);
}

// Turns the printable area into the pixel positions and fonts that the other print methods read
// from d. Nothing is drawn, so it can be called again for a fresh PrintData on the same page, as
// the point source methods do. It does leave the painter with the bold font.
void SourcesView::LayOutPage(QPrinter* printer, QPainter& painter, PrintData& d, bool acoustics) const
{
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // QRect::right() is left + width - 1, so the 1 has to be added back: edges 0 and 2479 mean a
    // width of 2480.
    double width = page.right() - page.left() + 1;
    double height = page.bottom() - page.top() + 1;
    // Keeps the proportions when the paper lies the other way. The acoustics layout is made for
    // landscape, so on a portrait page it uses the upper half; the setup layout is made for
    // portrait and uses the left half of a landscape page. All positions are fractions of these
    // reduced sizes.
    if (acoustics && height > width)
        height /= 2.0;
    if (!acoustics && width > height)
        width /= 2.0;
    d.pageWidth = width;
    d.pageHeight = height;
    d.currentY = page.top();
    d.sectionTop = 0.0;
    // The landscape page is lower, so its rows take a larger share of the height. Almost every
    // vertical step of the printouts is a multiple of this unit, which makes it the one place to
    // change the line density.
    d.rowUnit = (acoustics ? 0.012 : 0.0085) * height;
    // Measured with the font the painter holds on entry, before one of the fonts below is set.
    // Moving this line after setFont would change the height of the text cells.
    d.lineHeight = painter.fontMetrics().height();
    d.penUnit = printer->resolution() / 150;
    d.fontRegular = ArialFont(7, false);
    d.fontBold = ArialFont(7, true);
    d.fontTitle = ArialFont(10, true);
    painter.setFont(d.fontBold);
    if (acoustics)
    {
        // Three columns, 0.33 of the width apart, each with rules 0.297 wide: 0.023 to 0.320,
        // 0.353 to 0.650 and 0.683 to 0.980. The text starts 0.005 inside its rule.
        d.leftRuleX = 0.023 * width;
        d.leftTextX = 0.028 * width;
        d.middleRuleX = 0.353 * width;
        d.middleTextX = 0.358 * width;
        d.rightRuleX = 0.683 * width;
        d.rightTextX = 0.688 * width;
        // The pictures start a little left of the rule and are wider than the block. In the third
        // column they span 0.673 to 0.983 of the width.
        d.diagramOffsetX = -0.01 * width;
        d.diagramWidth = 0.31 * width;
        d.blockWidth = 0.297 * width;
    }
    else
    {
        // Two columns here, with rules from 0.032 to 0.480 and from 0.530 to 0.978 of the width.
        // The positions of a right column are deliberately not set, because FooterX tells the two
        // layouts apart by them.
        d.leftRuleX = 0.032 * width;
        d.leftTextX = 0.042 * width;
        d.middleRuleX = 0.53 * width;
        d.middleTextX = 0.54 * width;
        d.diagramOffsetX = -0.01 * width;
        d.diagramWidth = 0.46 * width;
        d.blockWidth = 0.448 * width;
    }
}

void SourcesView::PrintHeader(PrintData& d, QPainter& painter) const
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const Printout::HeaderLine line = Printout::PageHeader(
        project, Printout::ProgramName(), d.leftRuleX, d.pageWidth, d.pageHeight, d.fontRegular, d.fontBold);
    (void)Printout::DrawHeader(painter, line); // nothing follows on the line
    painter.setFont(d.fontRegular);
}

void SourcesView::PrintTitleBar(PrintData& d, QPainter& painter) const
{
    d.textBounds = QRectF(0, 0, 0, 0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(0, 0, 0, 255));
    painter.setFont(d.fontTitle);
    const double w = d.pageWidth;
    // The name is cut to a quarter of the page width with the title font already set, since the
    // measuring depends on it. A long name would otherwise push the series text into the logo on
    // the right.
    const QString title =
        painter.fontMetrics().elidedText(tr("Selected source: %1").arg(d.sourceName), Qt::ElideRight, int(0.25 * w));
    const int y = int(0.04 * d.pageHeight);
    const int h = int(0.03 * d.pageHeight);
    QRect covered;
    painter.drawText(QRect(int(d.leftRuleX), y, int(0.98 * w), h), Qt::AlignLeft | Qt::AlignVCenter, title, &covered);
    d.textBounds = covered;
    // The series text starts 0.02 of the width behind the measured end of the title, so it follows
    // a short name closely and moves right for a longer one.
    painter.drawText(QRect(int(AfterLast(d) + 0.02 * w), y, int(0.98 * w), h), Qt::AlignLeft | Qt::AlignVCenter,
        d.seriesAndMounting, &covered);
    d.textBounds = covered;
}

// Draws at a fixed height and leaves the current y alone, so it can be called at any point of a
// page. It has to come before the change to a new page, because the painter cannot go back to the
// old one. Pages count from 1, and the painter is left with the regular font.
void SourcesView::PrintFooter(PrintData& d, QPainter& painter, double x, int page, int pages) const
{
    const QString source = painter.fontMetrics().elidedText(
        tr("Selected source: %1").arg(d.sourceName), Qt::ElideRight, int(0.25 * d.pageWidth));
    painter.setFont(d.fontRegular);
    painter.drawText(QRectF(x, footerY * d.pageHeight, 0.5 * d.pageWidth, d.lineHeight), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1 %2").arg(PageNumbers(page, pages), source));
}

void SourcesView::PrintMainArrayAcoustic(QPrinter* printer)
{
    PrintMainArray(printer, /*acoustics=*/true);
}

void SourcesView::PrintMainArraySetup(QPrinter* printer)
{
    PrintMainArray(printer, /*acoustics=*/false);
}

void SourcesView::PrintMainArray(QPrinter* printer, bool acoustics)
{
    // The cast gives null when the selected source is of another kind or nothing is selected. The
    // method then returns before a painter is opened, so no empty page is printed.
    const auto mainArray = qSharedPointerObjectCast<MainArrayController>(SelectedSource());
    if (!printer || !mainArray)
        return;
    PrintData d = GatherPrintData(mainArray);
    // Set before the painter starts the first page. LayOutPage reads the paint rectangle of the
    // printer afterwards and would otherwise lay out the page for the previous orientation.
    printer->setPageOrientation(acoustics ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter(printer);
    PreparePage(printer, painter, d, acoustics);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = d.pageWidth;
    const double h = d.pageHeight;
    DrawLogo(painter,
        acoustics ? QRectF(0.86 * w, 0.018 * h, 0.116 * w, 0.0508 * h)
                  : QRectF(0.8 * w, 0.0145 * h, 0.17 * w, 0.0335 * h));
    // These three fill the first column from top to bottom. PrintArraySettings leaves the end of
    // its block in d.sectionTop, from which both PrintSubs and PrintTops calculate their start,
    // and PrintTops leaves the current y where the cabinet table begins.
    PrintArraySettings(mainArray, d, painter);
    PrintSubs(mainArray, d, painter);
    PrintTops(mainArray, d, painter);
    // The columns right of the cabinet table go on the first page, the
    // table may continue on further ones.
    const double tableTop = d.currentY;
    // Each diagram of the first page is a large picture drawn at the
    // printer's resolution (the acoustics' four held the window half a
    // second in one turn): the window gets a turn before each, with the
    // progress of the table's further pages.
    const int diagrams = acoustics ? 4 : 1;
    // Counts with the same start and the same number of cabinets that PrintCabinets uses later, so
    // the progress covers the pages the table will take.
    const int pages = CabinetTablePages(d, tableTop, mainArray->GetLoudspeakers(false, true).size());
    Printout::PageProgress progress(window(), tr("Printing the main array..."), diagrams + pages);
    // Sets the current y to the top of the page by itself and so begins the middle column.
    // PrintArrayView and PrintPickPoints go on from where it ends.
    PrintLoad(mainArray, d, painter);
    // When this returns false the printout stops here, and the destructor of the painter closes
    // the print job.
    if (!progress.NextPart())
        return;
    PrintArrayView(mainArray, d, painter);
    PrintPickPoints(mainArray, d, painter);
    if (acoustics)
    {
        if (!progress.NextPart())
            return;
        // Goes back to the top of the page for the third column. The aiming view, the level
        // diagram and the signal block each step down from the one before, so none of them can be
        // moved or left out alone.
        PrintTopView(mainArray, d, painter);
        if (!progress.NextPart())
            return;
        PrintAimingView(mainArray, d, painter);
        if (!progress.NextPart())
            return;
        PrintDirectSoundLevel(mainArray, d, painter);
        PrintSignalSelection(mainArray, d, painter);
    }
    // The other columns have moved the current y, so the table gets its saved start back. It comes
    // last because it may begin new pages, after which nothing can be added to the first one.
    d.currentY = tableTop;
    painter.setPen(ThinPen(d));
    PrintCabinets(mainArray, d, painter, printer, &progress);
}

void SourcesView::PrintArraySettings(
    QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double H = d.pageHeight;
    const double S = d.blockWidth;
    const double T1 = d.leftTextX;
    const double L1 = d.leftRuleX;
    d.currentY = 0.09 * H;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    LeftText(painter, d, T1, 0.25 * d.pageWidth, tr("Array settings"));
    OpenBlock(painter, d, L1);
    painter.setFont(d.fontRegular);
    LeftText(painter, d, T1, 0.3 * S, tr("Position x:"));
    // The block is split in two halves. The labels start at 0 and 0.5 of its width, and the values
    // end right-aligned at 0.28 + 0.18 = 0.46 and 0.78 + 0.18 = 0.96.
    RightText(painter, d, T1 + 0.28 * S, 0.18 * S, d.positionX);
    LeftText(painter, d, T1 + 0.5 * S, 0.3 * S, tr("Position y:"));
    RightText(painter, d, T1 + 0.78 * S, 0.18 * S, d.positionY);
    EndRow(painter, d, L1);
    // Remembers the y of the second row for a moment, so that the cabinet counts can start there
    // in the right half once the left half is done.
    d.sectionTop = d.currentY;
    const QList<QPair<QString, QString>> rows{{d.heightLabel, d.positionZ},
        {tr("Horizontal aiming:"), d.horizontalAiming}, {d.angleLabel, d.angleValue},
        {tr("Delay (abs.):"), d.delayText}};
    for (const auto& row : rows)
    {
        LeftText(painter, d, T1, 0.3 * S, row.first);
        RightText(painter, d, T1 + 0.28 * S, 0.18 * S, row.second);
        EndRow(painter, d, L1);
    }
    const double leftEnd = d.currentY;
    // Swaps the two positions: the counts begin beside the height row, while d.sectionTop now
    // holds the end of the left half, from which the SUBs and TOPs blocks start.
    d.currentY = d.sectionTop;
    d.sectionTop = leftEnd + 0.5 * d.rowUnit;

    // Moves down without a rule of its own, because the rules drawn by the left half already span
    // the whole block. The step of two row units must match EndRow, or the counts drift off those
    // rules.
    const auto countRow = [&](const QString& name, const QString& count) {
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(d.fontRegular);
        LeftText(painter, d, T1 + 0.5 * S, 0.3 * S, tr("No. of %1:").arg(name));
        RightText(painter, d, T1 + 0.78 * S, 0.18 * S, count);
        d.currentY += 2.0 * d.rowUnit;
    };
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(mainArray->GetLoudspeakerSeries());
    if (!d.subName.isEmpty() && series)
    {
        // Each descriptor name of the series starts at 0, so a SUB type that the array does not
        // use is still listed, with a count of 0. QMap sorts by key, which puts the rows in the
        // order of the names. Cabinets whose name is not among the descriptors are not counted.
        QMap<QString, int> counts;
        for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(17)))
            if (auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object))
                counts.insert(descriptor->GetName(), 0);
        for (const QSharedPointer<Loudspeaker>& cabinet : mainArray->GetSubLoudspeakers(true, false))
            if (counts.contains(cabinet->GetName()))
                ++counts[cabinet->GetName()];
        int printed = 0;
        // Stops after two SUB types. Together with the two TOP types below that makes four rows at
        // most, as many as the left half has beside them.
        for (auto it = counts.cbegin(); it != counts.cend() && printed < 2; ++it, ++printed)
            countRow(it.key(), QString::number(it.value()));
    }
    if (!d.lowDispersionName.isEmpty())
        countRow(d.lowDispersionName, d.lowDispersionCount);
    if (!d.highDispersionName.isEmpty())
        countRow(d.highDispersionName, d.highDispersionCount);
}

void SourcesView::PrintSubs(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double W = d.pageWidth;
    // PrintTops calculates its start from the same d.sectionTop, not from the y this method
    // leaves. The early returns below therefore cannot shift the blocks that follow.
    d.currentY = d.sectionTop + 1.5 * d.rowUnit;
    if (mainArray->GetSubLoudspeakerCount() < 1)
        return;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    LeftText(painter, d, d.leftRuleX, 0.16 * W, tr("SUBs"));
    // The switches land 3.5 row units below d.sectionTop, the same height at which PrintTops sets
    // its title when there are SUBs. They start at 0.2 of the width and the title ends before
    // that, so both share one row. Change the two steps together.
    d.currentY += 2.0 * d.rowUnit;
    painter.setFont(d.fontRegular);
    const QList<QSharedPointer<Loudspeaker>> subs = mainArray->GetSubLoudspeakers(true, false);
    if (subs.isEmpty())
        return;
    const QString label = subs.first()->GetSwitchDescription(1);
    const bool showHcd = subs.first()->HasAlternateDispersionMode();
    bool firstOn = false;
    bool hcdOn = false;
    for (const QSharedPointer<Loudspeaker>& sub : subs)
    {
        firstOn = sub->GetSwitch(1) == 1;
        hcdOn = sub->GetSwitch(2) == 1;
    }
    // The label is chained so that its value follows 0.002 of the width behind it, however long
    // the description of the switch is.
    ChainedText(painter, d, 0.2 * W, 0.12 * W, tr("%1:").arg(label));
    LeftText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W, OnOff(firstOn));
    if (showHcd)
    {
        ChainedText(painter, d, 0.26 * W, 0.12 * W, tr("HCD:"));
        LeftText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W, OnOff(hcdOn));
    }
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
}

void SourcesView::PrintTops(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double W = d.pageWidth;
    const double S = d.blockWidth;
    const double T1 = d.leftTextX;
    const double L1 = d.leftRuleX;
    d.currentY = d.sectionTop + 1.5 * d.rowUnit;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    // The SUB switches stand on the row of the title; the TOPs begin below
    // them when there are SUBs.
    if (mainArray->GetSubLoudspeakerCount() >= 1)
        d.currentY += 2.0 * d.rowUnit;
    LeftText(painter, d, T1, 0.1 * W, tr("TOPs"));
    OpenBlock(painter, d, L1);
    painter.setFont(d.fontRegular);
    const QList<QSharedPointer<Loudspeaker>> tops = mainArray->GetTopLoudspeakers(true, false);
    // The last cabinet of the list gives the state for the whole column. An empty list prints
    // "Off", and the test for it must come first because last() needs an element.
    const bool cut = !tops.isEmpty() && tops.last()->GetSwitch(1) == 1;
    ChainedText(painter, d, T1, 0.1 * W, tr("CUT:"));
    LeftText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W, OnOff(cut));
    ChainedText(painter, d, T1 + 0.3 * S, 0.1 * W, tr("CPL:"));
    // Two forms of the same setting: a single value from switch 3, or a low and a mid value from
    // switches 4 and 5, which hold indices and are converted before printing. The second form is
    // one long chain in which each text starts at the measured end of the previous one.
    if (!mainArray->RequiresContourCpl())
        LeftText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W,
            QString::number(mainArray->GetSwitch(3, Trevalo::LoudspeakerTop), 'g', 6));
    else
    {
        const double low =
            CouplingFilterProvider::ConvertFromLowIndex(mainArray->GetSwitch(4, Trevalo::LoudspeakerTop));
        const double mid =
            CouplingFilterProvider::ConvertFromMidIndex(mainArray->GetSwitch(5, Trevalo::LoudspeakerTop));
        ChainedText(painter, d, AfterLast(d) + 0.004 * W, 0.05 * W, tr("Lo:"));
        ChainedText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W, QString::number(low, 'f', 1));
        ChainedText(painter, d, AfterLast(d) + 0.004 * W, 0.05 * W, tr("Mid:"));
        LeftText(painter, d, AfterLast(d) + 0.002 * W, 0.05 * W, QString::number(mid, 'f', 1));
    }
    // Closes the row of switches, leaves a gap and draws the thick rule that forms the top of the
    // cabinet table. The current y after the last step is what PrintMainArray keeps as the start
    // of that table.
    d.currentY += 1.5 * d.rowUnit;
    Rule(painter, d, L1);
    d.currentY += 2.0 * d.rowUnit;
    painter.setPen(ThickPen(d));
    Rule(painter, d, L1);
    d.currentY += 0.5 * d.rowUnit;
    painter.setPen(ThinPen(d));
}

// Prints the table from the current y and goes on to further pages when the rows do not fit.
// Without a printer it stays on one page and draws no footer. With one, the footer of each page is
// drawn here, including that of the last page, so the caller must not add another.
void SourcesView::PrintCabinets(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter,
    QPrinter* printer, Printout::PageProgress* progress) const
{
    const double S = d.blockWidth;
    const double L1 = d.leftRuleX;
    const bool compression = mainArray->IsCompressionModeEnabled();
    // Nine columns of 0.11 or eight of 0.125 fill the block width: 0.99 and 1.0 of it. The ninth
    // column exists in compression mode only, and the heading and the cells use the same count.
    const double q = (compression ? 0.11 : 0.125) * S;
    const int columns = compression ? 9 : 8;
    const double ls = d.rowUnit;
    const Units::MeasuringUnits units = MeasuringUnits();
    const QList<QSharedPointer<Loudspeaker>> cabinets = mainArray->GetLoudspeakers(false, true);
    const int n = cabinets.size();
    // Walks the list from its end for a ground stack and for a horizontal array without a next
    // one. With four cabinets the first printed row then shows index 3. Below, i is the printed
    // row and k the index into the list; they must not be mixed up.
    const bool reverse = mainArray->GetMounting() == Trevalo::MountingStacked
        || (mainArray->IsMountedHorizontally() && !mainArray->GetNext());
    const int pages = printer ? CabinetTablePages(d, d.currentY, n) : 1;
    int page = 1;

    // Used again at the top of each continued page. It takes two row units, which
    // CabinetTablePages counts as one row height for the heading, and leaves the regular font and
    // the thin pen for the rows.
    const auto heading = [&]() {
        painter.setFont(d.fontBold);
        const QStringList captions{tr("Cab."), tr("Type"), tr("Setup"), tr("Level/dB"), tr("HFC"), tr("Abs."),
            tr("Splay"), tr("Link"), tr("Comp.")};
        for (int i = 0; i < columns; ++i)
            CentredText(painter, d, L1 + i * q, 0.96 * q, captions.at(i));
        d.currentY += 1.5 * ls;
        painter.setPen(ThickPen(d));
        Rule(painter, d, L1);
        d.currentY += 0.5 * ls;
        painter.setPen(ThinPen(d));
        painter.setFont(d.fontRegular);
    };
    heading();
    // Loaded once before the loop, so the symbol file is not parsed again for each linked cabinet.
    QSvgRenderer link(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    for (int i = 0; i < n; ++i)
    {
        // Asks whether the whole row, two row units high, still ends above the footer. This is the
        // same limit that CabinetTablePages calculates with; a different one here would make the
        // total in the footer wrong.
        if (printer && pages > 1 && d.currentY + 2.0 * ls > TableBottom(d))
        {
            // The footer belongs to the page being left, so it has to be drawn before the printer
            // moves on.
            PrintFooter(d, painter, FooterX(d), page, pages);
            // The table's further pages come after the window's turn each.
            if (!Printout::NewPage(progress, printer))
                return; // the page ended has its footer
            ++page;
            // A continued page shows the table heading but neither the title bar nor the logo,
            // which is why the table can start this high.
            d.currentY = ContinuedTableTop(d);
            painter.setPen(ThinPen(d));
            heading();
        }
        const int k = reverse ? n - 1 - i : i;
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(k);
        const auto cell = [&](int column, const QString& text) {
            CentredText(painter, d, L1 + column * q, 0.96 * q, text);
        };
        const QString label = cabinet->GetPositionLabel();
        // Cabinets without a position label are numbered in the printed order, from 1, whichever
        // way the list is walked.
        cell(0, label.isEmpty() ? QString::number(i + 1) : label);
        cell(1, cabinet->GetName());
        cell(2, cabinet->GetLoudspeakerSetupDisplayName());
        cell(3, QString::number(cabinet->GetLevel(), 'f', 1));
        cell(4, cabinet->GetSwitchValue(2));
        // In a horizontal array the cell for the absolute angle holds the placeholder.
        cell(5,
            mainArray->IsMountedHorizontally() ? notApplicable
                                               : StringHelpers::FormatMeasuringValueWithUnit(
                                                   cabinet->GetVerticalAngle(), Units::Angle, units, -1, true));
        // A splay angle belongs to a pair of neighbours, so one cabinet has none. With four
        // cabinets, a flown vertical array shows it for k = 1 to 3, a stacked or horizontal one
        // for k = 0 to 2. In a stack printed in reverse, the row left blank is again the first
        // one.
        const bool splay = (mainArray->IsStacked() || mainArray->IsMountedHorizontally()) ? k < n - 1 : k > 0;
        if (splay)
            cell(6,
                StringHelpers::FormatMeasuringValueWithUnit(
                    cabinet->GetSplayAngle(true), Units::Angle, units, -1, true));
        if (cabinet->IsLinked())
            link.render(&painter,
                QRectF(int(L1 + 7 * q + 1.5 * ls), int(d.currentY - 0.25 * ls), int(1.5 * ls), int(1.5 * ls)));
        else
            cell(7, notApplicable);
        // The first printed row always reads "N/A". The others show "Ok" or the placeholder,
        // depending on whether the cabinet can be compressed.
        if (compression)
            cell(
                8, i == 0 ? QStringLiteral("N/A") : (cabinet->IsCompressible() ? QStringLiteral("Ok") : notApplicable));
        EndRow(painter, d, L1);
    }
    if (printer)
        PrintFooter(d, painter, FooterX(d), page, pages);
}

// Starts the middle column at the top of the page, whatever the current y was. The number of rows
// depends on the mode: compression adds one, so the methods that follow must continue from the
// current y and not from a fixed height.
void SourcesView::PrintLoad(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double S = d.blockWidth;
    const double L2 = d.middleRuleX;
    const double T2 = d.middleTextX;
    const double q = 0.24 * S;
    const double v = L2 + 0.01 * S;
    d.currentY = 0.09 * d.pageHeight;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    LeftText(painter, d, T2, 0.11 * d.pageWidth, tr("Load"));
    OpenBlock(painter, d, L2);
    painter.setFont(d.fontRegular);
    // The texts of a load row right of its first one stand right-aligned
    // one before the other from the row's end, a gap apart, so that a long
    // BGV-C1 text never runs into the percentage.
    const auto rightChain = [&](const QStringList& fromRight) {
        // Measured for the painter's device. Widths taken for the screen would be far too small at
        // the printer's resolution, and the texts would overlap.
        const QFontMetricsF metrics(painter.font(), painter.device());
        const double gap = 2.0 * metrics.averageCharWidth();
        double right = v + 4 * q;
        for (const QString& text : fromRight)
        {
            // An empty text takes neither width nor gap, so a missing limit description leaves no
            // hole in the row.
            if (text.isEmpty())
                continue;
            // With the row ending at 1000, a gap of 20 and texts 60 and 200 wide, the first stands
            // from 940 to 1000 and the second from 720 to 920. The list therefore has to name the
            // texts from right to left.
            const double width = metrics.horizontalAdvance(text);
            RightText(painter, d, right - width, width, text);
            right -= width + gap;
        }
    };
    if (!mainArray->IsFlown())
        LeftText(painter, d, T2, 0.15 * d.pageWidth, d.loadPercent);
    else if (!mainArray->IsCompressionModeEnabled())
    {
        LeftText(painter, d, T2, q, d.loadStatus);
        rightChain({d.loadPercent, d.loadLimitDescription});
    }
    else
    {
        LeftText(painter, d, T2, q, QStringLiteral("Tension:"));
        rightChain({d.loadPercent, d.loadLimitDescription, d.loadStatus});
        EndRow(painter, d, L2);
        LeftText(painter, d, T2, q, QStringLiteral("Compression:"));
        rightChain({d.compressionLoadPercent, d.compressionLimitDescription, d.compressionLoadStatus});
    }
    EndRow(painter, d, L2);
    LeftText(painter, d, T2, q, tr("Total weight:"));
    RightText(painter, d, v + 3 * q, q, d.weightText);
    EndRow(painter, d, L2);
    LeftText(painter, d, T2, q, tr("Height of lowest edge:"));
    RightText(painter, d, v + 3 * q, q, d.lowestEdgeHeight);
    EndRow(painter, d, L2);
}

void SourcesView::PrintArrayView(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double S = d.blockWidth;
    const double T2 = d.middleTextX;
    const double ls = d.rowUnit;
    // PrintPickPoints balances this difference with its own first step: 3.3 + 2.4 and 2.0 + 3.7
    // both make 5.7 row units. The picture gets more distance in compression mode, while the
    // pickpoint table moves down only by the extra load row.
    d.currentY += (mainArray->IsCompressionModeEnabled() ? 3.3 : 2.0) * ls;
    painter.setFont(d.fontBold);
    LeftText(painter, d, T2, 0.25 * d.pageWidth, tr("Array view"));
    d.currentY += 1.5 * ls;
    painter.setPen(ThickPen(d));
    Rule(painter, d, d.middleRuleX);
    d.currentY += 1.5 * ls;
    painter.setPen(ThinPen(d));
    const QRectF target(d.middleRuleX + d.diagramOffsetX, d.currentY, d.diagramWidth, 1.3 * d.diagramWidth);
    {
        // A view without a parent, made for the paper alone. Its colours can be changed freely
        // without touching the screen, and it is destroyed at the end of the block. Update comes
        // after the settings so that the picture is built with them.
        std::unique_ptr<ArrayViewWidget> view(new ArrayViewWidget(m_app, nullptr));
        view->setGeometry(0, 0, int(d.diagramWidth), int(1.3 * d.diagramWidth));
        view->SetDiagramBackgroundColor(QColor(255, 255, 255));
        view->SetDiagramFrameColor(QColor(0, 0, 0));
        view->SetScaleColor(QColor(0, 0, 0));
        view->SetPickpointColor(QColor(150, 150, 150));
        view->SetCenterOfGravityColor(QColor(0, 0, 0));
        view->SetSelectionColor(QColor(0, 0, 0));
        view->SetGrabLinkColor(QColor(255, 140, 0));
        view->SetShowGrid(false);
        view->Update();
        view->render(&painter, target);
    }
    // The legend stands at nine tenths of the picture's height, inside its lower edge, and not
    // below it. PrintPickPoints counts its distance from here, so a change moves the table as
    // well.
    d.currentY += 0.9 * 1.3 * d.diagramWidth;
    painter.setPen(QColor(0, 0, 0));
    LeftText(painter, d, T2 + 0.15 * S, 0.18 * d.pageWidth, tr("Center of gravity"));
    LeftText(painter, d, T2 + 0.53 * S, 0.12 * d.pageWidth, tr("Pickpoints"));
    QPen key(QColor(0, 0, 0));
    key.setWidth(2 * d.penUnit);
    painter.setPen(key);
    // The keys of the legend are short vertical strokes one row unit high, each a little left of
    // its text.
    painter.drawLine(int(T2 + 0.12 * S), int(d.currentY), int(T2 + 0.12 * S), int(d.currentY + ls));
    key.setColor(QColor(128, 128, 128));
    painter.setPen(key);
    painter.drawLine(int(T2 + 0.5 * S), int(d.currentY), int(T2 + 0.5 * S), int(d.currentY + ls));
}

void SourcesView::PrintPickPoints(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    const double S = d.blockWidth;
    const double L2 = d.middleRuleX;
    const double T2 = d.middleTextX;
    const double ls = d.rowUnit;
    // Four value columns of 0.16 fill 0.64 of the block beside the labels, which have the first
    // 0.35.
    const double q = 0.16 * S;
    const double rearX = L2 + 0.35 * S;
    const double B = T2 + 0.35 * S;
    const double frontX = B + q;
    const double distanceX = B + 2 * q;
    const double singleX = B + 3 * q;
    const Units::MeasuringUnits units = MeasuringUnits();
    d.currentY += (mainArray->IsCompressionModeEnabled() ? 2.4 : 3.7) * ls;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    LeftText(painter, d, T2, 0.25 * d.pageWidth, tr("Pickpoints"));
    OpenBlock(painter, d, L2);
    painter.setFont(d.fontBold);
    CentredText(painter, d, rearX, q, tr("Rear"));
    CentredText(painter, d, frontX, q, tr("Front"));
    CentredText(painter, d, distanceX, q, tr("Distance"));
    CentredText(painter, d, singleX, q, tr("Single"));
    d.currentY += 1.5 * ls;
    painter.setPen(ThickPen(d));
    Rule(painter, d, L2);
    d.currentY += 0.5 * ls;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontRegular);
    const double y0 = d.currentY;
    // Places a cell by its distance from the first row, in row units. The rows stand at 0, 2, 4, 6
    // and 8, so they can be filled in any order. Nothing here depends on where the previous cell
    // ended.
    const auto at = [&](double offset) { d.currentY = y0 + offset * ls; };
    const QStringList labels{tr("x:"), tr("y:"), tr("Load:"), tr("Pickpt. hole:"), tr("Position:")};
    for (int row = 0; row < labels.size(); ++row)
    {
        at(2.0 * row);
        Text(painter, Cell(d, T2, 0.12 * d.pageWidth, ls), Qt::AlignLeft, labels.at(row));
    }
    // Without a frame the cells for x, y and distance stay empty. The rows below still print the
    // texts that GatherPrintData prepared.
    const RiggingHardware* frame = mainArray->GetFlyingFrame();
    const bool single = frame && SourcesViewRules::IsSinglePickpointOffered(*mainArray, *frame);
    if (frame)
    {
        const Point rear = frame->GetRearPickpoint();
        const Point front = frame->GetFrontPickpoint();
        const Point singlePoint = frame->GetSinglePickpoint();
        const auto length = [units](double value) {
            return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, 2, true);
        };
        for (int row = 0; row < 2; ++row)
        {
            at(2.0 * row);
            const double r = row == 0 ? rear.x() : rear.y();
            const double f = row == 0 ? front.x() : front.y();
            const double s = row == 0 ? singlePoint.x() : singlePoint.y();
            const bool flown = mainArray->IsFlown();
            const QString na = tr("n/a");
            CentredText(painter, d, rearX, q, flown ? length(r) : na);
            CentredText(painter, d, frontX, q, flown ? length(f) : na);
            // The distance is taken per axis and without sign, so it does not matter which of the
            // two pickpoints has the larger coordinate.
            CentredText(painter, d, distanceX, q, flown ? length(std::abs(r - f)) : na);
            // Three cases: "n/a" when the array is not flown, the coordinate when a single
            // pickpoint is offered, and the placeholder when it is flown but none is offered.
            CentredText(painter, d, singleX, q, !flown ? na : (single ? length(s) : notApplicable));
        }
    }
    at(4.0);
    CentredText(painter, d, rearX, q, d.rearLoad);
    CentredText(painter, d, frontX, q, d.frontLoad);
    // One pickpoint carries the whole array, so its load is the total weight.
    CentredText(painter, d, singleX, q, single ? d.weightText : notApplicable);
    at(6.0);
    CentredText(painter, d, rearX, q, d.rearPickpoint);
    CentredText(painter, d, frontX, q, d.frontPickpoint);
    CentredText(painter, d, singleX, q, d.singlePickpoint);
    at(8.0);
    CentredText(painter, d, singleX, q, d.singlePickpointPosition);
    // The rules are drawn after the cells, at 1.5, 3.5, 5.5, 7.5 and 9.5 row units, one below each
    // of the five rows. A further row needs another label and another pass of the loop.
    at(1.5);
    Rule(painter, d, L2);
    for (int i = 0; i < 4; ++i)
    {
        d.currentY += 2.0 * ls;
        Rule(painter, d, L2);
    }
    d.currentY += 0.5 * ls;
}

void SourcesView::PrintTopView(QSharedPointer<MainArrayController>, PrintData& d, QPainter& painter) const
{
    // Each link of this chain can be null. Without settings the title reads "Off" and the values
    // for temperature and humidity are left out, but the block keeps its height so that the
    // diagrams below stay in place.
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const auto services = project ? project->GetProjectServiceProvider() : nullptr;
    const auto settings = services ? services->GetProjectSettings() : nullptr;
    const double W = d.pageWidth;
    const double T3 = d.rightTextX;
    d.currentY = 0.09 * d.pageHeight;
    painter.setFont(d.fontBold);
    Text(painter, Cell(d, T3, 0.25 * W, d.rowUnit), Qt::AlignLeft,
        tr("Air absorption %1").arg(settings && settings->GetAirAbsorption() ? tr("On") : tr("Off")));
    OpenBlock(painter, d, d.rightRuleX);
    painter.setFont(d.fontRegular);
    LeftText(painter, d, T3, 0.1 * W, tr("Temperature:"));
    // From here on some positions are fixed fractions of the page inside the third column, 0.683
    // to 0.98 of the width. They do not follow rightTextX, so moving the column means changing
    // them too.
    LeftText(painter, d, 0.83 * W, 0.1 * W, tr("Humidity:"));
    if (settings)
    {
        RightText(painter, d, 0.76 * W, 0.05 * W, Printout::TemperatureText(*settings, -1));
        RightText(painter, d, 0.92 * W, 0.05 * W,
            QStringLiteral("%1 %").arg(QString::number(settings->GetHumidityDisplayValue())));
    }
    d.currentY += 1.5 * d.rowUnit;
    Rule(painter, d, d.rightRuleX);
    d.currentY += 2.5 * d.rowUnit;
    painter.setPen(QColor(0, 0, 0));
    OpenDiagramBlock(painter, d, tr("Top view"));
    const double height = 0.25 * d.pageHeight;
    std::unique_ptr<TopViewWidget> view(new TopViewWidget(m_app, ViewPropertiesType::SourcesTabMainArrays, nullptr));
    view->SetGeometry(QRect(0, 0, int(d.diagramWidth), int(height)));
    view->SetDiagramBackgroundColor(QColor(255, 255, 255));
    view->SetDiagramFrameColor(QColor(0, 0, 0));
    view->SetScaleColor(QColor(0, 0, 0));
    // The print mode is set before Update, so the picture is already prepared for the painter it
    // will be rendered to.
    view->SetPrintMode(true, &painter);
    view->SetShowGrid(true);
    view->Update();
    view->render(&painter, QRectF(d.rightRuleX + d.diagramOffsetX, d.currentY, d.diagramWidth, height));
}

void SourcesView::PrintAimingView(QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    // Steps over the top view, which is 0.25 of the height, and leaves 0.01 free. The methods of
    // this column do not move past their own picture; the next one does. A change to a picture's
    // height has to be repeated in the first step of the method after it.
    d.currentY += 0.26 * d.pageHeight;
    painter.setPen(QColor(0, 0, 0));
    OpenDiagramBlock(painter, d, d.aimingCaption);
    const double height = 0.108 * d.pageHeight;
    std::unique_ptr<AimingViewWidget> view(new AimingViewWidget(m_app, nullptr));
    view->setGeometry(0, 0, int(d.diagramWidth), int(height));
    view->SetMainArray(mainArray);
    view->SetDiagramBackgroundColor(QColor(255, 255, 255));
    view->SetDiagramFrameColor(QColor(0, 0, 0));
    view->SetScaleColor(QColor(0, 0, 0));
    view->SetPrintMode(true);
    view->SetShowGrid(false);
    view->Update();
    view->render(&painter, QRectF(d.rightRuleX + d.diagramOffsetX, d.currentY, d.diagramWidth, height));
}

void SourcesView::PrintDirectSoundLevel(
    QSharedPointer<MainArrayController> mainArray, PrintData& d, QPainter& painter) const
{
    // Steps over the aiming view: 0.128 against its height of 0.108.
    d.currentY += 0.128 * d.pageHeight;
    painter.setPen(QColor(0, 0, 0));
    // The caption and the kind of diagram depend on the same flag. A horizontal array gets a polar
    // pattern, a vertical one the level over the distance.
    OpenDiagramBlock(painter, d, d.horizontalMounting ? d.polarCaption : d.directSoundCaption);
    const double height = 0.15 * d.pageHeight;
    const QRectF target(d.rightRuleX + d.diagramOffsetX, d.currentY, d.diagramWidth, height);
    if (!d.horizontalMounting)
    {
        std::unique_ptr<LevelOverDistanceViewWidget> view(new LevelOverDistanceViewWidget(m_app, nullptr));
        view->setGeometry(0, 0, int(d.diagramWidth), int(height));
        view->SetMainArray(mainArray);
        const double high = m_viewManager ? m_viewManager->GetMappingFrequencyMainArraysHigh() : 0.0;
        view->SetFrequency(0, high);
        // The second curve is set only when the first frequency is a positive number. A negative
        // one stands for a broadband signal, for which PrintSignalSelection prints a weighting
        // instead of a second curve.
        if (high > 0.0 && m_viewManager)
            view->SetFrequency(1, m_viewManager->GetMappingFrequencyMainArraysLow());
        view->setDiagramBackgroundColor(QColor(255, 255, 255));
        view->setDiagramFrameColor(QColor(0, 0, 0));
        view->setScaleColor(QColor(0, 0, 0));
        view->setPrintMode(true);
        view->setShowGrid(true);
        view->Update();
        view->render(&painter, target);
        return;
    }
    std::unique_ptr<ClusterPolarDiagramWidget> view(new ClusterPolarDiagramWidget(m_app, nullptr));
    view->setGeometry(0, 0, int(d.diagramWidth), int(height));
    view->SetMainArray(mainArray);
    view->SetBackgroundColor(QColor(255, 255, 255));
    view->SetTextColor(QColor(0, 0, 0));
    view->SetGridColor(QColor(0, 0, 0));
    view->SetPrintMode(true);
    view->Update();
    // The diagram is drawn by OpenGL into a pixmap first, at a scale chosen for the painter's
    // resolution, and then fitted into the target. If no picture can be made, the place stays
    // blank and the printout goes on.
    const QPixmap picture =
        view->RenderPixmap(int(d.diagramWidth), int(height), OpenGLWidget::PictureScaleFor(painter));
    if (!picture.isNull())
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

void SourcesView::PrintSignalSelection(QSharedPointer<MainArrayController>, PrintData& d, QPainter& painter) const
{
    const double W = d.pageWidth;
    const double T3 = d.rightTextX;
    const double ls = d.rowUnit;
    // Steps over the level or polar diagram, which is 0.15 of the height, plus a gap.
    d.currentY += 0.17 * d.pageHeight;
    painter.setPen(ThinPen(d));
    painter.setFont(d.fontBold);
    LeftText(painter, d, T3, 0.25 * W, tr("Signal selection"));
    OpenBlock(painter, d, d.rightRuleX);
    painter.setFont(d.fontRegular);
    LeftText(painter, d, 0.83 * W, 0.1 * W, tr("Level (dBu):"));
    RightText(painter, d, 0.92 * W, 0.05 * W, m_ui.edSourcesTab_MainArraySignalLevel->text());
    LeftText(painter, d, 0.693 * W, 0.1 * W, tr("Curve 1:"));
    // The key repeats the look of the curves in the diagram above. For the polar pattern these are
    // yellow and green, for the level diagram black, where the second curve is told apart by its
    // dotted line.
    QPen key(d.horizontalMounting ? QColor(255, 255, 0) : QColor(0, 0, 0));
    key.setWidth(2 * d.penUnit);
    painter.setPen(key);
    painter.drawLine(int(T3), int(d.currentY), int(T3), int(d.currentY + ls));
    painter.setPen(ThickPen(d));
    const double high = m_viewManager ? m_viewManager->GetMappingFrequencyMainArraysHigh() : 0.0;
    // A negative frequency means a broadband signal. It has one curve only, so the second row
    // shows the weighting instead of a second frequency.
    if (high < 0.0)
    {
        painter.setPen(ThinPen(d));
        RightText(painter, d, 0.76 * W, 0.05 * W, m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->currentText());
        EndRow(painter, d, d.rightRuleX);
        LeftText(painter, d, T3, 0.1 * W, tr("Weighting:"));
        RightText(painter, d, 0.76 * W, 0.05 * W, m_ui.cbxSourcesTab_MainArraySignalLevelWeighting->currentText());
    }
    else
    {
        RightText(painter, d, 0.76 * W, 0.05 * W, m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->currentText());
        EndRow(painter, d, d.rightRuleX);
        QPen second(d.horizontalMounting ? QColor(0, 190, 0) : QColor(0, 0, 0));
        second.setWidth(2 * d.penUnit);
        second.setStyle(d.horizontalMounting ? Qt::SolidLine : Qt::DotLine);
        painter.setPen(second);
        painter.drawLine(int(T3), int(d.currentY), int(T3), int(d.currentY + ls));
        painter.setPen(ThinPen(d));
        LeftText(painter, d, 0.693 * W, 0.1 * W, tr("Curve 2:"));
        RightText(painter, d, 0.76 * W, 0.05 * W, m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency->currentText());
    }
    // EndRow draws with the pen in use, so the pen has to be thin again before the last rule.
    painter.setPen(ThinPen(d));
    EndRow(painter, d, d.rightRuleX);
}

// The right part of the page, with the map, signal and comments, is printed once on the first
// page. The cabinet table on the left is printed on each page, with as many pages as it needs.
// Without a selected group the page is still printed, with an empty table.
void SourcesView::PrintPointSourceGroup(QPrinter* printer)
{
    if (!printer)
        return;
    printer->setPageOrientation(QPageLayout::Landscape);
    const auto group = qSharedPointerObjectCast<PointSourceGroup>(SelectedSource());
    QPainter painter(printer);
    // Holds the layout for the right part and for the footers. PrintPagePointSource and
    // PrintPointSourceSettings lay out a PrintData of their own, so nothing set here reaches them.
    PrintData d;
    LayOutPage(printer, painter, d, /*acoustics=*/true);
    const double W = d.pageWidth;
    const double L = d.pageHeight;
    const double u = d.rowUnit;
    const double fh = d.lineHeight;
    PrintPagePointSource(printer, &painter);

    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const auto services = project ? project->GetProjectServiceProvider() : nullptr;
    const auto settings = services ? services->GetProjectSettings() : nullptr;
    // The right part spans 0.6 to 0.98 of the width. The table of PrintPointSourceSettings ends at
    // 0.58, which keeps the two apart.
    const int x0 = int(0.6 * W);
    const int xe = int(0.98 * W);
    const auto box = [fh](double x, double y, double width) { return QRect(int(x), int(y), int(width), int(fh)); };
    const auto rule = [&painter, x0, xe](double y) { painter.drawLine(x0, int(y), xe, int(y)); };
    // Takes y by reference and moves it onto the thick rule, not below it. The callers add the
    // distance to their first row themselves, unlike after OpenBlock.
    const auto openBlock = [&](double& y) {
        y += 1.5 * u;
        painter.setPen(ThickPen(d));
        rule(y);
        painter.setPen(ThinPen(d));
        painter.setFont(d.fontRegular);
    };
    double y = 0.09 * L;
    painter.setFont(d.fontBold);
    const int dbPerDivision =
        m_viewManager ? m_viewManager->GetDbPerDivision(ViewPropertiesType::SourcesTabPointSourceGroups) : 0;
    Text(painter, box(x0, y, 0.41 * W), Qt::AlignLeft, tr("SPL mapping / %1dB per division").arg(dbPerDivision));
    openBlock(y);
    const double ys = y + 2.0 * u;
    // The widgets of the page are used only once it has been set up. Before that the place of the
    // map stays empty, while the texts below keep their position.
    if (m_setUp)
    {
        m_pointSourceColorScaleWidget->Render(&painter, QRectF(0.59 * W, ys, 0.06 * W, 0.4 * L));
        // The page's own view renders the map it holds; a copy would start
        // a calculation of its own when automatic calculation is on and
        // print that unrefined start instead.
        // In the colours of paper whatever the screen's look.
        m_pointSourceGroupViewWidget->SetPrintMode(true, &painter);
        m_pointSourceGroupViewWidget->render(&painter, QRectF(0.67 * W, ys, 0.43 * L, 0.43 * L));
        // This is the widget shown on the screen, so print mode has to be ended at once. It also
        // drops the pointer to the painter, which lives only as long as this method.
        m_pointSourceGroupViewWidget->SetPrintMode(false, nullptr);
    }
    // Continues below the map, whose height is 0.43 of the page. This must match the size given to
    // render above.
    y = ys + 0.43 * L + 2.5 * u;
    painter.setFont(d.fontBold);
    Text(painter, box(x0, y, 0.31 * W), Qt::AlignLeft, tr("Simulated signal"));
    painter.setFont(d.fontRegular);
    Text(painter, box(0.82 * W, y, 0.1 * W), Qt::AlignLeft, tr("Highest SPL:"));
    Text(painter, box(0.91 * W, y, 0.07 * W), Qt::AlignHCenter, m_ui.lblPointSourcesHighestSpl->text());
    openBlock(y);
    const double level = m_viewManager ? m_viewManager->GetSignalLevel() : 0.0;
    const double frequency = m_viewManager ? m_viewManager->GetMappingFrequencyPointSources() : 0.0;
    const QString temperature = settings ? Printout::TemperatureText(*settings, 0) : QString();
    const QString humidity =
        settings ? tr("%1 %").arg(QString::number(settings->GetHumidityDisplayValue(), 'g', 6)) : QString();
    // Each row holds a label and a value for the left half, then the same for the right half.
    // Temperature and humidity are empty strings when there are no settings.
    const QList<QStringList> rows{{tr("Input level:"), tr("%1 dBu").arg(level, 0, 'f', 1), tr("Air absorption:"),
                                      OnOff(settings && settings->GetAirAbsorption())},
        {tr("Frequency:"), PointSourceFrequencyText(frequency), tr("Temperature:"), temperature},
        {tr("Show interferences:"), OnOff(m_ui.pbSourcesTab_PointSourcesSignalShowInterferences->isChecked()),
            tr("Humidity:"), humidity}};
    for (const QStringList& row : rows)
    {
        y += 0.5 * u;
        Text(painter, box(x0, y, 0.1 * W), Qt::AlignLeft, row.at(0));
        Text(painter, box(0.72 * W, y, 0.07 * W), Qt::AlignHCenter, row.at(1));
        Text(painter, box(0.82 * W, y, 0.1 * W), Qt::AlignLeft, row.at(2));
        Text(painter, box(0.91 * W, y, 0.07 * W), Qt::AlignHCenter, row.at(3));
        y += 1.5 * u;
        rule(y);
    }
    painter.setFont(d.fontBold);
    y += 3.0 * u;
    Text(painter, box(x0, y, 0.31 * W), Qt::AlignLeft, tr("Comments"));
    openBlock(y);
    // A comment longer than its box ends in an ellipsis on paper.
    (void)Printout::DrawWrappedText(painter, QRect(x0, int(y + 0.5 * u), int(0.38 * W), int(0.2 * L)),
        project ? project->GetComments() : QString()); // the mark on the page says whether all of it fitted

    const int cabinets = group ? group->GetLoudspeakerCount() : 0;
    // A missing group counts as no cabinets, which still gives one page.
    const int pages = PointSourcePageCount(cabinets);
    // The footer prints this name. LayOutPage does not fill it, so it has to be set before the
    // loop.
    d.sourceName = group ? ShownText::Line(group->GetName()) : QString();
    Printout::PageProgress progress(this, tr("Printing the point source..."), pages);
    for (int page = 0; page < pages; ++page)
    {
        PrintPointSourceSettings(printer, &painter, page);
        PrintFooter(d, painter, 0.028 * W, page + 1, pages);
        // A new page is begun only when another follows, so no blank sheet comes out at the end.
        // The footer is already drawn at this point, and a stop here leaves a complete page
        // behind.
        if (page + 1 < pages)
        {
            if (!progress.NewPage(printer))
                break;
            PrintPagePointSource(printer, &painter);
        }
    }
}

int SourcesView::PointSourcePageCount(int cabinets)
{
    // Rounds up: 34 cabinets give one page and 35 give two. No cabinets would give 0, which is
    // raised to 1 because the first page also carries the map.
    return std::max(1, (cabinets + pointSourceRowsPerPage - 1) / pointSourceRowsPerPage);
}

QString SourcesView::PointSourceFrequencyText(double frequency)
{
    if (frequency >= 0.0)
        return QStringLiteral("%1 Hz").arg(frequency, 0, 'f', 0);
    // The conversion to int cuts off the decimals, so -1.0 matches the first code. A value between
    // -1 and 0 becomes 0, matches neither code and gives an empty text, as does any other negative
    // number.
    if (int(frequency) == broadbandPinkNoiseCode)
        return QStringLiteral("BB pink");
    if (int(frequency) == broadbandIecCode)
        return QStringLiteral("BB IEC");
    return QString();
}

// Draws what each page of the point source printout has in common: header, title and logo. It is
// called for the first page and again after each page change, and takes name and series from the
// selected source each time.
void SourcesView::PrintPagePointSource(QPrinter* printer, QPainter* painter) const
{
    PrintData d;
    LayOutPage(printer, *painter, d, /*acoustics=*/true);
    if (const auto group = qSharedPointerObjectCast<PointSourceGroup>(SelectedSource()))
    {
        d.sourceName = ShownText::Line(group->GetName());
        d.seriesAndMounting = group->GetLoudspeakerSeriesName();
    }
    // Moves the header and title to the left edge of the table, whose rules start at 0.02 of the
    // width. It has to stand between the layout, which would overwrite it, and the two methods
    // that read it.
    d.leftRuleX = 0.02 * d.pageWidth;
    PrintHeader(d, *painter);
    PrintTitleBar(d, *painter);
    // The logo is scaled into its box, and smoothing keeps it clean. The hint stays set on the
    // painter for what is drawn later.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawLogo(*painter, QRectF(0.86 * d.pageWidth, 0.018 * d.pageHeight, 0.116 * d.pageWidth, 0.0508 * d.pageHeight));
}

// Prints the rows of one page, counted from 0. The headings are drawn before the group is looked
// up, so without one the table shows its headings and no rows.
void SourcesView::PrintPointSourceSettings(QPrinter* printer, QPainter* painter, int page) const
{
    PrintData d;
    LayOutPage(printer, *painter, d, /*acoustics=*/true);
    const double W = d.pageWidth;
    const double u = d.rowUnit;
    const double fh = d.lineHeight;
    const auto box = [fh](double x, double y, double width) { return QRect(int(x), int(y), int(width), int(fh)); };
    const auto rule = [painter, W](double y) { painter->drawLine(int(0.02 * W), int(y), int(0.58 * W), int(y)); };
    painter->setFont(d.fontBold);
    painter->setPen(ThinPen(d));
    double y = 0.09 * d.pageHeight;
    Text(*painter, box(0.028 * W, y, 0.25 * W), Qt::AlignLeft, tr("Pointsource settings"));
    y += 1.5 * u;
    painter->setPen(ThickPen(d));
    rule(y);
    painter->setPen(ThinPen(d));
    const Units::MeasuringUnits units = MeasuringUnits();
    // The unit stands in the headings of the coordinates, so the cells below use the formatting
    // without a unit.
    const QString unit = units == Units::Imperial ? QStringLiteral("ft") : QStringLiteral("m");
    struct Column
    {
        double x;
        double width;
    };
    // Position and width of each column as fractions of the page width. The last one ends at 0.53
    // + 0.05 = 0.58, where the rules end too. These thirteen entries, the headings and the cells
    // of a row must agree in number, because cells() reads the texts by the index of the column.
    const QList<Column> columns{{0.03, 0.018}, {0.05, 0.07}, {0.122, 0.04}, {0.164, 0.05}, {0.216, 0.025},
        {0.243, 0.025}, {0.27, 0.025}, {0.3, 0.04}, {0.342, 0.04}, {0.384, 0.04}, {0.426, 0.05}, {0.478, 0.05},
        {0.53, 0.05}};
    const QStringList headings{tr("Cab."), tr("Type"), tr("Level/dB"), tr("Delay/ms"), tr("CUT"), tr("HFA"), tr("CPL"),
        tr("x/%1").arg(unit), tr("y/%1").arg(unit), tr("z/%1").arg(unit), tr("Horizontal"), tr("Vertical"),
        tr("Rotation")};
    const auto cells = [&](const QStringList& texts, bool firstLeft) {
        for (int c = 0; c < columns.size(); ++c)
            Text(*painter, box(int(columns.at(c).x * W), y, int(columns.at(c).width * W)),
                c == 0 && firstLeft ? Qt::AlignLeft : Qt::AlignHCenter, texts.at(c));
    };
    painter->setFont(d.fontBold);
    y += 0.5 * u;
    cells(headings, /*firstLeft=*/true);
    y += 1.5 * u;
    painter->setPen(ThickPen(d));
    rule(y);
    painter->setPen(ThinPen(d));
    painter->setFont(d.fontRegular);
    const auto group = qSharedPointerObjectCast<PointSourceGroup>(SelectedSource());
    if (!group)
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
    // With 40 cabinets, page 0 shows the indices 0 to 33 and page 1 shows 34 to 39. The minimum
    // keeps the last page from reading beyond the list.
    const int first = page * pointSourceRowsPerPage;
    const int end = std::min<int>(cabinets.size(), first + pointSourceRowsPerPage);
    const auto length = [units](double metres) {
        return StringHelpers::FormatMeasuringValue(metres, Units::Length, units, 1);
    };
    const auto angle = [units](double degrees) {
        return StringHelpers::FormatMeasuringValueWithUnit(degrees, Units::Angle, units, 0, true);
    };
    for (int i = first; i < end; ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        // A null entry takes no row, but the numbering goes on by index, so the numbers still
        // match the positions in the group.
        if (!cabinet)
            continue;
        const Point position = cabinet->GetMountingPoint();
        painter->setPen(QColor(0, 0, 0));
        painter->setBrush(Qt::NoBrush);
        y += 0.5 * u;
        cells(
            {QString::number(i + 1), cabinet->GetName(), QString::number(cabinet->GetLevel(), 'f', 1),
                QString::number(cabinet->GetDelay() * 1000.0, 'f', 1),
                cabinet->GetSwitch(1) == 1 ? tr("On") : notApplicable,
                cabinet->GetSwitch(2) == 1 ? tr("On") : notApplicable, QString::number(cabinet->GetSwitch(3)),
                length(position.x()), length(position.y()), length(position.z()), angle(cabinet->GetHorizontalAngle()),
                angle(cabinet->GetVerticalAngle()), angle(cabinet->GetRotationAngle())},
            /*firstLeft=*/false);
        y += 1.5 * u;
        rule(y);
    }
}

// Prints the SUB array on one page. It does not use PrintData but keeps its own sizes and helpers,
// so changes to LayOutPage or the helpers for d have no effect here. The orientation is not set
// either; the layout adapts to the one the printer has.
void SourcesView::PrintSubArrayDesign(QPrinter* printer)
{
    if (!printer)
        return;
    QPainter painter(printer);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const double W = page.width();
    const double H = page.height();
    // The layout is made for an upright page. On a landscape page it takes the left half, so U,
    // and not W, is the width that all positions below refer to.
    const double U = H >= W ? W : W / 2.0;
    const double dRow = 0.0085 * H;
    const double fh = painter.fontMetrics().height();
    const int p = printer->resolution() / 150;
    const QFont f7 = ArialFont(7, false);
    const QFont f7b = ArialFont(7, true);
    const QFont f10b = ArialFont(10, true);
    const QPen thin = LinePen(p);
    const QPen thick = LinePen(2 * p);
    const QPen hair(QColor(0, 0, 0));
    painter.setFont(f7b);
    const auto box = [](double x, double y, double w, double h) { return QRect(int(x), int(y), int(w), int(h)); };
    const auto text = [&](double x, double y, double w, int alignment, const QString& s, QRectF* covered = nullptr) {
        QRect bounding;
        painter.drawText(box(x, y, w, fh), alignment | Qt::AlignTop | NoClip, s, &bounding);
        if (covered)
            *covered = bounding;
    };
    const auto line = [&](double x1, double x2, double y) { painter.drawLine(int(x1), int(y), int(x2), int(y)); };

    // Stays null when another kind of source is selected. The strings below are then empty and the
    // list of cabinets has no entries, which the later parts rely on to skip their access to the
    // array.
    const auto subArray = qSharedPointerObjectCast<SubArray>(SelectedSource());
    const Units::MeasuringUnits units = MeasuringUnits();
    const auto format = [units](double value, Units::Unit unit, int precision) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, unit, units, precision, true);
    };
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const auto services = project ? project->GetProjectServiceProvider() : nullptr;
    const auto settings = services ? services->GetProjectSettings() : nullptr;
    QString name, series, count, length, lineX, height, aiming, spacing, maxFrequency, dispersion, delay, frequency;
    QList<QSharedPointer<Loudspeaker>> bases;
    if (subArray)
    {
        name = ShownText::Line(subArray->GetName());
        series = subArray->GetLoudspeakerSeriesName();
        const int n = subArray->GetNumberOfPositions();
        const auto spacingParameters = subArray->GetEquallySpacingParameters();
        const double l = spacingParameters.equalSpacingDistance;
        count = QString::number(n);
        length = format(l, Units::Length, -1);
        lineX = format(spacingParameters.x, Units::Length, -1);
        height = format(subArray->GetOrigin().z(), Units::Length, -1);
        aiming = format(subArray->GetVerticalAngle(), Units::Angle, 0);
        double value = 0.0;
        // The function reports through its result whether a spacing exists and writes it to the
        // last argument. The value is read only when the result is true, and the condition is
        // evaluated before it is formatted.
        spacing = SourcesViewRules::SourceSpacing(l, n, &value) ? format(value, Units::Length, -1) : notApplicable;
        // Uses the speed of sound from the project settings, or 343.0 when there are none.
        maxFrequency =
            SourcesViewRules::MaximumPatternFrequency(l, n, settings ? settings->GetSpeedOfSound() : 343.0, &value)
            ? format(value, Units::Frequency, -1)
            : notApplicable;
        dispersion = format(subArray->GetNominalDispersionAngle(), Units::Angle, 0);
        delay = format(subArray->GetRelativeDelay(), Units::Time, -1);
        if (m_viewManager)
            frequency = format(m_viewManager->GetMappingFrequencySubArray(), Units::Frequency, -1);
        bases = subArray->GetLowermostLoudspeakers();
    }

    // Header line.
    {
        Printout::HeaderLine line = Printout::PageHeader(project, Printout::ProgramName(), 0.032 * U, U, H, f7, f7b);
        // The SUB sheet's line is spaced wider than the others.
        line.captionGap = 0.04 * U;
        line.valueGap = 0.001 * U;
        (void)Printout::DrawHeader(painter, line); // the source line has its own row
    }
    // Source line and logo.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(hair);
    painter.setFont(f10b);
    const QString sourceText = tr("Selected source: %1").arg(name);
    QRect covered;
    painter.drawText(box(0.032 * U, 0.025 * H, 0.98 * U, 0.03 * H), Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(sourceText, Qt::ElideRight, int(0.25 * U)), &covered);
    // Placed behind the measured end of the source line, so the gap stays the same for short and
    // long names.
    painter.drawText(box(covered.x() + covered.width() + 0.04 * U, 0.025 * H, 0.98 * U, 0.03 * H),
        Qt::AlignLeft | Qt::AlignVCenter, series);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawLogo(painter, QRectF(0.8 * U, 0.0145 * H, 0.17 * U, 0.0335 * H));

    // Cabinet setup.
    const double top = 0.06 * H;
    painter.setPen(thin);
    painter.setFont(f7b);
    text(0.042 * U, top, 0.15 * U, Qt::AlignLeft, tr("Cabinet setup"));
    painter.setPen(thick);
    line(0.032 * U, 0.48 * U, top + 1.5 * dRow);
    painter.setPen(thin);
    painter.setFont(f7);
    // Eight columns as position and width, the last one ending at 0.477, just inside the rule's
    // end at 0.48. The headings and the cells of each row are read by the same index and need
    // eight entries as well.
    const QList<QPair<double, double>> columns{{0.064, 0.03}, {0.095, 0.05}, {0.146, 0.06}, {0.197, 0.052},
        {0.25, 0.05}, {0.301, 0.06}, {0.352, 0.062}, {0.415, 0.062}};
    const QStringList headings{
        tr("No."), tr("Type"), tr("Level/dB"), tr("x"), tr("y"), tr("Hor. aim."), tr("Delay"), tr("Total dly")};
    for (int i = 0; i < columns.size(); ++i)
        text(columns.at(i).first * U, top + 2 * dRow, columns.at(i).second * U, Qt::AlignHCenter, headings.at(i));
    painter.setPen(thick);
    line(0.032 * U, 0.48 * U, top + 3.5 * dRow);
    painter.setPen(thin);
    const int n = bases.size();
    // There is no page break in this table. The first row starts at 0.06 + 4 * 0.0085 = 0.094 of
    // the height and each takes 0.017, so 51 rows, the upper limit named in the layout block, end
    // at 0.961, just above the footer at 0.97.
    for (int i = 0; i < n; ++i)
    {
        const double y = top + 4 * dRow + 2 * dRow * i;
        const QSharedPointer<Loudspeaker>& cabinet = bases.at(i);
        painter.setPen(hair);
        painter.setBrush(Qt::NoBrush);
        painter.setFont(f7);
        text(0.042 * U, y, 0.05 * U, Qt::AlignLeft, subArray->GetDefaultLoudspeakerName(i, n));
        const QStringList cells{QString::number(cabinet->GetCabinetsPerSubArrayPosition()),
            SourcesViewRules::ShortCabinetName(cabinet->GetName()), QString::number(cabinet->GetLevel(), 'f', 1),
            format(cabinet->GetMountingPoint().x(), Units::Length, -1),
            format(cabinet->GetMountingPoint().y(), Units::Length, -1),
            format(cabinet->GetHorizontalAngle(), Units::Angle, 0), format(cabinet->GetDelay(), Units::Time, -1),
            format(subArray->GetRelativeDelay() + cabinet->GetDelay(), Units::Time, -1)};
        for (int c = 0; c < columns.size(); ++c)
            text(columns.at(c).first * U, y, columns.at(c).second * U, Qt::AlignHCenter, cells.at(c));
        line(0.032 * U, 0.48 * U, y + 1.5 * dRow);
    }

    // Layout.
    painter.setPen(thin);
    painter.setFont(f7b);
    text(0.53 * U, top, 0.15 * U, Qt::AlignLeft, tr("Layout"));
    painter.setPen(thick);
    line(0.52 * U, 0.96 * U, top + 1.5 * dRow);
    painter.setPen(thin);
    painter.setFont(f7);
    struct LayoutRow
    {
        QString label1, value1, label2, value2;
    };
    const QList<LayoutRow> layoutRows{
        {tr("No. of sources (1..51)"), count, tr("Max. freq. for pattern control"), maxFrequency},
        {tr("Equally spaced along"), length, tr("Source spacing"), spacing},
        {tr("At x ="), lineX, tr("Delay for nom. dispersion of"), dispersion},
        {tr("At z ="), height, tr("Alignment dly. to main system"), delay},
        {tr("Vertical aiming"), aiming, QString(), QString()}};
    // Two columns of a label and its value: a font wider than the one the
    // layout was made for sets the block smaller, never a label into its
    // value.
    {
        const double firstLeft = 0.53 * U;
        const double firstRight = 0.715 * U;
        const double secondLeft = 0.73 * U;
        const double secondRight = 0.96 * U;
        // Uses the printer as device, so that the measured widths can be compared with the pixel
        // positions above.
        const QFontMetricsF metrics(f7, painter.device());
        const double gap = 2.0 * metrics.averageCharWidth();
        double scale = 1.0;
        for (const LayoutRow& row : layoutRows)
        {
            for (const auto& [label, value, width] : {std::make_tuple(row.label1, row.value1, firstRight - firstLeft),
                     std::make_tuple(row.label2, row.value2, secondRight - secondLeft)})
            {
                // One factor applies to the whole block, set by the row that needs the most room.
                // With U = 1000 the first column is 185 wide; a label, gap and value of 200 give
                // 185 / 200 = 0.925. A block that fits keeps the factor 1 and is never enlarged.
                const double needed = metrics.horizontalAdvance(label) + gap + metrics.horizontalAdvance(value);
                if (needed > width)
                    scale = std::min(scale, width / needed);
            }
        }
        QFont font = f7;
        font.setPointSizeF(f7.pointSizeF() * scale);
        painter.setFont(font);
        for (int i = 0; i < layoutRows.size(); ++i)
        {
            const double y = top + 2 * dRow * (i + 1);
            text(firstLeft, y, 0.2 * U, Qt::AlignLeft, layoutRows.at(i).label1);
            text(firstRight - 0.06 * U, y, 0.06 * U, Qt::AlignRight, layoutRows.at(i).value1);
            text(secondLeft, y, 0.2 * U, Qt::AlignLeft, layoutRows.at(i).label2);
            text(secondRight - 0.06 * U, y, 0.06 * U, Qt::AlignRight, layoutRows.at(i).value2);
            line(0.52 * U, 0.96 * U, y + 1.5 * dRow);
        }
        // The reduced font is meant for this block only.
        painter.setFont(f7);
    }

    // Amplifier channel settings.
    double r = top + 14 * dRow;
    painter.setPen(hair);
    painter.setFont(f7b);
    text(0.53 * U, r, 0.2 * U, Qt::AlignLeft, tr("Amplifier channel settings"));
    painter.setPen(thick);
    line(0.52 * U, 0.96 * U, r + 1.5 * dRow);
    painter.setPen(thin);
    painter.setFont(f7);
    r += 2 * dRow;
    // Each cell is given as position, width, text and whether it is right-aligned. The lambda
    // moves r itself, so the blocks below follow the number of rows printed.
    const auto settingRow = [&](const QList<std::tuple<double, double, QString, bool>>& cells) {
        for (const auto& cell : cells)
            text(std::get<0>(cell) * U, r, std::get<1>(cell) * U, std::get<3>(cell) ? Qt::AlignRight : Qt::AlignLeft,
                std::get<2>(cell));
        line(0.52 * U, 0.96 * U, r + 1.5 * dRow);
        r += 2 * dRow;
    };
    // Cabinets exist only if there is an array, so this test also covers the use of subArray
    // inside. Without any, the title stands alone and the next block moves up.
    if (n > 0)
    {
        if (!subArray->IsMixedSubArray())
        {
            // In an array of one kind, the switches of the first cabinet are shown for all of
            // them.
            const QSharedPointer<Loudspeaker>& first = bases.first();
            QList<std::tuple<double, double, QString, bool>> cells{
                {0.53, 0.09, first->GetSwitchDescription(1), false}, {0.655, 0.06, first->GetSwitchValue(1), true}};
            if (first->HasAlternateDispersionMode())
                cells << std::make_tuple(0.73, 0.09, first->GetSwitchDescription(2), false)
                      << std::make_tuple(0.89, 0.06, first->GetSwitchValue(2), true);
            settingRow(cells);
        }
        else
        {
            // The filter mode is shown as switches: mode 0 turns on the first, mode 1 the second
            // and third together. With another value all three read "Off".
            const int mode = int(subArray->GetMixedSubArrayFilterMode());
            settingRow({{0.53, 0.095, tr("Topaz-INFRA: 70Hz"), false}, {0.655, 0.06, OnOff(mode == 0), true},
                {0.73, 0.095, tr("Granite/Topaz-SUB: INFRA"), false}, {0.89, 0.06, OnOff(mode == 1), true}});
            settingRow({{0.53, 0.115, tr("Jasper/Opal-SUB: 100Hz"), false}, {0.655, 0.06, OnOff(mode == 1), true},
                {0.73, 0.09, subArray->GetMixedModeAlternateDispersionModeDescription(), false},
                {0.89, 0.06, OnOff(subArray->IsAlternateDispersionMixModeEnabled()), true}});
        }
    }

    // SPL mapping settings.
    painter.setPen(hair);
    painter.setFont(f7b);
    r += 2 * dRow;
    const int dbPerDivision =
        m_viewManager ? m_viewManager->GetDbPerDivision(ViewPropertiesType::SourcesTabSubArray) : 0;
    text(0.53 * U, r, 0.43 * U, Qt::AlignLeft, tr("SPL mapping / %1dB per division").arg(dbPerDivision));
    painter.setPen(thick);
    line(0.52 * U, 0.96 * U, r + 1.5 * dRow);
    painter.setPen(thin);
    painter.setFont(f7);
    r += 2 * dRow;
    {
        QRectF chained;
        double x = 0.53 * U;
        const QList<QPair<QString, double>> chain{{tr("Frequency"), 0.2}, {frequency, 0.057}, {tr("Level (dBu)"), 0.2},
            {m_setUp ? m_ui.edSubArraySignalLevel->text() : QString(), 0.04}, {tr("Disp. of"), 0.2},
            {m_setUp ? m_ui.cbxSubArrayMappingShowDispersionOf->currentText() : QString(), 0.14}};
        // Labels and values form one line in which each text starts 0.02 of the width behind the
        // measured end of the previous one. The line can therefore grow with the translation or
        // with a long selection.
        for (const auto& item : chain)
        {
            text(x, r, item.second * U, Qt::AlignLeft, item.first, &chained);
            x = int(chained.x() + chained.width() + 0.02 * U);
        }
    }
    line(0.52 * U, 0.96 * U, r + 1.5 * dRow);
    // Everything below is placed from here, so the diagrams move down with the number of settings
    // rows above.
    const double planTop = r + 1.5 * dRow + 2.5 * dRow;

    // Plan view, colour scale, polar pattern. The two diagrams are large
    // pictures drawn at the printer's resolution: the window gets a turn
    // before each.
    Printout::PageProgress progress(window(), tr("Printing the SUB array..."), 3);
    if (!progress.NextPart())
        return;
    {
        std::unique_ptr<SubArrayTopViewWidget> plan(new SubArrayTopViewWidget(m_app, nullptr));
        plan->SetSubArray(m_selectedSubArray);
        if (m_setUp)
            plan->SetMainArrayForDispersion(m_subArrayTopViewWidget->GetMainArrayForDispersion());
        plan->SetDiagramFrameColor(QColor(0, 0, 0));
        plan->SetDiagramBackgroundColor(QColor(255, 255, 255));
        plan->SetScaleColor(QColor(0, 0, 0));
        plan->SetAutoSize(false);
        plan->SetPrintMode(true, &painter);
        // The widget on the screen has its automatic size switched off while the printed copy
        // adjusts itself. The setting is kept here, then put back and the widget updated once the
        // copy is gone. The test for m_setUp comes first because the widget is not touched before
        // that.
        const bool screenAutoSize = m_setUp && m_subArrayTopViewWidget->GetAutoSize();
        if (m_setUp)
            m_subArrayTopViewWidget->SetAutoSize(false);
        plan->SetAutoSize(true);
        // The view is laid out at this fixed size, whatever the resolution of the printer, and
        // scaled into its place when rendered. The automatic size is on just for the adjustment
        // and off again before the picture is drawn.
        plan->setGeometry(0, 0, 405, 380);
        plan->AdjustDiagramSize();
        plan->Update();
        plan->SetAutoSize(false);
        plan->Render(&painter, QRectF(0.52 * U, planTop, 0.37 * U, 0.27 * H));
        plan.reset();
        if (m_setUp)
        {
            m_subArrayTopViewWidget->SetAutoSize(screenAutoSize);
            m_subArrayTopViewWidget->Update();
        }
    }
    painter.setPen(hair);
    painter.setFont(f7);
    if (m_setUp)
        m_subArrayColorScaleWidget->Render(&painter, QRectF(0.9 * U, planTop + 0.01 * H, 0.06 * U, 0.235 * H));
    painter.setPen(hair);
    painter.setFont(f7b);
    // Below the plan view, whose height is 0.27 of the page. Both values have to change together.
    const double polarTop = planTop + 0.27 * H + 0.5 * dRow;
    text(0.54 * U, polarTop, 0.42 * U, Qt::AlignLeft, tr("Free and far field polar pattern"));
    painter.setPen(thick);
    line(0.53 * U, 0.96 * U, polarTop + 1.5 * dRow);
    if (!progress.NextPart())
        return;
    {
        std::unique_ptr<SubArrayPolarDiagramWidget> polar(new SubArrayPolarDiagramWidget(m_app, nullptr));
        polar->SetSubArray(m_selectedSubArray);
        polar->SetBackgroundColor(QColor(255, 255, 255));
        polar->SetTextColor(QColor(0, 0, 0));
        polar->SetGridColor(QColor(0, 0, 0));
        polar->SetPrintMode(true);
        polar->Update();
        const QPixmap picture =
            polar->RenderPixmap(int(0.38 * U), int(0.26 * H), OpenGLWidget::PictureScaleFor(painter));
        // Without a picture the frame stays empty, and the key on its right is still printed.
        if (!picture.isNull())
            painter.drawPixmap(
                QRectF(0.52 * U, polarTop + 2 * dRow, 0.38 * U, 0.26 * H), picture, QRectF(picture.rect()));
    }
    const auto colors = SubArrayPolarDiagramWidget::GetPolarPlotLineColors();
    const QList<QComboBox*> frequencies = m_setUp
        ? QList<QComboBox*>{m_ui.cbxPolarPatternFrequency1, m_ui.cbxPolarPatternFrequency2,
            m_ui.cbxPolarPatternFrequency3, m_ui.cbxPolarPatternFrequency4}
        : QList<QComboBox*>{};
    // Four curves at most, and fewer if there are fewer colours. Before the page is set up the
    // list of frequencies is empty; the strokes then appear without their texts.
    for (int k = 0; k < 4 && k < colors.size(); ++k)
    {
        // The strokes stand 0.05 of the height apart and are 0.019 long, to the right of the
        // diagram, which ends at 0.9 of the width.
        const double yk = polarTop + 7 * dRow + k * 0.05 * H;
        QPen stroke(colors.at(k));
        stroke.setWidth(2 * p);
        painter.setPen(stroke);
        painter.drawLine(int(0.9 * U), int(yk), int(0.9 * U), int(yk + 0.019 * H));
        painter.setPen(hair);
        if (k < frequencies.size())
            text(int(0.9 * U + 0.02 * U), yk, 0.2 * U, Qt::AlignLeft, frequencies.at(k)->currentText());
    }
    painter.setFont(f7);
    painter.drawText(QRectF(0.032 * U, footerY * H, 0.5 * U, fh), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1 %2").arg(PageNumbers(1, 1), sourceText));
}
