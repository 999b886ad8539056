/*
 * Paints the plan of one main array with fixed-function OpenGL, straight from the model's
 * coordinates. paintGL picks by the mounting which of the private draw methods run. Those methods
 * share the stored colours, the pen width and the GL line-stipple state, which each of them sets
 * for itself before drawing. The array is handed in through SetMainArray; neither that method nor
 * the colour setters repaint, so a change shows at the next paint.
 */
#include "Mechanics/UI/RequiredSpaceDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <cmath>

namespace
{
// Draws a flat ring of 2.5 cm radius at the centre's own height. The line loop joins the last
// point to the first, so the 256 steps of about 1.4 degrees need no repeated end point.
void DrawCircle(const Point& centre)
{
    constexpr int points = 256;
    constexpr float radius = 0.025f;
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < points; ++i)
    {
        const float angle = float(i) * 2.0f * 3.14159265f / float(points);
        glVertex3d(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle), centre.z());
    }
    glEnd();
}

void LineLoop(const QList<Point>& points)
{
    glBegin(GL_LINE_LOOP);
    for (const Point& point : points)
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}

// Tells the two mountings whose hardware is looked up in the rigging list;
// MountingStackedHorizontal is deliberately not among them.
bool IsStackedVertically(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedCart;
}
} // namespace

RequiredSpaceDiagramWidget::RequiredSpaceDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramWidget(application, parent, /*depthTest=*/true)
{
    SetDiagramColors(IsDayMode());
    ToolkitSettings::HearLook(this, &RequiredSpaceDiagramWidget::OnDayModeChanged);
}

RequiredSpaceDiagramWidget::~RequiredSpaceDiagramWidget() = default;

void RequiredSpaceDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    m_mainArray = mainArray;
}

// Only the background and foreground follow the look. The other four colours are put back to the
// same values each time, which replaces whatever their setters had stored.
void RequiredSpaceDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_foregroundColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    m_foremostCabinetColor = QColor(252, 161, 1);
    m_lastCabinetColor = QColor(52, 151, 209);
    m_lastFrameColor = QColor(52, 151, 209);
    m_pickpointColor = QColor(255, 0, 0);
}

void RequiredSpaceDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

QColor RequiredSpaceDiagramWidget::ForegroundColor() const
{
    return m_foregroundColor;
}

void RequiredSpaceDiagramWidget::SetForegroundColor(const QColor& color)
{
    m_foregroundColor = color;
}

QColor RequiredSpaceDiagramWidget::ForemostCabinetColor() const
{
    return m_foremostCabinetColor;
}

void RequiredSpaceDiagramWidget::SetForemostCabinetColor(const QColor& color)
{
    m_foremostCabinetColor = color;
}

QColor RequiredSpaceDiagramWidget::LastCabinetColor() const
{
    return m_lastCabinetColor;
}

void RequiredSpaceDiagramWidget::SetLastCabinetColor(const QColor& color)
{
    m_lastCabinetColor = color;
}

QColor RequiredSpaceDiagramWidget::LastFrameColor() const
{
    return m_lastFrameColor;
}

void RequiredSpaceDiagramWidget::SetLastFrameColor(const QColor& color)
{
    m_lastFrameColor = color;
}

QColor RequiredSpaceDiagramWidget::PickpointColor() const
{
    return m_pickpointColor;
}

void RequiredSpaceDiagramWidget::SetPickpointColor(const QColor& color)
{
    m_pickpointColor = color;
}

