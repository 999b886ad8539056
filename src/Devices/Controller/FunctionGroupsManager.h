#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class FunctionGroup;
class ProjectServiceProvider_Interface;

// The function groups of a project, numbered from 1 in list order.
class FunctionGroupsManager : public QObject
{
    Q_OBJECT

public:
    FunctionGroupsManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    FunctionGroupsManager& operator=(const FunctionGroupsManager& other);

    // Deletes every group.
    void Clear();
    // Appends the nine groups a new project starts with, one per mode.
    void CreatePredefinedFunctionGroups();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // Replaces the groups by the file's rows in id order; keeps them when the
    // file has none.
    Trevalo::ReturnData ReadFunctionGroups(const QString& connectionName);
    Trevalo::ReturnData WriteFunctionGroups(const QString& connectionName);

    // Takes over the group.
    void AddFunctionGroup(FunctionGroup* group);
    // Announces the group with FunctionGroupRemoved, then deletes it later.
    void RemoveFunctionGroup(FunctionGroup* group);
    // 1-based; 0 when absent.
    int GetFunctionGroupNumber(FunctionGroup* group) const;
    // Null outside 1 to the count.
    FunctionGroup* GetFunctionGroup(int number) const;

signals:
    void FunctionGroupRemoved(FunctionGroup* group);
    void FunctionGroupModeChanged(FunctionGroup* group);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<FunctionGroup*> m_functionGroups;
};
