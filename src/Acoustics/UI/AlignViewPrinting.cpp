// The delay sheet of the alignment page: every main array, every
// point-source cabinet and every SUB-array position with its delay, under
// the page header of the printouts. With a null painter the same steps
// run without drawing, so the footer's total is the count of the pages
// that are printed.

#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/AlignViewSupport.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Printout.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <algorithm>

namespace
{
constexpr double TopOfSections = 0.095;
constexpr double PageLimit = 0.95;
// These counts go with the column steps used in the section methods: 7 arrays at 0.138, 10
// cabinets at 0.1 and 11 positions at 0.088 of the width put the last column at 0.85, 0.922 and
// 0.902. A larger count needs a smaller step.
constexpr int MainArraysPerRow = 7;
constexpr int CabinetsPerRow = 10;
constexpr int PositionsPerRow = 11;
constexpr int SubArrayRows = 5;

QFont SheetFont(int size, bool bold)
{
    QFont font(QStringLiteral("Arial"), size);
    font.setWeight(bold ? 75 : QFont::Normal);
    return font;
}

QPen SheetPen(int width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QString DelayText(double seconds, Units::MeasuringUnits units)
{
    return StringHelpers::FormatMeasuringValueWithUnit(seconds, Units::Time, units, -1, true);
}
} // namespace

// Labels run from the outermost left position to the outermost right one. The middle is whole for
// an odd count and ends in .5 for an even one, both exact in a double, so comparing it with k by
// == works. Five positions give L2, L1, Ctr., R1, R2; four give L2, L1, R1, R2, as 1.5 equals no
// k; none gives an empty list.
QStringList AlignView::SubArrayPositionLabels(int positions)
{
    QStringList labels;
    const double middle = (positions - 1) / 2.0;
    const int half = positions / 2;
    for (int k = 0; k < positions; ++k)
    {
        if (k < middle)
            labels.append(QStringLiteral("L%1").arg(half - k));
        else if (k == middle)
            labels.append(tr("Ctr."));
        else
            labels.append(QStringLiteral("R%1").arg(k + 1 + half - positions));
    }
    return labels;
}

// The dry run of PrintSheet: with its null painter BreakPage counts a page without asking the
// printer for one. A null printer gives 1. The result is also kept in m_totalPageCount, which the
// footer reads.
int AlignView::CalculateTotalPageCount(QPrinter* printer)
{
    int pages = 1;
    if (printer)
        PrintSheet(printer, nullptr, pages);
    m_totalPageCount = pages;
    return pages;
}

void AlignView::Print(QPrinter* printer)
{
    if (!printer)
        return;
    CalculateTotalPageCount(printer);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    Printout::PageProgress progress(this, tr("Printing the alignment..."), m_totalPageCount);
    // The member points to a local object, so it is set only around PrintSheet and cleared before
    // that object goes. Left set, a later count would reach a dead object through PrintSheet's
    // check for a cancel.
    m_printProgress = &progress;
    int page = 1;
    PrintSheet(printer, &painter, page);
    m_printProgress = nullptr;
    painter.end();
}

void AlignView::PrintSheet(QPrinter* printer, QPainter* painter, int& page)
{
    const QRect pageRect = printer->pageRect(QPrinter::DevicePixel).toRect();
    // Drawing takes the size from the painter's window, counting from the printer's page rectangle
    // in device pixels. The two must give the same height, or the sections would break at other
    // places than were counted.
    m_sheetWidth = painter ? painter->window().width() : pageRect.width();
    m_sheetHeight = painter ? painter->window().height() : pageRect.height();
    // At least one device pixel: a pen width of 0 would be a cosmetic
    // line of another width on every printer.
    m_penUnit = std::max(1, printer->logicalDpiX() / 150);
    page = 1;
    PrintPage(painter, page);
    // In portrait the header is laid out for half the height, as in PrintPage, so the sections
    // start higher: a sheet 1000 wide and 1400 high starts at 0.095 * 700 = 66.5, one 1400 wide
    // and 1000 high at 95.
    double y = TopOfSections * (m_sheetWidth < m_sheetHeight ? m_sheetHeight / 2.0 : m_sheetHeight);
    PrintMainArrays(painter, y);
    y += 0.018 * m_sheetHeight;
    PrintPointSourceGroups(printer, painter, y, page);
    // The section methods return nothing, so a cancel during the point sources shows only here.
    // Without this check the SUB arrays would still be drawn onto the page where printing stopped.
    if (m_printProgress && m_printProgress->Cancelled())
        return;
    y += 0.018 * m_sheetHeight;
    PrintSubArrays(printer, painter, y, page);
}

// On false neither y nor page has changed and the caller must stop drawing. On true the header and
// footer of the new page are done and y stands at its top, so positions worked out from the old y
// no longer hold.
bool AlignView::BreakPage(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    if (painter && !Printout::NewPage(m_printProgress, printer))
        return false;
    ++page;
    PrintPage(painter, page);
    y = TopOfSections * m_sheetHeight;
    return true;
}

void AlignView::PrintPage(QPainter* painter, int page)
{
    if (!painter)
        return;
    const double w = m_sheetWidth;
    const double h = m_sheetWidth < m_sheetHeight ? m_sheetHeight / 2.0 : m_sheetHeight;
    const double lineHeight = QFontMetricsF(painter->font(), painter->device()).height();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QFont small = SheetFont(8, false);
    const QFont smallBold = SheetFont(8, true);
    painter->setPen(SheetPen(1));
    const Printout::HeaderLine line =
        Printout::PageHeader(project, Printout::ProgramName(), 0.02 * w, w, h, small, smallBold);
    (void)Printout::DrawHeader(*painter, line); // nothing follows on the line

    const QFont titleFont = SheetFont(10, true);
    painter->setFont(titleFont);
    painter->setBrush(Qt::NoBrush);
    const QString title =
        QFontMetricsF(titleFont, painter->device()).elidedText(tr("Alignment"), Qt::ElideRight, int(0.25 * w));
    painter->drawText(
        QRect(int(0.02 * w), int(0.04 * h), int(0.98 * w), int(0.03 * h)), Qt::AlignLeft | Qt::AlignVCenter, title);
    const QImage& logo = Printout::Logo(*painter);
    if (!logo.isNull())
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(QRectF(int(0.866 * w), int(0.018 * h), int(0.116 * w), int(0.0508 * h)), logo);
    }
    painter->setFont(small);
    // Both numbers are padded to two digits: page 1 of 12 reads "01 / 12" and then the title. The
    // title is filled in last, so a percent sign in a translation is not taken for a place to
    // fill.
    painter->drawText(QRectF(0.032 * w, 0.97 * h, 0.5 * w, lineHeight), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1 / %2 %3")
            .arg(page, 2, 10, QLatin1Char('0'))
            .arg(m_totalPageCount, 2, 10, QLatin1Char('0'))
            .arg(title));
    painter->setPen(SheetPen(1));
}

