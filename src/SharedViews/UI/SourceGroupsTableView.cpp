/*
 * Lists the project's source groups and keeps rows, selection and cell editors in step with the
 * manager. Manager signals insert, move and remove rows, and each group's own signals refresh
 * single cells. A selection made here goes to the manager; one made elsewhere comes back and is
 * shown with the selection signals blocked, which stops the two from answering each other. Mute,
 * delay and the two buttons are editors that stay open, and on screen they are created as rows
 * come into view. Row numbers must match the order of ListedGroups(), since visibility and moves
 * rely on it.
 */
#include "SharedViews/UI/SourceGroupsTableView.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/MuteButtonDelegate.h"
#include "Utility/UI/RowSelection.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/PushButtonDelegate.h"

#include <QHeaderView>
#include <QIcon>
#include <QResizeEvent>

#include <algorithm>

using Column = TrevaloTables::SourceGroupColumn;

namespace
{
// The least width of the delay column in pixels; the constructor widens it when the editor needs
// more.
constexpr int DelayColumnWidth = 115;
constexpr unsigned int DelayFieldWidth = 84;
// The columns whose cells hold an editor that stays open. The loops that open and close editors go
// by this list, so a column added here also needs its delegate in the constructor.
const Column EditorColumns[] = {Column::Mute, Column::Delay, Column::ShowSource, Column::ShowInCollisionView};
} // namespace

// The model comes first, since delegates, header modes and the selection model all build on it.
// Without an application the table stays without a model, and the methods below return early.
SourceGroupsTableView::SourceGroupsTableView(ApplicationExtended_Interface* application, QWidget* parent)
    : TableView(parent != nullptr, parent), m_application(application)
{
    if (!m_application)
        return;
    setModel(new SourceGroupsTableModel(m_application, this));
    setItemDelegateForColumn(int(Column::Mute), new MuteButtonDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::Delay),
        new DigitalDelegate(m_application, this, /*formatWithUnits=*/true, DelayFieldWidth, Loudspeaker::MinimumDelay,
            Loudspeaker::MaximumDelay));
    // Shows a plain click button; the collision button below is checkable because its column holds
    // an on/off value.
    auto* showSource = new PushButtonDelegate(m_application, this);
    showSource->SetIcons(QIcon(QStringLiteral(":/Resources/kelvonExecute_day.svg")),
        QIcon(QStringLiteral(":/Resources/kelvonExecute.svg")));
    showSource->SetFlat(true);
    setItemDelegateForColumn(int(Column::ShowSource), showSource);
    auto* collision = new PushButtonDelegate(m_application, this);
    collision->SetIcons(QIcon(QStringLiteral(":/Resources/kelvonNavShow_day.svg")),
        QIcon(QStringLiteral(":/Resources/kelvonNavShow.svg")));
    collision->SetCheckable(true);
    setItemDelegateForColumn(int(Column::ShowInCollisionView), collision);

    horizontalHeader()->hide();
    for (int column = 0; column < int(Column::Count); ++column)
    {
        if (column == int(Column::Name))
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        else if (column == int(Column::Delay))
        {
            // Fixed, so the width set below stays. The cast relies on the DigitalDelegate given to
            // this column above.
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
            // A cell's editor shows the widest delay it takes whole.
            const auto* delay = static_cast<const DigitalDelegate*>(itemDelegateForColumn(column));
            // An editor of 100 pixels leaves the column at 115, one of 130 widens it to 130.
            setColumnWidth(column, std::max(DelayColumnWidth, delay->EditorWidth(viewport(), Units::Time)));
        }
        else
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Off at the start; the owner of the table turns it on where rows may be rearranged.
    SetDragAndDropEnabled(false);
    // The rows in view get their mute buttons and delays after the page
    // that shows the list has painted.
    m_editorsAfterFirstPaint = true;

    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &SourceGroupsTableView::OnApplicationReset);
    // setModel() connects the selection when it replaces an earlier selection model; the first one
    // has no predecessor and is connected here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SourceGroupsTableView::OnSelectionChanged);
    if (SourceGroupsManager* manager = Manager())
    {
        connect(manager, &SourceGroupsManager::SourceGroupAdded, this, &SourceGroupsTableView::OnSourceGroupAdded);
        connect(manager, &SourceGroupsManager::SourceGroupMoved, this, &SourceGroupsTableView::OnSourceGroupMoved);
        // The row goes while the group still exists and can be asked for its id; the signal after
        // the removal merely brings the new selection into view.
        connect(manager, &SourceGroupsManager::SourceGroupAboutToBeRemoved, this,
            &SourceGroupsTableView::OnSourceGroupAboutToBeRemoved);
        connect(manager, &SourceGroupsManager::SourceGroupRemoved, this, &SourceGroupsTableView::OnSourceGroupRemoved);
        connect(manager, &SourceGroupsManager::SourcesSelected, this, &SourceGroupsTableView::OnSourcesSelected);
    }
}

