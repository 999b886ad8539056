#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

namespace TestSupport
{

// Reads a printout back from its PDF file with poppler's tools (pdfinfo,
// pdftotext, pdftoppm), as a reader of the paper would: its page count, its
// text, the box of every word and the picture of a page. A missing tool or an unreadable file is an error
// (Error()), never an empty pass: the install script provides the tools.
//
//   TestSupport::PrintoutReader pdf(path);
//   const QString text = pdf.Text();
//   QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
class PrintoutReader
{
public:
    // A word as pdftotext -bbox-layout finds it: its page (from 1) and box
    // in points from the page's top left corner.
    struct Word
    {
        int page = 0;
        QRectF box;
        QString text;
    };

    enum class Layout
    {
        Reading, // pdftotext's reading order
        Physical // -layout: the columns as they stand on the page
    };

    explicit PrintoutReader(const QString& pdf) : m_pdf(pdf) {}

    // Prints to the PDF file through the drawing, at the printer's high
    // resolution and in the orientation given (the drawing may change it).
    static void Print(
        const QString& pdf, QPageLayout::Orientation orientation, const std::function<void(QPrinter*)>& draw)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(orientation);
        draw(&printer);
    }

    const QString& File() const { return m_pdf; }
    // Empty while every read succeeded; else what failed first.
    const QString& Error() const { return m_error; }

    // pdfinfo's report (page size, count, producer).
    QString Info() { return Run(QStringLiteral("pdfinfo"), {m_pdf}); }

