/*
 * Fills the widget with a titled placeholder, and only when an application is given.
 */
#include "Acoustics/UI/C3dVenueViewWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

C3dVenueViewWidget::C3dVenueViewWidget(ApplicationExtended_Interface* application, QWidget* parent) : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("3D venue view"));
}
