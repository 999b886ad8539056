#include "SourceGroups/UI/AudioNetworkDeviceSettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

AudioNetworkDeviceSettingsWidget::AudioNetworkDeviceSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Audio network device"));
}
