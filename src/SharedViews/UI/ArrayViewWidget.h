#pragma once

#include "SharedViews/UI/RiggingViewHost.h"

#include <QColor>

class ApplicationExtended_Interface;
class ArrayViewDiagramWidget;

// The host of the array view: frames the diagram of the selected main
// array, fits the shown rectangle to its rigging outlines and prints the
// pair. It follows the selection of source groups by itself.
class ArrayViewWidget : public RiggingViewHost
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor PickpointColor READ PickpointColor WRITE SetPickpointColor)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE SetSelectionColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    ArrayViewWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~ArrayViewWidget() override;

    void CalculateLayout() override;
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& color);

    ArrayViewDiagramWidget* GetDiagram() const { return m_diagram; }

private:
    ArrayViewDiagramWidget* m_diagram;
};
