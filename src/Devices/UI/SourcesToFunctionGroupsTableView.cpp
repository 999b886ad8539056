/*
 * Shows source groups as table rows and keeps, in one column, a permanently open combo box that
 * assigns each group to a function group. RecreateTable builds rows, boxes and signal connections
 * from the source-groups manager's list, and UpdateFunctionGroups then fills the boxes from the
 * function-groups manager's list. Both pair list index with row number, so the model has to keep
 * the order that RowGroups gives. After that, signals from the managers and the groups refresh a
 * cell, a row or the whole table. Rows made while editors may not open get their boxes later,
 * through OpenDeferredEditors.
 */
#include "Devices/UI/SourcesToFunctionGroupsTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/ItemDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

using Column = TrevaloTables::SourceGroupColumn;

namespace
{
constexpr int functionGroupColumn = int(Column::FunctionGroup);

// Null when there is no application or no open project, so callers test the result before use.
SourceGroupsManager* ManagerOf(const ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

FunctionGroupsManager* FunctionGroupsOf(const ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    return project ? project->GetFunctionGroupsManager() : nullptr;
}

// The cast gives null for a null group and for other kinds of group, and both count as not mixed.
bool IsMixedPointSourceGroup(const SourceGroup_Abstract* group)
{
    const auto* pointSource = qobject_cast<const PointSourceGroup*>(group);
    return pointSource && pointSource->IsMixedPointSourceGroup();
}
} // namespace

// Without an application the constructor stops before m_model is set, which is why the other
// methods test m_model. No row is built here: RecreateTable runs on ApplicationReset and
// SourceGroupAdded.
SourcesToFunctionGroupsTableView::SourcesToFunctionGroupsTableView(ApplicationExtended_Interface* app, QWidget* parent)
    : TableView(/*defaultStyle=*/true, parent), m_app(app)
{
    if (!app)
        return;
    m_model = new SourceGroupsTableModel(app, this);
    m_model->SetNameEditable(false);
    // The model has to be set before columns are hidden or resized below, because the header has
    // no sections until then and ignores such calls.
    setModel(m_model);

    setProperty("customStyle", QStringLiteral("tableViewKelvonPatching"));
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    SetDragAndDropEnabled(false);
    setSortingEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setItemDelegateForColumn(int(Column::Name), new ItemDelegate(app, this));
    // The view decides when a box is enabled (a mixed point-source group
    // may not join), not the number of its entries.
    auto* functionGroups = new ComboBoxDelegate(app, this);
    functionGroups->SetAutoDisable(false);
    setItemDelegateForColumn(functionGroupColumn, functionGroups);
    setItemDelegateForColumn(int(Column::Spacer), new ItemDelegate(app, this));
    // The model has more columns than this view needs, so all but the name, the function group and
    // the spacer are hidden.
    for (int column = 0; column < int(Column::Count); ++column)
    {
        const bool shown =
            column == int(Column::Name) || column == functionGroupColumn || column == int(Column::Spacer);
        setColumnHidden(column, !shown);
    }
    header->resizeSection(int(Column::Name), NameColumnWidth);
    header->resizeSection(functionGroupColumn, FunctionGroupColumnWidth);

    m_hiddenSourceGroupTypes = {Trevalo::SourceGroupAdditionalAmplifier, Trevalo::SourceGroupUndefined};

    if (ApplicationSignals* object = app ? app->GetSignals() : nullptr)
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &SourcesToFunctionGroupsTableView::OnApplicationReset);
    if (SourceGroupsManager* manager = ManagerOf(app))
    {
        connect(manager, &SourceGroupsManager::SourceGroupAdded, this,
            &SourcesToFunctionGroupsTableView::OnSourceGroupAdded);
        connect(manager, &SourceGroupsManager::SourceGroupMoved, this,
            &SourcesToFunctionGroupsTableView::OnSourceGroupMoved);
        connect(manager, &SourceGroupsManager::SourceGroupAboutToBeRemoved, this,
            &SourcesToFunctionGroupsTableView::OnSourceGroupAboutToBeRemoved);
        connect(manager, &SourceGroupsManager::SourceGroupRemoved, this,
            &SourcesToFunctionGroupsTableView::OnSourceGroupRemoved);
    }
    // Name, mode, addition and removal share one slot because each can change the entries of many
    // boxes. Removing the second function group, for example, turns "3: ..." into "2: ..."
    // wherever it is offered.
    if (FunctionGroupsManager* functionGroupsManager = FunctionGroupsOf(app))
    {
        connect(functionGroupsManager, &FunctionGroupsManager::FunctionGroupNameChanged, this,
            &SourcesToFunctionGroupsTableView::OnFunctionGroupsUpdateRequired);
        connect(functionGroupsManager, &FunctionGroupsManager::FunctionGroupModeChanged, this,
            &SourcesToFunctionGroupsTableView::OnFunctionGroupsUpdateRequired);
        connect(functionGroupsManager, &FunctionGroupsManager::FunctionGroupAdded, this,
            &SourcesToFunctionGroupsTableView::OnFunctionGroupsUpdateRequired);
        connect(functionGroupsManager, &FunctionGroupsManager::FunctionGroupRemoved, this,
            &SourcesToFunctionGroupsTableView::OnFunctionGroupsUpdateRequired);
    }
}