    // The pictures the pages show, as pdfimages lists them (masks left
    // out): each placement's page and the object that holds its picture;
    // empty on an error.
    struct Placement
    {
        int page = 0;
        int object = 0;
    };
    QList<Placement> Pictures()
    {
        QList<Placement> placements;
        const QStringList lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_pdf})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two heading lines, then: page num type width height color comp
        // bpc enc interp object ID ...
        for (int i = 2; i < lines.size(); ++i)
        {
            const QStringList fields = lines.at(i).simplified().split(QLatin1Char(' '));
            if (fields.size() >= 11 && fields.at(2) == QLatin1String("image"))
                placements.append({fields.at(0).toInt(), fields.at(10).toInt()});
        }
        return placements;
    }

    // 0 on an error.
    int Pages()
    {
        const QString info = Info();
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        if (!info.isEmpty() && !match.hasMatch())
            Fail(QStringLiteral("pdfinfo names no page count for %1:\n%2").arg(m_pdf, info));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    // The size of the first page in points, as pdfinfo reports it; empty
    // on an error.
    QSizeF PageSize()
    {
        const QString info = Info();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        if (!info.isEmpty() && !match.hasMatch())
            Fail(QStringLiteral("pdfinfo names no page size for %1:\n%2").arg(m_pdf, info));
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
    }

    // The text of pages first to last (from 1; 0 for the first or last one
    // of the file).
    QString Text(int first = 0, int last = 0, Layout layout = Layout::Reading)
    {
        QStringList arguments;
        if (layout == Layout::Physical)
            arguments << QStringLiteral("-layout");
        arguments << PageRange(first, last) << m_pdf << QStringLiteral("-");
        return Run(QStringLiteral("pdftotext"), arguments);
    }

    QString PageText(int page, Layout layout = Layout::Reading) { return Text(page, page, layout); }

    // The page as pdftoppm draws it at that resolution (dots per inch).
    QImage Picture(int page, int dpi) { return Picture(page, {QStringLiteral("-r"), QString::number(dpi)}); }
    // The page as pdftoppm draws it across exactly that many pixels (at a
    // resolution pdftoppm rounds its page up to a whole pixel, so that
    // what lies to the right or below lies up to a pixel further).
    QImage Picture(int page, const QSize& size)
    {
        return Picture(page,
            {QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                QString::number(size.height())});
    }
    QImage Picture(int page, const QStringList& scale)
    {
        QTemporaryDir folder;
        const QString stem = folder.filePath(QStringLiteral("page"));
        (void)Run(QStringLiteral("pdftoppm"),
            QStringList{QStringLiteral("-png")} + scale
                + QStringList{QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), m_pdf, stem});
        const QImage picture(stem + QStringLiteral(".png"));
        if (picture.isNull() && m_error.isEmpty())
            Fail(QStringLiteral("pdftoppm drew no page %1 of %2").arg(page).arg(m_pdf));
        return picture;
    }

    // Every word of the file in reading order.
    QList<Word> Words(int first = 0, int last = 0)
    {
        const QString xhtml = Run(QStringLiteral("pdftotext"),
            QStringList{QStringLiteral("-bbox-layout")} + PageRange(first, last)
                + QStringList{m_pdf, QStringLiteral("-")});
        QList<Word> words;
        if (xhtml.isEmpty())
            return words;
        QXmlStreamReader xml(xhtml);
        int page = first > 0 ? first - 1 : 0;
        while (!xml.atEnd())
        {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("page"))
                ++page;
            else if (xml.name() == QLatin1String("word"))
            {
                const QXmlStreamAttributes a = xml.attributes();
                Word word;
                word.page = page;
                word.box = QRectF(
                    QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                    QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
                // As the reader sees it: a ligature ("fi") as its letters.
                word.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
                words << word;
            }
        }
        if (xml.hasError())
            Fail(QStringLiteral("pdftotext -bbox-layout wrote no readable XHTML for %1: %2")
                     .arg(m_pdf, xml.errorString()));
        return words;
    }

    // The labels that do not stand whole on one page: their words one
    // after the other in reading order, none cut or run into another text.
    static QStringList MissingLabels(const QList<Word>& words, const QStringList& labels)
    {
        QStringList missing;
        for (const QString& label : labels)
        {
            const QStringList parts = label.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            bool found = false;
            for (int i = 0; !found && i + parts.size() <= words.size(); ++i)
            {
                found = true;
                for (int k = 0; found && k < parts.size(); ++k)
                    found = words.at(i + k).text == parts.at(k) && words.at(i + k).page == words.at(i).page;
            }
            if (!found)
                missing << label;
        }
        return missing;
    }

    // The labels, of those that stand whole in the words, that the paper
    // shows cut: a text drawn into a box too small for it is still in the
    // file whole, but the box hides its first or last letters. A word is
    // cut where the cell of its first or its last letter carries no ink
    // on the page as pdftoppm draws it.
    QStringList CutLabels(const QList<Word>& words, const QStringList& labels)
    {
        constexpr int Dpi = 150;
        QHash<int, QImage> pictures;
        QStringList cut;
        for (const QString& label : labels)
        {
            const QStringList parts = label.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (int i = 0; i + parts.size() <= words.size(); ++i)
            {
                bool found = true;
                for (int k = 0; found && k < parts.size(); ++k)
                    found = words.at(i + k).text == parts.at(k) && words.at(i + k).page == words.at(i).page;
                if (!found)
                    continue;
                const int page = words.at(i).page;
                if (!pictures.contains(page))
                    pictures.insert(page, Picture(page, Dpi));
                const QImage& picture = pictures[page];
                bool whole = !picture.isNull();
                for (int k = 0; whole && k < parts.size(); ++k)
                {
                    const Word& word = words.at(i + k);
                    const double cell = word.box.width() / qMax(1, word.text.size());
                    whole = HasInk(picture, QRectF(word.box.left(), word.box.top(), cell, word.box.height()), Dpi)
                        && HasInk(
                            picture, QRectF(word.box.right() - cell, word.box.top(), cell, word.box.height()), Dpi);
                }
                if (!whole)
                    cut << label;
                break;
            }
        }
        return cut;
    }

    // Pairs of words of a page whose boxes cover each other, each as
    // "page n: 'a' (box) over 'b' (box)". A box spans the font's ascent and
    // descent, more than the letters stand tall, so lines set close touch
    // at their edges: only an overlap over more than a quarter of the
    // lower box's height and more than half a point across counts.
    static QStringList OverlappingWords(const QList<Word>& words)
    {
        QStringList found;
        for (int i = 0; i < words.size(); ++i)
        {
            for (int k = i + 1; k < words.size(); ++k)
            {
                const Word& a = words.at(i);
                const Word& b = words.at(k);
                if (a.page != b.page)
                    continue;
                const QRectF common = a.box.intersected(b.box);
                if (common.width() <= 0.5 || common.height() <= 0.25 * qMin(a.box.height(), b.box.height()))
                    continue;
                found << QStringLiteral("page %1: '%2' (%3) over '%4' (%5)")
                             .arg(a.page)
                             .arg(a.text, Describe(a.box), b.text, Describe(b.box));
            }
        }
        return found;
    }

private:
    QString m_pdf;
    QString m_error;

    static QStringList PageRange(int first, int last)
    {
        QStringList range;
        if (first > 0)
            range << QStringLiteral("-f") << QString::number(first);
        if (last > 0)
            range << QStringLiteral("-l") << QString::number(last);
        return range;
    }

    // Whether a dark pixel lies in the box (points) of the page drawn at
    // that resolution.
    static bool HasInk(const QImage& picture, const QRectF& points, int dpi)
    {
        const double scale = dpi / 72.0;
        const QRect pixels =
            QRectF(points.x() * scale, points.y() * scale, points.width() * scale, points.height() * scale)
                .toAlignedRect()
                .intersected(picture.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
            {
                if (qGray(picture.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    static QString Describe(const QRectF& box)
    {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(box.x(), 0, 'f', 1)
            .arg(box.y(), 0, 'f', 1)
            .arg(box.width(), 0, 'f', 1)
            .arg(box.height(), 0, 'f', 1);
    }

    void Fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    QString Run(const QString& tool, const QStringList& arguments)
    {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
        {
            Fail(QStringLiteral("%1 is not installed (poppler-utils; scripts/install-deps.sh installs it)").arg(tool));
            return QString();
        }
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        {
            Fail(QStringLiteral("%1 %2 failed: %3")
                     .arg(tool, arguments.join(QLatin1Char(' ')), QString::fromUtf8(process.readAllStandardError())));
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

} // namespace TestSupport