SourceGroupsTableView::~SourceGroupsTableView() = default;

SourceGroupsManager* SourceGroupsTableView::Manager() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// Null for no model or one of another class, which is why callers test it.
SourceGroupsTableModel* SourceGroupsTableView::GetSourceGroupsModel() const
{
    return qobject_cast<SourceGroupsTableModel*>(model());
}

// The old model and selection model are fetched before the base call, which replaces both.
// Afterwards the new ones are connected, so editor updates and selections keep arriving.
void SourceGroupsTableView::setModel(QAbstractItemModel* newModel)
{
    if (SourceGroupsTableModel* previous = GetSourceGroupsModel())
        disconnect(previous, &SourceGroupsTableModel::EditorUpdateNecessary, this,
            &SourceGroupsTableView::OnEditorUpdateNecessary);
    QItemSelectionModel* previousSelection = selectionModel();
    TableView::setModel(newModel);
    if (SourceGroupsTableModel* current = GetSourceGroupsModel())
        connect(current, &SourceGroupsTableModel::EditorUpdateNecessary, this,
            &SourceGroupsTableView::OnEditorUpdateNecessary);
    // The comparison keeps the selection model in use from being deleted when the same model is
    // set again. Qt leaves a replaced one to its user, hence the deleteLater() below.
    if (previousSelection && previousSelection != selectionModel())
    {
        connect(
            selectionModel(), &QItemSelectionModel::selectionChanged, this, &SourceGroupsTableView::OnSelectionChanged);
        previousSelection->deleteLater();
    }
}

void SourceGroupsTableView::SetDragAndDropEnabled(bool enabled)
{
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    // Drag events arrive at the viewport, so it must accept them as well as the table.
    viewport()->setAcceptDrops(enabled);
    setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    // Drops land between rows and do not overwrite the cells under the pointer.
    setDragDropOverwriteMode(false);
    verticalHeader()->setSectionsMovable(enabled);
    // The dock draws its own line where the row will land.
    setDropIndicatorShown(false);
}

// Going back to single selection also trims the manager's selection: of three selected groups the
// one from GetSelectedSource() remains, so the manager never holds more than the table can show.
void SourceGroupsTableView::SetMultiSelectionEnabled(bool enabled)
{
    if (enabled)
    {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        return;
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    SourceGroupsManager* manager = Manager();
    if (manager && manager->GetSelectedSource())
    {
        QList<QSharedPointer<SourceGroup_Abstract>> first{manager->GetSelectedSource()};
        manager->SelectSources(first);
    }
}

void SourceGroupsTableView::SetHiddenSourceGroupTypes(QList<Trevalo::SourceGroupType> types)
{
    // The order in the list counts: the same types in another order merely cause one more update.
    if (types == m_hiddenSourceGroupTypes)
        return;
    m_hiddenSourceGroupTypes = types;
    UpdateRowsVisibility();
}

// The one source of row order: a group's index in this list is its row. Code that inserts or moves
// rows must take its positions from here, as the unused channels are left out.
QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsTableView::ListedGroups() const
{
    SourceGroupsManager* manager = Manager();
    if (!manager)
        return {};
    return manager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
        /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
}

// Selects the first group and then rebuilds. The rebuild ends by showing the manager's selection,
// so that must be set before.
void SourceGroupsTableView::OnApplicationReset()
{
    SourceGroupsManager* manager = Manager();
    if (!manager)
        return;
    // Unlike ListedGroups(), this leaves out the additional amplifier groups, so none of them
    // becomes the selection after a reset.
    const QList<QSharedPointer<SourceGroup_Abstract>> groups =
        manager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/false, /*withSubArrays=*/true,
            /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
    if (!groups.isEmpty())
        manager->SelectSource(groups.first().data());
    RecreateTable();
}

void SourceGroupsTableView::RecreateTable()
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!tableModel)
        return;
    // Editors belong to model indexes, so they are closed while the old rows still exist.
    for (int row = 0; row < tableModel->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    tableModel->Reset();
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = ListedGroups();
    for (int i = 0; i < groups.size(); ++i)
    {
        const QSharedPointer<SourceGroup_Abstract>& group = groups.at(i);
        // Decimal text, as the model parses it back when it looks up the group.
        tableModel->InsertRow(i, QString::number(group->GetUniqueId()));
        // Hidden first: a hidden row takes no place in view.
        verticalHeader()->setSectionHidden(i, m_hiddenSourceGroupTypes.contains(group->GetType()));
        OpenPersistentEditorsForRow(i);
        // ConnectSignals() does not guard against doubles. A group that was listed before the
        // rebuild would otherwise call each slot twice.
        DisconnectSignals(group.data());
        ConnectSignals(group.data());
    }
    // Last, when all rows exist and ids can be turned into rows.
    if (SourceGroupsManager* manager = Manager())
        SelectRowsOfSourceGroups(manager->GetSelectedSources());
}

