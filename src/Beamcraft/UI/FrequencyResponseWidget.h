#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;

namespace Beamcraft
{
class BeamcraftCalculator;
class FrequencyResponseDiagramWidget;

// A frequency-response diagram in its frame: the frame line, the
// frequency labels below and the level labels on the left.
class FrequencyResponseWidget : public QWidget
{
    Q_OBJECT

public:
    FrequencyResponseWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    bool GetFiltered() const;
    void SetFiltered(bool filtered);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    bool GetShowGrid() const;
    void SetShowGrid(bool showGrid);
    void SetDrawLegend(bool drawLegend);
    double GetOffset() const;
    void UpdateDiagram();
    void UpdateDayMode(bool dayMode);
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    FrequencyResponseDiagramWidget* m_diagram = nullptr;
    QPointer<BeamcraftCalculator> m_calculator;
    QRectF m_scale;
    QColor m_frameColor;
    QColor m_labelColor;
};
} // namespace Beamcraft
