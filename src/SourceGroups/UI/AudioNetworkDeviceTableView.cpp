/*
 * Lists devices in a table and keeps the row selection and the manager's selection together. A new
 * list from the manager goes through SetAudioNetworkDevices() to RecreateTable(), which rebuilds
 * the rows, connects the devices and selects a row again. That selection, like one made by the
 * user, reaches OnTableSelectionChanged(), which tells the manager. Changes of a name or remote ID
 * refresh a single cell and leave the table standing. The device list and the list of connected
 * devices are renewed together, so old devices do not keep reporting here.
 */
#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/ItemEditorFactory.h"
#include "Utility/UI/UiUtilities.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace
{
// A missing application, project or devices manager gives null, which callers treat as no manager.
AudioNetworkDevicesManager* Manager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
}
} // namespace

AudioNetworkDeviceTableView::AudioNetworkDeviceTableView(ApplicationExtended_Interface* application, QMenu* contextMenu,
    const QList<AudioNetworkDevice_Abstract*>& devices, QWidget* parent)
    : TableView(/*defaultStyle=*/false, parent), m_application(application), m_contextMenu(contextMenu),
      m_devices(devices)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonAudioNetworkDevices"));
    m_model = new AudioNetworkDeviceTableModel(devices, this);
    // Comes before the appearance setup and the connections: the header has no sections to size
    // without a model, and setModel() installs the selection model whose signal is connected
    // below.
    setModel(m_model);
    setItemDelegateForColumn(AudioNetworkDeviceTableModel::ColumnType, new ItemDelegate(application, this));
    auto* names = new ItemDelegate(application, this);
    names->setItemEditorFactory(ItemEditorFactory::SelectedRowEditors());
    setItemDelegateForColumn(AudioNetworkDeviceTableModel::ColumnName, names);
    setItemDelegateForColumn(AudioNetworkDeviceTableModel::ColumnId, new ItemDelegate(application, this));
    SetupTableAppearance();
    // Without an application there is no manager to follow, so the table is left unconnected.
    if (!application)
        return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &AudioNetworkDeviceTableView::OnTableSelectionChanged);
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
        connect(object, &ApplicationSignals::ApplicationReset, this, &AudioNetworkDeviceTableView::OnApplicationReset);
    if (AudioNetworkDevicesManager* manager = Manager(application))
    {
        connect(manager, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
            &AudioNetworkDeviceTableView::OnAudioNetworkDevicesChanged);
        connect(manager, &AudioNetworkDevicesManager::Cleared, this,
            &AudioNetworkDeviceTableView::OnAudioNetworkDevicesManagerCleared);
    }
}

void AudioNetworkDeviceTableView::SetupTableAppearance()
{
    QHeaderView* header = horizontalHeader();
    // The name column takes the width that the fixed type column and the ID column, sized to its
    // contents, leave over.
    header->setSectionResizeMode(AudioNetworkDeviceTableModel::ColumnType, QHeaderView::Fixed);
    header->resizeSection(AudioNetworkDeviceTableModel::ColumnType, 75);
    header->setSectionResizeMode(AudioNetworkDeviceTableModel::ColumnName, QHeaderView::Stretch);
    header->setSectionResizeMode(AudioNetworkDeviceTableModel::ColumnId, QHeaderView::ResizeToContents);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetMultiSelectionEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Going back to single selection also selects the first device's row, so that several rows picked
// in extended mode do not stay selected.
void AudioNetworkDeviceTableView::SetMultiSelectionEnabled(bool enabled)
{
    setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!enabled && !m_devices.isEmpty())
        SelectRowsOfDevices({m_devices.first()});
}

// Replaces the selection by the rows of the given devices. An empty list or a null first entry
// leaves the old selection as it is; later null entries and devices without a row are passed over.
void AudioNetworkDeviceTableView::SelectRowsOfDevices(const QList<AudioNetworkDevice_Abstract*>& devices)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || !m_model || devices.isEmpty()
        || !devices.first())
        return;
    {
        // The clearing must stay silent. Otherwise OnTableSelectionChanged() would see an empty
        // selection and select the first device before the wanted rows are set.
        const QSignalBlocker blocker(selectionModel());
        selectionModel()->clearSelection();
    }
    bool first = true;
    for (AudioNetworkDevice_Abstract* device : devices)
    {
        if (!device)
            continue;
        const int row = m_model->GetRowOfUniqueId(device->GetUniqueId());
        if (row < 0)
            continue;
        const QModelIndex index = m_model->index(row, AudioNetworkDeviceTableModel::ColumnType);
        // One index is enough, as the Rows flag widens it to the whole row. Signals are no longer
        // blocked here, so the manager hears of the new selection.
        selectionModel()->select(index,
            first ? QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows
                  : QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
    }
}

void AudioNetworkDeviceTableView::SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices)
{
    // Done before the lists are replaced, while the old devices are still known. The entries are
    // guarded pointers, so a device destroyed meanwhile reads as null and is skipped.
    for (const QPointer<AudioNetworkDevice_Abstract>& device : m_connected)
        DisconnectSignals(device.data());
    m_connected.clear();
    m_devices = devices;
    RecreateTable();
}

