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
class AcousticChanges
{
public:
    // A count never reached: for "not checked at any count".
    static constexpr quint64 Never = ~quint64(0);

    static quint64 Count() { return s_count.load(std::memory_order_acquire); }
    // After each publication.
    static void Advance() { s_count.fetch_add(1, std::memory_order_acq_rel); }

private:
    static std::atomic<quint64> s_count;
};