// The shared pointers in the returned list keep the groups alive while a caller walks it. Without
// a project the list is empty.
QList<QSharedPointer<SourceGroup_Abstract>> SourcesToFunctionGroupsTableView::RowGroups() const
{
    SourceGroupsManager* manager = ManagerOf(m_app);
    return manager ? manager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
               /*withUnusedChannelsGroup=*/false, /*withGroupsWithoutAcousticData=*/true)
                   : QList<QSharedPointer<SourceGroup_Abstract>>();
}

// Finds the row by the unique ID that RecreateTable stored with it, not by list position, so it
// also works while the manager's order and the model's differ. A null group gives -1.
int SourcesToFunctionGroupsTableView::RowOf(const SourceGroup_Abstract* group) const
{
    return group && m_model ? m_model->GetRowOfUniqueId(group->GetUniqueId()) : -1;
}

// Asks the column's delegate for the editor it keeps at this cell. The result is null while the
// row's editor is not open, so callers have to check it.
QComboBox* SourcesToFunctionGroupsTableView::GetFunctionGroupBox(int row) const
{
    if (!m_model)
        return nullptr;
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(functionGroupColumn));
    return delegate ? qobject_cast<QComboBox*>(delegate->GetEditorAt(m_model->index(row, functionGroupColumn)))
                    : nullptr;
}

void SourcesToFunctionGroupsTableView::SetHiddenSourceGroupTypes(const QList<Trevalo::SourceGroupType>& types)
{
    if (types == m_hiddenSourceGroupTypes)
        return;
    m_hiddenSourceGroupTypes = types;
    // Only the visibility changes. Hidden rows keep their boxes and connections, so showing them
    // again needs no rebuild.
    UpdateRowsVisibility();
}

void SourcesToFunctionGroupsTableView::SetDragAndDropEnabled(bool on)
{
    setDragEnabled(on);
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
    // InternalMove limits dragging to moves within this view. With overwriting off, a dropped row
    // goes between the others instead of replacing the content of a cell.
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDragDropOverwriteMode(false);
    verticalHeader()->setSectionsMovable(on);
    setDropIndicatorShown(false);
}

void SourcesToFunctionGroupsTableView::UpdateEditorData(SourceGroup_Abstract* group, Column column)
{
    const int row = RowOf(group);
    if (row >= 0)
        UpdateEditorData(row, column);
}

void SourcesToFunctionGroupsTableView::UpdateEditorData(int row, Column column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The overloads declared in this class hide the base's method of the same name, so the call
    // has to be qualified.
    TableView::UpdateEditorData(row, int(column));
}

