#pragma once

#include "SourceGroups/UI/MainArraySettingsWidget.h"

class ApplicationExtended_Interface;

class MainArraySettingsWidgetMany : public MainArraySettingsWidget
{
    Q_OBJECT

public:
    MainArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent);
    void SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays);
    void SetRelativeEditing(bool relative);

private:
    int m_count = 0;
    bool m_relative = false;
};
