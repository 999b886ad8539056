#include "Project/Controller/UniqueIdManager.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<qint64> wholeCopies{0};
std::atomic<qint64> registrations{0};
} // namespace

UniqueIdManager::UniqueIdManager(QObject* parent) : QObject(parent)
{
    m_freeSearchStart.fill(1);
}

UniqueIdManager::UniqueIdManager(const UniqueIdManager& other)
    : QObject(nullptr), m_uniqueIds(other.m_uniqueIds), m_freeSearchStart(other.m_freeSearchStart),
      m_amplifierChannelDummyIds(other.m_amplifierChannelDummyIds)
{
    ++wholeCopies;
}

UniqueIdManager& UniqueIdManager::operator=(const UniqueIdManager& other)
{
    if (this != &other)
    {
        ++wholeCopies;
        m_uniqueIds = other.m_uniqueIds;
        m_freeSearchStart = other.m_freeSearchStart;
        m_amplifierChannelDummyIds = other.m_amplifierChannelDummyIds;
    }
    return *this;
}

qint64 UniqueIdManager::WholeCopies()
{
    return wholeCopies;
}

qint64 UniqueIdManager::Registrations()
{
    return registrations;
}

bool UniqueIdManager::IsValidDataType(Trevalo::DataType type)
{
    return type >= Trevalo::DataTypeFirstValid && type <= Trevalo::DataTypeLastValid;
}

quint64 UniqueIdManager::AddUniqueId(Trevalo::DataType type, quint64 id, bool dummy)
{
    if (!IsValidDataType(type))
    {
        return 0;
    }
    if (id == 0)
    {
        id = CreateUniqueId(type);
    }
    ++m_uniqueIds[type - 1][id];
    ++registrations;
    if (dummy && type == Trevalo::DataTypeAmplifierChannel)
    {
        m_amplifierChannelDummyIds.append(id);
    }
    return id;
}

quint64 UniqueIdManager::CreateUniqueId(Trevalo::DataType type) const
{
    if (!IsValidDataType(type))
    {
        return 0;
    }
    const QHash<quint64, int>& ids = m_uniqueIds[type - 1];
    quint64 candidate = m_freeSearchStart[type - 1];
    while (ids.contains(candidate))
    {
        ++candidate;
    }
    m_freeSearchStart[type - 1] = candidate;
    return candidate;
}

void UniqueIdManager::RemoveUniqueId(Trevalo::DataType type, quint64 id)
{
    if (id == 0 || !IsValidDataType(type))
    {
        return;
    }
    QHash<quint64, int>& ids = m_uniqueIds[type - 1];
    const auto it = ids.find(id);
    if (it == ids.end())
    {
        return;
    }
    if (--it.value() <= 0)
    {
        ids.erase(it);
        m_freeSearchStart[type - 1] = std::min(m_freeSearchStart[type - 1], id);
    }
}

QHash<quint64, int> UniqueIdManager::GetUniqueId(Trevalo::DataType type) const
{
    if (!IsValidDataType(type))
    {
        return {};
    }
    return m_uniqueIds[type - 1];
}

bool UniqueIdManager::IsUniqueIdInUse(Trevalo::DataType type, quint64 id) const
{
    return IsValidDataType(type) && m_uniqueIds[type - 1].contains(id);
}

QList<quint64> UniqueIdManager::GetAmplifierChannelDummyIds() const
{
    return m_amplifierChannelDummyIds;
}

void UniqueIdManager::ClearDummyIds()
{
    const QList<quint64> dummyIds = m_amplifierChannelDummyIds;
    m_amplifierChannelDummyIds.clear();
    for (quint64 id : dummyIds)
    {
        RemoveUniqueId(Trevalo::DataTypeAmplifierChannel, id);
    }
}
