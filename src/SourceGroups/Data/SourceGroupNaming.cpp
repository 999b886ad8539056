/*
 * Builds amplifier names and channel suffixes for one source group. AmplifierName depends on
 * state: it remembers names by remote-id text and counts cabinets, so the order of first calls
 * decides the numbers. The suffix functions are static and join a label, a separator and a second
 * number or label.
 */
#include "SourceGroups/Data/SourceGroupNaming.h"

SourceGroupNaming::SourceGroupNaming(Trevalo::AmplifierNamingMode mode, const QString& groupName, const QString& side)
    : m_mode(mode), m_groupName(groupName), m_side(side)
{
}

QString SourceGroupNaming::TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString SourceGroupNaming::Separator(int chainSize)
{
    // An empty separator joins both parts directly: label L01 and number 3 give L0103.
    if (chainSize <= 0)
        return QString();
    return chainSize == 1 ? QStringLiteral("+") : QStringLiteral("-");
}

QString SourceGroupNaming::AmplifierName(const QString& remoteIdText, bool shared, int cabinets)
{
    // A known amplifier ignores the other arguments, so its cabinets are not counted a second
    // time.
    const auto known = m_names.constFind(remoteIdText);
    if (known != m_names.constEnd())
        return known.value();
    QString name;
    switch (m_mode)
    {
    case Trevalo::AmplifierNamingSourceNameAndId:
        // Both texts go into one arg call, so a percent sign in the group name is not taken for a
        // placeholder.
        name = shared ? remoteIdText : QStringLiteral("%1 %2").arg(m_groupName.left(9), remoteIdText);
        break;
    case Trevalo::AmplifierNamingSourceNameAndCabinetCounting:
        if (shared)
        {
            // Leaves before the counter moves: the cabinets on a shared amplifier take no numbers.
            name = tr("Various");
            break;
        }
        name = m_side.isEmpty()
            ? QStringLiteral("%1 %2-%3")
                  .arg(m_groupName.left(9), TwoDigits(m_cabinetCounter + 1), TwoDigits(m_cabinetCounter + cabinets))
            : QStringLiteral("%1 %2 %3-%4")
                  .arg(m_groupName.left(7), m_side, TwoDigits(m_cabinetCounter + 1),
                      TwoDigits(m_cabinetCounter + cabinets));
        // Four cabinets and then two give 01-04 and 05-06.
        m_cabinetCounter += cabinets;
        break;
    case Trevalo::AmplifierNamingSourceNameAndDeviceCounting:
        if (shared)
            name = tr("Various");
        else if (m_side.isEmpty())
            name = QStringLiteral("%1 %2").arg(m_groupName.left(12), TwoDigits(m_names.size() + 1));
        else
            name = QStringLiteral("%1 %2 %3").arg(m_groupName.left(10), m_side, TwoDigits(m_names.size() + 1));
        break;
    default:
        break;
    }
    // The size of this hash is also the device count, so shared amplifiers use up a number: after
    // one shared amplifier the next is 02. An unhandled mode stores an empty name.
    m_names.insert(remoteIdText, name);
    return name;
}

QString SourceGroupNaming::MainArrayChannelSuffix(
    const QString& positionLabel, int linkedCount, const QString& lastLinkedLabel, const QString& side)
{
    const auto padded = [](const QString& label) { return label.size() == 1 ? QStringLiteral("0") + label : label; };
    QString suffix = QStringLiteral(" %1").arg(padded(positionLabel));
    // Both are needed: a count without a label would leave a separator at the end.
    if (linkedCount >= 1 && !lastLinkedLabel.isEmpty())
        suffix += Separator(linkedCount) + padded(lastLinkedLabel);
    // Looks through the whole suffix, so a label such as L1 already supplies the L and no second
    // one follows.
    if (!side.isEmpty() && !suffix.contains(side))
        suffix += side;
    return suffix;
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
