/*
 * Paints a side view of the selected array's rigging part together with the one cabinet mounted to
 * it, plus pick points and, unless stacked, the centre of gravity. paintGL fetches the array
 * afresh on each paint and passes it down, so the widget stores no array data, only colours. Two
 * lookups decide what appears: one finds the hardware and whether a stack uses it, the other finds
 * the cabinet. Outlines are drawn in immediate-mode OpenGL under the side transform, which each
 * drawing step pushes and pops for itself.
 */
#include "Mechanics/UI/FlyingHardwareDetailsDiagramWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"

namespace
{
// Covers flown and stacked arrays alike. Horizontal arrays show their centre cabinet and get
// shorter pick-point strokes.
bool IsHorizontal(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
}
} // namespace

FlyingHardwareDetailsDiagramWidget::FlyingHardwareDetailsDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : RiggingDiagramWidget(application, parent)
{
    SetDiagramColors(IsDayMode());
}

FlyingHardwareDetailsDiagramWidget::~FlyingHardwareDetailsDiagramWidget() = default;

void FlyingHardwareDetailsDiagramWidget::SetDiagramColors(bool dayMode)
{
    // Set on every call whatever the mode, so a colour given through SetLoudspeakerColor lasts
    // only until the next call.
    m_loudspeakerColor = QColor(255, 140, 0);
    RiggingDiagramWidget::SetDiagramColors(dayMode);
}

QColor FlyingHardwareDetailsDiagramWidget::GetLoudspeakerColor() const
{
    return m_loudspeakerColor;
}

void FlyingHardwareDetailsDiagramWidget::SetLoudspeakerColor(const QColor& color)
{
    m_loudspeakerColor = color;
}

// Returns the hardware to outline, by default the first object of the current rigging list, or
// null when that object is no RiggingHardware. usedWhenStacked is written only for a stack that
// has tops and a known series, so the caller must initialise it to false. A non-null result alone
// does not mean that a stack uses the part; the flag has to be tested too.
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
            // Between subs and tops the frame sits inside the stack, so the first list entry is
            // replaced. If the series needs no such frame, the entry stays but the flag is false.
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

// Normally the first cabinet. In a vertical stack with a frame between subs and tops, the cabinet
// on that frame is the first one that is not a sub: for sub, sub, top it is index 2.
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
    if (stackedVertically && first && first->GetLoudspeakerType() == Trevalo::LoudspeakerSub
        && mainArray->GetTopLoudspeakerCount() > 0 && series && series->NeedsFrameBetweenSubsAndTops())
    {
        // Index 0 is already known to be a sub. If no other type follows, the first cabinet is
        // returned after all.
        for (int i = 1; i < cabinets.size(); ++i)
        {
            if (cabinets.at(i) && cabinets.at(i)->GetLoudspeakerType() != Trevalo::LoudspeakerSub)
                return cabinets.at(i).data();
        }
    }
    return first;
}

void FlyingHardwareDetailsDiagramWidget::paintGL()
{
    BeginSidePaint();
    if (m_showGrid)
        DrawGrid();
    // The shared pointer keeps the controller alive until painting ends. Without a selection only
    // the grid remains; the steps below dereference the array and rely on this check.
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (!mainArray)
        return;
    const bool stacked = mainArray->IsStacked();
    DrawPickpoints(mainArray);
    DrawArray(mainArray, stacked);
    if (!stacked)
        DrawCenterOfGravity(mainArray);
    glDisable(GL_LINE_STIPPLE);
}

void FlyingHardwareDetailsDiagramWidget::DrawGrid()
{
    DrawGridLines(/*plan=*/false, /*snapY=*/true);
}

void FlyingHardwareDetailsDiagramWidget::DrawArray(QSharedPointer<MainArrayController>& mainArray, bool stacked)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Applied between push and pop, so the transform reaches both outlines but does not accumulate
    // over later drawing.
    ApplySideTransform(*mainArray);
    DrawRiggingHardware(mainArray, stacked);
    DrawLoudspeaker(mainArray);
    glPopMatrix();
}