void SourcesToFunctionGroupsTableView::UpdateRow(int row)
{
    for (int column = 0; column < int(Column::Count); ++column)
        UpdateEditorData(row, Column(column));
}

void SourcesToFunctionGroupsTableView::OpenPersistentEditorsForRow(int row)
{
    // Hidden in the window (the devices page not shown), the boxes are
    // built when the table is shown.
    if (!m_model || !EditorsOpenNow())
        return;
    // The row must already be in the model, since the index is made from it. The test for an open
    // editor lets this run again for rows that already have a box.
    const QModelIndex index = m_model->index(row, functionGroupColumn);
    if (!isPersistentEditorOpen(index))
        openPersistentEditor(index);
}

void SourcesToFunctionGroupsTableView::OpenDeferredEditors()
{
    for (int row = 0; m_model && row < m_model->rowCount(); ++row)
        OpenPersistentEditorsForRow(row);
    // Boxes opened just now are still empty: UpdateFunctionGroups passes over rows without a box,
    // so earlier calls could not fill them.
    UpdateFunctionGroups(RowGroups());
}

void SourcesToFunctionGroupsTableView::ClosePersistentEditorsForRow(int row)
{
    if (m_model)
        closePersistentEditor(m_model->index(row, functionGroupColumn));
}

// Rebuilds all rows in a fixed order: old editors closed, model emptied, rows inserted with their
// editors, boxes filled last.
void SourcesToFunctionGroupsTableView::RecreateTable()
{
    if (!m_model)
        return;
    // The editors are closed while the old rows still exist, because each is found through an
    // index into the model.
    for (int row = 0; row < m_model->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    m_model->Reset();
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = RowGroups();
    for (int row = 0; row < groups.size(); ++row)
    {
        SourceGroup_Abstract* group = groups.at(row).data();
        // The row is inserted first, since opening the editor and hiding the row both refer to it
        // by number.
        m_model->InsertRow(row, QString::number(group->GetUniqueId()));
        OpenPersistentEditorsForRow(row);
        // Disconnected first, so that no connection is made twice.
        DisconnectSignals(group);
        ConnectSignals(group);
        setRowHidden(row, m_hiddenSourceGroupTypes.contains(group->GetType()));
    }
    UpdateFunctionGroups(groups);
}

// Refills the box of each row from scratch. groups must be in row order, as RowGroups returns it,
// because the list index is used as the row.
void SourcesToFunctionGroupsTableView::UpdateFunctionGroups(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups) const
{
    FunctionGroupsManager* manager = FunctionGroupsOf(m_app);
    const QList<FunctionGroup*> all = manager ? manager->GetFunctionGroups() : QList<FunctionGroup*>();
    for (int row = 0; row < groups.size(); ++row)
    {
        QComboBox* box = GetFunctionGroupBox(row);
        const SourceGroup_Abstract* group = groups.at(row).data();
        if (!box || !group)
            continue;
        // Clearing, filling and selecting would otherwise emit index changes that look like a pick
        // by the user. The earlier blocking state is put back at the end instead of simply
        // unblocking.
        const bool wasBlocked = box->blockSignals(true);
        box->clear();
        // This entry carries a null function group and is always at index 0, which the selection
        // below falls back on.
        box->addItem(QStringLiteral("--"), QVariant::fromValue<FunctionGroup*>(nullptr));
        const QSet<FunctionGroup::FunctionGroupMode> accepted = group->GetValidFunctionGroupModes();
        // The number is the function group's place in the project's list,
        // also where this row leaves some out.
        for (int i = 0; i < all.size(); ++i)
        {
            // With three function groups of which the row accepts the first and third, the box
            // holds "--", "1: ..." and "3: ..." at indexes 0, 1 and 2. The name is filled in last,
            // so a "%1" inside it stays as typed.
            if (all.at(i) && accepted.contains(all.at(i)->GetMode()))
                box->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(all.at(i)->GetName()),
                    QVariant::fromValue<FunctionGroup*>(all.at(i)));
        }
        // A function group that is assigned but not offered, because its mode is not accepted, is
        // not found and gives -1. The box then shows "--", while the assignment itself is left
        // alone.
        const int current = box->findData(QVariant::fromValue<FunctionGroup*>(group->GetFunctionGroup()));
        box->setCurrentIndex(group->GetFunctionGroup() && current >= 0 ? current : 0);
        // A point-source group of SUBs and tops takes no function group.
        const bool mixed = IsMixedPointSourceGroup(group);
        // m_model needs no test here, because GetFunctionGroupBox returns a box only when there is
        // a model.
        const bool editable = m_model->flags(m_model->index(row, functionGroupColumn)).testFlag(Qt::ItemIsEditable);
        box->setEnabled(editable && !mixed);
        // The empty text removes a tooltip left from a time when the group was mixed.
        box->setToolTip(
            mixed ? tr("Point source groups containing SUBs and TOPs do not support spatial sound.") : QString());
        box->blockSignals(wasBlocked);
    }
}

