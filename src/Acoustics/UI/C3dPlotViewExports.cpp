/*
 * Writes the 3D plot out of the program as semicolon-separated text, as a PNG picture or on a
 * printer. The picture and the printer share one page routine that places header, colour scale,
 * diagrams and legends as fractions of a width and height, so the same layout fits any resolution.
 * The quad button decides throughout between one large diagram and four small ones. Diagrams are
 * drawn from copies of the view widgets, and the live view manager's display rectangle is put back
 * after each. The painter carries font and pen from one step to the next, so the order of drawing
 * calls matters.
 */
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Printout.h"
#include "ui_C3dPlotView.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QDate>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace
{
// Corners closer than this in every coordinate are one point, in metres.
constexpr double kPointTolerance = 0.001;
// The PNG picture: 3600 x 2400 pixels at 300 dots per inch.
constexpr int kPngWidth = 3600;
constexpr int kPngHeight = 2400;
// Dots per metre are dots per inch divided by 0.0254, here about 300 / 0.0254. At that density the
// 3600 x 2400 picture measures 12 x 8 inches.
constexpr int kPngDotsPerMetre = 11812;
constexpr int kMaximumPrintDpi = 600;

// The picture takes the file's place only once all of it is written: a
// viewer reading the older picture reads it to its end, and a failed write
// leaves the file as it was.
bool SavePngWhole(const QImage& image, const QString& fileName)
{
    // The chain stops at the first failure, so commit is reached only after a complete write. A
    // QSaveFile destroyed without a commit throws its temporary file away.
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// Six significant digits with a decimal point whatever the user's locale: 123.4567 becomes
// "123.457". A decimal comma can therefore not appear beside the semicolons of the export.
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// A grid of cells one tolerance wide: a point within the tolerance of
// another lies in the same or a neighbouring cell, so each corner is
// compared with a few others instead of all.
qint64 Cell(double coordinate)
{
    return qint64(std::floor(coordinate / kPointTolerance));
}

// Integer cell coordinates serve as hash key because equality within a tolerance is not transitive
// and could not be hashed. Near makes the real comparison afterwards.
struct CellKey
{
    qint64 x, y, z;
    bool operator==(const CellKey& other) const { return x == other.x && y == other.y && z == other.z; }
};

// QHash finds this overload through the namespace of CellKey. The multipliers keep the axes apart:
// with a plain XOR, cells (1, 2, 3) and (3, 2, 1) would get the same hash, and equal x and y would
// cancel out.
uint qHash(const CellKey& key, uint seed = 0)
{
    return ::qHash(key.x, seed) ^ (::qHash(key.y, seed) * 31) ^ (::qHash(key.z, seed) * 131);
}

bool Near(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) < kPointTolerance && std::abs(a.y() - b.y()) < kPointTolerance
        && std::abs(a.z() - b.z()) < kPointTolerance;
}
} // namespace

// Compares positions only, the measured value plays no part. It scans the whole list, returns
// false for an empty one, and never finds a point with a NaN coordinate since comparisons with NaN
// are false.
bool C3dPlotView::ContainsMeasurementPoint(const QList<MeasurementData>& points, const MeasurementData& point)
{
    const Point p = point.point();
    for (const MeasurementData& entry : points)
    {
        if (Near(entry.point(), p))
            return true;
    }
    return false;
}

void C3dPlotView::ConvertQuadListToSinglePointList(const QVector<Quad>& quads, QList<MeasurementData>& points)
{
    points.clear();
    QHash<CellKey, QList<int>> cells;
    for (const Quad& quad : quads)
    {
        for (int corner = 0; corner < Quad::CornerCount; ++corner)
        {
            const MeasurementData& data = quad.corner(corner);
            const Point p = data.point();
            // This has to come before the cell is computed, because converting NaN to an integer
            // is undefined. Such corners go to the output but not into the grid.
            if (std::isnan(p.x()) || std::isnan(p.y()) || std::isnan(p.z()))
            {
                // Never matches another point.
                points << data;
                continue;
            }
            const CellKey home{Cell(p.x()), Cell(p.y()), Cell(p.z())};
            bool found = false;
            // Visits the home cell and its 26 neighbours. For example, x = 0.0004 lies in cell 0
            // and x = -0.0003 in cell -1, yet they are only 0.0007 apart and count as one point.
            for (qint64 dx = -1; dx <= 1 && !found; ++dx)
            {
                for (qint64 dy = -1; dy <= 1 && !found; ++dy)
                {
                    for (qint64 dz = -1; dz <= 1 && !found; ++dz)
                    {
                        const auto it = cells.constFind(CellKey{home.x + dx, home.y + dy, home.z + dz});
                        if (it == cells.constEnd())
                            continue;
                        for (int index : *it)
                        {
                            if (Near(points[index].point(), p))
                            {
                                found = true;
                                break;
                            }
                        }
                    }
                }
            }
            if (found)
                continue;
            // The size before the append is the index the new point is about to get, so this line
            // must stay ahead of the next one.
            cells[home] << points.size();
            points << data;
        }
    }
}

