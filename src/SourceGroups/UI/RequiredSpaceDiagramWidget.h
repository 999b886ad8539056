#pragma once

#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;

// The floor space a main array needs, seen from above in model
// coordinates (x to the right, y upwards, metres): the dashed bounds of its
// cabinets in the array's own horizontal frame, the flying frame (of a
// stacked array the first rigging hardware) with its pick points, the
// lowest frame in compression mode, the faces of horizontally mounted
// cabinets and a cart's outrigger boundary.
class RequiredSpaceDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    RequiredSpaceDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~RequiredSpaceDiagramWidget() override;

    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetDiagramColors(bool dayMode);
    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }
    void SetGridX(double step);
    void SetGridY(double step);
    void SetPenWidth(int width);
    bool ShowGrid() const;
    void SetShowGrid(bool show);

    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    QColor ForegroundColor() const;
    void SetForegroundColor(const QColor& color);
    QColor ForemostCabinetColor() const;
    void SetForemostCabinetColor(const QColor& color);
    QColor LastCabinetColor() const;
    void SetLastCabinetColor(const QColor& color);
    QColor LastFrameColor() const;
    void SetLastFrameColor(const QColor& color);
    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);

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
    void DrawRiggingHardware(const QColor& colour);
    void DrawTopAndBottomSurfaceOfAllCabinets();
    void DrawCabinetBounds();
    void DrawLowermostFrame();
    void DrawCartOutriggersBoundary();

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
    QSharedPointer<MainArrayController> m_mainArray;
    QColor m_foregroundColor;
    QColor m_foremostCabinetColor;
    QColor m_lastCabinetColor;
    QColor m_lastFrameColor;
    QColor m_pickpointColor;
};
