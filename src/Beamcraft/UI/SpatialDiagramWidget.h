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

// The spatial target of the optimisation over the distance from the array:
// per listening plane the target level (solid, reflecting planes dashed,
// level-avoidance planes along the bottom), the unprocessed direct sound
// (dotted, shifted to the targets' mean) and the two zone ends. Points are
// in the array's aiming frame: x the distance ahead of the array (m), z
// the level (dB). Computed in the GUI thread. The shown rectangle is the
// scale; zoom, grid and pen are the base's.
class SpatialDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    SpatialDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent = nullptr);

    void SetBeamcraft(BeamcraftCalculator* calculator);
    void UpdateIntrinsicData();
    // Grid steps, normalisation offset and scale from the target points.
    void CalculateLayout(const QList<Point>& points);
    QRectF GetScale() const;
    void SetScale(const QRectF& rect);
    double GetNormalizationOffset() const;
    void SetNormalizationOffset(double offset);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);
    bool GetAutoScale() const;
    void SetAutoScale(bool autoScale);
    void UpdateDayMode(bool dayMode);

    double GetMeanTargetLevel() const;
    double GetMeanUnprocessedLevel() const;
    QVector<QVector<Point>> GetTargetCurves() const;
    QVector<QVector<Point>> GetUnprocessedCurves() const;
    QVector<QColor> GetPlaneColors() const;

public slots:
    void OnSpatialDesireChanged();
    void OnDayModeChanged(bool dayMode);

signals:
    void ScaleChanged(QRectF rect);
    void NormalizationOffsetChanged(double offset);

protected:
    void paintGL() override;

private:
    void DrawGrid();
    void DrawSpatialDesire();
    void DrawSlopeEndPointLines();
    void DrawLegend();
    void ResetPlaneColors();
    // The point in the array's aiming frame, z kept.
    Point ToAimingFrame(const Point& point) const;

    double m_normalizationOffset = 0.0;
    double m_meanTargetLevel = 0.0;
    double m_meanUnprocessedLevel = 0.0;
    QColor m_firstZoneEndColor;
    QColor m_secondZoneEndColor;
    bool m_printMode = false;
    bool m_autoScale = true;
    QPointer<BeamcraftCalculator> m_calculator;
    QVector<QColor> m_planeColors;
    QVector<QVector<Point>> m_targetCurves;
    QVector<QVector<Point>> m_unprocessedCurves;
};
} // namespace Beamcraft
