/*
 * Declares a table view that keeps a list of function-group pointers beside its model. Callers
 * hand the groups in and read back the whole list or only the selected ones, while the private
 * slots take in changes to the list, to a group's name or mode, and to a source group's
 * assignment.
 */
#pragma once

#include "Utility/UI/TableView.h"

#include <QList>

class ApplicationExtended_Interface;
class FunctionGroup;
class FunctionGroupsTableModel;
class SourceGroup_Abstract;

// The function groups with their name and mode edited in place; it
// follows the function-groups manager's additions and removals.
class FunctionGroupsTableView : public TableView
{
    Q_OBJECT

public:
    FunctionGroupsTableView(
        ApplicationExtended_Interface* application, const QList<FunctionGroup*>& groups, QWidget* parent);

    void SetFunctionGroups(const QList<FunctionGroup*>& groups);
    // Returned by value, so a caller's copy stays as it was while groups come and go.
    QList<FunctionGroup*> GetFunctionGroups() const { return m_groups; }
    QList<FunctionGroup*> GetSelectedGroups() const;
    FunctionGroupsTableModel* GetModel() const { return m_model; }
    void RecreateTable();
    void RecreateModes() const;

private slots:
    void OnFunctionGroupAdded(FunctionGroup* group, int rowIndex);
    void OnFunctionGroupRemoved(FunctionGroup* group);
    void OnFunctionGroupsCleared();
    void OnFunctionGroupNameChanged();
    void OnFunctionGroupModeChanged();
    void OnResetNecessary();
    void OnSourceGroupFunctionGroupChanged(
        SourceGroup_Abstract* sourceGroup, FunctionGroup* oldGroup, FunctionGroup* newGroup);

private:
    void OpenPersistentEditorsForRow(int row);
    void ClosePersistentEditorsForRow(int row);
    void ConnectSignals(FunctionGroup* group);
    void FixHeight();

    ApplicationExtended_Interface* m_application = nullptr;
    FunctionGroupsTableModel* m_model = nullptr;
    // FunctionGroupsTableWidget compares this list's size with its limit before it adds a group.
    QList<FunctionGroup*> m_groups;
};
