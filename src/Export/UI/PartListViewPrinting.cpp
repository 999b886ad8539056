// The part list's printouts. Each runs twice through the same layout: once
// without a painter to count its pages, then drawing them, so that every
// footer's total is the number of pages the job holds. A table longer than
// the rest of a page continues on the next page below the head of the same
// slice of groups; no row passes the page-fill limit.
//
// Positions are parts of the page width W and of the reference height R,
// which is the page height on a landscape page and half of it on a
// portrait one; the page-fill limit is 0.9 of the full height.

#include "Export/UI/PartListView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/UI/Printout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace
{
using PartListTables::Row;

// Groups per slice of a detailed page; blocks per band of the summary.
constexpr int GroupsPerSlice = 10;
constexpr int BlocksPerBand = 4;
constexpr double PageFill = 0.9;
// Every rule runs between these, and the first column starts at the left.
constexpr double RuleLeft = 0.032;
constexpr double RuleRight = 0.97;
// The columns of the detailed tables: name, article number, total.
constexpr double NameWidth = 0.14;
constexpr double CaptionWidth = 0.12;
constexpr double NumberX = 0.17;
constexpr double NumberWidth = 0.04;
constexpr double NumberHeadX = 0.165;
constexpr double NumberHeadWidth = 0.045;
constexpr double TotalX = 0.93;
constexpr double TotalWidth = 0.05;
constexpr double GroupsX = 0.21;
// The series whose loudspeaker rows run on in the next column of the
// summary after this many rows.
const QString ColumnSeries = QStringLiteral("Obsidian");
constexpr int ColumnRows = 11;

const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

QFont PrintFont(bool bold)
{
    QFont font(QStringLiteral("Arial"), 8);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}
} // namespace

// One printout's pages: their measures, the page frame, the page breaks and
// the drawing, which does nothing without a painter.
class PartListView::Sheet
{
public:
    Sheet(PartListView* view, QPrinter* printer, QPainter* painter, const QString& title)
        : view(view), printer(printer), painter(painter), title(title)
    {
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        w = page.width();
        h = page.height();
        landscape = w >= h;
        r = landscape ? h : h / 2.0;
        fh = QFontMetrics(PrintFont(true), printer).height();
        fn = QFontMetrics(PrintFont(false), printer).height();
        pitch = 2.0 * fh;
        limit = PageFill * h;
        box = 0.02 * r;
        pen = std::max(1, int(w) / 1500);
    }

    // The first page is the printer's own; each later one is started here.
    // False when the printer refused it or the user cancelled.
    bool StartPage()
    {
        if (pages > 0 && painter)
        {
            if (progress && !progress->Next(pages))
            {
                cancelled = true;
                return false;
            }
            if (!printer->newPage())
            {
                failed = true;
                return false;
            }
        }
        ++pages;
        view->m_currentPageNumber = pages;
        Frame();
        y = 0.0;
        return true;
    }

    // The header line, the title, the logo and the numbered footer.
    void Frame()
    {
        if (!painter)
            return;
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Pen(1));
        painter->setBrush(Qt::NoBrush);
        Project_Interface* project = view->m_application ? view->m_application->GetProject() : nullptr;
        Printout::HeaderLine line = Printout::HeaderOf(project, Printout::ProgramName());
        line.left = RuleLeft * w;
        line.top = 0.0;
        line.height = 0.03 * r;
        line.pageWidth = w;
        line.captionGap = 0.02 * w;
        line.valueGap = 0.001 * w;
        line.regular = PrintFont(false);
        line.bold = PrintFont(true);
        (void)Printout::DrawHeader(*painter, line); // nothing follows on the line

