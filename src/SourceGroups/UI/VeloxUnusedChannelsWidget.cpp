#include "SourceGroups/UI/VeloxUnusedChannelsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

VeloxUnusedChannelsWidget::VeloxUnusedChannelsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Unused channels"));
}
