#pragma once

#include "Application/Controller/ViewManager.h"
#include "Measuring/Data/MeasurementData.h"
#include "SharedViews/UI/ViewCalculation.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>

#include <optional>

class ApplicationExtended_Interface;
class ListeningPlane;
class MainArrayController;
class QPainter;
class SubArray;

// The selected SUB array from above in venue coordinates (metres): the
// venue's planes, a metre grid, every position's base cabinet with its
// axis, on request one main array's horizontal dispersion, and beneath
// them the SPL map of the SUB array alone at the SUB-array mapping
// frequency. The shown extent, rotation, grid steps and zoom live in the
// view manager under the widget's view type. The map is computed as one
// task on the calculation pool at the next paint after a change
// (ViewCalculation; in print mode synchronously inside the paint) over
// (n + 1)^2 points; a new calculation aborts and waits for the one before,
// and only complete maps are shown.
class SubArrayTopViewDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    SubArrayTopViewDiagramWidget(
        ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent = nullptr);
    ~SubArrayTopViewDiagramWidget() override;

    void SetSubArray(QSharedPointer<SubArray> subArray);
    void SetMainArrayForDispersion(QSharedPointer<MainArrayController> mainArray);
    QSharedPointer<MainArrayController> GetMainArrayForDispersion() const;
    void CalculateLayout();
    void SetAutoSize(bool autoSize);
    bool GetAutoSize() const;
    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const;
    void SetDiagramColors(bool dayMode);
    void SetPenWidth(int width);
    void SetPrintMode(bool on, QPainter* painter);
    bool GetPrintMode() const;
    void SetPrintGridLabelFontSize(int size);
    int GetPrintGridLabelFontSize() const;
    void DrawScaleWithPainter(QPainter* painter, QRectF rect);

    void SetMappingRect(const QRectF& rect);
    QRectF GetMappingRect() const;
    void Invalidate();
    void AbortCalculateData();
    void ClearSplMapping();
    void CalculateCalculationPointsPerDiagramWidth(int width);
    void UpdateSplMappingResolution();
    // Starts the calculation of the SUB array and settings as they are now.
    void UpdateData();
    QColor GetColor(double spl) const;
    bool IsCalculating() const { return m_calculation->IsCalculating(); }
    int GetCalculationPointsPerDiagramWidth() const { return m_calculationPointsPerDiagramWidth; }
    QList<MeasurementData> GetSplData() const { return m_splData; }
    // The map shown is that of the SUB array and settings as they are.
    bool ShowsCurrentState() const { return m_calculation->ShowsCurrentState(); }

    // n for a diagram width in pixels: a point per 5 pixels (three at the
    // high resolution), at least 60.
    static int PointCount(int width, bool highResolution);
    // The map's colour of a level for the top level and dB per colour step.
    static QColor ColorOf(double spl, double topLevel, int dbPerDivision);
    // Whether a cell with the corner levels a, b, c, d (counter-clockwise
    // from its first corner) is split along the diagonal from a to c.
    static bool SplitsAlongFirstDiagonal(double a, double b, double c, double d);

signals:
    // A new map has been shown.
    void NewData();
    void HighestSplChanged(double spl);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnViewPropertyChanged(ViewPropertiesType type);
    void OnInvalidationNeeded();
    void OnSubArraySplMappingResolutionChanged();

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
    // What one calculation works on, taken on the GUI thread at its start.
    struct Task
    {
        QSharedPointer<SubArray> subArray;
        QRectF rect;
        // n: the map has (n + 1)^2 points.
        int points = 0;
        double frequency = 0.0;
        double amplitude = 1.0;
    };
    struct Map
    {
        QList<MeasurementData> data;
        int points = 0;
        double highest = 0.0;
    };
    ViewCalculation::Run<Map> TakeCalculation() const;
    // On a pool thread: the map of task, none when aborted.
    static std::optional<Map> CalculateData(const Task& task, const ViewCalculation* calculation);
    void ShowMap(const Map& map);
    void DrawMainArray();
    void DrawSubArray();
    void DrawPlane(ListeningPlane* plane);
    void DrawGrid();
    void DrawSplMapping();
    // The grid labels of the display rectangle, with painter or without.
    // The grid labels' font on the screen or in print.
    QFont GridLabelFont() const;
    void DrawGridLabels(QPainter* painter, const QFont& font, const QColor& colour);
    bool IsDayMode() const;

    ApplicationExtended_Interface* m_app;
    QRect m_viewport;
    QPoint m_lastMousePosition;
    QRectF m_mappingRect{0.0, 0.0, 0.0, 0.0};
    QColor m_backgroundColor;
    int m_penWidth = 1;
    QSharedPointer<MainArrayController> m_mainArrayForDispersion;
    ViewCalculation* const m_calculation;
    int m_printGridLabelFontSize = 10;
    QPainter* m_printPainter = nullptr;
    bool m_panning = false;
    QList<MeasurementData> m_splData;
    // n of the map shown.
    int m_splPoints = 0;
    int m_calculationPointsPerDiagramWidth = 140;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_viewPropertiesType;
    QSharedPointer<SubArray> m_subArray;
    bool m_autoSize = false;
};
