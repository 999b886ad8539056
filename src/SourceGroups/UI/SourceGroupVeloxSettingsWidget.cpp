#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

SourceGroupVeloxSettingsWidget::SourceGroupVeloxSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Remote control"));
}
