#pragma once

#include <Qt>

namespace TrevaloTables
{
// The columns of a source group's patch table, left to right.
enum LoudspeakerPatchingColumn : int
{
    PatchingColumnIndex = 0,
    PatchingColumnType = 1,
    PatchingColumnSetup = 2,
    PatchingColumnLevel = 3,
    PatchingColumnDelay = 4,
    PatchingColumnSwitch1 = 5,
    PatchingColumnSwitch2 = 6,
    PatchingColumnSwitch3 = 7,
    PatchingColumnLink = 8,
    PatchingColumnChannelName = 9,
    PatchingColumnInputMode = 10,
    PatchingColumnInputSource = 11,
    PatchingColumnOutputMode = 12,
    PatchingColumnOutputChannel = 13,
    PatchingColumnRemId = 14,
    PatchingColumnFiller = 15,
    PatchingColumnBridgeon = 16,
    PatchingColumnBridgeonOutput = 17,
    PatchingColumnMatrixon = 18,
    PatchingColumnMatrixonOutput = 19,
    PatchingColumnMatrixonRemId = 20,
    PatchingColumnCount = 21
};

// The extra roles of the patch table: the device of a network cell, and
// the number of the cabinet a linked cabinet follows.
enum PatchingRole : int
{
    PatchingDeviceRole = Qt::UserRole + 7,
    PatchingLinkSourceRole = Qt::UserRole + 8
};
} // namespace TrevaloTables
