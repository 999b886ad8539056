/*
 * Paints the selected main array in OpenGL, from the side when it is mounted vertically and from
 * above when horizontally. paintGL() fetches the array anew at each paint and hands it to the
 * drawing steps, which put the array transform on the modelview stack and then pass the elements'
 * points untransformed. MapToDiagram() does the same mapping on the CPU for the layout, so it and
 * ApplyArrayTransform() must be changed together.
 */
#include "SharedViews/UI/ArrayViewDiagramWidget.h"

#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"

namespace
{
// Length in metres of the stroke that marks a pick point in the side view.
constexpr double pickpointStroke = 0.5;

// The splay of the element turned into the view of a horizontally mounted
// array: the stacked splay when stacked, the frame's angle when flown.
double HorizontalViewAngle(const MainArrayController& mainArray)
{
    return mainArray.GetMounting() == Trevalo::MountingStackedHorizontal ? mainArray.GetStackedRiggingHardwareSplay()
                                                                         : mainArray.GetRiggingHardwareVerticalAngle();
}

void LineLoop(const QList<Point>& points)
{
    glBegin(GL_LINE_LOOP);
    for (const Point& point : points)
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}
} // namespace

ArrayViewDiagramWidget::ArrayViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : RiggingDiagramWidget(application, parent)
{
    SetDiagramColors(IsDayMode());
}

ArrayViewDiagramWidget::~ArrayViewDiagramWidget() = default;

void ArrayViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    // Replaces a colour given earlier through SetSelectionColor(), so a custom colour has to be
    // set again after a change of day mode.
    m_selectionColor = dayMode ? QColor(231, 170, 38) : QColor(255, 255, 0);
    RiggingDiagramWidget::SetDiagramColors(dayMode);
}

QColor ArrayViewDiagramWidget::SelectionColor() const
{
    return m_selectionColor;
}

void ArrayViewDiagramWidget::SetSelectionColor(const QColor& color)
{
    m_selectionColor = color;
}

QPointF ArrayViewDiagramWidget::MapToDiagram(const MainArrayController& mainArray, const Point& point)
{
    const Point origin = mainArray.GetOrigin();
    Point relative = point - origin;
    relative.RotateZ(-mainArray.GetHorizontalAngle());
    // The distance is relative to the origin, but the height is the point's own z. With angle 0,
    // origin (2, 1, 6) and point (5, 1, 4) give (3, 4), not (3, -2).
    if (!mainArray.IsMountedHorizontally())
        return QPointF(relative.x(), point.z());
    relative.RotateY(HorizontalViewAngle(mainArray));
    return QPointF(relative.x(), relative.y());
}

void ArrayViewDiagramWidget::ApplyArrayTransform(const MainArrayController& mainArray)
{
    if (!mainArray.IsMountedHorizontally())
    {
        ApplySideTransform(mainArray);
        return;
    }
    const Point origin = mainArray.GetOrigin();
    const double horizontalAngle = mainArray.GetHorizontalAngle();
    glMatrixMode(GL_MODELVIEW);
    // OpenGL applies the last call first: move the origin to zero, turn the aiming direction onto
    // x, tilt by the view angle, and finally turn y up onto z. The last turn takes (1, 2, 0) to
    // (1, 0, 2), so the plan's y lands on the vertical axis of the side view.
    glRotated(90.0, 1.0, 0.0, 0.0);
    glRotated(HorizontalViewAngle(mainArray), 0.0, 1.0, 0.0);
    glRotated(-horizontalAngle, 0.0, 0.0, 1.0);
    glTranslated(-origin.x(), -origin.y(), -origin.z());
}

void ArrayViewDiagramWidget::paintGL()
{
    BeginSidePaint();
    if (m_showGrid)
        DrawGrid();
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (!mainArray)
        return;
    // The plumb line belongs to the side view only. The view from above puts the pick points after
    // the outlines instead of before them.
    if (!mainArray->IsMountedHorizontally())
    {
        DrawPickpoints(mainArray);
        DrawArray(mainArray);
        DrawCenterOfGravity(mainArray);
    }
    else
    {
        DrawArray(mainArray);
        DrawPickpoints(mainArray);
    }
    // Stippling is context state and would otherwise carry over into later drawing.
    glDisable(GL_LINE_STIPPLE);
}

void ArrayViewDiagramWidget::DrawGrid()
{
    DrawGridLines(/*plan=*/false, /*snapY=*/true);
}

