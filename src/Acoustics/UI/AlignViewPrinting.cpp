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

#include <QCoreApplication>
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
    int page = 1;
    PrintSheet(printer, &painter, page);
    painter.end();
}

void AlignView::PrintSheet(QPrinter* printer, QPainter* painter, int& page)
{
    const QRect pageRect = printer->pageRect(QPrinter::DevicePixel).toRect();
    m_sheetWidth = painter ? painter->window().width() : pageRect.width();
    m_sheetHeight = painter ? painter->window().height() : pageRect.height();
    // At least one device pixel: a pen width of 0 would be a cosmetic
    // line of another width on every printer.
    m_penUnit = std::max(1, printer->logicalDpiX() / 150);
    page = 1;
    PrintPage(painter, page);
    double y = TopOfSections * (m_sheetWidth < m_sheetHeight ? m_sheetHeight / 2.0 : m_sheetHeight);
    PrintMainArrays(painter, y);
    y += 0.018 * m_sheetHeight;
    PrintPointSourceGroups(printer, painter, y, page);
    y += 0.018 * m_sheetHeight;
    PrintSubArrays(printer, painter, y, page);
}

void AlignView::BreakPage(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    if (painter)
        printer->newPage();
    ++page;
    PrintPage(painter, page);
    y = TopOfSections * m_sheetHeight;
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
    double x = 0.02 * w;
    auto draw = [&](const QString& text, const QFont& font, double gap, double boxWidth) {
        painter->setFont(font);
        QRectF bounds;
        painter->drawText(
            QRectF(x + gap, 0.005 * h, boxWidth, 0.03 * h), Qt::AlignLeft | Qt::AlignVCenter, text, &bounds);
        x = bounds.x() + bounds.width();
    };
    painter->setPen(SheetPen(1));
    const QFontMetricsF smallMetrics(small, painter->device());
    QString name = project ? project->GetName() : QString();
    if (smallMetrics.horizontalAdvance(name) > 0.25 * w)
        name = smallMetrics.elidedText(name, Qt::ElideRight, int(0.25 * w));
    const QString author = project ? project->GetAuthor() : QString();
    draw(QStringLiteral("Trevalo %1").arg(QCoreApplication::applicationVersion()), smallBold, 0.0, w);
    draw(tr("Project: "), smallBold, 0.03 * w, w);
    draw(name, small, 0.0005 * w, 0.205 * w);
    draw(tr("Date: "), smallBold, 0.03 * w, w);
    draw(project ? project->GetDate().toString(QStringLiteral("dd.MM.yy")) : QString(), small, 0.0005 * w, w);
    draw(tr("Author: "), smallBold, 0.03 * w, w);
    draw(smallMetrics.elidedText(author, Qt::ElideRight, int(0.12 * w)), small, 0.0005 * w, 0.185 * w);

    const QFont titleFont = SheetFont(10, true);
    painter->setFont(titleFont);
    painter->setBrush(Qt::NoBrush);
    const QString title =
        QFontMetricsF(titleFont, painter->device()).elidedText(tr("Alignment"), Qt::ElideRight, int(0.25 * w));
    painter->drawText(
        QRect(int(0.02 * w), int(0.04 * h), int(0.98 * w), int(0.03 * h)), Qt::AlignLeft | Qt::AlignVCenter, title);
    const QPixmap logo(QStringLiteral(":/Resources/kelvonLogoWithText_day.png"));
    if (!logo.isNull())
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(
            QRectF(int(0.866 * w), int(0.018 * h), int(0.116 * w), int(0.0508 * h)), logo, QRectF(logo.rect()));
    }
    painter->setFont(small);
    painter->drawText(QRectF(0.032 * w, 0.97 * h, 0.5 * w, lineHeight), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1 / %2 %3")
            .arg(page, 2, 10, QLatin1Char('0'))
            .arg(m_totalPageCount, 2, 10, QLatin1Char('0'))
            .arg(title));
    painter->setPen(SheetPen(1));
}

