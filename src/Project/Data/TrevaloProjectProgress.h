#pragma once

// The progress bar (percent) at the steps of the project root's long
// operations: opening and saving the project file, the viewer export, the
// venue file and older XML projects.
namespace ProjectProgress
{
constexpr int None = 0;
constexpr int Complete = 100;

// Opening: the settings and the venue, then the devices and source groups,
// the snapshots and the rest of the content; then the source groups are
// calculated.
namespace Open
{
constexpr int VenueRead = 5;
constexpr int SourceGroupsRead = 65;
constexpr int SnapshotsRead = 70;
constexpr int ContentRead = 73;
constexpr int SourceGroupsCalculated = 91;
constexpr int OperatingStateRestored = 99;
} // namespace Open

// Saving: the schema, the settings and the venue, then the groups, the
// view, the devices, the snapshots and the external data.
namespace Save
{
constexpr int VenueWritten = 20;
constexpr int SourceGroupsWritten = 50;
constexpr int ViewWritten = 60;
constexpr int DevicesWritten = 65;
constexpr int SnapshotsWritten = 70;
constexpr int DatabaseWritten = 98;
} // namespace Save

namespace Export
{
constexpr int SettingsWritten = 20;
constexpr int SourceGroupsWritten = 60;
constexpr int DevicesWritten = 70;
} // namespace Export

namespace VenueFileWrite
{
constexpr int RootWritten = 30;
constexpr int ProjectWritten = 50;
constexpr int VenueWritten = 90;
} // namespace VenueFileWrite

namespace VenueFileRead
{
// The parse goes up to Parsed, the elements' read on from there.
constexpr int Parsed = 30;
constexpr int ElementsRead = 60;
constexpr int VenueReplaced = 70;
constexpr int AlignmentStarted = 80;
constexpr int AlignmentCalculated = 90;
constexpr int VenueReset = 95;
} // namespace VenueFileRead

namespace XmlRead
{
// The parse goes up to this.
constexpr int Parsed = 25;
constexpr int VenueRead = 30;
constexpr int ViewRead = 35;
constexpr int SourceGroupsRead = 66;
constexpr int AlignmentCalculated = 90;
constexpr int FileLoaded = 98;
} // namespace XmlRead
} // namespace ProjectProgress
