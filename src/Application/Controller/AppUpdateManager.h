#pragma once

#include <QString>

namespace WebUpdateNamespace
{
// The application's own update: how an offered version compares with the
// running one.
class AppUpdateManager
{
public:
    // Whether webVersion is newer than currentVersion, compared part by
    // part ("." separated) as unsigned 32-bit decimal numbers, the first
    // differing part deciding: 10.2.10 is newer than 10.2.3, 010.2 equals
    // 10.2. Versions with different part counts, or a part that is no such
    // number (an empty one too), do not compare: a warning names the
    // version and part, and the result is false.
    static bool isWebVersionNewer(const QString& currentVersion, const QString& webVersion);
};
} // namespace WebUpdateNamespace
