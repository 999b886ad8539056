#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/SourceGroupsTableModel.h"
#include "Utility/UI/TableView.h"

#include <QList>
#include <QSharedPointer>

class SourceGroup_Abstract;
class SourceGroupsManager;

// Shows a source-groups table model and keeps it in step with the
// project's source-groups manager: rows follow the manager's list (the
// unused-channels group left out), the mute, delay, show-source and
// collision-view cells carry persistent editors, and the selection goes
// both ways without feeding back. On screen a cell gets its editor when it
// comes into view (its row scrolled to, its column shown) or the keys walk
// onto it: a project of many groups would otherwise build hundreds of
// editors nobody sees.
class SourceGroupsTableView : public TableView
{
    Q_OBJECT

public:
    // With a null application the table stays bare, without model.
    SourceGroupsTableView(ApplicationExtended_Interface* application, QWidget* parent);
    ~SourceGroupsTableView() override;

    void setModel(QAbstractItemModel* model) override;
    void SetDragAndDropEnabled(bool enabled);
    void SetMultiSelectionEnabled(bool enabled);
    void SetHiddenSourceGroupTypes(QList<Trevalo::SourceGroupType> types);
    void RecreateTable();
    void RenameSelectedSource();
    QList<quint64> GetSelectedSourceGroupIds() const;
    // Shows a selection without reporting it back to the manager.
    void SelectRowsOfSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void UpdateEditorData(int row, TrevaloTables::SourceGroupColumn column);
    void UpdateRow(int row);
    void UpdateRowsVisibility();
    void OpenPersistentEditorsForRow(int row);
    void ClosePersistentEditorsForRow(int row);
    void ConnectSignals(SourceGroup_Abstract* sourceGroup);
    void DisconnectSignals(SourceGroup_Abstract* sourceGroup);
    SourceGroupsTableModel* GetSourceGroupsModel() const;

signals:
    void SelectionChanged(QList<QSharedPointer<SourceGroup_Abstract>>& selectedSourceGroups);

public slots:
    void OnApplicationReset();
    void OnMainArrayBeamcraftWarningStateChanged();
    void OnMainArrayDelayChanged();
    void OnMainArrayLoadLimitsChanged();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& sourceGroup);
    void OnSourceGroupGainReducionEnabledChanged();
    void OnSourceGroupMoved(int fromIndex, int toIndex);
    void OnSourceGroupMuteStateChanged();
    void OnSourceGroupNameChanged();
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& sourceGroup);
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& sourceGroup);
    void OnSourceGroupReset();
    void OnSourceGroupShowInRiggingChanged();
    void OnSourceGroupFunctionGroupChanged();
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& sources);
    void OnEditorUpdateNecessary(SourceGroup_Abstract* sourceGroup, TrevaloTables::SourceGroupColumn column);

protected:
    void OpenDeferredEditors() override;
    void OpenEditorOnDemand(const QModelIndex& index) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Scrolls the current row (else the first selected one) into view
    // unless a selected row is in view whole: a list that shrinks, is
    // shown or is given a selection by another page shows what is
    // selected, which the panel below it edits.
    void KeepSelectionInView();
    // Opens the editors of the cells in view that have none yet.
    void OpenEditorsInView();
    SourceGroupsManager* Manager() const;
    // The row of the group that sent the signal being handled; -1 when
    // the sender is no listed group.
    int RowOfSender() const;
    void UpdateSenderCell(TrevaloTables::SourceGroupColumn column);
    // The groups the table lists, in the manager's order.
    QList<QSharedPointer<SourceGroup_Abstract>> ListedGroups() const;
    // Opens the cell's persistent editor; with m_rowEditorsOffTheTabWalk
    // the editor and its buttons take the focus by a click alone, so that
    // Tab passes them.
    void OpenRowEditor(const QModelIndex& index);

    ApplicationExtended_Interface* m_application = nullptr;
    QList<Trevalo::SourceGroupType> m_hiddenSourceGroupTypes;
    // Set by a list that Tab passes as one control (the dock's).
    bool m_rowEditorsOffTheTabWalk = false;
};
