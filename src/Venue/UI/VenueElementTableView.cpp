#include "Venue/UI/VenueElementTableView.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Venue/UI/EditorSteps.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/UI/ColorPickerDelegate.h"
#include "Utility/UI/RowSelection.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/ItemEditorFactory.h"
#include "Utility/UI/PushButtonDelegate.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"

#include <QDataStream>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>
#include <utility>

using namespace TrevaloTables;

namespace
{
// Every column fits the venue page's list on a laptop's screen (1 366 px
// across, the list 545 px): a row's name stays in sight while Tab walks
// to its last toggles. The common editor above the list lines up with
// the type and the toggles.
const int ColumnWidths[VenueElementColumnCount] = {140, 40, 130, 40, 55, 55, 55};
const VenueElementColumn EditorColumns[] = {
    VenueElementType, VenueElementColor, VenueElementShow, VenueElementLock, VenueElementTransparency};
constexpr int DragImageHeight = 26;

QIcon Icon(const char* file)
{
    return QIcon(QLatin1String(file));
}

bool PanorionEnabled(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    const auto provider = project ? project->GetProjectServiceProvider() : nullptr;
    const auto settings = provider ? provider->GetProjectSettings() : nullptr;
    return settings && settings->IsPanorionEnabled();
}
} // namespace

VenueElementTableView::VenueElementTableView(
    ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent)
    : TableView(false, parent), m_app(application), m_undoStack(&undoStack)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonVenueElements"));
    m_allowEmptySelection = true;
    if (!m_app)
        return;
    m_model = new VenueElementTableModel(m_app, undoStack, this);
    setModel(m_model);

    auto* names = new ItemDelegate(m_app, this);
    names->setItemEditorFactory(ItemEditorFactory::SelectedRowEditors());
    setItemDelegateForColumn(VenueElementName, names);
    setItemDelegateForColumn(VenueElementShape, new ItemDelegate(m_app, this));
    setItemDelegateForColumn(VenueElementType, new ComboBoxDelegate(m_app, this));
    auto* colour = new ColorPickerDelegate(m_app, this);
    colour->SetIcons(Icon(":/Resources/kelvonColor_day.svg"), Icon(":/Resources/kelvonColor.svg"));
    colour->SetMinimumSize(QSize(22, 22));
    colour->SetMaximumSize(QSize(22, 22));
    colour->SetCustomStyle(QStringLiteral("buttonKelvonFlat"));
    setItemDelegateForColumn(VenueElementColor, colour);
    const struct
    {
        int column;
        const char* day;
        const char* night;
    } switches[] = {{VenueElementShow, ":/Resources/kelvonNavShow_day.svg", ":/Resources/kelvonNavShow.svg"},
        {VenueElementLock, ":/Resources/kelvonLock_day.svg", ":/Resources/kelvonLock.svg"},
        {VenueElementTransparency, ":/Resources/kelvonTransparency_day.svg", ":/Resources/kelvonTransparency.svg"}};
    for (const auto& entry : switches)
    {
        auto* delegate = new PushButtonDelegate(m_app, this);
        delegate->SetAlignment(Qt::AlignLeft);
        delegate->SetCheckable(true);
        delegate->SetIcons(Icon(entry.day), Icon(entry.night));
        delegate->SetMinimumSize(QSize(47, 23));
        delegate->SetMaximumSize(QSize(47, 23));
        delegate->SetCustomStyle(QStringLiteral("buttonKelvonDefault"));
        setItemDelegateForColumn(entry.column, delegate);
    }
    SetupTableAppearance(m_model);
    SetDragAndDropEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click on the name of the row already selected renames it, as a
    // double click does: the keys typed next go to the name.
    setEditTriggers(editTriggers() | QAbstractItemView::SelectedClicked);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VenueElementTableView::OnTableSelectionChanged);
    connect(
        m_model, &VenueElementTableModel::EditorUpdateNecessary, this, &VenueElementTableView::OnEditorUpdateNecessary);
    // Rows that come into view get their editors before they are painted.
    // A table being hidden (its page going) scrolls as its header lays it
    // out again: it opens no editors then.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isVisible())
            UpdateEditorsInView();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &VenueElementTableView::UpdateEditorsInView);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &VenueElementTableView::UpdateEditorsInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &VenueElementTableView::UpdateEditorsInView);
    if (ApplicationSignals* app = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(app, &ApplicationSignals::AboutToReset, this, &VenueElementTableView::OnAboutToReset);
        connect(app, &ApplicationSignals::ApplicationReset, this, &VenueElementTableView::OnApplicationReset);
    }
    // The spatial-audio mode changes the types a quadrangular plane offers.
    const Project_Interface* project = m_app->GetProject();
    const auto provider = project ? project->GetProjectServiceProvider() : nullptr;
    if (const auto settings = provider ? provider->GetProjectSettings() : nullptr)
        connect(settings.data(), &ProjectSettings::PanorionEnabledChanged, this, &VenueElementTableView::RecreateTable);
}

