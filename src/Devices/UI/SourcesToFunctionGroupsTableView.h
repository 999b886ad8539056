#pragma once

#include "Common/Controller/Common.h"
#include "SharedViews/UI/SourceGroupsTableModel.h"
#include "Utility/UI/TableView.h"

#include <QList>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class QComboBox;
class SourceGroup_Abstract;

// The project's source groups, one row each, with a box that assigns the
// group to one of the project's function groups. A box offers only the
// function groups whose mode the group may join; each keeps its number in
// the project's list, so the numbers shown can have gaps. Rows follow the
// source-groups manager, the boxes' entries the function-groups manager.
// Rows of the hidden group types stay in the table but are not shown.
class SourcesToFunctionGroupsTableView : public TableView
{
    Q_OBJECT

public:
    static constexpr int NameColumnWidth = 220;
    static constexpr int FunctionGroupColumnWidth = 160;

    SourcesToFunctionGroupsTableView(ApplicationExtended_Interface* app, QWidget* parent);

    void SetHiddenSourceGroupTypes(const QList<Trevalo::SourceGroupType>& types);
    QList<Trevalo::SourceGroupType> GetHiddenSourceGroupTypes() const { return m_hiddenSourceGroupTypes; }
    void SetDragAndDropEnabled(bool on);
    void UpdateEditorData(SourceGroup_Abstract* group, TrevaloTables::SourceGroupColumn column);
    void UpdateEditorData(int row, TrevaloTables::SourceGroupColumn column);
    void UpdateRow(int row);
    void OpenPersistentEditorsForRow(int row);
    void ClosePersistentEditorsForRow(int row);
    SourceGroupsTableModel* GetModel() const { return m_model; }
    // The function-group box of a row, or null.
    QComboBox* GetFunctionGroupBox(int row) const;

public slots:
    void OnApplicationReset();
    void OnSourceGroupAdded();
    void OnSourceGroupMoved(int from, int to);
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnFunctionGroupsUpdateRequired() const;
    void OnSourceGroupNameChanged();
    void OnSourceGroupReset();
    void OnSourceGroupFunctionGroupChanged();
    void OnLoudspeakerDescriptorChanged();

protected:
    void OpenDeferredEditors() override;

private:
    void RecreateTable();
    void UpdateFunctionGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups) const;
    void UpdateRowsVisibility();
    template <typename Wire>
    static void ForEachGroupSignal(SourceGroup_Abstract* group, Wire wire);
    void ConnectSignals(SourceGroup_Abstract* group);
    void DisconnectSignals(SourceGroup_Abstract* group);
    // The groups the rows stand for, in row order: every group of the
    // manager but the unused-channels group.
    QList<QSharedPointer<SourceGroup_Abstract>> RowGroups() const;
    int RowOf(const SourceGroup_Abstract* group) const;

    ApplicationExtended_Interface* m_app = nullptr;
    QList<Trevalo::SourceGroupType> m_hiddenSourceGroupTypes;
    SourceGroupsTableModel* m_model = nullptr;
};
