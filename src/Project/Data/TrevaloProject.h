#pragma once

#include "Common/Controller/ProjectSnapshot_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/SourceGroupLookup_Interface.h"
#include "Common/Controller/SourceSelection_Interface.h"
#include "Devices/Data/RemoteAddress.h"
#include "kvCore/VersionNumber.h"

#include <QObject>

#include <functional>
#include <QSqlDatabase>
#include <QStringList>

class ApplicationExtended_Interface;
class ProjectFileLock;
class QDomDocument;
class QDomElement;
class QFile;
class QFileInfo;
class TiltmarkDevice;

// The root object of one open project: it creates and owns every manager,
// creates the project's shared services and hands them to every manager,
// keeps the project information, relays the managers' change signals, and
// opens and saves the project file. GUI thread only.
//
// The project file is used under the SQL connection "ProjectDatabase",
// which exists only while a file is read or written. A save writes a new
// file under a temporary name in one exclusive transaction and renames it
// over the target only when it is complete and flushed to the disk; the
// managers' writers run inside that transaction and open none of their own.
class TrevaloProject : public QObject,
                       public Project_Interface,
                       public ProjectSnapshot_Interface,
                       public SourceGroupLookup_Interface,
                       public SourceSelection_Interface
{
    Q_OBJECT
    Q_INTERFACES(Project_Interface)

public:
    static const QString ProjectDatabaseConnectionName;
    // The database version saving writes.
    static constexpr int DatabaseVersionMajor = 2;
    static constexpr int DatabaseVersionMinor = 2;
    // This program's version, as every saved file and export records it.
    static constexpr int AppVersionMajor = 10;
    static constexpr int AppVersionMinor = 14;
    static constexpr int AppVersionBugfix = 1;

    // Without application the project has no services and no managers.
    explicit TrevaloProject(ApplicationExtended_Interface* application, QObject* parent = nullptr);
    ~TrevaloProject() override;

    TrevaloProject& operator=(const TrevaloProject& other);
    // The same copy; betweenParts (when set) is called between the copies
    // of the larger parts (after each source group), where the caller may
    // let the event loop run so that the window answers during the copy of
    // a large project.
    void Assign(const TrevaloProject& other, const std::function<void()>& betweenParts);
    // Cuts what this project's source groups (with their partners and
    // Beamcraft slots) and managers follow of the venue and the application
    // given: a copy kept aside (an open's) then no longer follows the open
    // project's venue and the application's resets, which its groups
    // connect to when they are made.
    void StopFollowing(const QObject* venue, const QObject* application) const;

    void Clear() override;
    void SetupManagers() override;
    void SetExternalDataDbConnectionName(const QString& name) override;
    QStringList GetAppVersionOfOpenedProject() const override;
    QString GetName() const override;
    void SetName(const QString& name) override;
    QDate GetDate() const override;
    void SetDate(const QDate& date) override;
    QString GetAuthor() const override;
    void SetAuthor(const QString& author) override;
    QString GetComments() const override;
    void SetComments(const QString& comments) override;
    Q5577::DataModel::ProjectInfo* GetProjectInfo() const override;
    quint64 GetNextDbEntryId(const QString& tableName) override;
    QString GetSimulatedSignalString() override;
    bool IsAirAbsorptionMismatched() override;
    bool IsFixLoudspeakerSetupsNeeded() const override;
    QList<Trevalo::ReturnData> ValidateProject() const override;
    FunctionGroupsManager* GetFunctionGroupsManager() const override;
    DevicesManager* GetDevicesManager() const override;
    ExternalDataManager* GetExternalDataManager() const override;
    SnapshotsManager* GetSnapshotsManager() const override;
    bool IsProjectSnapshot(const Snapshot* snapshot) const override;
    quint64 GetProjectSnapshotId() const override;
    void SetProjectSnapshotId(quint64 id) override;
    Trevalo::SourceGroupType FindSourceGroupType(quint64 uniqueId) const override;
    SelectedSourceKind GetSelectedSourceKind() const override;
    quint64 GetSourceForAlignmentUniqueId() const override;
    quint64 GetLoudspeakerForAlignmentUniqueId() const override;
    QObject* GetSourceSelectionNotifier() const override;
    QSharedPointer<Loudspeaker> FindLoudspeaker(quint64 uniqueId) const override;
    SourceGroupsManager* GetSourceGroupsManager() const override;
    VenueManager* GetVenueManager() const override;
    ViewManager* GetViewManager() const override;
    QSharedPointer<ProjectServiceProvider_Interface> GetProjectServiceProvider() const override;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider) override;
    Trevalo::ReturnData ReadDatabaseFile(const QString& path) override;
    Trevalo::ReturnData ReadDatabaseFile(const QString& path, ProjectFileKind kind) override;
    Trevalo::ReturnData ReadXmlFile(const QString& path) override;
    // Whether an XML project of that program version holds data of the
    // format before 6.7.7, which the SUB arrays convert when read.
    static bool IsConvertedXmlVersion(int major, int minor, int patch);
    // The clock (milliseconds) after which a venue's read gives the window
    // a turn although fewer elements than a turn's share were read; a test
    // stops it to see the turns the count gives. An empty one is the
    // steady clock.
    static void SetReadTurnClock(std::function<qint64()> clock);
    Trevalo::ReturnData WriteToFile(const QString& path) override;
    int ReadVenueFile(const QString& path) override;
    QString VenueFileRefusal() const override { return m_venueFileRefusal; }
    int WriteVenueFile(const QString& path) override;
    Trevalo::ReturnData ExportProject(const QString& path) override;

    // Exports (EASE, DXF, part list); each file is replaced only when it
    // was written completely.
    int ExportToEase(const QString& path, Trevalo::SourceGroupType type) override;
    int ExportToEaseCoordinates(const QString& path) override;
    int ExportToDxf(const QString& path, int scope) override;
    Trevalo::ReturnData ExportPartsListToCsv(const QString& path, CsvHandler::CsvExportType type) override;
    int WriteOldEaseFile(QTextStream& stream) override;

    // Replaces the pointer only.
    void SetProjectInfo(Q5577::DataModel::ProjectInfo* projectInfo);
    void CopyAmplifierChannelAssignments(const TrevaloProject& other);
    void CopyFunctionGroupAssignments(const TrevaloProject& other);

    // The open of a project file, in its order: the file's own checks, its
    // read on a connection of its own (the database's checks, the tables,
    // the other program's data), the repairs of older files and the
    // groups' calculation, and the release that follows every open.
    static Trevalo::ReturnData CheckFileBeforeRead(const QString& path);
    Trevalo::ReturnData ReadCheckedFile(const QString& path, bool currentFormat);
    // walkVerdict: the schema walk's, whose warning (what was left unread)
    // is told after the tables.
    Trevalo::ReturnData ReadTables(bool currentFormat, const Trevalo::ReturnData& walkVerdict);
    void FinishRead(const QString& path, bool olderFormat);
    void RepairAfterRead(bool olderFormat);
    void ReleaseAfterRead();

    // Reading (the open connection of a project file).
    Trevalo::ReturnData ReadDatabase(const QString& connectionName, bool currentFormat);
    Trevalo::ReturnData CheckDatabaseVersion();
    Trevalo::ReturnData ReadAppVersion();
    Trevalo::ReturnData ReadProjectInformation();
    kelvon::CoreLib::DataTypes::VersionNumber GetDatabaseVersion() const;

    // Upgrade fix-ups after opening an older file.
    void FixBeamcraftSlotSettingsUniqueIds();
    void FixBeamcraftMissingFilterData();
    void FixBeamcraftDataUniqueIds();
    void FixGranitesplayQH();
    void FixTiltmarkAssignment();
    // The parts of the constructor: the settings' and managers' signals
    // relayed as the project's (and the preferences it follows); the
    // amplifier channels the cabinets take and give back, and the names
    // the network channels patched to them carry.
    void RelayManagerSignals();
    void ConnectAmplifierChannels();
    // Its parts: the Tiltmark devices assigned to no main array, and their
    // removal; after the dialog's Cancel, each array's own device
    // assigned back to it; after its OK, the assignment the dialog made
    // given to the arrays.
    QList<TiltmarkDevice*> UnassignedTiltmarkDevices() const;
    void RemoveUnassignedTiltmarkDevices();
    void KeepArraysTiltmarkDevices();
    void TakeTiltmarkAssignment();

    // Writing.
    Trevalo::ReturnData CreateDatabaseArchitecture(const QSqlDatabase& database) const;
    Trevalo::ReturnData WriteProjectInformation();
    bool WriteRemoteSnapshotEntries(const QString& connectionName);
    // Full path of the temporary file of the most recent save.
    QString GetTemporaryFileName() const;

