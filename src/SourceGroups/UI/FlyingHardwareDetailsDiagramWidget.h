#pragma once

#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class RiggingHardware;

// A close-up of the rigging element that carries the selected main array,
// always in side view in its aiming plane (x the distance along the aiming
// direction, z the height, metres): the element with its pick-point holes,
// the flying frame's pick points, the cabinet mounted to the element, the
// centre-of-gravity line and, in compression mode, chain and grab link.
class FlyingHardwareDetailsDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    FlyingHardwareDetailsDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~FlyingHardwareDetailsDiagramWidget() override;

    void SetDiagramColors(bool dayMode);
    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }
    void SetGridX(double step);
    void SetGridY(double step);
    void SetPenWidth(int width);
    void SetShowGrid(bool show);
    bool ShowGrid() const;
    void SetCompressedModeSetup(bool on);
    bool GetCompressedModeSetup() const;

    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    QColor ForegroundColor() const;
    void SetForegroundColor(const QColor& color);
    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);
    QColor CenterOfGravityColor() const;
    void SetCenterOfGravityColor(const QColor& color);
    QColor GetGrabLinkColor() const;
    void SetGrabLinkColor(const QColor& color);
    QColor GetLoudspeakerColor() const;
    void SetLoudspeakerColor(const QColor& color);

    // The element the view is about; usedWhenStacked tells for a stacked
    // array whether its arrangement really holds it (callers set it false
    // first).
    RiggingHardware* FindRelevantRiggingHardware(
        QSharedPointer<MainArrayController>& mainArray, bool stacked, bool& usedWhenStacked) const;
    Loudspeaker* GetLoudspeakerMountedToRiggingHardware(QSharedPointer<MainArrayController> mainArray);

public slots:
    void OnDayModeChanged(bool dayMode);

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
    void DrawArray(QSharedPointer<MainArrayController>& mainArray, bool stacked);
    void DrawRiggingHardware(QSharedPointer<MainArrayController>& mainArray, bool stacked);
    void DrawLoudspeaker(QSharedPointer<MainArrayController>& mainArray);
    void DrawPickpoints(QSharedPointer<MainArrayController>& mainArray);
    void DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray);
    void DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom);
    void DrawGrabLink(QSharedPointer<MainArrayController>& mainArray);
    void DrawFlyingHardwarePoints(QList<Point> points);
    void DrawFlyingHardwarePinHoles(RiggingHardware* hardware, bool stacked);
    void ApplyArrayTransform(const MainArrayController& mainArray);

    ApplicationExtended_Interface* m_application;
    double m_rotationX = 0.0;
    double m_rotationY = 0.0;
    double m_rotationZ = 0.0;
    double m_zoom = 1.0;
    QRectF m_rect{0.0, 0.0, 0.0, 0.0};
    QColor m_backgroundColor;
    QColor m_foregroundColor;
    QColor m_pickpointColor;
    QColor m_centerOfGravityColor;
    QColor m_grabLinkColor;
    QColor m_loudspeakerColor;
    bool m_showGrid = true;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    int m_penWidth = 1;
    bool m_compressedModeSetup = false;
};