namespace
{
// The measures and strokes the three sections of the sheet share; with a
// null painter nothing is drawn.
struct Section
{
    // With a height of 1000, r is 12, g 18 and half 6, so a row step of g + half is 24 and the
    // limit is 950. Members are initialised in the order of their declaration and g and half read
    // r, so r must stay declared ahead of them. F needs a painter to measure and is 0 without one;
    // it only sizes text boxes and never moves y, so the count does not depend on it.
    Section(QPainter* painter, double width, double height, int penUnit)
        : painter(painter), w(width), r(0.012 * height), g(1.5 * r), half(0.5 * r), limit(PageLimit * height),
          rowHeight(int(0.02 * height)), penUnit(penUnit),
          F(painter ? int(QFontMetricsF(SheetFont(8, true), painter->device()).height()) : 0)
    {
    }

    void Rule(double y) const
    {
        if (painter)
            painter->drawLine(int(0.02 * w), int(y), int(0.982 * w), int(y));
    }

    // x and width are shares of the sheet's width, while y and height are device pixels. The font
    // set here stays on the painter afterwards.
    void Text(double x, double y, double width, int height, const QString& text, bool bold,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) const
    {
        if (!painter)
            return;
        painter->setFont(SheetFont(8, bold));
        painter->drawText(QRect(int(x * w), int(y), int(width * w), height), alignment, text);
    }

    // The section's caption with its note beside it, then its thick rule;
    // the rows below take the thin pen.
    void Open(double& y, const QString& caption, double noteX, const QString& note) const
    {
        Text(0.022, y, 0.095, F, caption, true);
        // A wider face than Arial (a substitute) would run the caption into
        // its note: then the note follows the caption.
        const double captionEnd = painter && w > 0.0 ? 0.022
                + QFontMetricsF(SheetFont(8, true), painter->device()).horizontalAdvance(caption + QLatin1Char(' ')) / w
                                                     : 0.0;
        Text(std::max(noteX, captionEnd), y, 0.095, F, note, false);
        y += g;
        if (painter)
            painter->setPen(SheetPen(2 * penUnit));
        Rule(y);
        y += half;
        if (painter)
        {
            painter->setPen(SheetPen(penUnit));
            painter->setFont(SheetFont(8, false));
        }
    }

    // A rule between two rows of a block.
    void NextRow(double& y) const
    {
        y += g;
        Rule(y);
        y += half;
    }

    QPainter* painter;
    double w;
    double r;
    double g;
    double half;
    double limit;
    int rowHeight;
    int penUnit;
    int F;
};
} // namespace

