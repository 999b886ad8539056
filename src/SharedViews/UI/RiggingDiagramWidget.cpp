/*
 * Adds to the basic diagram the colours and overlays of a hanging array: compression chain, grab
 * link and the line through the centre of gravity. One flag, the compressed-mode set-up, selects
 * through ChosenList which rigging list the positions come from, so grab link and plumb line
 * describe the same state. The drawing helpers belong inside a paint, after the camera is set, and
 * they leave colours and line settings behind in the OpenGL state.
 */
#include "SharedViews/UI/RiggingDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/ToolkitSettings.h"

// Without a depth test, what is drawn later covers what came before, so the order of drawing
// decides what stays visible.
RiggingDiagramWidget::RiggingDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramWidget(application, parent, /*depthTest=*/false)
{
    ToolkitSettings::HearLook(this, &RiggingDiagramWidget::OnDayModeChanged);
}

void RiggingDiagramWidget::SetDiagramColors(bool dayMode)
{
    // Replaces colours given through the setters, so custom ones must be set again after a change
    // of look. The three marker colours are the same in both modes.
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_foregroundColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    m_pickpointColor = QColor(255, 0, 0);
    m_centerOfGravityColor = QColor(52, 151, 209);
    m_grabLinkColor = QColor(255, 140, 0);
    update();
}

void RiggingDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void RiggingDiagramWidget::SetCompressedModeSetup(bool on)
{
    // Stores the flag without a repaint; the caller requests one.
    m_compressedModeSetup = on;
}

bool RiggingDiagramWidget::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

QColor RiggingDiagramWidget::ForegroundColor() const
{
    return m_foregroundColor;
}

void RiggingDiagramWidget::SetForegroundColor(const QColor& color)
{
    m_foregroundColor = color;
}

QColor RiggingDiagramWidget::PickpointColor() const
{
    return m_pickpointColor;
}

void RiggingDiagramWidget::SetPickpointColor(const QColor& color)
{
    m_pickpointColor = color;
}

QColor RiggingDiagramWidget::CenterOfGravityColor() const
{
    return m_centerOfGravityColor;
}

void RiggingDiagramWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_centerOfGravityColor = color;
}

QColor RiggingDiagramWidget::GetGrabLinkColor() const
{
    return m_grabLinkColor;
}

void RiggingDiagramWidget::SetGrabLinkColor(const QColor& color)
{
    m_grabLinkColor = color;
}

MainArray_Interface::RiggingList RiggingDiagramWidget::ChosenList() const
{
    return m_compressedModeSetup ? MainArray_Interface::RiggingListZeroDegrees
                                 : MainArray_Interface::RiggingListCurrent;
}

void RiggingDiagramWidget::ApplySideTransform(const MainArrayController& mainArray)
{
    const Point origin = mainArray.GetOrigin();
    glMatrixMode(GL_MODELVIEW);
    // OpenGL applies the call nearest the vertices first, so points are shifted to the array's
    // origin and then turned back by its horizontal angle. With origin (2, 3) and 90 degrees, the
    // point (2, 5) becomes (0, 2) and then (2, 0). Heights stay as they are. The current matrix is
    // changed in place, so the caller has to push and pop around this.
    glRotated(-mainArray.GetHorizontalAngle(), 0.0, 0.0, 1.0);
    glTranslated(-origin.x(), -origin.y(), 0.0);
}

void RiggingDiagramWidget::DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom)
{
    DiagramFrame::DrawCompressionChain(top, bottom, m_grabLinkColor);
}

void RiggingDiagramWidget::DrawGrabLink(QSharedPointer<MainArrayController>& mainArray)
{
    // Written as a negated comparison so that a NaN number is turned away along with zero and
    // negative ones.
    if (!mainArray || !(mainArray->GetGrabLinkLoudspeakerNumber() > 0.0))
        return;
    // DrawGrabLink takes the current colour, so it is set first.
    DiagramFrame::SetColor(m_grabLinkColor);
    DiagramFrame::DrawGrabLink(mainArray->GetGrabLinkPosition(ChosenList()), m_rect, m_compressedModeSetup);
}

void RiggingDiagramWidget::DrawPlumbLine(const MainArrayController& mainArray, double above)
{
    const Point centre = mainArray.GetCenterOfGravity(ChosenList());
    const Point origin = mainArray.GetOrigin();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplySideTransform(mainArray);
    DiagramFrame::SetColor(m_centerOfGravityColor);
    // Stippling stays enabled until switched off, and a dashed layer drawn earlier would otherwise
    // break up this line.
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(2 * m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(centre.x(), centre.y(), centre.z());
    // Same x and y as the first vertex, so the line is vertical. Its top is measured from the
    // array's origin, not from the centre of gravity: with the centre at 5, the origin at 8 and
    // above at 0.5, it runs from 5 to 8.5.
    glVertex3d(centre.x(), centre.y(), origin.z() + above);
    glEnd();
    glPopMatrix();
}
