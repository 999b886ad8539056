#pragma once

#include "SourceGroups/UI/SubArraySettingsWidget.h"

class ApplicationExtended_Interface;

class SubArraySettingsWidgetMany : public SubArraySettingsWidget
{
    Q_OBJECT

public:
    SubArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent);
    void SetSubArrays(QList<QSharedPointer<SubArray>> subArrays);
    void SetRelativeEditing(bool relative);

private:
    int m_count = 0;
    bool m_relative = false;
};
