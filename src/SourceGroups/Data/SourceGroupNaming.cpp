#include "SourceGroups/Data/SourceGroupNaming.h"

SourceGroupNaming::SourceGroupNaming(Trevalo::AmplifierNamingMode mode, const QString& groupName)
    : m_mode(mode), m_groupName(groupName)
{
}

QString SourceGroupNaming::TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString SourceGroupNaming::Separator(int chainSize)
{
    if (chainSize <= 0)
        return QString();
    return chainSize == 1 ? QStringLiteral("+") : QStringLiteral("-");
}

QString SourceGroupNaming::AmplifierName(const QString& remoteIdText, bool shared, int cabinets)
{
    const auto known = m_names.constFind(remoteIdText);
    if (known != m_names.constEnd())
        return known.value();
    QString name;
    switch (m_mode)
    {
    case Trevalo::AmplifierNamingSourceNameAndId:
        name = shared ? remoteIdText : QStringLiteral("%1 %2").arg(m_groupName.left(9), remoteIdText);
        break;
    case Trevalo::AmplifierNamingSourceNameAndCabinetCounting:
        if (shared)
        {
            name = tr("Various");
            break;
        }
        name = QStringLiteral("%1 %2-%3")
                   .arg(m_groupName.left(9), TwoDigits(m_cabinetCounter + 1), TwoDigits(m_cabinetCounter + cabinets));
        m_cabinetCounter += cabinets;
        break;
    case Trevalo::AmplifierNamingSourceNameAndDeviceCounting:
        name =
            shared ? tr("Various") : QStringLiteral("%1 %2").arg(m_groupName.left(12), TwoDigits(m_names.size() + 1));
        break;
    default:
        break;
    }
    m_names.insert(remoteIdText, name);
    return name;
}

QString SourceGroupNaming::PointSourceChannelSuffix(int index, int chainSize, int highestChainNumber)
{
    QString suffix = QStringLiteral(" %1").arg(TwoDigits(index + 1));
    if (chainSize >= 1)
        suffix += Separator(chainSize) + TwoDigits(highestChainNumber);
    return suffix;
}

QString SourceGroupNaming::SubArrayChannelSuffix(const QString& positionLabel, int chainSize, int numberFromTop)
{
    return QStringLiteral(" %1%2%3").arg(positionLabel, Separator(chainSize), TwoDigits(numberFromTop));
}

QString SourceGroupNaming::SubArraySymmetricChannelSuffix(
    const QString& positionLabel, int chainSize, const QString& chainLabel)
{
    return QStringLiteral(" %1%2%3").arg(positionLabel, Separator(chainSize), chainLabel);
}
