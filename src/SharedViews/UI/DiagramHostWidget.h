#pragma once

#include "SharedViews/UI/DiagramFrame.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;
class DiagramWidget;
class QPainter;

// The host frame of a diagram: places the diagram widget inside a
// one-pixel frame, draws the scales around it, lays the shown data
// rectangle out and prints the pair. A relayout runs CalculateLayout, hands
// the rectangle and grid steps to the diagram, repaints the diagram, tells
// the subclass (RelaidOut) and repaints the host. A diagram that lays
// itself out by its data (Layout::ByDiagram) keeps its rectangle and grid
// steps: the host takes them for its scales instead.
class DiagramHostWidget : public QWidget
{
    Q_OBJECT

public:
    QColor DiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor DiagramFrameColor() const;
    // The frame's pen; the rigging views draw their outlines in it too.
    void SetDiagramFrameColor(const QColor& color);
    QColor ScaleColor() const;
    void SetScaleColor(const QColor& color);
    bool ShowGrid() const;
    void SetShowGrid(bool show);

    void SetDiagramColors(bool dayMode);
    virtual void CalculateLayout() = 0;

    QRectF GetRect() const { return m_rect; }
    double GetGridX() const { return m_gridX; }
    double GetGridY() const { return m_gridY; }

    void render(QPainter* painter, const QRectF& target);
    // How often this host laid its diagram out, for a test.
    int LayoutCount() const { return m_layouts; }

public slots:
    virtual void OnDayModeChanged(bool dayMode);

protected:
    // margins: the pixels left free of the host's width and height on
    // the left, top, right and bottom.
    DiagramHostWidget(ApplicationExtended_Interface* application, QWidget* parent, const QMargins& margins);

    enum class Layout
    {
        ByHost,
        ByDiagram,
    };
    // Set by the subclass's constructor, which creates the diagram.
    void SetDiagram(DiagramWidget* diagram, Layout layout = Layout::ByHost);
    // The pixels left free around the diagram from the next resize on.
    void SetMargins(const QMargins& margins);
    // Lays the diagram out; in the turn of a project's reset, once in the
    // turn after it however often it was asked for (each view of the reset
    // asks, and a layout reads every listening plane of the venue).
    void Relayout();
    // Hands the current rectangle and grid steps to the diagram (or takes
    // them from a diagram that lays itself out) and repaints it, then
    // RelaidOut; no layout and no repaint of the host.
    void HandOnLayout();
    virtual void RelaidOut() {}
    virtual DiagramFrame::Scales MakeScales() const = 0;
    // The scales with the host's colours, rectangle and units filled in.
    DiagramFrame::Scales BaseScales() const;
    virtual void OnDiagramForegroundChanged(const QColor& color);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ApplicationExtended_Interface* m_application;
    QRectF m_rect{0.0, 0.0, 0.0, 0.0};
    QColor m_frameColor;
    QColor m_scaleColor;
    double m_gridX = 1.0;
    double m_gridY = 1.0;

private:
    void OnApplicationReset();
    void LayOut();

    DiagramWidget* m_diagramWidget = nullptr;
    QMargins m_margins;
    Layout m_layout = Layout::ByHost;
    bool m_layoutHeld = false;
    bool m_layoutPending = false;
    int m_layouts = 0;
};
