#pragma once

#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/RemoteId.h"

#include <QList>
#include <QSet>

#include <functional>

class Device_Abstract;
class DevicesManager;
class SourceGroup_Abstract;

// The start ID a group's configuration takes: the one asked, unless other
// devices hold any of the IDs the group's cabinets would take from it.
namespace SourceGroupStartIds
{

// The remote ids the group's configuration gives its cabinets from address
// on (each once, in the order taken); address then points behind them.
// Nothing is changed.
QList<RemoteId> PlanLoudspeakerIds(
    const SourceGroup_Abstract& group, bool reverse, bool completeSet, bool mixedOutputModes, RemoteAddress& address);

// The ids of every device but the owners': the amplifiers whose used
// channels all drive the owners' cabinets, and ownDevices.
QSet<RemoteId> IdsHeldByOthers(const DevicesManager* devices, const QList<const SourceGroup_Abstract*>& owners,
    const QList<const Device_Abstract*>& ownDevices);

// The asked start ID when none of the ids the plan takes from it is held;
// else the first such start above it, or below it when none is above; the
// asked one when no start fits.
RemoteId FreeStartId(
    const RemoteId& asked, const std::function<QList<RemoteId>(const RemoteId&)>& plan, const QSet<RemoteId>& held);

} // namespace SourceGroupStartIds
