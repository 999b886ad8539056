#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class ListeningPlane;
class PointSourceGroup;
class Quad;
class QPainter;

// The processor-drawn SPL diagram of one point-source group: an
// orthographic view of the venue with a dashed metre grid, the venue's
// planes, the group's cabinets with beams and dispersion lines, and the SPL
// map of its view as colour-interpolated triangles. Every view parameter
// and the map itself live in the view manager under the diagram's view
// type; the diagram only reads the map. GUI thread only.
class C3dPlotPointSourceGroupViewDiagramWidget : public OpenGLWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString SubTitleLine1 READ SubTitleLine1 WRITE SetSubTitleLine1)
    Q_PROPERTY(QString SubTitleLine2 READ SubTitleLine2 WRITE SetSubTitleLine2)
    Q_PROPERTY(QString SubTitleLine3 READ SubTitleLine3 WRITE SetSubTitleLine3)

public:
    // The display rectangle's zoom limits (m).
    static constexpr double MinimumDisplaySize = 0.05;
    static constexpr double MaximumDisplayWidth = 9200.0;
    static constexpr double MaximumDisplayHeight = 3700.0;

    // viewManager null takes the project's.
    C3dPlotPointSourceGroupViewDiagramWidget(
        ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent);

    // Setting another group empties the view's SPL map.
    void SetPointSourceGroup(QSharedPointer<PointSourceGroup> group);
    QSharedPointer<PointSourceGroup> GetPointSourceGroup() const { return m_group; }
    // Fits the whole venue and every cabinet of the project to the widget
    // and stores the rectangle and grid steps in the view manager;
    // discards pan and zoom.
    void CalculateLayout();
    QRectF GetLayoutRect() const { return m_layoutRect; }
    void ResetView();
    void SetPrintMode(bool printMode, QPainter* painter);
    // Percent; shows "Updating..." strictly between 0 and 100.
    void UpdateOnRendererThreadProgressChanged(double progress);
    bool IsUpdating() const { return m_updating; }
    QColor GetColor(double spl) const;
    // The axis labels of a printout, drawn with the painter over the
    // rendered picture.
    void DrawScaleWithPainter(QPainter* painter, QRectF rect);

    QString Title() const { return m_title; }
    QString SubTitleLine1() const { return m_subTitleLine1; }
    QString SubTitleLine2() const { return m_subTitleLine2; }
    QString SubTitleLine3() const { return m_subTitleLine3; }
    void SetTitle(const QString& title);
    void SetSubTitleLine1(const QString& line);
    void SetSubTitleLine2(const QString& line);
    void SetSubTitleLine3(const QString& line);
    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    int PenWidth() const { return m_penWidth; }
    // Pixels; printing sets the printer's resolution / 150, which may be 0
    // (a cosmetic pen for the painter); OpenGL lines are at least 1 wide.
    void SetPenWidth(int width) { m_penWidth = width; }
    bool PrintMode() const { return m_printMode; }
    int PrintGridLabelFontSize() const { return m_printGridLabelFontSize; }
    void SetPrintGridLabelFontSize(int size) { m_printGridLabelFontSize = size; }
    bool ShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool show) { m_showGrid = show; }
    void SetDiagramColors(bool dayMode);

    // The grid-label font for a viewport of that width (pixels).
    static QFont GridLabelFont(int viewportWidth, bool printMode, int printFontSize);
    // Whether a quad of these corner levels is cut along its diagonal
    // 1-3 (else along 0-2): along the one whose end levels differ least,
    // 1-3 on a tie.
    static bool CutsAlongDiagonal13(const double levels[4]);
    // The line width OpenGL gets for a pen width and factor: never below
    // one pixel, which a 0 pen width of a low-resolution printer would give.
    static float GlLineWidth(int penWidth, double factor);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnViewPropertyChanged(ViewPropertiesType type);
    void OnGeometryChanged();
    void OnSelectionChanged();
    void OnLoudspeakerCountChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool IsDayMode() const;
    void DrawGrid();
    void DrawPlane(ListeningPlane* plane, double factor, bool solid);
    void DrawPointSourceGroup();
    void DrawSplMapping();
    void RenderQuad(const Quad& quad);
    // The two label rows of the grid at depth z, with painter (null: the
    // widget's own); yLabelAtZeroAlways adds " (Y)" in any mode.
    void DrawAxisLabels(const QFont& font, double z, QPainter* painter, bool yLabelAtZeroAlways);
    // With a painter, projected with the matrices of the last paint onto the
    // painter's device.
    void DrawLabel(double x, double y, double z, const QString& text, const QFont& font, QPainter* painter);

    ApplicationExtended_Interface* m_application = nullptr;
    QRectF m_layoutRect;
    QPoint m_lastMousePosition;
    bool m_panning = false;
    QRect m_viewport;
    QColor m_backgroundColor;
    int m_penWidth = 1;
    bool m_showGrid = true;
    QString m_title;
    QString m_subTitleLine1;
    QString m_subTitleLine2;
    QString m_subTitleLine3;
    bool m_printMode = false;
    int m_printGridLabelFontSize = 8;
    QPainter* m_printPainter = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
    bool m_updating = false;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_type = ViewPropertiesType::SourcesTabPointSourceGroups;
    // Of the last paint, for the labels drawn over a printed picture.
    double m_modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double m_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
