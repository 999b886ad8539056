#pragma once

#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QVector>

class ApplicationExtended_Interface;

namespace Beamcraft
{
class BeamcraftCalculator;

// The frequency responses of the optimisation at about 30 of its listening
// points, without or with the computed filters. The horizontal axis is
// log10 of the frequency in Hz, the vertical the level in dB plus the
// offset. The curves are computed in the GUI thread at the first paint
// after the calculator reports a change.
class FrequencyResponseDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    FrequencyResponseDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    // x and width in log10 units, y and height in dB.
    QRectF GetScale() const;
    void SetScale(const QRectF& rect);
    double GetOffset() const;
    void SetOffset(double offset);
    bool GetFiltered() const;
    void SetFiltered(bool filtered);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    void SetDrawLegend(bool drawLegend);
    bool GetShowGrid() const;
    void SetShowGrid(bool showGrid);
    void SetGridX(double step);
    void SetGridY(double step);
    void SetPenWidth(int width);
    void Invalidate();
    void UpdateDayMode(bool dayMode);

    // The curves as the last data calculation left them (x = log10 of the
    // frequency, z = level in dB).
    QVector<QVector<Point>> GetCurves() const;
    QVector<QColor> GetCurveColors() const;
    // Recomputes the curves now, as the next paint would.
    void CalculateData();

public slots:
    void OnDataInvalid();
    void OnDayModeChanged(bool dayMode);

signals:
    void ScaleChanged(QRectF rect);
    void OffsetChanged(double offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void DrawGrid();
    void DrawFrequencyResponse();
    void DrawLegend();
    bool IsDayMode() const;

    ApplicationExtended_Interface* m_application = nullptr;
    double m_gridX = 1.0;
    double m_gridY = 6.0;
    double m_zoom = 1.0;
    double m_offset = 0.0;
    QRectF m_scale;
    QColor m_background;
    bool m_dataInvalid = true;
    bool m_autoScale = true;
    bool m_showGrid = true;
    bool m_filtered = false;
    bool m_drawLegend = false;
    int m_penWidth = 1;
    QPointer<BeamcraftCalculator> m_calculator;
    QList<double> m_gridFrequencies;
    QVector<QColor> m_curveColors;
    QVector<QVector<Point>> m_curves;
};
} // namespace Beamcraft
