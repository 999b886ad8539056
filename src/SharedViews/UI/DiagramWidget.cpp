/*
 * Holds the view state of an OpenGL diagram and turns it into the start of each paint. A subclass
 * begins with BeginSidePaint or BeginPlanPaint, which clear the buffers and load the camera from
 * the rectangle, zoom and rotations, and then draws its grid and layers on top. Most setters only
 * store their value, so the caller has to request the repaint; SetCamera and a double click
 * request it themselves.
 */
#include "SharedViews/UI/DiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"

#include "SharedViews/UI/DiagramFrame.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QMouseEvent>
#include <QWheelEvent>

DiagramWidget::DiagramWidget(ApplicationExtended_Interface* application, QWidget* parent, bool depthTest)
    : OpenGLWidget(parent), m_application(application), m_depthTest(depthTest)
{
    // The look is read once here; this class does not follow later changes of day mode in its
    // background.
    m_backgroundColor = IsDayMode() ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

void DiagramWidget::SetRect(const QRectF& rect)
{
    m_rect = rect;
}

void DiagramWidget::SetGridX(double step)
{
    m_gridX = step;
}

void DiagramWidget::SetGridY(double step)
{
    m_gridY = step;
}

void DiagramWidget::SetPenWidth(int width)
{
    // A width of 0 becomes 1, since OpenGL rejects line widths that are not positive.
    m_penWidth = std::max(1, width);
}

bool DiagramWidget::ShowGrid() const
{
    return m_showGrid;
}

void DiagramWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

QColor DiagramWidget::BackgroundColor() const
{
    return m_backgroundColor;
}

void DiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

DiagramWidget::Camera DiagramWidget::GetCamera() const
{
    return {m_zoom, m_rotationX, m_rotationY, m_rotationZ};
}

void DiagramWidget::SetCamera(const Camera& camera)
{
    m_zoom = camera.zoom;
    m_rotationX = camera.rotationX;
    m_rotationY = camera.rotationY;
    m_rotationZ = camera.rotationZ;
    update();
}

bool DiagramWidget::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

void DiagramWidget::mousePressEvent(QMouseEvent* event)
{
    // Qt delivers mouse events already accepted, so an empty handler ends them here, whereas
    // QWidget's own would pass them to the parent.
    Q_UNUSED(event)
}

void DiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_zoom = 1.0;
    m_rotationX = m_rotationY = m_rotationZ = 0.0;
    update();
}

void DiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void DiagramWidget::wheelEvent(QWheelEvent* event)
{
    // Ignoring the event lets Qt offer it to the parent, for instance a surrounding scroll area.
    event->ignore();
}

void DiagramWidget::initializeGL()
{
    // Has to precede the gl calls below, which go through the function table it resolves.
    initializeOpenGLFunctions();
    if (m_depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void DiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void DiagramWidget::ClearBackground()
{
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DiagramWidget::BeginSidePaint()
{
    ClearBackground();
    DiagramFrame::SetSideCamera(m_rect, m_zoom, m_rotationX, m_rotationY, m_rotationZ);
}

void DiagramWidget::BeginPlanPaint()
{
    ClearBackground();
    DiagramFrame::SetPlanCamera(m_rect, m_zoom, m_rotationX, m_rotationY, m_rotationZ);
}

void DiagramWidget::DrawGridLines(bool plan, bool snapY)
{
    // m_showGrid is not consulted here, so a caller that honours it must test it first.
    DiagramFrame::DrawGrid(m_rect, m_gridX, m_gridY, m_penWidth, IsDayMode(), plan, snapY);
}

void DiagramWidget::DrawUpdatingNote(const ViewCalculation& calculation, int x)
{
    if (!calculation.IsCalculating())
        return;
    // Chosen at paint time, so the note follows the look even if the background was set
    // separately.
    const QColor colour = IsDayMode() ? QColor(0, 0, 0) : QColor(255, 255, 255);
    RenderText(x, 15, ViewCalculation::UpdatingText(), QFont(QStringLiteral("Arial"), 10), nullptr, &colour);
}
