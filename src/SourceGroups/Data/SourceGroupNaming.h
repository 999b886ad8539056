#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectTypes.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

// The names the remote-control program shows for a group's amplifiers and
// amplifier channels. A naming pass keeps the names it gave per remote-id
// text, so every amplifier is named once, at its first cabinet.
class SourceGroupNaming
{
    Q_DECLARE_TR_FUNCTIONS(SourceGroupNaming)

public:
    // side: "L" or "R" for one array of a left/right pair, else empty; a
    // side takes room from the group name in the counting modes.
    explicit SourceGroupNaming(
        Trevalo::AmplifierNamingMode mode, const QString& groupName, const QString& side = QString());

    // The name of the amplifier with that remote-id text: on the first
    // call for the key by the naming mode (shared: used by other groups
    // too; cabinets: the group's cabinets on it), later the same name.
    QString AmplifierName(const QString& remoteIdText, bool shared, int cabinets);

    // " 03", or " 01+02" with one and " 01-04" with several cabinets
    // linked to it: list index + 1 and the highest one of its chain.
    static QString PointSourceChannelSuffix(int index, int chainSize, int highestChainNumber);
    // " L0103": the position's label, the separator of the chain and the
    // cabinet's number counted from the top of its position.
    static QString SubArrayChannelSuffix(const QString& positionLabel, int chainSize, int numberFromTop);
    // " R01+L01": the label of the position and of its chain's first one.
    static QString SubArraySymmetricChannelSuffix(
        const QString& positionLabel, int chainSize, const QString& chainLabel);
    // " 03", " 01+02" (one linked), " 01-04" (several): the cabinet's label
    // and the last linked one's, one-character labels with a leading 0;
    // side "L"/"R" is appended unless the text already holds it.
    static QString MainArrayChannelSuffix(
        const QString& positionLabel, int linkedCount, const QString& lastLinkedLabel, const QString& side);

private:
    static QString Separator(int chainSize);
    static QString TwoDigits(int number);

    Trevalo::AmplifierNamingMode m_mode;
    QString m_groupName;
    QString m_side;
    QHash<QString, QString> m_names;
    int m_cabinetCounter = 0;
};
