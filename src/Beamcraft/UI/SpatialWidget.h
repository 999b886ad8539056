#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;

namespace Beamcraft
{
class BeamcraftCalculator;
class SpatialDiagramWidget;

// The spatial diagram in its frame: the frame line, the distance labels
// above and the level labels on the left; it also paints itself into a
// rectangle of a printer page.
class SpatialWidget : public QWidget
{
    Q_OBJECT

public:
    SpatialWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);
    bool showGrid() const;
    void setShowGrid(bool showGrid);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    QRectF GetScale() const;
    void SetScale(const QRectF& rect);
    double GetNormalizationOffset() const;
    void SetNormalizationOffset(double offset);
    void UpdateDayMode(bool dayMode);
    // Frame, labels and diagram into rect of the painter's device; the
    // pen width is the device's resolution / 150.
    void render(QPainter* painter, const QRectF& rect);
    SpatialDiagramWidget* GetDiagram() const;

public slots:
    void OnDiagramScaleChanged(const QRectF& rect);

signals:
    void OffsetChanged(double offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    SpatialDiagramWidget* m_diagram = nullptr;
    QPointer<BeamcraftCalculator> m_calculator;
    QRectF m_scale;
    double m_gridX = 1.0;
    double m_gridY = 6.0;
    QColor m_frameColor;
    QColor m_labelColor;
};
} // namespace Beamcraft