void SourceGroupsTableView::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& sourceGroup)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!tableModel || !sourceGroup || sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    // The row is the group's place among the listed groups: the manager's
    // own position would count the unused-channels group standing before.
    const int row = ListedGroups().indexOf(sourceGroup);
    // When the model does not take the row, nothing else is done: no editors, no connections.
    if (!tableModel->InsertRow(row, QString::number(sourceGroup->GetUniqueId())))
        return;
    verticalHeader()->setSectionHidden(row, m_hiddenSourceGroupTypes.contains(sourceGroup->GetType()));
    OpenPersistentEditorsForRow(row);
    ConnectSignals(sourceGroup.data());
    // This shows the new row as selected without telling the manager, because the selection
    // signals are blocked meanwhile.
    SelectRowsOfSourceGroups({sourceGroup});
    scrollTo(tableModel->index(row, int(Column::Name)), QAbstractItemView::EnsureVisible);
}

void SourceGroupsTableView::OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& sourceGroup)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!tableModel || !sourceGroup)
        return;
    // Done before the row is looked up, so a group without a row loses its connections too.
    DisconnectSignals(sourceGroup.data());
    const int row = tableModel->GetRowOfUniqueId(sourceGroup->GetUniqueId());
    if (row < 0)
        return;
    // Removing a selected row changes the selection. Unblocked, that would reach
    // OnSelectionChanged and write a selection into the manager in the middle of its removal.
    const bool blocked = selectionModel()->blockSignals(true);
    ClosePersistentEditorsForRow(row);
    tableModel->removeRow(row);
    selectionModel()->blockSignals(blocked);
}

// The row is gone by now; what is left is to scroll to the group the manager has selected since,
// if it has a row.
void SourceGroupsTableView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>&)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    SourceGroupsManager* manager = Manager();
    if (!tableModel || !manager || !manager->GetSelectedSource())
        return;
    const int row = tableModel->GetRowOfUniqueId(manager->GetSelectedSource()->GetUniqueId());
    if (row >= 0)
        scrollTo(tableModel->index(row, int(Column::Name)), QAbstractItemView::EnsureVisible);
}

void SourceGroupsTableView::OnSourceGroupMoved(int fromIndex, int toIndex)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    SourceGroupsManager* manager = Manager();
    if (!tableModel || !manager)
        return;
    // The manager counts the unused-channels group wherever it stands; the
    // table does not list it, so the positions are mapped onto rows.
    const QList<QSharedPointer<SourceGroup_Abstract>> all = manager->GetSourceGroups(true, true, true, true);
    // Turns a manager position into a row by taking off the unused-channels groups before it. With
    // one at position 1, position 3 becomes row 2, and position 0 stays row 0. It serves when no
    // group is found at the new position.
    auto rowOf = [&all](int position, int skipBefore) {
        int row = position;
        for (int i = 0; i < skipBefore && i < all.size(); ++i)
        {
            if (all.at(i)->GetType() == Trevalo::SourceGroupUnusedChannels)
                --row;
        }
        return row;
    };
    const QSharedPointer<SourceGroup_Abstract> moved = all.value(toIndex);
    // The manager has already moved the group, the model has not: the model's row is therefore the
    // old place, and the index in ListedGroups() the new one.
    const int from = moved ? tableModel->GetRowOfUniqueId(moved->GetUniqueId()) : rowOf(fromIndex, fromIndex);
    const int to = moved ? ListedGroups().indexOf(moved) : rowOf(toIndex, toIndex);
    tableModel->moveRow(QModelIndex(), from, QModelIndex(), to);
    // The manager selects the moved group before it is moved here.
    KeepSelectionInView();
}

