#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectFileKind.h"

#include <QDate>
#include <QList>
#include <QMultiMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class Amplifier;
class DevicesManager;
class ExternalDataManager;
class FunctionGroupsManager;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class QTextStream;
class RemoteAddress;
class Snapshot;
class SnapshotEntry;
class SnapshotsManager;
class SourceGroup_Abstract;
class SourceGroupsManager;
class VenueManager;
class ViewManager;

namespace CsvHandler
{
enum CsvExportType : int;
}

namespace Q5577
{
namespace DataModel
{
class ProjectInfo;
}
} // namespace Q5577

// The project root as the application and every other subsystem reach it:
// the managers of one open project, its information, and opening and
// saving its project file. The signal entries are Qt signals of the
// implementing class.
class Project_Interface
{
public:
    virtual ~Project_Interface() = default;

    virtual void Clear() = 0;
    // One-time wiring of the managers after construction; ends with Clear().
    virtual void SetupManagers() = 0;
    // Findings to show before saving or exporting; empty when valid.
    virtual QList<Trevalo::ReturnData> ValidateProject() const = 0;
    virtual QString GetName() const = 0;
    virtual QDate GetDate() const = 0;
    virtual QString GetAuthor() const = 0;
    virtual QString GetComments() const = 0;
    virtual Q5577::DataModel::ProjectInfo* GetProjectInfo() const = 0;
    // The next AUTOINCREMENT value of a table of the open project file; 0
    // when it cannot be read.
    virtual quint64 GetNextDbEntryId(const QString& tableName) = 0;
    virtual QString GetSimulatedSignalString() = 0;
    virtual QStringList GetAppVersionOfOpenedProject() const = 0;
    virtual bool IsAirAbsorptionMismatched() = 0;
    virtual bool IsFixLoudspeakerSetupsNeeded() const = 0;
    virtual FunctionGroupsManager* GetFunctionGroupsManager() const = 0;
    virtual DevicesManager* GetDevicesManager() const = 0;
    // May be null.
    virtual ExternalDataManager* GetExternalDataManager() const = 0;
    virtual SnapshotsManager* GetSnapshotsManager() const = 0;
    virtual SourceGroupsManager* GetSourceGroupsManager() const = 0;
    virtual VenueManager* GetVenueManager() const = 0;
    virtual ViewManager* GetViewManager() const = 0;
    virtual QSharedPointer<ProjectServiceProvider_Interface> GetProjectServiceProvider() const = 0;
    virtual void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider) = 0;
    virtual void SetExternalDataDbConnectionName(const QString& name) = 0;
    virtual void SetName(const QString& name) = 0;
    virtual void SetDate(const QDate& date) = 0;
    virtual void SetAuthor(const QString& author) = 0;
    virtual void SetComments(const QString& comments) = 0;
    // An SQLite project into the cleared project; its kind told by the
    // suffix of path.
    virtual Trevalo::ReturnData ReadDatabaseFile(const QString& path) = 0;
    // The same, of the kind an open has told already.
    virtual Trevalo::ReturnData ReadDatabaseFile(const QString& path, ProjectFileKind kind) = 0;
    // An older XML project (or a venue file) into the cleared project.
    virtual Trevalo::ReturnData ReadXmlFile(const QString& path) = 0;
    // Saves atomically: the target is replaced only by a complete,
    // flushed file; on any failure it stays as it was.
    virtual Trevalo::ReturnData WriteToFile(const QString& path) = 0;
    // Replaces the venue with the one of a venue file only when the file
    // was read completely: 0, -1 or -6.
    virtual int ReadVenueFile(const QString& path) = 0;
    // Why the last ReadVenueFile refused its file where the file itself
    // says (its depth, what its entities expand to, where it breaks
    // XML); empty after a read that was not refused so.
    virtual QString VenueFileRefusal() const = 0;
    // The venue as a venue file, replaced only when complete: 0, -1 or -8.
    virtual int WriteVenueFile(const QString& path) = 0;
    // The viewer file, replaced only when complete.
    virtual Trevalo::ReturnData ExportProject(const QString& path) = 0;

    // The EASE configuration of the selected main array (type 1) or
    // point-source group (type 2), written by the group: 0, or -1 when there
    // is no such group selected, for any other type, or when its writer
    // fails.
    virtual int ExportToEase(const QString& path, Trevalo::SourceGroupType type) = 0;
    // The EASE coordinates file of every main array, point-source group and
    // SUB array: 0, -8 when the file cannot be written, or the first
    // negative result of a group's writer (the target then stays as it
    // was).
    virtual int ExportToEaseCoordinates(const QString& path) = 0;
    // The DXF drawing of all source groups (scope 0) or of the selected ones
    // (scope 1); any other scope writes the frame only. 0, or -8 when the
    // file cannot be written.
    virtual int ExportToDxf(const QString& path, int scope) = 0;
    // The part list as CSV with the separator of the preferences: success,
    // or ReturnFailed when it could not be written, with the file and the
    // system's reason in the message.
    virtual Trevalo::ReturnData ExportPartsListToCsv(const QString& path, CsvHandler::CsvExportType type) = 0;
    // The older EASE array text of the selected main array into an open
    // stream; without a main array of a known series only its header.
    // Always 0.
    virtual int WriteOldEaseFile(QTextStream& stream) = 0;

    virtual void OnShowSplGradientsChanged(bool show) = 0;
    virtual void On3dPlotResolutionChanged(double resolution) = 0;
    virtual void OnUnusedChannelsListChanged(QMultiMap<RemoteAddress, Amplifier*> channels) = 0;

    virtual void AirAbsorptionEnabledChanged(bool enabled) = 0;
    virtual void AirAbsorptionSettingsChanged() = 0;
    virtual void LoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& cabinet) = 0;
    // Around a series of LoudspeakerAboutToBeRemoved whose followers may
    // do their work once, at the end.
    virtual void LoudspeakerRemovalsStarted() = 0;
    virtual void LoudspeakerRemovalsFinished() = 0;
    // After the followers of LoudspeakerRemovalsFinished (the snapshots)
    // have done theirs.
    virtual void LoudspeakerRemovalsSettled() = 0;
    virtual void CabinetToAmplifierChannelAssignmentChanged(quint64 cabinetId, quint64 deviceId, uint channel) = 0;
    virtual void FileLoaded() = 0;
    virtual void Modified() = 0;
    virtual void MeasuringUnitsChanged() = 0;
    virtual void MurmoraAvailableChanged(bool available) = 0;
    virtual void ProjectInformationChanged() = 0;
    virtual void RoomSettingsAboutToBeChanged() = 0;
    virtual void RoomSettingsChanged() = 0;
    virtual void SnapshotAboutToBeRemoved(Snapshot* snapshot) = 0;
    virtual void SnapshotEntryAboutToBeRemoved(SnapshotEntry* entry) = 0;
    virtual void SourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group) = 0;
    virtual void VenueReset() = 0;
};

#define Project_Interface_iid "com.kelvon.Trevalo.Project_Interface/1.0"
Q_DECLARE_INTERFACE(Project_Interface, Project_Interface_iid)