void AlignView::PrintMainArrays(QPainter* painter, double& y)
{
    const double w = m_sheetWidth;
    const double r = 0.012 * m_sheetHeight;
    const double g = 1.5 * r;
    const double half = 0.5 * r;
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<MainArrayController>> arrays =
        groups ? groups->GetMainArrays(true) : QList<QSharedPointer<MainArrayController>>();
    const Units::MeasuringUnits units = AlignViewSupport::MeasuringUnits(m_application);
    const QFont small = SheetFont(8, false);
    const QFont smallBold = SheetFont(8, true);
    const int F = painter ? int(QFontMetricsF(smallBold, painter->device()).height()) : 0;
    auto rule = [&] {
        if (painter)
            painter->drawLine(int(0.02 * w), int(y), int(0.982 * w), int(y));
    };
    if (painter)
    {
        painter->setFont(smallBold);
        painter->setPen(SheetPen(m_penUnit));
        painter->drawText(QRect(int(0.022 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr("Arrays"));
        painter->setFont(small);
        painter->drawText(
            QRect(int(0.055 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr(" (delay times)"));
    }
    y += g;
    if (painter)
        painter->setPen(SheetPen(2 * m_penUnit));
    rule();
    y += half;
    if (painter)
        painter->setPen(SheetPen(m_penUnit));
    double column = 0.0;
    for (int i = 0; i < arrays.size(); ++i)
    {
        if (i > 0 && i % MainArraysPerRow == 0)
        {
            y += g;
            rule();
            y += half;
            column = 0.0;
        }
        if (painter)
        {
            const QFontMetricsF metrics(small, painter->device());
            painter->drawText(QRect(int((column + 0.022) * w), int(y), int(0.07 * w), F), Qt::AlignLeft | Qt::AlignTop,
                metrics.elidedText(arrays[i]->GetName(), Qt::ElideMiddle, int(0.07 * w)));
            painter->drawText(QRect(int((column + 0.097) * w), int(y), int(0.1 * w), int(0.02 * m_sheetHeight)),
                Qt::AlignLeft | Qt::AlignTop, DelayText(arrays[i]->GetDelay(), units));
        }
        column += 0.138;
    }
    y += g;
    rule();
    y += half;
}

void AlignView::PrintPointSourceGroups(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    const double w = m_sheetWidth;
    const double r = 0.012 * m_sheetHeight;
    const double g = 1.5 * r;
    const double half = 0.5 * r;
    const double limit = PageLimit * m_sheetHeight;
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<PointSourceGroup>> pointSources =
        groups ? groups->GetPointSourceGroups(true) : QList<QSharedPointer<PointSourceGroup>>();
    const Units::MeasuringUnits units = AlignViewSupport::MeasuringUnits(m_application);
    const QFont small = SheetFont(8, false);
    const QFont smallBold = SheetFont(8, true);
    const int F = painter ? int(QFontMetricsF(painter->font(), painter->device()).height()) : 0;
    auto rule = [&] {
        if (painter)
            painter->drawLine(int(0.02 * w), int(y), int(0.982 * w), int(y));
    };
    // The caption goes to the next page with its rule and at least one
    // row of cabinets, instead of ending a page alone.
    if (y + g + half + 3 * r >= limit)
        BreakPage(printer, painter, y, page);
    if (painter)
    {
        painter->setFont(smallBold);
        painter->drawText(
            QRect(int(0.022 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr("Point sources"));
        painter->setFont(small);
        painter->drawText(
            QRect(int(0.09 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr("(delay times)"));
    }
    y += g;
    if (painter)
        painter->setPen(SheetPen(2 * m_penUnit));
    rule();
    y += half;
    if (painter)
        painter->setPen(SheetPen(m_penUnit));
    for (const QSharedPointer<PointSourceGroup>& group : pointSources)
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        const double block = 3 * r + 2 * r * (cabinets.size() / CabinetsPerRow);
        if (y + block >= limit)
            BreakPage(printer, painter, y, page);
        if (painter)
        {
            painter->setFont(smallBold);
            painter->drawText(
                QRect(int(0.022 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, group->GetName());
            painter->setFont(small);
        }
        double column = 0.0;
        for (int k = 0; k < cabinets.size(); ++k)
        {
            if (k % CabinetsPerRow == 0)
            {
                y += g;
                if (k > 0)
                    rule();
                y += half;
                column = 0.0;
            }
            if (painter)
            {
                painter->setFont(smallBold);
                painter->drawText(QRect(int((column + 0.022) * w), int(y), int(0.02 * w), F),
                    Qt::AlignLeft | Qt::AlignTop, QString::number(k + 1));
                painter->setFont(small);
                painter->drawText(QRect(int((column + 0.042) * w), int(y), int(0.1 * w), int(0.02 * m_sheetHeight)),
                    Qt::AlignLeft | Qt::AlignTop, cabinets[k] ? DelayText(cabinets[k]->GetDelay(), units) : QString());
            }
            column += 0.1;
        }
        y += g;
        rule();
        y += g;
    }
}

void AlignView::PrintSubArrays(QPrinter* printer, QPainter* painter, double& y, int& page)
{
    const double w = m_sheetWidth;
    const double r = 0.012 * m_sheetHeight;
    const double g = 1.5 * r;
    const double half = 0.5 * r;
    const double limit = PageLimit * m_sheetHeight;
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QList<QSharedPointer<SubArray>> subArrays =
        groups ? groups->GetSubArrays(true) : QList<QSharedPointer<SubArray>>();
    const Units::MeasuringUnits units = AlignViewSupport::MeasuringUnits(m_application);
    const QFont small = SheetFont(8, false);
    const QFont smallBold = SheetFont(8, true);
    const int F = painter ? int(QFontMetricsF(painter->font(), painter->device()).height()) : 0;
    auto rule = [&] {
        if (painter)
            painter->drawLine(int(0.02 * w), int(y), int(0.982 * w), int(y));
    };
    for (const QSharedPointer<SubArray>& subArray : subArrays)
    {
        const QList<QSharedPointer<Loudspeaker>> positions = subArray->GetLowermostLoudspeakers();
        const int count = positions.size();
        const double block = 2 * r + 2 * r * (count / PositionsPerRow);
        if (y + block >= limit)
            BreakPage(printer, painter, y, page);
        if (painter)
        {
            painter->setFont(smallBold);
            painter->drawText(
                QRect(int(0.022 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr("SUB array"));
            painter->setFont(small);
            painter->drawText(
                QRect(int(0.075 * w), int(y), int(0.095 * w), F), Qt::AlignLeft | Qt::AlignTop, tr("(delay times)"));
        }
        y += g;
        if (painter)
            painter->setPen(SheetPen(2 * m_penUnit));
        rule();
        y += half;
        if (painter)
        {
            painter->setPen(SheetPen(m_penUnit));
            painter->setFont(small);
        }
        const QStringList labels = SubArrayPositionLabels(count);
        double column = 0.0;
        for (int k = 0; k < count; ++k)
        {
            if (k > 0 && k % PositionsPerRow == 0 && k / PositionsPerRow < SubArrayRows)
            {
                y += g;
                rule();
                y += half;
                column = 0.0;
            }
            const QSharedPointer<Loudspeaker>& base = positions[count - 1 - k];
            if (painter)
            {
                const QRect box(int((column + 0.022) * w), int(y), int(0.1 * w), F);
                painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, labels[k]);
                if (base)
                    painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                        DelayText(base->GetDelay() + subArray->GetRelativeDelay(), units));
            }
            column += 0.088;
        }
        y += g;
        rule();
        y += half;
    }
}
