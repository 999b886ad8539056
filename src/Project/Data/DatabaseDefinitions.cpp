/*
 * Supplies the SQL text that builds a project file's SQLite database, and the table names derived
 * from that text. Four helpers return runs of CREATE TABLE statements; createTableSqls joins them,
 * tableNames cuts the names out of the joined list, and IsSchemaTableName looks a name up there.
 * Each public list is built on first use and stays until the program ends, so callers may keep the
 * reference. The tables must be created before the triggers, because SQLite refuses a trigger on a
 * table that does not exist.
 */
#include "Project/Data/DatabaseDefinitions.h"

#include <QRegularExpression>

namespace DatabaseDefinitions
{

namespace
{

// The tables of a project file in the order a new file creates them, in
// four runs: the Beamcraft slots and their data, and the audio snippets;
// the cabinets and the devices, with their channels, frames and patch; the
// project's information and settings, the views and the snapshots; the
// source groups, the table versions and the venue's elements.
QStringList BeamcraftAndSnippetTables()
{
    // BeamcraftSlots and AudioSnippets number their own rows, and AUTOINCREMENT keeps SQLite from
    // giving the id of a deleted row to a later one. BeamcraftData holds one row per pair of slot
    // and cabinet: slot 3 with cabinets 7 and 8 takes two rows, and a second row for 3 and 7 is
    // refused. BeamcraftDataAdditional uses the same pair as its key.
    return {
        QStringLiteral("CREATE TABLE BeamcraftData(BeamcraftSlotId INTEGER, CabinetId INTEGER, Data BLOB, "
                       "PRIMARY KEY (BeamcraftSlotId, CabinetId))"),
        QStringLiteral("CREATE TABLE BeamcraftDataAdditional(BeamcraftSlotId INTEGER, CabinetId INTEGER, "
                       "FirGeqResampled BLOB, PRIMARY KEY (BeamcraftSlotId, CabinetId))"),
        QStringLiteral("CREATE TABLE BeamcraftPlaneOffsets(VenueObjectId INTEGER, BeamcraftSlotId INTEGER, "
                       "Offset REAL, LevelReductionMode INTEGER, PRIMARY KEY (VenueObjectId, BeamcraftSlotId))"),
        QStringLiteral("CREATE TABLE BeamcraftSlots(BeamcraftSlotId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "SourceGroupId INTEGER, Slot INTEGER, Name VARCHAR, Comment VARCHAR, SessionId BLOB, "
                       "CreatedOn DATETIME, Flags INTEGER)"),
        QStringLiteral("CREATE TABLE BeamcraftSlotsAdditionalData(BeamcraftSlotId INTEGER PRIMARY KEY ASC, "
                       "Slope1 REAL, Slope2 REAL, Slope3 REAL, Point1X REAL, Point2X REAL, Temperature REAL, "
                       "Humidity REAL, VenueObjectIdSelected INTEGER, PowerGlory REAL, "
                       "SourceGroupTargetProfile BLOB)"),
        QStringLiteral("CREATE TABLE AudioSnippets(SnippetId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "OriginalPath TEXT, FilePath TEXT, Start INTEGER, End INTEGER, Channel INTEGER)"),
    };
}

QStringList CabinetAndDeviceTables()
{
    // PatchIOChannels has Type in its key, so port 1 of a device may appear once per Type.
    // FunctionGroups lacks AUTOINCREMENT, so an insert without an id takes the highest id plus
    // one: with ids 1 to 5, deleting 5 makes the next one 5 again. LONGLONG gives
    // MatrixOutputs.DeviceId numeric affinity in SQLite, which still stores whole numbers as
    // integers.
    return {
        QStringLiteral("CREATE TABLE Cabinets(CabinetId INTEGER PRIMARY KEY ASC AUTOINCREMENT, DeviceId INTEGER, "
                       "AmplifierChannel INTEGER, SpeakerId INTEGER, SourceGroupId INTEGER, PositionIndex INTEGER, "
                       "OrderIndex INTEGER, HorizontalAngle REAL, VerticalAngle REAL, RotationAngle REAL, "
                       "PivotAngle REAL, Linked INTEGER, OriginX REAL, OriginY REAL, OriginZ REAL)"),
        QStringLiteral("CREATE TABLE CabinetsAdditionalData(CabinetId INTEGER PRIMARY KEY ASC, Name VARCHAR, "
                       "ControllerSetup INTEGER, SplayAngle REAL, AlignmentToSubArrayTestPoint INTEGER, "
                       "CabinetsPerPosition INTEGER, IsCompressible BOOL, "
                       "FOREIGN KEY(CabinetId) REFERENCES Cabinets(CabinetId))"),
        QStringLiteral("CREATE TABLE Devices(DeviceId INTEGER PRIMARY KEY ASC AUTOINCREMENT, Model VARCHAR, "
                       "RemoteIdSubnet INTEGER, RemoteIdDevice INTEGER, Name VARCHAR)"),
        QStringLiteral("CREATE TABLE DevicesAmplifier(DeviceId INTEGER PRIMARY KEY ASC, InputMode INTEGER, "
                       "OutputMode INTEGER, FOREIGN KEY(DeviceId) REFERENCES Devices(DeviceId))"),
        QStringLiteral("CREATE TABLE DevicesMatrix(DeviceId INTEGER PRIMARY KEY ASC, LicenseOptions INTEGER, "
                       "FOREIGN KEY(DeviceId) REFERENCES Devices(DeviceId))"),
        QStringLiteral("CREATE TABLE AmplifierChannels(DeviceId INTEGER, AmplifierChannel INTEGER, Name VARCHAR, "
                       "PRIMARY KEY (DeviceId, AmplifierChannel))"),
        QStringLiteral("CREATE TABLE FlyingFrames(FlyingFrameId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "Type INTEGER, SourceGroupId INTEGER, PositionIndex INTEGER, FrameAngle REAL, "
                       "FrontPickPointHole INTEGER, RearPickPointHole INTEGER, SinglePickPointHole REAL, "
                       "TotalWeight REAL, FrontPickPointWeight REAL, RearPickPointWeight REAL, "
                       "FrontPickPointWeightZeroDegrees REAL, RearPickPointWeightZeroDegrees REAL, "
                       "FrontPickX REAL, FrontPickY REAL, RearPickX REAL, RearPickY REAL, SinglePickX REAL, "
                       "SinglePickY REAL, FrontPickPointPosition REAL, RearPickPointPosition REAL, "
                       "SinglePickPointPosition REAL, OriginX REAL, OriginY REAL, OriginZ REAL, "
                       "LoadBeamPosition VARCHAR)"),
        QStringLiteral("CREATE TABLE MatrixOutputs(DeviceId LONGLONG, MatrixOutput INTEGER, Name VARCHAR, "
                       "CabinetId INTEGER, PRIMARY KEY (DeviceId, MatrixOutput))"),
        QStringLiteral("CREATE TABLE PatchIOConnectors(PatchConnectorId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "Protocol INTEGER, PatchInPortDeviceId INTEGER, PatchInPortNumber INTEGER, "
                       "PatchOutPortDeviceId INTEGER, PatchOutPortNumber INTEGER, AmplifierDeviceId INTEGER, "
                       "AmplifierInputChannel INTEGER, AmplifierInputChannelProtocol INTEGER)"),
        QStringLiteral("CREATE TABLE PatchIOChannels(DeviceId INTEGER, Type INTEGER, PortNumber INTEGER, "
                       "Name VARCHAR, PRIMARY KEY (DeviceId, PortNumber, Type))"),
        QStringLiteral("CREATE TABLE FunctionGroups(FunctionGroupId INTEGER PRIMARY KEY ASC, Name VARCHAR, "
                       "Mode INTEGER)"),
        QStringLiteral("CREATE TABLE FunctionGroupsPatch(FunctionGroupId INTEGER, CabinetId INTEGER, "
                       "PRIMARY KEY (FunctionGroupId, CabinetId))"),
    };
}

// Points and simulation properties refer to a view by ViewPropertiesId, frequencies to their
// simulation properties, and snapshot values to a snapshot by SnapshotId. No trigger follows these
// links, so code that deletes a view or a snapshot has to delete the dependent rows itself.
QStringList ProjectAndViewTables()
{
    // A BLOB column in SQLite keeps each value in the type it was bound with, so
    // ProjectSettings.Value can be a number in one row and text in the next. AuthorDateTime is the
    // key of ProjectInformation, so two rows cannot share the same date and time.
    return {
        QStringLiteral("CREATE TABLE ProjectInformation(ProjectName VARCHAR, ProjectDateTime DATETIME, "
                       "AuthorName VARCHAR, AuthorDateTime DATETIME PRIMARY KEY DESC, Comment VARCHAR, "
                       "Password VARCHAR, AppVersionVelox VARCHAR, AppVersionTrevalo VARCHAR, DbVersion VARCHAR)"),
        QStringLiteral("CREATE TABLE ProjectSettings(Name VARCHAR PRIMARY KEY ASC, Value BLOB)"),
        QStringLiteral("CREATE TABLE ViewProperties(ViewPropertiesId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "Type INTEGER, Name VARCHAR, Comment VARCHAR, SourceGroupForAlignmentId INTEGER, "
                       "CabinetForAlignmentId INTEGER)"),
        QStringLiteral("CREATE TABLE ViewPropertiesPoints(ViewPropertiesPointsId INTEGER PRIMARY KEY ASC "
                       "AUTOINCREMENT, ViewPropertiesId INTEGER, Name VARCHAR, X REAL, Y REAL, Z REAL, "
                       "Color INTEGER, FOREIGN KEY(ViewPropertiesId) REFERENCES ViewProperties(ViewPropertiesId))"),
        QStringLiteral("CREATE TABLE SimulationProperties(SimulationPropertiesId INTEGER PRIMARY KEY ASC "
                       "AUTOINCREMENT, ViewPropertiesId INTEGER, SignalLevel REAL, Weighting INTEGER, "
                       "Resolution INTEGER, TopColorSpl REAL, ShowInterferences BOOL, ShowOrientation BOOL, "
                       "RotationX REAL, ShowSourceDispersion BOOL, RotationY REAL, AutoCalculate BOOL, "
                       "RotationZ REAL, TranslationX REAL, TranslationY REAL, TranslationZ REAL, ZoomFactor REAL, "
                       "ViewDirection INTEGER, ShowSolid BOOL, DbPerDiv INTEGER, "
                       "FOREIGN KEY(ViewPropertiesId) REFERENCES ViewProperties(ViewPropertiesId))"),
        QStringLiteral("CREATE TABLE SimulationPropertiesFrequencies(SimulationPropertiesFrequenciesId INTEGER "
                       "PRIMARY KEY ASC AUTOINCREMENT, SimulationPropertiesId INTEGER, Frequency REAL)"),
        QStringLiteral("CREATE TABLE Snapshots(SnapshotId INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, "
                       "Name TEXT, Comment TEXT, CreatedOn DATETIME)"),
        QStringLiteral("CREATE TABLE SnapshotValues(SnapshotValueId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "SnapshotId INTEGER, SnapshotTargetType INTEGER, Value BLOB, TargetId INTEGER, "
                       "TargetNode INTEGER, TargetProperty VARCHAR, TargetRecord INTEGER)"),
    };
}

// The shape tables refer to a venue object by VenueObjectId. VenueObjectPoints adds PointIndex to
// the key, so an object with four points takes four rows. The trigger on VenueObjects clears only
// BeamcraftPlaneOffsets, not these shape rows.
QStringList SourceGroupAndVenueTables()
{
    // TableVersions needs its NOT NULL, because SQLite otherwise accepts null in a text primary
    // key. The key also limits each table to one version row, which is what writeTableVersions
    // counts before it inserts.
    return {
        QStringLiteral("CREATE TABLE SourceGroups(SourceGroupId INTEGER PRIMARY KEY ASC, Type INTEGER, "
                       "Name VARCHAR, OrderIndex INTEGER, RemarkableChangeDate INTEGER, NextSourceGroupId INTEGER, "
                       "BeamcraftEnable BOOL, TiltmarkId INTEGER, LinkMode INTEGER, Symmetric BOOL, "
                       "Mounting INTEGER, RelativeDelay REAL)"),
        QStringLiteral("CREATE TABLE SourceGroupsAdditionalData(SourceGroupId INTEGER PRIMARY KEY ASC, "
                       "System VARCHAR, HorizontalAiming REAL, StackedFrameAngle REAL, HasPrevious BOOL, "
                       "DefaultRemoteIdSubnet INTEGER, DefaultRemoteIdDevice INTEGER, ShowRigging BOOL, "
                       "SelectedBeamcraftSlotNumber INTEGER, BoxType VARCHAR, NominalDispersionAngle REAL, "
                       "OriginX REAL, OriginY REAL, OriginZ REAL, HeightLowestEdge REAL, "
                       "VerticalAimingAngle REAL, CompressionModeEnable BOOL, CompressionForce REAL, "
                       "CompressionGrabLinkPosition REAL, MaxLoadTension REAL, MaxLoadTensionBGV REAL, "
                       "MaxLoadCompression REAL, MaxLoadCompressionBGV REAL)"),
        QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, VersionMajor INTEGER, "
                       "VersionMinor INTEGER)"),
        QStringLiteral("CREATE TABLE VenueObjects(VenueObjectId INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                       "Name VARCHAR, Shape INTEGER, PlaneType INTEGER, Enabled BOOL, Transparent BOOL, "
                       "Locked BOOL, ListenerHeight REAL, Color INTEGER, PrintColor INTEGER, OriginX REAL, "
                       "OriginY REAL, OriginZ REAL, RotationX REAL, RotationY REAL, RotationZ REAL, ScaleX REAL, "
                       "ScaleY REAL, ScaleZ REAL, OrderIndex INTEGER, ParentVenueObjectId INTEGER)"),
        QStringLiteral("CREATE TABLE VenueObjectsCircular(VenueObjectId INTEGER PRIMARY KEY ASC, StartAngle REAL, "
                       "SpanAngle REAL, InnerZ REAL, OuterZ REAL, InnerA REAL, OuterA REAL, InnerB REAL, "
                       "OuterB REAL)"),
        QStringLiteral("CREATE TABLE VenueObjectsEllipsoidal(VenueObjectId INTEGER PRIMARY KEY ASC, "
                       "StartAngle REAL, SpanAngle REAL, InnerZ REAL, OuterZ REAL, InnerA REAL, OuterA REAL, "
                       "InnerB REAL, OuterB REAL, InnerN REAL, OuterN REAL)"),
        QStringLiteral("CREATE TABLE VenueObjectPoints(VenueObjectId INTEGER ASC, PointIndex INTEGER, X REAL, "
                       "Y REAL, Z REAL, PRIMARY KEY (VenueObjectId, PointIndex))"),
    };
}

} // namespace

