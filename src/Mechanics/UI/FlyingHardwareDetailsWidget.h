#pragma once

#include "SharedViews/UI/RiggingViewHost.h"

#include <QColor>

class ApplicationExtended_Interface;
class FlyingHardwareDetailsDiagramWidget;

// The host of the flying-hardware details: frames the close-up of the
// element that carries the selected main array, fits the shown rectangle
// to that element (or to the mounted cabinet) and prints the pair.
class FlyingHardwareDetailsWidget : public RiggingViewHost
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor PickpointColor READ PickpointColor WRITE SetPickpointColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    FlyingHardwareDetailsWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~FlyingHardwareDetailsWidget() override;

    void CalculateLayout() override;

    FlyingHardwareDetailsDiagramWidget* GetDiagram() const { return m_diagram; }

private:
    FlyingHardwareDetailsDiagramWidget* m_diagram;
};
