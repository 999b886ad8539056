#pragma once

#include "Measuring/Data/Quad.h"
#include "SharedViews/UI/C3dPlotBaseWidget.h"
#include "Utility/Controller/Units.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QVector3D>

#include <array>

class ListeningPlane;
class PointSourceGroup;
class QPainter;
class SubArray;

// The live 3D scene of one view type: background gradient, ground grid
// and axes, the source groups, the venue's planes, the SPL map of the view
// type as coloured tiles, titles and hints, the Murmora reference point and
// the orientation inset. The camera (rotation, display rectangle,
// translation, zoom, grid steps, view direction) lives in the view manager
// under the scene's type, read on every frame and written on every mouse
// step. The scene never computes levels: it draws the map the view manager
// holds. GUI thread only.
class C3dPlotMappingViewDiagramWidget : public C3dPlotBaseWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(QString SubTitleLine1 READ GetSubTitleLine1 WRITE SetSubTitleLine1)
    Q_PROPERTY(QString SubTitleLine2 READ GetSubTitleLine2 WRITE SetSubTitleLine2)
    Q_PROPERTY(QString SubTitleLine3 READ GetSubTitleLine3 WRITE SetSubTitleLine3)

public:
    enum DisplayModes : int
    {
        Full = 0,
        Reduced = 1
    };

    C3dPlotMappingViewDiagramWidget(
        ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent);
    ~C3dPlotMappingViewDiagramWidget() override;

    void SetDiagramColors(bool dayMode);
    QColor GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // At least one pixel: a width of 0 is no valid GL line width.
    void SetPenWidth(int width) { m_penWidth = qMax(1, width); }
    int GetPenWidth() const { return m_penWidth; }

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    QString GetSubTitleLine1() const { return m_subTitleLine1; }
    QString GetSubTitleLine2() const { return m_subTitleLine2; }
    QString GetSubTitleLine3() const { return m_subTitleLine3; }
    void SetSubTitleLine1(const QString& line);
    void SetSubTitleLine2(const QString& line);
    void SetSubTitleLine3(const QString& line);
    void SetSubTitle(const QString& line1, const QString& line2, const QString& line3);
    // Line 1, then ", " and each further line that is not empty.
    QString GetSubTitle() const;

    bool IsPrintMode() const { return m_printMode; }
    void SetPrintMode(bool printMode) { m_printMode = printMode; }
    int GetPrintGridLabelFontSize() const { return m_printGridLabelFontSize; }
    void SetPrintGridLabelFontSize(int size) { m_printGridLabelFontSize = size; }
    void SetShowSplMapping(bool show);
    void SetShowListeningPlanes(bool show);
    void SetShowRigging(bool show);
    void SetAirAbsorptionMismatch(bool mismatch) { m_airAbsorptionMismatch = mismatch; }
    void SetDisplayMode(DisplayModes mode);
    void SetDrawMurmoraRefPoint(bool draw) { m_drawMurmoraRefPoint = draw; }
    bool IsUpdatingSplMapping() const { return m_updatingSplMapping; }
    bool HasSplData() const { return m_hasSplData; }
    // The OpenGL errors of all frames drawn so far (each is also logged).
    int GetGlErrorCount() const { return m_glErrorCount; }
    // How many times the scene was laid out (CalculateLayout); for tests.
    int Layouts() const { return m_layouts; }

    void Update();
    virtual void CalculateLayout();
    void ResetView();
    // z metres taken off the display rectangle (negative enlarges it).
    void Zoom(double z);
    void ZoomIn() { Zoom(2.0); }
    void ZoomOut() { Zoom(-2.0); }

    // The SPL colour of a level: nine colours in steps of the view's dB
    // per division below its top-colour SPL.
    QColor GetColor(double level) const;
    static QColor SplColor(double level, double topColorSpl, int dbPerDivision);
    // The corner order of the two triangles of a tile: (0, 1, 2, 0, 2, 3)
    // when the cut runs along 0-2, else (0, 1, 3, 1, 2, 3).
    static QVector<int> TriangleCorners(const Quad& quad);
    // A corner's level as the scene draws it: never below -9999 dB.
    static double DrawnLevel(double level);

    void DrawPlane(ListeningPlane* plane, double lineWidthFactor, bool transparent, bool solid);
    // The view's map as one array draw.
    void DrawSplMapping();
    virtual void DrawMurmoraReferencePoint();
    virtual void DrawScaleWithPainter(QPainter* painter, QRectF rect);
    // The scene offscreen into the frame inside rect, with the grid labels
    // written over it, title and subtitle above and the underline; every
    // line width follows the painter device's resolution.
    void RenderFramed(QPainter* painter, const QRectF& rect, const QColor& frameColor, const QColor& scaleColor,
        const QString& title, const QString& subTitle, int subTitleGap);
    void DrawPointSourceGroup(QSharedPointer<PointSourceGroup> group);
    // Whether a point-source cabinet's lines take its splay angle as tilt.
    static bool TiltStepApplies(bool supportsHfAngle, bool supportsTiltAngle, const QString& modelName);
    void DrawSubArray(QSharedPointer<SubArray> subArray);

    void DrawGrid();
    void DrawAxis(QRectF rect, double offset, bool cones, bool labels);
    void DrawCone(const QVector3D& direction, const QVector3D& apex, double height, double radius, int segments);
    static QVector3D CalculatePerpendicularVector(const QVector3D& direction);
    void DrawOrientationCube();
    // The inset's viewport in device pixels, from the bottom left, for a
    // viewport that many widget pixels wide on a screen of that ratio; in a
    // printed picture its sizes are page pixels at the picture's scale.
    static QRect InsetViewport(int viewportWidth, double devicePixelRatio, double pictureScale = 1.0);
    // The point size of the on-screen grid labels at that viewport width.
    static int GridLabelPointSize(int viewportWidth);

