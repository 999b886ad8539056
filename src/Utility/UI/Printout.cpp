/*
 * Draws what printouts have in common, the header line, wrapped text, the logo and a temperature
 * text, and steps a job from page to page. PageHeader fills a HeaderLine through HeaderOf, and
 * DrawHeader then paints its pieces from left to right, each starting from the end of the one
 * before. PageProgress counts the steps of a job: NewPage and NextPart first give the window its
 * turn in Next and count on only if the job was not cancelled. A caller that gets false from them
 * has to stop drawing, since no step was taken.
 */
#include "Utility/UI/Printout.h"

#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/FocusReturn.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTextLayout>

namespace Printout
{
QString Fitted(const QFontMetricsF& metrics, const QString& text, double width)
{
    // Bounded before it is measured: the width holds no more.
    const QString shown = ShownText::Line(text, ShownText::NoteLength);
    if (metrics.horizontalAdvance(shown) <= width)
        return shown;
    return metrics.elidedText(shown, Qt::ElideRight, width);
}

QString ProgramName()
{
    return QStringLiteral("Trevalo %1").arg(QCoreApplication::applicationVersion());
}

// Without a project the values stay empty, and an invalid date gives an empty text too; DrawHeader
// still draws their captions.
HeaderLine HeaderOf(const Project_Interface* project, const QString& program)
{
    HeaderLine line;
    line.program = program;
    if (project)
    {
        line.project = ShownText::Line(project->GetName(), ShownText::NoteLength);
        line.date = project->GetDate().toString(QStringLiteral("dd.MM.yy"));
        line.author = ShownText::Line(project->GetAuthor(), ShownText::NoteLength);
    }
    return line;
}

HeaderLine PageHeader(const Project_Interface* project, const QString& program, double left, double pageWidth,
    double pageHeight, const QFont& regular, const QFont& bold)
{
    HeaderLine line = HeaderOf(project, program);
    line.left = left;
    line.top = 0.005 * pageHeight;
    line.height = 0.03 * pageHeight;
    line.pageWidth = pageWidth;
    line.captionGap = 0.03 * pageWidth;
    line.valueGap = 0.0005 * pageWidth;
    line.regular = regular;
    line.bold = bold;
    return line;
}

// x is the right edge of the last text drawn. With PageHeader's gaps, left 100 and a page width of
// 2000, a program name ending at 400 puts the first caption at 460; if that ends at 560, the
// project's name starts at 561 and gets at most 500.
double DrawHeader(QPainter& painter, const HeaderLine& line)
{
    const double w = line.pageWidth;
    double x = line.left;
    bool first = true;
    const auto draw = [&](const QString& text, const QFont& font, double gap, double widest) {
        painter.setFont(font);
        // A widest of 0 means no limit; only the project's name and the author are held to a share
        // of the line.
        const QString shown = widest > 0.0 ? Fitted(QFontMetricsF(font, painter.device()), text, widest) : text;
        QRectF covered;
        // The texts are fitted before; a box never cuts one.
        painter.drawText(QRectF(first ? x : x + gap, line.top, w, line.height),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown, &covered);
        // An empty text covers nothing to take an edge from, so its gap alone is added and the
        // next caption keeps its distance.
        if (!shown.isEmpty())
            x = covered.right();
        else if (!first)
            x += gap;
        first = false;
    };
    draw(line.program, line.bold, 0.0, 0.0);
    draw(QCoreApplication::translate("Printout", "Project: "), line.bold, line.captionGap, 0.0);
    draw(line.project, line.regular, line.valueGap, ProjectNameWidth * w);
    draw(QCoreApplication::translate("Printout", "Date: "), line.bold, line.captionGap, 0.0);
    draw(line.date, line.regular, line.valueGap, 0.0);
    draw(QCoreApplication::translate("Printout", "Author: "), line.bold, line.captionGap, 0.0);
    draw(line.author, line.regular, line.valueGap, AuthorWidth * w);
    return x;
}

bool DrawWrappedText(QPainter& painter, const QRectF& box, const QString& text)
{
    // Line breaks as the text layout takes them; hidden characters as
    // their marks.
    QString laidOut = ShownText::Marked(text);
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // Between words; only a word wider than the box breaks inside.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(painter.font(), painter.device());
    double height = 0.0;
    layout.beginLayout();
    QList<QTextLine> lines;
    bool whole = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        // The width comes before the height is asked for: setting it is what breaks the text and
        // gives the line its height.
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0.0, height));
        if (height + line.height() > box.height())
        {
            whole = false;
            break;
        }
        height += line.height();
        lines.append(line);
    }
    layout.endLayout();
    // No line fitted: only an empty text then counts as drawn whole, not one whose first line is
    // higher than the box.
    if (lines.isEmpty())
        return laidOut.isEmpty();
    // In a box 50 high with lines of 20, the third line would end at 60 and is left out. The
    // second is then held back here, as it is drawn once, with its ellipsis, further down.
    const int shown = whole ? lines.size() : lines.size() - 1;
    for (int i = 0; i < shown; ++i)
        lines.at(i).draw(&painter, box.topLeft());
    if (whole)
        return true;
    // The last line that fits keeps its whole words and ends in the
    // ellipsis; the words that leave the ellipsis no room move out with
    // the rest. Only a line of one word too long for the box is cut inside
    // it, as its wrap already was.
    const QTextLine& last = lines.last();
    const QString ellipsis(QChar(0x2026));
    QString kept = laidOut.mid(last.textStart(), last.textLength());
    kept.remove(QChar::LineSeparator);
    kept = kept.trimmed();
    // Each pass takes a word off the end, until the rest fits with the ellipsis or no space is
    // left to cut at.
    while (metrics.horizontalAdvance(kept + ellipsis) > box.width())
    {
        const int space = kept.lastIndexOf(QLatin1Char(' '));
        if (space < 0)
        {
            kept = metrics.elidedText(kept + ellipsis, Qt::ElideRight, box.width());
            // elidedText ends in an ellipsis of its own, taken off here because the draw below
            // adds one.
            kept.chop(1);
            break;
        }
        kept = kept.left(space).trimmed();
    }
    painter.drawText(QRectF(box.left(), box.top() + last.y(), box.width(), last.height()),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, kept + ellipsis);
    return false;
}

