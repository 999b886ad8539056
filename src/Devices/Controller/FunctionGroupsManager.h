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

    // The state of a new project: the nine predefined groups.
    void Clear();
    // Announces and deletes every group, the last first; no removal signal.
    void ClearFunctionGroups();
    // Appends the nine groups a new project starts with, one per mode.
    void CreatePredefinedFunctionGroups();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // Replaces the groups by the file's rows in id order; keeps them when the
    // file has none.
    Trevalo::ReturnData ReadFunctionGroups(const QString& connectionName);
    Trevalo::ReturnData WriteFunctionGroups(const QString& connectionName);

    // A new group (main system, no name) at index, appended for -1;
    // announced with the index it took.
    FunctionGroup* AddFunctionGroup(int index);
    // Takes over the group and appends it; no signal.
    void AddFunctionGroup(FunctionGroup* group);
    QList<FunctionGroup*> GetFunctionGroups() const;
    // Announces the group with FunctionGroupRemoved, then deletes it later.
    void RemoveFunctionGroup(FunctionGroup* group);
    // 1-based; 0 when absent.
    int GetFunctionGroupNumber(FunctionGroup* group) const;
    // Null outside 1 to the count.
    FunctionGroup* GetFunctionGroup(int number) const;

signals:
    void FunctionGroupAdded(FunctionGroup* group, int insertionIndex);
    void FunctionGroupRemoved(FunctionGroup* group);
    void FunctionGroupNameChanged();
    void FunctionGroupModeChanged(FunctionGroup* group);
    void FunctionGroupsAboutToBeCleared();

public slots:
    void OnFunctionGroupNameChanged(const QString& newName);
    void OnFunctionGroupModeChanged(FunctionGroup* functionGroup);

private:
    void ConnectSignals(FunctionGroup* group);
    void DisconnectSignals(FunctionGroup* group);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<FunctionGroup*> m_functionGroups;
};