// Carries a selection made in the table to the manager. SelectRowsOfSourceGroups() blocks the
// signal that leads here, so the manager's answer does not start another round.
void SourceGroupsTableView::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    SourceGroupsManager* manager = Manager();
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!manager || !tableModel)
        return;
    const QList<quint64> ids = GetSelectedSourceGroupIds();
    if (ids.isEmpty())
    {
        // The table does not let go of its selection: when it is emptied, for instance by a click
        // below the rows, the manager's groups are shown again.
        SelectRowsOfSourceGroups(manager->GetSelectedSources());
        return;
    }
    QList<QSharedPointer<SourceGroup_Abstract>> list;
    for (quint64 id : ids)
    {
        // An id whose group is no longer found is left out.
        if (QSharedPointer<SourceGroup_Abstract> group = manager->GetSourceGroup(id))
            list << group;
    }
    manager->SelectSources(list);
    // Sent after the manager has taken the list, so receivers that ask it find the new selection.
    emit SelectionChanged(list);
}

void SourceGroupsTableView::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& sources)
{
    SelectRowsOfSourceGroups(sources);
}

// Shows a selection without making one: the manager hears nothing of it. An empty list, or one
// whose first entry is null, leaves the rows as they are.
void SourceGroupsTableView::SelectRowsOfSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || !tableModel || groups.isEmpty()
        || !groups.first())
        return;
    // The keys move the current cell from where it stands; in a hidden
    // column it moves nowhere.
    int currentColumn = 0;
    // Stops at the last column even if that one is hidden too, so the index stays valid.
    while (currentColumn < tableModel->columnCount() - 1 && isColumnHidden(currentColumn))
        ++currentColumn;
    QList<quint64> before = GetSelectedSourceGroupIds();
    QList<int> rows;
    // The list keeps one entry per group; -1 marks a null group, and a group without a row gives a
    // negative number as well.
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
        rows << (group ? tableModel->GetRowOfUniqueId(group->GetUniqueId()) : -1);
    // The former state is put back afterwards instead of plainly unblocking, so a caller's own
    // block outlives this call.
    const bool blocked = selectionModel()->blockSignals(true);
    RowSelection::Show(selectionModel(), rows, currentColumn);
    selectionModel()->blockSignals(blocked);
    // The blocked signal is also what makes the view repaint, so that is asked for here.
    viewport()->update();
    // A selection made elsewhere (another page, the panel) is brought into
    // view; the same selection shown again after a rebuild leaves the list
    // where the user scrolled it.
    QList<quint64> after = GetSelectedSourceGroupIds();
    // Sorted, so order does not count: ids 7, 3 before and 3, 7 after are the same selection and
    // do not scroll the list.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (after != before)
        KeepSelectionInView();
}

// Read through column 0, which gives one index per fully selected row; rows are always selected
// whole in this table.
QList<quint64> SourceGroupsTableView::GetSelectedSourceGroupIds() const
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!selectionModel() || !tableModel)
        return {};
    QList<quint64> ids;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        ids << tableModel->GetUniqueIdOfRow(index.row());
    return ids;
}

// With several rows selected the topmost is renamed: of rows 5 and 2 it is row 2, whichever was
// clicked first. The model's flags still decide whether the editor opens.
void SourceGroupsTableView::RenameSelectedSource()
{
    if (!selectionModel() || !GetSourceGroupsModel())
        return;
    const QModelIndexList rows = selectionModel()->selectedRows(int(Column::Name));
    if (rows.isEmpty())
        return;
    QModelIndex first = rows.first();
    for (const QModelIndex& index : rows)
    {
        if (index.row() < first.row())
            first = index;
    }
    edit(first.sibling(first.row(), int(Column::Name)));
}

