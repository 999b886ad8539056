#pragma once

#include "Venue/Data/RoomObject.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <iterator>

// The elements a view, a panel or a tool holds past the turn it was given
// them in. Each is held by a guarded pointer and read only while it lives:
// an element whose deletion has begun, or that is gone, is passed over.
// A holder that was not told of a deletion (a venue cleared with its
// signals blocked, a step that deletes before it tells) so never reaches
// the freed element. Reads walk the held list: a holder of thousands
// reads it once a step, through Live() or a loop.
class HeldElements
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RoomObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = RoomObject* const*;
        using reference = RoomObject*;

        const_iterator(QList<QPointer<RoomObject>>::const_iterator at, QList<QPointer<RoomObject>>::const_iterator end)
            : m_at(at), m_end(end)
        {
            SkipGone();
        }
        RoomObject* operator*() const { return m_at->data(); }
        const_iterator& operator++()
        {
            ++m_at;
            SkipGone();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        void SkipGone()
        {
            while (m_at != m_end && !Lives(*m_at))
                ++m_at;
        }

        QList<QPointer<RoomObject>>::const_iterator m_at;
        QList<QPointer<RoomObject>>::const_iterator m_end;
    };

    HeldElements() = default;
    HeldElements(const QList<RoomObject*>& elements) { *this = elements; }
    HeldElements& operator=(const QList<RoomObject*>& elements)
    {
        m_elements.clear();
        m_elements.reserve(elements.size());
        for (RoomObject* element : elements)
            if (element)
                m_elements.append(element);
        return *this;
    }

    // The living elements, in the order they were given.
    QList<RoomObject*> Live() const
    {
        QList<RoomObject*> live;
        live.reserve(m_elements.size());
        for (RoomObject* element : *this)
            live.append(element);
        return live;
    }
    operator QList<RoomObject*>() const { return Live(); }

    const_iterator begin() const { return {m_elements.cbegin(), m_elements.cend()}; }
    const_iterator end() const { return {m_elements.cend(), m_elements.cend()}; }

    bool isEmpty() const { return begin() == end(); }
    int size() const { return int(std::distance(begin(), end())); }
    // The first living element, null for none.
    RoomObject* first() const { return isEmpty() ? nullptr : *begin(); }
    // Whether element is held, its deletion begun or not: a holder told
    // of the deletion asks by the address alone.
    bool contains(const RoomObject* element) const
    {
        return element
            && std::any_of(m_elements.cbegin(), m_elements.cend(),
                [element](const QPointer<RoomObject>& held) { return held == element; });
    }
    // Lets go of element and of every element gone; whether element was
    // held.
    bool removeAll(const RoomObject* element)
    {
        const int before = m_elements.size();
        EntriesVisited() += before;
        m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                             [element](const QPointer<RoomObject>& held) { return !held || held == element; }),
            m_elements.end());
        return m_elements.size() != before;
    }
    // One hold of element: the last one when it is last, else the first
    // from the front. A deletion that goes in the list's order finds each
    // at once, and so does an undo, which deletes the elements its step
    // made in the reverse order.
    bool removeOne(const RoomObject* element)
    {
        if (!m_elements.isEmpty() && (++EntriesVisited(), m_elements.constLast() == element))
        {
            m_elements.removeLast();
            return true;
        }
        for (auto held = m_elements.begin(); held != m_elements.end(); ++held)
            if (++EntriesVisited(); *held == element)
            {
                m_elements.erase(held);
                return true;
            }
        return false;
    }
    // Lets go of the holds of the given elements together, in one pass
    // over the list (a single one as removeOne finds it); whether any was
    // held.
    bool removeEach(const QSet<const RoomObject*>& elements)
    {
        if (elements.size() == 1)
            return removeOne(*elements.cbegin());
        const int before = m_elements.size();
        EntriesVisited() += before;
        m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                             [&elements](const QPointer<RoomObject>& held) { return elements.contains(held.data()); }),
            m_elements.end());
        return m_elements.size() != before;
    }
    void clear() { m_elements.clear(); }
    HeldElements& operator<<(RoomObject* element)
    {
        if (element)
            m_elements.append(element);
        return *this;
    }
    HeldElements& operator<<(const QList<RoomObject*>& elements)
    {
        for (RoomObject* element : elements)
            *this << element;
        return *this;
    }
    // The entries every removal looked at, over all holders, for the
    // tests: a step that deletes many stays linear in them.
    static qint64& EntriesVisited()
    {
        static qint64 visited = 0;
        return visited;
    }
    bool operator==(const QList<RoomObject*>& elements) const { return Live() == elements; }
    bool operator!=(const QList<RoomObject*>& elements) const { return !(*this == elements); }

private:
    static bool Lives(const QPointer<RoomObject>& element) { return element && !element->IsBeingDeleted(); }

    QList<QPointer<RoomObject>> m_elements;
};