// The statements have no IF NOT EXISTS, so one fails on a database that already holds its table.
const QStringList& createTableSqls()
{
    // The runs are joined left to right and take positions 0 to 5, 6 to 17, 18 to 25 and 26 to 32;
    // tableNames has the same positions.
    static const QStringList statements =
        BeamcraftAndSnippetTables() + CabinetAndDeviceTables() + ProjectAndViewTables() + SourceGroupAndVenueTables();
    return statements;
}

const QStringList& createTriggerSqls()
{
    // The SpeakerId trigger fires whenever an UPDATE sets that column, even to the value it had.
    // Such an update must therefore come before the additional rows of the cabinet and its source
    // group are written, or they are deleted again. OLD.SourceGroupId is the group before the
    // update: a statement that also moves the cabinet from group 2 to group 5 clears the
    // additional row of group 2.
    static const QStringList statements = {
        QStringLiteral("CREATE TRIGGER JX_delete_cabinetsAdditionalData_on_cabinet_removed AFTER DELETE ON Cabinets "
                       "FOR EACH ROW BEGIN DELETE FROM CabinetsAdditionalData WHERE CabinetId = OLD.CabinetId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_additionalData_on_speakerId_changed AFTER UPDATE OF SpeakerId ON "
                       "Cabinets FOR EACH ROW BEGIN DELETE FROM CabinetsAdditionalData WHERE CabinetId = "
                       "OLD.CabinetId; DELETE FROM SourceGroupsAdditionalData WHERE SourceGroupId = "
                       "OLD.SourceGroupId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_sourceGroupsAdditionalData_on_sourceGroup_removed AFTER DELETE ON "
                       "SourceGroups FOR EACH ROW BEGIN DELETE FROM SourceGroupsAdditionalData WHERE SourceGroupId "
                       "= OLD.SourceGroupId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_BeamcraftSlotsAdditionalData_on_BeamcraftSlot_removed AFTER DELETE "
                       "ON BeamcraftSlots FOR EACH ROW BEGIN DELETE FROM BeamcraftSlotsAdditionalData WHERE "
                       "BeamcraftSlotId = OLD.BeamcraftSlotId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_BeamcraftDataAdditionalData_on_BeamcraftSlot_removed AFTER DELETE "
                       "ON BeamcraftData FOR EACH ROW BEGIN DELETE FROM BeamcraftDataAdditional WHERE "
                       "BeamcraftSlotId = OLD.BeamcraftSlotId AND CabinetId = OLD.CabinetId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_BeamcraftPlaneOffsets_on_VenueObject_removed AFTER DELETE ON "
                       "VenueObjects FOR EACH ROW BEGIN DELETE FROM BeamcraftPlaneOffsets WHERE VenueObjectId = "
                       "OLD.VenueObjectId; END"),
        QStringLiteral("CREATE TRIGGER JX_delete_PatchIO_on_Device_removed AFTER DELETE ON Devices FOR EACH ROW "
                       "BEGIN DELETE FROM PatchIOChannels WHERE DeviceId = OLD.DeviceId; DELETE FROM "
                       "PatchIOConnectors WHERE PatchInPortDeviceId = OLD.DeviceId OR PatchOutPortDeviceId = "
                       "OLD.DeviceId; DELETE FROM PatchIOConnectors WHERE AmplifierDeviceId = OLD.DeviceId; END"),
    };
    return statements;
}

const QStringList& tableNames()
{
    static const QStringList names = [] {
        QStringList list;
        // The name must follow CREATE TABLE after one blank and touch the bracket: "CREATE TABLE
        // Cabinets(CabinetId" gives Cabinets. With a blank before the bracket nothing would match,
        // and captured(1) would add an empty name, which IsSchemaTableName would then accept.
        const QRegularExpression name(QStringLiteral("^CREATE TABLE (\\w+)\\("));
        for (const QString& statement : createTableSqls())
            list.append(name.match(statement).captured(1));
        return list;
    }();
    return names;
}

// SQLite ignores case in table names, so "cabinets" is refused here although a statement would
// find Cabinets by it. SQLite's own tables, such as sqlite_master, are refused too, as they have
// no statement in the schema.
bool IsSchemaTableName(const QString& name)
{
    return tableNames().contains(name, Qt::CaseSensitive);
}

} // namespace DatabaseDefinitions