// The one section without a page break: it gets no printer and follows the header of the first
// page. With no arrays the caption and two rules still appear.
void AlignView::PrintMainArrays(QPainter* painter, double& y)
{
    const Section section(painter, m_sheetWidth, m_sheetHeight, m_penUnit);
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<MainArrayController>> arrays =
        groups ? groups->GetMainArrays(true) : QList<QSharedPointer<MainArrayController>>();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    section.Open(y, tr("Arrays"), 0.055, tr(" (delay times)"));
    double column = 0.0;
    for (int i = 0; i < arrays.size(); ++i)
    {
        if (i > 0 && i % MainArraysPerRow == 0)
        {
            section.NextRow(y);
            column = 0.0;
        }
        // The name is held to 0.07 of the width because its delay starts 0.075 to the right of it.
        // Without a painter there is no device to measure on, and Text draws nothing anyway.
        const QString name = painter ? QFontMetricsF(SheetFont(8, false), painter->device())
                                           .elidedText(arrays[i]->GetName(), Qt::ElideMiddle, int(0.07 * m_sheetWidth))
                                     : QString();
        section.Text(column + 0.022, y, 0.07, section.F, name, false);
        section.Text(column + 0.097, y, 0.1, section.rowHeight, DelayText(arrays[i]->GetDelay(), units), false);
        column += 0.138;
    }
    section.NextRow(y);
}

void AlignView::PrintPointSourceGroups(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    const Section section(painter, m_sheetWidth, m_sheetHeight, m_penUnit);
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<PointSourceGroup>> pointSources =
        groups ? groups->GetPointSourceGroups(true) : QList<QSharedPointer<PointSourceGroup>>();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    // The caption goes to the next page with its rule and at least one
    // row of cabinets, instead of ending a page alone.
    if (y + section.g + section.half + 3 * section.r >= section.limit)
        if (!BreakPage(printer, painter, y, page))
            return;
    section.Open(y, tr("Point sources"), 0.09, tr("(delay times)"));
    for (const QSharedPointer<PointSourceGroup>& group : pointSources)
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        // The height asked for before a group starts; the integer division makes it 3 * r for 7
        // cabinets and 5 * r for 12. The rows below are not checked again, so a group is never
        // split and can move to the next page only here.
        const double block = 3 * section.r + 2 * section.r * (cabinets.size() / CabinetsPerRow);
        if (y + block >= section.limit)
            if (!BreakPage(printer, painter, y, page))
                return;
        section.Text(0.022, y, 0.095, section.F, group->GetName(), true);
        double column = 0.0;
        for (int k = 0; k < cabinets.size(); ++k)
        {
            // The first row also steps down, to leave the line of the group's name, but gets no
            // rule above it; each later row, from k = 10 on, has one.
            if (k % CabinetsPerRow == 0)
            {
                y += section.g;
                if (k > 0)
                    section.Rule(y);
                y += section.half;
                column = 0.0;
            }
            section.Text(column + 0.022, y, 0.02, section.F, QString::number(k + 1), true);
            section.Text(column + 0.042, y, 0.1, section.rowHeight,
                cabinets[k] ? DelayText(cabinets[k]->GetDelay(), units) : QString(), false);
            column += 0.1;
        }
        y += section.g;
        section.Rule(y);
        y += section.g;
    }
}

void AlignView::PrintSubArrays(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    const Section section(painter, m_sheetWidth, m_sheetHeight, m_penUnit);
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<SubArray>> subArrays =
        groups ? groups->GetSubArrays(true) : QList<QSharedPointer<SubArray>>();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    for (const QSharedPointer<SubArray>& subArray : subArrays)
    {
        const QList<QSharedPointer<Loudspeaker>> positions = subArray->GetLowermostLoudspeakers();
        const int count = positions.size();
        const double block = 2 * section.r + 2 * section.r * (count / PositionsPerRow);
        if (y + block >= section.limit)
            if (!BreakPage(printer, painter, y, page))
                return;
        section.Open(y, tr("SUB array"), 0.075, tr("(delay times)"));
        const QStringList labels = SubArrayPositionLabels(count);
        double column = 0.0;
        for (int k = 0; k < count; ++k)
        {
            // Five rows at most: later positions continue the fifth.
            if (k > 0 && k % PositionsPerRow == 0 && k / PositionsPerRow < SubArrayRows)
            {
                section.NextRow(y);
                column = 0.0;
            }
            // The labels run from left to right while the list is read backwards: of four
            // positions L2 shows positions[3] and R2 shows positions[0]. Turning round only one of
            // the two would put each delay on the mirrored side.
            const QSharedPointer<Loudspeaker>& base = positions[count - 1 - k];
            // Label and delay share one box, the label at its left edge and the delay centred. The
            // delay is the cabinet's own plus the relative delay of the SUB array; a null entry
            // keeps its label and shows no delay.
            section.Text(column + 0.022, y, 0.1, section.F, labels[k], false);
            if (base)
                section.Text(column + 0.022, y, 0.1, section.F,
                    DelayText(base->GetDelay() + subArray->GetRelativeDelay(), units), false,
                    Qt::AlignHCenter | Qt::AlignTop);
            column += 0.088;
        }
        section.NextRow(y);
    }
}
