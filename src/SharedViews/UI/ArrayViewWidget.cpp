/*
 * Fits the shown rectangle to the selected array's frames and cabinets, using the diagram's own
 * mapping. The result goes into m_rect, from which the grid steps follow; the selection colour is
 * merely passed through to the diagram.
 */
#include "SharedViews/UI/ArrayViewWidget.h"

#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SharedViews/UI/ArrayViewDiagramWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Data/RectGeometry.h"
#include "Utility/UI/UiUtilities.h"

ArrayViewWidget::ArrayViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : RiggingViewHost(application, parent, new ArrayViewDiagramWidget(application, nullptr)),
      m_diagram(static_cast<ArrayViewDiagramWidget*>(RiggingDiagram()))
{
}

ArrayViewWidget::~ArrayViewWidget() = default;

void ArrayViewWidget::CalculateLayout()
{
    // With no array selected the rectangle stays empty.
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    const QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (mainArray)
    {
        const bool horizontal = mainArray->IsMountedHorizontally();
        const MainArray_Interface::RiggingList list = m_compressedModeSetup
            ? MainArray_Interface::RiggingListZeroDegrees
            : MainArray_Interface::RiggingListCurrent;
        bool first = true;
        for (const QSharedPointer<QObject>& object : mainArray->GetRiggingObjects(list))
        {
            auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
            if (!element || (!element->IsRiggingHardware() && !element->IsLoudspeaker()))
                continue;
            // The drawing's own transform, so that the rectangle holds what
            // is drawn in either mounting.
            for (const Point& point : horizontal ? element->GetTopView() : element->GetSideView())
            {
                const QPointF q = ArrayViewDiagramWidget::MapToDiagram(*mainArray, point);
                // The first point starts the rectangle, because growing it from (0, 0) would
                // always include the zero point. Points (3, 5) and (4, 7) give a rectangle at (3,
                // 5), 1 wide and 2 high.
                m_rect = first ? QRectF(q, QSizeF(0.0, 0.0)) : RectGeometry::BoundingRect(m_rect, q);
                first = false;
            }
        }
        if (horizontal)
            m_rect.adjust(-0.2, -0.2, 0.2, 0.2);
        else
            m_rect.adjust(-0.1, -0.1, 0.1, 0.6);
        // Comes after the margins, so that they are part of the fitted proportions.
        m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    }
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

QColor ArrayViewWidget::SelectionColor() const
{
    return m_diagram->SelectionColor();
}

void ArrayViewWidget::SetSelectionColor(const QColor& color)
{
    m_diagram->SetSelectionColor(color);
}
