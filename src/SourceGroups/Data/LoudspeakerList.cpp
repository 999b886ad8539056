#include "SourceGroups/Data/LoudspeakerList.h"

#include "Loudspeaker/Data/Loudspeaker.h"

#include <mutex>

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
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!cabinet || m_members.contains(cabinet.data()))
        return false;
    if (index < 0 || index > m_cabinets.size())
        m_cabinets.append(cabinet);
    else
        m_cabinets.insert(index, cabinet);
    m_members.insert(cabinet.data());
    return true;
}

bool LoudspeakerList::Remove(const QSharedPointer<Loudspeaker>& cabinet)
{
    QSharedPointer<Loudspeaker> keep = cabinet;
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_members.remove(cabinet.data());
    return m_cabinets.removeAll(cabinet) > 0;
}

bool LoudspeakerList::Move(int from, int to)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (from < 0 || to < 0 || from >= m_cabinets.size() || to >= m_cabinets.size())
        return false;
    m_cabinets.move(from, to);
    return true;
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