void RequiredSpaceDiagramWidget::initializeGL()
{
    DiagramWidget::initializeGL();
    // The last component of 1 makes this a light at a place, not a direction. OpenGL transforms it
    // by the modelview matrix current at this call, so it belongs after the base class has set up
    // the context.
    const GLfloat lightPosition[] = {10.0f, 5.0f, 10.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
}

// Without an array the grid alone is painted. For an array stacked on a cart with one flying frame
// the sequence is hardware, cabinet bounds, outriggers; with two frames the lowermost frame comes
// in before the outriggers.
void RequiredSpaceDiagramWidget::paintGL()
{
    BeginPlanPaint();
    if (m_showGrid)
        DrawGrid();
    if (!m_mainArray)
        return;
    switch (m_mainArray->GetMounting())
    {
    case Trevalo::MountingFlownHorizontal:
        DrawRiggingHardware(m_foregroundColor);
        DrawTopAndBottomSurfaceOfAllCabinets();
        break;
    case Trevalo::MountingStackedHorizontal:
        DrawTopAndBottomSurfaceOfAllCabinets();
        break;
    case Trevalo::MountingStacked:
    case Trevalo::MountingStackedCart:
        // With this splay range the cabinet bounds are all that is drawn: frames are left out, and
        // on a cart the outriggers too.
        if (m_mainArray->GetSplayAngleRange() == 2)
        {
            DrawCabinetBounds();
            break;
        }
        if (m_mainArray->GetFlyingFrameCount() > 0)
            DrawRiggingHardware(m_foregroundColor);
        DrawCabinetBounds();
        if (m_mainArray->GetFlyingFrameCount() >= 2)
            DrawLowermostFrame();
        if (m_mainArray->GetMounting() == Trevalo::MountingStackedCart)
            DrawCartOutriggersBoundary();
        break;
    default:
        DrawLowermostFrame();
        DrawCabinetBounds();
        DrawRiggingHardware(m_foregroundColor);
        break;
    }
    // DrawCabinetBounds and the cabinet surfaces leave stippling on, so it is switched off here to
    // keep the next paint's grid lines solid.
    glDisable(GL_LINE_STIPPLE);
}

void RequiredSpaceDiagramWidget::DrawGrid()
{
    DrawGridLines(/*plan=*/true, /*snapY=*/true);
}

// Outlines one piece of hardware from above and, for a flown array only, rings its front and rear
// pick points. An array without such a piece draws nothing.
void RequiredSpaceDiagramWidget::DrawRiggingHardware(const QColor& colour)
{
    if (!m_mainArray)
        return;
    RiggingHardware* part = nullptr;
    if (IsStackedVertically(m_mainArray->GetMounting()))
    {
        // The first hardware entry of the current list wins; cabinets and other objects before it
        // are passed over.
        for (const QSharedPointer<QObject>& object :
            m_mainArray->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        {
            auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
            if (element && element->IsRiggingHardware())
            {
                part = qobject_cast<RiggingHardware*>(object.data());
                break;
            }
        }
    }
    else
    {
        part = m_mainArray->GetFlyingFrame();
    }
    if (!part)
        return;
    glDisable(GL_LINE_STIPPLE);
    DiagramFrame::SetColor(colour);
    SetLineWidth(2 * m_penWidth);
    LineLoop(part->GetTopView());
    if (m_mainArray->IsFlown())
    {
        DiagramFrame::SetColor(m_pickpointColor);
        DrawCircle(part->GetFrontPickpoint());
        DrawCircle(part->GetRearPickpoint());
    }
}

void RequiredSpaceDiagramWidget::DrawTopAndBottomSurfaceOfAllCabinets()
{
    if (!m_mainArray)
        return;
    // The pattern gives dashes of four and gaps of four, finer than the eight and eight of the
    // cabinet bounds.
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(2 * m_penWidth);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_mainArray->GetAllLoudspeakers(false, false))
    {
        if (!cabinet)
            continue;
        DiagramFrame::SetColor(m_lastCabinetColor);
        LineLoop(cabinet->GetBottomView());
        DiagramFrame::SetColor(m_foremostCabinetColor);
        LineLoop(cabinet->GetTopView());
    }
}

// Turns each cabinet corner back by the array's horizontal angle, takes the extremes there, and
// lets OpenGL turn the box forward again. At 90 degrees a corner at (0, 3) becomes (3, 0), so 3
// counts as the foremost x, and the edge is drawn back at y = 3. The box thus follows the aiming
// direction, not the room's axes.
void RequiredSpaceDiagramWidget::DrawCabinetBounds()
{
    if (!m_mainArray)
        return;
    const double angle = m_mainArray->GetHorizontalAngle();
    // The start values lie outside the expected coordinates, so the first corner replaces them
    // all; they hold for corners within 9999 m of zero.
    double minX = 9999.0;
    double maxX = -9999.0;
    double minY = 9999.0;
    double maxY = -9999.0;
    bool any = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_mainArray->GetLoudspeakers(false, true))
    {
        if (!cabinet)
            continue;
        for (Point point : cabinet->Get3dView())
        {
            point.RotateZ(-angle);
            minX = std::min(minX, point.x());
            maxX = std::max(maxX, point.x());
            minY = std::min(minY, point.y());
            maxY = std::max(maxY, point.y());
            any = true;
        }
    }
    // Without a single corner the limits are still reversed and would give a huge box.
    if (!any)
        return;
    // The matrix mode is chosen first because push and pop act on the current mode's stack. The
    // pop below keeps the turn from reaching what is drawn afterwards.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotated(angle, 0.0, 0.0, 1.0);
    SetLineStipple(1, 0xFF00);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(2 * m_penWidth);
    glBegin(GL_LINES);
    // Colours may change between glBegin and glEnd, line width and stipple may not; those are
    // therefore set before.
    DiagramFrame::SetColor(m_foremostCabinetColor);
    glVertex3d(maxX, minY, 0.0);
    glVertex3d(maxX, maxY, 0.0);
    DiagramFrame::SetColor(m_lastCabinetColor);
    glVertex3d(minX, minY, 0.0);
    glVertex3d(minX, maxY, 0.0);
    DiagramFrame::SetColor(m_foregroundColor);
    glVertex3d(minX, maxY, 0.0);
    glVertex3d(maxX, maxY, 0.0);
    glVertex3d(minX, minY, 0.0);
    glVertex3d(maxX, minY, 0.0);
    glEnd();
    glPopMatrix();
}

// Checks the compression mode itself, so paintGL can call it for flown arrays without asking
// first.
void RequiredSpaceDiagramWidget::DrawLowermostFrame()
{
    if (!m_mainArray || !m_mainArray->IsCompressionModeEnabled())
        return;
    RiggingHardware* frame = m_mainArray->GetCompressionFrame();
    if (!frame)
        return;
    glDisable(GL_LINE_STIPPLE);
    DiagramFrame::SetColor(m_lastFrameColor);
    SetLineWidth(2 * m_penWidth);
    LineLoop(frame->GetTopView());
}

void RequiredSpaceDiagramWidget::DrawCartOutriggersBoundary()
{
    if (!m_mainArray)
        return;
    glDisable(GL_LINE_STIPPLE);
    DiagramFrame::SetColor(QColor(255, 0, 0));
    SetLineWidth(2 * m_penWidth);
    glBegin(GL_LINE_LOOP);
    // The points are flattened to height zero, since only their plan position matters here.
    for (const Point& point : m_mainArray->GetOutriggersBoundaryMaxSizePoints())
        glVertex3d(point.x(), point.y(), 0.0);
    glEnd();
}
