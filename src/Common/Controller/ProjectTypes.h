#pragma once

#include <QMetaType>

// Enumerations of the per-project services. Their numbers are stored in
// project files.
namespace Trevalo
{

// The kind of object a unique id belongs to; each kind has its own set of
// ids. 1 to 12 are valid (5 and 12 have a set but no object kind), 0 and
// every value above 12 are invalid.
enum DataType : int
{
    DataTypeInvalid = 0,
    DataTypeBeamcraftData = 1,
    DataTypeBeamcraftSlot = 2,
    DataTypeAmplifierChannel = 3,
    DataTypeRiggingHardware = 4,
    DataTypeCabinet = 6,
    DataTypeVenueObject = 7,
    DataTypeSnapshot = 8,
    DataTypeSnapshotEntry = 9,
    DataTypeSourceGroup = 10,
    DataTypeDevice = 11
};

constexpr int DataTypeFirstValid = 1;
constexpr int DataTypeLastValid = 12;

// The page on which the project-settings dialog opens (not stored).
enum ProjectSettingsTabIndex : int
{
    ProjectSettingsTabGeneral = 0,
    ProjectSettingsTabAdvancedFeatures = 1,
    ProjectSettingsTabUnits = 2,
    ProjectSettingsTabVeloxProject = 3,
    ProjectSettingsTabProtection = 4,
    ProjectSettingsTabAirAbsorption = 5
};

// How amplifiers and their channels are named for the remote-control
// program.
enum AmplifierNamingMode : int
{
    AmplifierNamingSourceNameAndId = 0,
    AmplifierNamingSourceNameAndCabinetCounting = 1,
    AmplifierNamingSourceNameAndDeviceCounting = 2
};

// The mode in which the remote-control program (Velox) starts the project.
enum VeloxProjectStartMode : int
{
    VeloxProjectStartModeConfiguration = 0,
    VeloxProjectStartModeTuning = 1,
    VeloxProjectStartModeShow = 2
};

// The field separator of CSV exports.
enum CsvSeparator : int
{
    CsvSeparatorComma = 0,
    CsvSeparatorSemicolon = 1
};

} // namespace Trevalo

Q_DECLARE_METATYPE(Trevalo::DataType)
Q_DECLARE_METATYPE(Trevalo::AmplifierNamingMode)
Q_DECLARE_METATYPE(Trevalo::VeloxProjectStartMode)
