#pragma once

#include "SharedViews/UI/DiagramWidget.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;

// The side view of how a main array or one cabinet is aimed at the venue,
// in aiming coordinates (x along the horizontal aiming direction, z the
// height, metres): the listening planes cut by the aiming plane with the
// listeners' ear height, the cabinets' outlines and beams, and on request
// the phase-response test point. Its host chooses the data rectangle.
class AimingViewDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    AimingViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~AimingViewDiagramWidget() override;

    // Repaints with the new colour.
    void SetBackgroundColor(const QColor& color);
    bool PrintMode() const;
    void SetPrintMode(bool printMode);
    void SetDiagramColors(bool dayMode);

    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker);
    void EnableAimingAngle(bool enable);
    void ShowPhaseResponseTestPoint(bool show);
    void ShowArrays(bool show);
    void UpdateLoudspeaker();

signals:
    // A click position in diagram coordinates (horizontal, height).
    void mousePressed(const QPointF& point);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnGeometryChanged();
    void OnRoomSettingsChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintGL() override;

private:
    void DrawGrid();
    void DrawPlanes(const QSharedPointer<MainArrayController>& mainArray);
    void DrawArray(const QSharedPointer<MainArrayController>& mainArray);
    void DrawPlanes(Loudspeaker* loudspeaker);
    void DrawLoudspeaker(Loudspeaker* loudspeaker);
    void DrawSection(const QList<Point>& outline, double listenerHeight, const QColor& planeColor,
        const Point& testPoint, float testPointSize);

    bool m_enableAimingAngle = true;
    bool m_showPhaseResponseTestPoint = false;
    bool m_showArrays = true;
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    QColor m_markerColor;
    bool m_printMode = false;
    QList<QList<Point>> m_loudspeakerSections;
};
