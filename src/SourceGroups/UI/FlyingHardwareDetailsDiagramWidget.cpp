/*
 * Draws a side view of one rigging element and its surroundings with fixed-function OpenGL. Each
 * paint asks for the selected array afresh; paintGL clears, sets the camera, draws the grid and
 * then the array's parts. Points arrive in venue coordinates, and the parts are drawn between a
 * matrix push and pop, with ApplyArrayTransform turning them into the array's aiming plane. The
 * setters store what the next paint will use; here only a change of the colour scheme or a double
 * click asks for a repaint.
 */
#include "SourceGroups/UI/FlyingHardwareDetailsDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/DiagramFrame.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace
{
// Chooses the rigging list for the centre of gravity, the grab link and the test for pick points.
// The hardware outline and the cabinet do not depend on it.
MainArray_Interface::RiggingList ListOf(bool compressedModeSetup)
{
    return compressedModeSetup ? MainArray_Interface::RiggingListZeroDegrees : MainArray_Interface::RiggingListCurrent;
}

bool IsHorizontal(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
}
} // namespace

FlyingHardwareDetailsDiagramWidget::FlyingHardwareDetailsDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_application(application)
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &FlyingHardwareDetailsDiagramWidget::OnDayModeChanged);
}

FlyingHardwareDetailsDiagramWidget::~FlyingHardwareDetailsDiagramWidget() = default;

// Overwrites all six colours, so one set through its own setter lasts only until the next change
// of mode. Only background and foreground differ between day and night.
void FlyingHardwareDetailsDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_foregroundColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    m_pickpointColor = QColor(255, 0, 0);
    m_centerOfGravityColor = QColor(52, 151, 209);
    m_grabLinkColor = QColor(255, 140, 0);
    m_loudspeakerColor = QColor(255, 140, 0);
    update();
}

void FlyingHardwareDetailsDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void FlyingHardwareDetailsDiagramWidget::SetRect(const QRectF& rect)
{
    m_rect = rect;
}

void FlyingHardwareDetailsDiagramWidget::SetGridX(double step)
{
    m_gridX = step;
}

void FlyingHardwareDetailsDiagramWidget::SetGridY(double step)
{
    m_gridY = step;
}

void FlyingHardwareDetailsDiagramWidget::SetPenWidth(int width)
{
    // OpenGL rejects line widths of zero or less, so 0 and -3 both become 1.
    m_penWidth = std::max(1, width);
}

void FlyingHardwareDetailsDiagramWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

bool FlyingHardwareDetailsDiagramWidget::ShowGrid() const
{
    return m_showGrid;
}

void FlyingHardwareDetailsDiagramWidget::SetCompressedModeSetup(bool on)
{
    m_compressedModeSetup = on;
}

bool FlyingHardwareDetailsDiagramWidget::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

QColor FlyingHardwareDetailsDiagramWidget::BackgroundColor() const
{
    return m_backgroundColor;
}

void FlyingHardwareDetailsDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

QColor FlyingHardwareDetailsDiagramWidget::ForegroundColor() const
{
    return m_foregroundColor;
}

void FlyingHardwareDetailsDiagramWidget::SetForegroundColor(const QColor& color)
{
    m_foregroundColor = color;
}

QColor FlyingHardwareDetailsDiagramWidget::PickpointColor() const
{
    return m_pickpointColor;
}

void FlyingHardwareDetailsDiagramWidget::SetPickpointColor(const QColor& color)
{
    m_pickpointColor = color;
}

QColor FlyingHardwareDetailsDiagramWidget::CenterOfGravityColor() const
{
    return m_centerOfGravityColor;
}

void FlyingHardwareDetailsDiagramWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_centerOfGravityColor = color;
}

QColor FlyingHardwareDetailsDiagramWidget::GetGrabLinkColor() const
{
    return m_grabLinkColor;
}

void FlyingHardwareDetailsDiagramWidget::SetGrabLinkColor(const QColor& color)
{
    m_grabLinkColor = color;
}

QColor FlyingHardwareDetailsDiagramWidget::GetLoudspeakerColor() const
{
    return m_loudspeakerColor;
}

void FlyingHardwareDetailsDiagramWidget::SetLoudspeakerColor(const QColor& color)
{
    m_loudspeakerColor = color;
}

// Starts from the first object of the current rigging list, or null when there is none or it is of
// another type. For a stack of subs and tops the frame between them replaces it if the series
// needs one; with tops only, the object stays and just the flag is set. With subs only, or without
// a series, the flag is left as the caller set it. The raw pointer relies on the array to keep the
// object alive.
RiggingHardware* FlyingHardwareDetailsDiagramWidget::FindRelevantRiggingHardware(
    QSharedPointer<MainArrayController>& mainArray, bool stacked, bool& usedWhenStacked) const
{
    if (!mainArray)
        return nullptr;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(mainArray->GetLoudspeakerSeries());
    const QList<QSharedPointer<QObject>> objects =
        mainArray->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    RiggingHardware* result = objects.isEmpty() ? nullptr : qobject_cast<RiggingHardware*>(objects.first().data());
    if (series && stacked)
    {
        if (mainArray->GetSubLoudspeakerCount() > 0 && mainArray->GetTopLoudspeakerCount() > 0)
        {
            usedWhenStacked = series->NeedsFrameBetweenSubsAndTops();
            if (usedWhenStacked)
                result = mainArray->GetFrameBetweenSubsAndTops();
        }
        else if (mainArray->GetTopLoudspeakerCount() > 0)
        {
            usedWhenStacked = series->NeedsFlyingHardwareToStackTopsOnGround();
        }
    }
    return result;
}

