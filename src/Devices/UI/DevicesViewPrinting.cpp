// The patch printout: a page frame (header row, title, amplifier totals,
// logo, footer) and per group a table of its cabinets and the channels
// that drive them. Positions are fractions of the painter's window in
// device pixels: W its width, H the layout height (half the page in
// portrait) and r = 0.012 of the full height the row unit.
#include "Devices/UI/DevicesView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/UI/Printout.h"

#include "kvCore/ShownText.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

#include <algorithm>

namespace
{
// A row is 2 r high. In landscape 35 rows take 0.84 of the height, and with the start at 0.09 and
// the headings' 0.024 the last rule lies at 0.954, above the footer at 0.97.
constexpr int CabinetsPerPage = 35;
// Tables stop above the footer.
constexpr double TableBottom = 0.88;
// Share of H where the tables of SUB-array positions and cabinet groups begin, on their first page
// and after a page break.
constexpr double TableTop = 0.09;

// Weight 75 is QFont::Bold on Qt's scale from 0 to 99.
QFont Arial(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    if (bold)
        font.setWeight(75);
    return font;
}

// Line width scaled to the printer's resolution in whole steps of 150 dpi: factor 2 gives 8 pixels
// at 600 dpi. Below 150 dpi the integer division yields 0, which Qt would take as a cosmetic pen,
// hence the minimum of 1.
QPen Pen(QPainter* painter, int factor)
{
    const int width = factor * (painter->device()->logicalDpiX() / 150);
    QPen pen(Qt::black, std::max(1, width), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// Row order and numbering of the main array tables, reversed for stacked arrays just as
// MainArrayCabinets does for the CSV. PrintMainArrayCabinetsInfo and PrintMainArrayProperties both
// use it, which keeps a cabinet and its channel on the same line.
QList<QSharedPointer<Loudspeaker>> ListedCabinets(const MainArrayController* array)
{
    if (!array)
        return {};
    QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    if (array->GetMounting() == Trevalo::MountingStacked)
        std::reverse(cabinets.begin(), cabinets.end());
    return cabinets;
}

// The cabinets of a SUB-array position top down: its stacked cabinets from
// the last one, the base last; a position holding fewer stacked cabinets
// than its count lists those it holds.
QList<Loudspeaker*> PositionCabinets(Loudspeaker* base)
{
    // A null base gives an empty column; SubArrayPositionTops still reserves the height of one row
    // for it.
    QList<Loudspeaker*> column;
    if (!base)
        return column;
    const int k = base->GetCabinetsPerSubArrayPosition();
    const QList<QSharedPointer<Loudspeaker>> stacked = base->GetChildLoudspeakers();
    // With k = 3 the indices are 1 and 0, then the base is appended. For k of 1 or less the loop
    // does not run and the base stands alone.
    for (int j = 0; j < k - 1; ++j)
    {
        const int index = k - j - 2;
        if (index >= 0 && index < stacked.size() && stacked.at(index))
            column.append(stacked.at(index).data());
    }
    column.append(base);
    return column;
}

// The pages of a point-source or additional amplifier group: every page
// full but the last, and a group without cabinets still shows its
// headings on one.
int CabinetGroupPages(int cabinets)
{
    // Rounds up in integers: 35 cabinets give 69 / 35 = 1 page, 36 give 70 / 35 = 2, and 0 gives
    // 34 / 35 = 0, raised to 1.
    return std::max(1, (cabinets + CabinetsPerPage - 1) / CabinetsPerPage);
}

// Finds a cabinet by pointer identity and returns its 1-based row number. 0 means not listed, so
// callers can use the result as a condition.
int NumberIn(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Loudspeaker* cabinet)
{
    for (int i = 0; i < cabinets.size(); ++i)
    {
        if (cabinets.at(i).data() == cabinet)
            return i + 1;
    }
    return 0;
}
} // namespace

struct DevicesView::PrintGeometry
{
    // Takes its measures from the painter's window, so the painter must already be active on the
    // printer.
    explicit PrintGeometry(const QPainter* painter)
    {
        const QRect window = painter->window();
        W = window.width();
        const double full = window.height();
        // A window of 1400 x 1000 gives H = 1000 and r = 12; one of 1000 x 1400 gives H = 700 and
        // r = 16.8. The row unit follows the full height in both cases, so rows do not shrink with
        // the layout height.
        H = W >= full ? full : full / 2.0;
        r = 0.012 * full;
    }
    // Truncated device coordinates of a box.
    QRect Box(double x, double y, double width, double height) const
    {
        return QRect(int(x), int(y), int(width), int(height));
    }
    double W = 0;
    double H = 0;
    double r = 0;
};

// Where the columns of a table of cabinets and their channels stand, in
// shares of the page width.
struct DevicesView::CabinetTableLayout
{
    // Place of the heading alone; the marks below it have their own places in noLink, linkIcon and
    // linkSource.
    double linkHeading;
    double name;
    // Left edge of a box 0.045 W wide in which the "--" of an unlinked cabinet is centred.
    double noLink;
    // The icon starts 0.75 r to the right of this share.
    double linkIcon;
    double linkSource;
    // From here to id, a share places both the heading and the cells below it.
    double amplifier;
    double inputType;
    double inputSource;
    double outputMode;
    double channel;
    double id;
    // A width, not a position: how far a channel name may run before it is clipped.
    double channelNameWidth;
};

// Draws with the painter's current font and pen, so the caller sets both first. The places of
// "Cab.", "Type" and "Channel name" are fixed here and the same for both layouts; the rest come
// from the column table.
void DevicesView::PrintCabinetTableHeadings(
    QPainter* painter, const PrintGeometry& g, const CabinetTableLayout& columns, double y)
{
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    // Measured against the painter's device, because the height is needed in printer pixels and
    // not in those of the screen.
    const double line = QFontMetricsF(painter->font(), painter->device()).height();
    painter->drawText(g.Box(0.03 * g.W, y, 0.1 * g.W, line), leftTop, tr("Cab."));
    painter->drawText(g.Box(0.08 * g.W, y, 0.1 * g.W, line), leftTop, tr("Type"));
    painter->drawText(g.Box(columns.linkHeading * g.W, y, 0.1 * g.W, line), leftTop, tr("Link"));
    painter->drawText(g.Box(0.275 * g.W, y, 0.15 * g.W, line), leftTop, tr("Channel name"));
    painter->drawText(g.Box(columns.amplifier * g.W, y, 0.05 * g.W, line), leftTop, tr("Amplifier"));
    painter->drawText(g.Box(columns.inputType * g.W, y, 0.15 * g.W, line), leftTop, tr("Input type"));
    painter->drawText(g.Box(columns.inputSource * g.W, y, 0.04 * g.W, line), leftTop, tr("src."));
    painter->drawText(g.Box(columns.outputMode * g.W, y, 0.155 * g.W, line), leftTop, tr("Output mode"));
    painter->drawText(g.Box(columns.channel * g.W, y, 0.02 * g.W, line), leftTop, tr("Ch."));
    painter->drawText(g.Box(columns.id * g.W, y, 0.04 * g.W, line), leftTop, tr("ID"));
}

// A linked cabinet shows the link and the number of the cabinet it
// follows (linkSource, empty when that one is not listed); any other its
// channel's settings.
void DevicesView::PrintCabinetTableRow(QPainter* painter, const PrintGeometry& g, const CabinetTableLayout& columns,
    QSvgRenderer& link, double y, int number, const QString& name, Loudspeaker* cabinet, const QString& linkSource)
{
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    const double line = QFontMetricsF(painter->font(), painter->device()).height();
    painter->drawText(g.Box(0.035 * g.W, y, 0.04 * g.W, line), leftTop, QString::number(number));
    painter->drawText(g.Box(columns.name * g.W, y, 0.09 * g.W, line), leftTop, name);
    // A linked cabinet has no channel settings of its own to show, so the row ends after the link
    // column.
    if (cabinet->IsLinked())
    {
        // The icon is a square of 1.5 r, raised by 0.1 r against the text; that fits into the row
        // height of 2 r.
        link.render(painter,
            QRectF(int(columns.linkIcon * g.W + 0.75 * g.r), int(y - 0.1 * g.r), int(1.5 * g.r), int(1.5 * g.r)));
        if (!linkSource.isEmpty())
            painter->drawText(
                g.Box(columns.linkSource * g.W, y, 0.015 * g.W, line), Qt::AlignHCenter | Qt::AlignTop, linkSource);
        return;
    }
    painter->drawText(
        g.Box(columns.noLink * g.W, y, 0.045 * g.W, line), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("--"));
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    // Without a channel the row still shows its number, name and "--".
    if (!channel)
        return;
    // The amplifier can be missing while the channel exists: model, input type and output mode
    // then stay blank, but name, source, channel and ID are printed.
    Amplifier* amplifier = channel->GetAmplifier();
    painter->drawText(g.Box(0.275 * g.W, y, columns.channelNameWidth * g.W, line), leftTop,
        ShownText::Line(channel->GetChannelName()));
    painter->drawText(g.Box(columns.amplifier * g.W, y, 0.05 * g.W, line), leftTop,
        amplifier ? amplifier->GetDeviceModelString() : QString());
    painter->drawText(g.Box(columns.inputType * g.W, y, 0.15 * g.W, line), leftTop,
        amplifier ? amplifier->GetInputTypeDescription() : QString());
    painter->drawText(
        g.Box(columns.inputSource * g.W, y, 0.03 * g.W, line), leftTop, channel->GetInputSourceDescription());
    painter->drawText(g.Box(columns.outputMode * g.W, y, 0.155 * g.W, line), leftTop,
        amplifier ? amplifier->GetOutputModeDescription() : QString());
    painter->drawText(g.Box(columns.channel * g.W, y, 0.02 * g.W, line), leftTop, channel->GetChannelDescription());
    painter->drawText(g.Box(columns.id * g.W, y, 0.03 * g.W, line), leftTop, channel->GetRemoteIdString());
}

// Computes the top edge of each position's table without drawing, so that the page count and the
// printing share one layout. With H = 1000, r = 12 and three positions of 10 cabinets, each is 24
// r = 288 high: the tops are 90, 378 and, as 880 - 666 = 214 is too little, 90 again on a new
// page.
QList<double> DevicesView::SubArrayPositionTops(
    const QList<int>& cabinetsPerPosition, double layoutHeight, double rowUnit)
{
    QList<double> tops;
    double y = TableTop * layoutHeight;
    for (int i = 0; i < cabinetsPerPosition.size(); ++i)
    {
        tops.append(y);
        // Of the 4 r, label, headings and their rules take 3.5 r and the last 0.5 r is the gap to
        // the next position; a cabinet row takes 2 r. PrintSubArray has to advance by the same
        // steps. An empty position counts as one row.
        y += (4 + 2 * std::max(1, cabinetsPerPosition.at(i))) * rowUnit;
        // The next position moves on when it would not end above the
        // footer's margin: its own height, not only its rows, must fit.
        if (i + 1 < cabinetsPerPosition.size())
        {
            // A position higher than a whole page fails this test too and starts at the top of its
            // own page; it is not split.
            const double next = (4 + 2 * std::max(1, cabinetsPerPosition.at(i + 1))) * rowUnit;
            if (TableBottom * layoutHeight - y < next)
                y = TableTop * layoutHeight;
        }
    }
    return tops;
}

// Gives the zero-based page of each position. A page break is read from a top that does not lie
// below the previous one: tops 90, 378, 90 give pages 0, 0, 1.
QList<int> DevicesView::SubArrayPositionPages(
    const QList<int>& cabinetsPerPosition, double layoutHeight, double rowUnit)
{
    const QList<double> tops = SubArrayPositionTops(cabinetsPerPosition, layoutHeight, rowUnit);
    QList<int> pages;
    int page = 0;
    for (int i = 0; i < tops.size(); ++i)
    {
        // Equality counts as a break as well: when the previous position also began at the top of
        // its page, both tops are the same.
        if (i > 0 && tops.at(i) <= tops.at(i - 1))
            ++page;
        pages.append(page);
    }
    return pages;
}

// Works out the total before anything is drawn, since the footer of the first page already shows
// it. It has to follow the same page rules as Print and its helpers; a change to one side alone
// makes the footers and the progress wrong.
int DevicesView::CountPrintPages(double layoutHeight, double rowUnit) const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return 0;
    int pages = 0;
    // A pair shares one page, so the right array adds nothing.
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        pages += array->HasPrevious() ? 0 : 1;
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
        pages += CabinetGroupPages(group->GetLoudspeakers().size());
    for (const QSharedPointer<AdditionalAmplifierGroup>& group : groups->GetAdditionalAmplifierGroups())
        pages += CabinetGroupPages(group->GetLoudspeakers().size());
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(true))
    {
        QList<int> counts;
        for (const QSharedPointer<Loudspeaker>& base : subArray->GetLowermostLoudspeakers())
            counts.append(PositionCabinets(base.data()).size());
        // The last page index plus one is the number of pages. The check for an empty list is
        // needed because last() must not be called on one.
        if (!counts.isEmpty())
            pages += SubArrayPositionPages(counts, layoutHeight, rowUnit).last() + 1;
    }
    return pages;
}

