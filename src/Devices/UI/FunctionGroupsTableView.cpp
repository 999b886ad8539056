/*
 * Shows the function groups in a table as high as its rows, with the name and mode editors open
 * permanently. The view's m_groups and the model's rows hold the same groups in the same order, so
 * each handler that adds, removes or clears groups changes both. Edits travel through the model's
 * setData into the group, whose change signals lead back here to refresh the editor. A reset of
 * the application or a change of the project setting rebuilds the whole table from the manager's
 * list.
 */
#include "Devices/UI/FunctionGroupsTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Devices/UI/FunctionGroupsTableModel.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/LineEditDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

// Model, delegates and columns must be ready before SetFunctionGroups, which opens editors through
// those delegates. The project's objects are looked up once, here: without an application or
// project the given groups still appear, but nothing from the managers is followed.
FunctionGroupsTableView::FunctionGroupsTableView(
    ApplicationExtended_Interface* application, const QList<FunctionGroup*>& groups, QWidget* parent)
    : TableView(/*defaultStyle=*/false, parent), m_application(application)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonPatching"));
    m_model = new FunctionGroupsTableModel(application, this);
    setModel(m_model);
    // A refused name changes nothing in the group, so no NameChanged follows; this signal is what
    // puts the old name back into the editor.
    connect(m_model, &FunctionGroupsTableModel::EditorUpdateNecessary, this,
        [this](int row, int column) { UpdateEditorData(row, column); });
    m_allowEmptySelection = true;
    setItemDelegateForColumn(FunctionGroupsTableModel::ColumnNumber, new ItemDelegate(application, this));
    setItemDelegateForColumn(FunctionGroupsTableModel::ColumnName, new LineEditDelegate(application, this));
    setItemDelegateForColumn(FunctionGroupsTableModel::ColumnMode, new ComboBoxDelegate(application, this));
    setItemDelegateForColumn(FunctionGroupsTableModel::ColumnSources, new ItemDelegate(application, this));
    setItemDelegateForColumn(FunctionGroupsTableModel::ColumnFiller, new ItemDelegate(application, this));
    // One width per column in the order of the model's Column enum; a new column needs its entry
    // here, or the loop reads past the end. The sum is 50 + 160 + 120 + 440 + 50 = 820, so with a
    // frame of 1 px the minimum width becomes 822.
    const int widths[] = {50, 160, 120, 440, 50};
    int columns = 0;
    for (int column = 0; column < FunctionGroupsTableModel::ColumnCount; ++column)
    {
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        horizontalHeader()->resizeSection(column, widths[column]);
        columns += widths[column];
    }
    // Has to follow the loop, which sets every column to Fixed; the filler then takes up the spare
    // width.
    horizontalHeader()->setSectionResizeMode(FunctionGroupsTableModel::ColumnFiller, QHeaderView::Stretch);
    verticalHeader()->hide();
    // The table doesn't scroll by itself: FixHeight makes it high enough for its rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the columns at least, the filler's least with them: wider,
    // it held the page's function group tab 557 px wider than its view in
    // a window of a laptop's screen, for an empty filler.
    setMinimumWidth(columns + 2 * frameWidth());
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setDragEnabled(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetFunctionGroups(groups);
    Project_Interface* project = application ? application->GetProject() : nullptr;
    if (FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr)
    {
        connect(
            manager, &FunctionGroupsManager::FunctionGroupAdded, this, &FunctionGroupsTableView::OnFunctionGroupAdded);
        connect(manager, &FunctionGroupsManager::FunctionGroupRemoved, this,
            &FunctionGroupsTableView::OnFunctionGroupRemoved);
        connect(manager, &FunctionGroupsManager::FunctionGroupsAboutToBeCleared, this,
            &FunctionGroupsTableView::OnFunctionGroupsCleared);
    }
    if (SourceGroupsManager* sources = project ? project->GetSourceGroupsManager() : nullptr)
        connect(sources, &SourceGroupsManager::SourceGroupFunctionGroupChanged, this,
            &FunctionGroupsTableView::OnSourceGroupFunctionGroupChanged);
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
        connect(object, &ApplicationSignals::ApplicationReset, this, &FunctionGroupsTableView::OnResetNecessary);
    if (project && project->GetProjectServiceProvider())
    {
        if (ProjectSettings* settings = project->GetProjectServiceProvider()->GetProjectSettings().data())
            connect(
                settings, &ProjectSettings::PanorionEnabledChanged, this, &FunctionGroupsTableView::OnResetNecessary);
    }
}

