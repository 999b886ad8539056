/*
 * Shows one row per unit, with a drop-down list of arrays kept open in each. SetDevices stores the
 * units and has RecreateTable rebuild the rows and open the editors, after which UpdateMainArrays
 * fills the lists. The model's RecreationNecessary signal refills the lists but leaves the rows
 * alone, and a changed remote ID refreshes one cell. The order matters: model, rows, open editors,
 * then list entries, since each step looks up what the one before it made.
 */
#include "Devices/UI/TiltmarkTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/TiltmarkTableModel.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/ItemDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

TiltmarkTableView::TiltmarkTableView(ApplicationExtended_Interface* application, QWidget* parent)
    : TableView(/*defaultStyle=*/false, parent), m_application(application)
{
    if (!application)
        return;
    setProperty("customStyle", QStringLiteral("tableViewKelvonPatching"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(false);
    verticalHeader()->setSectionsMovable(false);
    m_model = new TiltmarkTableModel(this);
    setModel(m_model);
    setItemDelegateForColumn(TiltmarkTableModel::ColumnId, new ItemDelegate(application, this));
    setItemDelegateForColumn(TiltmarkTableModel::ColumnArray, new ComboBoxDelegate(application, this));
    setItemDelegateForColumn(TiltmarkTableModel::ColumnFiller, new ItemDelegate(application, this));
    // One width per column, indexed by column number, so a column added to the model needs an
    // entry here.
    const int widths[] = {65, 345, 20};
    for (int column = 0; column < TiltmarkTableModel::ColumnCount; ++column)
    {
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        horizontalHeader()->resizeSection(column, widths[column]);
    }
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    Project_Interface* project = application->GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    SetDevices(devices ? devices->GetTiltmarkDevices() : QList<TiltmarkDevice*>());
    connect(m_model, &TiltmarkTableModel::RecreationNecessary, this, &TiltmarkTableView::OnRecreationNecessary);
}

void TiltmarkTableView::SetDevices(const QList<TiltmarkDevice*>& units)
{
    if (units == m_units)
        return;
    // m_units is the only record of the connected units, so they are disconnected before it is
    // replaced.
    for (TiltmarkDevice* unit : m_units)
    {
        if (unit)
            disconnect(unit, &Device_Abstract::RemoteIdChanged, this, &TiltmarkTableView::OnDeviceRemoteIdChanged);
    }
    m_units = units;
    RecreateTable();
}

void TiltmarkTableView::RecreateTable()
{
    if (!m_model)
        return;
    // Editors are looked up by model index, so they are closed while the old rows still exist.
    for (int row = 0; row < m_model->rowCount(); ++row)
        closePersistentEditor(m_model->index(row, TiltmarkTableModel::ColumnArray));
    m_model->Reset();
    if (m_units.isEmpty())
        return;
    for (int i = 0; i < m_units.size(); ++i)
    {
        m_model->InsertRow(i, m_units.at(i));
        openPersistentEditor(m_model->index(i, TiltmarkTableModel::ColumnArray));
    }
    UpdateMainArrays(m_units);
    // The table can be rebuilt with the same units; UniqueConnection then keeps one signal from
    // running the slot twice.
    for (TiltmarkDevice* unit : m_units)
    {
        if (unit)
            connect(unit, &Device_Abstract::RemoteIdChanged, this, &TiltmarkTableView::OnDeviceRemoteIdChanged,
                Qt::UniqueConnection);
    }
    // Every row is taken to be as high as row 0. Four units at 30 pixels, a header of 25 and a
    // frame of 1 give 120 + 25 + 2 = 147.
    const int height = m_units.size() * rowHeight(0) + horizontalHeader()->height() + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
}

// Refills the lists of the given units only. If arrays A, B and C qualify and B is assigned to
// unit 1, the list of unit 1 reads A, C, B, "--" and that of unit 2, which has none, reads A, C,
// "--".
void TiltmarkTableView::UpdateMainArrays(const QList<TiltmarkDevice*>& units)
{
    if (units.isEmpty() || !m_application)
        return;
    Project_Interface* project = m_application->GetProject();
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (!groups)
        return;
    QList<MainArrayController*> free;
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
    {
        RiggingHardware* frame = array->GetFlyingFrame();
        if (!array->IsFlown() || !frame || !frame->CanUseTiltmark())
            continue;
        // The next array is offered on the strength of this one's frame and is not tested itself.
        free.append(array.data());
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            free.append(partner.data());
    }
    // All units of the project count, not just the given ones, or an array that another unit holds
    // would be offered.
    const QList<TiltmarkDevice*> all = devices ? devices->GetTiltmarkDevices() : m_units;
    for (TiltmarkDevice* unit : all)
    {
        if (unit)
            free.removeAll(dynamic_cast<MainArrayController*>(unit->GetAssignedMainArray()));
    }
    auto* delegate =
        qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(TiltmarkTableModel::ColumnArray));
    for (TiltmarkDevice* unit : units)
    {
        const int row = m_model->GetRowOfDevice(unit);
        auto* box = delegate
            ? qobject_cast<QComboBox*>(delegate->GetEditorAt(m_model->index(row, TiltmarkTableModel::ColumnArray)))
            : nullptr;
        if (!box || !unit)
            continue;
        // clear() and addItem() move the current index; with signals blocked, the refill does not
        // pass for a choice by the user. The blocker lasts to the end of this pass.
        const QSignalBlocker blocker(box);
        box->clear();
        for (MainArrayController* array : free)
            box->addItem(TiltmarkTableModel::ArrayLabel(array), QVariant::fromValue(array));
        // A unit's own array always follows the free ones.
        if (auto* own = dynamic_cast<MainArrayController*>(unit->GetAssignedMainArray()))
            box->addItem(TiltmarkTableModel::ArrayLabel(own), QVariant::fromValue(own));
        box->addItem(QStringLiteral("--"), QVariant::fromValue(static_cast<MainArrayController*>(nullptr)));
        // Refilling lost the selected entry, so the editor is updated from the model again.
        UpdateEditorData(row, TiltmarkTableModel::ColumnArray);
    }
}

// One unit's choice changes what the others may be offered, so all lists are refilled.
void TiltmarkTableView::OnRecreationNecessary()
{
    UpdateMainArrays(m_units);
}

void TiltmarkTableView::OnDeviceRemoteIdChanged()
{
    const int row = m_model->GetRowOfDevice(qobject_cast<TiltmarkDevice*>(sender()));
    if (row >= 0)
        UpdateEditorData(row, TiltmarkTableModel::ColumnId);
}