VenueElementTableView::~VenueElementTableView()
{
    for (RoomObject* element : m_model->RoomObjects())
        DisconnectSignals(element);
}

VenueElementTableModel* VenueElementTableView::GetModel() const
{
    return m_model;
}

void VenueElementTableView::SetVenueManager(VenueManager* venueManager)
{
    if (m_venueManager)
        disconnect(m_venueManager, nullptr, this, nullptr);
    m_venueManager = venueManager;
    // A venue let go of within a step in parts tells no end of it.
    viewport()->setUpdatesEnabled(true);
    if (!m_venueManager)
    {
        SetRoomObjects({});
        return;
    }
    connect(m_venueManager, &VenueManager::RoomObjectCreated, this, &VenueElementTableView::OnRoomObjectAdded);
    connect(m_venueManager, &VenueManager::RoomObjectsAboutToBeCleared, this,
        &VenueElementTableView::OnVenueAboutToBeCleared);
    connect(m_venueManager, &VenueManager::ChangesStarted, this, [this] {
        m_goneInChange.clear();
        m_comeInChange.clear();
    });
    connect(m_venueManager, &VenueManager::ChangesFinished, this, &VenueElementTableView::OnVenueChangesFinished);
    // A step in parts is painted once it is whole, and its editors opened
    // for the rows in sight then: between its parts the rows in sight come
    // and go.
    connect(m_venueManager, &VenueManager::PartsStarted, this, [this] { viewport()->setUpdatesEnabled(false); });
    connect(m_venueManager, &VenueManager::PartsFinished, this, [this] {
        viewport()->setUpdatesEnabled(true);
        UpdateEditorsInView();
    });
    connect(
        m_venueManager, &VenueManager::RoomObjectOrderChanged, this, &VenueElementTableView::OnRoomObjectOrderChanged);
    SetRoomObjects(m_venueManager->GetRoomObjects(false, false));
}

void VenueElementTableView::SetRoomObjects(const QList<RoomObject*>& roomObjects)
{
    if (m_model->ShowsExactly(roomObjects))
        return;
    for (RoomObject* element : m_model->RoomObjects())
        DisconnectSignals(element);
    RebuildTable(roomObjects);
}

void VenueElementTableView::UpdateRoomObjects()
{
    // A change of many elements is taken in at its end, in one go.
    if (m_venueManager && !m_venueManager->IsChanging())
        TakeRowsInAndOut(m_venueManager->GetRoomObjects(false, false));
}

void VenueElementTableView::OnVenueChangesFinished()
{
    if (!TakeRowsOfPart())
        UpdateRoomObjects();
    // A part's end of a step in parts: the step's last element comes later.
    if (m_venueManager && m_venueManager->IsBetweenParts())
        return;
    RoomObject* added = m_lastAdded.data();
    m_lastAdded.clear();
    // A step that ends with the multiselection formed shows that.
    const RoomObjectGroup* multiSelection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    if (added && multiSelection && !multiSelection->HasChildRoomObjects())
        ShowAddedRow(added);
}

namespace
{
qint64 rowsTouched = 0;
} // namespace

qint64 VenueElementTableView::RowsTouched()
{
    return rowsTouched;
}

void VenueElementTableView::TakeRowsInAndOut(const QList<RoomObject*>& wanted)
{
    if (m_model->ShowsExactly(wanted))
        return;
    {
        const auto taking = qScopeGuard([this, was = std::exchange(m_takingRows, true)] { m_takingRows = was; });
        TakeRowsOf(wanted);
    }
    UpdateEditorsInView();
}