Loudspeaker* FlyingHardwareDetailsDiagramWidget::GetLoudspeakerMountedToRiggingHardware(
    QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray)
        return nullptr;
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    if (IsHorizontal(mounting))
        return mainArray->GetCenterLoudspeaker();
    const QList<QSharedPointer<Loudspeaker>> cabinets = mainArray->GetLoudspeakers(false, true);
    Loudspeaker* first = cabinets.isEmpty() ? nullptr : cabinets.first().data();
    const bool stackedVertically = mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedCart;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(mainArray->GetLoudspeakerSeries());
    // In a vertical stack with a frame between subs and tops, that frame carries the first cabinet
    // that is not a sub. For sub, sub, top, top the loop starts at index 1 and returns index 2. If
    // it finds none, the first cabinet is returned as in the other vertical cases.
    if (stackedVertically && first && first->GetLoudspeakerType() == Trevalo::LoudspeakerSub
        && mainArray->GetTopLoudspeakerCount() > 0 && series && series->NeedsFrameBetweenSubsAndTops())
    {
        for (int i = 1; i < cabinets.size(); ++i)
        {
            if (cabinets.at(i) && cabinets.at(i)->GetLoudspeakerType() != Trevalo::LoudspeakerSub)
                return cabinets.at(i).data();
        }
    }
    return first;
}

void FlyingHardwareDetailsDiagramWidget::ApplyArrayTransform(const MainArrayController& mainArray)
{
    const Point origin = mainArray.GetOrigin();
    glMatrixMode(GL_MODELVIEW);
    // OpenGL applies the last call to a point first: the origin is moved to zero, then the aiming
    // direction is turned onto the x axis. With origin (3, 4) and 90 degrees, point (3, 6, 8)
    // becomes (0, 2, 8) and then (2, 0, 8). Heights keep their venue value. The calls multiply the
    // current matrix, so a caller needs a push before and a pop after.
    glRotated(-mainArray.GetHorizontalAngle(), 0.0, 0.0, 1.0);
    glTranslated(-origin.x(), -origin.y(), 0.0);
}

// Mouse events arrive accepted, so the empty override keeps a press from going on to the parent
// widget; mouseMoveEvent does the same.
void FlyingHardwareDetailsDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void FlyingHardwareDetailsDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_zoom = 1.0;
    m_rotationX = m_rotationY = m_rotationZ = 0.0;
    update();
}

void FlyingHardwareDetailsDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void FlyingHardwareDetailsDiagramWidget::wheelEvent(QWheelEvent* event)
{
    // Passes the wheel on to the parent widget.
    event->ignore();
}

void FlyingHardwareDetailsDiagramWidget::initializeGL()
{
    initializeOpenGLFunctions();
    // Without the depth test later drawing covers earlier drawing, so the order in paintGL decides
    // what lies on top.
    glDisable(GL_DEPTH_TEST);
}

void FlyingHardwareDetailsDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void FlyingHardwareDetailsDiagramWidget::paintGL()
{
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DiagramFrame::SetSideCamera(m_rect, m_zoom, m_rotationX, m_rotationY, m_rotationZ);
    if (m_showGrid)
        DrawGrid();
    // The shared pointer keeps the array alive for the whole paint. With no array selected,
    // background and grid remain.
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (!mainArray)
        return;
    const bool stacked = mainArray->IsStacked();
    DrawPickpoints(mainArray);
    DrawArray(mainArray, stacked);
    // DrawPickpoints tests for a flown array itself, while DrawCenterOfGravity relies on this
    // test.
    if (!stacked)
        DrawCenterOfGravity(mainArray);
    glDisable(GL_LINE_STIPPLE);
}

void FlyingHardwareDetailsDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawGrid(
        m_rect, m_gridX, m_gridY, m_penWidth, DiagramFrame::IsDayMode(m_application), /*plan=*/false, /*snapY=*/true);
}

void FlyingHardwareDetailsDiagramWidget::DrawArray(QSharedPointer<MainArrayController>& mainArray, bool stacked)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    DrawRiggingHardware(mainArray, stacked);
    DrawLoudspeaker(mainArray);
    glPopMatrix();
}