// Writes one block of points per section. In quad view that is the live view and the three
// memories, each under its title; otherwise only sections whose button is checked are written,
// without a title. The early return precedes the wait cursor, so setting and unsetting it stay
// paired.
void C3dPlotView::ExportCsv(QTextStream& stream)
{
    if (!ui || !m_viewManager)
        return;
    if (m_app)
        m_app->SetWaitCursor();
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    const struct
    {
        QAbstractButton* button;
        const char* title;
        ViewManager* viewManager;
    } sections[4] = {{ui->pb3dPlotDisplayLive, "Live view data", m_viewManager},
        {ui->pb3dPlotDisplayA, "Memory View A data", m_memoryA->GetProject()->GetViewManager()},
        {ui->pb3dPlotDisplayB, "Memory View B data", m_memoryB->GetProject()->GetViewManager()},
        {ui->pb3dPlotDisplayC, "Memory View C data", m_memoryC->GetProject()->GetViewManager()}};
    for (const auto& section : sections)
    {
        if (!quad && !section.button->isChecked())
            continue;
        // The title tells the four blocks of a quad export apart; a single view needs none.
        if (quad)
            stream << QLatin1String(section.title) << '\n' << Qt::flush;
        QList<MeasurementData> points;
        ConvertQuadListToSinglePointList(section.viewManager->GetSplData(ViewPropertiesType::Plot3dTab), points);
        stream << tr("x;y;z;SPL") << '\n' << Qt::flush;
        for (const MeasurementData& point : points)
        {
            const Point p = point.point();
            // The four-string form of arg replaces the markers in one pass, so no inserted text is
            // searched again for markers. Only the real part of the value is written.
            stream << QStringLiteral("%1;%2;%3;%4")
                          .arg(Number(p.x()), Number(p.y()), Number(p.z()), Number(point.value().real()))
                   << '\n'
                   << Qt::flush;
        }
    }
    if (m_app)
        m_app->UnsetWaitCursor();
}

// Returns whether the file was written. Without a ui the widget is saved as it appears on screen
// and a failure is reported by the return value alone; otherwise the page is drawn afresh and a
// failure also shows a message box.
bool C3dPlotView::ExportPng(const QString& fileName)
{
    if (!ui)
        return SavePngWhole(grab().toImage(), fileName);
    QImage image(kPngWidth, kPngHeight, QImage::Format_RGB888);
    // The density must be set before a painter opens on the image, since point sizes are converted
    // with it: a 7 point font becomes about 7 / 72 * 300 = 29 pixels high.
    image.setDotsPerMeterX(kPngDotsPerMetre);
    image.setDotsPerMeterY(kPngDotsPerMetre);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved, so that all drawing has reached
        // the image.
        QPainter painter(&image);
        DrawPage(painter, kPngWidth, kPngHeight, /*printout=*/false);
    }
    if (SavePngWhole(image, fileName))
        return true;
    if (m_app)
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"),
            tr("Failed to create file '%1'").arg(fileName), ApplicationExtended_Interface::ButtonOk,
            ApplicationExtended_Interface::ButtonOk);
    return false;
}