bool VenueElementTableView::TakeRowsOfPart()
{
    const QList<quint64> gone = std::exchange(m_goneInChange, {});
    const QList<QPointer<RoomObject>> come = std::exchange(m_comeInChange, {});
    if (!m_venueManager || !m_venueManager->IsBetweenParts() || m_venueManager->ChangeMovedElements())
        return false;
    // Each element come stands at the place its order index gives.
    QList<RoomObject*> coming;
    coming.reserve(come.size());
    for (RoomObject* element : come)
    {
        if (!element)
            continue;
        if (m_venueManager->IndexOfRoomObject(element) != element->GetOrderIndex())
            return false;
        coming << element;
    }
    const auto taking = qScopeGuard([this, was = std::exchange(m_takingRows, true)] { m_takingRows = was; });
    VenueElementTableModel::RowsChange change;
    const bool inStep = m_model->TakeRowsOutAndIn(gone, coming, change);
    for (RoomObject* element : change.come)
        ConnectSignals(element);
    rowsTouched += change.touched;
    return inStep;
}

void VenueElementTableView::TakeRowsOf(const QList<RoomObject*>& wanted)
{
    for (const int gone : m_model->RowsLeaving(wanted))
    {
        ClosePersistentEditorsForRow(gone);
        // An element deleted meanwhile shows in no row and was let go of
        // as its deletion began.
        DisconnectSignals(m_model->RoomObjectAt(gone));
    }
    const VenueElementTableModel::RowsChange change = m_model->TakeRowsOutAndIn(wanted);
    for (RoomObject* element : change.come)
        ConnectSignals(element);
    rowsTouched += change.touched;
}

QList<RoomObject*> VenueElementTableView::GetRoomObjects() const
{
    return m_model->RoomObjects();
}

void VenueElementTableView::OnAboutToReset()
{
    m_rebuiltSinceAboutToReset = false;
}

void VenueElementTableView::OnApplicationReset()
{
    // The venue page gives the table the new venue's elements in its own
    // reset, which may come first: a table of thousands of rows is built
    // once for a reset.
    if (m_rebuiltSinceAboutToReset)
        return;
    RecreateTable();
}

void VenueElementTableView::OnVenueAboutToBeCleared()
{
    for (RoomObject* element : m_model->RoomObjects())
        DisconnectSignals(element);
    CloseAllPersistentEditors();
    m_model->Reset();
    m_model->SetRoomObjects({});
}

namespace
{
int tableRebuilds = 0;
} // namespace

int VenueElementTableView::RebuildCount()
{
    return tableRebuilds;
}

void VenueElementTableView::RecreateTable()
{
    RebuildTable(m_model->RoomObjects());
}

void VenueElementTableView::RebuildTable(const QList<RoomObject*>& elements)
{
    ++tableRebuilds;
    m_rebuiltSinceAboutToReset = true;
    QList<RoomObject*> selected = SelectedRoomObjects();
    CloseAllPersistentEditors();
    m_model->Reset();
    m_model->SetRoomObjects(elements);
    if (elements.isEmpty())
        return;
    // Every row first: a row inserted lays the table out again, and with
    // it every editor opened so far.
    QList<quint64> ids;
    ids.reserve(elements.size());
    for (const RoomObject* element : elements)
        if (element)
            ids << element->GetUniqueId();
    m_model->InsertRows(0, ids.size(), ids);
    UpdateEditorsInView();
    // An element connected before keeps its one connection of each (a
    // disconnection first would look through every signal of every
    // element).
    for (RoomObject* element : elements)
        ConnectSignals(element);
    const RoomObject* multiSelection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    if (multiSelection && multiSelection->HasChildRoomObjects())
        selected = multiSelection->GetChildRoomObjects();
    if (m_model->rowCount() < selected.size())
        SelectRowsOfRoomObjects({m_model->RoomObjectAt(0)});
    else
        SelectRowsOfRoomObjects(selected);
    OnTableSelectionChanged();
}

