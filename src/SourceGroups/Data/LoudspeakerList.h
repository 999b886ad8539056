#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include <mutex>

class Loudspeaker;

// The cabinet list of a source group whose cabinets the render threads
// read: every access takes the list's own mutex, and readers get copies,
// so a cabinet stays alive while a render thread still holds it; a change
// never writes the block a reader's copy shared (the .cpp tells why).
class LoudspeakerList
{
public:
    LoudspeakerList() = default;
    LoudspeakerList(const LoudspeakerList&) = delete;
    LoudspeakerList& operator=(const LoudspeakerList&) = delete;

    QList<QSharedPointer<Loudspeaker>> Get() const;
    // false when the list already held exactly these cabinets.
    bool Set(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    int Count() const;
    QSharedPointer<Loudspeaker> At(int index) const;
    int IndexOf(const Loudspeaker* cabinet) const;
    // Null entries and cabinets already in the list are refused; an index
    // outside 0..Count() appends.
    bool Insert(int index, const QSharedPointer<Loudspeaker>& cabinet);
    // Removes every occurrence; false when there was none.
    bool Remove(const QSharedPointer<Loudspeaker>& cabinet);
    // false for a position outside the list.
    bool Move(int from, int to);
    // The cabinet at the mirrored position (n - 1 - i); null for the middle
    // cabinet of an odd count and for a cabinet not in the list.
    QSharedPointer<Loudspeaker> MirrorOf(const QSharedPointer<Loudspeaker>& cabinet) const;

private:
    mutable std::mutex m_mutex;
    QList<QSharedPointer<Loudspeaker>> m_cabinets;
    // The cabinets of m_cabinets, so that an insert tells a cabinet already
    // listed without searching a list of thousands.
    QSet<const Loudspeaker*> m_members;
};