void SourcesToFunctionGroupsTableView::UpdateRowsVisibility()
{
    if (!m_model)
        return;
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = RowGroups();
    // The loop stops at the shorter of the two, so with five groups and four rows only rows 0 to 3
    // are touched. Rows are shown as well as hidden, depending on the type.
    for (int row = 0; row < groups.size() && row < m_model->rowCount(); ++row)
        setRowHidden(row, m_hiddenSourceGroupTypes.contains(groups.at(row)->GetType()));
}

// Calls wire(sender, signal, slot) for each signal of a group that its row
// follows.
template <typename Wire>
void SourcesToFunctionGroupsTableView::ForEachGroupSignal(SourceGroup_Abstract* group, Wire wire)
{
    // Connecting and disconnecting both go through this list, so a signal added here is also
    // released again.
    wire(group, &SourceGroup_Abstract::NameChanged, &SourcesToFunctionGroupsTableView::OnSourceGroupNameChanged);
    wire(group, &SourceGroup_Abstract::Reset, &SourcesToFunctionGroupsTableView::OnSourceGroupReset);
    wire(group, &SourceGroup_Abstract::FunctionGroupChanged,
        &SourcesToFunctionGroupsTableView::OnSourceGroupFunctionGroupChanged);
    // This signal belongs to the derived class, so it can only be wired through a pointer of that
    // type.
    if (auto* pointSource = qobject_cast<PointSourceGroup*>(group))
        wire(pointSource, &PointSourceGroup::LoudspeakerDescriptorChanged,
            &SourcesToFunctionGroupsTableView::OnLoudspeakerDescriptorChanged);
}

void SourcesToFunctionGroupsTableView::ConnectSignals(SourceGroup_Abstract* group)
{
    if (group)
        ForEachGroupSignal(group, [this](auto sender, auto signal, auto slot) { connect(sender, signal, this, slot); });
}

// Removes only the connections to this view's own slots. A group that was never connected is no
// problem, as there is nothing to remove.
void SourcesToFunctionGroupsTableView::DisconnectSignals(SourceGroup_Abstract* group)
{
    if (group)
        ForEachGroupSignal(
            group, [this](auto sender, auto signal, auto slot) { disconnect(sender, signal, this, slot); });
}

void SourcesToFunctionGroupsTableView::OnApplicationReset()
{
    RecreateTable();
}

void SourcesToFunctionGroupsTableView::OnSourceGroupAdded()
{
    RecreateTable();
}

