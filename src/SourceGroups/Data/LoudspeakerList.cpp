#include "SourceGroups/Data/LoudspeakerList.h"

#include "Loudspeaker/Data/Loudspeaker.h"

#include <mutex>

namespace
{
using Cabinets = QList<QSharedPointer<Loudspeaker>>;

// A render thread lets go of its copy (Get) without the list's mutex, and
// Qt tells a shared list by a relaxed load of its count, which orders
// nothing: a change made in place just after such a thread let go could
// write what it read a moment before. The change is made on a copy of its
// own that replaces the list; the old one is let go by Qt's ordered
// decrement, into released (dropped outside the lock, as Set drops its).
template <typename Change>
bool ChangeCopy(Cabinets& list, Cabinets& released, Change change)
{
    Cabinets changed = list;
    const bool result = change(changed);
    released.swap(list);
    list.swap(changed);
    return result;
}
} // namespace

QList<QSharedPointer<Loudspeaker>> LoudspeakerList::Get() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_cabinets;
}

bool LoudspeakerList::Set(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    QList<QSharedPointer<Loudspeaker>> released;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (cabinets == m_cabinets)
            return false;
        released = m_cabinets;
        m_cabinets = cabinets;
        m_members.clear();
        m_members.reserve(cabinets.size());
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            m_members.insert(cabinet.data());
    }
    // The references given up are dropped outside the lock: a cabinet
    // destroyed here may not call back into a locked list.
    released.clear();
    return true;
}

int LoudspeakerList::Count() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_cabinets.size();
}

QSharedPointer<Loudspeaker> LoudspeakerList::At(int index) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_cabinets.value(index);
}

int LoudspeakerList::IndexOf(const Loudspeaker* cabinet) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    for (int i = 0; i < m_cabinets.size(); ++i)
    {
        if (m_cabinets.at(i).data() == cabinet)
            return i;
    }
    return -1;
}

bool LoudspeakerList::Insert(int index, const QSharedPointer<Loudspeaker>& cabinet)
{
    Cabinets released;
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!cabinet || m_members.contains(cabinet.data()))
        return false;
    ChangeCopy(m_cabinets, released, [&](Cabinets& cabinets) {
        if (index < 0 || index > cabinets.size())
            cabinets.append(cabinet);
        else
            cabinets.insert(index, cabinet);
        return true;
    });
    m_members.insert(cabinet.data());
    return true;
}

bool LoudspeakerList::Remove(const QSharedPointer<Loudspeaker>& cabinet)
{
    QSharedPointer<Loudspeaker> keep = cabinet;
    Cabinets released;
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_members.remove(cabinet.data());
    return ChangeCopy(m_cabinets, released, [&](Cabinets& cabinets) { return cabinets.removeAll(cabinet) > 0; });
}

bool LoudspeakerList::Move(int from, int to)
{
    Cabinets released;
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (from < 0 || to < 0 || from >= m_cabinets.size() || to >= m_cabinets.size())
        return false;
    return ChangeCopy(m_cabinets, released, [&](Cabinets& cabinets) {
        cabinets.move(from, to);
        return true;
    });
}

QSharedPointer<Loudspeaker> LoudspeakerList::MirrorOf(const QSharedPointer<Loudspeaker>& cabinet) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    const int count = m_cabinets.size();
    const int index = cabinet ? m_cabinets.indexOf(cabinet) : -1;
    if (index < 0)
        return {};
    const int mirrored = count - 1 - index;
    if (mirrored < 0 || mirrored >= count || mirrored == index)
        return {};
    return m_cabinets.at(mirrored);
}
