#include "Application/Controller/AppUpdateManager.h"

#include <QStringList>
#include <QtGlobal>

namespace WebUpdateNamespace
{
bool AppUpdateManager::isWebVersionNewer(const QString& currentVersion, const QString& webVersion)
{
    const QStringList current = currentVersion.split(QLatin1Char('.'));
    const QStringList web = webVersion.split(QLatin1Char('.'));
    if (current.size() != web.size())
    {
        qWarning("No matching number of version parts (major/minor/bug-fix ...) for current version and web version");
        return false;
    }
    for (int i = 0; i < current.size(); ++i)
    {
        bool ok = false;
        const uint currentPart = current.at(i).toUInt(&ok, 10);
        if (!ok)
        {
            qWarning("Failed to convert '%s' from current version to an uint", qPrintable(current.at(i)));
            return false;
        }
        const uint webPart = web.at(i).toUInt(&ok, 10);
        if (!ok)
        {
            qWarning("Failed to convert '%s' from web version to an uint", qPrintable(web.at(i)));
            return false;
        }
        if (currentPart != webPart)
            return webPart > currentPart;
    }
    return false;
}
} // namespace WebUpdateNamespace
