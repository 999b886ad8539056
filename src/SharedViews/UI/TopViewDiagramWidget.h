#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/C3dPlotBaseWidget.h"
#include "Utility/Controller/Units.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

class ListeningPlane;
class PointSourceGroup;
class QPainter;
class SourceGroup_Abstract;

// The venue in an orthographic view, normally from above: its planes, the
// main arrays and point-source groups with their cabinets and aiming
// lines, a grid with length labels and, on the alignment page, the
// arrival-times test point. Coordinates are venue metres; the shown
// region, grid steps and rotation live in the view manager under the
// widget's view type, so every plan view of one type shows the same. The
// user pans with Ctrl held while dragging, zooms with the wheel, refits by
// double click and, in test-point mode, picks a point by clicking.
// GUI thread only.
class TopViewDiagramWidget : public C3dPlotBaseWidget
{
    Q_OBJECT

public:
    // One grid label: its value on its axis and its text.
    struct GridLabel
    {
        bool xAxis = true;
        double value = 0.0;
        QString text;
    };

    TopViewDiagramWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent);

    void SetDiagramColors(bool dayMode);
    void ConnectSignals() const;
    void ConnectSourceGroupSignals(SourceGroup_Abstract* sourceGroup) const;
    void ConnectOpenGroupsSignals() const;
    void CalculateLayout();

    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    bool ShowGrid() const;
    void SetShowGrid(bool show);
    bool PrintMode() const;
    void SetPrintMode(bool on, QPainter* painter);
    void SetPenWidth(int width);
    void ShowArrivalTimesTestPoint(bool show);
    void SetArrivalTimesTestPointModeEnabled(bool enabled);
    int GetPrintGridLabelFontSize() const;
    void SetPrintGridLabelFontSize(int size);
    // The fitted region and grid step of the last layout (metres).
    QRectF GetLayoutRect() const { return m_layoutRect; }
    double GetLayoutStep() const { return m_layoutStep; }
    // The widget's size the last fit was made for.
    QSize GetLayoutSize() const { return m_layoutSize; }
    // A diagram that only draws into a painter (a printout's) keeps its
    // layout to itself, also before print mode is switched on.
    void SetDrawingOnly(bool drawingOnly);

    bool MainAxisAndDispersionLinesVisible() override;
    void DrawScaleWithPainter(QPainter* painter, QRectF rect);

    // The labels of a grid over region with the steps, on screen and in
    // print: X labels unless the view looks from the end, Y labels unless
    // it looks from the side; the label at 0 carries " (X)" or " (Y)".
    static QList<GridLabel> GridLabels(const QRectF& region, double stepX, double stepY,
        ApplicationExtended_Interface::ViewDirection direction, Units::MeasuringUnits units);
    // Point size of the screen labels for a viewport width in pixels.
    static int GridLabelFontSize(int viewportWidth);
    // The region after one wheel step of step metres in height, keeping
    // its centre and aspect ratio; false when the result would leave 0.05
    // to 7900 m in width or 0.05 to 3700 m in height.
    static bool ZoomRect(const QRectF& rect, double step, QRectF* zoomed);
    // The venue point under the pixel position of a widget of size showing
    // region.
    static QPointF PickedPoint(const QRectF& region, const QPoint& position, const QSize& size);

signals:
    void mousePressed(const QPointF& point);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnViewPropertyChanged(ViewPropertiesType type);
    void OnSourceGroupSelectionChanged();
    void OnApplicationReset();
    void OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& sourceGroup);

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
    void DrawPlane(ListeningPlane* plane, double widthFactor, bool filled);
    void DrawPointSourceGroup(PointSourceGroup* group);
    void DrawTestpoint();
    QRectF Region() const;
    bool KeepsOwnLayout() const;
    double StepX() const;
    double StepY() const;
    bool IsDayMode() const;
    // The grid step of a region shown in this widget's size.
    double GridStep(const QRectF& region) const;
    QFont GridLabelFont() const;
    Units::MeasuringUnits MeasuringUnits() const;

    QRectF m_layoutRect{0.0, 0.0, 0.0, 0.0};
    double m_layoutStep = 0.0;
    QSize m_layoutSize;
    bool m_drawingOnly = false;
    QPoint m_lastMousePosition{0, 0};
    QColor m_backgroundColor;
    bool m_showGrid = true;
    int m_printGridLabelFontSize = 8;
    QPainter* m_printPainter = nullptr;
    bool m_showArrivalTimesTestPoint = false;
    bool m_arrivalTimesTestPointMode = false;
};