public slots:
    void OnShowSplGradientsChanged(bool show) override;
    void On3dPlotResolutionChanged(double resolution) override;
    void OnUnusedChannelsListChanged(QMultiMap<RemoteAddress, Amplifier*> channels) override;
    void OnAmplifierNamingModeChanged() const;

signals:
    void AirAbsorptionEnabledChanged(bool enabled) override;
    void AirAbsorptionSettingsChanged() override;
    void LoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& cabinet) override;
    void LoudspeakerRemovalsStarted() override;
    void LoudspeakerRemovalsFinished() override;
    void LoudspeakerRemovalsSettled() override;
    void CabinetToAmplifierChannelAssignmentChanged(quint64 cabinetId, quint64 deviceId, uint channel) override;
    void FileLoaded() override;
    void Modified() override;
    void MeasuringUnitsChanged() override;
    void MurmoraAvailableChanged(bool available) override;
    void ProjectInformationChanged() override;
    void RoomSettingsAboutToBeChanged() override;
    void RoomSettingsChanged() override;
    void SnapshotAboutToBeRemoved(Snapshot* snapshot) override;
    void SnapshotEntryAboutToBeRemoved(SnapshotEntry* entry) override;
    void SourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group) override;
    void VenueReset() override;

private:
    // No box or dialog may wait for a user in the non-interactive mode.
    bool IsInteractive() const;
    // Shows the project's validation findings before a file is written (in
    // the non-interactive mode they are logged); the dialog's answer, or
    // success without findings.
    Trevalo::ReturnData ConfirmValidationFindings();
    int ShowMessageBox(int icon, const QString& title, const QString& text);
    void ShowProgress(int value, bool visible);
    // A step's progress for a long write: shows from + (to - from) * done /
    // count, each call a turn for the window; answers false once the user
    // cancelled.
    std::function<bool(int done, int count)> ProgressBetween(int from, int to);
    // What a cancelled open of a project file says.
    static QString OpenCancelledText();
    // The parse of an XML file on a thread of its own, the bar moving from
    // 0 to parsedProgress with it and Cancel taken (cancelled set then).
    bool ParseXmlAside(
        const QByteArray& content, QDomDocument& document, int parsedProgress, bool& cancelled, QString* error);
    // What a venue's read of its elements calls as it goes: the bar moves
    // from `from` to `to` and the window takes a turn a few times a second;
    // a Cancel sets cancelled and ends the read.
    std::function<bool(int read, int count)> VenueReadProgress(int from, int to, bool& cancelled);
    void UpdateProgressMessage(const QString& text);
    // The parts of WriteToFile: whether the target can be written at all
    // (a kind a save writes, a folder and a file it may write, no other
    // operation on the file); SQLite's exclusive lock on an existing
    // target, and the take-over of what the other program committed since
    // the open; the new file written beside the target under its mark; the
    // new file in the target's place; the save's end (its message, what a
    // failure leaves removed, the progress closed).
    Trevalo::ReturnData CheckSaveTarget(const QFileInfo& target, ProjectFileKind kind) const;
    void LockSaveTarget(
        const QString& targetPath, bool currentFormat, ProjectFileLock& targetLock, Trevalo::ReturnData& result);
    Trevalo::ReturnData WriteSaveFile(const QString& targetPath, bool currentFormat, QString& temporaryPath);
    Trevalo::ReturnData PutSaveFileInPlace(
        const QString& temporaryPath, const QString& targetPath, bool currentFormat, ProjectFileLock& targetLock);
    void EndSave(const QFileInfo& target, const QString& temporaryPath, Trevalo::ReturnData& result);
    Trevalo::ReturnData WriteDatabase(const QString& temporaryPath, bool currentFormat);
    // The parts of WriteDatabase: the new file opened in one exclusive
    // transaction with a rollback journal; the content written in it and
    // committed, or rolled back with the cause of the failure named.
    Trevalo::ReturnData BeginSaveTransaction(QSqlDatabase& database, const QString& folder) const;
    Trevalo::ReturnData WriteInSaveTransaction(QSqlDatabase& database, const QString& folder, bool currentFormat);
    // A step's failure replaces the outcome so far; its success leaves it
    // (a warning of an earlier step stays).
    static void TakeFailure(Trevalo::ReturnData& result, const Trevalo::ReturnData& step);
    // The parts of ExportProject: the temporary file reserved beside the
    // target (a target or folder that cannot be written is told in a box);
    // the viewer's tables written in it; the file in the target's place.
    Trevalo::ReturnData ReserveExportFile(const QFileInfo& target, QString& temporaryPath);
    Trevalo::ReturnData WriteViewerFile(const QString& temporaryPath, const QString& targetPath);
    Trevalo::ReturnData PutExportInPlace(const QString& temporaryPath, const QString& targetPath);
    // The parts of ReadVenueFile: the file's bytes through the door within
    // their bounds (else the code that refuses them); the version that
    // wrote the file (false when it names none; older set, and told in a
    // box, below 10); the
    // venue replaced by the file's, read into a venue of its own first (the
    // code, cancelled set for a Cancel); the project told of its new venue.
    int TakeVenueFileBytes(const QString& path, QByteArray& bytes);
    bool TakeVenueFileVersion(const QDomElement& root, const QString& path, bool& older);
    int ReplaceVenueWithFile(const QDomElement& venue, QStringList& repairs, bool& cancelled);
    void TellVenueImported(bool older);
    // The parts of ReadXmlFile: the file parsed aside within its bounds, a
    // Cancel taken; the version that wrote it (older set below 10,
    // convertedData for the format the SUB arrays convert); the air; the
    // project information, what was cut of its texts in textCuts; the
    // venue, the fixed room of the oldest files or the venue read into one
    // of its own, with what its elements' read repaired.
    Trevalo::ReturnData ParseXmlProject(const QString& path, QDomDocument& document);
    Trevalo::ReturnData ReadXmlProjectVersion(
        const QDomElement& root, const QString& path, bool& older, bool& convertedData);
    void ReadXmlAir(const QDomElement& root);
    void ReadXmlProjectInformation(const QDomElement& root, QStringList& textCuts);
    Trevalo::ReturnData ReadXmlVenue(const QDomElement& root, const QString& path, QStringList& venueRepairs);
    Trevalo::ReturnData ReadXmlFixedRoom(const QDomElement& roomSettings, const QString& path);
    // The views and the source groups, the cabinets' stored settings
    // corrected (what was corrected in corrected) and the amplifiers no
    // group uses removed; false when the groups could not be read.
    bool ReadXmlViewsAndGroups(const QDomElement& root, bool convertedData, Trevalo::ReturnData& corrected);
    static QString XmlOpenCancelledText();
    // The parts of ReadDatabase: whether the version that wrote the file
    // is one this version reads (olderVersion set for one whose settings
    // the user checks); the table versions, the project information, the
    // password, the settings, the views and the venue; the function groups,
    // the devices and the source groups; the snapshots and the recall of
    // the project's; the patches and what follows them. Each adds to result;
    // all but the patches, which are read whatever came before, read
    // nothing past an error. TakeCancel makes the user's Cancel the result.
    Trevalo::ReturnData CheckWritingVersion(bool currentFormat, bool& olderVersion);
    void ReadSettingsAndVenue(const QString& connectionName, Trevalo::ReturnData& result);
    void TakeCancel(Trevalo::ReturnData& result) const;
    void ReadDevicesAndGroups(const QString& connectionName, Trevalo::ReturnData& result);
    void ReadSnapshots(const QString& connectionName, Trevalo::ReturnData& result);
    void ReadPatches(const QString& connectionName, Trevalo::ReturnData& result);
    void RecalculateUnusedChannels();
    Trevalo::ReturnData WriteDatabaseContent(QSqlDatabase& database, bool currentFormat);
    // The rows of "ProjectInformation" in the open project file.
    Trevalo::ReturnData CountProjectInformationRows(qint64& rows) const;
    QString DescribeWriteFailure(QSqlDatabase& database, const QString& folder) const;
    // Removes, and logs, what a save of this program that did not end left
    // beside the project (its temporary file and that file's journal),
    // unless another process holds the project or is writing such a file.
    // After a save and after an open.
    void RemoveLeftoverTemporaryFiles(const QString& targetPath) const;
    QList<int> GetAppVersionParts(bool* threeParts = nullptr) const;
    QString GetCurrentFileBaseName() const;

    ApplicationExtended_Interface* m_application = nullptr;
    DevicesManager* m_devicesManager = nullptr;
    ExternalDataManager* m_externalDataManager = nullptr;
    QString m_externalDataDbConnectionName;
    FunctionGroupsManager* m_functionGroupsManager = nullptr;
    SnapshotsManager* m_snapshotsManager = nullptr;
    SourceGroupsManager* m_sourceGroupsManager = nullptr;
    // The cabinets without directivity data last named in the log.
    mutable QStringList m_loggedWithoutDirectivity;
    VenueManager* m_venueManager = nullptr;
    ViewManager* m_viewManager = nullptr;
    QStringList m_appVersionOfOpenedProject;
    QString m_venueFileRefusal;
    kelvon::CoreLib::DataTypes::VersionNumber m_databaseVersion;
    Q5577::DataModel::ProjectInfo* m_projectInfo = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QString m_temporaryFileName;
};
