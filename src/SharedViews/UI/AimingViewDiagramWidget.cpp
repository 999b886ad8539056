/*
 * Draws a vertical side view through the listening planes for a main array, a single loudspeaker
 * or both, with OpenGL, and turns mouse releases into diagram coordinates. Setters store the state
 * that paintGL later reads. For the array, the sections are asked from its controller at each
 * paint; for the loudspeaker they are cached and recalculated when the loudspeaker, its geometry
 * or the room settings change. Each draw method pushes its own modelview matrix, which moves the
 * source to the horizontal origin, and pops it before the next one starts.
 */
#include "SharedViews/UI/AimingViewDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/AimingSection.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QMouseEvent>
#include <QtMath>
#include <QWheelEvent>

#include <cmath>

namespace
{
const QColor printOutlineColor(255, 0, 0);
const QColor selectedDayColor(231, 170, 38);
const QColor selectedNightColor(255, 255, 0);
// Marks beams of array loudspeakers without balloon data, unless they are selected; this holds in
// print mode too.
const QColor noBalloonBeamColor(210, 90, 91);

void Vertex(const Point& point)
{
    glVertex3d(point.x(), point.y(), point.z());
}

// The series answers the point-source angles that turn the beam by the
// cabinet's splay angle.
bool UsesSplayForBeam(Loudspeaker* loudspeaker)
{
    // The cast gives null when the series doesn't implement the interface, and the beam is then
    // drawn without the splay angle.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(loudspeaker->GetLoudspeakerSeries());
    if (!series)
        return false;
    // The exclusion by name covers only the HF angle; a loudspeaker of that name still gets true
    // if its series supports the tilt angle for its descriptor.
    return (series->SupportsPointSourceHFAngle() && loudspeaker->GetName() != QLatin1String("Spinel-A"))
        || series->SupportsPointSourceTiltAngle(loudspeaker->GetDescriptor());
}
} // namespace

// Without a depth test, what is drawn later covers what was drawn before, so the order of the
// calls in paintGL and in the draw methods decides what stays visible.
AimingViewDiagramWidget::AimingViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramWidget(application, parent, /*depthTest=*/false)
{
    SetDiagramColors(IsDayMode());
    ToolkitSettings::HearLook(this, &AimingViewDiagramWidget::OnDayModeChanged);
    // The application may be null; the widget then gets no room settings signal, and the sections
    // follow only the loudspeaker.
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::RoomSettingsChanged, this, &AimingViewDiagramWidget::OnRoomSettingsChanged);
}

AimingViewDiagramWidget::~AimingViewDiagramWidget() = default;

void AimingViewDiagramWidget::SetBackgroundColor(const QColor& color)
{
    DiagramWidget::SetBackgroundColor(color);
    update();
}

bool AimingViewDiagramWidget::PrintMode() const
{
    return m_printMode;
}

// Takes effect with the next paint; it requests none itself.
void AimingViewDiagramWidget::SetPrintMode(bool printMode)
{
    m_printMode = printMode;
}

void AimingViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_markerColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

void AimingViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

// Setting the same controller again returns early without a repaint. Null is allowed and removes
// the array from the diagram.
void AimingViewDiagramWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (mainArray == m_mainArray)
        return;
    m_mainArray = mainArray;
    update();
}

void AimingViewDiagramWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker)
{
    if (loudspeaker == m_loudspeaker)
        return;
    // The old loudspeaker must be disconnected before the pointer is replaced, or its geometry
    // changes would go on triggering recalculations for the new one. Null is allowed and leaves
    // the sections empty.
    if (m_loudspeaker)
        disconnect(
            m_loudspeaker.data(), &Loudspeaker::GeometryChanged, this, &AimingViewDiagramWidget::OnGeometryChanged);
    m_loudspeaker = loudspeaker;
    if (m_loudspeaker)
        connect(m_loudspeaker.data(), &Loudspeaker::GeometryChanged, this, &AimingViewDiagramWidget::OnGeometryChanged);
    UpdateLoudspeaker();
}

// Set this before SetLoudspeaker: the cached sections take the flag in only when UpdateLoudspeaker
// runs, while the draw methods read it at each paint.
void AimingViewDiagramWidget::EnableAimingAngle(bool enable)
{
    m_enableAimingAngle = enable;
}

void AimingViewDiagramWidget::ShowPhaseResponseTestPoint(bool show)
{
    m_showPhaseResponseTestPoint = show;
}

void AimingViewDiagramWidget::ShowArrays(bool show)
{
    m_showArrays = show;
}