void FlyingHardwareDetailsDiagramWidget::DrawRiggingHardware(
    QSharedPointer<MainArrayController>& mainArray, bool stacked)
{
    // Has to start false, because FindRelevantRiggingHardware leaves it alone for a stack of subs
    // only. For an array that is not stacked the flag is not looked at.
    bool usedWhenStacked = false;
    RiggingHardware* hardware = FindRelevantRiggingHardware(mainArray, stacked, usedWhenStacked);
    if (!hardware || (stacked && !usedWhenStacked))
        return;
    // The outline has to come first: the pin holes set no colour of their own and take the one set
    // for it.
    DrawFlyingHardwarePoints(hardware->GetSideView());
    DrawFlyingHardwarePinHoles(hardware, stacked);
}

void FlyingHardwareDetailsDiagramWidget::DrawFlyingHardwarePoints(QList<Point> points)
{
    DiagramFrame::SetColor(m_foregroundColor);
    glLineWidth(GLfloat(2 * m_penWidth));
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : points)
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}

void FlyingHardwareDetailsDiagramWidget::DrawFlyingHardwarePinHoles(RiggingHardware* hardware, bool stacked)
{
    double raise = 0.0;
    // In a stack the holes move up by the distance from the mounting point to the top of the
    // outline. With the top at 1.2 and the mounting point at 1.0, a hole at 1.05 is drawn at 1.25.
    // The start value has to lie below the outline's heights for the maximum to be right.
    if (stacked)
    {
        double top = -99.0;
        for (const Point& point : hardware->GetSideView())
            top = std::max(top, point.z());
        raise = top - hardware->GetMountingPoint().z();
    }
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    for (const Point& point : hardware->GetVisiblePickPoints())
        glVertex3d(point.x(), point.y(), point.z() + raise);
    glEnd();
}

void FlyingHardwareDetailsDiagramWidget::DrawLoudspeaker(QSharedPointer<MainArrayController>& mainArray)
{
    Loudspeaker* cabinet = GetLoudspeakerMountedToRiggingHardware(mainArray);
    if (!cabinet)
        return;
    DiagramFrame::SetColor(m_loudspeakerColor);
    glLineWidth(GLfloat(m_penWidth));
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : cabinet->GetSideView())
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}

void FlyingHardwareDetailsDiagramWidget::DrawPickpoints(QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray->IsFlown() || mainArray->GetRiggingObjects(ListOf(m_compressedModeSetup)).isEmpty())
        return;
    RiggingHardware* frame = mainArray->GetFlyingFrame();
    if (!frame)
        return;
    RiggingHardware* carrier = mainArray->GetTopFrameForCompression(MainArray_Interface::RiggingListCurrent);
    RiggingHardware* bottom = mainArray->GetCompressionFrame();
    // The upward stroke is shorter for a horizontal array: from a pick point at 8.0 it reaches 8.2
    // instead of 8.5.
    const double stroke = IsHorizontal(mainArray->GetMounting()) ? 0.2 : 0.5;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    DiagramFrame::SetColor(m_pickpointColor);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(GLfloat(2 * m_penWidth));
    glBegin(GL_LINES);
    for (const Point& point : {frame->GetFrontPickpoint(), frame->GetRearPickpoint()})
    {
        glVertex3d(point.x(), point.y(), point.z());
        glVertex3d(point.x(), point.y(), point.z() + stroke);
    }
    glEnd();
    // Drawn before the matrix is popped, since chain and grab link use the same array frame as the
    // pick points.
    if (bottom && mainArray->IsCompressionModeEnabled())
    {
        DrawCompressionChain(carrier, bottom);
        if (!mainArray->GetLoudspeakers(false, true).isEmpty())
            DrawGrabLink(mainArray);
    }
    glPopMatrix();
}

void FlyingHardwareDetailsDiagramWidget::DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom)
{
    DiagramFrame::DrawCompressionChain(top, bottom, m_grabLinkColor);
}

void FlyingHardwareDetailsDiagramWidget::DrawGrabLink(QSharedPointer<MainArrayController>& mainArray)
{
    // The negated comparison turns away NaN along with zero and negative numbers.
    if (!(mainArray->GetGrabLinkLoudspeakerNumber() > 0.0))
        return;
    DiagramFrame::SetColor(m_grabLinkColor);
    DiagramFrame::DrawGrabLink(
        mainArray->GetGrabLinkPosition(ListOf(m_compressedModeSetup)), m_rect, m_compressedModeSetup);
}

void FlyingHardwareDetailsDiagramWidget::DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray)
{
    const Point centre = mainArray->GetCenterOfGravity(ListOf(m_compressedModeSetup));
    const Point origin = mainArray->GetOrigin();
    // The line runs from the centre of gravity to a little above the array's origin. With the
    // centre at 6.5 and the origin at 8.0 it ends at 8.5, or at 8.25 for a flown horizontal array.
    // The origin's height can be used directly because ApplyArrayTransform leaves z alone.
    const double above = mainArray->GetMounting() == Trevalo::MountingFlownHorizontal ? 0.25 : 0.5;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyArrayTransform(*mainArray);
    DiagramFrame::SetColor(m_centerOfGravityColor);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(GLfloat(2 * m_penWidth));
    glBegin(GL_LINES);
    glVertex3d(centre.x(), centre.y(), centre.z());
    glVertex3d(centre.x(), centre.y(), origin.z() + above);
    glEnd();
    glPopMatrix();
}
