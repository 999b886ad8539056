#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class SourceGroup_Abstract;

class MixedSourceGroupsSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    MixedSourceGroupsSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    void SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void SetRelativeEditing(bool relative);

private:
    int m_count = 0;
    bool m_relative = false;
};
