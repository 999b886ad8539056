#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"
#include "Utility/UI/TableView.h"

#include <QList>
#include <QSharedPointer>

class Loudspeaker;
class MainArrayController;
class SourceGroup_Abstract;

// The cabinets of one source group, one row per cabinet (per position in a
// SUB array), with persistent editors in the editable cells. The columns,
// their widths and delegates are fixed at construction for the kind of
// group the panel shows; editors and refreshes follow the group shown.
// The cabinet selection lives in the cabinets (their flag for the Sources
// page), so it survives every rebuild of the table.
class LoudspeakerTableView : public TableView
{
    Q_OBJECT

public:
    // With a null application the view is a bare table without model.
    LoudspeakerTableView(ApplicationExtended_Interface* app, Trevalo::SourceGroupType type, QWidget* parent);
    ~LoudspeakerTableView() override;

    void SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group);
    QSharedPointer<SourceGroup_Abstract> GetSourceGroup() const;
    void RecreateTable();
    // With false only the rows the model keeps enabled.
    QList<quint64> GetSelectedLoudspeakersIds(bool withDisabledRows) const;
    void ShowLayoutSection(bool show);
    void SetDragAndDropEnabled(bool enabled);
    void SetMultiSelectionEnabled(bool enabled);
    void SetupTableAppearance(LoudspeakerTableModel* model, Trevalo::SourceGroupType type);
    void ChooseHeadersBySourceGroup(Trevalo::SourceGroupType type);
    void SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& loudspeakers);
    void OpenPersistentEditorsForRow(int row, bool linked);
    void ClosePersistentEditorsForRow(int row);
    void UpdateEditorData(int row, TrevaloTables::LoudspeakerColumn column);
    void UpdateRow(int row);
    void UpdateLoudspeakerTypes(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateLinkMode(Trevalo::LinkMode linkMode);
    void UpdateLoudspeakerSetups(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateLoudspeakerHFCs(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateLoudspeakerSplayAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateCompressionColumn(const QSharedPointer<MainArrayController>& array);
    void UpdateLoudspeakerRotationAngle(int row, double angle) const;
    // By position: the full list of the group's cabinets in row order.
    void UpdateLoudspeakerHFAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateLoudspeakerTiltAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateTypeAndLinkColumnSizePointSourceGroup();
    bool IsLinkingAllowed(int row) const;
    void UpdateRowStates(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateEditorStyle(LoudspeakerTableModel* model, const QModelIndex& index);
    void UpdateEditorStylesForRow(LoudspeakerTableModel* model, int row);
    void UpdateLoudspeakerLevelEnabledState(LoudspeakerTableModel* model, int row);
    void UpdateLoudspeakerFilterSwitch(LoudspeakerTableModel* model, int row, int switchNumber);
    void UpdateLoudspeakerMuteButtons(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateNumberOfCabinetsPerPosition(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void ClearAllLineEditorsSelection(LoudspeakerTableModel* model);
    void UpdateLinkedState(Loudspeaker* cabinet);
    void ClearDropIndicator();
    LoudspeakerTableModel* GetLoudspeakerModel() const;

    // The drop target of a drag as the user sees the rows: a stacked
    // main array shows them reversed. Takes the model rows of the dragged
    // and hovered row and gives the model target row and the on-screen
    // edge of the hovered row.
    static SourceGroupsUi::DropTarget FindDropTarget(Qt::DropAction action, int draggedRow, int hoveredRow,
        int rowCount, bool reversed, const QRect& hoverRect, const QPoint& pointer);

signals:
    void TableSelectionChanged(QList<quint64> selectedIds);

public slots:
    void OnLoudspeakerValueChanged();
    void OnLoudspeakerTypeChanged();
    void OnLoudspeakerLinkedChanged();
    void OnLoudspeakerLinkableChanged(bool isLinkable);
    void OnTableSelectionChanged();
    void OnSourceGroupBeamcraftEnabledChanged(bool enabled);
    void OnSourceGroupLoudspeakerMoved(int fromIndex, int toIndex);
    void OnSourceGroupSelectionChanged(ApplicationExtended_Interface::ViewType viewType);
    void OnLinkModeChanged(Trevalo::LinkMode linkMode);
    void OnEditorUpdateNecessary(Loudspeaker* loudspeaker, TrevaloTables::LoudspeakerColumn column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void OpenDeferredEditors() override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void ConnectSignals(Loudspeaker* cabinet);
    void DisconnectSignals(Loudspeaker* cabinet);
    void ConnectGroup(SourceGroup_Abstract* group);
    QList<QSharedPointer<Loudspeaker>> AllCabinets() const;
    int RowOf(const Loudspeaker* cabinet) const;
    bool IsReversed() const;
    template <class Editor>
    Editor* EditorAt(int row, TrevaloTables::LoudspeakerColumn column) const;
    void OpenEditor(int row, TrevaloTables::LoudspeakerColumn column);
    void CloseEditor(int row, TrevaloTables::LoudspeakerColumn column);

    ApplicationExtended_Interface* m_app = nullptr;
    QSharedPointer<SourceGroup_Abstract> m_sourceGroup;
    bool m_layoutSectionVisible = true;
    // What the columns of typed values grow by to show their ranges.
    CabinetEditors::ColumnExtras m_columnExtras;
};
