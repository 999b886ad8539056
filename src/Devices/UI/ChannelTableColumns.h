/*
 * Gives names to the column indexes of two channel tables, each numbered from 0 without gaps.
 */
#pragma once

namespace TrevaloTables
{
// The columns of the signal-engine channel table.
enum MatrixChannelColumn : int
{
    MatrixChannelOutput = 0,
    MatrixChannelName = 1,
    MatrixChannelTargetDevice = 2,
    MatrixChannelTargetChannel = 3,
    MatrixChannelAmplifier = 4,
    MatrixChannelInput = 5,
    MatrixChannelAmplifierChannel = 6,
    MatrixChannelTargetSource = 7,
    MatrixChannelTargetCabinet = 8,
    MatrixChannelLinkedCabinet = 9,
    MatrixChannelFiller = 10,
    // One more than the highest index above, so it has to grow with each column added.
    MatrixChannelColumnCount = 11
};

// The columns of the network-bridge channel table.
enum NetworkBridgeChannelColumn : int
{
    NetworkBridgeChannelInputDevice = 0,
    NetworkBridgeChannelInputChannel = 1,
    NetworkBridgeChannelNumber = 2,
    NetworkBridgeChannelName = 3,
    NetworkBridgeChannelAssignments = 4,
    NetworkBridgeChannelFiller = 5,
    // Likewise the filler's index 5 plus one, not a column itself.
    NetworkBridgeChannelColumnCount = 6
};
} // namespace TrevaloTables
