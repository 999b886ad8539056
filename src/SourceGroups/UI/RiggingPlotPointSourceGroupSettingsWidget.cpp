#include "SourceGroups/UI/RiggingPlotPointSourceGroupSettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

RiggingPlotPointSourceGroupSettingsWidget::RiggingPlotPointSourceGroupSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Cabinet layout"));
}

void RiggingPlotPointSourceGroupSettingsWidget::SetPointSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    m_group = group;
}
