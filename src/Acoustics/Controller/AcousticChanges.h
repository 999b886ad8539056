#pragma once

#include <QtGlobal>

#include <atomic>

// Counts the replacements of what the SPL chain's per-thread memos are made
// of: a source point's evaluation state and a channel's responses. The
// writer advances the count after it has published the new value, so a
// reader that takes the count before it loads the values, and finds the
// same count at a later call, knows that nothing it loaded has been
// replaced in between (a replacement it did not see yet is one it may not
// have seen either way). Any thread.
//
// A second count, the list count, does the same for which source points
// the cabinets hand over: a cabinet's published list of source points, its
// mute flag, whether it has child cabinets, and its destruction (so that a
// cabinet made later at the same address is never taken for it).
class AcousticChanges
{
public:
    // A count never reached: for "not checked at any count".
    static constexpr quint64 Never = ~quint64(0);

    static quint64 Count() { return s_count.load(std::memory_order_acquire); }
    // After each publication.
    static void Advance() { s_count.fetch_add(1, std::memory_order_acq_rel); }

    static quint64 ListCount() { return s_listCount.load(std::memory_order_acquire); }
    // After each change of what the list count counts.
    static void AdvanceLists() { s_listCount.fetch_add(1, std::memory_order_acq_rel); }

    // A flag that render threads read without a lock and that decides which
    // source points a cabinet hands over: each change advances the list
    // count.
    class ListFlag
    {
    public:
        explicit ListFlag(bool value = false) : m_value(value) {}
        ListFlag(const ListFlag&) = delete;
        ListFlag& operator=(const ListFlag& other) { return *this = bool(other); }
        ListFlag& operator=(bool value)
        {
            if (m_value.exchange(value, std::memory_order_acq_rel) != value)
                AdvanceLists();
            return *this;
        }
        operator bool() const { return m_value.load(std::memory_order_acquire); }

    private:
        std::atomic<bool> m_value;
    };

private:
    static std::atomic<quint64> s_count;
    static std::atomic<quint64> s_listCount;
};
