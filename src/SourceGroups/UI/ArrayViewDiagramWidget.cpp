#include "SourceGroups/UI/ArrayViewDiagramWidget.h"

#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/DiagramFrame.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace
{
constexpr double pickpointStroke = 0.5;

MainArray_Interface::RiggingList ListOf(bool compressedModeSetup)
{
    return compressedModeSetup ? MainArray_Interface::RiggingListZeroDegrees : MainArray_Interface::RiggingListCurrent;
}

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
    : OpenGLWidget(parent), m_application(application)
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &ArrayViewDiagramWidget::OnDayModeChanged);
}

ArrayViewDiagramWidget::~ArrayViewDiagramWidget() = default;

void ArrayViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_foregroundColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    m_pickpointColor = QColor(255, 0, 0);
    m_centerOfGravityColor = QColor(52, 151, 209);
    m_selectionColor = dayMode ? QColor(231, 170, 38) : QColor(255, 255, 0);
    m_grabLinkColor = QColor(255, 140, 0);
    update();
}

void ArrayViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void ArrayViewDiagramWidget::SetRect(const QRectF& rect)
{
    m_rect = rect;
}

void ArrayViewDiagramWidget::SetGridX(double step)
{
    m_gridX = step;
}

void ArrayViewDiagramWidget::SetGridY(double step)
{
    m_gridY = step;
}

void ArrayViewDiagramWidget::SetPenWidth(int width)
{
    m_penWidth = std::max(1, width);
}

void ArrayViewDiagramWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

bool ArrayViewDiagramWidget::ShowGrid() const
{
    return m_showGrid;
}

void ArrayViewDiagramWidget::SetCompressedModeSetup(bool on)
{
    m_compressedModeSetup = on;
}

bool ArrayViewDiagramWidget::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

QColor ArrayViewDiagramWidget::BackgroundColor() const
{
    return m_backgroundColor;
}

void ArrayViewDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

QColor ArrayViewDiagramWidget::ForegroundColor() const
{
    return m_foregroundColor;
}

void ArrayViewDiagramWidget::SetForegroundColor(const QColor& color)
{
    m_foregroundColor = color;
}

QColor ArrayViewDiagramWidget::PickpointColor() const
{
    return m_pickpointColor;
}

void ArrayViewDiagramWidget::SetPickpointColor(const QColor& color)
{
    m_pickpointColor = color;
}

QColor ArrayViewDiagramWidget::CenterOfGravityColor() const
{
    return m_centerOfGravityColor;
}

void ArrayViewDiagramWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_centerOfGravityColor = color;
}

QColor ArrayViewDiagramWidget::SelectionColor() const
{
    return m_selectionColor;
}

void ArrayViewDiagramWidget::SetSelectionColor(const QColor& color)
{
    m_selectionColor = color;
}

QColor ArrayViewDiagramWidget::GetGrabLinkColor() const
{
    return m_grabLinkColor;
}

void ArrayViewDiagramWidget::SetGrabLinkColor(const QColor& color)
{
    m_grabLinkColor = color;
}

QPointF ArrayViewDiagramWidget::MapToDiagram(const MainArrayController& mainArray, const Point& point)
{
    const Point origin = mainArray.GetOrigin();
    Point relative = point - origin;
    relative.RotateZ(-mainArray.GetHorizontalAngle());
    if (!mainArray.IsMountedHorizontally())
        return QPointF(relative.x(), point.z());
    relative.RotateY(HorizontalViewAngle(mainArray));
    return QPointF(relative.x(), relative.y());
}

void ArrayViewDiagramWidget::ApplyArrayTransform(const MainArrayController& mainArray)
{
    const Point origin = mainArray.GetOrigin();
    const double horizontalAngle = mainArray.GetHorizontalAngle();
    glMatrixMode(GL_MODELVIEW);
    if (!mainArray.IsMountedHorizontally())
    {
        glRotated(-horizontalAngle, 0.0, 0.0, 1.0);
        glTranslated(-origin.x(), -origin.y(), 0.0);
        return;
    }
    glRotated(90.0, 1.0, 0.0, 0.0);
    glRotated(HorizontalViewAngle(mainArray), 0.0, 1.0, 0.0);
    glRotated(-horizontalAngle, 0.0, 0.0, 1.0);
    glTranslated(-origin.x(), -origin.y(), -origin.z());
}

void ArrayViewDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void ArrayViewDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_zoom = 1.0;
    m_rotationX = m_rotationY = m_rotationZ = 0.0;
    update();
}

void ArrayViewDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void ArrayViewDiagramWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void ArrayViewDiagramWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
}

void ArrayViewDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void ArrayViewDiagramWidget::paintGL()
{
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DiagramFrame::SetSideCamera(m_rect, m_zoom, m_rotationX, m_rotationY, m_rotationZ);
    if (m_showGrid)
        DrawGrid();
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (!mainArray)
        return;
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
    glDisable(GL_LINE_STIPPLE);
}

void ArrayViewDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawGrid(
        m_rect, m_gridX, m_gridY, m_penWidth, DiagramFrame::IsDayMode(m_application), /*plan=*/false, /*snapY=*/true);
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
    for (const QSharedPointer<QObject>& object : mainArray->GetRiggingObjects(ListOf(m_compressedModeSetup)))
    {
        auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
        if (!element)
            continue;
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(GLfloat(element->IsRiggingHardware() ? 2 * m_penWidth : m_penWidth));
        const auto* cabinet = element->IsLoudspeaker() ? qobject_cast<Loudspeaker*>(object.data()) : nullptr;
        const bool selected =
            cabinet && !m_compressedModeSetup && cabinet->IsSelected(ApplicationExtended_Interface::ViewSources);
        DiagramFrame::SetColor(selected ? m_selectionColor : m_foregroundColor);
        LineLoop(horizontal ? element->GetTopView() : element->GetSideView());
        if (traceLoadLimits)
        {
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
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    for (int i = first; i < first + pointsPerMode && i < points.size(); ++i)
        glVertex3d(points.at(i).x(), points.at(i).y(), points.at(i).z());
    glEnd();
    glPopMatrix();
}

void ArrayViewDiagramWidget::DrawPickpoints(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray || !mainArray->IsFlown())
        return;
    const MainArray_Interface::RiggingList list = ListOf(m_compressedModeSetup);
    const QList<QSharedPointer<QObject>> objects = mainArray->GetRiggingObjects(list);
    if (objects.isEmpty())
        return;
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
        glLineWidth(GLfloat(2 * m_penWidth));
        const Point up(0.0, 0.0, pickpointStroke);
        glBegin(GL_LINES);
        for (const Point& point : {front, rear})
        {
            glVertex3d(point.x(), point.y(), point.z());
            const Point end = point + up;
            glVertex3d(end.x(), end.y(), end.z());
        }
        glEnd();
    }
    else
    {
        constexpr float dotSize = 8.0f;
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

void ArrayViewDiagramWidget::DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom)
{
    DiagramFrame::DrawCompressionChain(top, bottom, m_grabLinkColor);
}

void ArrayViewDiagramWidget::DrawGrabLink(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray || !(mainArray->GetGrabLinkLoudspeakerNumber() > 0.0))
        return;
    DiagramFrame::SetColor(m_grabLinkColor);
    DiagramFrame::DrawGrabLink(
        mainArray->GetGrabLinkPosition(ListOf(m_compressedModeSetup)), m_rect, m_compressedModeSetup);
}

void ArrayViewDiagramWidget::DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        return;
    const Point centre = mainArray->GetCenterOfGravity(ListOf(m_compressedModeSetup));
    const Point origin = mainArray->GetOrigin();
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    const bool upwards = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownInstall;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    DiagramFrame::SetColor(m_centerOfGravityColor);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(GLfloat(2 * m_penWidth));
    glBegin(GL_LINES);
    glVertex3d(centre.x(), centre.y(), centre.z());
    glVertex3d(centre.x(), centre.y(), upwards ? origin.z() + pickpointStroke : origin.z());
    glEnd();
    glPopMatrix();
}
