#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSharedPointer>

#include <memory>
#include <vector>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class Project_Interface;
class QOpenGLShaderProgram;
class QObject;

// Common base of the OpenGL scenes that show the placed source groups in
// the venue: it draws main arrays with their rigging bodies, main axes and
// dispersion lines up to where they meet the venue, and the hint texts,
// into whatever projection the derived scene has set up. World coordinates
// are metres with z up; angles are degrees.
//
// GUI thread only, inside the derived paintGL or an offscreen render.
class C3dPlotBaseWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    C3dPlotBaseWidget(ApplicationExtended_Interface* application, QWidget* parent);
    // Without parent; pen width 1 and no shader program of its own.
    C3dPlotBaseWidget(const C3dPlotBaseWidget& other);
    ~C3dPlotBaseWidget() override;

    // Day colours by day and whenever the scene renders for print.
    bool DayColorsUsed() const;
    virtual bool MainAxisAndDispersionLinesVisible();

    void DrawMainArray(QSharedPointer<MainArrayController> mainArray);
    void DrawSingleArray(const QSharedPointer<MainArrayController>& mainArray, bool selected);
    // The bodies of the array's rigging objects (cabinets and hardware):
    // drawn at once, or collected for EndRiggingBodies when
    // BeginRiggingBodies came first.
    void DrawRiggingObjects(const QSharedPointer<MainArrayController>& mainArray, bool selected);
    void DrawRiggingObject(QSharedPointer<QObject> object, bool solid, bool sourceSelected, bool cabinetSelected);
    // Between these two the bodies of all arrays drawn are collected; the
    // second draws them as vertex arrays in a few calls. With the bodies
    // kept, the arrays are built once and drawn again while the same
    // objects stand where they stood, until InvalidateRiggingBodies.
    void BeginRiggingBodies();
    void EndRiggingBodies();
    // The owner that keeps the bodies calls InvalidateRiggingBodies on each
    // change of the arrays' mechanics, cabinets or groups.
    void SetRiggingBodiesKept(bool keep);
    void InvalidateRiggingBodies();
    // Builds the kept bodies of these arrays, each with its next, as
    // DrawMainArray draws them, without drawing anything; nothing when the
    // kept ones still fit or none are kept.
    void PrepareRiggingBodies(const QList<QSharedPointer<MainArrayController>>& arrays);
    // How often the kept bodies were built from the objects' 3D views.
    int RiggingBodyBuilds() const { return m_riggingBodyBuilds; }
    // Between these two the main axes and dispersion lines drawn are
    // collected; the second draws them with one call for each look
    // (colour, width, stipple), the looks in the order of their first
    // lines. An inclinometer's axis blends with what lies under it: it
    // draws the lines collected before it first. The model-view matrix
    // must stay as it was at the first.
    void BeginSourceLines();
    void EndSourceLines();
    // How many draw calls the main axes and dispersion lines took; for
    // tests.
    int SourceLineDrawCalls() const { return m_sourceLineDrawCalls; }
    void DrawSourceMainAxis(Point start, Point end, bool selected, bool hasBalloonData, bool inclinometer);
    void DrawLoudspeakerFirstDispersionLine(const QSharedPointer<Loudspeaker>& loudspeaker,
        const QSharedPointer<MainArrayController>& mainArray, bool selected, bool dotted);
    void DrawLoudspeakerSecondDispersionLine(const QSharedPointer<Loudspeaker>& loudspeaker,
        const QSharedPointer<MainArrayController>& mainArray, bool selected, bool dotted);
    void DrawSourceDispersionLine(Point start, Point end, bool selected, bool hasBalloonData, bool dotted);
    bool HasUnmutedLoudspeakersWithoutBalloonData();
    bool HasUnmutedSubArray();
    void DrawHints(QFont font, QColor color, bool balloonDataHint, bool subArrayHint, bool airAbsorptionMismatch);

    // The colours of a source line: selected, normal (with balloon data)
    // and without balloon data.
    QColor SelectedColor() const;
    QColor NormalColor() const;
    static QColor ColorWithoutBalloonData() { return QColor(210, 90, 91); }
    static QColor SelectedDottedColor() { return QColor(255, 140, 0); }
    static QColor InclinometerColor() { return QColor(0, 130, 0); }
    // Draws sources and planes as solid bodies whatever the view's setting
    // (a scene without a switch for it).
    void SetAlwaysSolid(bool alwaysSolid) { m_alwaysSolid = alwaysSolid; }
    // Solid bodies rather than wire frames.
    bool ShowsSolid() const
    {
        return m_alwaysSolid || (m_viewManager && m_viewManager->ShowSolid(m_viewPropertiesType));
    }
    // The pen width of a printout at that resolution: one pixel per 150
    // dots per inch, never less than one pixel.
    static int PrintPenWidth(int dotsPerInch);
    // The accent range (lower, upper; both excluded) of a cabinet shape.
    static QPair<int, int> AccentRange(const QString& cabinetShape);

protected:
    // The ray from start along direction to the nearest opaque plane of
    // the scene's project, or 1000 m out.
    Point IntersectionWithVenue(const Point& start, const Point& direction) const;
    void SetGlColor(const QColor& color);

    ApplicationExtended_Interface* m_app = nullptr;
    ViewPropertiesType m_viewPropertiesType = ViewPropertiesType(0);
    QOpenGLShaderProgram* m_backgroundShaderProgram = nullptr;
    bool m_printMode = false;
    int m_penWidth = 1;
    bool m_panMode = false;
    QRect m_viewport;
    Project_Interface* m_project = nullptr;
    ViewManager* m_viewManager = nullptr;
    bool m_alwaysSolid = false;

private:
    struct RiggingBodies;
    struct CollectedBody
    {
        QSharedPointer<QObject> object;
        bool sourceSelected = false;
        bool cabinetSelected = false;
    };
    void DrawRiggingBodies(RiggingBodies& bodies, const std::vector<CollectedBody>& collected, bool solid, bool keep);
    // The state a main axis or dispersion line is drawn with.
    struct LineLook
    {
        QColor color;
        GLfloat width = 1.0f;
        GLushort stipple = 0xFFFF;
        bool operator==(const LineLook& other) const
        {
            return color == other.color && width == other.width && stipple == other.stipple;
        }
    };
    struct LineGroup
    {
        LineLook look;
        // x, y, z of both ends of each line.
        std::vector<GLfloat> ends;
    };
    void DrawSourceLine(const LineLook& look, const Point& start, const Point& end);
    void DrawCollectedSourceLines();

    std::unique_ptr<RiggingBodies> m_riggingBodies;
    std::vector<CollectedBody> m_collectedBodies;
    bool m_collectingBodies = false;
    bool m_keepRiggingBodies = false;
    int m_riggingBodyBuilds = 0;
    std::vector<LineGroup> m_lineGroups;
    LineLook m_lastLineLook;
    bool m_collectingLines = false;
    int m_sourceLineDrawCalls = 0;
};