void FlyingHardwareDetailsDiagramWidget::DrawRiggingHardware(
    QSharedPointer<MainArrayController>& mainArray, bool stacked)
{
    bool usedWhenStacked = false;
    RiggingHardware* hardware = FindRelevantRiggingHardware(mainArray, stacked, usedWhenStacked);
    // The flag matters only for stacks; a flown array shows its hardware regardless. A stack of
    // subs alone leaves the flag false and shows none.
    if (!hardware || (stacked && !usedWhenStacked))
        return;
    DrawFlyingHardwarePoints(hardware->GetSideView());
    DrawFlyingHardwarePinHoles(hardware, stacked);
}

void FlyingHardwareDetailsDiagramWidget::DrawFlyingHardwarePoints(QList<Point> points)
{
    DiagramFrame::SetColor(m_foregroundColor);
    // Line width and stipple must be set before glBegin, because OpenGL rejects such state changes
    // until glEnd.
    SetLineWidth(2 * m_penWidth);
    glDisable(GL_LINE_STIPPLE);
    // A line loop joins the last point to the first, so the outline closes even if the list does
    // not repeat its start.
    glBegin(GL_LINE_LOOP);
    for (const Point& point : points)
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}

// Marks the visible pick points as dots. For a stack they are lifted by the distance from the
// mounting point to the highest point of the side view: with a top at 1.2 and the mounting point
// at 1.0, each hole is drawn 0.2 higher.
void FlyingHardwareDetailsDiagramWidget::DrawFlyingHardwarePinHoles(RiggingHardware* hardware, bool stacked)
{
    double raise = 0.0;
    if (stacked)
    {
        double top = -99.0;
        for (const Point& point : hardware->GetSideView())
            top = std::max(top, point.z());
        raise = top - hardware->GetMountingPoint().z();
    }
    SetPointSize(2.0f);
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
    SetLineWidth(m_penWidth);
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : cabinet->GetSideView())
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
}

void FlyingHardwareDetailsDiagramWidget::DrawPickpoints(QSharedPointer<MainArrayController>& mainArray)
{
    // These exits come before glPushMatrix, so leaving early cannot unbalance the matrix stack.
    if (!mainArray->IsFlown() || mainArray->GetRiggingObjects(ChosenList()).isEmpty())
        return;
    RiggingHardware* frame = mainArray->GetFlyingFrame();
    if (!frame)
        return;
    RiggingHardware* carrier = mainArray->GetTopFrameForCompression(MainArray_Interface::RiggingListCurrent);
    RiggingHardware* bottom = mainArray->GetCompressionFrame();
    // Stroke length in metres: a pick point at z = 8.0 gets a line up to 8.5, or to 8.2 in a
    // horizontal array.
    const double stroke = IsHorizontal(mainArray->GetMounting()) ? 0.2 : 0.5;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplySideTransform(*mainArray);
    DiagramFrame::SetColor(m_pickpointColor);
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(2 * m_penWidth);
    // GL_LINES takes vertices in pairs, so the front and rear strokes stay separate.
    glBegin(GL_LINES);
    for (const Point& point : {frame->GetFrontPickpoint(), frame->GetRearPickpoint()})
    {
        glVertex3d(point.x(), point.y(), point.z());
        glVertex3d(point.x(), point.y(), point.z() + stroke);
    }
    glEnd();
    // The compression chain needs both a compression frame and the mode switched on; the grab link
    // additionally needs at least one cabinet.
    if (bottom && mainArray->IsCompressionModeEnabled())
    {
        DrawCompressionChain(carrier, bottom);
        if (!mainArray->GetLoudspeakers(false, true).isEmpty())
            DrawGrabLink(mainArray);
    }
    glPopMatrix();
}

void FlyingHardwareDetailsDiagramWidget::DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray)
{
    // Horizontal arrays get half the height that other flown arrays use.
    const double above = mainArray->GetMounting() == Trevalo::MountingFlownHorizontal ? 0.25 : 0.5;
    DrawPlumbLine(*mainArray, above);
}
