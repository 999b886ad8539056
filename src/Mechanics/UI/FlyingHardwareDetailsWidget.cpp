/*
 * Fits the shown rectangle of the side view to the element that carries the selected main array.
 * CalculateLayout asks the diagram which element that is and takes its side-view points, or the
 * mounted cabinet's for a stacked array whose element is not in use. From those points it derives
 * m_rect and then the two grid steps.
 */
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/UI/FlyingHardwareDetailsDiagramWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Data/RectGeometry.h"
#include "Utility/UI/UiUtilities.h"

// The cast is valid because the base class is constructed first, with exactly this type of
// diagram.
FlyingHardwareDetailsWidget::FlyingHardwareDetailsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : RiggingViewHost(application, parent, new FlyingHardwareDetailsDiagramWidget(application, nullptr)),
      m_diagram(static_cast<FlyingHardwareDetailsDiagramWidget*>(RiggingDiagram()))
{
}

FlyingHardwareDetailsWidget::~FlyingHardwareDetailsWidget() = default;

void FlyingHardwareDetailsWidget::CalculateLayout()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (mainArray)
    {
        const bool stacked = mainArray->IsStacked();
        bool usedWhenStacked = false;
        QList<Point> points;
        if (RiggingHardware* hardware = m_diagram->FindRelevantRiggingHardware(mainArray, stacked, usedWhenStacked))
            points = hardware->GetSideView();
        if (stacked && !usedWhenStacked)
        {
            if (Loudspeaker* cabinet = m_diagram->GetLoudspeakerMountedToRiggingHardware(mainArray))
                points = cabinet->GetSideView();
        }
        const Point origin = mainArray->GetOrigin();
        // With the array's horizontal turn undone, x becomes the distance from the origin along
        // the aiming direction, while the height stays absolute.
        for (int i = 0; i < points.size(); ++i)
        {
            Point relative = points.at(i) - origin;
            relative.RotateZ(-mainArray->GetHorizontalAngle());
            const QPointF q(relative.x(), points.at(i).z());
            // The first point seeds the rectangle; growing the empty one instead would stretch it
            // to (0, 0).
            m_rect = i == 0 ? QRectF(q, QSizeF(0.0, 0.0)) : RectGeometry::BoundingRect(m_rect, q);
        }
        const bool horizontalFlown = mainArray->GetMounting() == Trevalo::MountingFlownHorizontal;
        const double above = stacked ? 0.2 : (horizontalFlown ? 0.35 : 0.7);
        // The lower edge moves down by 0.1, so the 0.7 of a flown array leaves 0.1 below the
        // points and 0.6 above them.
        m_rect = QRectF(m_rect.x() - 0.1, m_rect.y() - 0.1, m_rect.width() + 0.2, m_rect.height() + above);
        m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    }
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}