void ArrayViewDiagramWidget::DrawArray(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        return;
    const bool horizontal = mainArray->IsMountedHorizontally();
    const bool traceLoadLimits = m_application && m_application->GetCommandLineManager()
        && m_application->GetCommandLineManager()->GetTraceLoadLimits();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    for (const QSharedPointer<QObject>& object : mainArray->GetRiggingObjects(ChosenList()))
    {
        auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
        // Skips entries that are null or do not offer the rigging interface.
        if (!element)
            continue;
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(element->IsRiggingHardware() ? 2 * m_penWidth : m_penWidth);
        const auto* cabinet = element->IsLoudspeaker() ? qobject_cast<Loudspeaker*>(object.data()) : nullptr;
        // In the compressed mode setup no cabinet is highlighted, even if it is selected.
        const bool selected =
            cabinet && !m_compressedModeSetup && cabinet->IsSelected(ApplicationExtended_Interface::ViewSources);
        DiagramFrame::SetColor(selected ? m_selectionColor : m_foregroundColor);
        LineLoop(horizontal ? element->GetTopView() : element->GetSideView());
        if (traceLoadLimits)
        {
            // The points are drawn inside the array transform set above, which DrawSplayPoints()
            // relies on.
            QList<Point> points = GetSplayPoints(object);
            DrawSplayPoints(points, mainArray->IsCompressionModeEnabled());
        }
    }
    glPopMatrix();
}

QList<Point> ArrayViewDiagramWidget::GetSplayPoints(QSharedPointer<QObject> object)
{
    auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
    if (!element || (!element->IsRiggingHardware() && !element->IsLoudspeaker()))
        return QList<Point>();
    return element->GetSplaylinks();
}

void ArrayViewDiagramWidget::DrawSplayPoints(QList<Point>& points, bool compressionMode)
{
    constexpr int pointsPerMode = 4;
    const int first = compressionMode ? pointsPerMode : 0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    DiagramFrame::SetColor(QColor(255, 0, 0));
    SetPointSize(2.0f);
    glBegin(GL_POINTS);
    // Points 0 to 3 belong to normal mode, 4 to 7 to compression mode. A shorter list is simply
    // cut off: with six points, compression mode draws 4 and 5.
    for (int i = first; i < first + pointsPerMode && i < points.size(); ++i)
        glVertex3d(points.at(i).x(), points.at(i).y(), points.at(i).z());
    glEnd();
    glPopMatrix();
}

void ArrayViewDiagramWidget::DrawPickpoints(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray || !mainArray->IsFlown())
        return;
    const MainArray_Interface::RiggingList list = ChosenList();
    const QList<QSharedPointer<QObject>> objects = mainArray->GetRiggingObjects(list);
    if (objects.isEmpty())
        return;
    // Relies on the list order, with the top frame first and the bottom hardware last. If the
    // first entry is not rigging hardware nothing is drawn; if the last is not, only the
    // compression parts are left out.
    auto* top = qobject_cast<RiggingHardware*>(objects.first().data());
    auto* bottom = qobject_cast<RiggingHardware*>(objects.last().data());
    if (!top)
        return;
    RiggingHardware* carrier = mainArray->GetTopFrameForCompression(list);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    const Point front = top->GetFrontPickpoint();
    const Point rear = top->GetRearPickpoint();
    DiagramFrame::SetColor(m_pickpointColor);
    if (!mainArray->IsMountedHorizontally())
    {
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(2 * m_penWidth);
        const Point up(0.0, 0.0, pickpointStroke);
        glBegin(GL_LINES);
        for (const Point& point : {front, rear})
        {
            // Each stroke runs up from its pick point: one at a height of 6 m ends at 6.5 m.
            glVertex3d(point.x(), point.y(), point.z());
            const Point end = point + up;
            glVertex3d(end.x(), end.y(), end.z());
        }
        glEnd();
    }
    else
    {
        constexpr float dotSize = 8.0f;
        // Seen straight from above, a vertical stroke would shrink to a point, so dots mark the
        // places instead.
        DiagramFrame::DrawDots({front, rear}, dotSize);
    }
    if (bottom && mainArray->IsCompressionModeEnabled())
    {
        DrawCompressionChain(carrier, bottom);
        if (!mainArray->GetLoudspeakers(false, true).isEmpty())
            DrawGrabLink(mainArray);
    }
    glPopMatrix();
}

void ArrayViewDiagramWidget::DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        return;
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    const bool upwards = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownInstall;
    constexpr double aboveOrigin = 0.5;
    DrawPlumbLine(*mainArray, upwards ? aboveOrigin : 0.0);
}
