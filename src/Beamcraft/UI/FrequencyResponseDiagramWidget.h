#pragma once

#include "Utility/Data/Point.h"
#include "SharedViews/UI/DiagramWidget.h"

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
// after the calculator reports a change. The shown rectangle is the
// scale; zoom, grid and pen are the base's.
class FrequencyResponseDiagramWidget : public DiagramWidget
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
    void paintGL() override;

private:
    void DrawGrid();
    void DrawFrequencyResponse();
    void DrawLegend();

    double m_offset = 0.0;
    bool m_dataInvalid = true;
    bool m_autoScale = true;
    bool m_filtered = false;
    bool m_drawLegend = false;
    QPointer<BeamcraftCalculator> m_calculator;
    QList<double> m_gridFrequencies;
    QVector<QColor> m_curveColors;
    QVector<QVector<Point>> m_curves;
};
} // namespace Beamcraft