void VenueElementTableView::SelectRowsOfRoomObjects(const QList<RoomObject*>& roomObjects)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || !m_model)
        return;
    const bool blocked = selectionModel()->blockSignals(true);
    selectionModel()->clearSelection();
    if (!m_venueManager)
    {
        selectionModel()->blockSignals(blocked);
        return;
    }
    const QList<RoomObject*> selection = m_venueManager->UpdateSelectedRoomObjectsList(roomObjects);
    QList<RoomObject*> expanded;
    for (RoomObject* element : selection)
    {
        if (!element)
            continue;
        if (!element->HasChildRoomObjects())
        {
            expanded << element;
            continue;
        }
        for (RoomObject* member : element->GetChildRoomObjects())
        {
            if (member && member->HasChildRoomObjects())
                expanded << member->GetChildRoomObjects();
            else
                expanded << member;
        }
    }
    // One selection of the runs of adjacent rows and one scroll: a select
    // and a scroll per element made a large venue's Select all take time
    // growing with the square of its elements.
    QList<int> rows;
    rows.reserve(expanded.size());
    int lastRow = -1;
    for (const RoomObject* element : qAsConst(expanded))
    {
        const int row = element ? m_model->GetRowOfUniqueId(element->GetUniqueId()) : -1;
        if (row < 0)
            continue;
        lastRow = row;
        rows.append(row);
    }
    if (RowSelection::Show(selectionModel(), rows, VenueElementName))
        scrollTo(m_model->index(lastRow, VenueElementName), QAbstractItemView::EnsureVisible);
    selectionModel()->blockSignals(blocked);
    viewport()->update();
    emit TableSelectionChanged(selection);
}

QList<quint64> VenueElementTableView::GetSelectedRoomObjectsIds() const
{
    QList<quint64> ids;
    if (!selectionModel() || !m_model)
        return ids;
    for (const QModelIndex& index : selectionModel()->selectedRows(VenueElementName))
        ids << m_model->GetUniqueIdOfRow(index.row());
    return ids;
}

QList<RoomObject*> VenueElementTableView::SelectedRoomObjects() const
{
    const QList<quint64> idList = GetSelectedRoomObjectsIds();
    const QSet<quint64> ids(idList.cbegin(), idList.cend());
    QList<RoomObject*> selected;
    selected.reserve(ids.size());
    for (const quint64 id : idList)
        if (RoomObject* element = m_model->RoomObjectAt(m_model->GetRowOfUniqueId(id)))
            selected << element;
    return selected;
}

void VenueElementTableView::OnTableSelectionChanged()
{
    if (m_model->rowCount() == 0)
        return;
    RoomObject* multiSelection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    const QList<RoomObject*> selectedElements = SelectedRoomObjects();
    QList<RoomObject*> result;
    for (RoomObject* element : selectedElements)
    {
        RoomObject* group = element->GetParentRoomObject();
        if (!group || group == multiSelection)
        {
            result << element;
            continue;
        }
        const QList<RoomObject*> members = group->GetChildRoomObjects();
        const bool inMultiSelection = multiSelection && multiSelection->GetChildRoomObjects().contains(group);
        const bool whole = std::all_of(members.begin(), members.end(),
            [&selectedElements](RoomObject* member) { return selectedElements.contains(member); });
        if (!inMultiSelection || whole)
            result << members;
    }
    QList<RoomObject*> unique;
    QSet<const RoomObject*> seen;
    for (RoomObject* element : qAsConst(result))
        if (!seen.contains(element))
        {
            seen.insert(element);
            unique << element;
        }
    if (!m_venueManager)
        return;
    if (unique.size() < 2)
        m_venueManager->ClearMultiSelection();
    else
        unique = m_venueManager->UpdateSelectedRoomObjectsList(unique);
    SelectRowsOfRoomObjects(unique);
    viewport()->update();
    QList<RoomObject*> reported;
    QSet<const RoomObject*> told;
    for (RoomObject* element : qAsConst(unique))
    {
        const QList<RoomObject*> parts =
            element == multiSelection ? element->GetChildRoomObjects() : QList<RoomObject*>{element};
        for (RoomObject* part : parts)
            if (!told.contains(part))
            {
                told.insert(part);
                reported << part;
            }
    }
    emit MultiSelection(reported);
}

int VenueElementTableView::RowOf(const RoomObject* roomObject) const
{
    return roomObject && m_model ? m_model->GetRowOfUniqueId(roomObject->GetUniqueId()) : -1;
}

void VenueElementTableView::OnEditorUpdateNecessary(RoomObject* roomObject, VenueElementColumn column)
{
    const int row = RowOf(roomObject);
    if (row >= 0)
        UpdateEditorData(row, column);
}