// Draws the page through the routine also used for the PNG and adds a footer, which the picture
// does not have.
void C3dPlotView::Print(QPrinter* printer)
{
    if (!printer || !ui)
        return;
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    // A single view is limited to 600 dpi, a quad view keeps the printer's own resolution. The
    // change has to precede both the page rectangle, which is measured in pixels of that
    // resolution, and the painter, which starts the print job.
    if (printer->resolution() > kMaximumPrintDpi && !quad)
        printer->setResolution(kMaximumPrintDpi);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    QPainter painter(printer);
    // Measured in the painter's initial font, before DrawPage and the footer set their own.
    const int footerHeight = painter.fontMetrics().height();
    const double width = page.width();
    // On a portrait page the layout fills the upper half only: a paint area of 4800 x 6800 pixels
    // gives a layout of 4800 x 3400. A landscape page is used in full.
    const double height = page.width() < page.height() ? page.height() / 2.0 : page.height();
    DrawPage(painter, width, height, /*printout=*/true);
    QFont regular(QStringLiteral("Arial"), 7);
    painter.setFont(regular);
    painter.setPen(Qt::black);
    // The padding to two digits gives "01 / 01" followed by the title; the output is one page.
    painter.drawText(QRectF(0.022 * width, 0.97 * height, 0.5 * width, footerHeight), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1 / %2 %3")
            .arg(1, 2, 10, QLatin1Char('0'))
            .arg(1, 2, 10, QLatin1Char('0'))
            .arg(tr("3D plot")));
}

// Lays out one page of the given size in device pixels. It reads the ui without a check, so
// callers have to make sure that it exists. The printout flag changes only the proportions of the
// diagrams.
void C3dPlotView::DrawPage(QPainter& painter, double width, double height, bool printout)
{
    QFont regular(QStringLiteral("Arial"), 7);
    QFont bold(regular);
    bold.setWeight(75);
    DrawHeader(painter, width, height, regular, bold);
    PrintColorScale(painter, width, height, regular);
    const QSharedPointer<ProjectSettings> settings = LiveProjectSettings();
    // The quad legends have no room for the reference point, so it gets a table of its own here.
    // In a single view PrintOrExportDiagramLegend adds it as a last block instead.
    if (settings && settings->IsMurmoraAvailable() && ui->pb3dPlotDisplayQuad->isChecked())
        PrintMurmoraReferencePointForQuadViewEnabled(painter, width, height, regular);
    if (printout)
        DrawDiagrams_Print(painter, regular, bold, width, height);
    else
        DrawDiagrams_Export(painter, regular, bold, width, height);
}

void C3dPlotView::DrawHeader(QPainter& painter, double w, double h, const QFont& regular, const QFont& bold)
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    painter.setPen(Qt::black);
    const Printout::HeaderLine line =
        Printout::PageHeader(project, Printout::ProgramName(), 0.02 * w, w, h, regular, bold);
    (void)Printout::DrawHeader(painter, line); // nothing follows on the line

    QFont title(QStringLiteral("Arial"), 10);
    title.setWeight(75);
    painter.setFont(title);
    painter.drawText(QRect(int(0.02 * w), int(0.04 * h), int(0.98 * w), int(0.03 * h)),
        Qt::AlignLeft | Qt::AlignVCenter, tr("3D plot"));
    const QImage& logo = Printout::Logo(painter);
    if (!logo.isNull())
    {
        // The logo is scaled to its target box, 417 x 121 pixels on the PNG page, and smooth
        // scaling keeps its edges even.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(int(0.86 * w), int(0.018 * h), int(0.116 * w), int(0.0508 * h)), logo);
    }
}

void C3dPlotView::PrintColorScale(QPainter& painter, double w, double h, QFont font)
{
    painter.setPen(Qt::black);
    painter.setFont(font);
    QRectF box;
    const QSharedPointer<ProjectSettings> settings = LiveProjectSettings();
    // In a single view the scale stands below the legend and its top depends on the legend's
    // length. Without the Murmora block the legend ends at 0.095 h + 26.5 * 0.012 h = 0.413 h and
    // the scale starts at 0.446 h; with it the legend ends at 0.563 h and the scale starts at
    // 0.587 h. A new legend row means changing these boxes too.
    if (ui->pb3dPlotDisplayQuad->isChecked())
        box = QRectF(0.92 * w, 0.125 * h, 0.05 * w, 0.5 * h);
    else if (settings && settings->IsMurmoraAvailable())
        box = QRectF(0.76 * w, 0.587 * h, 0.05 * w, 0.34 * h);
    else
        box = QRectF(0.76 * w, 0.446 * h, 0.05 * w, 0.48 * h);
    m_colorScale->Render(&painter, box);
}