// Reads m_pageNumber as it stands, so it must run before NextPrintPage moves on. The line height
// comes from the caller, while the footer sets its own font.
void DevicesView::PrintFooter(QPainter* painter, SourceGroup_Abstract* group, double lineHeight)
{
    const PrintGeometry g(painter);
    painter->setFont(Arial(8, false));
    painter->setPen(Qt::black);
    // Numbers are padded to two digits, such as "03 / 12". The group name goes in last, so a place
    // marker inside it is not replaced by one of the numbers.
    const QString text = QStringLiteral("%1 / %2 %3")
                             .arg(m_pageNumber, 2, 10, QLatin1Char('0'))
                             .arg(m_pageCount, 2, 10, QLatin1Char('0'))
                             .arg(tr("%1 - Patch").arg(ShownText::Line(group->GetName())));
    painter->drawText(QRectF(0.032 * g.W, 0.97 * g.H, 0.5 * g.W, lineHeight), Qt::AlignLeft | Qt::AlignTop, text);
}

// Draws what repeats on the pages of a group: the header row, title, amplifier totals, logo and,
// if asked for, the footer. It leaves the painter with another font, so the tables set their own
// afterwards.
void DevicesView::PrintFrame(QPainter* painter, SourceGroup_Abstract* group, bool boldLabels, bool footer)
{
    const PrintGeometry g(painter);
    // Measured before the first setFont below, so the footer's height depends on the font the
    // painter holds on entry.
    const double lineHeight = QFontMetricsF(painter->font(), painter->device()).height();
    painter->setPen(Qt::black);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QFont label = Arial(8, boldLabels);
    const QFont value = Arial(8, false);
    const Qt::Alignment leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    QRectF drawn;
    double x = 0.03 * g.W;
    // Places the items of the header row one after another: drawText reports the box it really
    // used, and the next item starts a gap to the right of it. A longer project name therefore
    // pushes date and author to the right.
    const auto text = [&](const QFont& font, double gap, double width, const QString& content) {
        painter->setFont(font);
        painter->drawText(QRectF(x + gap, 0.005 * g.H, width, 0.03 * g.H), leftCentred, content, &drawn);
        x = drawn.right();
    };
    // Without a project the labels are still printed, with empty values beside them.
    const QString name = project ? ShownText::Line(project->GetName(), ShownText::NoteLength) : QString();
    const QString author = project ? ShownText::Line(project->GetAuthor(), ShownText::NoteLength) : QString();
    const QString date = project ? project->GetDate().toString(QStringLiteral("dd.MM.yy")) : QString();
    painter->setFont(label);
    painter->drawText(QRectF(x, 0.005 * g.H, g.W, 0.03 * g.H), leftCentred, Printout::ProgramName(), &drawn);
    x = drawn.right();
    text(label, 0.03 * g.W, g.W, tr("Project: "));
    text(value, 0.0005 * g.W, 0.205 * g.W,
        QFontMetricsF(value, painter->device()).elidedText(name, Qt::ElideRight, int(0.25 * g.W)));
    text(label, 0.03 * g.W, g.W, tr("Date: "));
    text(value, 0.0005 * g.W, g.W, date);
    text(label, 0.03 * g.W, g.W, tr("Author: "));
    text(value, 0.0005 * g.W, 0.185 * g.W,
        QFontMetricsF(value, painter->device()).elidedText(author, Qt::ElideRight, int(0.12 * g.W)));

    const QFont titleFont = Arial(10, true);
    painter->setFont(titleFont);
    // Cut to a quarter of the page width, which leaves the rest of the line for the totals.
    const QString title =
        QFontMetricsF(titleFont, painter->device())
            .elidedText(tr("%1 - Patch").arg(ShownText::Line(group->GetName())), Qt::ElideRight, int(0.25 * g.W));
    painter->drawText(g.Box(0.03 * g.W, 0.04 * g.H, 0.98 * g.W, 0.03 * g.H), leftCentred, title, &drawn);
    const QList<QPair<Trevalo::DeviceModel, QString>> totals{{Trevalo::DeviceModelOsprey, tr("Total Osprey: %1")},
        {Trevalo::DeviceModelHeron, tr("Total Heron: %1")}, {Trevalo::DeviceModelCurlew, tr("Total Curlew: %1")},
        {Trevalo::DeviceModelPlover, tr("Total Plover: %1")}, {Trevalo::DeviceModelEgret, tr("Total Egret: %1")},
        {Trevalo::DeviceModelLinnet, tr("Total Linnet: %1")}, {Trevalo::DeviceModelFinch, tr("Total Finch: %1")}};
    // Models the group does not use are skipped and leave no gap, because each total starts 0.02 W
    // to the right of the last text drawn, beginning with the title.
    for (const auto& total : totals)
    {
        const int count = group->GetAmplifierCount(total.first);
        if (count == 0)
            continue;
        painter->drawText(g.Box(drawn.right() + 0.02 * g.W, 0.04 * g.H, 0.98 * g.W, 0.03 * g.H), leftCentred,
            total.second.arg(count), &drawn);
    }
    // The logo is scaled into its box; smooth transformation avoids jagged edges.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // One picture for all pages: the PDF holds it once (a picture read for
    // each page was decoded and written again for each).
    painter->drawImage(g.Box(0.86 * g.W, 0.018 * g.H, 0.116 * g.W, 0.0508 * g.H), Printout::Logo(*painter));
    // Cabinet groups pass false and draw the footer themselves after each page's table.
    if (footer)
        PrintFooter(painter, group, lineHeight);
}