        QFont titleFont(QStringLiteral("Arial"), 10);
        titleFont.setWeight(QFont::Bold);
        painter->setFont(titleFont);
        painter->drawText(QRectF(int(RuleLeft * w), int(0.04 * r), int(0.98 * w), int(0.03 * r)), Left, title);
        const QImage& logo = Printout::Logo(*painter);
        if (!logo.isNull())
        {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawImage(QRectF(int(0.86 * w), int(0.022 * r), int(0.12 * w), int(0.048 * r)), logo);
        }
        painter->setFont(PrintFont(false));
        const double footer = (landscape ? 0.95 : 1.94) * r;
        painter->drawText(QRectF(RuleLeft * w, footer, 0.5 * w, 0.04 * r), Left | Qt::TextDontClip,
            QStringLiteral("%1 / %2 %3")
                .arg(view->m_currentPageNumber, 2, 10, QLatin1Char('0'))
                .arg(view->m_pageCount, 2, 10, QLatin1Char('0'))
                .arg(title));
    }

    QPen Pen(int units) const
    {
        return QPen(QBrush(Qt::black), pen * units, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }

    // x and width as parts of W, in a box 0.02 R high from top (the current
    // y when negative); the text is shortened to the box unless told not.
    void Text(double x, double width, const QString& text, const QFont& font, Qt::Alignment alignment = Left,
        double top = -1.0, bool shorten = true) const
    {
        if (!painter || text.isEmpty())
            return;
        painter->setFont(font);
        painter->setPen(Pen(1));
        const QString shown =
            shorten ? PartListView::ElideWith(QFontMetricsF(font, printer), text, int(width * w)) : text;
        painter->drawText(QRectF(x * w, top < 0 ? y : top, width * w, box), alignment | Qt::TextDontClip, shown);
    }

    void Rule(double at, int units) const
    {
        if (!painter)
            return;
        painter->setPen(Pen(units));
        painter->drawLine(int(RuleLeft * w), int(at), int(RuleRight * w), int(at));
    }

    // One row: its rule 1.5 line heights below its top, the next row 0.5
    // below the rule.
    void EndRow(int units = 1)
    {
        Rule(y + 1.5 * fh, units);
        y += pitch;
    }

    // Whether rows more rows fit below y.
    bool Fits(int rows) const { return y + rows * pitch <= limit; }
    // The rows a fresh page holds below a head whose content starts at top.
    int RowsOfAPage(double top) const { return std::max(1, int((limit - top) / pitch)); }

    PartListView* view;
    QPrinter* printer;
    QPainter* painter;
    QString title;
    Printout::PageProgress* progress = nullptr;
    double w = 0.0;
    double h = 0.0;
    double r = 0.0;
    double fh = 0.0;
    double fn = 0.0;
    double pitch = 0.0;
    double limit = 0.0;
    double box = 0.0;
    double y = 0.0;
    int pen = 1;
    int pages = 0;
    bool landscape = true;
    bool failed = false;
    bool cancelled = false;
};

namespace
{
struct Section
{
    PartListTables::GroupKind kind;
    QString heading;
    QString range;
    // The range caption's place: x (part of W) and head row (part of R).
    double rangeX;
    double rangeRow;
    // The rule below the head and the content top, parts of R.
    double headBottom;
};

// A section's heading as it stands in its box: one line where it fits,
// else broken at the last blank that leaves a first line that fits, the
// rest on a second line (shortened there only if still too wide).
QStringList HeadingLines(const QFontMetricsF& metrics, const QString& heading, double width)
{
    if (metrics.horizontalAdvance(heading) <= width)
        return {heading};
    for (int blank = heading.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = heading.lastIndexOf(QLatin1Char(' '), blank - 1))
    {
        const QString first = heading.left(blank);
        if (metrics.horizontalAdvance(first) <= width)
            return {first, heading.mid(blank + 1)};
    }
    return {heading};
}

// The rows from `from` on that belong with the row there: a caption with
// the rows of its table, else the row alone.
int RowsToKeep(const QList<Row>& rows, int from)
{
    const Row::Kind kind = rows.at(from).kind;
    Row::Kind member;
    if (kind == Row::SeriesCaption || kind == Row::RiggingCaption)
        member = Row::Part;
    else if (kind == Row::AmplifierCaption)
        member = Row::Amplifier;
    else
        return 1;
    int end = from + 1;
    while (end < rows.size() && rows.at(end).kind == member)
        ++end;
    return end - from;
}
} // namespace

