/*
 * Counts, per data type, how often each id is registered, and hands out the lowest free id from 1
 * upwards. An id stays in use until it was removed as often as it was added. The search start of a
 * type keeps one invariant: every id below it is in use, so whatever frees an id must lower it.
 * BeginCopyOf and EndCopy bracket a phase in which the ids of another registry count as used here
 * too.
 */
#include "Project/Controller/UniqueIdManager.h"

#include <algorithm>
#include <atomic>

namespace
{
// Shared by all registries of the process. Only these two counters are atomic; the hashes have no
// lock.
std::atomic<qint64> wholeCopies{0};
std::atomic<qint64> registrations{0};
} // namespace

UniqueIdManager::UniqueIdManager(QObject* parent) : QObject(parent)
{
    m_freeSearchStart.fill(1);
}

// m_copiesUnderWay is not taken over: counts that an open BeginCopyOf added to other arrive here
// as ordinary ones.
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

void UniqueIdManager::BeginCopyOf(const UniqueIdManager& other)
{
    ++wholeCopies;
    // Taken as they are now: the other registry may change before the end.
    // A copy from itself adds nothing and takes nothing back.
    m_copiesUnderWay.append(&other == this ? decltype(m_uniqueIds){} : other.m_uniqueIds);
    // Adding ids can only fill gaps, so the search starts stay valid. With 5 held once here and
    // {5: 2, 7: 1} in other, the counts become {5: 3, 7: 1}; EndCopy brings back {5: 1}, and 7
    // survives only if it was also registered in between.
    for (int type = 0; type < TypeCount; ++type)
    {
        QHash<quint64, int>& ids = m_uniqueIds[type];
        const QHash<quint64, int>& added = m_copiesUnderWay.last()[type];
        for (auto it = added.cbegin(); it != added.cend(); ++it)
            ids[it.key()] += it.value();
    }
}

void UniqueIdManager::EndCopy()
{
    if (m_copiesUnderWay.isEmpty())
        return;
    // The copy begun last ends first, so nested pairs work.
    const std::array<QHash<quint64, int>, TypeCount> added = m_copiesUnderWay.takeLast();
    for (int type = 0; type < TypeCount; ++type)
    {
        QHash<quint64, int>& ids = m_uniqueIds[type];
        for (auto it = added[type].cbegin(); it != added[type].cend(); ++it)
        {
            // The id may have been removed since BeginCopyOf.
            const auto held = ids.find(it.key());
            if (held == ids.end())
                continue;
            held.value() -= it.value();
            if (held.value() <= 0)
            {
                ids.erase(held);
                m_freeSearchStart[type] = std::min(m_freeSearchStart[type], it.key());
            }
        }
    }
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

// Reserves nothing: two calls without AddUniqueId between them return the same id. With 1, 2 and 4
// in use the result is 3; if 2 is then removed, the next search starts at 2 and reuses it.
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
    // One registration is dropped per recorded dummy, so an id that was also added as a real
    // channel stays in use.
    const QList<quint64> dummyIds = m_amplifierChannelDummyIds;
    m_amplifierChannelDummyIds.clear();
    for (quint64 id : dummyIds)
    {
        RemoveUniqueId(Trevalo::DataTypeAmplifierChannel, id);
    }
}