// Counts the pages first, then prints main arrays, point sources, SUB arrays and additional
// amplifier groups in the order of the CSV export. A group starts on a new page and may add
// further ones through NextPrintPage.
void DevicesView::Print(QPrinter* printer)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    QPainter painter;
    // begin() fails when the printer cannot be opened; nothing has been set up by then that would
    // need undoing.
    if (!printer || !painter.begin(printer))
        return;
    m_pageCount = 0;
    m_pageNumber = 1;
    if (!groups)
    {
        painter.end();
        return;
    }
    // Needs the active painter, hence after begin(). The count uses the same H and r as the
    // drawing, so both break pages at the same places.
    const PrintGeometry g(&painter);
    m_pageCount = CountPrintPages(g.H, g.r);
    // Between two pages the window answers and shows the pages printed.
    Printout::PageProgress progress(this, tr("Printing the amplifier configurations..."), m_pageCount);
    // NextPrintPage reaches the progress through this member. It points to a local object, so it
    // has to be cleared before this method returns.
    m_printProgress = &progress;
    bool first = true;
    // begin() has already opened the first page, so the first group printed uses it and the later
    // ones request a new one. Without the flag the printout would start with a blank page.
    const auto startGroup = [&]() {
        if (!first && !NextPrintPage(printer))
            return false;
        first = false;
        return true;
    };
    // A lambda so that its early returns, when no further page is to be had, still lead to the
    // clean-up below.
    const auto print = [&]() {
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        {
            if (array->HasPrevious())
                continue; // printed on its left array's page
            if (!startGroup())
                return;
            PrintMainArray(&painter, array);
        }
        for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
        {
            if (!startGroup())
                return;
            PrintCabinetGroup(printer, &painter, group.data(), group->GetLoudspeakers(), /*additional=*/false);
        }
        for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(true))
        {
            // A SUB array without positions must not request a page, as CountPrintPages adds none
            // for it.
            if (subArray->GetNumberOfPositions() <= 0)
                continue;
            if (!startGroup())
                return;
            PrintSubArray(printer, &painter, subArray);
        }
        for (const QSharedPointer<AdditionalAmplifierGroup>& group : groups->GetAdditionalAmplifierGroups())
        {
            if (!startGroup())
                return;
            PrintCabinetGroup(printer, &painter, group.data(), group->GetLoudspeakers(), /*additional=*/true);
        }
    };
    // Whether it ran to the end or stopped early, the pointer is cleared and the painter closed
    // next.
    print();
    m_printProgress = nullptr;
    painter.end();
}