void FunctionGroupsTableView::SetFunctionGroups(const QList<FunctionGroup*>& groups)
{
    // An unchanged list keeps the open editors untouched. The row count is compared too, so that a
    // model out of step with the list is still refilled.
    if (groups == m_groups && m_model->rowCount() == groups.size())
        return;
    // The old groups must be let go before the list is replaced; otherwise a group no longer shown
    // would go on calling this view's slots.
    for (FunctionGroup* group : m_groups)
    {
        if (group)
            disconnect(group, nullptr, this, nullptr);
    }
    m_groups = groups;
    RecreateTable();
}

QList<FunctionGroup*> FunctionGroupsTableView::GetSelectedGroups() const
{
    QList<FunctionGroup*> selected;
    if (!selectionModel())
        return selected;
    // selectedRows gives one index per selected row, so a group isn't listed once for each column.
    // With single selection the list holds one group at most.
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
    {
        if (FunctionGroup* group = m_model->GetFunctionGroupOfRow(index.row()))
            selected << group;
    }
    return selected;
}

// The row must already be in the model, as the editors are attached to its indexes. The other
// columns have no open editor and are painted by their delegates.
void FunctionGroupsTableView::OpenPersistentEditorsForRow(int row)
{
    openPersistentEditor(m_model->index(row, FunctionGroupsTableModel::ColumnName));
    openPersistentEditor(m_model->index(row, FunctionGroupsTableModel::ColumnMode));
}

// Call it while the row is still in the model: afterwards the same number means another row or
// none.
void FunctionGroupsTableView::ClosePersistentEditorsForRow(int row)
{
    closePersistentEditor(m_model->index(row, FunctionGroupsTableModel::ColumnName));
    closePersistentEditor(m_model->index(row, FunctionGroupsTableModel::ColumnMode));
}

void FunctionGroupsTableView::ConnectSignals(FunctionGroup* group)
{
    if (!group)
        return;
    // RecreateTable comes here again for groups already connected; the unique connection keeps a
    // slot from running twice per change. It works with member functions but not with lambdas.
    connect(group, &FunctionGroup::NameChanged, this, &FunctionGroupsTableView::OnFunctionGroupNameChanged,
        Qt::UniqueConnection);
    connect(group, &FunctionGroup::ModeChanged, this, &FunctionGroupsTableView::OnFunctionGroupModeChanged,
        Qt::UniqueConnection);
}

void FunctionGroupsTableView::FixHeight()
{
    const int rows = m_model->rowCount();
    // Takes the first row's height for all rows. For example, 3 rows of 30 px, a header of 25 and
    // a frame of 1 give 90 + 25 + 2 = 117; without rows, header and frame remain.
    const int height = rows * (rows > 0 ? rowHeight(0) : 0) + horizontalHeader()->height() + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
}

// Editors are closed while their old rows exist and opened once the new ones are inserted. The
// mode boxes are filled after that, since they are the editors just opened.
void FunctionGroupsTableView::RecreateTable()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    m_model->Reset();
    if (m_groups.isEmpty())
        return;
    for (int i = 0; i < m_groups.size(); ++i)
    {
        m_model->InsertRow(i, m_groups.at(i));
        OpenPersistentEditorsForRow(i);
    }
    RecreateModes();
    for (FunctionGroup* group : m_groups)
        ConnectSignals(group);
    // Finds line edits at any depth, so no name is left highlighted after the rebuild.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->deselect();
    FixHeight();
}