namespace
{
// Derives the line width from the device's resolution, so lines keep their weight between picture
// and printer. A painter without a device counts as 96 dpi.
int PenWidth(const QPainter& painter)
{
    return C3dPlotBaseWidget::PrintPenWidth(painter.device() ? painter.device()->logicalDpiX() : 96);
}

QPen BlackPen(int width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

struct ReferenceTexts
{
    QString x, y, z, spl;
};

// The level is passed in separately because the view manager supplies only the position; the
// calculated level is kept by the plot view.
ReferenceTexts ReferencePointTexts(const ViewManager* viewManager, double level, Units::MeasuringUnits units)
{
    const MeasuringPoint point = viewManager->GetMurmoraReferencePoint();
    return {StringHelpers::FormatMeasuringValueWithUnit(point.x(), Units::Length, units, 1, true),
        StringHelpers::FormatMeasuringValueWithUnit(point.y(), Units::Length, units, 1, true),
        StringHelpers::FormatMeasuringValueWithUnit(point.z(), Units::Length, units, 1, true),
        StringHelpers::FormatMeasuringValueWithUnit(level, Units::Level, units, 1, true)};
}
} // namespace

// Draws a table of two rows, each holding two label and value pairs: x with z, then y with SPL.
void C3dPlotView::PrintMurmoraReferencePointForQuadViewEnabled(QPainter& painter, double w, double h, QFont font)
{
    const int rowHeight = painter.fontMetrics().height();
    const double s = 0.012 * h;
    const int pw = PenWidth(painter);
    QFont bold(font);
    bold.setWeight(75);
    painter.setPen(BlackPen(pw));
    painter.setFont(bold);
    // The table runs downwards from here: heading line at 0.888 h, row texts at 0.894 h and 0.918
    // h, their lines at 0.912 h and 0.936 h. That stays above the printed footer at 0.97 h.
    double y = 0.87 * h;
    painter.drawText(QRect(int(0.022 * w), int(y), int(0.97 * w), rowHeight), Qt::AlignLeft | Qt::AlignTop,
        tr("Murmora reference point"));
    painter.setPen(BlackPen(2 * pw));
    y += 1.5 * s;
    painter.drawLine(int(0.02 * w), int(y), int(0.25 * w), int(y));
    painter.setPen(BlackPen(pw));
    painter.setFont(font);
    const ReferenceTexts texts = ReferencePointTexts(m_viewManager, m_murmoraReferencePointLevel, MeasuringUnits());
    const QStringList labels[2] = {{tr("x:"), texts.x, tr("z:"), texts.z}, {tr("y:"), texts.y, tr("SPL:"), texts.spl}};
    for (const QStringList& row : labels)
    {
        y += 0.5 * s;
        painter.drawText(QRect(int(0.022 * w), int(y), int(0.09 * w), rowHeight), Qt::AlignLeft | Qt::AlignTop, row[0]);
        painter.drawText(
            QRect(int(0.045 * w), int(y), int(0.07 * w), rowHeight), Qt::AlignHCenter | Qt::AlignTop, row[1]);
        painter.drawText(QRect(int(0.135 * w), int(y), int(0.09 * w), rowHeight), Qt::AlignLeft | Qt::AlignTop, row[2]);
        painter.drawText(
            QRect(int(0.16 * w), int(y), int(0.07 * w), rowHeight), Qt::AlignHCenter | Qt::AlignTop, row[3]);
        y += 1.5 * s;
        painter.drawLine(int(0.02 * w), int(y), int(0.25 * w), int(y));
    }
}

void C3dPlotView::DrawDiagrams_Print(QPainter& painter, QFont& regular, QFont& bold, double w, double h)
{
    DrawDiagrams(painter, regular, bold, w, h, /*printout=*/true);
}

void C3dPlotView::DrawDiagrams_Export(QPainter& painter, QFont& regular, QFont& bold, double w, double h)
{
    DrawDiagrams(painter, regular, bold, w, h, /*printout=*/false);
}

// Places the diagrams. Quad view puts memory A top left, B top right, the live view bottom left
// and C bottom right; otherwise each view whose button is checked is drawn in the one large
// rectangle.
void C3dPlotView::DrawDiagrams(QPainter& painter, QFont& regular, QFont& bold, double w, double h, bool printout)
{
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    // The picture uses square diagrams, 0.31 * 2400 = 744 pixels a side, while the printout sizes
    // width and height separately to suit the proportions of the paper.
    const double side = 0.31 * h;
    const double quadWidth = printout ? 0.235 * w : side;
    const double quadHeight = printout ? 0.34 * h : side;
    const double liveX = printout ? 0.022 * w : 0.05 * w;
    const double memoryDx = printout ? 0.43 * w : 0.4 * w;
    const QRectF single(0.023 * w, 0.087 * h, printout ? 0.7 * w : 0.99 * h, 0.885 * h);
    // Outside quad view the position passed in is ignored and the large rectangle is returned.
    auto box = [&](double x, double y) { return quad ? QRectF(x, y, quadWidth, quadHeight) : single; };
    if (quad || ui->pb3dPlotDisplayLive->isChecked())
    {
        QRectF rect = box(liveX, 0.529 * h);
        PrintOrExportDiagram_Live(painter, regular, bold, w, h, rect);
    }
    // x and y place the diagram, dx and dy shift its legend from the position used for memory A,
    // so both pairs have to be changed together.
    const struct
    {
        QAbstractButton* button;
        C3dPlotMemoryWidget* memory;
        double x, y, dx, dy;
    } memories[3] = {{ui->pb3dPlotDisplayA, m_memoryA, liveX, 0.1 * h, 0, 0},
        {ui->pb3dPlotDisplayB, m_memoryB, 0.45 * w, 0.1 * h, memoryDx, 0},
        {ui->pb3dPlotDisplayC, m_memoryC, 0.45 * w, 0.529 * h, memoryDx, 0.43 * h}};
    for (const auto& entry : memories)
    {
        if (!quad && !entry.button->isChecked())
            continue;
        QRectF rect = box(entry.x, entry.y);
        PrintOrExportDiagram_ABC(painter, regular, bold, w, h, entry.dx, entry.dy, rect, entry.memory);
    }
}

// Draws the live diagram from the widget's print copy, then its legend. The copy's print settings
// are all applied again on each call, since size and label font depend on the quad state.
void C3dPlotView::PrintOrExportDiagram_Live(
    QPainter& painter, QFont& regular, QFont& bold, double w, double h, QRectF& rect)
{
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    // Rendering the copy can alter these two values of the live view manager. They are saved here
    // and written back below, so that the view on screen keeps its section and scaling.
    const QRectF displayRect = m_viewManager->GetDisplayRect(ViewPropertiesType::Plot3dTab);
    const Trevalo::ScalingDirection scaling = m_viewManager->GetScalingDirection(ViewPropertiesType::Plot3dTab);
    {
        C3dPlotMappingViewWidget& copy = m_liveView->PrintCopy();
        copy.setGeometry(quad ? QRect(0, 0, 246, 246) : QRect(0, 0, 716, 640));
        copy.SetPrintMode(true);
        copy.SetPrintGridLabelFontSize(quad ? 16 : 30);
        copy.SetDiagramBackgroundColor(QColor(255, 255, 255, 255));
        copy.SetDiagramFrameColor(QColor(0, 0, 0, 255));
        copy.SetScaleColor(QColor(0, 0, 0, 255));
        copy.SetAirAbsorptionMismatch(m_app->GetProject()->IsAirAbsorptionMismatched());
        // Render lays the copy out at its picture's size (resizeGL); a
        // layout at the copy's own size before it, overwritten there, took
        // as long on a venue of many planes as drawing them.
        copy.Render(&painter, rect);
    }
    m_viewManager->SetDisplayRect(ViewPropertiesType::Plot3dTab, displayRect);
    m_viewManager->SetScalingDirection(ViewPropertiesType::Plot3dTab, scaling);
    // The temporary shared pointer lives until the call returns, so the raw pointer stays valid
    // during it. Null settings leave the air values at "--".
    PrintOrExportDiagramLegend(
        painter, regular, bold, w, h, 0, 0.43 * h, m_viewManager, false, LiveProjectSettings().data());
}

// Draws one memory from a temporary copy, which is destroyed on return, so the print settings
// never touch the widget on screen. The legend takes its values from the memory's own project, not
// from the live one.
void C3dPlotView::PrintOrExportDiagram_ABC(QPainter& painter, QFont& regular, QFont& bold, double w, double h,
    double dx, double dy, QRectF& rect, C3dPlotMemoryWidget* memory)
{
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    const QRectF displayRect = m_viewManager->GetDisplayRect(ViewPropertiesType::Plot3dTab);
    auto copy = std::make_unique<C3dPlotMemoryWidget>(*memory);
    ViewManager* copyViewManager = copy->GetProject()->GetViewManager();
    copy->setGeometry(quad ? QRect(0, 0, 246, 246) : QRect(0, 0, 716, 640));
    copy->SetPrintMode(true);
    copy->SetPrintGridLabelFontSize(quad ? 16 : 30);
    copy->SetBackgroundColor(Qt::white);
    const MeasuringPoint reference = m_viewManager->GetMurmoraReferencePoint();
    // The reference point belongs to the live view. Both the memory and its copy receive it before
    // rendering, so that all diagrams on a page show the same position.
    memory->GetProject()->GetViewManager()->SetMurmoraReferencePoint(reference);
    copyViewManager->SetMurmoraReferencePoint(reference);
    copy->Render(&painter, rect);
    m_viewManager->SetDisplayRect(ViewPropertiesType::Plot3dTab, displayRect);
    const QSharedPointer<ProjectServiceProvider_Interface> provider = memory->GetProject()->GetProjectServiceProvider();
    // Kept in a local variable because the legend gets only a raw pointer.
    const QSharedPointer<ProjectSettings> settings = provider ? provider->GetProjectSettings() : nullptr;
    PrintOrExportDiagramLegend(
        painter, regular, bold, w, h, dx, dy, memory->GetProject()->GetViewManager(), copy->IsEmpty(), settings.data());
}

// Collects the values as text first, then writes them as headings and ruled rows. An empty memory
// keeps the same rows with "--" in place of values, so the layout does not depend on the content.
void C3dPlotView::PrintOrExportDiagramLegend(QPainter& painter, QFont& regular, QFont& bold, double w, double h,
    double dx, double dy, ViewManager* viewManager, bool empty, ProjectSettings* settings)
{
    const int rowHeight = painter.fontMetrics().height();
    const int pw = PenWidth(painter);
    const bool quad = ui->pb3dPlotDisplayQuad->isChecked();
    const ViewPropertiesType type = ViewPropertiesType::Plot3dTab;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const QString none = QStringLiteral("--");
    auto onOff = [this](bool on) { return on ? tr("On") : tr("Off"); };
    QString resolution = none, highest = none, level = none, signal = none, interferences = none, air = none,
            temperature = none, humidity = none;
    if (!empty && viewManager)
    {
        resolution = StringHelpers::FormatMeasuringValueWithUnit(
            viewManager->GetResolution(type), Units::MappingResolution, units, 0, false);
        highest = StringHelpers::FormatMeasuringValueWithUnit(
            viewManager->GetHighestCalculatedSpl(type), Units::Level, units, 1, true);
        level = QStringLiteral("%1 dBu").arg(viewManager->GetSignalLevel(), 0, 'f', 1);
        const double frequency = viewManager->GetMappingFrequency3dPlot();
        // A negative frequency stands for a broadband signal, shown as its short name followed by
        // the weighting. From zero upwards it is a single frequency: 1000 gives "1000 Hz".
        signal = frequency >= 0
            ? QStringLiteral("%1 Hz").arg(frequency, 0, 'f', 0)
            : viewManager->GetBroadbandTextShort(0) + QLatin1Char(' ') + viewManager->GetWeightingTextShort(-1);
        interferences = onOff(viewManager->ShowInterferences(type));
        if (settings)
        {
            air = onOff(settings->GetAirAbsorption());
            temperature = Printout::TemperatureText(*settings, 0);
            humidity = QStringLiteral("%1 %").arg(settings->GetHumidityDisplayValue(), 0, 'f', 1);
        }
    }
    const double s = 0.012 * h;
    // The casts put text and rules on whole pixels. dx and dy take effect only in quad view; a
    // single view has one fixed legend column at the right.
    const double labelX = quad ? int(0.28 * w + dx) : int(0.76 * w);
    const double valueX = quad ? int(0.37 * w + dx) : int(0.9 * w);
    const double valueWidth = quad ? int(0.05 * w) : int(0.07 * w);
    const double lineFrom = quad ? int(0.275 * w + dx) : int(0.755 * w);
    const double lineTo = quad ? int(0.42 * w + dx) : int(0.97 * w);
    const double offsetY = quad ? dy : 0;
    double y = quad ? 0.109 * h : 0.095 * h;
    painter.setPen(BlackPen(pw));
    // Writes a bold heading with a double-width rule below and moves y down by 1.5 s. A null value
    // means that no value is drawn beside it.
    auto heading = [&](const QString& text, double labelWidth, const QString& value) {
        painter.setPen(BlackPen(pw));
        painter.setFont(bold);
        painter.drawText(QRectF(labelX, int(y + offsetY), labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop, text);
        if (!value.isNull())
            painter.drawText(
                QRectF(valueX, int(y + offsetY), valueWidth, rowHeight), Qt::AlignHCenter | Qt::AlignTop, value);
        y += 1.5 * s;
        painter.setPen(BlackPen(2 * pw));
        painter.drawLine(QPointF(lineFrom, int(y + offsetY)), QPointF(lineTo, int(y + offsetY)));
    };
    // Writes one ruled row and moves y down by 2 s in total. Pen and font are set anew each time
    // because a heading leaves a bold font and a thicker pen behind.
    auto row = [&](const QString& label, double labelWidth, const QString& value) {
        painter.setPen(BlackPen(pw));
        painter.setFont(regular);
        y += 0.5 * s;
        painter.drawText(QRectF(labelX, int(y + offsetY), labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop, label);
        painter.drawText(
            QRectF(valueX, int(y + offsetY), valueWidth, rowHeight), Qt::AlignHCenter | Qt::AlignTop, value);
        y += 1.5 * s;
        painter.drawLine(QPointF(lineFrom, int(y + offsetY)), QPointF(lineTo, int(y + offsetY)));
    };
    auto nextBlock = [&] { y += 3 * s; };
    // The short legend for small diagrams: it leaves out the signal block and puts the air
    // absorption state on the heading line, which saves a row.
    if (quad)
    {
        heading(tr("SPL calculation"), 0.08 * w, QString());
        row(tr("Resolution:"), 0.08 * w, resolution);
        row(tr("Highest SPL:"), 0.08 * w, highest);
        nextBlock();
        heading(tr("Air absorption"), 0.09 * w, air);
        row(tr("Temperature:"), 0.09 * w, temperature);
        row(tr("Humidity:"), 0.09 * w, humidity);
        return;
    }
    heading(tr("SPL calculation"), 0.097 * w, QString());
    row(tr("Resolution:"), 0.08 * w, resolution);
    row(tr("Highest SPL:"), 0.08 * w, highest);
    nextBlock();
    heading(tr("Simulated signal"), 0.097 * w, QString());
    row(tr("Level:"), 0.08 * w, level);
    row(tr("Signal:"), 0.08 * w, signal);
    row(tr("Show interferences:"), 0.097 * w, interferences);
    nextBlock();
    heading(tr("Air absorption"), 0.097 * w, QString());
    row(tr("On/Off:"), 0.08 * w, air);
    row(tr("Temperature:"), 0.08 * w, temperature);
    row(tr("Humidity:"), 0.08 * w, humidity);
    const QSharedPointer<ProjectSettings> live = LiveProjectSettings();
    if (!live || !live->IsMurmoraAvailable())
        return;
    nextBlock();
    heading(tr("Murmora reference point"), int(0.97 * w), QString());
    ReferenceTexts texts{none, none, none, none};
    // Position and level come from the live view even beside a memory's diagram;
    // PrintOrExportDiagram_ABC has already given the memory that same point.
    if (!empty)
        texts = ReferencePointTexts(m_viewManager, m_murmoraReferencePointLevel, units);
    row(tr("x:"), 0.08 * w, texts.x);
    row(tr("y:"), 0.08 * w, texts.y);
    row(tr("z:"), 0.08 * w, texts.z);
    row(tr("SPL:"), 0.08 * w, texts.spl);
}
