#include "SourceGroups/UI/RiggingPlotMainArraySettingsWidget.h"

#include "SourceGroups/UI/SourceGroupsUiSupport.h"

RiggingPlotMainArraySettingsWidget::RiggingPlotMainArraySettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent)
{
    if (application)
        SourceGroupsUi::BuildPlaceholder(this, tr("Rigging"));
}

void RiggingPlotMainArraySettingsWidget::SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays)
{
    m_count = mainArrays.size();
}

void RiggingPlotMainArraySettingsWidget::SetRelativeEditing(bool relative)
{
    m_relative = relative;
}
