#pragma once
// A key of a set or hash looked up once per element of a large step, which
// counts the keys each look-up compares: a hashed look-up compares about
// one, a walk through a list every key it passes. A count of the
// comparisons, unlike a count of the look-ups, grows with their square
// where a list takes a set's place.

#include <QHash>
#include <QtGlobal>

namespace CountedKeys
{
// The comparisons of every counted key, for a test that bounds a step's
// work.
inline qint64 Compared = 0;
} // namespace CountedKeys

template <class T>
class CountedKey
{
public:
    CountedKey(T value = T()) : m_value(value) {}
    T Value() const { return m_value; }

    friend bool operator==(const CountedKey& a, const CountedKey& b)
    {
        ++CountedKeys::Compared;
        return a.m_value == b.m_value;
    }
    friend bool operator!=(const CountedKey& a, const CountedKey& b) { return !(a == b); }
    friend uint qHash(const CountedKey& key, uint seed = 0) { return ::qHash(key.m_value, seed); }

private:
    T m_value;
};