// Refreshes one cell in the way its column needs: the open editor is loaded from the model again,
// while a column without such a delegate is repainted.
void SourceGroupsTableView::UpdateEditorData(int row, TrevaloTables::SourceGroupColumn column)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!tableModel)
        return;
    const QModelIndex index = tableModel->index(row, int(column));
    if (auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(int(column))))
    {
        // A cell out of view may have no editor yet. Nothing is lost, since an editor is filled
        // from the model when it opens.
        if (QWidget* editor = delegate->GetEditorAt(index))
            delegate->setEditorData(editor, index);
        return;
    }
    update(index);
}

void SourceGroupsTableView::UpdateRow(int row)
{
    for (int column = 0; column < int(Column::Count); ++column)
        UpdateEditorData(row, static_cast<Column>(column));
}

void SourceGroupsTableView::UpdateRowsVisibility()
{
    // Index i is used as the row, which holds as long as the rows follow the order of
    // ListedGroups().
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = ListedGroups();
    for (int i = 0; i < groups.size(); ++i)
        verticalHeader()->setSectionHidden(i, m_hiddenSourceGroupTypes.contains(groups.at(i)->GetType()));
    // Rows shown again or moving up into the gap of hidden ones.
    OpenEditorsInView();
}

void SourceGroupsTableView::OpenPersistentEditorsForRow(int row)
{
    // Hidden in the window (the dock on a page without it, the alignment
    // page not shown), the table builds its editors when it is shown: an
    // open fills it with every group of the project. On screen, only the
    // cells in view get theirs now.
    if (!model() || !EditorsOpenNow())
        return;
    // A table not yet visible has no cells in view to choose from, so once editors may be opened
    // it gets those of the whole row.
    const bool onScreen = isVisible();
    for (Column column : EditorColumns)
    {
        const QModelIndex index = model()->index(row, int(column));
        if ((!onScreen || IsInView(index)) && !isPersistentEditorOpen(index))
            OpenRowEditor(index);
    }
}

// Opens the editor and, where row editors are to stay out of the Tab order, takes it and its parts
// out. They still take focus by a click.
void SourceGroupsTableView::OpenRowEditor(const QModelIndex& index)
{
    openPersistentEditor(index);
    QWidget* editor = m_rowEditorsOffTheTabWalk ? indexWidget(index) : nullptr;
    if (!editor)
        return;
    editor->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* part : editor->findChildren<QWidget*>())
    {
        // Strong and wheel focus contain the Tab bit and become click focus too; parts that take
        // no focus stay that way.
        if (part->focusPolicy() & Qt::TabFocus)
            part->setFocusPolicy(Qt::ClickFocus);
    }
    // Ahead of the delegate's own filter, which turns Tab into a step to
    // the next cell's editor.
    editor->installEventFilter(this);
}

// Even after the delay the editors are limited to rows in view; the others follow when scrolled
// to.
void SourceGroupsTableView::OpenDeferredEditors()
{
    OpenEditorsInView();
}

// Opens one cell's editor whether or not it is in view. An index of another model or of a column
// without a lasting editor is ignored.
void SourceGroupsTableView::OpenEditorOnDemand(const QModelIndex& index)
{
    if (!model() || index.model() != model())
        return;
    for (Column column : EditorColumns)
    {
        if (index.column() == int(column) && !isPersistentEditorOpen(index))
            OpenRowEditor(index);
    }
}

// Fills in missing editors for the rows in view. It may be called as often as needed, because
// cells that already have one are skipped.
void SourceGroupsTableView::OpenEditorsInView()
{
    if (!model() || !isVisible() || model()->rowCount() == 0 || !EditorsOpenNow())
        return;
    QHeaderView* rows = verticalHeader();
    // visualIndexAt() gives -1 where no row lies. At the top that becomes 0; at the bottom it
    // means the rows end above the edge, so the last row is taken: 5 rows in a tall viewport give
    // 0 to 4.
    const int first = qMax(0, rows->visualIndexAt(0));
    int last = rows->visualIndexAt(viewport()->height() - 1);
    if (last < 0)
        last = rows->count() - 1;
    for (int visual = first; visual <= last; ++visual)
    {
        // The loop runs over places on screen; the header turns each into the model's row, which
        // differs once sections have been moved.
        const int row = rows->logicalIndex(visual);
        for (Column column : EditorColumns)
        {
            const QModelIndex index = model()->index(row, int(column));
            if (IsInView(index) && !isPersistentEditorOpen(index))
                OpenRowEditor(index);
        }
    }
}