void VenueElementTableView::UpdateEditorData(int row, VenueElementColumn column)
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
    const QModelIndex index = m_model->index(row, column);
    QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
    if (!editor)
    {
        update(index);
        return;
    }
    if (column == VenueElementType)
    {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box)
            return;
        const bool blocked = box->blockSignals(true);
        box->setCurrentIndex(box->findData(m_model->data(index, Qt::EditRole), Qt::UserRole));
        box->blockSignals(blocked);
        return;
    }
    delegate->setEditorData(editor, index);
}

void VenueElementTableView::UpdateRow(int row)
{
    for (int column = 0; column < VenueElementColumnCount; ++column)
        UpdateEditorData(row, VenueElementColumn(column));
}

void VenueElementTableView::UpdateTransparencyEnabledState(RoomObject* roomObject) const
{
    const int row = RowOf(roomObject);
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(VenueElementTransparency));
    if (row < 0 || !delegate)
        return;
    if (QWidget* editor = delegate->GetEditorAt(m_model->index(row, VenueElementTransparency)))
        editor->setEnabled(roomObject->GetPlaneType() != kelvon::Venue::HouseKeeping);
}

void VenueElementTableView::FillTypeEditor(int row)
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(VenueElementType));
    const RoomObject* element = m_model ? m_model->RoomObjectAt(row) : nullptr;
    if (!delegate || !element)
        return;
    auto* box = qobject_cast<QComboBox*>(delegate->GetEditorAt(m_model->index(row, VenueElementType)));
    if (!box)
        return;
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->addItem(tr("Listening"), int(kelvon::Venue::Listening));
    box->addItem(tr("Obstacle"), int(kelvon::Venue::Obstacle));
    box->addItem(tr("Structure"), int(kelvon::Venue::HouseKeeping));
    if (PanorionEnabled(m_app) && element->GetObjectType() == kelvon::Venue::Trapezoidal)
    {
        box->addItem(tr("Positioning"), int(kelvon::Venue::PositioningArea));
        box->addItem(tr("Early reflections"), int(kelvon::Venue::EarlyReflectionsArea));
    }
    box->setCurrentIndex(box->findData(int(element->GetPlaneType())));
    box->blockSignals(blocked);
}

void VenueElementTableView::ConnectSignals(RoomObject* roomObject)
{
    // Once for each element; the element is named to the slots: asked
    // through QObject::sender(), each call looked through every element
    // connected to the table, so that a step over many elements of a large
    // venue took their number times the venue's.
    if (!roomObject || m_connected.contains(roomObject))
        return;
    m_connected.insert(roomObject);
    connect(roomObject, &RoomObject::Changed, this, [this, roomObject] { OnRoomObjectChanged(roomObject); });
    connect(roomObject, &RoomObject::PlaneTypeChanged, this, [this, roomObject] { OnPlaneTypeChanged(roomObject); });
    connect(roomObject, &RoomObject::LockedChanged, this, [this, roomObject] { OnPlaneLockChanged(roomObject); });
    connect(
        roomObject, &RoomObject::AboutToDelete, this, [this, roomObject] { OnRoomObjectAboutToBeDeleted(roomObject); });
}

void VenueElementTableView::DisconnectSignals(RoomObject* roomObject)
{
    if (!roomObject)
        return;
    m_connected.remove(roomObject);
    disconnect(roomObject, nullptr, this, nullptr);
}

QList<int> VenueElementTableView::GetRowsWithEditors() const
{
    QList<int> rows;
    for (const QPersistentModelIndex& index : m_editorRows)
        if (index.isValid())
            rows << index.row();
    return rows;
}

