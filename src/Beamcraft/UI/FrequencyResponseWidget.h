#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

class ApplicationExtended_Interface;

namespace Beamcraft
{
class BeamcraftCalculator;
class FrequencyResponseDiagramWidget;

// A frequency-response diagram in its frame: the frame line, the
// frequency labels below and the level labels on the left. The diagram
// lays its scale out by its data.
class FrequencyResponseWidget : public DiagramHostWidget
{
    Q_OBJECT

public:
    FrequencyResponseWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    bool GetFiltered() const;
    void SetFiltered(bool filtered);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    void SetDrawLegend(bool drawLegend);
    double GetOffset() const;
    void UpdateDiagram();
    void CalculateLayout() override {}
    FrequencyResponseDiagramWidget* GetDiagram() const;

public slots:
    void OnScaleChanged(const QRectF& rect);
    void OnOffsetChanged(double offset);
    void OnDiagramScaleChanged(const QRectF& rect);
    void OnSpectralDesireChanged();
    void Update();

signals:
    void ScaleChanged(QRectF rect);
    void OffsetChanged(double offset);

protected:
    // The scales of the printout; the screen's are painted here.
    DiagramFrame::Scales MakeScales() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    FrequencyResponseDiagramWidget* m_diagram = nullptr;
    QPointer<BeamcraftCalculator> m_calculator;
};
} // namespace Beamcraft
