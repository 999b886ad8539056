#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

AudioNetworkDeviceTableModel::AudioNetworkDeviceTableModel(
    const QList<AudioNetworkDevice_Abstract*>& devices, QObject* parent)
    : QAbstractTableModel(parent), m_devices(devices)
{
}

QString AudioNetworkDeviceTableModel::KeyOf(const AudioNetworkDevice_Abstract* device)
{
    return device ? QString::number(device->GetUniqueId(), 10) : QString();
}

int AudioNetworkDeviceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_keys.size();
}

int AudioNetworkDeviceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant AudioNetworkDeviceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size() || index.row() >= m_devices.size())
        return {};
    const AudioNetworkDevice_Abstract* device = m_devices.at(index.row());
    if (!device)
        return {};
    switch (index.column())
    {
    case ColumnType:
        return role == Qt::DisplayRole ? QVariant(device->GetAudioNetworkDeviceTypeDescription()) : QVariant();
    case ColumnName:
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
    AudioNetworkDevice_Abstract* device = m_devices.value(index.row(), nullptr);
    if (!device || index.row() >= m_keys.size())
        return false;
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

int AudioNetworkDeviceTableModel::GetRowOfUniqueId(const QString& key) const
{
    return m_keys.indexOf(key);
}

QString AudioNetworkDeviceTableModel::GetUniqueIdOfRow(int row) const
{
    return m_keys.value(row);
}

void AudioNetworkDeviceTableModel::Reset()
{
    beginResetModel();
    m_keys.clear();
    endResetModel();
}

void AudioNetworkDeviceTableModel::SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices)
{
    m_devices = devices;
    for (int i = 0; i < m_devices.size(); ++i)
    {
        const QString key = KeyOf(m_devices.at(i));
        if (m_keys.contains(key) || i > m_keys.size())
            continue;
        beginInsertRows(QModelIndex(), i, i);
        m_keys.insert(i, key);
        endInsertRows();
    }
}

bool AudioNetworkDeviceTableModel::InsertRows(int row, int count, const QStringList& keys, const QModelIndex& parent)
{
    if (row < 0 || count < 1 || row > m_keys.size() || keys.size() < count)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_keys.insert(row + i, keys.at(i));
    endInsertRows();
    return true;
}

bool AudioNetworkDeviceTableModel::InsertRow(int row, const QString& key, const QModelIndex& parent)
{
    return InsertRows(row, 1, {key}, parent);
}

bool AudioNetworkDeviceTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= m_keys.size())
        return false;
    beginRemoveRows(parent, row, row);
    m_keys.removeAt(row);
    endRemoveRows();
    return true;
}

bool AudioNetworkDeviceTableModel::moveRow(
    const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent, int destinationRow)
{
    if (sourceRow < 0 || destinationRow < 0 || sourceRow >= m_keys.size() || destinationRow >= m_keys.size())
        return false;
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow, destinationParent,
            sourceRow < destinationRow ? destinationRow + 1 : destinationRow))
        return false;
    m_keys.move(sourceRow, destinationRow);
    endMoveRows();
    return true;
}
