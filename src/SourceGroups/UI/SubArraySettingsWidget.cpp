#include "SourceGroups/UI/SubArraySettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

SubArraySettingsWidget::SubArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("SUB array"));
}

void SubArraySettingsWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    m_subArray = subArray;
}

void SubArraySettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
}