bool PartListView::DrawDetailed(Sheet& sheet)
{
    using PartListTables::GroupKind;
    const Section sections[] = {
        {GroupKind::Arrays, tr("Arrays"), tr("(Arrays %1 - %2)"), 0.072, 0.09, 0.16},
        {GroupKind::PointSources, tr("Point sources"), tr("(PSG's %1 - %2)"), RuleLeft, 0.11, 0.14},
        {GroupKind::AdditionalAmplifiers, tr("Additional amplifier groups"), tr("(AAG's %1 - %2)"), RuleLeft, 0.11,
            0.14},
    };
    const QFont regular = PrintFont(false);
    const QFont bold = PrintFont(true);
    QFont italic = regular;
    italic.setStyle(QFont::StyleItalic);
    for (const Section& section : sections)
    {
        const PartListTables::GroupTable table = PartListTables::BuildGroupTable(m_application, section.kind);
        const bool arrays = section.kind == GroupKind::Arrays;
        // The slices are of main arrays; the SUB arrays join the last one.
        const int sliced = arrays ? table.mainArrayCount : table.captions.size();
        const int extra = table.captions.size() - sliced;
        // The arrays open the printout even without a group.
        if (table.captions.isEmpty() && !arrays)
            continue;
        const int slices = std::max(1, (sliced + GroupsPerSlice - 1) / GroupsPerSlice);
        for (int slice = 0; slice < slices; ++slice)
        {
            const int first = slice * GroupsPerSlice;
            const int count = std::max(0, std::min(GroupsPerSlice, sliced - first));
            const bool last = slice == slices - 1;
            const int shownExtra = last ? extra : 0;
            const double c =
                arrays ? std::min(0.065, 0.65 / std::max(1, count)) : std::min(0.07, 0.72 / std::max(1, count));
            // Column of the i-th shown group: the slice's, then the SUB arrays.
            auto column = [&](int i) { return GroupsX + i * c; };
            auto value = [&](const Row& row, int i) {
                return row.values.value(i < count ? first + i : sliced + i - count);
            };
            // The additional amplifier groups' heading takes two lines where
            // the article numbers leave it too little width; the range
            // caption then moves below it, and the head grows for it.
            const QStringList heading = arrays
                ? QStringList{section.heading}
                : HeadingLines(QFontMetricsF(bold, sheet.printer), section.heading, int(CaptionWidth * sheet.w));
            const bool rangeShown = sliced > GroupsPerSlice;
            const double rangeRow = heading.size() > 1 ? 0.13 : section.rangeRow;
            const double headBottom = heading.size() > 1 && rangeShown ? 0.16 : section.headBottom;
            const double contentTop = sheet.fh + headBottom * sheet.r;
            auto head = [&]() {
                if (!sheet.StartPage())
                    return false;
                auto row = [&](double part) { return 0.5 * sheet.fh + part * sheet.r; };
                sheet.Rule(row(0.08), 2);
                for (int line = 0; line < heading.size(); ++line)
                    sheet.Text(RuleLeft, arrays ? 0.11 : CaptionWidth, heading.at(line), bold, Left,
                        row(0.09 + 0.02 * line), !arrays);
                if (rangeShown)
                    sheet.Text(section.rangeX, 0.11,
                        section.range.arg(first + 1, 2, 10, QLatin1Char('0')).arg(first + count), regular, Left,
                        row(rangeRow), false);
                sheet.Text(NumberHeadX, NumberHeadWidth, tr("Kelvon"), bold, Centred, row(0.09), false);
                sheet.Text(NumberHeadX, NumberHeadWidth, tr("part no."), bold, Centred, row(0.11), false);
                if (last)
                    sheet.Text(TotalX, TotalWidth, tr("Total"), bold, Centred, row(0.09), false);
                for (int i = 0; i < count + shownExtra; ++i)
                {
                    const int group = i < count ? first + i : sliced + i - count;
                    const QStringList lines = table.captions.at(group).split(QLatin1Char('\n'));
                    // "Array 3 (pair)" on screen is "Array 3" over "(pair)" here.
                    const QString caption = arrays && i < count ? lines.value(0).section(QStringLiteral(" ("), 0, 0)
                                                                : lines.value(0).trimmed();
                    sheet.Text(column(i), c, caption, bold, Centred, row(0.09));
                    sheet.Text(column(i), c, lines.value(1), bold, Centred, row(0.11));
                    if (arrays && i < count)
                        sheet.Text(column(i), c, table.pairs.value(group) ? tr("(pair)") : tr("(single)"), bold,
                            Centred, row(0.13));
                }
                sheet.Rule(row(headBottom), 2);
                sheet.y = contentTop;
                return true;
            };
            if (!head())
                return false;
            const int rowsOfAPage = sheet.RowsOfAPage(contentTop);
            for (int r = 0; r < table.rows.size(); ++r)
            {
                const Row& row = table.rows.at(r);
                // A table moves whole to the next page where it fits there,
                // else it continues there.
                if (!sheet.Fits(std::min(RowsToKeep(table.rows, r), rowsOfAPage)) && !head())
                    return false;
                switch (row.kind)
                {
                case Row::SeriesCaption:
                    sheet.Text(RuleLeft, CaptionWidth, row.name, bold);
                    sheet.EndRow(2);
                    break;
                case Row::RiggingCaption:
                    sheet.Text(RuleLeft, CaptionWidth, tr("Rigging parts:"), bold);
                    sheet.EndRow();
                    break;
                case Row::Note:
                    if (sheet.painter)
                    {
                        const double width = QFontMetricsF(italic, sheet.printer).horizontalAdvance(row.name);
                        sheet.painter->fillRect(QRectF(RuleLeft * sheet.w, sheet.y, width, sheet.box), Qt::white);
                    }
                    sheet.Text(RuleLeft, 1.0, row.name, italic, Left, -1.0, false);
                    sheet.EndRow();
                    break;
                case Row::AmplifierCaption:
                    sheet.Text(RuleLeft, CaptionWidth, row.name, bold);
                    for (int i = 0; i < count + shownExtra; ++i)
                        sheet.Text(column(i), c, QStringLiteral("Chs"), regular, Centred);
                    if (last)
                        sheet.Text(TotalX, TotalWidth, QStringLiteral("Amps"), regular, Centred);
                    sheet.EndRow(2);
                    break;
                case Row::Part:
                case Row::Amplifier:
                    sheet.Text(RuleLeft, row.kind == Row::Part ? NameWidth : CaptionWidth, row.name, regular);
                    sheet.Text(NumberX, NumberWidth, row.number, regular, Centred, -1.0, false);
                    for (int i = 0; i < count + shownExtra; ++i)
                        sheet.Text(column(i), c, PartListTables::CountText(value(row, i)), regular, Centred);
                    if (last)
                        sheet.Text(TotalX, TotalWidth, PartListTables::TotalText(row.total), regular, Centred);
                    sheet.EndRow();
                    break;
                }
            }
        }
    }

    const QList<PartListTables::SummaryLine> devices = PartListTables::NetworkDevices(m_application);
    const bool anyDevice = std::any_of(
        devices.cbegin(), devices.cend(), [](const PartListTables::SummaryLine& device) { return device.count > 0; });
    if (anyDevice)
    {
        if (!sheet.StartPage())
            return false;
        auto row = [&](double part) { return 0.5 * sheet.fh + part * sheet.r; };
        sheet.Rule(row(0.08), 2);
        sheet.Text(RuleLeft, 0.11, tr("Audio network devices"), bold, Left, row(0.09), false);
        sheet.Text(TotalX, TotalWidth, tr("Total"), bold, Centred, row(0.09), false);
        sheet.Text(NumberHeadX, NumberHeadWidth, tr("Kelvon"), bold, Centred, row(0.09), false);
        sheet.Text(NumberHeadX, NumberHeadWidth, tr("part no."), bold, Centred, row(0.11), false);
        sheet.Rule(row(0.14), 2);
        sheet.y = sheet.fh + 0.14 * sheet.r;
        for (const PartListTables::SummaryLine& device : devices)
        {
            sheet.Text(RuleLeft, CaptionWidth, device.name, regular);
            sheet.Text(NumberX, NumberWidth, device.number, regular, Centred, -1.0, false);
            sheet.Text(TotalX, TotalWidth, PartListTables::TotalText(device.count), regular, Centred);
            sheet.EndRow();
        }
    }
    return true;
}

