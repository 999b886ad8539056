#pragma once

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QHeaderView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QVector>
#include <QWidget>

namespace TestSupport
{
// A text a widget painted: the run of text as the painter laid it out,
// its box (the advance from its start, the capitals' height above the
// baseline) in the widget's pixels, and the clip it was painted under
// (empty when nothing clipped it).
struct PaintedText
{
    QString text;
    QRectF box;
    QRectF clip;
};

namespace PaintedTextsDetail
{
// Takes down the texts painted on it and nothing else.
class Engine : public QPaintEngine
{
public:
    Engine() : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures)) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    // The painter hands its clip over in the coordinates of the transform
    // at that moment, which it hands over first.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyClipEnabled)
            m_clipped = state.isClipEnabled();
        if (state.state() & (DirtyClipRegion | DirtyClipPath))
        {
            const QRectF given = state.state() & DirtyClipRegion ? QRectF(state.clipRegion().boundingRect())
                                                                 : state.clipPath().boundingRect();
            const QRectF mapped = m_transform.mapRect(given);
            switch (state.clipOperation())
            {
            case Qt::NoClip:
                m_clipped = false;
                break;
            case Qt::IntersectClip:
                m_clip = m_clipped ? (m_clip & mapped) : mapped;
                m_clipped = true;
                break;
            default:
                m_clip = mapped;
                m_clipped = true;
                break;
            }
        }
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        if (item.text().trimmed().isEmpty())
            return;
        const qreal capitals = QFontMetricsF(item.font()).capHeight();
        const QRectF box(at.x(), at.y() - capitals, item.width(), capitals);
        texts.append({item.text(), m_transform.mapRect(box), m_clipped ? m_clip : QRectF()});
    }

    QVector<PaintedText> texts;

private:
    QTransform m_transform;
    QRectF m_clip;
    bool m_clipped = false;
};

// A device of the widget's size and resolution, so that the painter lays
// the texts out as it does on the widget's screen.
class Device : public QPaintDevice
{
public:
    explicit Device(const QWidget* widget) : m_widget(widget) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    mutable Engine m_engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The widget's own metric is protected.
        struct Metrics : QWidget
        {
            static int Of(const QWidget* widget, PaintDeviceMetric metric)
            {
                return (widget->*(&Metrics::metric))(metric);
            }
        };
        if (metric == PdmDevicePixelRatio)
            return 1;
        if (metric == PdmDevicePixelRatioScaled)
            return int(QPaintDevice::devicePixelRatioFScale());
        return Metrics::Of(m_widget, metric);
    }

private:
    const QWidget* m_widget;
};
} // namespace PaintedTextsDetail

// The texts the widget paints itself (its children left out), as its
// paint lays them out at its size.
inline QVector<PaintedText> TextsPaintedBy(QWidget* widget)
{
    PaintedTextsDetail::Device device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return device.m_engine.texts;
}

// The room the widget's texts show in: the widget, but where the widget
// is the viewport of a scroll area that can scroll, the text past that edge
// is reached by scrolling (a header scrolls with its table).
inline QRectF RoomOfTexts(const QWidget* widget)
{
    constexpr qreal Unbounded = 1e9;
    QRectF room(QPointF(0, 0), QSizeF(widget->size()));
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    if (!area || area->viewport() != widget)
        return room;
    bool sideways = area->horizontalScrollBar()->maximum() > 0;
    bool down = area->verticalScrollBar()->maximum() > 0;
    if (const auto* header = qobject_cast<const QHeaderView*>(area))
    {
        if (const auto* table = qobject_cast<const QAbstractScrollArea*>(header->parentWidget()))
        {
            if (header->orientation() == Qt::Horizontal)
                sideways = sideways || table->horizontalScrollBar()->maximum() > 0;
            else
                down = down || table->verticalScrollBar()->maximum() > 0;
        }
    }
    if (sideways)
        room.adjust(-Unbounded, 0, Unbounded, 0);
    if (down)
        room.adjust(0, -Unbounded, 0, Unbounded);
    return room;
}

// What of the texts the widget paints itself shows cut: a text past the
// widget's edges, or past the clip it was painted under (its own text
// rectangle, when the painter was given one too small for it). Half a
// pixel is rounding.
inline QStringList CutTexts(QWidget* widget, const QString& where)
{
    constexpr qreal Rounding = 0.5;
    const auto inside = [](const QRectF& box, const QRectF& room) {
        return box.left() >= room.left() - Rounding && box.right() <= room.right() + Rounding
            && box.top() >= room.top() - Rounding && box.bottom() <= room.bottom() + Rounding;
    };
    const auto text = [](const QRectF& rect) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x(), 0, 'f', 1)
            .arg(rect.y(), 0, 'f', 1)
            .arg(rect.width(), 0, 'f', 1)
            .arg(rect.height(), 0, 'f', 1);
    };
    QStringList cut;
    const QRectF widgetRect(QPointF(0, 0), QSizeF(widget->size()));
    const QRectF edges = RoomOfTexts(widget);
    for (const PaintedText& painted : TextsPaintedBy(widget))
    {
        // A clip at a scrolled edge cuts what scrolling shows.
        QRectF clip = painted.clip;
        if (!clip.isNull())
        {
            if (edges.left() < widgetRect.left() && clip.left() <= widgetRect.left() + Rounding)
                clip.setLeft(edges.left());
            if (edges.right() > widgetRect.right() && clip.right() >= widgetRect.right() - Rounding)
                clip.setRight(edges.right());
            if (edges.top() < widgetRect.top() && clip.top() <= widgetRect.top() + Rounding)
                clip.setTop(edges.top());
            if (edges.bottom() > widgetRect.bottom() && clip.bottom() >= widgetRect.bottom() - Rounding)
                clip.setBottom(edges.bottom());
        }
        QString fault;
        if (!inside(painted.box, edges))
            fault = QStringLiteral("past the widget's edges (%1)").arg(text(widgetRect));
        else if (!clip.isNull() && !inside(painted.box, clip))
            fault = QStringLiteral("past its clip (%1)").arg(text(painted.clip));
        if (!fault.isEmpty())
            cut << QStringLiteral("%1: %2 (%3) paints \"%4\" at %5, %6")
                       .arg(where, widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                           painted.text, text(painted.box), fault);
    }
    return cut;
}
// Whether the widget's texts are the program's own painting: one of its
// own widgets, or the viewport one of its views or a graphics scene paints
// on. Whether Qt's own widgets (a label, a button) get the room their texts
// ask for is the layouts' matter.
inline bool PaintsItsOwnTexts(const QWidget* widget)
{
    const auto own = [](const QObject* object) {
        return object && !QByteArray(object->metaObject()->className()).startsWith('Q');
    };
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    if (area && area->viewport() == widget)
        return own(area) || qobject_cast<const QGraphicsView*>(area) != nullptr;
    return own(widget);
}

// CutTexts of root and every widget under it that shows and paints its own
// texts; adds the count of those texts to *painted.
inline QStringList CutTextsUnder(QWidget* root, const QString& where, int* painted = nullptr)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList cut;
    for (QWidget* widget : widgets)
    {
        if (!widget->isVisible() || widget->size().isEmpty() || !PaintsItsOwnTexts(widget))
            continue;
        if (painted)
            *painted += TextsPaintedBy(widget).size();
        cut << CutTexts(widget, where);
    }
    return cut;
}
} // namespace TestSupport
