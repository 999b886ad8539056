#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>
#include <QMargins>

class ApplicationExtended_Interface;
class ArrivalTimesViewDiagramWidget;

// The frame of the arrival-times diagram: places it, draws a one-pixel
// line around it, the time labels above and the level labels to its left,
// and prints the whole. The diagram lays its scale out by its data. GUI
// thread only.
class ArrivalTimesViewWidget : public DiagramHostWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ ScaleColor WRITE SetScaleColor)

public:
    ArrivalTimesViewWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void CalculateLayout() override {}

    ArrivalTimesViewDiagramWidget* GetDiagram() const { return m_diagram; }

protected:
    // The scales of the printout; the screen's are painted here.
    DiagramFrame::Scales MakeScales() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString LevelLabel(double level) const;
    // The room the labels take around the diagram: the widest level
    // label left of it, half the last time label (centred on the right
    // edge, "10390ms" with a delay at its most) right of it.
    QMargins FittedMargins() const;

    QMargins m_fittedMargins;

    ArrivalTimesViewDiagramWidget* m_diagram = nullptr;
};