PageProgress::PageProgress(QWidget* parent, const QString& text, int pages)
{
    if (pages < PagesWithProgress)
        return;
    m_dialog =
        std::make_unique<QProgressDialog>(text, QCoreApplication::translate("Printout", "Cancel"), 0, pages, parent);
    m_dialog->setWindowModality(Qt::WindowModal);
    FocusReturn::Install(m_dialog.get());
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
}

// Defined here, where QProgressDialog is a complete type: the unique_ptr needs that to delete it,
// and the header only declares the class.
PageProgress::~PageProgress() = default;

bool PageProgress::Next(int done)
{
    if (m_cancelled)
        return false;
    if (!m_dialog)
        return true;
    m_dialog->setValue(done);
    // A click on Cancel is noticed only while events are processed, so wasCanceled is read after
    // them. The answer is kept, so that later calls return at once.
    QCoreApplication::processEvents();
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}

bool PageProgress::NewPage(QPrinter* printer)
{
    // m_done starts at 1, the page already drawn when the next is asked for: a job of three plain
    // pages shows 1 and then 2. It moves on only after the turn, so a cancelled job keeps its
    // count.
    if (!Next(m_done))
        return false;
    ++m_done;
    printer->newPage();
    return true;
}

bool PageProgress::NextPart()
{
    if (!Next(m_done))
        return false;
    ++m_done;
    return true;
}

bool NextPart(PageProgress* progress)
{
    return !progress || progress->NextPart();
}

bool NewPage(PageProgress* progress, QPrinter* printer)
{
    if (progress)
        return progress->NewPage(printer);
    printer->newPage();
    return true;
}

namespace
{
// The straight-alpha picture premultiplied here, pixel by pixel: QImage's
// own conversion would take the global pool's threads.
QImage Premultiplied(const QImage& straight)
{
    // Only the straight 32-bit form is converted; a picture of another format, or a null one, is
    // returned as it is.
    if (straight.format() != QImage::Format_ARGB32)
        return straight;
    QImage premultiplied(straight.size(), QImage::Format_ARGB32_Premultiplied);
    premultiplied.setDotsPerMeterX(straight.dotsPerMeterX());
    premultiplied.setDotsPerMeterY(straight.dotsPerMeterY());
    premultiplied.setDevicePixelRatio(straight.devicePixelRatio());
    // Both formats hold 32 bits a pixel, so a row can be read and written as QRgb: red 255 at
    // alpha 128 becomes red 128 at alpha 128.
    for (int y = 0; y < straight.height(); ++y)
    {
        const auto* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(premultiplied.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            to[x] = qPremultiply(from[x]);
    }
    return premultiplied;
}
} // namespace

const QImage& Logo(const QPainter& painter)
{
    // The PNG reader gives the straight form of a picture with alpha.
    static const QImage straight(QStringLiteral(":/Resources/kelvonLogoWithText_day.png"));
    // Made once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QImage premultiplied = Premultiplied(straight);
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf ? straight : premultiplied;
}

QString TemperatureText(const ProjectSettings& settings, int precision)
{
    UnitTemperature unit = ToolkitSettings::Current().GetTemperatureUnit();
    // A unit outside Kelvin to Fahrenheit counts as not chosen; the project's default is tested
    // the same way before it is used.
    if (unit < Kelvin || unit > Fahrenheit)
        unit = settings.GetTemperatureUnitDefault();
    if (unit < Kelvin || unit > Fahrenheit)
        unit = Celsius;
    return StringHelpers::FormatKelvinValueWithUnit(settings.GetTemperature(), unit, precision, true);
}
} // namespace Printout
