#pragma once

#include <QObject>

namespace TestSupport
{
// The number of connections to a signal of sender, as a test counts them
// where a rebuild or a copy must not multiply them. QObject keeps the count
// to itself (receivers() is protected): a member pointer taken through a
// class of our own reaches it on any object, without taking the sender for
// an object of that class.
inline int ConnectionCount(const QObject* sender, const char* signal)
{
    struct Reach : QObject
    {
        static int Count(const QObject* of, const char* signalName)
        {
            int (QObject::*receivers)(const char*) const = &Reach::receivers;
            return (of->*receivers)(signalName);
        }
    };
    return sender ? Reach::Count(sender, signal) : 0;
}
} // namespace TestSupport