// Runs after the manager has reordered its list but before the model has, so the old row comes
// from the model and the new one from RowGroups. If the manager held A, unused, B, C and C went
// from 3 to 0, the model still has C at row 2 and RowGroups has it at 0, so row 2 moves to row 0.
void SourcesToFunctionGroupsTableView::OnSourceGroupMoved(int from, int to)
{
    SourceGroupsManager* manager = ManagerOf(m_app);
    if (!m_model || !manager)
        return;
    // The manager counts the unused-channels group, which has no row: the
    // moved group's rows are found by the group itself.
    const QList<QSharedPointer<SourceGroup_Abstract>> all = manager->GetSourceGroups(true, true, true, true);
    const QSharedPointer<SourceGroup_Abstract> moved = all.value(to);
    // If the manager has no group at position to, the signal's own numbers are used as rows.
    const int fromRow = moved ? RowOf(moved.data()) : from;
    const int toRow = moved ? RowGroups().indexOf(moved) : to;
    if (fromRow < 0 || toRow < 0 || fromRow == toRow)
        return;
    m_model->moveRow(QModelIndex(), fromRow, QModelIndex(), toRow);
    // Rows are hidden by number, and the numbers now stand for other groups, so visibility is
    // worked out again.
    UpdateRowsVisibility();
}

// Takes the row out while the group still exists, as its signals and its ID are needed to do so.
// Signals are cut first, even for a group that has no row.
void SourcesToFunctionGroupsTableView::OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group || !m_model)
        return;
    DisconnectSignals(group.data());
    const int row = RowOf(group.data());
    if (row < 0)
        return;
    // The editor goes before the row: after the removal, the same number would mean the next
    // group.
    ClosePersistentEditorsForRow(row);
    m_model->removeRow(row);
}

// The row is already gone by now. What is left is to keep the selected source's row in view; with
// nothing selected, RowOf gives -1 and the view stays put.
void SourcesToFunctionGroupsTableView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>&)
{
    SourceGroupsManager* manager = ManagerOf(m_app);
    const QSharedPointer<SourceGroup_Abstract> selected = manager ? manager->GetSelectedSource() : nullptr;
    const int row = RowOf(selected.data());
    if (row >= 0)
        scrollTo(m_model->index(row, int(Column::Name)), QAbstractItemView::EnsureVisible);
}

void SourcesToFunctionGroupsTableView::OnFunctionGroupsUpdateRequired() const
{
    UpdateFunctionGroups(RowGroups());
}

void SourcesToFunctionGroupsTableView::OnSourceGroupNameChanged()
{
    // sender() is set only while a signal is being delivered. On a direct call it is null, no row
    // is found and nothing happens.
    UpdateEditorData(qobject_cast<SourceGroup_Abstract*>(sender()), Column::Name);
}

void SourcesToFunctionGroupsTableView::OnSourceGroupFunctionGroupChanged()
{
    UpdateEditorData(qobject_cast<SourceGroup_Abstract*>(sender()), Column::FunctionGroup);
}

void SourcesToFunctionGroupsTableView::OnSourceGroupReset()
{
    const int row = RowOf(qobject_cast<SourceGroup_Abstract*>(sender()));
    if (row >= 0)
        UpdateRow(row);
}

// Updates the one box concerned without refilling it, because new loudspeakers can make a
// point-source group mixed or end that state.
void SourcesToFunctionGroupsTableView::OnLoudspeakerDescriptorChanged()
{
    auto* group = qobject_cast<PointSourceGroup*>(sender());
    QComboBox* box = GetFunctionGroupBox(RowOf(group));
    if (!box)
        return;
    if (group->IsMixedPointSourceGroup())
    {
        // Signals are not blocked here, unlike in UpdateFunctionGroups, so a box that stood on
        // another entry announces its change to "--".
        box->setCurrentIndex(0);
        box->setEnabled(false);
        box->setToolTip(tr("Point source groups containing SUBs and TOPs do not support spatial sound."));
        return;
    }
    // When the group is not mixed, the model's flags alone decide whether the box can be used.
    box->setEnabled(m_model->flags(m_model->index(RowOf(group), functionGroupColumn)).testFlag(Qt::ItemIsEditable));
    box->setToolTip(QString());
}