namespace
{
// The summary's blocks as printed: the loudspeaker rows of the series that
// runs on in columns fill columns of eleven, each under its own heading,
// its rigging parts in the last.
QList<PartListTables::SummaryBlock> PrintedBlocks(const QList<PartListTables::SummaryBlock>& blocks)
{
    QList<PartListTables::SummaryBlock> printed;
    for (const PartListTables::SummaryBlock& block : blocks)
    {
        if (block.devices || block.caption != ColumnSeries)
        {
            printed.append(block);
            continue;
        }
        int loudspeakers = 0;
        while (loudspeakers < block.lines.size() && !block.lines.at(loudspeakers).caption)
            ++loudspeakers;
        for (int from = 0;; from += ColumnRows)
        {
            PartListTables::SummaryBlock part;
            part.caption = block.caption;
            const bool lastPart = loudspeakers - from < ColumnRows;
            part.lines = block.lines.mid(from, lastPart ? -1 : ColumnRows);
            printed.append(part);
            if (lastPart)
                break;
        }
    }
    return printed;
}
} // namespace

bool PartListView::DrawSummary(Sheet& sheet)
{
    const QList<PartListTables::SummaryBlock> blocks = PrintedBlocks(PartListTables::BuildSummary(m_application));
    constexpr double ColumnWidth = 0.25;
    constexpr double SeriesNameWidth = 0.135;
    constexpr double PartWidth = 0.17;
    constexpr double DeviceWidth = 0.185;
    constexpr double TotalOffset = 0.2;
    constexpr double CountOffset = 0.21;
    constexpr double CountWidth = 0.12;
    const QFont regular = PrintFont(false);
    const QFont bold = PrintFont(true);
    const double top = 0.08 * sheet.r;
    const double rowPitch = 2.0 * sheet.fn;
    if (!sheet.StartPage())
        return false;
    sheet.y = top;
    // The fourth column of a portrait page stands a little further left.
    auto shift = [&](int c) { return c == 3 && !sheet.landscape ? 0.01 : 0.0; };
    for (int band = 0; band * BlocksPerBand < blocks.size(); ++band)
    {
        const QList<PartListTables::SummaryBlock> inBand = blocks.mid(band * BlocksPerBand, BlocksPerBand);
        int lines = 0;
        for (const PartListTables::SummaryBlock& block : inBand)
            lines = std::max(lines, int(block.lines.size()));
        auto heading = [&]() {
            const double at = sheet.y + sheet.fn;
            sheet.Rule(at - 0.5 * sheet.fh, 2);
            for (int c = 0; c < inBand.size(); ++c)
            {
                const double x = c * ColumnWidth;
                sheet.Text(RuleLeft + x, SeriesNameWidth, inBand.at(c).devices ? tr("Device") : inBand.at(c).caption,
                    bold, Left, at);
                sheet.Text(x + TotalOffset - shift(c), CountWidth, tr("Total"), bold, Left, at);
            }
            sheet.y = at + 1.5 * sheet.fh;
            sheet.Rule(sheet.y, 2);
            sheet.y += 0.5 * sheet.fh;
        };
        // A band opens where its heading and its first line fit.
        if (sheet.y + sheet.fn + 2.0 * sheet.fh + (lines > 0 ? rowPitch : 0.0) > sheet.limit)
        {
            if (!sheet.StartPage())
                return false;
            sheet.y = top;
        }
        heading();
        for (int line = 0; line < lines; ++line)
        {
            if (sheet.y + rowPitch > sheet.limit)
            {
                if (!sheet.StartPage())
                    return false;
                sheet.y = top;
                heading();
            }
            for (int c = 0; c < inBand.size(); ++c)
            {
                const PartListTables::SummaryBlock& block = inBand.at(c);
                if (line >= block.lines.size())
                    continue;
                const PartListTables::SummaryLine& entry = block.lines.at(line);
                const double x = c * ColumnWidth;
                if (entry.caption)
                {
                    sheet.Text(RuleLeft + x, SeriesNameWidth, entry.name, bold);
                    continue;
                }
                if (block.devices)
                    sheet.Text(RuleLeft + x, DeviceWidth, entry.name, regular, Left, -1.0, false);
                else
                    sheet.Text(RuleLeft + x, PartWidth, entry.name, regular);
                sheet.Text(x + CountOffset - shift(c), CountWidth, PartListTables::TotalText(entry.count), regular);
            }
            sheet.Rule(sheet.y + 1.5 * sheet.fn, 1);
            sheet.y += rowPitch;
        }
        sheet.y += rowPitch;
    }
    return true;
}

