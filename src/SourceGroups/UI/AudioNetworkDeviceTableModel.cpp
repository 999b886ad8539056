/*
 * Presents a list of devices as table rows, reading each value from the device when the view asks
 * for it. The base class holds the row keys and this class a parallel list of device pointers, and
 * a row number indexes both. SetAudioNetworkDevices() brings the two in line, and an edited name
 * goes straight to the device.
 */
#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

namespace
{
// The rows are not dragged.
constexpr const char* RowsMimeType = "application/x-audioNetworkDeviceRows";
} // namespace

// Stores the list without creating rows; SetAudioNetworkDevices() inserts those.
AudioNetworkDeviceTableModel::AudioNetworkDeviceTableModel(
    const QList<AudioNetworkDevice_Abstract*>& devices, QObject* parent)
    : UniqueIdTableModel(RowsMimeType, RowsMimeType, parent), m_devices(devices)
{
}

// Null gives an empty key. The view compares these texts with ids it formats itself, so both must
// stay plain decimal: id 42 is "42".
QString AudioNetworkDeviceTableModel::KeyOf(const AudioNetworkDevice_Abstract* device)
{
    return device ? QString::number(device->GetUniqueId(), 10) : QString();
}

// The table is flat, so a valid parent has no columns.
int AudioNetworkDeviceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant AudioNetworkDeviceTableModel::data(const QModelIndex& index, int role) const
{
    // Both bounds are needed, because the device list is replaced before the rows are inserted and
    // the two can differ in length meanwhile.
    if (!index.isValid() || index.row() >= rowCount() || index.row() >= m_devices.size())
        return {};
    const AudioNetworkDevice_Abstract* device = m_devices.at(index.row());
    if (!device)
        return {};
    switch (index.column())
    {
    case ColumnType:
        return role == Qt::DisplayRole ? QVariant(device->GetAudioNetworkDeviceTypeDescription()) : QVariant();
    case ColumnName:
        // The edit role supplies the text with which the name editor opens.
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(device->GetName()) : QVariant();
    case ColumnId:
        if (role != Qt::DisplayRole)
            return {};
        return device->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Matrixon
            ? device->GetRemoteIdString()
            : QStringLiteral("--");
    default:
        return {};
    }
}

QVariant AudioNetworkDeviceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section)
    {
    case ColumnType:
        return tr("Type");
    case ColumnName:
        return tr("Name");
    case ColumnId:
        return tr("ID");
    default:
        return {};
    }
}

bool AudioNetworkDeviceTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (index.column() < 0)
        return true;
    // value() returns null for a row outside the list, negative ones included, where at() would
    // not be allowed.
    AudioNetworkDevice_Abstract* device = m_devices.value(index.row(), nullptr);
    if (!device || index.row() >= rowCount())
        return false;
    // An unchanged name or another column counts as accepted without touching the device. No
    // dataChanged is emitted here; the view refreshes the cell when the device reports its new
    // name.
    if (index.column() != ColumnName || value.toString() == device->GetName())
        return true;
    // The device checks the name and may shorten it.
    device->SetName(value.toString());
    return true;
}

Qt::ItemFlags AudioNetworkDeviceTableModel::flags(const QModelIndex& index) const
{
    // Drops land between the rows, on the root.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    if (index.column() == ColumnName)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Adds rows and removes none, so the view calls Reset() before it sets a new list. With rows 7 and
// 9 and devices 7, 8 and 9, key 8 is inserted at row 1.
void AudioNetworkDeviceTableModel::SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices)
{
    m_devices = devices;
    for (int i = 0; i < m_devices.size(); ++i)
    {
        const QString key = KeyOf(m_devices.at(i));
        // A row cannot be inserted beyond the end. With ids 7, 7 and 8 the second 7 is skipped,
        // and 8 at index 2 is then past the single row and is left out too.
        if (m_rowIds.contains(key) || i > rowCount())
            continue;
        beginInsertRows(QModelIndex(), i, i);
        m_rowIds.insert(i, key);
        endInsertRows();
    }
}
