#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

PointSourceGroupSettingsWidget::PointSourceGroupSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Point sources"));
}

void PointSourceGroupSettingsWidget::SetPointSourceGroups(const QList<QSharedPointer<PointSourceGroup>>& groups)
{
    m_count = groups.size();
}

void PointSourceGroupSettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
}

void PointSourceGroupSettingsWidget::SetLayoutSectionVisible(bool visible)
{
    m_layoutSectionVisible = visible;
}