// Rebuilds the cached sections from scratch, so without a loudspeaker the list stays empty. It
// repaints in either case, which also clears a loudspeaker that was removed.
void AimingViewDiagramWidget::UpdateLoudspeaker()
{
    m_loudspeakerSections.clear();
    if (m_loudspeaker)
    {
        const double angle = qDegreesToRadians(m_loudspeaker->GetHorizontalAngle());
        // The cut follows the horizontal aim, or the x axis if the aiming angle is off. At 90
        // degrees the direction is (0, 1, 0) with the flag and (1, 0, 0) without it. DrawPlanes
        // must undo the same angle.
        const Point direction = m_enableAimingAngle ? Point(std::cos(angle), std::sin(angle), 0.0) : Point(1, 0, 0);
        const Plane section(m_loudspeaker->GetCenterOfAudio(), Point(0, 0, 1), direction);
        m_loudspeakerSections = DiagramFrame::GetAimingSections(m_application, section);
    }
    update();
}

void AimingViewDiagramWidget::OnGeometryChanged()
{
    UpdateLoudspeaker();
}

void AimingViewDiagramWidget::OnRoomSettingsChanged()
{
    UpdateLoudspeaker();
}

// Scales the pixel position to the visible rectangle and flips y, as pixels count downwards and
// the diagram upwards. In a widget of 200 x 100 pixels showing x 0 to 40 and y -5 to 15, a release
// at (50, 25) gives x = 40 * 50 / 200 = 10 and y = -5 + 20 * 0.75 = 10. The signal is emitted on
// release, despite its name.
void AimingViewDiagramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const double ex = qRound(event->localPos().x());
    const double ey = qRound(event->localPos().y());
    // At least 1, so that a widget without any extent causes no division by zero.
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    emit mousePressed(QPointF(m_rect.x() + m_rect.width() * ex / w, m_rect.y() + m_rect.height() * (1.0 - ey / h)));
}

// Paints from back to front: the grid, then the planes and cabinets of the array, then those of
// the single loudspeaker.
void AimingViewDiagramWidget::paintGL()
{
    BeginSidePaint();
    if (m_showGrid)
        DrawGrid();
    if (m_mainArray)
    {
        DrawPlanes(m_mainArray);
        if (m_showArrays)
            DrawArray(m_mainArray);
    }
    if (m_loudspeaker)
    {
        DrawPlanes(m_loudspeaker.data());
        if (m_showArrays)
            DrawLoudspeaker(m_loudspeaker.data());
    }
    // The beam drawing leaves the stipple enabled, so it is switched off here for whatever is
    // painted next.
    glDisable(GL_LINE_STIPPLE);
}

void AimingViewDiagramWidget::DrawGrid()
{
    DrawGridLines(/*plan=*/false, /*snapY=*/true);
}

// Draws one listening plane twice: dashed at the listeners' height and solid, at double width, on
// the plane itself, with its corners as points. The test point is the same for all sections of a
// source, so it is painted again with each one, on top of that section.
void AimingViewDiagramWidget::DrawSection(const QList<Point>& outline, double listenerHeight, const QColor& planeColor,
    const Point& testPoint, float testPointSize)
{
    DiagramFrame::SetColor(planeColor);
    // The pattern is read from the lowest bit: four pixels off, then four on. The pattern has to
    // be set before the line loop begins, as OpenGL state can't be changed this way between
    // glBegin and glEnd.
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : outline)
        glVertex3d(point.x(), point.y(), point.z() + listenerHeight);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(2 * m_penWidth);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : outline)
        Vertex(point);
    glEnd();
    SetPointSize(5.0f);
    glBegin(GL_POINTS);
    for (const Point& point : outline)
        Vertex(point);
    glEnd();
    if (!m_showPhaseResponseTestPoint)
        return;
    if (m_printMode)
    {
        DiagramFrame::SetColor(QColor(0, 0, 0));
        SetPointSize(30.0f);
    }
    else
    {
        DiagramFrame::SetColor(m_markerColor);
        SetPointSize(testPointSize);
    }
    // Smoothing makes the point round instead of square. It works through the alpha value and so
    // needs blending, and both are disabled again below so that later lines aren't affected.
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_POINTS);
    Vertex(testPoint);
    glEnd();
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_BLEND);
}

void AimingViewDiagramWidget::DrawPlanes(const QSharedPointer<MainArrayController>& mainArray)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (!m_enableAimingAngle)
    {
        // Only x and y are moved; z stays, so heights in the diagram remain those of the room.
        const Point origin = mainArray->GetOrigin();
        glTranslated(-origin.x(), -origin.y(), 0.0);
    }
    // The test point must come from the same cut as the sections, so both depend on the same flag.
    const Point testPoint = m_enableAimingAngle ? mainArray->GetPhaseResponseTestPoint()
                                                : mainArray->GetPhaseResponseTestPointAtZeroDegree();
    for (const QSharedPointer<AimingSection>& section : mainArray->GetAimingSections(m_enableAimingAngle))
    {
        if (!section || !section->GetListeningPlane())
            continue;
        const QSharedPointer<ListeningPlane> plane = section->GetListeningPlane();
        DrawSection(section->GetEndPoints(), plane->GetListenerHeight(),
            m_printMode ? plane->GetPrintColor() : plane->GetColor(), testPoint, 4.0f);
    }
    glPopMatrix();
}