void VenueElementTableView::UpdateEditorsInView()
{
    if (m_takingRows || (m_model && m_model->IsChangingRows()) || (m_venueManager && m_venueManager->IsBetweenParts()))
        return;
    const int rows = m_model ? m_model->rowCount() : 0;
    if (rows == 0)
    {
        CloseAllPersistentEditors();
        return;
    }
    // A page of rows either side opens after the view, so that a step of
    // the scroll bar finds its rows ready; rows twice as far keep theirs.
    const auto [keepFirst, keepLast] = RowsInSight(2);
    QList<QPersistentModelIndex> kept;
    for (const QPersistentModelIndex& index : qAsConst(m_editorRows))
    {
        if (!index.isValid())
            continue;
        if (index.row() < keepFirst || index.row() > keepLast)
            ClosePersistentEditorsForRow(index.row());
        else
            kept << index;
    }
    m_editorRows = kept;
    // The rows in sight before they are painted; those around them in a
    // pass of their own: a step that brings many rows (the undo of a large
    // delete) and scrolls to them opened three pages of editors in its
    // turn.
    const auto [first, last] = RowsInSight(0);
    OpenMissingEditors(first, last);
    if (std::exchange(m_editorsAroundDue, true))
        return;
    NextTurn::RunInPass(this, [this] {
        m_editorsAroundDue = false;
        if (!m_model || m_model->rowCount() == 0)
            return;
        const auto [aroundFirst, aroundLast] = RowsInSight(1);
        OpenMissingEditors(aroundFirst, aroundLast);
    });
}

std::pair<int, int> VenueElementTableView::RowsInSight(int pagesAround) const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = rows - 1;
    const int page = last - first + 1;
    return {qMax(0, first - pagesAround * page), qMin(rows - 1, last + pagesAround * page)};
}

void VenueElementTableView::OpenMissingEditors(int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (!isPersistentEditorOpen(m_model->index(row, VenueElementType)))
            OpenPersistentEditorsForRow(row);
}

void VenueElementTableView::OpenPersistentEditorsForRow(int row)
{
    // A row whose element is gone (a project being cleared keeps its rows
    // until the table is rebuilt) gets no editors.
    if (!m_model->RoomObjectAt(row))
        return;
    for (int column : EditorColumns)
        openPersistentEditor(m_model->index(row, column));
    m_editorRows << QPersistentModelIndex(m_model->index(row, VenueElementName));
    FillTypeEditor(row);
    if (RoomObject* element = m_model->RoomObjectAt(row))
        UpdateTransparencyEnabledState(element);
}

void VenueElementTableView::ClosePersistentEditorsForRow(int row)
{
    for (int column : EditorColumns)
        closePersistentEditor(m_model->index(row, column));
}

void VenueElementTableView::CloseAllPersistentEditors()
{
    for (const QPersistentModelIndex& index : qAsConst(m_editorRows))
        if (index.isValid())
            ClosePersistentEditorsForRow(index.row());
    m_editorRows.clear();
}

void VenueElementTableView::OnRoomObjectChanged(RoomObject* element)
{
    UpdateRow(RowOf(element));
}

void VenueElementTableView::OnPlaneTypeChanged(RoomObject* element)
{
    UpdateTransparencyEnabledState(element);
}

void VenueElementTableView::OnPlaneLockChanged(RoomObject* element)
{
    const int row = RowOf(element);
    if (row >= 0)
        update(m_model->index(row, VenueElementType));
}

void VenueElementTableView::OnRoomObjectAboutToBeDeleted(RoomObject* element)
{
    DisconnectSignals(element);
    const int row = RowOf(element);
    if (row < 0)
        return;
    ClosePersistentEditorsForRow(row);
    // Its row shows nothing of it from now on (the model holds it
    // guarded). In a change the row goes with the others at the change's
    // end; while the project is cleared the rows stay until the table is
    // rebuilt.
    if (m_venueManager && m_venueManager->IsChanging())
    {
        m_goneInChange << element->GetUniqueId();
        return;
    }
    if (!m_app || m_app->GetOperatingState() != ApplicationExtended_Interface::OperatingStateClearingProject)
        m_model->removeRow(row);
}

void VenueElementTableView::OnRoomObjectAdded(RoomObject* roomObject)
{
    if (!roomObject || roomObject->GetObjectType() == kelvon::Venue::Group || !selectionModel() || !m_model)
        return;
    // Many elements that come in one change are taken in at its end, and
    // the last of them shown as one alone is.
    if (m_venueManager && m_venueManager->IsChanging())
    {
        m_lastAdded = roomObject;
        m_comeInChange << roomObject;
        return;
    }
    // The page may have refilled the table from the venue already (the
    // venue announces its change before the new element): no second row.
    if (RowOf(roomObject) < 0)
    {
        m_model->AppendRow(*roomObject);
        ConnectSignals(roomObject);
    }
    ShowAddedRow(roomObject);
}

