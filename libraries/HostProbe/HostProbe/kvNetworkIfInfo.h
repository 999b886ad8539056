#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>

namespace kelvon::SystemInfo::NetworkInfo
{
extern const QString sNewLine;

// 55 underscores and a line end; stands before every interface block.
QString separatorNetIf();

// The network section: one block per interface Qt knows, with its names,
// hardware address, state and addresses.
QString allInfos();
// The same for these interfaces.
QString allInfos(const QList<QNetworkInterface>& interfaces);

QString ifUserFriendlyName(const QNetworkInterface& networkInterface);
} // namespace kelvon::SystemInfo::NetworkInfo