// Cabinets and beams are given in room coordinates and turned into the side view by the matrix.
// OpenGL applies the last call first: with the origin at (2, 3) and an angle of 90 degrees, the
// point (2, 8) moves to (0, 5) and is then turned to (5, 0).
void AimingViewDiagramWidget::DrawArray(const QSharedPointer<MainArrayController>& mainArray)
{
    const bool dayMode = IsDayMode();
    const QColor selectedColor = dayMode ? selectedDayColor : selectedNightColor;
    const QColor outlineColor = m_printMode ? printOutlineColor : selectedColor;
    const Point origin = mainArray->GetOrigin();
    const double horizontalAngle = mainArray->GetHorizontalAngle();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotated(-horizontalAngle, 0.0, 0.0, 1.0);
    glTranslated(-origin.x(), -origin.y(), 0.0);
    for (const QSharedPointer<Loudspeaker>& loudspeaker : mainArray->GetLoudspeakers(false, true))
    {
        if (!loudspeaker)
            continue;
        DiagramFrame::SetColor(outlineColor);
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(m_penWidth);
        glBegin(GL_LINE_LOOP);
        for (const Point& point : loudspeaker->GetSideView())
            Vertex(point);
        glEnd();
        if (!loudspeaker->GetShowBeam())
            continue;
        // The tilt about y must come before the turn about z, otherwise the tilt would act about
        // the wrong axis. The horizontal angle is included because the intersection is sought in
        // the room; the matrix takes it out again for drawing.
        Point direction(1, 0, 0);
        direction.RotateY(loudspeaker->GetVerticalAngle());
        direction.RotateZ(horizontalAngle);
        const Point start = loudspeaker->GetCenterOfAudio();
        const Point end = DiagramFrame::CalculateIntersection(m_application, start, direction);
        const bool selected = loudspeaker->IsSelected(ApplicationExtended_Interface::ViewSources);
        // Missing balloon data comes first, then print mode, then the selection. A selected
        // loudspeaker with balloon data therefore prints black and shows its selection only by the
        // wider line.
        QColor beamColor;
        if (!loudspeaker->HasBalloonData())
            beamColor = selected ? selectedColor : noBalloonBeamColor;
        else if (m_printMode)
            beamColor = QColor(0, 0, 0);
        else if (selected)
            beamColor = selectedColor;
        else
            beamColor = dayMode ? QColor(49, 49, 49) : QColor(240, 240, 240);
        DiagramFrame::SetColor(beamColor);
        SetLineStipple(1, 0xCCCC);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(selected ? 1.5 * m_penWidth : m_penWidth);
        glBegin(GL_LINES);
        Vertex(start);
        Vertex(end);
        glEnd();
    }
    // The tilt mark starts at the array's origin and uses the vertical angle of the rigging
    // hardware, not that of a cabinet. It is solid, so the stipple left on by the beams has to be
    // disabled.
    if (mainArray->IsTiltmarkEnabled())
    {
        Point direction(1, 0, 0);
        direction.RotateY(mainArray->GetRiggingHardwareVerticalAngle());
        direction.RotateZ(horizontalAngle);
        const Point end = DiagramFrame::CalculateIntersection(m_application, origin, direction);
        DiagramFrame::SetColor(QColor(0, 190, 0).lighter(150));
        SetLineWidth(1.5 * m_penWidth);
        glDisable(GL_LINE_STIPPLE);
        glBegin(GL_LINES);
        Vertex(origin);
        Vertex(end);
        glEnd();
    }
    glPopMatrix();
}

void AimingViewDiagramWidget::DrawPlanes(Loudspeaker* loudspeaker)
{
    const Point mountingPoint = loudspeaker->GetMountingPoint();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotated(m_enableAimingAngle ? -loudspeaker->GetHorizontalAngle() : 0.0, 0.0, 0.0, 1.0);
    glTranslated(-mountingPoint.x(), -mountingPoint.y(), 0.0);
    const QList<QSharedPointer<ListeningPlane>> planes = DiagramFrame::ListeningPlanes(m_application);
    // Sections and planes are paired by index, and the smaller count guards against lists of
    // different length. A null plane is skipped without shifting the pairs after it.
    const int count = std::min(m_loudspeakerSections.size(), planes.size());
    const Point testPoint = m_enableAimingAngle ? loudspeaker->GetPhaseResponseTestPoint()
                                                : loudspeaker->GetPhaseResponseTestPointAtZeroDegree();
    for (int i = 0; i < count; ++i)
    {
        const QSharedPointer<ListeningPlane>& plane = planes.at(i);
        if (!plane)
            continue;
        DrawSection(m_loudspeakerSections.at(i), plane->GetListenerHeight(),
            m_printMode ? plane->GetPrintColor() : plane->GetColor(), testPoint, 5.0f);
    }
    glPopMatrix();
}