void VenueElementTableView::ShowAddedRow(RoomObject* roomObject)
{
    const int row = RowOf(roomObject);
    if (row < 0 || !selectionModel())
        return;
    SelectRowsOfRoomObjects({roomObject});
    const QModelIndex name = m_model->index(row, VenueElementName);
    scrollTo(name);
    UpdateEditorsInView();
    setCurrentIndex(name);
    edit(name);
}

void VenueElementTableView::OnRoomObjectOrderChanged()
{
    const QList<RoomObject*> selected = SelectedRoomObjects();
    // The rows change places, the selection stays what it is: the venue's
    // selection (a multiselection a step just formed again) is not asked
    // to follow the rows meanwhile.
    if (selectionModel())
    {
        const QSignalBlocker blocker(selectionModel());
        selectionModel()->clear();
    }
    UpdateRoomObjects();
    SelectRowsOfRoomObjects(selected);
}

void VenueElementTableView::SetDragAndDropEnabled(bool on)
{
    setDragEnabled(on);
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
    setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    setDragDropOverwriteMode(false);
    verticalHeader()->setSectionsMovable(on);
    setDropIndicatorShown(false);
}

void VenueElementTableView::SetMultiSelectionEnabled(bool on)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!on && m_model->rowCount() > 0)
        SelectRowsOfRoomObjects({m_model->RoomObjectAt(0)});
}

void VenueElementTableView::SetupTableAppearance(VenueElementTableModel* model)
{
    for (int column = 0; column < model->columnCount(); ++column)
    {
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        setColumnWidth(column, ColumnWidths[column]);
    }
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every column shows without a horizontal scroll bar.
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int column = 0; column < model->columnCount(); ++column)
        width += ColumnWidths[column];
    setMinimumWidth(width);
}

bool VenueElementTableView::event(QEvent* event)
{
    // The window's actions hold some of these keys (Ctrl+D duplicates a
    // source group): in the table they act on the venue elements.
    if (event->type() == QEvent::ShortcutOverride && EditorKeyOf(*static_cast<QKeyEvent*>(event)) != EditorKey::None)
    {
        event->accept();
        return true;
    }
    return TableView::event(event);
}

void VenueElementTableView::resizeEvent(QResizeEvent* event)
{
    TableView::resizeEvent(event);
    UpdateEditorsInView();
}

void VenueElementTableView::showEvent(QShowEvent* event)
{
    TableView::showEvent(event);
    UpdateEditorsInView();
}

