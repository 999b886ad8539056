#include "SourceGroups/UI/MixedSourceGroupsSettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

MixedSourceGroupsSettingsWidget::MixedSourceGroupsSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Source groups"));
}

void MixedSourceGroupsSettingsWidget::SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    m_count = groups.size();
}

void MixedSourceGroupsSettingsWidget::SetRelativeEditing(bool relative)
{
    m_relative = relative;
}
