#include "SourceGroups/UI/MainArraySettingsWidgetMany.h"

MainArraySettingsWidgetMany::MainArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent)
    : MainArraySettingsWidget(application, parent)
{
}

void MainArraySettingsWidgetMany::SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays)
{
    m_count = mainArrays.size();
}

void MainArraySettingsWidgetMany::SetRelativeEditing(bool relative)
{
    m_relative = relative;
}
