#include "HostProbe/HostProbe/kvNetworkIfInfo.h"

namespace kelvon::SystemInfo::NetworkInfo
{
const QString sNewLine = QStringLiteral("\n");

namespace
{
constexpr int InterfaceSeparatorLength = 55;
}

QString separatorNetIf()
{
    return QString(InterfaceSeparatorLength, QLatin1Char('_')) + sNewLine;
}

QString ifUserFriendlyName(const QNetworkInterface& networkInterface)
{
    return networkInterface.name();
}

QString allInfos()
{
    return allInfos(QNetworkInterface::allInterfaces());
}

QString allInfos(const QList<QNetworkInterface>& interfaces)
{
    QString text = QStringLiteral("Network Interfaces Info") + sNewLine;
    for (const QNetworkInterface& networkInterface : interfaces)
    {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        text += separatorNetIf();
        text += networkInterface.name() + sNewLine;
        // Linux gives most interfaces no name of their own for people; the
        // line stands only where it says more than the name above.
        const QString shown = networkInterface.humanReadableName();
        if (!shown.isEmpty() && shown != networkInterface.name())
            text += QStringLiteral("Localized name:  ") + shown + sNewLine;
        if (flags & QNetworkInterface::IsLoopBack)
            text += QStringLiteral("Loopback interface") + sNewLine;
        text += QStringLiteral("%1: %2").arg(QStringLiteral("Hardware address"), networkInterface.hardwareAddress())
            + sNewLine;
        text += QStringLiteral("Status: ")
            + ((flags & QNetworkInterface::IsUp) ? QStringLiteral("Up") : QStringLiteral("Down")) + QStringLiteral(", ")
            + ((flags & QNetworkInterface::IsRunning) ? QStringLiteral("Running") : QStringLiteral("Not running"))
            + sNewLine;
        text += QStringLiteral("Addresses: IP , netmask , broadcast") + sNewLine;
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
        {
            text += QStringList{entry.ip().toString(), entry.netmask().toString(), entry.broadcast().toString()}.join(
                        QStringLiteral(" , "))
                + sNewLine;
        }
        if (entries.isEmpty())
            text += QStringLiteral("<no address>") + sNewLine;
    }
    return text;
}
} // namespace kelvon::SystemInfo::NetworkInfo
