#include "Application/UI/PrintPreviewDialog.h"

#include "Utility/UI/OpenGLWidget.h"
#include "Utility/UI/UiUtilities.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStyleOptionGraphicsItem>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The picture with each block of samples x samples pixels made one, their
// mean. On this thread: Qt's smooth scaling of a large picture hands its
// rows to the global pool, which a calculation may hold. The channels are
// summed two to a word (red and blue, alpha and green), each in 16 bits,
// which hold the sum of up to 256 samples of 255.
QImage AveragedDown(const QImage& fine, int samples)
{
    const QImage source = fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage coarse(source.width() / samples, source.height() / samples, QImage::Format_ARGB32_Premultiplied);
    const quint32 count = quint32(samples * samples);
    constexpr quint32 Lanes = 0x00FF00FFu;
    std::vector<const QRgb*> lines(size_t(samples), nullptr);
    for (int y = 0; y < coarse.height(); ++y)
    {
        for (int dy = 0; dy < samples; ++dy)
            lines[size_t(dy)] = reinterpret_cast<const QRgb*>(source.constScanLine(y * samples + dy));
        auto* out = reinterpret_cast<QRgb*>(coarse.scanLine(y));
        for (int x = 0; x < coarse.width(); ++x)
        {
            quint32 redBlue = 0;
            quint32 alphaGreen = 0;
            for (const QRgb* line : lines)
            {
                const QRgb* block = line + x * samples;
                for (int dx = 0; dx < samples; ++dx)
                {
                    redBlue += block[dx] & Lanes;
                    alphaGreen += (block[dx] >> 8) & Lanes;
                }
            }
            const quint32 blue = (redBlue & 0xFFFFu) / count;
            const quint32 red = (redBlue >> 16) / count;
            const quint32 green = (alphaGreen & 0xFFFFu) / count;
            const quint32 alpha = (alphaGreen >> 16) / count;
            out[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    return coarse;
}

// A page of the preview shown as its printout's picture looks at that size:
// each screen pixel the mean of the page under it. The page's diagrams are
// pictures of the preview's resolution (OpenGLWidget::PreviewDotsPerInch);
// shown smaller, Qt samples such a picture at a few points per screen
// pixel, so that a printout's thin grey grid came out as black dashes or
// not at all and small text as smudges. Drawn at a multiple of the shown
// size instead, the page is averaged down to it; the picture is kept while
// the zoom stays.
class AveragedPage : public QGraphicsEffect
{
public:
    // dotsPerInch: the printer's, whose pixels the page's scene holds.
    AveragedPage(QGraphicsItem* page, int dotsPerInch) : m_page(page), m_dotsPerInch(dotsPerInch) {}

protected:
    void draw(QPainter* painter) override
    {
        const QTransform world = painter->worldTransform();
        const double scale = std::hypot(world.m11(), world.m12());
        const double shownDotsPerInch = scale * m_dotsPerInch;
        constexpr int MostSamples = 4;
        const int samples = shownDotsPerInch > 0.0
            ? std::min(MostSamples, int(std::ceil(OpenGLWidget::PreviewDotsPerInch / shownDotsPerInch - 1e-9)))
            : 1;
        if (samples <= 1 || world.isRotating())
        {
            drawSource(painter);
            return;
        }
        const QRectF bounds = m_page->boundingRect();
        const QRectF shown = world.mapRect(bounds);
        const QPoint at(int(std::floor(shown.left())), int(std::floor(shown.top())));
        if (m_picture.isNull() || m_scale != scale)
        {
            const QSize size(int(std::ceil(shown.right())) - at.x(), int(std::ceil(shown.bottom())) - at.y());
            QImage fine(size * samples, QImage::Format_ARGB32_Premultiplied);
            fine.fill(Qt::transparent);
            {
                QPainter finePainter(&fine);
                finePainter.setRenderHints(painter->renderHints());
                finePainter.scale(samples, samples);
                finePainter.translate(-at);
                finePainter.setWorldTransform(world, true);
                QStyleOptionGraphicsItem option;
                option.exposedRect = bounds;
                m_page->paint(&finePainter, &option, nullptr);
            }
            m_picture = AveragedDown(fine, samples);
            m_scale = scale;
        }
        painter->save();
        painter->resetTransform();
        painter->drawImage(at, m_picture);
        painter->restore();
    }

private:
    QGraphicsItem* m_page;
    int m_dotsPerInch;
    QImage m_picture;
    double m_scale = 0.0;
};

// Each page of the preview's scene averaged (AveragedPage), after each
// generation of its pages.
void AveragePages(QPrintPreviewWidget* preview, QPrinter* printer)
{
    auto* view = preview->findChild<QGraphicsView*>();
    if (!view || !view->scene() || !printer)
        return;
    for (QGraphicsItem* item : view->scene()->items())
    {
        if (!item->graphicsEffect())
            item->setGraphicsEffect(new AveragedPage(item, printer->resolution()));
    }
}

// Puts the stops `moved`, in their order, just before `stop` in the focus
// chain, after the stop that came before it (Qt takes an order only from
// a control that takes the focus).
void PlaceBefore(QWidget* stop, const QList<QWidget*>& moved)
{
    QWidget* before = stop->previousInFocusChain();
    while (before != stop && !moved.contains(before) && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    if (before == stop || moved.contains(before))
        return;
    for (QWidget* each : moved)
    {
        QWidget::setTabOrder(before, each);
        before = each;
    }
}

// The children of `within` by their names, those it has.
QList<QWidget*> Named(const QWidget* within, std::initializer_list<const char*> names)
{
    QList<QWidget*> found;
    for (const char* name : names)
    {
        if (auto* widget = within->findChild<QWidget*>(QLatin1String(name)))
            found << widget;
    }
    return found;
}

// Qt's print dialogs in reading order, where Qt's own order reads otherwise.
void PutInReadingOrder(QWidget* dialog)
{
    for (QWidget* part : dialog->findChildren<QWidget*>())
    {
        // The page settings (the page setup, the printer properties' Page
        // tab): the unit above the paper came after the paper size.
        if (part->inherits("QPageSetupWidget"))
        {
            const QList<QWidget*> unit = Named(part, {"unitCombo"});
            const QList<QWidget*> size = Named(part, {"pageSizeCombo"});
            if (!unit.isEmpty() && !size.isEmpty())
                PlaceBefore(size.first(), unit);
        }
        // The printer properties' job options: Qt makes their tab after the
        // dialog's buttons, so its fields came after OK and Cancel, and the
        // banner at the end before the one at the start. They follow the
        // tab bar, as the other tabs' fields do.
        auto* tabs = part->inherits("QCupsJobWidget") ? part->parentWidget() : nullptr;
        while (tabs && !qobject_cast<QTabWidget*>(tabs))
            tabs = tabs->parentWidget();
        if (tabs)
        {
            QWidget* previous = static_cast<QTabWidget*>(tabs)->tabBar();
            for (QWidget* field : Named(part,
                     {"jobHoldComboBox", "jobHoldTimeEdit", "jobBillingLineEdit", "jobPrioritySpinBox",
                         "startBannerPageCombo", "endBannerPageCombo"}))
            {
                QWidget::setTabOrder(previous, field);
                previous = field;
            }
        }
    }
    // The print dialog's options: the two-sided printing on the left came
    // after the colour mode to its right.
    const QList<QWidget*> colour = Named(dialog, {"color"});
    const QList<QWidget*> sides = Named(dialog, {"noDuplex", "duplexLong", "duplexShort"});
    if (!colour.isEmpty() && !sides.isEmpty())
        PlaceBefore(colour.first(), sides);
}

// Watches a dialog and each dialog it opens, once polished (Qt makes them
// as they are asked for): each walks as it reads.
class InReadingOrder : public QObject
{
public:
    static void Install(QWidget* dialog)
    {
        PutInReadingOrder(dialog);
        dialog->installEventFilter(new InReadingOrder(dialog));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
        if (!child || child->property("inReadingOrder").toBool())
            return false;
        child->setProperty("inReadingOrder", true);
        Install(child);
        return false;
    }

private:
    using QObject::QObject;
};
} // namespace

TrevaloPrintDialog::TrevaloPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    InReadingOrder::Install(this);
}

TrevaloPrintDialog::~TrevaloPrintDialog() = default;

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags)
    : QPrintPreviewDialog(printer, parent, flags)
{
    // Its page setup and its print dialog.
    InReadingOrder::Install(this);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Macintosh")))
    {
        // The dialog owns its style, which lives as long as the dialog uses it.
        style->setParent(this);
        setStyle(style);
    }
    // The preview is one stop, its view of the pages: the preview itself,
    // which holds the view and starts with the focus, took it too and showed
    // nothing of it.
    if (auto* preview = findChild<QPrintPreviewWidget*>())
    {
        if (auto* pages = preview->findChild<QGraphicsView*>())
            preview->setFocusProxy(pages);
        connect(preview, &QPrintPreviewWidget::previewChanged, this,
            [preview, printer] { AveragePages(preview, printer); });
    }
    // Qt's tool bar takes no focus: its buttons are reached by Tab too, and
    // its extension (where it holds the buttons it has no room for) after
    // them, at its right end.
    for (QToolBar* bar : findChildren<QToolBar*>())
    {
        QToolButton* last = nullptr;
        for (QToolButton* button : bar->findChildren<QToolButton*>())
        {
            if (!button->defaultAction())
                continue;
            last = button;
            button->setFocusPolicy(Qt::TabFocus);
        }
        UiUtilities::ReachToolBarExtensionAfter(bar, last);
    }
    for (QComboBox* box : findChildren<QComboBox*>())
    {
        if (box->isEditable())
        {
            m_zoom = box;
            box->installEventFilter(this);
        }
    }
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

bool PrintPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands its focus-out to its field, whose end of editing Qt
    // takes as a typed zoom: unedited, the zoom (a fit among them) stays.
    if (watched == m_zoom && event->type() == QEvent::FocusOut && m_zoom->lineEdit()
        && !m_zoom->lineEdit()->isModified())
    {
        const QSignalBlocker quiet(m_zoom->lineEdit());
        static_cast<QObject*>(m_zoom)->event(event);
        return true;
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}