signals:
    void Selected();

public slots:
    void OnRendererThreadHighestSplChanged(double spl, double progress);

protected slots:
    void OnViewPropertyChanged(ViewPropertiesType type);

private slots:
    void OnSplDataChanged(ViewPropertiesType type, QVector<Quad> data);
    void OnDayModeChanged(bool dayMode);
    void OnRepaintRequired();

protected:
    // A scene of a project of its own (the memories), which follows the
    // colour scale of colorViewManager.
    C3dPlotMappingViewDiagramWidget(ApplicationExtended_Interface* application, ViewPropertiesType type,
        Project_Interface* project, ViewManager* colorViewManager, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

public:
    // The kept bodies of the arrays the next picture shows.
    void PrepareNextPicture() override;

protected:
    virtual void DrawTitlesAndHints();
    void DrawTitles(const QFont& font, const QFont& boldFont, const QColor& color);
    void DrawHintUpdatingSplMapping(const QFont& font, const QColor& color);
    void DrawBackground();
    // The planes a picture draws: the listening planes (where shown) before
    // the map, the obstacles and the other kinds after it.
    struct ScenePlanes
    {
        QList<QSharedPointer<ListeningPlane>> listening;
        QList<QSharedPointer<ListeningPlane>> obstacles;
        QList<QSharedPointer<ListeningPlane>> others;
    };
    ScenePlanes PlanesToDraw() const;
    // The lights and the material the scene's bodies start from, set at
    // the start of every picture so that none depends on the one before.
    void SetUpLights(const ScenePlanes& planes);
    static std::array<GLfloat, 4> PlaneSpecular(const QColor& color);
    // The normal of a plane's quad (its points four by four).
    static QVector3D QuadNormal(const QList<Point>& points, int quad);
    // The material and normal a picture's planes leave (SetUpLights).
    struct BodyLight
    {
        std::array<GLfloat, 4> specular = {0.0f, 0.0f, 0.0f, 1.0f};
        QVector3D normal = QVector3D(0.0f, 0.0f, 1.0f);
    };
    BodyLight PlanesBodyLight(const ScenePlanes& planes) const;
    void SetUpCamera();
    void ConnectSignals();
    void ApplyRotation(const Point& rotation);
    void CheckGlErrors();
    // The grid's coordinate labels at that height above the ground, with
    // the painter or one of their own.
    void DrawGridLabels(const QFont& font, const QColor& color, double height, QPainter* painter);
    // Whether a plane of that kind gets its fill (solid view, on screen).
    virtual bool PlaneFilled(bool obstacle) const { return obstacle || !m_hasSplData; }
    virtual Units::MeasuringUnits MeasuringUnits() const;
    // "Arial" of that size for the texts drawn over the scene.
    static QFont SceneFont(int pointSize, int weight = QFont::Normal);
    // The grid labels' font on the screen or in print.
    QFont GridLabelFont() const;

    QPoint m_lastMousePosition;
    QColor m_backgroundColor;
    bool m_showSplMapping = true;
    bool m_showListeningPlanes = true;
    bool m_showRigging = false;
    QString m_title;
    QString m_subTitleLine1;
    QString m_subTitleLine2;
    QString m_subTitleLine3;
    int m_printGridLabelFontSize = 30;
    bool m_airAbsorptionMismatch = false;
    bool m_updatingSplMapping = false;
    DisplayModes m_displayMode = Full;
    bool m_hasSplData = false;
    bool m_drawMurmoraRefPoint = true;
    // The view manager whose top-colour SPL and dB per division colour the
    // map: the scene's own, or the live project's for a memory.
    ViewManager* m_colorViewManager = nullptr;
    // The ambient part of the second light.
    float m_secondLightAmbient = 0.4f;
    // Cabinets of point-source groups and SUB arrays may show as selected.
    bool m_cabinetHighlight = true;
    int m_glErrorCount = 0;
    int m_layouts = 0;

private:
    // The main arrays the scene shows: all, or with the rigging shown
    // those shown in the collision view.
    QList<QSharedPointer<MainArrayController>> ShownMainArrays() const;
    // The view manager's mesh in the colour view manager's scale.
    QSharedPointer<const SplMesh> ShownMesh();
    // The viewport pixels that the mesh's box covers under the current
    // camera.
    double ProjectedPixels(const SplMesh& mesh);
    QSharedPointer<const SplMesh> m_recolouredFrom;
    QSharedPointer<const SplMesh> m_recoloured;

    struct SelectionFlags
    {
        bool groupSelected = false;
        bool whole = true;
    };
    void DrawCabinetBody(const QSharedPointer<Loudspeaker>& loudspeaker, bool solid, bool source, bool cabinet);
};