void SourceGroupsTableView::updateGeometries()
{
    // The base call goes first, so rows are tested for being in view at their new places.
    TableView::updateGeometries();
    OpenEditorsInView();
}

void SourceGroupsTableView::scrollContentsBy(int dx, int dy)
{
    TableView::scrollContentsBy(dx, dy);
    // A sideways scroll brings no new rows into view.
    if (dy != 0)
        OpenEditorsInView();
}

void SourceGroupsTableView::resizeEvent(QResizeEvent* event)
{
    // The viewport's size: the scroll bar's range follows it here.
    TableView::resizeEvent(event);
    // Shrinking can push the selected row out of sight, growing cannot: from 400 to 250 pixels the
    // selection is checked, from 250 to 400 it is not.
    if (event->size().height() < event->oldSize().height())
        KeepSelectionInView();
}

void SourceGroupsTableView::showEvent(QShowEvent* event)
{
    TableView::showEvent(event);
    // KeepSelectionInView() does nothing while the table is hidden, so a selection made in that
    // time is brought into view here.
    KeepSelectionInView();
}

// Scrolls as little as possible: if at least one selected row is wholly visible, the list stays
// where it is.
void SourceGroupsTableView::KeepSelectionInView()
{
    if (!isVisible() || !model() || !selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    const auto wholeInView = [this](int row) {
        const int top = rowViewportPosition(row);
        // In a viewport 200 pixels high, a row of 24 at position 180 would end at 204 and does not
        // count as visible.
        return !isRowHidden(row) && top >= 0 && top + rowHeight(row) <= viewport()->height();
    };
    for (const QModelIndex& index : selected)
    {
        if (wholeInView(index.row()))
            return;
    }
    // The current cell is preferred when its row is selected; otherwise the first selected row is
    // taken. With nothing selected the current cell stays the target.
    QModelIndex shown = currentIndex();
    if (!shown.isValid() || !selectionModel()->isRowSelected(shown.row(), QModelIndex()))
        shown = selected.isEmpty() ? shown : selected.first();
    if (shown.isValid() && !isRowHidden(shown.row()))
        scrollTo(shown, QAbstractItemView::EnsureVisible);
}

// Must run while the row still exists in the model, before a removal or reset, because the indexes
// are made from the row number.
void SourceGroupsTableView::ClosePersistentEditorsForRow(int row)
{
    if (!model())
        return;
    for (Column column : EditorColumns)
        closePersistentEditor(model()->index(row, int(column)));
}

// Ties a group's signals to slots that find the cell through sender(). Repeated calls would add
// second connections, so a group already connected goes through DisconnectSignals() first.
void SourceGroupsTableView::ConnectSignals(SourceGroup_Abstract* sourceGroup)
{
    if (!sourceGroup)
        return;
    connect(sourceGroup, &SourceGroup_Abstract::GainReductionChanged, this,
        &SourceGroupsTableView::OnSourceGroupGainReducionEnabledChanged);
    connect(sourceGroup, &SourceGroup_Abstract::NameChanged, this, &SourceGroupsTableView::OnSourceGroupNameChanged);
    connect(sourceGroup, &SourceGroup_Abstract::ShowInCollisionViewChanged, this,
        &SourceGroupsTableView::OnSourceGroupShowInRiggingChanged);
    connect(sourceGroup, &SourceGroup_Abstract::Reset, this, &SourceGroupsTableView::OnSourceGroupReset);
    connect(sourceGroup, &SourceGroup_Abstract::FunctionGroupChanged, this,
        &SourceGroupsTableView::OnSourceGroupFunctionGroupChanged);
    if (auto* subArray = qobject_cast<SubArray*>(sourceGroup))
        connect(subArray, &SubArray::MuteChanged, this, &SourceGroupsTableView::OnSourceGroupMuteStateChanged);
    if (auto* array = qobject_cast<MainArrayController*>(sourceGroup))
    {
        connect(array, &MainArrayController::MuteChanged, this, &SourceGroupsTableView::OnSourceGroupMuteStateChanged);
        // A pair has a left and a right mute, so the mute cell must be read again when pairing
        // changes.
        connect(array, &MainArrayController::PairChanged, this, &SourceGroupsTableView::OnSourceGroupMuteStateChanged);
        connect(array, &MainArrayController::DelayChanged, this, &SourceGroupsTableView::OnMainArrayDelayChanged);
        connect(
            array, &MainArrayController::LoadLimitsChanged, this, &SourceGroupsTableView::OnMainArrayLoadLimitsChanged);
        connect(array, &MainArrayController::BeamcraftWarningStateChanged, this,
            &SourceGroupsTableView::OnMainArrayBeamcraftWarningStateChanged);
    }
    if (auto* pointSources = qobject_cast<PointSourceGroup*>(sourceGroup))
        connect(pointSources, &PointSourceGroup::MuteStateChanged, this,
            &SourceGroupsTableView::OnSourceGroupMuteStateChanged);
}

void SourceGroupsTableView::DisconnectSignals(SourceGroup_Abstract* sourceGroup)
{
    // Cuts all connections from this group to the table, so signals added in ConnectSignals() need
    // no counterpart here.
    if (sourceGroup)
        disconnect(sourceGroup, nullptr, this, nullptr);
}

// Valid only inside a slot that a group's signal has called. Called directly, sender() is null and
// the answer is -1, which callers treat as nothing to do.
int SourceGroupsTableView::RowOfSender() const
{
    const auto* group = qobject_cast<const SourceGroup_Abstract*>(sender());
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!group || !tableModel)
        return -1;
    return tableModel->GetRowOfUniqueId(group->GetUniqueId());
}

