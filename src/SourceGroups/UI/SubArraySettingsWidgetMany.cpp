#include "SourceGroups/UI/SubArraySettingsWidgetMany.h"

SubArraySettingsWidgetMany::SubArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent)
    : SubArraySettingsWidget(application, parent)
{
}

void SubArraySettingsWidgetMany::SetSubArrays(QList<QSharedPointer<SubArray>> subArrays)
{
    m_count = subArrays.size();
}

void SubArraySettingsWidgetMany::SetRelativeEditing(bool relative)
{
    m_relative = relative;
}
