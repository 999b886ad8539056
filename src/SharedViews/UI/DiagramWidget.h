#pragma once

#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QRectF>

class ApplicationExtended_Interface;
class ViewCalculation;

// The base of the two-dimensional OpenGL diagrams: the camera's rotations
// and zoom (only a double click resets them), the shown data rectangle and
// grid steps its host hands in (metres, or dB on a level axis), the
// background and the base line width. Press and move do nothing and wheel
// events go on to the parent. GUI thread only.
class DiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }
    void SetGridX(double step);
    void SetGridY(double step);
    double GetGridX() const { return m_gridX; }
    double GetGridY() const { return m_gridY; }
    // Line width in pixels; printouts set the printer's pen width.
    void SetPenWidth(int width);
    int GetPenWidth() const { return m_penWidth; }
    bool ShowGrid() const;
    void SetShowGrid(bool show);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);

    // The camera's zoom and rotations (degrees), which a double click
    // resets.
    struct Camera
    {
        double zoom = 1.0;
        double rotationX = 0.0;
        double rotationY = 0.0;
        double rotationZ = 0.0;
    };
    Camera GetCamera() const;
    void SetCamera(const Camera& camera);

protected:
    // depthTest: the layers are ordered by height rather than by drawing.
    DiagramWidget(ApplicationExtended_Interface* application, QWidget* parent, bool depthTest);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;

    // Clears to the background colour and sets the side (or plan) camera
    // over the data rectangle.
    void BeginSidePaint();
    void BeginPlanPaint();
    // The dashed grid over the data rectangle in the day or night colour.
    void DrawGridLines(bool plan, bool snapY);
    bool IsDayMode() const;
    void ClearBackground();
    // The "Updating..." note x pixels from the left while a calculation
    // runs.
    void DrawUpdatingNote(const ViewCalculation& calculation, int x = 3);

    ApplicationExtended_Interface* m_application;
    double m_rotationX = 0.0;
    double m_rotationY = 0.0;
    double m_rotationZ = 0.0;
    double m_zoom = 1.0;
    QRectF m_rect{0.0, 0.0, 0.0, 0.0};
    QColor m_backgroundColor;
    bool m_showGrid = true;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    int m_penWidth = 1;

private:
    bool m_depthTest;
};