void VenueElementTableView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::MetaModifier))
    {
        event->ignore();
        return;
    }
    // The page's Select all, not one row after another: thousands of rows
    // selected themselves each took a selection change of the views.
    if (event->matches(QKeySequence::SelectAll))
    {
        emit SelectAllAsked();
        event->accept();
        return;
    }
    switch (EditorKeyOf(*event))
    {
    case EditorKey::Delete:
        if (m_model->rowCount() > 0)
            DeleteSelectedItems();
        event->accept();
        return;
    case EditorKey::Duplicate:
        CloneSelectedItems(0);
        event->accept();
        return;
    case EditorKey::MirrorXZ:
        CloneSelectedItems(1);
        event->accept();
        return;
    case EditorKey::MirrorYZ:
        CloneSelectedItems(2);
        event->accept();
        return;
    case EditorKey::Undo:
        if (m_undoStack->canUndo())
            m_undoStack->undo();
        event->accept();
        return;
    case EditorKey::Redo:
        if (m_undoStack->canRedo())
            m_undoStack->redo();
        event->accept();
        return;
    default:
        break;
    }
    if (event->key() == Qt::Key_R)
    {
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void VenueElementTableView::DeleteSelectedItems()
{
    if (m_undoStack)
        PushDeletionStep(*m_undoStack, m_venueManager, m_app, SelectedRoomObjects());
}

void VenueElementTableView::CloneSelectedItems(int option)
{
    const QList<RoomObject*> selected = SelectedRoomObjects();
    if (selected.isEmpty())
        return;
    RoomObject* multiSelection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    // Each once, found by a set: a Select all of thousands names every
    // member of the multi-selection, each standing for all of them.
    QList<RoomObject*> items;
    QSet<const RoomObject*> taken;
    bool membersTaken = false;
    const auto add = [&items, &taken](RoomObject* item) {
        ++VenueManager::Counts().elementsVisited;
        if (item && !taken.contains(item))
        {
            taken.insert(item);
            items << item;
        }
    };
    for (RoomObject* element : selected)
    {
        // Only an element in a group of its own has one to look up (each
        // lookup walks the venue's groups).
        RoomObject* parent = element->GetParentRoomObject();
        RoomObject* group = m_venueManager && parent && parent != multiSelection
            ? m_venueManager->GetRelatedRoomObjectGroup(element)
            : nullptr;
        if (group)
            add(group);
        else if (multiSelection && parent == multiSelection)
        {
            // The step dissolves the multi-selection before it copies.
            if (!std::exchange(membersTaken, true))
                for (RoomObject* member : multiSelection->GetChildRoomObjects())
                    add(member);
        }
        else
            add(element);
    }
    if (!items.isEmpty())
        PushClones(items, option);
}

void VenueElementTableView::startDrag(Qt::DropActions supportedActions)
{
    if (!selectionModel() || !m_model || selectionModel()->selectedIndexes().isEmpty())
        return;
    QMimeData* data = m_model->mimeData(selectionModel()->selectedIndexes());
    if (!data)
        return;
    const bool day = ToolkitSettings::Current().IsDayMode();
    QImage image(viewport()->width(), DragImageHeight, QImage::Format_ARGB32);
    image.fill(day ? QColor(102, 102, 102, 127) : QColor(115, 140, 155, 127));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(supportedActions, Qt::MoveAction);
    ClearDropIndicator();
}

VenueElementTableView::DropTarget VenueElementTableView::ComputeDropTarget(
    bool move, int s, int h, const QRect& rect, const QPoint& cursor, int rowCount)
{
    DropTarget drop;
    if (move && h == s)
        return drop;
    int start = h;
    if (move && h == s - 1)
        drop.edge = DropIndicatorTop;
    else if (move && h == s + 1)
        drop.edge = DropIndicatorBottom;
    else
    {
        const int half = rect.height() / 2;
        if (cursor.y() - rect.top() < half)
            drop.edge = DropIndicatorTop;
        else if (rect.bottom() - cursor.y() < half)
            drop.edge = DropIndicatorBottom;
        else if (rect.contains(cursor, true))
            drop.edge = DropIndicatorTop;
        else
        {
            drop.edge = DropIndicatorBottom;
            start = move ? rowCount - 1 : rowCount;
        }
    }
    if (move)
        drop.target = drop.edge == DropIndicatorTop ? (h > s ? start - 1 : start) : (h < s ? start + 1 : start);
    else
        drop.target = drop.edge == DropIndicatorTop ? start : (h >= s ? start + 1 : start);
    return drop;
}

void VenueElementTableView::dragMoveEvent(QDragMoveEvent* event)
{
    TableView::dragMoveEvent(event);
    if (!selectionModel() || !m_model || event->source() != this)
    {
        event->ignore();
        return;
    }
    const Qt::DropAction action = event->dropAction();
    const QModelIndexList selectedRows = selectionModel()->selectedRows();
    const int s = selectedRows.isEmpty() ? -1 : selectedRows.first().row();
    const QModelIndex under = indexAt(event->pos());
    const int h = under.isValid() ? under.row() : m_model->rowCount() - 1;
    const bool move = action == Qt::MoveAction;
    if (!move && selectedRows.size() > 1)
    {
        event->ignore();
        return;
    }
    const DropTarget drop =
        ComputeDropTarget(move, s, h, under.isValid() ? visualRect(under) : QRect(), event->pos(), m_model->rowCount());
    const int edge = drop.edge;
    const int target = drop.target;
    for (int column = 0; column < VenueElementColumnCount; ++column)
        if (auto* delegate = qobject_cast<ItemDelegate*>(itemDelegateForColumn(column)))
            delegate->SetDropIndicator(h, DropIndicatorDrawing(edge));
    viewport()->update();
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << qint32(target);
    const_cast<QMimeData*>(event->mimeData())->setData(QLatin1String(VenueElementTableModel::IndexToMimeType), bytes);
    event->setDropAction(event->proposedAction());
    event->accept();
}

void VenueElementTableView::ClearDropIndicator()
{
    for (int column = 0; column < VenueElementColumnCount; ++column)
        if (auto* delegate = qobject_cast<ItemDelegate*>(itemDelegateForColumn(column)))
            delegate->SetDropIndicator(-1, DropIndicatorNone);
    viewport()->update();
}