// Rebuilds the rows from m_devices and keeps the selection by row number, not by device. After the
// removal of row 1 of four, row 1 is selected again and now holds the next device.
void AudioNetworkDeviceTableView::RecreateTable()
{
    // Read before Reset(), since the selection belongs to the rows that are about to go.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    const int remembered = selected.isEmpty() ? -1 : selected.first().row();
    if (!m_model)
        return;
    m_model->Reset();
    m_model->SetAudioNetworkDevices(m_devices);
    if (m_devices.isEmpty())
        return;
    for (AudioNetworkDevice_Abstract* device : m_devices)
        ConnectSignals(device);
    // Falls back to the last row if the old one no longer exists or none was selected. With row 3
    // of four removed, 3 is not below the new count of 3, so row 2 is chosen.
    const int row = remembered >= 0 && remembered < m_model->rowCount() ? remembered : m_devices.size() - 1;
    SelectRowsOfDevices({m_devices.value(row)});
    scrollTo(m_model->index(row, AudioNetworkDeviceTableModel::ColumnName));
}

// Returns the ids as decimal text, the form that KeyOf() gives, so that the two can be compared.
QStringList AudioNetworkDeviceTableView::GetSelectedDevicesIds() const
{
    QStringList ids;
    if (!selectionModel())
        return ids;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        ids << QString::number(m_model->GetUniqueIdOfRow(index.row()));
    return ids;
}

void AudioNetworkDeviceTableView::OnTableSelectionChanged()
{
    const QStringList ids = GetSelectedDevicesIds();
    if (ids.isEmpty())
    {
        // The list never stays without a selection while it has devices.
        if (!m_devices.isEmpty())
            SelectRowsOfDevices({m_devices.first()});
        // Selecting the first device has already run this slot again with a filled selection, and
        // that inner run told the manager.
        return;
    }
    AudioNetworkDevicesManager* manager = Manager(m_application);
    if (!manager)
        return;
    // Goes through the devices in list order and calls the manager once for each selected one,
    // which can be several in extended mode.
    for (AudioNetworkDevice_Abstract* device : m_devices)
    {
        if (ids.contains(AudioNetworkDeviceTableModel::KeyOf(device)))
            manager->SelectAudioNetworkDevice(device);
    }
}

// Loads the list afresh from the current project; without a manager the table is emptied.
void AudioNetworkDeviceTableView::OnApplicationReset()
{
    AudioNetworkDevicesManager* manager = Manager(m_application);
    SetAudioNetworkDevices(manager ? manager->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown)
                                   : QList<AudioNetworkDevice_Abstract*>());
}

void AudioNetworkDeviceTableView::OnAudioNetworkDevicesChanged(QList<AudioNetworkDevice_Abstract*> audioNetworkDevices)
{
    SetAudioNetworkDevices(audioNetworkDevices);
}

void AudioNetworkDeviceTableView::OnAudioNetworkDevicesManagerCleared()
{
    // The devices are gone: nothing to disconnect from.
    m_devices.clear();
    m_connected.clear();
    // Takes the pointers to the destroyed devices away from the model as well, so that data()
    // cannot reach one in a later repaint.
    m_model->SetAudioNetworkDevices({});
}

void AudioNetworkDeviceTableView::ConnectSignals(AudioNetworkDevice_Abstract* device)
{
    if (!device)
        return;
    // Remembered so that SetAudioNetworkDevices() can disconnect it later; the test keeps a device
    // from being listed twice.
    if (!m_connected.contains(device))
        m_connected.append(device);
    connect(device, &Device_Abstract::NameChanged, this, &AudioNetworkDeviceTableView::OnAudioNetworkDeviceNameChanged,
        Qt::UniqueConnection);
    connect(device, &Device_Abstract::RemoteIdChanged, this, &AudioNetworkDeviceTableView::OnRemoteIdChanged,
        Qt::UniqueConnection);
}

void AudioNetworkDeviceTableView::DisconnectSignals(AudioNetworkDevice_Abstract* device)
{
    if (device)
        disconnect(device, nullptr, this, nullptr);
}

// A null device or one without a row is ignored.
void AudioNetworkDeviceTableView::RefreshCell(AudioNetworkDevice_Abstract* device, int column)
{
    const int row = device ? m_model->GetRowOfUniqueId(device->GetUniqueId()) : -1;
    if (row >= 0)
        UpdateEditorData(row, column);
}

// sender() is set while a signal is being delivered, so a direct call would find no device and do
// nothing. A name edited in the table also comes back this way, so the cell shows what the device
// kept.
void AudioNetworkDeviceTableView::OnAudioNetworkDeviceNameChanged()
{
    RefreshCell(qobject_cast<AudioNetworkDevice_Abstract*>(sender()), AudioNetworkDeviceTableModel::ColumnName);
}

void AudioNetworkDeviceTableView::OnRemoteIdChanged()
{
    RefreshCell(qobject_cast<AudioNetworkDevice_Abstract*>(sender()), AudioNetworkDeviceTableModel::ColumnId);
}

void AudioNetworkDeviceTableView::keyPressEvent(QKeyEvent* event)
{
    // Ignored, so that the event passes on to the parent widget instead of moving within the
    // table.
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
    {
        // The row is not removed here. The table follows when the manager announces its changed
        // list.
        if (AudioNetworkDevicesManager* manager = Manager(m_application))
            manager->RemoveSelectedDeviceWithDialog();
        // Accepted even without a manager, so that the key does not reach a parent widget.
        event->accept();
        return;
    }
    TableView::keyPressEvent(event);
}

void AudioNetworkDeviceTableView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens while the devices view is the selected one. In other cases the event is still
    // accepted below, so no parent shows a menu of its own.
    if (m_contextMenu && m_application
        && m_application->GetSelectedView() == ApplicationExtended_Interface::ViewDevices)
    {
        m_contextMenu->popup(event->globalPos());
    }
    event->accept();
}
