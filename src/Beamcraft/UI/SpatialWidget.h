#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

class ApplicationExtended_Interface;

namespace Beamcraft
{
class BeamcraftCalculator;
class SpatialDiagramWidget;

// The spatial diagram in its frame: the frame line, the distance labels
// above and the level labels on the left, on screen and in the base's
// print. The diagram lays its scale and grid out by its data.
class SpatialWidget : public DiagramHostWidget
{
    Q_OBJECT

public:
    SpatialWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    QRectF GetScale() const;
    void SetScale(const QRectF& rect);
    double GetNormalizationOffset() const;
    void SetNormalizationOffset(double offset);
    void CalculateLayout() override {}
    SpatialDiagramWidget* GetDiagram() const;

public slots:
    void OnDiagramScaleChanged(const QRectF& rect);

signals:
    void OffsetChanged(double offset);

protected:
    DiagramFrame::Scales MakeScales() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    SpatialDiagramWidget* m_diagram = nullptr;
    QPointer<BeamcraftCalculator> m_calculator;
};
} // namespace Beamcraft