// Refills the mode box of every row, which is why it may be called after any change of rows. Rows
// whose editor isn't a combo box are passed over.
void FunctionGroupsTableView::RecreateModes() const
{
    auto* delegate =
        qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(FunctionGroupsTableModel::ColumnMode));
    for (int row = 0; delegate && row < m_model->rowCount(); ++row)
    {
        auto* box =
            qobject_cast<QComboBox*>(delegate->GetEditorAt(m_model->index(row, FunctionGroupsTableModel::ColumnMode)));
        FunctionGroup* group = m_model->GetFunctionGroupOfRow(row);
        if (!box || !group)
            continue;
        // Clearing and filling change the box's current index; unblocked, its signals could pass
        // for a choice by the user.
        const QSignalBlocker blocker(box);
        box->clear();
        // The mode's number is stored as item data and the selection is found by it, not by
        // position: mode 3 sits at index 2. A mode outside 1 to 9 gives -1, and the box shows no
        // selection.
        for (int mode = 1; mode <= 9; ++mode)
            box->addItem(FunctionGroup::GetModeDescription(FunctionGroup::FunctionGroupMode(mode)), mode);
        box->setCurrentIndex(box->findData(int(group->GetMode())));
    }
}

void FunctionGroupsTableView::OnFunctionGroupAdded(FunctionGroup* group, int rowIndex)
{
    // An index out of range appends: with 3 groups, -1 and 5 both become 3. Model and list then
    // take the group at the same row.
    const int row = rowIndex < 0 || rowIndex > m_groups.size() ? m_groups.size() : rowIndex;
    m_model->InsertRow(row, group);
    m_groups.insert(row, group);
    OpenPersistentEditorsForRow(row);
    ConnectSignals(group);
    RecreateModes();
    FixHeight();
}

void FunctionGroupsTableView::OnFunctionGroupRemoved(FunctionGroup* group)
{
    // A group that isn't in the table gives -1 and is ignored.
    const int row = m_model->GetRowOfFunctionGroup(group);
    if (!group || row < 0)
        return;
    // Closed first, because removing the row shifts the later ones up by one.
    ClosePersistentEditorsForRow(row);
    m_model->removeRow(row);
    m_groups.removeAll(group);
    disconnect(group, nullptr, this, nullptr);
    FixHeight();
}

void FunctionGroupsTableView::OnFunctionGroupsCleared()
{
    m_groups.clear();
    RecreateTable();
    // RecreateTable returns before its own FixHeight when the list is empty, so the height is
    // shrunk to the header here.
    FixHeight();
}

void FunctionGroupsTableView::OnFunctionGroupNameChanged()
{
    // The row is looked up at each signal, since insertions and removals move the groups. Called
    // directly, without a sender, the slot finds no row and does nothing.
    const int row = m_model->GetRowOfFunctionGroup(qobject_cast<FunctionGroup*>(sender()));
    if (row >= 0)
        UpdateEditorData(row, FunctionGroupsTableModel::ColumnName);
}

void FunctionGroupsTableView::OnFunctionGroupModeChanged()
{
    const int row = m_model->GetRowOfFunctionGroup(qobject_cast<FunctionGroup*>(sender()));
    if (row >= 0)
        UpdateEditorData(row, FunctionGroupsTableModel::ColumnMode);
}

void FunctionGroupsTableView::OnResetNecessary()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const ProjectSettings* settings = project && project->GetProjectServiceProvider()
        ? project->GetProjectServiceProvider()->GetProjectSettings().data()
        : nullptr;
    FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr;
    // With the setting off, or without settings or manager, the table stays as it is.
    if (!settings || !settings->IsPanorionEnabled() || !manager)
        return;
    SetFunctionGroups(manager->GetFunctionGroups());
    // SetFunctionGroups returns early for an unchanged list; this call rebuilds the cells in that
    // case too.
    RecreateTable();
}

void FunctionGroupsTableView::OnSourceGroupFunctionGroupChanged(
    SourceGroup_Abstract*, FunctionGroup* oldGroup, FunctionGroup* newGroup)
{
    // Both rows change: moving a source from one group to another takes its name out of the first
    // cell and adds it to the second. A null group, on either side, is skipped.
    for (FunctionGroup* group : {oldGroup, newGroup})
    {
        const int row = m_model->GetRowOfFunctionGroup(group);
        if (group && row >= 0)
            UpdateEditorData(row, FunctionGroupsTableModel::ColumnSources);
    }
    RecreateModes();
}