int PartListView::CountPages(QPrinter* printer)
{
    if (!printer)
        return 0;
    Sheet sheet(this, printer, nullptr, tr("Parts list"));
    DrawDetailed(sheet);
    return sheet.pages;
}

int PartListView::CountTotalPages(QPrinter* printer)
{
    if (!printer)
        return 0;
    Sheet sheet(this, printer, nullptr, tr("Parts list - Total"));
    DrawSummary(sheet);
    return sheet.pages;
}

void PartListView::Print(QPrinter* printer)
{
    RunPrintout(printer, false);
}

void PartListView::PrintTotal(QPrinter* printer)
{
    RunPrintout(printer, true);
}

void PartListView::RunPrintout(QPrinter* printer, bool summary)
{
    if (!printer)
        return;
    m_currentPageNumber = 0;
    m_pageCount = summary ? CountTotalPages(printer) : CountPages(printer);
    const QString title = summary ? tr("Parts list - Total") : tr("Parts list");
    auto report = [this](const QString& text) {
        if (m_application)
            m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Print parts list"),
                text, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
    };
    QPainter painter;
    if (!painter.begin(printer))
    {
        report(tr("The parts list could not be printed: the printer did not start the job."));
        return;
    }
    Sheet sheet(this, printer, &painter, title);
    Printout::PageProgress progress(this, tr("Printing the parts list..."), m_pageCount);
    sheet.progress = &progress;
    const bool complete = summary ? DrawSummary(sheet) : DrawDetailed(sheet);
    painter.end();
    if (!complete && sheet.failed)
        report(tr("The parts list could not be printed: page %1 could not be started.").arg(sheet.pages + 1));
}