void AimingViewDiagramWidget::DrawLoudspeaker(Loudspeaker* loudspeaker)
{
    const bool dayMode = IsDayMode();
    const Point mountingPoint = loudspeaker->GetMountingPoint();
    const double horizontalAngle = loudspeaker->GetHorizontalAngle();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotated(-horizontalAngle, 0.0, 0.0, 1.0);
    glTranslated(-mountingPoint.x(), -mountingPoint.y(), 0.0);
    DiagramFrame::SetColor(m_printMode ? printOutlineColor : (dayMode ? selectedDayColor : selectedNightColor));
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    const QList<Point> body = loudspeaker->Get3dView();
    glBegin(GL_QUADS);
    // Four points in a row form one face. An incomplete rest is ignored: 10 points give two faces
    // and the last two are dropped.
    for (int i = 0; i + 3 < body.size(); i += 4)
    {
        for (int k = 0; k < 4; ++k)
            Vertex(body.at(i + k));
    }
    glEnd();
    if (loudspeaker->GetShowBeam())
    {
        const double rotation = loudspeaker->GetRotationAngle();
        const double absoluteRotation = std::abs(rotation);
        const bool splay = UsesSplayForBeam(loudspeaker);
        const Point start = loudspeaker->GetCenterOfAudio();
        // The rotations don't commute, so their order matters: first the angle of the centre of
        // audio, then the cabinet's rotation about its own axis, then its tilt and splay, and last
        // the horizontal aim.
        Point direction(1, 0, 0);
        direction.RotateY(loudspeaker->GetCenterOfAudioVerticalAngle());
        direction.RotateX(rotation);
        direction.RotateY(loudspeaker->GetVerticalAngle());
        // The splay angle turns the beam only if the cabinet stands upright or upside down. Zero
        // needs its own test, since qFuzzyCompare isn't suited to comparing with 0.
        if ((qFuzzyIsNull(absoluteRotation) || qFuzzyCompare(absoluteRotation, 180.0)) && splay)
            direction.RotateY(loudspeaker->GetSplayAngle(true));
        direction.RotateZ(horizontalAngle);
        const Point end = DiagramFrame::CalculateIntersection(m_application, start, direction);
        QColor beamColor(210, 90, 91);
        if (loudspeaker->HasBalloonData())
            beamColor = (m_printMode || dayMode) ? QColor(0, 0, 0) : QColor(150, 150, 150);
        DiagramFrame::SetColor(beamColor);
        SetLineStipple(1, 0xCCCC);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(m_penWidth);
        glBegin(GL_LINES);
        Vertex(start);
        Vertex(end);
        glEnd();

        // A cabinet turned by 90 or 270 degrees shows its horizontal dispersion in the side view,
        // so the two nominal values swap roles.
        const bool onItsSide = qFuzzyCompare(absoluteRotation, 90.0) || qFuzzyCompare(absoluteRotation, 270.0);
        const double dispersion =
            onItsSide ? loudspeaker->GetNominalDispersionHor() : loudspeaker->GetNominalDispersionVer();
        glBegin(GL_LINES);
        // Draws both edges of the beam, half the dispersion to each side of the axis: 20 degrees
        // give edges at -10 and +10. Colour, stipple and width are still those of the beam.
        for (double sign : {-1.0, 1.0})
        {
            Point edge(1, 0, 0);
            edge.RotateY(sign * dispersion / 2.0);
            edge.RotateY(loudspeaker->GetCenterOfAudioVerticalAngle());
            // An edge lies off the x axis, so turning it by 90 degrees about x would move it out
            // of the vertical plane. With a zero angle of the centre of audio this turn is left
            // out, and the choice of dispersion alone accounts for the rotation.
            edge.RotateX(qFuzzyIsNull(loudspeaker->GetCenterOfAudioVerticalAngle()) ? 0.0 : absoluteRotation);
            edge.RotateY(loudspeaker->GetVerticalAngle());
            if (!onItsSide && splay)
                edge.RotateY(loudspeaker->GetSplayAngle(true));
            edge.RotateZ(horizontalAngle);
            Vertex(start);
            Vertex(DiagramFrame::CalculateIntersection(m_application, start, edge));
        }
        glEnd();
    }
    glPopMatrix();
}