void SourceGroupsTableView::UpdateSenderCell(TrevaloTables::SourceGroupColumn column)
{
    const int row = RowOfSender();
    if (row >= 0)
        UpdateEditorData(row, column);
}

void SourceGroupsTableView::OnMainArrayBeamcraftWarningStateChanged()
{
    UpdateSenderCell(Column::BeamcraftState);
}

void SourceGroupsTableView::OnMainArrayDelayChanged()
{
    UpdateSenderCell(Column::Delay);
}

void SourceGroupsTableView::OnMainArrayLoadLimitsChanged()
{
    UpdateSenderCell(Column::LoadState);
    // The cell holds icon and text or nothing at all, so its width changes with the lamp.
    resizeColumnToContents(int(Column::LoadState));
}

void SourceGroupsTableView::OnSourceGroupGainReducionEnabledChanged()
{
    UpdateSenderCell(Column::GainReduction);
}

void SourceGroupsTableView::OnSourceGroupMuteStateChanged()
{
    // Serves mutes of sub-arrays, main arrays and point sources as well as pairing; the cell reads
    // the current state itself, so the slot need not know which one it was.
    UpdateSenderCell(Column::Mute);
}

void SourceGroupsTableView::OnSourceGroupNameChanged()
{
    UpdateSenderCell(Column::Name);
}

void SourceGroupsTableView::OnSourceGroupReset()
{
    const int row = RowOfSender();
    // A reset can change anything about the group, so all its cells are read again.
    if (row >= 0)
        UpdateRow(row);
}

void SourceGroupsTableView::OnSourceGroupShowInRiggingChanged()
{
    UpdateSenderCell(Column::ShowInCollisionView);
}

void SourceGroupsTableView::OnSourceGroupFunctionGroupChanged()
{
    // The lamp with the group's number changes or disappears, and the column is fitted to it.
    UpdateSenderCell(Column::FunctionGroupState);
    resizeColumnToContents(int(Column::FunctionGroupState));
}

void SourceGroupsTableView::OnEditorUpdateNecessary(
    SourceGroup_Abstract* sourceGroup, TrevaloTables::SourceGroupColumn column)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!sourceGroup || !tableModel)
        return;
    // The signal comes from the model, not from a group, so the row is found through the argument
    // and not through RowOfSender().
    const int row = tableModel->GetRowOfUniqueId(sourceGroup->GetUniqueId());
    if (row >= 0)
        UpdateEditorData(row, column);
}
