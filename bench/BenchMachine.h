#pragma once

// What every benchmark prints beside its figures: the machine's load, and
// the thread's own processor time, both read from the system.

#include <QFile>
#include <QString>
#include <QTextStream>

#include <time.h>

#include <cstdio>

namespace BenchMachine
{

inline QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// The load averages over one, five and fifteen minutes: the machine may be
// shared.
inline QString LoadText()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace BenchMachine
