#pragma once

#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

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
class AimingViewDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    AimingViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~AimingViewDiagramWidget() override;

    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }
    void SetGridX(double step);
    void SetGridY(double step);
    void SetPenWidth(int width);
    int GetPenWidth() const { return m_penWidth; }

    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    bool PrintMode() const;
    void SetPrintMode(bool printMode);
    bool ShowGrid() const;
    void SetShowGrid(bool show);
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void DrawGrid();
    void DrawPlanes(const QSharedPointer<MainArrayController>& mainArray);
    void DrawArray(const QSharedPointer<MainArrayController>& mainArray);
    void DrawPlanes(Loudspeaker* loudspeaker);
    void DrawLoudspeaker(Loudspeaker* loudspeaker);
    void DrawSection(const QList<Point>& outline, double listenerHeight, const QColor& planeColor,
        const Point& testPoint, float testPointSize);
    bool IsDayMode() const;

    ApplicationExtended_Interface* m_application;
    double m_rotationX = 0.0;
    double m_rotationY = 0.0;
    double m_rotationZ = 0.0;
    double m_zoom = 1.0;
    QRectF m_rect;
    bool m_enableAimingAngle = true;
    bool m_showPhaseResponseTestPoint = false;
    bool m_showArrays = true;
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    QColor m_backgroundColor;
    QColor m_markerColor;
    bool m_printMode = false;
    bool m_showGrid = true;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    int m_penWidth = 1;
    QList<QList<Point>> m_loudspeakerSections;
};
