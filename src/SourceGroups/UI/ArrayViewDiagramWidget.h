#pragma once

#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class RiggingHardware;

// The mechanics of the selected main array: the outline of every element
// of its rigging list, the pick points of its top frame, the plumb line
// through its centre of gravity and, in compression mode, the compression
// chain and the grab link. A vertically mounted array is seen from the side
// in its aiming plane (x the distance along the aiming direction, z the
// height), a horizontally mounted one from above, in metres.
class ArrayViewDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    ArrayViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~ArrayViewDiagramWidget() override;

    void SetDiagramColors(bool dayMode);
    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }
    void SetGridX(double step);
    void SetGridY(double step);
    void SetPenWidth(int width);
    int GetPenWidth() const { return m_penWidth; }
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
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& color);
    QColor GetGrabLinkColor() const;
    void SetGrabLinkColor(const QColor& color);

    // The array transform of the drawing, for the layout as well: a
    // vertically mounted array's point as (distance along the aiming
    // direction, height), a horizontally mounted one's as seen from above.
    static QPointF MapToDiagram(const MainArrayController& mainArray, const Point& point);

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
    void DrawArray(QSharedPointer<MainArrayController>& mainArray);
    void DrawPickpoints(QSharedPointer<MainArrayController>& mainArray);
    void DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray);
    void DrawGrabLink(QSharedPointer<MainArrayController>& mainArray);
    void DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom);
    QList<Point> GetSplayPoints(QSharedPointer<QObject> object);
    void DrawSplayPoints(QList<Point>& points, bool compressionMode);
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
    QColor m_selectionColor;
    QColor m_grabLinkColor;
    bool m_showGrid = true;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    int m_penWidth = 1;
    bool m_compressedModeSetup = false;
};