// Every page after the first passes through here. The number rises just when the new page was
// granted; on false the callers stop drawing.
bool DevicesView::NextPrintPage(QPrinter* printer)
{
    if (!Printout::NewPage(m_printProgress, printer))
        return false;
    ++m_pageNumber;
    return true;
}

// Prints an array and its partner on one page: the cabinet table at the left, then a channel table
// for each side. None of the three breaks pages, which is why the count takes one page per array
// or pair.
void DevicesView::PrintMainArray(QPainter* painter, QSharedPointer<MainArrayController> array)
{
    PrintFrame(painter, array.data(), /*boldLabels=*/true, /*footer=*/true);
    // The number of rows already ruled across the page goes to both channel tables, which draw the
    // rules beyond it themselves.
    const int rows = PrintMainArrayCabinetsInfo(painter, array);
    PrintMainArrayProperties(painter, array, false, rows);
    if (const QSharedPointer<MainArrayController> partner = array->GetNext())
        PrintMainArrayProperties(painter, partner, true, rows);
}

// Draws number, type and link for the left array's cabinets, and the row rules of the channel
// tables beside them. Its vertical steps must equal those in PrintMainArrayProperties, otherwise
// texts and rules drift apart. Returns the number of rows.
int DevicesView::PrintMainArrayCabinetsInfo(QPainter* painter, QSharedPointer<MainArrayController> array)
{
    const PrintGeometry g(painter);
    const QList<QSharedPointer<Loudspeaker>> cabinets = ListedCabinets(array.data());
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    painter->setFont(Arial(8, true));
    double line = QFontMetricsF(painter->font(), painter->device()).height();
    painter->drawText(g.Box(0.03 * g.W, 0.085 * g.H, 0.25 * g.W, line), leftTop, tr("Cabinets"));
    const auto rule = [&](double from, double to, double y) {
        painter->drawLine(QPointF(int(from * g.W), int(y)), QPointF(int(to * g.W), int(y)));
    };
    // The first row's text starts at 0.09 H + 4 r, or + 6 r with the Tiltmark row; for H = 1000
    // and r = 12 that is 138 or 162.
    double y = 0.09 * g.H + 1.5 * g.r;
    painter->setPen(Pen(painter, 2));
    rule(0.025, 0.155, y);
    y += 0.5 * g.r;
    painter->drawText(g.Box(0.03 * g.W, y, 0.98 * g.W, line), leftTop, tr("Cab."));
    painter->drawText(g.Box(0.07 * g.W, y, 0.98 * g.W, line), leftTop, tr("Type"));
    painter->drawText(g.Box(0.118 * g.W, y, 0.98 * g.W, line), leftTop, tr("Link"));
    y += 1.5 * g.r;
    rule(0.025, 0.155, y);
    y += 0.5 * g.r;
    // The Tiltmark device has a row in the channel table but no cabinet number, so a row is left
    // blank here to keep the cabinets level with their channels.
    if (array->IsTiltmarkEnabled())
    {
        y += 1.5 * g.r;
        rule(0.025, 0.155, y);
        y += 0.5 * g.r;
    }
    painter->setFont(Arial(8, false));
    painter->setPen(Qt::black);
    // Measured again, since the regular font now replaces the bold one of the headings.
    line = QFontMetricsF(painter->font(), painter->device()).height();
    QSvgRenderer link(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    for (int i = 0; i < cabinets.size(); ++i)
    {
        Loudspeaker* cabinet = cabinets.at(i).data();
        painter->drawText(g.Box(0.035 * g.W, y, 0.2 * g.W, line), leftTop, QString::number(i + 1));
        painter->drawText(g.Box(0.06 * g.W, y, 0.05 * g.W, line), Qt::AlignHCenter | Qt::AlignTop,
            ShownText::Line(cabinet->GetName()));
        if (!cabinet->IsLinked())
        {
            painter->drawText(
                g.Box(0.125 * g.W, y, 0.015 * g.W, line), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("--"));
        }
        else
        {
            link.render(
                painter, QRectF(int(0.12 * g.W + 0.75 * g.r), int(y - 0.1 * g.r), int(1.5 * g.r), int(1.5 * g.r)));
            // The number refers to this same list; a source that is not in it leaves the icon
            // without a number.
            if (const int source = NumberIn(cabinets, cabinet->GetLinkingSourceLoudspeaker().data()))
                painter->drawText(
                    g.Box(0.14 * g.W, y, 0.015 * g.W, line), Qt::AlignHCenter | Qt::AlignTop, QString::number(source));
        }
        y += 1.5 * g.r;
        rule(0.025, 0.155, y);
        // These spans match the channel tables: 0.175 to 0.56 for the left one and, shifted by
        // 0.405, 0.58 to 0.965 for the partner.
        rule(0.175, 0.56, y);
        if (array->GetNext())
            rule(0.58, 0.965, y);
        y += 0.5 * g.r;
    }
    return cabinets.size();
}

// Draws the channel table of one side. The offset o moves the whole table, so both sides share one
// set of column shares.
void DevicesView::PrintMainArrayProperties(
    QPainter* painter, QSharedPointer<MainArrayController> array, bool right, int rows)
{
    const PrintGeometry g(painter);
    const double o = right ? 0.405 : 0.0;
    const QList<QSharedPointer<Loudspeaker>> cabinets = ListedCabinets(array.data());
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    const auto at = [&](double f) { return (o + f) * g.W; };
    const auto rule = [&](double y) {
        painter->drawLine(QPointF(int(at(0.175)), int(y)), QPointF(int(at(0.56)), int(y)));
    };
    painter->setPen(Pen(painter, 1));
    painter->setFont(Arial(8, true));
    double line = QFontMetricsF(painter->font(), painter->device()).height();
    // An array without a partner gets no side label.
    const QString side = right ? tr("Right") : array->IsPair() ? tr("Left") : QString();
    // Input type and source are shown once above the table and come from the first listed cabinet.
    // If it has no channel or amplifier, the labels are printed without a value.
    AmplifierOutputChannel* firstChannel = cabinets.isEmpty() ? nullptr : cabinets.first()->GetAmplifierOutputChannel();
    Amplifier* firstAmplifier = firstChannel ? firstChannel->GetAmplifier() : nullptr;
    painter->drawText(g.Box(at(0.18), 0.085 * g.H, 0.05 * g.W, line), leftTop, side);
    painter->drawText(g.Box(at(0.27), 0.085 * g.H, 0.19 * g.W, line), leftTop,
        tr("Input type: %1").arg(firstAmplifier ? firstAmplifier->GetInputTypeDescription() : QString()));
    painter->drawText(g.Box(at(0.47), 0.085 * g.H, 0.15 * g.W, line), leftTop,
        tr("Input source: %1").arg(firstChannel ? firstChannel->GetInputSourceDescription() : QString()));
    double y = 0.09 * g.H + 1.5 * g.r;
    painter->setPen(Pen(painter, 2));
    rule(y);
    painter->setPen(Pen(painter, 1));
    y += 0.5 * g.r;
    painter->drawText(g.Box(at(0.18), y, 0.07 * g.W, line), leftTop, tr("Channel name"));
    painter->drawText(g.Box(at(0.27), y, 0.05 * g.W, line), leftTop, tr("Amplifier"));
    painter->drawText(g.Box(at(0.315), y, 0.155 * g.W, line), leftTop, tr("Output mode"));
    painter->drawText(g.Box(at(0.47), y, 0.02 * g.W, line), leftTop, tr("Ch."));
    painter->drawText(g.Box(at(0.51), y, 0.03 * g.W, line), leftTop, tr("ID"));
    painter->setPen(Pen(painter, 2));
    y += 1.5 * g.r;
    rule(y);
    painter->setPen(Pen(painter, 1));
    painter->setFont(Arial(8, false));
    line = QFontMetricsF(painter->font(), painter->device()).height();
    // The row is kept even when the device is null, with name and ID blank, so the rows below stay
    // level with the cabinet table.
    if (array->IsTiltmarkEnabled())
    {
        y += 0.5 * g.r;
        TiltmarkDevice* tiltmark = array->GetTiltmarkDevice();
        painter->drawText(
            g.Box(at(0.18), y, 0.07 * g.W, line), leftTop, tiltmark ? ShownText::Line(tiltmark->GetName()) : QString());
        painter->drawText(g.Box(at(0.27), y, 0.05 * g.W, line), leftTop, tr("Tiltmark"));
        painter->drawText(
            g.Box(at(0.51), y, 0.03 * g.W, line), leftTop, tiltmark ? tiltmark->GetRemoteIdString() : QString());
        painter->setPen(Pen(painter, 2));
        y += 1.5 * g.r;
        rule(y);
    }
    y += 0.5 * g.r;
    for (int i = 0; i < cabinets.size(); ++i)
    {
        Loudspeaker* cabinet = cabinets.at(i).data();
        // Linked cabinets leave their line blank; y still advances below so that the following
        // rows keep their places.
        AmplifierOutputChannel* channel = cabinet->IsLinked() ? nullptr : cabinet->GetAmplifierOutputChannel();
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (channel)
        {
            painter->drawText(
                g.Box(at(0.18), y, 0.12 * g.W, line), leftTop, ShownText::Line(channel->GetChannelName()));
            painter->drawText(g.Box(at(0.27), y, 0.05 * g.W, line), leftTop,
                amplifier ? amplifier->GetDeviceModelString() : QString());
            painter->drawText(g.Box(at(0.315), y, 0.155 * g.W, line), leftTop,
                amplifier ? amplifier->GetOutputModeDescription() : QString());
            painter->drawText(g.Box(at(0.47), y, 0.02 * g.W, line), leftTop, channel->GetChannelDescription());
            painter->drawText(g.Box(at(0.51), y, 0.03 * g.W, line), leftTop, channel->GetRemoteIdString());
        }
        y += 1.5 * g.r;
        // The cabinet table has ruled the first rows already. If it had 8 and the partner has 10,
        // just the indices 8 and 9 get a rule here.
        if (i >= rows)
            rule(y);
        y += 0.5 * g.r;
    }
}

void DevicesView::PrintSubArray(QPrinter* printer, QPainter* painter, QSharedPointer<SubArray> subArray)
{
    const double lineHeight = QFontMetricsF(painter->font(), painter->device()).height();
    (void)lineHeight; // the frame measures its own footer line
    // Set before the frame because PrintFrame derives the footer's height from the current font.
    painter->setFont(Arial(10, true));
    painter->setPen(Qt::black);
    PrintFrame(painter, subArray.data(), /*boldLabels=*/false, /*footer=*/true);
    const PrintGeometry g(painter);
    const QList<QSharedPointer<Loudspeaker>> bases = subArray->GetLowermostLoudspeakers();
    // Used to check that the source of a link belongs to this SUB array before its position label
    // is shown.
    const QList<QSharedPointer<Loudspeaker>> all = subArray->GetAllLoudspeakers(true, false);
    QList<QList<Loudspeaker*>> positions;
    QList<int> counts;
    // CountPrintPages builds its counts from the same PositionCabinets lists; both must stay alike
    // for the page total to hold.
    for (const QSharedPointer<Loudspeaker>& base : bases)
    {
        positions.append(PositionCabinets(base.data()));
        counts.append(positions.last().size());
    }
    const QList<double> tops = SubArrayPositionTops(counts, g.H, g.r);
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    const CabinetTableLayout columns{/*linkHeading=*/0.175, /*name=*/0.075, /*noLink=*/0.16, /*linkIcon=*/0.17,
        /*linkSource=*/0.19, /*amplifier=*/0.39, /*inputType=*/0.44, /*inputSource=*/0.565, /*outputMode=*/0.6,
        /*channel=*/0.76, /*id=*/0.785, /*channelNameWidth=*/0.12};
    QSvgRenderer link(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    const auto rule = [&](double from, double to, double y) {
        painter->drawLine(QPointF(int(from * g.W), int(y)), QPointF(int(to * g.W), int(y)));
    };
    for (int i = 0; i < positions.size(); ++i)
    {
        // The same test as in SubArrayPositionPages, so a new page begins exactly where the count
        // expected it.
        if (i > 0 && tops.at(i) <= tops.at(i - 1))
        {
            if (!NextPrintPage(printer))
                return;
            // The table left the 8-point font behind; the frame needs the larger one again for its
            // footer height.
            painter->setFont(Arial(10, true));
            PrintFrame(painter, subArray.data(), /*boldLabels=*/false, /*footer=*/true);
        }
        double y = tops.at(i);
        painter->setPen(Qt::black);
        painter->setFont(Arial(8, true));
        double line = QFontMetricsF(painter->font(), painter->device()).height();
        painter->drawText(QRectF(0.03 * g.W, y, 0.25 * g.W, line), leftTop, SubArrayPositionLabel(i, positions.size()));
        painter->setPen(Pen(painter, 2));
        // From here to the rule below the headings y advances by 3.5 r, and by 2 r for each
        // cabinet, as SubArrayPositionTops assumes.
        y += 1.5 * g.r;
        rule(0.025, 0.24, y);
        painter->setPen(Pen(painter, 1));
        y += 0.5 * g.r;
        PrintCabinetTableHeadings(painter, g, columns, y);
        painter->setPen(Pen(painter, 2));
        y += 1.5 * g.r;
        rule(0.025, 0.24, y);
        // The right part has no label above it, so its upper rule is added here, 2 r higher and
        // level with the rule under the position label.
        rule(0.27, 0.97, y - 2 * g.r);
        rule(0.27, 0.97, y);
        painter->setPen(Pen(painter, 1));
        painter->setFont(Arial(8, false));
        const QList<Loudspeaker*>& column = positions.at(i);
        for (int j = 0; j < column.size(); ++j)
        {
            y += 0.5 * g.r;
            Loudspeaker* cabinet = column.at(j);
            // Rows count from 1 at the top, as in the CSV export, so both mark the same cabinet as
            // rear.
            const bool rear = IsRearCabinet(cabinet->GetName(), j + 1);
            Loudspeaker* source = cabinet->IsLinked() ? cabinet->GetLinkingSourceLoudspeaker().data() : nullptr;
            // Cabinet numbers start again at 1 in each position and would be ambiguous, so a link
            // names its source by position label. The label is read after NumberIn has found the
            // source in the list; otherwise the text stays empty.
            PrintCabinetTableRow(painter, g, columns, link, y, j + 1,
                QStringLiteral("%1 %2").arg(
                    ShownText::Line(cabinet->GetName()), rear ? QStringLiteral("(rear)") : QString()),
                cabinet, NumberIn(all, source) ? source->GetPositionLabel() : QString());
            y += 1.5 * g.r;
            rule(0.025, 0.24, y);
            rule(0.27, 0.97, y);
        }
    }
}

// Splits the cabinets over as many pages as CabinetGroupPages gives, the function the page count
// uses too.
void DevicesView::PrintCabinetGroup(QPrinter* printer, QPainter* painter, SourceGroup_Abstract* group,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, bool additional)
{
    const double lineHeight = QFontMetricsF(painter->font(), painter->device()).height();
    painter->setFont(Arial(8, true));
    painter->setPen(Qt::black);
    PrintFrame(painter, group, /*boldLabels=*/true, /*footer=*/false);
    const int pages = CabinetGroupPages(cabinets.size());
    for (int p = 0; p < pages; ++p)
    {
        PrintCabinetGroupSettings(painter, cabinets, p, additional);
        // Drawn per page and before the page change, so it carries the number of the page it
        // stands on.
        PrintFooter(painter, group, lineHeight);
        // No new page after the last one: the next group requests its own, and a request here
        // would leave a blank page between them.
        if (p < pages - 1)
        {
            if (!NextPrintPage(printer))
                return;
            painter->setFont(Arial(8, true));
            PrintFrame(painter, group, /*boldLabels=*/true, /*footer=*/false);
        }
    }
}

// Draws one page of the table; the page index is zero-based within the group, not the printed page
// number.
void DevicesView::PrintCabinetGroupSettings(
    QPainter* painter, const QList<QSharedPointer<Loudspeaker>>& cabinets, int page, bool additional)
{
    const PrintGeometry g(painter);
    // Both kinds of group set "Input type" right of the amplifier's box
    // (0.4 W, 0.05 W wide): any further left and the two headings meet.
    const CabinetTableLayout columns{/*linkHeading=*/0.178, /*name=*/0.08, /*noLink=*/0.166, /*linkIcon=*/0.175,
        /*linkSource=*/0.195, /*amplifier=*/0.4, /*inputType=*/0.45, /*inputSource=*/0.595,
        /*outputMode=*/0.67, /*channel=*/0.81, /*id=*/0.835, /*channelNameWidth=*/0.55};
    const auto rule = [&](double from, double to, double y) {
        painter->drawLine(QPointF(int(from * g.W), int(y)), QPointF(int(to * g.W), int(y)));
    };
    painter->setFont(Arial(8, true));
    painter->setPen(Pen(painter, 2));
    double y = TableTop * g.H;
    rule(0.025, 0.24, y);
    rule(0.27, 0.97, y);
    painter->setPen(Pen(painter, 1));
    y += 0.5 * g.r;
    PrintCabinetTableHeadings(painter, g, columns, y);
    painter->setPen(Pen(painter, 2));
    y += 1.5 * g.r;
    rule(0.025, 0.24, y);
    rule(0.27, 0.97, y);
    painter->setPen(Pen(painter, 1));
    // Reached for an empty group because CabinetGroupPages grants it one page.
    if (cabinets.isEmpty())
    {
        // Headings alone would read as a page whose rows went missing.
        painter->setPen(Qt::black);
        painter->setFont(Arial(8, false));
        const double line = QFontMetricsF(painter->font(), painter->device()).height();
        painter->drawText(g.Box(0.03 * g.W, y + 0.5 * g.r, 0.5 * g.W, line), Qt::AlignLeft | Qt::AlignTop,
            tr("The group has no cabinets."));
        return;
    }
    QSvgRenderer link(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    // With 40 cabinets page 0 lists the indices 0 to 34 and page 1 the indices 35 to 39, limited
    // by the list size.
    const int first = page * CabinetsPerPage;
    const int last = std::min(cabinets.size(), first + CabinetsPerPage);
    for (int m = first; m < last; ++m)
    {
        Loudspeaker* cabinet = cabinets.at(m).data();
        // Setting a colour replaces the whole pen, width included. Row rules of point sources are
        // therefore drawn with Qt's plain black pen, those of additional amplifier groups with the
        // one set above.
        if (!additional)
            painter->setPen(Qt::black);
        painter->setFont(Arial(8, false));
        y += 0.5 * g.r;
        // Looked up in the whole group, not in this page's part, so a cabinet on the second page
        // can refer to a number on the first.
        const int source = cabinet->IsLinked() ? NumberIn(cabinets, cabinet->GetLinkingSourceLoudspeaker().data()) : 0;
        // Numbers run on across pages: the first row of the second page is 36.
        PrintCabinetTableRow(painter, g, columns, link, y, m + 1, ShownText::Line(cabinet->GetName()), cabinet,
            source ? QString::number(source) : QString());
        y += 1.5 * g.r;
        rule(0.025, 0.24, y);
        rule(0.27, 0.97, y);
    }
}
