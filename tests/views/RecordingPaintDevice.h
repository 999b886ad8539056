#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QTextItem>

namespace TestSupport
{

// A paint device of a chosen size and resolution that keeps what is
// painted on it: texts in order, rectangles with the pen width and brush
// colour they were drawn with, and the pixmaps' target rectangles.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Rect
    {
        QRectF rect;
        qreal penWidth = 0.0;
        Qt::PenStyle penStyle = Qt::SolidLine;
        QColor brush;
        Qt::BrushStyle brushStyle = Qt::NoBrush;
    };

    RecordingPaintDevice(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi), m_engine(this)
    {
    }

    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }

    QStringList texts;
    QList<Rect> rects;
    QList<QRectF> pixmaps;
    QList<QPainterPath> paths;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmWidthMM:
            return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM:
            return m_height * 254 / (10 * m_dpi);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(RecordingPaintDevice* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->rects.append({rects[i], m_pen.widthF(), m_pen.style(), m_brush.color(), m_brush.style()});
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
            {
                const QRectF rect(rects[i]);
                drawRects(&rect, 1);
            }
        }
        void drawPath(const QPainterPath& path) override { m_device->paths.append(path); }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override
        {
            m_device->pixmaps.append(target);
        }
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_device->texts.append(item.text()); }
        Type type() const override { return User; }

    private:
        RecordingPaintDevice* m_device;
        QPen m_pen;
        QBrush m_brush;
    };

    int m_width;
    int m_height;
    int m_dpi;
    Engine m_engine;
};

} // namespace TestSupport
