/*
 * Opens a project from an SQLite file, saves it back, and holds the managers of its content. An
 * open goes from ReadDatabaseFile through the header check, the guarded connection and the table
 * readers to the repairs for older writers. A save goes from WriteToFile through a marked
 * temporary file and one exclusive transaction to the replacement of the target. Both pass a
 * ReturnData along that later steps test before they go on, and both use the same connection name,
 * so they cannot overlap. Assign copies a project and then ties the copied objects to each other
 * again.
 */
#include "Project/Data/TrevaloProject.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Project/Data/TrevaloProjectProgress.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/DspChannel.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/ProjectFileLock.h"
#include "platform/ProjectFileLocker.h"
#include "Project/Controller/SqliteSchemaGuard.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/ProjectFileReplacer.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectInfoRecord.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/ProjectTableBounds.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using kelvon::CoreLib::DataTypes::VersionNumber;
using Q5577::DataModel::ProjectInfo;
using Q5577::DataModel::ProjectInfoRecord;

// The open and the save both register their connection under this name. Qt replaces a connection
// when a name is added a second time, so CheckFileBeforeRead and CheckSaveTarget refuse to go on
// while the name is taken.
const QString TrevaloProject::ProjectDatabaseConnectionName = QStringLiteral("ProjectDatabase");

namespace
{

// The remote-control program's version recorded for a project it never
// saw.
const QString DefaultRemoteControlVersion = QStringLiteral("3.14.0");

// The first 16 bytes of every SQLite 3 database.
const QByteArray SqliteHeader("SQLite format 3\0", 16);
// The first bytes of a rollback journal SQLite writes beside its file.
const QByteArray SqliteJournalHeader("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

// The first bytes (at most size) of the regular file at path; empty for
// anything else. Through the door, without following a link: a leftover
// of a save is this program's own file, never what a link points to.
QByteArray ReadStart(const QString& path, int size)
{
    return OutsideFile::ReadStart(path, size, OutsideFile::Links::NotFollowed).bytes;
}

// Whether the regular file at path begins with header.
bool BeginsWith(const QString& path, const QByteArray& header)
{
    // A file shorter than the header yields fewer bytes and so compares unequal; a missing file
    // yields none and fails the same way.
    return ReadStart(path, header.size()) == header;
}

// A save marks its temporary file before SQLite writes any page of it (it
// writes the first page last, at the commit, so a killed save's file may
// begin with zeros or be empty): a mark beside it names the file's device
// and inode. A user's file of the temporary file's name is another file,
// whatever it holds.
const QByteArray SaveMarkHeader("Trevalo save of the file\n");
// The suffix is spelled out again in WriteSaveFile, in IsLeftBySave and in the pattern of
// RemoveLeftoverTemporaryFiles. The four have to agree, or a killed save's mark is no longer found
// or no longer removed.
QString SaveMarkPath(const QString& temporaryPath)
{
    return temporaryPath + QStringLiteral("-mark");
}

// A regular file on device 2049 with inode 131 gives "2049 131" and a line feed. lstat looks at
// the path itself, so a link is no regular file here and gives an empty result, as does a path
// that does not exist. The pair survives a rename within the file system, but another file put
// under the same name has a different one.
QByteArray FileIdentity(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino)) + '\n';
}

QByteArray SaveMark(const QString& temporaryPath)
{
    // Without an identity the whole mark is empty, not just the header. MarkSaveFile and
    // IsMarkedBySave both test for that, so a missing file can neither be marked nor be taken for
    // a marked one.
    const QByteArray identity = FileIdentity(temporaryPath);
    return identity.isEmpty() ? QByteArray() : SaveMarkHeader + identity;
}

// Writes the mark of the save's temporary file into the mark the save
// reserved, empty, before the file itself.
bool MarkSaveFile(const QString& temporaryPath)
{
    // The mark is composed before the mark file is opened, since it needs the temporary file to
    // exist already. ExistingOnly makes the open fail when the reservation is gone instead of
    // creating a new file. A short write or a failed flush counts as not marked, which the save
    // logs and survives.
    const QByteArray mark = SaveMark(temporaryPath);
    QFile file(SaveMarkPath(temporaryPath));
    return !mark.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate)
        && file.write(mark) == mark.size() && file.flush();
}

// The size of the regular file at path, -1 for anything else (not
// following a link).
qint64 RegularFileSize(const QString& path)
{
    // An existing empty file gives 0 and a missing one -1. IsLeftBySave depends on the difference:
    // 0 is a mark that was reserved and not yet filled in, -1 is no mark at all.
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return qint64(status.st_size);
}

// Whether a save of this program marked the file at temporaryPath.
bool IsMarkedBySave(const QString& temporaryPath)
{
    const QByteArray mark = SaveMark(temporaryPath);
    // One byte more than the mark is asked for, so a file that begins with the mark and goes on
    // after it is longer than the mark and does not match. Reading just the mark's length would
    // accept it.
    return !mark.isEmpty() && ReadStart(SaveMarkPath(temporaryPath), mark.size() + 1) == mark;
}

// Below this much free space a failed write is reported as a full disk.
constexpr qint64 FullDiskThresholdBytes = 1024 * 1024;
// With pages of 4096 bytes, 256 pages are 1 MiB, the same margin as the threshold for the disk.
constexpr qint64 FullDatabaseThresholdPages = 256;

// SQLite's own reason ("database disk image is malformed"); Qt's driver
// text ("Unable to execute statement") only where SQLite gives none.
QString SqlErrorText(const QSqlError& error)
{
    const QString reason = error.databaseText().trimmed();
    return reason.isEmpty() ? error.driverText().trimmed() : reason;
}

// SQLite's codes for a database that another connection holds.
bool IsBusy(const QSqlError& error)
{
    // SQLite's extended codes carry the primary code in their low byte. SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, which is SQLITE_BUSY. Without the mask such a variant would pass
    // for damage. A text that is no number converts to 0 and is not busy.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The largest value that a statement on an outside file may build, bytes:
// a multiple of the file's own size (no stored value is larger than the
// file), and at least 256 MiB, far above any value this program writes.
constexpr qint64 MinimumValueLengthLimit = 256 * 1024 * 1024;
// The value still fits into the int that ValueLengthLimit returns; a ceiling above 2 147 483 647
// would not.
constexpr qint64 MaximumValueLengthLimit = 1000000000;
// A file of 50 MiB doubles to 100 MiB and is raised to the minimum of 256 MiB. One of 300 MiB
// gives 600 MiB. One of 600 MiB doubles to 1 258 291 200 bytes and is cut to 1 000 000 000. A size
// of 0, as for a save that carries no outside data, gives the minimum.
int ValueLengthLimit(qint64 fileSize)
{
    return int(qBound(MinimumValueLengthLimit, 2 * fileSize, MaximumValueLengthLimit));
}

// The virtual-machine steps that the reads of an open may take together: a
// fixed allowance and a generous multiple of the database's size.
constexpr qint64 ReadStepAllowance = 100000000;
// The share for a database of 10 MiB is 10 485 760 * 256 = 2 684 354 560 steps, already more than
// an int holds, so the budget is kept in 64 bits.
constexpr qint64 ReadStepsPerByte = 256;

// A damaged or truncated file is refused before any reader sees it (a file
// that another program holds locked is not damaged), and so is a file
// without this program's tables or with far more rows in one than the
// program writes. walk: the schema's, which the checks read nothing past.
Trevalo::ReturnData CheckOpenedFile(
    const QSqlDatabase& database, const ExternalDataManager::SchemaWalk& walk, const QString& fileName)
{
    // The start values stand for a pass, so a walk that yields no statement to run leaves the file
    // accepted by this part of the check.
    bool checked = true;
    QString check = QStringLiteral("ok");
    QSqlError checkError;
    for (const QString& statement : ExternalDataManager::QuickCheckStatements(walk))
    {
        // Asked before each statement and so before the first one too: when the walk has already
        // refused the schema, no check statement runs on the file at all. After that the first
        // failure or finding ends the loop and is the one reported.
        if (walk.verdict.IsError() || !checked || check != QLatin1String("ok"))
            break;
        QSqlQuery quickCheck(database);
        // A statement that runs but returns no row counts as failed, like one that does not run.
        // Only the first row is looked at, since anything but "ok" in it is enough to refuse the
        // file. The error is copied out because the query ends with the loop's turn.
        checked = quickCheck.exec(statement) && quickCheck.next();
        check = checked ? quickCheck.value(0).toString() : QString();
        checkError = quickCheck.lastError();
    }
    // Tested ahead of the walk's verdict and of the damage message. A lock held elsewhere makes
    // the statements fail as well, and in any other order the user would be told that a sound file
    // is broken.
    if (walk.busy || (!checked && IsBusy(checkError)))
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated,
            TrevaloProject::tr("File is blocked by another application.") + QLatin1Char('\n')
                + TrevaloProject::tr("The file '%1' is in use by another application.").arg(fileName));
    if (walk.verdict.IsError())
        return walk.verdict;
    // Two different failures meet here. When the statement ran, its row is the finding and is
    // quoted; when it did not, the SQL error is the only text there is.
    if (!checked || check != QLatin1String("ok"))
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
            TrevaloProject::tr("The file '%1' is damaged or is not a project file: %2")
                .arg(fileName, checked ? check : SqlErrorText(checkError)));
    // Both tables are needed by the first steps of ReadDatabase: the versions of the database and
    // of the writing program come from the one, the versions of the single tables from the other.
    // A sound SQLite database of some other program is stopped here.
    if (!database.tables().contains(QStringLiteral("ProjectInformation"))
        || !database.tables().contains(QStringLiteral("TableVersions")))
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
            TrevaloProject::tr("The file '%1' is not a project file.").arg(fileName));
    return ProjectTableBounds::CheckRows(database, fileName);
}

// Executes a statement of the project code itself (pragmas, transaction
// control); the query is gone before the connection is closed.
bool Execute(QSqlDatabase& database, const QString& statement, QString* error = nullptr, QString* firstValue = nullptr,
    bool report = true)
{
    // On failure the text goes to error and firstValue keeps what the caller put in; on success
    // error is left alone. A statement that returns no row still succeeds, again with firstValue
    // unchanged. Callers that chain several statements with && therefore find the text of the one
    // that failed. With report off the failure is not logged, for a statement that is expected to
    // fail at times.
    QSqlQuery query(database);
    if (!query.exec(statement))
    {
        if (report)
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        if (error)
            *error = SqlErrorText(query.lastError());
        return false;
    }
    if (firstValue && query.next())
        *firstValue = query.value(0).toString();
    return true;
}

// Slot i of the array's partner; null without partner or slot.
Beamcraft::BeamcraftSlotSettings* PartnerSlot(const MainArrayController& array, int i)
{
    const QSharedPointer<MainArrayController> partner = array.GetNext();
    return partner ? partner->GetBeamcraftSlotSettingsList().value(i, nullptr) : nullptr;
}

// Two arrays named Left and Right give "- Left", a line feed and "- Right". No line feed follows
// the last name, and the callers' texts end with the blank line that goes before the list.
QString ArrayListText(const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names)
        lines.append(QStringLiteral("- %1").arg(name));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Without an application the constructor stops before any manager is made, and the project is an
// empty shell whose manager pointers are null. That is why the accessors and Clear test each
// pointer. With an application the managers are made together.
TrevaloProject::TrevaloProject(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent), m_application(application)
{
    if (!m_application)
        return;

    // The first project of a process clears what crashed processes left.
    static const bool leftoversRemoved = (ExternalDataManager::RemoveLeftoverTemporaryDatabases(), true);
    // A static's initialiser runs once in a process, at the first project that gets this far;
    // later projects pass it by. The comma expression only serves to give the flag a value, which
    // nothing reads afterwards.
    Q_UNUSED(leftoversRemoved)

    auto* provider = new ProjectServiceProvider(application);
    // The pointer is held as the interface, so the deleter casts back to the class that was
    // created. The concrete destructor then runs without relying on the interface's own destructor
    // for it.
    m_projectServiceProvider = QSharedPointer<ProjectServiceProvider_Interface>(provider,
        [](ProjectServiceProvider_Interface* services) { delete static_cast<ProjectServiceProvider*>(services); });

    // The order matters in one place: the devices manager is handed the source groups manager,
    // which has to exist by then. Each manager takes the project as its QObject parent and is
    // deleted with it, so the destructor has nothing to do.
    m_viewManager = new ViewManager(application, m_projectServiceProvider, this);
    m_sourceGroupsManager = new SourceGroupsManager(application, m_projectServiceProvider, this);
    m_devicesManager = new DevicesManager(application, m_projectServiceProvider, m_sourceGroupsManager, this);
    m_snapshotsManager = new SnapshotsManager(application, m_projectServiceProvider, this);
    m_venueManager = new VenueManager(application, m_projectServiceProvider, this);
    m_functionGroupsManager = new FunctionGroupsManager(application, m_projectServiceProvider, this);
    m_projectInfo = new ProjectInfo(DatabaseVersionMajor, DatabaseVersionMinor, this);

    // Both calls connect managers to each other or to the project and need the complete set. The
    // relays come first, and Qt calls directly connected receivers in the order of connection:
    // where the project and the amplifiers follow the same signal, the project's own listeners
    // hear of it first.
    RelayManagerSignals();
    ConnectAmplifierChannels();
}

void TrevaloProject::RelayManagerSignals()
{
    const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider->GetProjectSettings();
    connect(settings.data(), &ProjectSettings::Modified, this, &TrevaloProject::Modified);
    connect(settings.data(), &ProjectSettings::MurmoraAvailableChanged, this, &TrevaloProject::MurmoraAvailableChanged);
    connect(settings.data(), &ProjectSettings::AirAbsorptionEnabledChanged, this,
        &TrevaloProject::AirAbsorptionEnabledChanged);
    connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
        &TrevaloProject::AirAbsorptionSettingsChanged);
    connect(settings.data(), &ProjectSettings::MeasuringUnitsChanged, this, &TrevaloProject::MeasuringUnitsChanged);
    connect(settings.data(), &ProjectSettings::AmplifierNamingModeChanged, this,
        &TrevaloProject::OnAmplifierNamingModeChanged);
    connect(m_snapshotsManager, &SnapshotsManager::Modified, this, &TrevaloProject::Modified);
    connect(m_viewManager, &ViewManager::Modified, this, &TrevaloProject::Modified);
    // The setters for name, date, author and comments emit only ProjectInformationChanged. This
    // connection is what turns such an edit into a modified project.
    connect(this, &TrevaloProject::ProjectInformationChanged, this, &TrevaloProject::Modified);
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerAboutToBeRemoved, this,
        &TrevaloProject::LoudspeakerAboutToBeRemoved);
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerRemovalsStarted, this,
        &TrevaloProject::LoudspeakerRemovalsStarted);
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerRemovalsFinished, this,
        &TrevaloProject::LoudspeakerRemovalsFinished);
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerRemovalsSettled, this,
        &TrevaloProject::LoudspeakerRemovalsSettled);
    connect(m_sourceGroupsManager, &SourceGroupsManager::SourceGroupAboutToBeRemoved, this,
        &TrevaloProject::SourceGroupAboutToBeRemoved);
    connect(m_snapshotsManager, &SnapshotsManager::SnapshotAboutToBeRemoved, this,
        &TrevaloProject::SnapshotAboutToBeRemoved);
    connect(m_snapshotsManager, &SnapshotsManager::SnapshotEntryAboutToBeRemoved, this,
        &TrevaloProject::SnapshotEntryAboutToBeRemoved);
    if (Preferences* preferences = m_application->GetPreferences())
    {
        connect(preferences, &Preferences::ShowSplGradientsChanged, this, &TrevaloProject::OnShowSplGradientsChanged);
        connect(preferences, &Preferences::Resolution3dPlotChanged, this, &TrevaloProject::On3dPlotResolutionChanged);
    }
}

void TrevaloProject::ConnectAmplifierChannels()
{
    // The network channels patched to a group's amplifier inputs carry the
    // group's name.
    IoChannelConnectorsManager* patches = m_devicesManager->GetIoChannelConnectorsManager();
    // Given before the connections below, so the lookup of groups is in place when the first
    // cabinet asks for a channel.
    m_devicesManager->SetAmplifierChannelGroups(m_sourceGroupsManager);
    connect(m_sourceGroupsManager, &SourceGroupsManager::SourceGroupNameChanged, patches,
        &IoChannelConnectorsManager::OnSourceGroupNameChanged);
    AmplifiersManager* amplifiers = m_devicesManager->GetAmplifiersManager();
    // Every cabinet placed in a group is given an amplifier channel, and
    // gives it back when it is removed or linked.
    connect(m_sourceGroupsManager, &SourceGroupsManager::AmplifierChannelNeededByLoudspeaker, amplifiers,
        &AmplifiersManager::OnAmplifierChannelNeededByLoudspeaker);
    connect(m_sourceGroupsManager, &SourceGroupsManager::AmplifierChannelUnneededByLoudspeaker, amplifiers,
        &AmplifiersManager::OnAmplifierChannelUnneededByLoudspeaker);
    // Cabinets removed together leave their amplifiers once for all.
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerRemovalsStarted, amplifiers,
        &AmplifiersManager::OnCabinetRemovalsStarted);
    connect(m_sourceGroupsManager, &SourceGroupsManager::LoudspeakerRemovalsFinished, amplifiers,
        &AmplifiersManager::OnCabinetRemovalsFinished);
    connect(amplifiers, &AmplifiersManager::CabinetToAmplifierChannelAssignmentChanged, this,
        &TrevaloProject::CabinetToAmplifierChannelAssignmentChanged);
    connect(
        amplifiers, &AmplifiersManager::UnusedChannelsListChanged, this, &TrevaloProject::OnUnusedChannelsListChanged);
}

TrevaloProject::~TrevaloProject() = default;

// ---- Managers and information -------------------------------------------

void TrevaloProject::SetupManagers()
{
    // The view manager stands for the whole set here, since the constructor makes either every
    // manager or none. The closing Clear brings the freshly connected managers to the same state
    // that a cleared project has.
    if (!m_viewManager)
        return;
    m_viewManager->ConnectSignals();
    m_sourceGroupsManager->Initialize();
    m_sourceGroupsManager->ConnectSignals();
    m_devicesManager->ConnectSignals();
    m_snapshotsManager->Initialize();
    Clear();
}

// Empties the project but keeps the managers, their connections and the service provider, so the
// object can take another file. Each pointer is tested because a project without an application
// has none of them.
void TrevaloProject::Clear()
{
    if (m_snapshotsManager)
        m_snapshotsManager->Clear();
    // With an empty list GetAppVersionParts reports 0, 0, 0 and not three parts, so the repairs
    // that depend on a range of versions do not take the old file's version for the next one's.
    m_appVersionOfOpenedProject.clear();
    if (m_externalDataManager)
        m_externalDataManager->Clear();
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->Clear();
    if (m_devicesManager)
        m_devicesManager->Clear();
    if (m_projectServiceProvider)
        m_projectServiceProvider->GetProjectSettings()->Clear();
    if (m_venueManager)
        m_venueManager->Clear();
    if (m_viewManager)
        m_viewManager->Clear();
    if (m_functionGroupsManager)
        m_functionGroupsManager->Clear();
    if (m_projectInfo)
        m_projectInfo->clear();
    m_databaseVersion = VersionNumber(0, 0, 0);
    if (m_projectServiceProvider)
        m_projectServiceProvider->GetTableVersions()->Clear();
}

void TrevaloProject::SetExternalDataDbConnectionName(const QString& name)
{
    // Kept as a member as well as passed on. The external data manager may not exist yet, and
    // ReadTables and Assign hand the name to it when they create it.
    m_externalDataDbConnectionName = name;
    if (m_externalDataManager)
        m_externalDataManager->SetAdditionalDataDbConnectionName(name);
}

QStringList TrevaloProject::GetAppVersionOfOpenedProject() const
{
    return m_appVersionOfOpenedProject;
}

QString TrevaloProject::GetName() const
{
    return m_projectInfo ? m_projectInfo->projectName() : QString();
}

void TrevaloProject::SetName(const QString& name)
{
    // An unchanged name returns before the signal. A field that writes its own text back therefore
    // does not mark the project as modified.
    if (!m_projectInfo || name == m_projectInfo->projectName())
        return;
    m_projectInfo->setProjectName(name);
    // Called once the new name is stored, and likewise in SetDate and SetAuthor; SetComments does
    // not call it. A change of the order would have it work on the old value.
    m_projectInfo->recreatePassword();
    emit ProjectInformationChanged();
}

QDate TrevaloProject::GetDate() const
{
    return m_projectInfo ? m_projectInfo->projectDateTimeUTC().date() : QDate();
}

void TrevaloProject::SetDate(const QDate& date)
{
    if (!m_projectInfo || date == m_projectInfo->projectDateTimeUTC().date())
        return;
    // Only the day is exchanged and the time of day stays: a project of 14:30 UTC is at 14:30 UTC
    // on the new day too. The comparison above uses the day in UTC, which near midnight can differ
    // from the local one.
    QDateTime dateTime = m_projectInfo->projectDateTimeUTC();
    dateTime.setDate(date);
    m_projectInfo->setProjectDateTimeUTC(dateTime);
    m_projectInfo->recreatePassword();
    emit ProjectInformationChanged();
}

QString TrevaloProject::GetAuthor() const
{
    return m_projectInfo ? m_projectInfo->authorName() : QString();
}

void TrevaloProject::SetAuthor(const QString& author)
{
    if (!m_projectInfo || author == m_projectInfo->authorName())
        return;
    m_projectInfo->setAuthorName(author);
    m_projectInfo->recreatePassword();
    emit ProjectInformationChanged();
}

QString TrevaloProject::GetComments() const
{
    return m_projectInfo ? m_projectInfo->comment() : QString();
}

void TrevaloProject::SetComments(const QString& comments)
{
    if (!m_projectInfo || comments == m_projectInfo->comment())
        return;
    m_projectInfo->setComment(comments);
    if (m_application)
        m_application->SetHintMsgEmptyProjToBeShown(false);
    emit ProjectInformationChanged();
}

ProjectInfo* TrevaloProject::GetProjectInfo() const
{
    return m_projectInfo;
}

void TrevaloProject::SetProjectInfo(ProjectInfo* projectInfo)
{
    // Exchanges the pointer and nothing else. The former object is not deleted and stays a child
    // of the project, and the new one is not given the project as its parent.
    m_projectInfo = projectInfo;
}

FunctionGroupsManager* TrevaloProject::GetFunctionGroupsManager() const
{
    return m_functionGroupsManager;
}

DevicesManager* TrevaloProject::GetDevicesManager() const
{
    return m_devicesManager;
}

ExternalDataManager* TrevaloProject::GetExternalDataManager() const
{
    return m_externalDataManager;
}

SnapshotsManager* TrevaloProject::GetSnapshotsManager() const
{
    return m_snapshotsManager;
}

bool TrevaloProject::IsProjectSnapshot(const Snapshot* snapshot) const
{
    return snapshot && m_snapshotsManager && m_snapshotsManager->GetProjectSnapshot() == snapshot;
}

quint64 TrevaloProject::GetProjectSnapshotId() const
{
    const Snapshot* snapshot = m_snapshotsManager ? m_snapshotsManager->GetProjectSnapshot() : nullptr;
    // An id of 0 stands for no snapshot as well as for one without an id. ReadSnapshots treats a
    // project snapshot with id 0 as one that still needs an id.
    return snapshot ? snapshot->GetUniqueId() : 0;
}

void TrevaloProject::SetProjectSnapshotId(quint64 id)
{
    Snapshot* snapshot = m_snapshotsManager ? m_snapshotsManager->GetProjectSnapshot() : nullptr;
    if (snapshot)
    {
        snapshot->SetUniqueId(id);
    }
}

Trevalo::SourceGroupType TrevaloProject::FindSourceGroupType(quint64 uniqueId) const
{
    const QSharedPointer<SourceGroup_Abstract> group =
        m_sourceGroupsManager ? m_sourceGroupsManager->GetSourceGroup(uniqueId) : nullptr;
    return group ? group->GetType() : Trevalo::SourceGroupUndefined;
}

SourceSelection_Interface::SelectedSourceKind TrevaloProject::GetSelectedSourceKind() const
{
    const QSharedPointer<SourceGroup_Abstract> group =
        m_sourceGroupsManager ? m_sourceGroupsManager->GetSelectedSource() : nullptr;
    if (!group)
        return SelectedNone;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        // Two conditions make an arc array: the second splay range and horizontal mounting. An
        // array with that range that hangs vertically stays a plain main array, and so does a
        // horizontal one with another range.
        constexpr int wideSplayRange = Trevalo::SplayAngleRange2;
        const auto array = group.objectCast<MainArrayController>();
        const bool arc = array && array->GetSplayAngleRange() == wideSplayRange && array->IsMountedHorizontally();
        return arc ? SelectedArcArray : SelectedMainArray;
    }
    case Trevalo::SourceGroupPointSource:
        return SelectedPointSourceGroup;
    case Trevalo::SourceGroupSubArray:
        return SelectedSubArray;
    default:
        return SelectedOther;
    }
}

quint64 TrevaloProject::GetSourceForAlignmentUniqueId() const
{
    const QSharedPointer<SourceGroup_Abstract> source =
        m_sourceGroupsManager ? m_sourceGroupsManager->GetSelectedSourceForAlignment() : nullptr;
    return source ? source->GetUniqueId() : 0;
}

quint64 TrevaloProject::GetLoudspeakerForAlignmentUniqueId() const
{
    const QSharedPointer<SourceGroup_Abstract> source =
        m_sourceGroupsManager ? m_sourceGroupsManager->GetSelectedSourceForAlignment() : nullptr;
    // The cast of a null pointer gives null, as does the cast of a group of another type. No
    // separate test is needed, and both cases end in the id 0.
    const auto pointSourceGroup = source.objectCast<PointSourceGroup>();
    const QSharedPointer<Loudspeaker> cabinet =
        pointSourceGroup ? pointSourceGroup->GetSelectedLoudspeakerForAlignment() : nullptr;
    return cabinet ? cabinet->GetUniqueId() : 0;
}

QObject* TrevaloProject::GetSourceSelectionNotifier() const
{
    return m_sourceGroupsManager;
}

QSharedPointer<Loudspeaker> TrevaloProject::FindLoudspeaker(quint64 uniqueId) const
{
    return m_sourceGroupsManager ? m_sourceGroupsManager->GetLoudspeaker(uniqueId) : nullptr;
}

SourceGroupsManager* TrevaloProject::GetSourceGroupsManager() const
{
    return m_sourceGroupsManager;
}

VenueManager* TrevaloProject::GetVenueManager() const
{
    return m_venueManager;
}

ViewManager* TrevaloProject::GetViewManager() const
{
    return m_viewManager;
}

QSharedPointer<ProjectServiceProvider_Interface> TrevaloProject::GetProjectServiceProvider() const
{
    return m_projectServiceProvider;
}

// Passes the provider to each manager, not only to the project's own member. Assign calls this
// with the provider the project already has, so that after a copy each manager works with this
// project's services and not with those of the source.
void TrevaloProject::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    if (m_viewManager)
        m_viewManager->SetProjectServiceProvider(provider);
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->SetProjectServiceProvider(provider);
    if (m_devicesManager)
        m_devicesManager->SetProjectServiceProvider(provider);
    if (m_snapshotsManager)
        m_snapshotsManager->SetProjectServiceProvider(provider);
    if (m_venueManager)
        m_venueManager->SetProjectServiceProvider(provider);
    if (m_functionGroupsManager)
        m_functionGroupsManager->SetProjectServiceProvider(provider);
    if (m_externalDataManager)
        m_externalDataManager->SetProjectServiceProvider(provider);
}

kelvon::CoreLib::DataTypes::VersionNumber TrevaloProject::GetDatabaseVersion() const
{
    return m_databaseVersion;
}

QString TrevaloProject::GetTemporaryFileName() const
{
    return m_temporaryFileName;
}

QString TrevaloProject::GetSimulatedSignalString()
{
    if (!m_application || !m_viewManager)
        return QStringLiteral("--");
    // The first frequency leads the text, and an empty list or a value of 0 or less means
    // broadband. With 1000 Hz and a level of 6 the 3D plot shows "1000 Hz | 6.0 dBu". For a main
    // array with 1000 and 4000 Hz the sources view shows "1000 Hz, 4000 Hz | 6.0 dBu".
    const QList<double> frequencies = m_viewManager->GetGainReductionFrequencies();
    const QString level = QStringLiteral("%1").arg(m_viewManager->GetSignalLevel(), 0, 'f', 1);
    const double f0 = frequencies.isEmpty() ? 0.0 : frequencies.first();
    const QString frequencyText = (frequencies.isEmpty() || f0 <= 0.0)
        ? QStringLiteral("%1").arg(m_viewManager->GetBroadbandTextShort(f0))
        : QStringLiteral("%1 Hz").arg(f0, 0, 'g', 6);

    switch (m_application->GetSelectedView())
    {
    case ApplicationExtended_Interface::View3dPlot:
        return QStringLiteral("%1 | %2 dBu").arg(frequencyText, level);
    case ApplicationExtended_Interface::ViewSources:
    {
        const QSharedPointer<SourceGroup_Abstract> group =
            m_sourceGroupsManager ? m_sourceGroupsManager->GetSelectedSource() : nullptr;
        QString first;
        QString second;
        if (group)
        {
            switch (group->GetType())
            {
            case Trevalo::SourceGroupSubArray:
                // A sub array is shown with its number of hertz in every case; it does not go
                // through the broadband text as the other two kinds do.
                first = QStringLiteral("%1 Hz").arg(f0, 0, 'g', 6);
                break;
            case Trevalo::SourceGroupMainArray:
                first = frequencyText;
                if (!frequencies.isEmpty() && f0 > 0.0)
                    second = QStringLiteral(", %1 Hz").arg(frequencies.value(1, 0.0), 0, 'g', 6);
                break;
            case Trevalo::SourceGroupPointSource:
                first = frequencyText;
                break;
            default:
                break;
            }
        }
        // The three texts are filled in by one call, which replaces the places in a single pass. A
        // percent sign with a digit inside the broadband text would be taken for a place by calls
        // in a chain.
        return QStringLiteral("%1%2 | %3 dBu").arg(first, second, level);
    }
    default:
        return QStringLiteral("--");
    }
}

QList<Trevalo::ReturnData> TrevaloProject::ValidateProject() const
{
    QList<Trevalo::ReturnData> findings;
    if (!m_devicesManager || !m_venueManager)
        return findings;
    const QList<AudioNetworkDevice_Abstract*> engines =
        m_devicesManager->GetAudioNetworkDevicesManager()->GetAudioNetworkDevices(
            AudioNetworkDevice_Abstract::AN_Matrixon);
    // The option to test comes in as a pointer to a member function, so one loop serves both
    // options. Each engine that lacks the option gives a finding of its own: with three engines,
    // two of them without it, the list grows by two. The areas are asked for first, so a project
    // without such an area reports nothing about the option.
    const auto checkOption = [&](bool (Matrixon::*enabled)() const, const QString& text) {
        for (AudioNetworkDevice_Abstract* device : engines)
        {
            auto* matrixon = qobject_cast<Matrixon*>(device);
            if (matrixon && !(matrixon->*enabled)())
                findings.append(Trevalo::ReturnData(
                    Trevalo::ReturnValidationFindings, text.arg(matrixon->GetRemoteIdString()), false, matrixon));
        }
    };
    if (!m_venueManager->GetPositioningAreaPlanes().isEmpty())
        checkOption(&Matrixon::IsStagepointEnabled,
            tr("There is a positioning area defined, but the Stagepoint option is not enabled for the Matrixon "
               "with the ID %1."));
    if (!m_venueManager->GetEarlyReflectionsAreaPlanes().isEmpty())
        checkOption(&Matrixon::IsRoomfoldEnabled,
            tr("There is a early reflections area defined, but the Roomfold option is not enabled for the "
               "Matrixon with the ID %1."));
    findings += m_devicesManager->ValidateDevices();
    if (m_sourceGroupsManager)
    {
        const QStringList silent = Loudspeaker::GetNamesWithoutDirectivity(m_sourceGroupsManager->GetAllCabinets());
        if (!silent.isEmpty())
        {
            const QString text = tr("No directivity data for %1: these cabinets contribute nothing to the SPL maps.")
                                     .arg(silent.join(QStringLiteral(", ")));
            findings.append(Trevalo::ReturnData(Trevalo::ReturnValidationFindings, text));
            // Once per project and set of cabinets, however often the
            // project is validated.
            if (silent != m_loggedWithoutDirectivity)
            {
                qWarning("%s", qUtf8Printable(text));
                // The lists are compared with their order, and any change in them is logged again.
                // The member is changed by a const method and therefore has to be mutable.
                m_loggedWithoutDirectivity = silent;
            }
        }
    }
    return findings;
}

// ---- Slots ----------------------------------------------------------------

void TrevaloProject::OnShowSplGradientsChanged(bool show)
{
    if (m_viewManager)
        m_viewManager->SetShowSplGradients(show);
}

void TrevaloProject::On3dPlotResolutionChanged(double resolution)
{
    if (m_viewManager)
        m_viewManager->SetResolution(Plot3dTab, resolution);
}

void TrevaloProject::OnUnusedChannelsListChanged(QMultiMap<RemoteAddress, Amplifier*> channels)
{
    if (!m_sourceGroupsManager)
        return;
    if (const QSharedPointer<UnusedChannelsGroup> group = m_sourceGroupsManager->GetUnusedChannelsGroup())
        group->SetUnusedChannels(channels);
}

void TrevaloProject::OnAmplifierNamingModeChanged() const
{
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->RenameAmplifiersOfAllSourceGroups();
}

// ---- Copying --------------------------------------------------------------

TrevaloProject& TrevaloProject::operator=(const TrevaloProject& other)
{
    Assign(other, {});
    return *this;
}

void TrevaloProject::Assign(const TrevaloProject& other, const std::function<void()>& betweenParts)
{
    // Assigning a project to itself has to stop here. Further down the external data manager is
    // cleared before it is filled from the other project, which would then be the one just
    // emptied.
    if (this == &other)
        return;
    m_appVersionOfOpenedProject = other.m_appVersionOfOpenedProject;
    // The services once for the whole project, however many parts copy
    // them again below.
    const ProjectServiceProvider::WholeCopy services(
        m_projectServiceProvider.data(), other.m_projectServiceProvider.data());
    m_databaseVersion = other.m_databaseVersion;

    // Either all parts are copied or none of them. The parts refer to each other (groups to
    // amplifiers and function groups, the view to a group), so a copy of some would leave
    // references to objects that are not there.
    const bool allManagers = m_devicesManager && other.m_devicesManager && m_functionGroupsManager
        && other.m_functionGroupsManager && m_sourceGroupsManager && other.m_sourceGroupsManager && m_snapshotsManager
        && other.m_snapshotsManager && m_viewManager && other.m_viewManager && m_venueManager && other.m_venueManager
        && m_projectInfo && other.m_projectInfo;
    if (allManagers)
    {
        *m_devicesManager = *other.m_devicesManager;
        *m_functionGroupsManager = *other.m_functionGroupsManager;
        // The caller's function gets a turn between the larger parts. At these points the project
        // is half copied, so that function must not read it. An empty function, as the assignment
        // operator passes, is skipped.
        if (betweenParts)
            betweenParts();
        m_sourceGroupsManager->Assign(*other.m_sourceGroupsManager, betweenParts);
        *m_snapshotsManager = *other.m_snapshotsManager;
        if (betweenParts)
            betweenParts();
        *m_viewManager = *other.m_viewManager;
        *m_venueManager = *other.m_venueManager;
        *m_projectInfo = *other.m_projectInfo;
        // Looked up among this project's own groups, after the copy of the view manager, which
        // would overwrite a value set earlier. A selected source goes before a selected sub array,
        // and without either the id is 0.
        quint64 alignmentId = 0;
        if (const auto source = m_sourceGroupsManager->GetSelectedSourceForAlignment())
            alignmentId = source->GetUniqueId();
        else if (const auto subArray = m_sourceGroupsManager->GetSelectedSubArrayForAlignment())
            alignmentId = subArray->GetUniqueId();
        m_viewManager->SetSourceForAlignmentId(alignmentId);
    }

    // The external data follows the source: none there means none here. Otherwise an existing
    // manager is cleared and reused, and a missing one is created, which needs the application.
    // The connection name set afterwards is this project's own, not the other's.
    if (!other.m_externalDataManager)
    {
        delete m_externalDataManager;
        m_externalDataManager = nullptr;
    }
    else if (m_application)
    {
        if (!m_externalDataManager)
            m_externalDataManager = new ExternalDataManager(m_application, m_projectServiceProvider, this);
        else
            m_externalDataManager->Clear();
        m_externalDataManager->SetAdditionalDataDbConnectionName(m_externalDataDbConnectionName);
        *m_externalDataManager = *other.m_externalDataManager;
    }

    // Runs after the assignments of the managers, which may have left them with something else
    // than this project's services. The links copied below are then made with the right ones.
    SetProjectServiceProvider(m_projectServiceProvider);
    if (m_devicesManager && other.m_devicesManager)
        m_devicesManager->GetIoChannelConnectorsManager()->CopyAudioNetworkConnections(
            *other.m_devicesManager->GetIoChannelConnectorsManager());
    // A cabinet points to a channel and a group to a function group, and in the source these point
    // into the source's own managers. The two calls find the counterparts in this project, for
    // which the devices, function groups and source groups have to be copied already.
    CopyAmplifierChannelAssignments(other);
    CopyFunctionGroupAssignments(other);
}

void TrevaloProject::StopFollowing(const QObject* venue, const QObject* application) const
{
    // The project itself is in the list, so its own slots stop following the two senders as well.
    // The groups and what belongs to them are handled separately below.
    QList<const QObject*> managers{this, m_sourceGroupsManager, m_devicesManager};
    if (m_devicesManager)
        managers << m_devicesManager->GetAmplifiersManager() << m_devicesManager->GetIoChannelConnectorsManager();
    // Both pointers are tested because Qt reads a null receiver as a wildcard: a disconnect with a
    // missing manager would cut the sender off from all its receivers, including those of other
    // projects.
    for (const QObject* sender : {venue, application})
        for (const QObject* manager : qAsConst(managers))
            if (sender && manager)
                QObject::disconnect(sender, nullptr, manager, nullptr);
    if (m_sourceGroupsManager)
        SourceGroupsManager::StopFollowing(m_sourceGroupsManager->GetSourceGroups(
                                               /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
                                               /*withUnusedChannels=*/true, /*withGroupsWithoutBalloonData=*/true),
            venue, application);
}

void TrevaloProject::CopyAmplifierChannelAssignments(const TrevaloProject& other)
{
    if (!m_devicesManager || !other.m_devicesManager || !m_sourceGroupsManager || !other.m_sourceGroupsManager)
        return;
    // Groups are paired by their position in the two lists, so both calls have to ask for the same
    // kinds of groups with the same four flags. Lists of different length mean that the projects
    // do not match, and no assignment is copied.
    const auto groups = m_sourceGroupsManager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
        /*withSubArrays=*/true, /*withUnusedChannels=*/true, /*withGroupsWithoutBalloonData=*/true);
    const auto otherGroups = other.m_sourceGroupsManager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
        /*withSubArrays=*/true, /*withUnusedChannels=*/true, /*withGroupsWithoutBalloonData=*/true);
    if (groups.size() != otherGroups.size())
        return;

    AmplifiersManager* amplifiers = m_devicesManager->GetAmplifiersManager();
    for (int i = 0; i < groups.size(); ++i)
    {
        const QSharedPointer<SourceGroup_Abstract>& group = groups.at(i);
        const QSharedPointer<SourceGroup_Abstract>& otherGroup = otherGroups.at(i);
        if (!group || !otherGroup)
            return;
        const auto cabinets = group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false);
        const auto otherCabinets = otherGroup->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false);
        if (cabinets.size() != otherCabinets.size())
            return;
        for (int k = 0; k < cabinets.size(); ++k)
        {
            const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(k);
            const QSharedPointer<Loudspeaker>& otherCabinet = otherCabinets.at(k);
            AmplifierOutputChannel* otherChannel = otherCabinet ? otherCabinet->GetAmplifierOutputChannel() : nullptr;
            if (!cabinet || !otherChannel || !otherChannel->GetAmplifier())
                return;
            const quint64 amplifierId = otherChannel->GetAmplifierId();
            AmplifierOutputChannel* channel = nullptr;
            // The unused channels are shown through a group of their own, and for its cabinets a
            // channel object is made on this project's amplifier with the same id. The other
            // groups use the channel their amplifier already has. Both ways rely on the copied
            // amplifiers and channels having the ids of the source.
            if (group->GetType() == Trevalo::SourceGroupUnusedChannels)
            {
                for (Amplifier* amplifier : amplifiers->GetAmplifiers())
                {
                    if (amplifier->GetUniqueId() != amplifierId)
                        continue;
                    channel = new AmplifierOutputChannel(
                        m_application, m_projectServiceProvider, amplifier, QStringLiteral("Unused"));
                    channel->SetSpeakerId(cabinet->GetSpeakerId(), cabinet->GetDefaultOutputMode(), false);
                    break;
                }
            }
            else
            {
                channel = amplifiers->GetAmplifierOutputChannel(amplifierId, otherChannel->GetChannelId());
            }
            if (channel)
            {
                // The cabinet's signals are blocked while the link is restored, so listeners do
                // not take the copy for a new assignment by the user. The blocker ends with this
                // cabinet and puts its former state back.
                const QSignalBlocker blocker(cabinet.data());
                cabinet->SetAmplifierChannel(channel);
            }
        }
    }
}

void TrevaloProject::CopyFunctionGroupAssignments(const TrevaloProject& other)
{
    if (!m_functionGroupsManager || !other.m_functionGroupsManager || !m_sourceGroupsManager
        || !other.m_sourceGroupsManager)
        return;
    // Unused channels are left out here, unlike in the copy of the amplifier channels. As there,
    // the pairing goes by position and needs both lists to be asked for with the same flags.
    const auto groups = m_sourceGroupsManager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
        /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
    const auto otherGroups = other.m_sourceGroupsManager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
        /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
    if (groups.size() != otherGroups.size())
        return;
    for (int i = 0; i < groups.size(); ++i)
    {
        if (!groups.at(i) || !otherGroups.at(i))
            return;
        FunctionGroup* otherFunctionGroup = otherGroups.at(i)->GetFunctionGroup();
        // A source group without a function group is passed over, and its counterpart keeps what
        // it has. The groups after it are still handled.
        if (!otherFunctionGroup)
            continue;
        // The number is the key from one project to the other: the pointer belongs to the source's
        // manager, and the same number is looked up in this project's manager.
        const int number = other.m_functionGroupsManager->GetFunctionGroupNumber(otherFunctionGroup);
        const QSignalBlocker blocker(groups.at(i).data());
        groups.at(i)->SetFunctionGroup(m_functionGroupsManager->GetFunctionGroup(number));
    }
}

// ---- Interaction ----------------------------------------------------------

bool TrevaloProject::IsInteractive() const
{
    if (!m_application)
        return false;
    const QSharedPointer<CommandLineManager> commandLine = m_application->GetCommandLineManager();
    // A project without an application is not interactive. An application without a command line
    // manager is, and one with a manager is as long as that does not report a CI run.
    return !commandLine || !commandLine->IsCIActive();
}

int TrevaloProject::ShowMessageBox(int icon, const QString& title, const QString& text)
{
    const int ok = ApplicationExtended_Interface::ButtonOk;
    // Without a user the text goes to the log and OK is returned at once, so a run from the
    // command line does not wait for a click. OK is also the only button the real box has, so
    // callers see the same answer either way.
    if (!IsInteractive())
    {
        qWarning("%s", qUtf8Printable(text));
        return ok;
    }
    return m_application->ShowMessageBox(
        static_cast<ApplicationExtended_Interface::MessageBoxIcon>(icon), title, text, ok, ok);
}

void TrevaloProject::ShowProgress(int value, bool visible)
{
    if (m_application)
        m_application->ShowProgress(
            value, visible, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}

std::function<bool(int done, int count)> TrevaloProject::ProgressBetween(int from, int to)
{
    // Maps a step's own count to its share of the bar. Between 20 and 60, 5 of 10 gives 20 + 40 *
    // 5 / 10 = 40. A count of 0 goes straight to the end, and done is held to count, so the bar
    // does not pass its share. The answer is false after a Cancel, which tells the step to stop.
    // The function holds a pointer to the project and must not outlive it.
    return [this, from, to](int done, int count) {
        ShowProgress(count > 0 ? from + (to - from) * std::min(done, count) / count : to, true);
        return !m_application || !m_application->IsProgressCancelled();
    };
}

void TrevaloProject::UpdateProgressMessage(const QString& text)
{
    if (m_application)
        m_application->UpdateProgressMessage(text);
}

// ---- Versions of the opened file ------------------------------------------

QList<int> TrevaloProject::GetAppVersionParts(bool* threeParts) const
{
    QList<int> parts;
    // Gives three numbers in every case: a part that is missing or no number becomes 0. The text
    // "9.5" gives 9, 5, 0 and threeParts false. Callers need the flag to tell a version that
    // really ends in 0 from one that was not complete.
    for (int i = 0; i < 3; ++i)
        parts.append(m_appVersionOfOpenedProject.value(i, QStringLiteral("0")).toInt(nullptr, 10));
    if (threeParts)
        *threeParts = m_appVersionOfOpenedProject.size() == 3;
    return parts;
}

QString TrevaloProject::GetCurrentFileBaseName() const
{
    // The complete base name drops only the last suffix, so a name with dots in it, such as
    // show.v2 before the suffix, is kept as show.v2.
    return m_application ? QFileInfo(m_application->GetCurrentFile()).completeBaseName() : QString();
}

bool TrevaloProject::IsFixLoudspeakerSetupsNeeded() const
{
    bool threeParts = false;
    const QList<int> v = GetAppVersionParts(&threeParts);
    // A version that is unknown or incomplete counts as old. Otherwise the limit is 8.6.4: 8.6.3
    // and 7.9.9 need the fix, while 8.6.4, 8.7.0 and 9.0.0 do not.
    if (m_appVersionOfOpenedProject.size() < 3)
        return true;
    return v[0] < 8 || (v[0] == 8 && v[1] < 6) || (v[0] == 8 && v[1] == 6 && v[2] < 4);
}

bool TrevaloProject::IsAirAbsorptionMismatched()
{
    if (!m_sourceGroupsManager || !m_projectServiceProvider)
        return false;
    const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider->GetProjectSettings();
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        Beamcraft::BeamcraftSlotSettings* slot = array ? array->GetCurrentBeamcraftSlotSettings() : nullptr;
        // Only arrays whose current slot has an effect are compared. An array without a slot, with
        // Beamcraft off or with a bypassed slot cannot differ in a way that matters. The first
        // difference found ends the search.
        if (!slot || !array->IsBeamcraftEnabled() || slot->IsBypass())
            continue;
        // Exact comparison on purpose: a NaN on either side counts as a
        // difference.
        if (!(slot->GetHumidity() == settings->GetHumidity())
            || !(slot->GetTemperature() == settings->GetTemperature()))
            return true;
    }
    return false;
}

// Only an error of the step replaces the result. A success or a warning of the step is dropped and
// the result stays as it was, unlike with +=, which combines the two.
void TrevaloProject::TakeFailure(Trevalo::ReturnData& result, const Trevalo::ReturnData& step)
{
    if (step.IsError())
        result = step;
}

// ---- Opening --------------------------------------------------------------

Trevalo::ReturnData TrevaloProject::ReadDatabaseFile(const QString& path)
{
    return ReadDatabaseFile(path, ProjectFileKinds::KindOf(path));
}

Trevalo::ReturnData TrevaloProject::ReadDatabaseFile(const QString& path, ProjectFileKind kind)
{
    if (!m_application)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no application services."));

    const ApplicationExtended_Interface::OperatingState previousState =
        m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectFile);
    // Every amplifier of the file asks for its cabinets' speaker classes and
    // output modes.
    const RemoteDriverQueries::ReadMemo remoteDriverReads;
    // Each source point's responses are rebuilt once, when the read is over.
    const DspChannel::CalculationHold responseRebuilds;

    // Nothing here returns early: whether the check, the read or neither fails, the operating
    // state is put back and ReleaseAfterRead runs. A return in between would leave the application
    // in the state of reading.
    Trevalo::ReturnData result = CheckFileBeforeRead(path);
    if (!result.IsError())
    {
        result = ReadCheckedFile(path, kind == ProjectFileKinds::Kind::Project);
        if (!result.IsError())
            FinishRead(path, kind == ProjectFileKinds::Kind::OlderProject);
    }
    // The state goes back before the release of what was held during the read. The two objects
    // above live until the method returns, so the amplifier queries are still remembered and the
    // responses still on hold while ReleaseAfterRead runs.
    m_application->SetOperatingState(previousState);
    ReleaseAfterRead();
    return result;
}

Trevalo::ReturnData TrevaloProject::CheckFileBeforeRead(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    // The header through the door: a named pipe in the file's place (its
    // open would wait for a writer for good), a device or a socket is
    // refused with what it is before SQLite opens the path.
    const OutsideFile::Result start = OutsideFile::ReadStart(path, SqliteHeader.size());
    // Each kind of thing that can stand at the path gets its own message. Only a regular file goes
    // on, and any kind not named here is refused with the text the reader of the header supplied.
    switch (start.kind)
    {
    case OutsideFile::Kind::Regular:
        break;
    case OutsideFile::Kind::Missing:
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, tr("File is missing."));
    case OutsideFile::Kind::Folder:
        return Trevalo::ReturnData(
            Trevalo::ReturnDatabaseFileMissing, tr("'%1' is a folder, not a project file.").arg(fileName));
    case OutsideFile::Kind::Unreadable:
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, tr("File is blocked by another application."));
    default:
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing, start.error);
    }
    // A connection left by another operation stays; only ours is removed.
    if (QSqlDatabase::contains(ProjectDatabaseConnectionName))
        return Trevalo::ReturnData(Trevalo::ReturnNotCreated, tr("File is blocked by another application."));
    // A file of fewer than 16 bytes fails here as well. That includes an empty one, which SQLite
    // itself would open without complaint as a new database without tables.
    if (start.bytes != SqliteHeader)
        return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
            tr("The file '%1' is not a project file or its header is damaged.").arg(fileName));
    return Trevalo::ReturnData();
}

Trevalo::ReturnData TrevaloProject::ReadCheckedFile(const QString& path, bool currentFormat)
{
    const QString fileName = QFileInfo(path).fileName();
    // Another program that shares the file may hold it for a moment. The
    // file is outside input: no read of it may run without end. What the
    // reads may take follows the pages SQLite counts, not the file's length
    // (which a hole sets at no cost).
    OutsideDatabase::Options options;
    // The connection is opened for writing, although the readers that follow only select.
    options.readOnly = false;
    options.busyTimeout = ProjectFileLock::BusyTimeoutMilliseconds;
    options.steps = ReadStepAllowance;
    options.stepsPerByte = ReadStepsPerByte;
    options.tables = DatabaseDefinitions::tableNames();
    // The schema the door's walk reads is the one the checks and the
    // readers go by: it is read once.
    SqliteSchemaGuard::Schema schema;
    // Filled by the open and handed to SortSchema below. The options hold only its address, so it
    // has to be declared outside them and live until the walk is done.
    options.schema = &schema;
    Trevalo::ReturnData result = OutsideDatabase::Open(ProjectDatabaseConnectionName, path, options);
    if (!result.IsError())
    {
        // The handle is confined to this block. Qt warns about a connection that is removed while
        // a handle to it still exists and leaves its queries unusable, so the handle has to be
        // gone before the Close below.
        QSqlDatabase database = QSqlDatabase::database(ProjectDatabaseConnectionName, false);
        // What SQLite sorts or keeps for the reads stays in memory. The save does the opposite and
        // sends it to files.
        Execute(database, QStringLiteral("PRAGMA temp_store = MEMORY"));
        // No value a statement builds may outgrow the database by much.
        SqliteSchemaGuard::LimitValueLength(
            database, ValueLengthLimit(OutsideDatabase::DatabaseBytes(ProjectDatabaseConnectionName)));
        // No statement the file carries runs before its schema, read as
        // text, is known to be this program's: what holds an expression is
        // refused in this program's tables and left unread in another's,
        // and no check evaluates it.
        const ExternalDataManager::SchemaWalk walk = ExternalDataManager::SortSchema(schema, fileName);
        // The checks go before the readers: what ReadTables does changes the project, whereas a
        // file refused here has left its content alone.
        result = CheckOpenedFile(database, walk, fileName);
        if (!result.IsError())
            result = ReadTables(currentFormat, walk.verdict);
        // What ran out of its budget was not read to its end, whatever the
        // step that met it made of the failure.
        if (OutsideDatabase::IsExhausted(ProjectDatabaseConnectionName))
            result = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, OutsideDatabase::ExhaustedText(fileName));
    }
    // Reached after a failed open too, so the connection name is free again in every case. Left
    // behind, it would make the next open or save report the file as in use.
    OutsideDatabase::Close(ProjectDatabaseConnectionName);
    return result;
}

Trevalo::ReturnData TrevaloProject::ReadTables(bool currentFormat, const Trevalo::ReturnData& walkVerdict)
{
    Trevalo::ReturnData result;
    {
        // No reader makes or drops a table.
        const ProjectDbAccess::TableNamesMemo tableNames;
        // The remembered table names hold for this block only, as long as the reads leave the set
        // of tables alone. The external data is read after the block has ended.
        result = ReadDatabase(ProjectDatabaseConnectionName, currentFormat);
    }
    // Data of other programs is carried along only for the current format. An older file is read
    // without it.
    if (currentFormat && !result.IsError())
    {
        if (!m_externalDataManager)
            m_externalDataManager = new ExternalDataManager(m_application, m_projectServiceProvider, this);
        m_externalDataManager->SetAdditionalDataDbConnectionName(m_externalDataDbConnectionName);
        result += m_externalDataManager->Read(ProjectDatabaseConnectionName);
    }
    // What was left unread is told once the file is read.
    if (!result.IsError() && walkVerdict.IsWarning())
        result += walkVerdict;
    return result;
}

void TrevaloProject::FinishRead(const QString& path, bool olderFormat)
{
    // The repairs come before the calculation, because they empty broken Beamcraft records and
    // exchange target profiles on which the results depend. The signal comes last, so listeners
    // find a repaired and calculated project.
    RepairAfterRead(olderFormat);
    m_sourceGroupsManager->CalculateSourceGroups();
    ShowProgress(ProjectProgress::Open::SourceGroupsCalculated, true);
    // Called only after a successful read, when the connection to the file is closed again.
    RemoveLeftoverTemporaryFiles(path);
    emit FileLoaded();
}

void TrevaloProject::RepairAfterRead(bool olderFormat)
{
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    const VersionNumber slotsVersion = versions->GetDbTableVersion(QStringLiteral("BeamcraftSlots"));
    // Holds for exactly this table version, while the next repair takes every major version below
    // 3. A file with 2.0.0 gets both: the default target profile first, then new ids for its empty
    // slots.
    if (slotsVersion == VersionNumber(2, 0, 0))
    {
        for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
            array->SetDefaultTargetProfile();
    }
    if (slotsVersion.GetMajor() < 3)
        FixBeamcraftSlotSettingsUniqueIds();
    // Compared with the text of the version and for this one version alone. The other repairs work
    // with ranges of numbers.
    if (m_appVersionOfOpenedProject == QStringList{QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("2")})
        FixBeamcraftMissingFilterData();
    FixBeamcraftDataUniqueIds();
    bool threeParts = false;
    const QList<int> v = GetAppVersionParts(&threeParts);
    // The limit is 10.8.0 inclusive: 9.9.9, 10.7.5 and 10.8.0 are repaired, 10.8.1 is not. An
    // incomplete version is left alone, since its missing parts read as 0 and could fall below the
    // limit by accident.
    if (threeParts && (v[0] < 10 || (v[0] == 10 && v[1] < 8) || (v[0] == 10 && v[1] == 8 && v[2] == 0)))
        FixGranitesplayQH();
    if (olderFormat)
    {
        const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider->GetProjectSettings();
        // An older file can hold arrays with Beamcraft enabled while its settings say that it is
        // not available. The setting follows the arrays here, not the other way round.
        if (settings && !settings->IsBeamcraftAvailable() && m_sourceGroupsManager->IsAnyBeamcraftEnabled())
            settings->EnableBeamcraft(true);
    }
    // Last of the repairs, because it may open a dialog and remove devices; the user then decides
    // on a project that is otherwise in order.
    FixTiltmarkAssignment();
}

void TrevaloProject::ReleaseAfterRead()
{
    // Runs after a failed open too, where a project without an application has no managers; hence
    // the tests. What was held back during the read would stay held if this were tied to success.
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->TakeResultsHeldDuringRead();
    ShowProgress(ProjectProgress::Open::OperatingStateRestored, true);
    if (m_devicesManager)
        m_devicesManager->GetAmplifiersManager()->RecalculateUnusedChannelsStrings(false);
    ShowProgress(ProjectProgress::Complete, true);
}

Trevalo::ReturnData TrevaloProject::ReadDatabase(const QString& connectionName, bool currentFormat)
{
    if (connectionName.isEmpty())
    {
        qWarning("Trying to serialize in unknown database connection in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }
    if (!m_application || !m_projectServiceProvider)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no application services."));

    bool olderVersion = false;
    const QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    // The progress and the flag for an older version are still brought to an end here, so neither
    // keeps the value of the file opened before.
    if (!database.isOpen())
    {
        ShowProgress(ProjectProgress::Open::ContentRead, true);
        m_application->SetCurrentLoadedFileIsOlderTrevaloVersion(olderVersion);
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Could not open database."));
    }

    // Both versions are checked before any table of content is read. A file of the wrong version
    // is turned away while the managers still hold what they held.
    Trevalo::ReturnData result = CheckDatabaseVersion();
    if (result.IsError())
        return result;
    result = ReadAppVersion();
    if (result.IsError())
        return result;
    // From here on a failure does not return at once. Each method below tests the result and
    // passes its own steps by, so the progress and the operating state still go through their
    // whole sequence.
    TakeFailure(result, CheckWritingVersion(currentFormat, olderVersion));

    ReadSettingsAndVenue(connectionName, result);
    ShowProgress(ProjectProgress::Open::VenueRead, true);
    // A Cancel pressed meanwhile (the open keeps the project it replaces)
    // ends the read after the step under way.
    TakeCancel(result);
    ReadDevicesAndGroups(connectionName, result);
    ShowProgress(ProjectProgress::Open::SourceGroupsRead, true);
    TakeCancel(result);
    // Snapshots and patches are read under a state of their own, and the state of reading the file
    // is put back afterwards, not the idle one: the caller is still in the middle of the open.
    const ApplicationExtended_Interface::OperatingState previousState =
        m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectContent);
    ReadSnapshots(connectionName, result);
    ReadPatches(connectionName, result);
    m_application->SetOperatingState(previousState);

    ShowProgress(ProjectProgress::Open::ContentRead, true);
    m_application->SetCurrentLoadedFileIsOlderTrevaloVersion(olderVersion);
    return result;
}

Trevalo::ReturnData TrevaloProject::CheckWritingVersion(bool currentFormat, bool& olderVersion)
{
    bool threeParts = false;
    const QList<int> v = GetAppVersionParts(&threeParts);
    // Without a complete version nothing can be judged. The file is neither refused nor called
    // old.
    if (!threeParts)
        return {};
    const QString baseName = GetCurrentFileBaseName();
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && currentFormat)
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            tr("File '%1' is not compatible with Trevalo. Possibly the file was created in Velox.").arg(baseName));
    // Files of the current format start with 9.5: 9.4.7 is refused, 9.5.0 goes on. A file of the
    // older format may name any lower version and passes.
    if (currentFormat && (v[0] < 9 || (v[0] == 9 && v[1] < 5)))
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Version of file '%1' is incorrect.").arg(baseName));
    // Covers major version 9 as well, so a file of 9.5 is read but still gets the notice. Only
    // from 10 on does a file open without it. In a run without a user the notice goes to the log.
    if (v[0] <= 9)
    {
        ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, QString(),
            tr("File '%1' was created using an older version of Trevalo (V%2.%3.%4). Please check all "
               "settings and save the file again.")
                .arg(baseName)
                .arg(v[0])
                .arg(v[1])
                .arg(v[2]));
        olderVersion = true;
    }
    return {};
}

void TrevaloProject::ReadSettingsAndVenue(const QString& connectionName, Trevalo::ReturnData& result)
{
    // The versions of the tables come first. RepairAfterRead asks for the one of the slots later
    // and chooses its repairs by it.
    if (!result.IsError())
        result += m_projectServiceProvider->GetTableVersions()->ReadDbTableVersions(connectionName);
    if (!result.IsError())
        result += ReadProjectInformation();

    // Asked as soon as the project information is there and ahead of settings, venue and devices.
    // Without a user there is nobody to enter the password, so the file is refused instead of
    // waiting.
    if (m_projectInfo && m_projectInfo->passwordActive())
    {
        if (IsInteractive())
            result += m_application->DisplayPasswordRequest(m_projectInfo);
        else
            result +=
                Trevalo::ReturnData(Trevalo::ReturnPasswordMissing, tr("Password protected file could not be opened."));
    }

    if (!result.IsError())
    {
        // The project snapshot loses its ids before the new content arrives. If the file brings
        // none, ReadSnapshots finds 0 and creates one.
        if (Snapshot* projectSnapshot = m_snapshotsManager->GetProjectSnapshot())
            projectSnapshot->ClearUniqueIds();
        result += m_projectServiceProvider->GetProjectSettings()->Read(connectionName);
        if (!result.IsError())
            result += m_viewManager->Read(connectionName);
    }

    // The venue stays silent while it is filled, so views do not follow each single element. The
    // former state is remembered and put back at the end; a plain unblock would end a block that a
    // caller had set.
    const bool venueWasBlocked = m_venueManager->blockSignals(true);
    if (!result.IsError())
    {
        // A turn for the window, and a Cancel taken, after each part of
        // the rows: a large venue is most of a project's read.
        m_venueManager->SetReadProgress(ProgressBetween(ProjectProgress::None, ProjectProgress::Open::VenueRead));
        const Trevalo::ReturnData venue = m_venueManager->Read(connectionName);
        // The function is taken back right after the read, so that later work of the venue does
        // not move the bar of an open that is over.
        m_venueManager->SetReadProgress({});
        // A cancel replaces the result instead of being added to it. The user then reads one
        // sentence about the open as a whole and not the venue's own message.
        if (venue.code == Trevalo::ReturnCancelled)
            result = Trevalo::ReturnData(Trevalo::ReturnCancelled, OpenCancelledText());
        else
            result += venue;
    }
    m_venueManager->blockSignals(venueWasBlocked);
}

QString TrevaloProject::OpenCancelledText()
{
    return tr("The open was cancelled; the project is as it was.");
}

void TrevaloProject::TakeCancel(Trevalo::ReturnData& result) const
{
    // An error that is already there stays: a Cancel pressed after a failure must not hide the
    // reason for it.
    if (!result.IsError() && m_application->IsProgressCancelled())
        result = Trevalo::ReturnData(Trevalo::ReturnCancelled, OpenCancelledText());
}

void TrevaloProject::ReadDevicesAndGroups(const QString& connectionName, Trevalo::ReturnData& result)
{
    // The function groups and the devices are read ahead of the source groups, whose groups and
    // cabinets refer to them through function groups and amplifier channels. The validation needs
    // the groups complete and comes last.
    if (!result.IsError())
        result += m_functionGroupsManager->ReadFunctionGroups(connectionName);
    // The devices report the same value each time. The bar does not move, but the call still gives
    // the window its turn.
    if (!result.IsError())
        result +=
            m_devicesManager->Read(connectionName, [this] { ShowProgress(ProjectProgress::Open::VenueRead, true); });
    if (!result.IsError())
        result += m_sourceGroupsManager->ReadSourceGroups(connectionName);
    if (!result.IsError())
        result += m_sourceGroupsManager->ValidateSourceGroups();
}

void TrevaloProject::ReadSnapshots(const QString& connectionName, Trevalo::ReturnData& result)
{
    if (!result.IsError())
        result += m_snapshotsManager->ReadSnapshots(connectionName);
    // Runs whatever the result is so far, so the project snapshot has an id even after a failed
    // read. An id from the file is kept, and only 0 is replaced.
    Snapshot* projectSnapshot = m_snapshotsManager->GetProjectSnapshot();
    if (projectSnapshot && projectSnapshot->GetUniqueId() == 0)
        projectSnapshot->SetUniqueId(
            m_projectServiceProvider->GetUniqueIdManager()->CreateUniqueId(Trevalo::DataTypeSnapshot));

    ShowProgress(ProjectProgress::Open::SnapshotsRead, true);
    // The last point at which a Cancel is taken. The recall below writes into the settings of the
    // project and is not to be left half done.
    TakeCancel(result);
    // Past this the read is done: what follows no longer stops.
    m_application->SetProgressCancellable(false);
    if (!result.IsError() && projectSnapshot && !projectSnapshot->Recall())
        result += Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Failed to restore the project snapshot."));
    // The recalled settings are the cabinets' own only now.
    if (!result.IsError())
        result += m_sourceGroupsManager->CorrectStoredCabinetSettings();
}

void TrevaloProject::ReadPatches(const QString& connectionName, Trevalo::ReturnData& result)
{
    // Runs whatever the result so far; the project opens with the patches
    // that could be read, and says which could not.
    const Trevalo::ReturnData patches =
        m_devicesManager->GetIoChannelConnectorsManager()->ReadConnectors(connectionName);
    // A failure of the patches is turned into a warning, so that the project still opens. An error
    // at this place would discard a read that has otherwise succeeded.
    if (!patches.IsSuccess())
        result += Trevalo::ReturnData(Trevalo::ReturnWarning, patches.message);
    // The names follow the patches just read.
    if (!result.IsError())
        m_devicesManager->GetIoChannelConnectorsManager()->RecreatePatchedChannelsNames();
    // Not tied to the result, unlike the names above. It comes after the patches are read, once
    // the amplifiers have what the file gives them.
    m_devicesManager->GetAmplifiersManager()->RemoveAllRedundantAmplifiers();
}

Trevalo::ReturnData TrevaloProject::CountProjectInformationRows(qint64& rows) const
{
    // Set before anything can fail, so a caller that ignores the error reads 0 rows and not an old
    // value. The two errors have different codes: callers pass on the text of a closed database
    // and replace the empty message of a failed count by their own.
    rows = 0;
    QSqlDatabase database = QSqlDatabase::database(ProjectDatabaseConnectionName, false);
    if (!database.isOpen())
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1")
                        .arg(ProjectDbAccess::QuoteIdentifier(QStringLiteral("ProjectInformation"))))
        || !query.next())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QString());
    }
    rows = query.value(0).toLongLong();
    return {};
}

Trevalo::ReturnData TrevaloProject::CheckDatabaseVersion()
{
    QSqlDatabase database = QSqlDatabase::database(ProjectDatabaseConnectionName, false);
    if (!database.isOpen())
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));

    QSqlQuery rows(database);
    if (!rows.exec(QStringLiteral("SELECT count(*) FROM %1")
                       .arg(ProjectDbAccess::QuoteIdentifier(QStringLiteral("ProjectInformation"))))
        || !rows.next())
    {
        ProjectDbAccess::ReportDbError(rows, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("General error while parsing database version."));
    }
    // Every row is judged by the version of the current row, so one
    // judgement stands for all of them; an empty table passes.
    if (rows.value(0).toLongLong() == 0)
        return {};

    // A separate object takes the values, and only the version is asked for. The project's own
    // information stays untouched in case the file is refused.
    ProjectInfo scratch(0, 0);
    const Trevalo::ReturnData read =
        scratch.serialize(false, ProjectInfoRecord::MembersDbVersion, ProjectDatabaseConnectionName);
    // This code already has a message fit for the user and is passed on unchanged. Any other
    // failure gets the general sentence first and the reason behind it.
    if (read.code == Trevalo::ReturnWrongTableVersion)
        return read;
    if (read.IsError())
    {
        Trevalo::ReturnData result(Trevalo::ReturnStatementFailed, tr("General error while parsing database version."));
        result += Trevalo::ReturnData(Trevalo::ReturnStatementFailed, read.message);
        return result;
    }

    const VersionNumber version = scratch.dbVersion();
    // Stored before the version is judged, so GetDatabaseVersion names the file's version even
    // when the file is refused for it.
    m_databaseVersion = version;
    const int major = version.GetMajor();
    const int minor = version.GetMinor();
    if (major == 0 && minor == 0)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("The project file version is invalid."));
    if (major >= 3)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion,
            tr("The project file was created using a later version of the application than the one installed on "
               "your computer.\nPlease update your application."));
    // What remains are the versions from 1.5 up to the last 2.x. 1.4 and 0.9 are refused as
    // deprecated, 3.0 as too new, and 0.0 as invalid before either of these tests.
    if (major == 0 || (major == 1 && minor <= 4))
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, tr("The project was created using a deprecated database version."));
    return {};
}

Trevalo::ReturnData TrevaloProject::ReadAppVersion()
{
    qint64 rows = 0;
    const Trevalo::ReturnData counted = CountProjectInformationRows(rows);
    if (counted.code == Trevalo::ReturnNotOpen)
        return counted;
    if (counted.IsError())
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("General error while parsing database version."));
    // An empty table is no error at this point; the version stays unknown. ReadProjectInformation,
    // which runs later, is the one that refuses a file without a row.
    if (rows == 0)
        return {};

    ProjectInfo scratch(0, 0);
    const Trevalo::ReturnData read =
        scratch.serialize(false, ProjectInfoRecord::MembersAppVersionTrevalo, ProjectDatabaseConnectionName);
    if (read.IsError())
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("General error while parsing database version."));
    // Empty parts are kept, so "9..2" still has three parts, and the middle one is read as 0. An
    // empty text gives one empty part and thus an incomplete version. GetAppVersionParts and the
    // repairs depend on this count.
    m_appVersionOfOpenedProject = scratch.appVersionTrevaloString().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    return {};
}

Trevalo::ReturnData TrevaloProject::ReadProjectInformation()
{
    qint64 rows = 0;
    const Trevalo::ReturnData counted = CountProjectInformationRows(rows);
    if (counted.code == Trevalo::ReturnNotOpen)
        return counted;
    // A missing row is an error here, other than in the two version checks, where it passes. It is
    // logged on its own, since the message to the user is the same as for a failed statement.
    if (counted.IsError() || rows == 0)
    {
        if (rows == 0 && !counted.IsError())
            qCritical("The project file has no project information in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("General error parsing project information."));
    }

    ProjectInfo scratch(0, 0);
    const Trevalo::ReturnData read =
        scratch.serialize(false, ProjectInfoRecord::MembersProjectInformation, ProjectDatabaseConnectionName);
    if (read.IsError())
    {
        Trevalo::ReturnData result(Trevalo::ReturnStatementFailed, tr("General error parsing project information."));
        result += Trevalo::ReturnData(Trevalo::ReturnStatementFailed, read.message);
        return result;
    }
    // The project takes the information over only after it was read without error. A failed read
    // leaves the former name, date and author.
    if (m_projectInfo)
        *m_projectInfo = scratch;
    return {};
}

quint64 TrevaloProject::GetNextDbEntryId(const QString& tableName)
{
    // Unlike the other lookups in this class this one opens the connection if it is registered but
    // closed.
    QSqlDatabase database = QSqlDatabase::database(ProjectDatabaseConnectionName, true);
    if (!database.isOpen())
        return 0;
    if (!DatabaseDefinitions::IsSchemaTableName(tableName))
    {
        qWarning("GetNextDbEntryId: '%s' is not a table of the project file in %s %d", qUtf8Printable(tableName),
            __FILE__, __LINE__);
        return 0;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT seq FROM 'SQLITE_SEQUENCE' WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), tableName);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }
    // SQLite keeps the highest id of an AUTOINCREMENT table in this table and makes the row with
    // the first insert. Without a row the first id is 1; with a stored 41 the answer is 42. The
    // answer 0 is left for failures.
    if (!query.next())
        return 1;
    return query.value(0).toULongLong() + 1;
}

// ---- Upgrade fix-ups ------------------------------------------------------

void TrevaloProject::FixBeamcraftSlotSettingsUniqueIds()
{
    const QSharedPointer<UniqueIdManager> ids = m_projectServiceProvider->GetUniqueIdManager();
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        const auto slotList = array->GetBeamcraftSlotSettingsList();
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
        {
            Beamcraft::BeamcraftSlotSettings* slot = slotList.value(i, nullptr);
            // Only empty slots are given new ids; a slot with data keeps the id that its records
            // may refer to.
            if (!slot || !slot->IsEmpty())
                continue;
            slot->SetUniqueId(ids->CreateUniqueId(Trevalo::DataTypeBeamcraftSlot));
            // The partner array has slot settings of its own, and they need an id of their own
            // too. The cabinets below are asked for with the partner's and the linked ones, so
            // their records are covered by one loop.
            if (Beamcraft::BeamcraftSlotSettings* partnerSlot = PartnerSlot(*array, i))
                partnerSlot->SetUniqueId(ids->CreateUniqueId(Trevalo::DataTypeBeamcraftSlot));
            for (const QSharedPointer<Loudspeaker>& cabinet :
                array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true))
            {
                if (Beamcraft::BeamcraftDataTrevalo* record = cabinet->GetBeamcraftData(i))
                    record->SetUniqueId(ids->CreateUniqueId(Trevalo::DataTypeBeamcraftData));
            }
        }
    }
}

void TrevaloProject::FixBeamcraftMissingFilterData()
{
    QStringList reported;
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        const auto slotList = array->GetBeamcraftSlotSettingsList();
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
        {
            Beamcraft::BeamcraftSlotSettings* slot = slotList.value(i, nullptr);
            if (!slot || slot->IsEmpty())
                continue;
            // Decided over all cabinets of the slot. The loop does not stop at the first broken
            // record, since each of them has to be cleared, and a single one makes the whole slot
            // count as empty.
            bool broken = false;
            for (const QSharedPointer<Loudspeaker>& cabinet :
                array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true))
            {
                // A cabinet without source points has no filters to miss, so it must not make the
                // slot look broken.
                if (cabinet->GetSourcePoints().isEmpty())
                    continue;
                Beamcraft::BeamcraftDataTrevalo* record = cabinet->GetBeamcraftData(i);
                if (record && record->GetFirCoeffs(0).isEmpty())
                {
                    broken = true;
                    record->Clear();
                }
            }
            if (!broken)
                continue;
            // An array with several broken slots is named once in the message.
            if (!reported.contains(array->GetName()))
                reported.append(array->GetName());
            // Both flags are taken out first and only the one for empty is put back, so a profile
            // mismatch does not outlive the data it was about. The other flags stay. The partner's
            // slot gets the same flags as this one, whatever it had before.
            Beamcraft::BeamcraftSlotFlags flags = slot->GetFlags();
            flags &=
                ~Beamcraft::BeamcraftSlotFlags(Beamcraft::SlotFlagEmpty | Beamcraft::SlotFlagTargetProfileMismatch);
            flags |= Beamcraft::SlotFlagEmpty;
            const auto markEmpty = [&flags](Beamcraft::BeamcraftSlotSettings* target) {
                // Neither change is announced, so nothing recalculates or marks the project as
                // modified while the file is still being opened.
                const QSignalBlocker blocker(target);
                target->SetFlags(flags);
                target->SetTargetProfile({});
            };
            markEmpty(slot);
            if (Beamcraft::BeamcraftSlotSettings* partnerSlot = PartnerSlot(*array, i))
                markEmpty(partnerSlot);
        }
    }
    // One message for all arrays, after the last of them is repaired; the box may wait for the
    // user, and nothing is half done by then.
    if (!reported.isEmpty())
        ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Warning"),
            tr("The Beamcraft data of some arrays included in the loaded project are corrupted. Please "
               "recalculate the Beamcraft data for the following arrays:\n\n")
                + ArrayListText(reported));
}

void TrevaloProject::FixBeamcraftDataUniqueIds()
{
    bool threeParts = false;
    const QList<int> v = GetAppVersionParts(&threeParts);
    // The range runs from 8.5.0 to 9.2.5. Thus 8.4.9 is left alone, 8.5.0, 9.0.0, 9.1.7 and 9.2.5
    // are repaired, and 9.2.6 is left alone again.
    const bool affected =
        threeParts && ((v[0] == 8 && v[1] >= 5) || (v[0] == 9 && v[1] <= 1) || (v[0] == 9 && v[1] == 2 && v[2] <= 5));
    if (!affected)
        return;
    const QSharedPointer<UniqueIdManager> ids = m_projectServiceProvider->GetUniqueIdManager();
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet :
            array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true))
        {
            for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
            {
                // Every slot of every cabinet draws an id of its own, also where there is no
                // record to take it. No two records can then share one, whatever ids the file
                // held.
                const quint64 id = ids->CreateUniqueId(Trevalo::DataTypeBeamcraftData);
                if (Beamcraft::BeamcraftDataTrevalo* record = cabinet->GetBeamcraftData(i))
                    record->SetUniqueId(id);
            }
        }
    }
}

void TrevaloProject::FixGranitesplayQH()
{
    QStringList reported;
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        // The tests narrow the arrays down step by step: Beamcraft in use, the series named
        // exactly Granite, and at least one cabinet with a splay angle above 0. An array that
        // fails one of them keeps its data.
        if (!array->IsBeamcraftEnabled())
            continue;
        QObject* seriesObject = array->GetLoudspeakerSeries();
        auto* series = seriesObject ? qobject_cast<LoudspeakerSeries_Interface*>(seriesObject) : nullptr;
        if (!series || series->GetName() != QLatin1String("Granite"))
            continue;
        const auto cabinets = array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true);
        // One angle is enough, and the partner's cabinets count too. A straight array, with all
        // angles at 0, is left as it is.
        const bool splayed = std::any_of(cabinets.begin(), cabinets.end(),
            [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->GetSplayAngle(true) > 0.0; });
        if (!splayed)
            continue;
        const auto slotList = array->GetBeamcraftSlotSettingsList();
        for (int i = 0; i < MainArrayController::BeamcraftSlotCount; ++i)
        {
            Beamcraft::BeamcraftSlotSettings* slot = slotList.value(i, nullptr);
            if (!slot || slot->IsEmpty())
                continue;
            for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            {
                if (cabinet->GetSourcePoints().isEmpty())
                    continue;
                // Each record of a filled slot goes, whether or not it looks complete. The repair
                // for missing filters, in contrast, clears only the records that lack them.
                if (Beamcraft::BeamcraftDataTrevalo* record = cabinet->GetBeamcraftData(i))
                    record->Clear();
            }
            if (!reported.contains(array->GetName()))
                reported.append(array->GetName());
            // Adds the flag for empty and leaves the others. The target profile is not touched
            // either, so the user can start the new calculation from the same target.
            const Beamcraft::BeamcraftSlotFlags flags = slot->GetFlags() | Beamcraft::SlotFlagEmpty;
            slot->SetFlags(flags);
            if (Beamcraft::BeamcraftSlotSettings* partnerSlot = PartnerSlot(*array, i))
                partnerSlot->SetFlags(flags);
        }
    }
    if (!reported.isEmpty())
        ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Warning"),
            tr("The Beamcraft data of the following Granite arrays included in the loaded project need to "
               "be recalculated:\n\n")
                + ArrayListText(reported));
}

void TrevaloProject::FixTiltmarkAssignment()
{
    const QList<TiltmarkDevice*> pending = UnassignedTiltmarkDevices();
    // Without a user nobody can assign the devices; they stay as the file
    // has them instead of being removed.
    if (pending.isEmpty() || !IsInteractive())
        return;

    for (TiltmarkDevice* device : pending)
    {
        // The list was taken before the first dialog, and the dialog may have removed or assigned
        // devices since. The current list is asked first, by pointer alone, so a device that no
        // longer exists is not used. One that got an array meanwhile needs no further question.
        if (!m_devicesManager->GetTiltmarkDevices().contains(device) || device->GetAssignedMainArray())
            continue;
        const int button = m_application->RunTiltmarkDialog();
        if (button == ApplicationExtended_Interface::ButtonCancel)
        {
            // The order counts. The arrays first claim the devices they already refer to, and only
            // what is still without an array is removed. The other way round, those devices would
            // be deleted too.
            KeepArraysTiltmarkDevices();
            RemoveUnassignedTiltmarkDevices();
            return;
        }
        // The whole assignment of the dialog is taken at once, for all devices, and the loop ends.
        // With any other button the loop goes on and asks again for the next device that is still
        // open.
        if (button == ApplicationExtended_Interface::ButtonOk)
        {
            TakeTiltmarkAssignment();
            RemoveUnassignedTiltmarkDevices();
            return;
        }
    }
}

QList<TiltmarkDevice*> TrevaloProject::UnassignedTiltmarkDevices() const
{
    QList<TiltmarkDevice*> devices;
    for (TiltmarkDevice* device : m_devicesManager->GetTiltmarkDevices())
    {
        if (!device->GetAssignedMainArray())
            devices.append(device);
    }
    return devices;
}

void TrevaloProject::RemoveUnassignedTiltmarkDevices()
{
    // The list is built anew and belongs to this loop, so removing a device does not disturb the
    // walk over it.
    for (TiltmarkDevice* device : UnassignedTiltmarkDevices())
        m_devicesManager->RemoveDevice(device);
}

void TrevaloProject::KeepArraysTiltmarkDevices()
{
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        // An array can refer to a device that does not name the array in return. The link is
        // completed from the array's side here, and the partner is treated the same way because it
        // has a device of its own.
        if (array->IsTiltmarkEnabled() && array->GetTiltmarkDevice())
            array->GetTiltmarkDevice()->AssignToMainArray(array.data());
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (partner && partner->IsTiltmarkEnabled() && partner->GetTiltmarkDevice())
            partner->GetTiltmarkDevice()->AssignToMainArray(partner.data());
    }
}

void TrevaloProject::TakeTiltmarkAssignment()
{
    // Turns the links round, from array to device, so that each array can be asked for its device.
    // Should two devices name the same array, the later one in the list takes the place.
    QMap<TiltmarkMainArray_Interface*, TiltmarkDevice*> assignment;
    for (TiltmarkDevice* assigned : m_devicesManager->GetTiltmarkDevices())
    {
        if (TiltmarkMainArray_Interface* array = assigned->GetAssignedMainArray())
            assignment.insert(array, assigned);
    }
    // An array that got no device has Tiltmark turned off. The partner is left out of that call on
    // purpose of its own turn below; turning both off would undo the partner's own assignment.
    const auto apply = [&assignment](MainArrayController* array) {
        if (TiltmarkDevice* assigned = assignment.value(array, nullptr))
            array->SetTiltmarkDevice(assigned);
        else if (array->IsTiltmarkEnabled())
            array->EnableTiltmark(/*enable=*/false, /*withPartner=*/false);
    };
    for (const QSharedPointer<MainArrayController>& array : m_sourceGroupsManager->GetMainArrays(true))
    {
        apply(array.data());
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            apply(partner.data());
    }
}

// ---- Saving ---------------------------------------------------------------

Trevalo::ReturnData TrevaloProject::CreateDatabaseArchitecture(const QSqlDatabase& database) const
{
    Trevalo::ReturnData result;
    const QStringList& tables = DatabaseDefinitions::createTableSqls();
    // The tables are made before the triggers, since SQLite accepts a trigger only on a table that
    // exists. The first failure ends the loop and is an error; the caller's transaction is then
    // rolled back, so no half-made schema remains.
    for (int i = 0; i < tables.size(); ++i)
    {
        QSqlQuery query(database);
        if (!query.exec(tables.at(i)) || !query.isActive())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            qCritical("Failed to create table %d in database. ", i);
            result = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to create a table."));
            break;
        }
    }
    const QStringList& triggers = DatabaseDefinitions::createTriggerSqls();
    for (int i = 0; i < triggers.size(); ++i)
    {
        QSqlQuery query(database);
        if (!query.exec(triggers.at(i)) || !query.isActive())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            qCritical("Failed to create trigger %d in database. ", i);
            result = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to create a trigger."));
            break;
        }
    }
    return result;
}

Trevalo::ReturnData TrevaloProject::WriteProjectInformation()
{
    QSqlDatabase database = QSqlDatabase::database(ProjectDatabaseConnectionName, false);
    if (!database.isOpen())
    {
        qCritical("Failed to open database in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen, tr("Failed to open database."));
    }
    if (!m_projectInfo)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no project information."));

    ProjectInfoRecord record;
    // The version of the remote-control program is kept as the project has it. Only an empty one
    // or one that begins with 0.0.0 gets the default.
    const QString remoteVersion = m_projectInfo->appVersionString();
    if (remoteVersion.isEmpty() || remoteVersion.startsWith(QLatin1String("0.0.0")))
        record.setAppVersion(DefaultRemoteControlVersion);
    record.setAppVersionTrevalo(
        QStringLiteral("%1.%2.%3").arg(AppVersionMajor).arg(AppVersionMinor).arg(AppVersionBugfix));
    record.setAuthorDateTimeNow();
    m_projectInfo->fillEntry(&record);
    // The program's own database version is written, whatever version was opened. A project read
    // from an older file thus becomes one of the current version with its next save.
    m_projectInfo->setDbVersion(QStringLiteral("%1.%2").arg(DatabaseVersionMajor).arg(DatabaseVersionMinor));

    // A file without its information row cannot be opened again, so a
    // failure here fails the save.
    const Trevalo::ReturnData written =
        m_projectInfo->serialize(true, ProjectInfoRecord::MembersProjectInformation, ProjectDatabaseConnectionName);
    if (written.IsError())
    {
        Trevalo::ReturnData result(Trevalo::ReturnStatementFailed, tr("Failed to write the project information."));
        result += Trevalo::ReturnData(Trevalo::ReturnStatementFailed, written.message);
        return result;
    }
    return {};
}

bool TrevaloProject::WriteRemoteSnapshotEntries(const QString& connectionName)
{
    if (connectionName.isEmpty())
    {
        qWarning("Trying to serialize in unknown database connection in %s %d", __FILE__, __LINE__);
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen())
    {
        qCritical("Failed to open database");
        return false;
    }
    if (!m_projectServiceProvider || !m_snapshotsManager)
        return false;
    // The statements below fit major version 3 of the Controls table only. Any other version, and
    // a file without the table's entry, ends here with false before the first statement.
    if (m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("Controls")).GetMajor() != 3)
        return false;

    QSqlQuery controls(database);
    controls.prepare(QStringLiteral("SELECT Id FROM 'Controls' WHERE TargetId = :targetId AND TargetChannel = "
                                    ":targetChannel AND TargetProperty = :targetProperty"));
    controls.bindValue(QStringLiteral(":targetId"), 2);
    controls.bindValue(QStringLiteral(":targetChannel"), 0);
    controls.bindValue(QStringLiteral(":targetProperty"), QStringLiteral("Config_PotiLevel"));
    if (!controls.exec())
    {
        ProjectDbAccess::ReportDbError(controls, __FILE__, __LINE__);
        return false;
    }
    QList<quint64> controlIds;
    // The ids are collected before the first insert, so the read is over when the writing begins.
    while (controls.next())
        controlIds.append(controls.value(0).toULongLong());

    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO 'SnapshotValues' (SnapshotId, SnapshotTargetType, Value, TargetId, "
                                  "TargetNode, TargetProperty, TargetRecord) VALUES (:snapshotId, :targetType, "
                                  ":value, :targetId, :targetNode, :targetProperty, :targetRecord)"));
    // One row for each pair: 3 controls and 4 snapshots give 12 rows. The statement is prepared
    // once and bound anew each time. Without controls or snapshots nothing is written and the
    // answer is still true. A failed insert ends the loop, and the rows already written stay
    // unless the caller rolls back.
    for (quint64 controlId : controlIds)
    {
        for (Snapshot* snapshot : m_snapshotsManager->GetSnapshots())
        {
            insert.bindValue(QStringLiteral(":snapshotId"), snapshot->GetUniqueId());
            insert.bindValue(QStringLiteral(":targetType"), 1);
            insert.bindValue(QStringLiteral(":value"), 0.0);
            insert.bindValue(QStringLiteral(":targetId"), controlId);
            insert.bindValue(QStringLiteral(":targetNode"), -1);
            insert.bindValue(QStringLiteral(":targetProperty"), QString(QLatin1String("")));
            insert.bindValue(QStringLiteral(":targetRecord"), 0);
            if (!insert.exec())
            {
                ProjectDbAccess::ReportDbError(insert, __FILE__, __LINE__);
                return false;
            }
        }
    }
    return true;
}

QString TrevaloProject::DescribeWriteFailure(QSqlDatabase& database, const QString& folder) const
{
    const QStorageInfo storage(folder);
    // Free space below 1 MiB counts as full. A negative number means that Qt could not find out
    // and is no sign of a full disk.
    bool full = storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < FullDiskThresholdBytes;
    if (!full && database.isOpen())
    {
        // A database that has reached its page limit is full as well.
        QString pageCount;
        QString maxPageCount;
        // A limit of 1000 pages with 800 in use leaves 200, fewer than 256, and counts as full.
        // The answer is an empty text whenever space is not the reason, and the callers add it
        // only when it says something.
        if (Execute(database, QStringLiteral("PRAGMA page_count"), nullptr, &pageCount)
            && Execute(database, QStringLiteral("PRAGMA max_page_count"), nullptr, &maxPageCount))
            full = maxPageCount.toLongLong() - pageCount.toLongLong() < FullDatabaseThresholdPages;
    }
    return full ? tr("There is not enough free space on the disk.") : QString();
}

void TrevaloProject::RecalculateUnusedChannels()
{
    // Without its own progress: the save's progress stays on screen.
    m_devicesManager->GetAmplifiersManager()->RecalculateUnusedChannelsStrings(false);
}

Trevalo::ReturnData TrevaloProject::WriteDatabaseContent(QSqlDatabase& database, bool currentFormat)
{
    Trevalo::ReturnData result = CreateDatabaseArchitecture(database);
    // Each step replaces the result and runs only after a success or a warning. The versions are
    // set up in memory before they are written, and the tables they go into have to exist by then.
    if (!result.IsError())
        result = m_projectServiceProvider->GetTableVersions()->InitDbTableVersions(DatabaseDefinitions::TableCount);
    if (!result.IsError())
        result = m_projectServiceProvider->GetTableVersions()->WriteDbTableVersions(ProjectDatabaseConnectionName);
    if (!result.IsError())
        result = WriteProjectInformation();
    if (!result.IsError())
        result = m_projectServiceProvider->GetProjectSettings()->Write(ProjectDatabaseConnectionName);
    // A turn for the window after each part of the venue's elements.
    if (!result.IsError())
        result = m_venueManager->Write(
            ProjectDatabaseConnectionName, ProgressBetween(ProjectProgress::None, ProjectProgress::Save::VenueWritten));
    // Shown after a failure as well; the bar runs through its stages while the steps pass
    // themselves by.
    ShowProgress(ProjectProgress::Save::VenueWritten, true);

    // Has to come before the source groups are written, whose unused channels it brings up to
    // date. It runs even after a failure; WriteDatabase makes up for it when this method was not
    // reached.
    RecalculateUnusedChannels();
    // The later steps replace the result; a warning of the source groups
    // (channels left out) is added back at the end.
    Trevalo::ReturnData sourceGroupsWarning;
    if (!result.IsError())
    {
        // A turn for the window after each group: the groups of a large
        // project are most of its save.
        result = m_sourceGroupsManager->WriteSourceGroups(ProjectDatabaseConnectionName, false,
            ProgressBetween(ProjectProgress::Save::VenueWritten, ProjectProgress::Save::SourceGroupsWritten));
        if (result.IsWarning())
            sourceGroupsWarning = result;
    }
    ShowProgress(ProjectProgress::Save::SourceGroupsWritten, true);
    if (!result.IsError())
        result = m_viewManager->Write(ProjectDatabaseConnectionName);
    ShowProgress(ProjectProgress::Save::ViewWritten, true);

    // The older format holds neither function groups nor devices, so both are left out without an
    // error.
    if (currentFormat)
    {
        if (!result.IsError())
            result = m_functionGroupsManager->WriteFunctionGroups(ProjectDatabaseConnectionName);
        if (!result.IsError())
            result = m_devicesManager->Write(ProjectDatabaseConnectionName);
    }
    ShowProgress(ProjectProgress::Save::DevicesWritten, true);
    if (!result.IsError())
        result = m_snapshotsManager->WriteSnapshots(ProjectDatabaseConnectionName,
            ProgressBetween(ProjectProgress::Save::DevicesWritten, ProjectProgress::Save::SnapshotsWritten));
    ShowProgress(ProjectProgress::Save::SnapshotsWritten, true);
    // The data of other programs goes in after all of the project's own tables, and only into the
    // current format.
    if (currentFormat && !result.IsError() && m_externalDataManager)
        result = m_externalDataManager->Write(ProjectDatabaseConnectionName);
    if (!result.IsError())
        result += sourceGroupsWarning;
    return result;
}

Trevalo::ReturnData TrevaloProject::WriteDatabase(const QString& temporaryPath, bool currentFormat)
{
    Trevalo::ReturnData result;
    const QString folder = QFileInfo(temporaryPath).absolutePath();
    // Tells whether WriteDatabaseContent was reached, not whether it succeeded. It decides below
    // who recalculates the unused channels.
    bool contentWritten = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ProjectDatabaseConnectionName);
        database.setDatabaseName(temporaryPath);
        result = BeginSaveTransaction(database, folder);
        if (!result.IsError())
        {
            result = WriteInSaveTransaction(database, folder, currentFormat);
            contentWritten = true;
        }
        // Closed inside the block and removed after it. By then the handle is gone, as Qt asks
        // before a connection is removed.
        database.close();
    }
    QSqlDatabase::removeDatabase(ProjectDatabaseConnectionName);
    // Once per save, also when the file could not even be opened.
    if (!contentWritten)
        RecalculateUnusedChannels();
    ShowProgress(ProjectProgress::Save::DatabaseWritten, true);
    return result;
}

Trevalo::ReturnData TrevaloProject::BeginSaveTransaction(QSqlDatabase& database, const QString& folder) const
{
    if (!database.open())
    {
        Trevalo::ReturnData result(Trevalo::ReturnNotOpen, tr("Failed to open database."));
        // Up to two causes follow on lines of their own: what SQLite says and, if it applies, the
        // full disk. An empty one adds no line.
        for (const QString& cause : {SqlErrorText(database.lastError()), DescribeWriteFailure(database, folder)})
        {
            if (!cause.isEmpty())
                result.message += QLatin1Char('\n') + cause;
        }
        return result;
    }
    // The file is written as one exclusive transaction with a rollback
    // journal; it only becomes the project file once it is complete and on
    // the disk.
    QString error;
    QString journalMode;
    const bool prepared = Execute(database, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), &error)
        && Execute(database, QStringLiteral("PRAGMA journal_mode = DELETE"), &error, &journalMode)
        && Execute(database, QStringLiteral("PRAGMA synchronous = FULL"), &error)
        && Execute(database, QStringLiteral("PRAGMA temp_store = FILE"), &error)
        && journalMode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0
        && Execute(database, QStringLiteral("BEGIN EXCLUSIVE"), &error);
    if (prepared)
        return {};
    Trevalo::ReturnData result(Trevalo::ReturnNotOpen, tr("Failed to open database."));
    if (!error.isEmpty())
        result.message += QLatin1Char('\n') + error;
    // A full disk already stops the journal of a new file.
    const QString cause = DescribeWriteFailure(database, folder);
    if (!cause.isEmpty())
        result.message += QLatin1Char('\n') + cause;
    return result;
}

Trevalo::ReturnData TrevaloProject::WriteInSaveTransaction(
    QSqlDatabase& database, const QString& folder, bool currentFormat)
{
    // The carried data is outside input: what it makes the save build is
    // bounded by a multiple of its file's size (the private copy holds the
    // pages SQLite counted, whatever the length of the file it was made
    // of), and sorting for its indexes goes to temporary files.
    const qint64 carriedSize =
        m_externalDataManager ? QFileInfo(m_externalDataManager->GetTemporaryDatabasePath()).size() : 0;
    // Set before the content is written. A project without carried data has a size of 0 and gets
    // the minimum of 256 MiB.
    SqliteSchemaGuard::LimitValueLength(database, ValueLengthLimit(carriedSize));
    Trevalo::ReturnData result = WriteDatabaseContent(database, currentFormat);
    QString error;
    // A save counts only after the COMMIT. It can fail even though every statement before it went
    // well, because this is when the pages have to reach the disk.
    if (!result.IsError() && !Execute(database, QStringLiteral("COMMIT"), &error))
    {
        result = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to write the project file."));
        if (!error.isEmpty())
            result.message += QLatin1Char('\n') + error;
    }
    if (result.IsError())
    {
        // Asked before the ROLLBACK, which gives pages back and could make a full disk or database
        // look as if it had room. The cause is not repeated if a step has already put it into the
        // message.
        const QString cause = DescribeWriteFailure(database, folder);
        if (!cause.isEmpty() && !result.message.contains(cause))
            result.message += QLatin1Char('\n') + cause;
        // SQLite may have rolled back by itself (a full disk does).
        Execute(database, QStringLiteral("ROLLBACK"), nullptr, nullptr, false);
    }
    return result;
}

namespace
{
// Whether the file at path, of a name a save gives what it writes beside
// the project, is one a save of this program wrote and did not end;
// logged when it is kept.
bool IsLeftBySave(const QString& path)
{
    using kelvon::FileHandling::ProjectFileLocker;
    // Three kinds of names arrive here: NAME.part.AbCdEf, and the same with -journal or -mark. The
    // two companions are judged by the database they belong to, whose path is found by cutting the
    // suffix off.
    const QString name = QFileInfo(path).fileName();
    const QString journal = QStringLiteral("-journal");
    const QString mark = QStringLiteral("-mark");
    // A save leaves regular files of the user who saved: a link, a FIFO
    // or another user's file is none of its own.
    if (!ProjectFileLocker::IsOwnRegularFile(path))
        return false;
    // A save under way in another process holds SQLite's locks on its
    // file (a journal belongs to the file it is named after).
    const QString database = name.endsWith(journal) ? path.chopped(journal.size())
        : name.endsWith(mark)                       ? path.chopped(mark.size())
                                                    : path;
    // The locks are looked for on the database, also when the path is a journal or a mark, as
    // SQLite locks nothing but the database file. A companion of a running save is thus kept as
    // well.
    if (ProjectFileLocker::IsRecordLockedByAnotherProcess(database))
    {
        qInfo("Kept %s beside the project: another process is writing it.", qUtf8Printable(path));
        return false;
    }
    // What a save wrote is the file its mark names (whatever SQLite had
    // written of it, which may be nothing), an SQLite database, or the
    // journal of either (whose own header a killed save may not have
    // written yet); and a mark whose file is gone. A user's file of such
    // a name is none of them: a mark names another file.
    // A mark still empty was reserved by a save killed before it named
    // its file: the file, made after it, is then still empty too.
    const qint64 markSize = RegularFileSize(database + mark);
    // No mark at all gives -1 and is not pending. Only an existing mark of 0 bytes is.
    const bool pendingMark = markSize == 0;
    // The three signs cover the stages of a save: marked but without a header yet, begun as an
    // SQLite file, and created but not yet marked. For the last one the file has to be empty too;
    // an empty mark beside a file with content proves nothing.
    const bool ownDatabase = ProjectFileLocker::IsOwnRegularFile(database)
        && (IsMarkedBySave(database) || BeginsWith(database, SqliteHeader)
            || (pendingMark && RegularFileSize(database) == 0));
    bool written = false;
    // A save killed after the new file took the project's name, but before the mark was removed,
    // leaves a mark with the header and no database beside it. The first line accepts the mark,
    // the second the missing file, and the mark is removed.
    if (name.endsWith(mark))
        written = (markSize == 0 || BeginsWith(path, SaveMarkHeader))
            && (!QFileInfo::exists(database) || IsMarkedBySave(database) || ownDatabase);
    else if (name.endsWith(journal))
        written = BeginsWith(path, SqliteJournalHeader) || ownDatabase;
    else
        written = ownDatabase;
    if (!written)
    {
        qInfo("Kept %s beside the project: it is no database file of a save.", qUtf8Printable(path));
        return false;
    }
    return true;
}
} // namespace

void TrevaloProject::RemoveLeftoverTemporaryFiles(const QString& targetPath) const
{
    using kelvon::FileHandling::ProjectFileLocker;
    // Works from the project's path alone, both after an open and after a save. The folder is
    // searched for the names that belong to this one project; leftovers of other projects beside
    // it stay.
    const QFileInfo target(targetPath);
    // A save of this program writes NAME.part.XXXXXX (the six letters the
    // temporary file takes, its -mark, and SQLite its -journal beside it)
    // and renames it over the project: one that was killed leaves them.
    // Another instance
    // that holds the project may be saving it now; its files stay.
    if (ProjectFileLocker::IsHeldByAnotherProcess(target.absoluteFilePath()))
        return;
    // The user's file name may hold wildcard or regular-expression
    // characters; it is matched literally. Only the names a save makes are
    // taken: the user's own NAME.part.notes.txt is not a leftover.
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.part\\.[A-Za-z]{6}(?:-journal|-mark)?")));
    const QDir folder = target.absoluteDir();
    // Decided before any goes: a journal goes with its database.
    QStringList removals;
    // Hidden files are listed because a project's name may begin with a dot. The listing can hold
    // things other than plain files, which IsLeftBySave sorts out.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    {
        // The name is matched first, and only a match is opened and examined. The user's other
        // files in the folder are not touched.
        if (leftover.match(name).hasMatch() && IsLeftBySave(folder.filePath(name)))
            removals.append(folder.filePath(name));
    }
    for (const QString& path : removals)
    {
        // A file that cannot be removed is passed over without a message and does not affect the
        // open or the save. The next call finds it again.
        if (QFile::remove(path))
            qInfo("Removed %s, left beside the project by a save that did not end.", qUtf8Printable(path));
    }
}

Trevalo::ReturnData TrevaloProject::WriteToFile(const QString& path)
{
    if (!m_application || !m_projectServiceProvider)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("The project has no application services."));

    const ApplicationExtended_Interface::OperatingState previousState =
        m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateWritingProjectFile);
    // The validation before the save asks every amplifier's speaker classes
    // and output modes.
    const RemoteDriverQueries::ReadMemo remoteDriverReads;
    // The absolute path is used from here on, so the temporary file is made in the target's own
    // folder and the folder can be checked and synchronised.
    const QFileInfo target(path);
    const QString targetPath = target.absoluteFilePath();
    const ProjectFileKinds::Kind kind = ProjectFileKinds::KindOf(targetPath);
    const bool currentFormat = kind == ProjectFileKinds::Kind::Project;

    // The user's answer to the findings comes before the target is looked at and before anything
    // is locked or written. A save given up here has not touched the disk.
    Trevalo::ReturnData result = ConfirmValidationFindings();
    if (!result.IsError())
        TakeFailure(result, CheckSaveTarget(target, kind));
    // The progress shows before the first piece of work that grows with the
    // project: the take-over of an existing target copies the whole file.
    if (!result.IsError())
    {
        UpdateProgressMessage(tr("Writing project '%1'...").arg(target.fileName()));
        // A Cancel stops the write at its next turn; the new file is then
        // dropped and the old one stays as it was.
        m_application->SetProgressCancellable(true);
        ShowProgress(ProjectProgress::None, true);
    }
    // Held from before the save reads what it carries over until the new
    // file has replaced the target.
    ProjectFileLock targetLock;
    // Only an existing target is locked. A new name has nothing to lock and nothing to carry over.
    if (!result.IsError() && target.exists())
        LockSaveTarget(targetPath, currentFormat, targetLock, result);
    // Stays empty until WriteSaveFile has created the file. EndSave reads an empty path as nothing
    // to remove.
    QString temporaryPath;
    if (!result.IsError())
        result = WriteSaveFile(targetPath, currentFormat, temporaryPath);
    m_application->SetOperatingState(previousState);
    // Only a complete and committed file gets this far. Up to this call the target has not been
    // changed, so each failure before it leaves the old project in place.
    if (!result.IsError())
        TakeFailure(result, PutSaveFileInPlace(temporaryPath, targetPath, currentFormat, targetLock));
    // Runs on success, failure and cancel alike, because it ends the progress, takes the Cancel
    // button away and drops the temporary files.
    EndSave(target, temporaryPath, result);
    return result;
}

Trevalo::ReturnData TrevaloProject::CheckSaveTarget(const QFileInfo& target, ProjectFileKind kind) const
{
    const QString folder = target.absolutePath();
    if (kind != ProjectFileKinds::Kind::Project && kind != ProjectFileKinds::Kind::OlderProject)
        return Trevalo::ReturnData(Trevalo::ReturnUnknownFileType, tr("Unknown file type."));
    // The folder itself has to be writable even when the target exists, since the save creates a
    // new file there and then replaces the target with it.
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        return Trevalo::ReturnData(
            Trevalo::ReturnFileNotWritable, tr("No permission to write to directory %1.").arg(folder));
    // Replacing a file by a rename needs rights on the folder only, not on the file. Without this
    // test a project that its owner made read-only would be overwritten.
    if (target.exists() && !target.isWritable())
        return Trevalo::ReturnData(
            Trevalo::ReturnFileNotWritable, tr("No permission to replace the file %1.").arg(target.absoluteFilePath()));
    // An open or another save still has its connection registered. Adding the name again would
    // take that connection away from under it.
    if (QSqlDatabase::contains(ProjectDatabaseConnectionName))
        return Trevalo::ReturnData(Trevalo::ReturnNotOpen,
            tr("Failed to open database.") + QLatin1Char('\n')
                + tr("The project file is in use by another operation."));
    return {};
}

void TrevaloProject::LockSaveTarget(
    const QString& targetPath, bool currentFormat, ProjectFileLock& targetLock, Trevalo::ReturnData& result)
{
    // The remote-control program shares the file through SQLite. The save
    // holds SQLite's exclusive lock on an existing target from before it
    // reads what it carries over until the new file has replaced the
    // target: a write of the other program that is under way refuses the
    // save, and one it begins meanwhile waits or fails on its side, never
    // landing in a file that is then replaced.
    QString lockError;
    // Only a busy file refuses the save. Any other outcome lets it go on with the result
    // unchanged, and the branch below asks whether the lock was really taken.
    if (targetLock.Lock(targetPath, &lockError) == ProjectFileLock::Outcome::Busy)
    {
        qWarning("The project file %s is locked by another connection: %s", qUtf8Printable(targetPath),
            qUtf8Printable(lockError));
        UpdateProgressMessage(tr("Failed to save project"));
        result = Trevalo::ReturnData(Trevalo::ReturnFileNotWritable,
            tr("Cannot overwrite file %1.\nIt might be currently opened by another application.").arg(targetPath));
    }
    else if (currentFormat && targetLock.IsLocked() && m_externalDataManager)
    {
        // Reads what has to be carried over while the lock is held, through the handle of the
        // lock. The function given to it keeps the window alive and returns false once Cancel is
        // pressed, which ends the copy. Its result becomes that of the save.
        result = m_externalDataManager->TakeOverLockedFile(targetPath, targetLock.Handle(), [this] {
            ShowProgress(ProjectProgress::None, true);
            return !m_application->IsProgressCancelled();
        });
    }
}

Trevalo::ReturnData TrevaloProject::WriteSaveFile(const QString& targetPath, bool currentFormat, QString& temporaryPath)
{
    // The reserved empty file becomes the new database; SQLite accepts an
    // empty file as an empty database.
    // The mark is reserved first, empty, under the name the file takes with
    // "-mark"; the file is made under its own name then, and the mark names
    // the file's device and inode before any page: a save killed at any
    // moment leaves nothing the next start cannot tell as its own.
    const QString markSuffix = QStringLiteral("-mark");
    // Qt fills in the six letters even though a suffix follows them. For a target NAME this gives
    // a mark such as NAME.part.AbCdEf-mark, and cutting off the suffix gives the name of the
    // database file.
    QTemporaryFile reserved(targetPath + QStringLiteral(".part.XXXXXX") + markSuffix);
    // The mark has to outlive this object, which would otherwise delete it when the method
    // returns, long before the save is over.
    reserved.setAutoRemove(false);
    const bool markReserved = reserved.open();
    const QString markPath = reserved.fileName();
    reserved.close();
    // NewOnly makes the open fail if a file of that name is already there, so a file of the user
    // is not overwritten. In that case the mark just reserved is removed again, and the save ends
    // with the reason of whichever of the two files failed.
    QFile file(markReserved ? markPath.chopped(markSuffix.size()) : QString());
    if (!markReserved || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    {
        const QString reason = markReserved ? file.errorString() : reserved.errorString();
        if (markReserved)
            QFile::remove(markPath);
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable,
            tr("No permission to write to directory %1.").arg(QFileInfo(targetPath).absolutePath()) + QLatin1Char('\n')
                + reason);
    }
    // Set only once the file exists. From here on EndSave removes it and its companions if the
    // save fails; before this point the method has to tidy up by itself.
    temporaryPath = file.fileName();
    m_temporaryFileName = temporaryPath;
    file.close();
    // Without its mark a killed save's file is told by its header alone,
    // which SQLite writes last.
    if (!MarkSaveFile(temporaryPath))
        qWarning("The save's file %s was not marked as the save's own.", qUtf8Printable(temporaryPath));
    return WriteDatabase(temporaryPath, currentFormat);
}

Trevalo::ReturnData TrevaloProject::PutSaveFileInPlace(
    const QString& temporaryPath, const QString& targetPath, bool currentFormat, ProjectFileLock& targetLock)
{
    QString error;
    // SQLite deletes the journal when a transaction ends. One that is still there means the new
    // file may need it to be whole, and after the rename the two would no longer belong together
    // by name.
    if (QFile::exists(temporaryPath + QStringLiteral("-journal")))
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable, tr("The new project file was not completed."));
    // Permissions and content are settled while the file still has its temporary name. If the
    // rename came first, a loss of power could leave the project's name on a file whose pages
    // never reached the disk.
    if (!ProjectFileReplacer::TakeOverPermissions(temporaryPath, targetPath, &error)
        || !ProjectFileReplacer::SyncFile(temporaryPath, &error))
        return Trevalo::ReturnData(
            Trevalo::ReturnFileNotWritable, tr("Failed to write the project file to the disk: %1").arg(error));
    if (!ProjectFileReplacer::ReplaceFile(temporaryPath, targetPath, &error))
        return Trevalo::ReturnData(
            Trevalo::ReturnFileNotWritable, tr("Error creating file %1.").arg(targetPath) + QLatin1Char('\n') + error);
    // The mark goes once its file has become the project.
    QFile::remove(SaveMarkPath(temporaryPath));
    // The rename is an entry in the folder, and the folder is synchronised to make the entry last.
    // The outcome is not tested, because the new file is already in place.
    ProjectFileReplacer::SyncDirectory(QFileInfo(targetPath).absolutePath());
    // Released only now that the replacement is done. Until then another program that shares the
    // old file was kept from writing into it.
    targetLock.Unlock();
    // The external data manager is told which file its carried data now corresponds to. That is
    // true only after the replacement, so it is not done on any of the error paths above.
    if (currentFormat && m_externalDataManager)
        m_externalDataManager->SetCopiedFile(targetPath);
    RemoveLeftoverTemporaryFiles(targetPath);
    UpdateProgressMessage(tr("Project '%1' saved successfully.").arg(targetPath));
    ShowProgress(ProjectProgress::Complete, false);
    return {};
}

void TrevaloProject::EndSave(const QFileInfo& target, const QString& temporaryPath, Trevalo::ReturnData& result)
{
    // Both conditions are needed: the validation before the save can be cancelled as well, and
    // that gives the same code without the progress having been cancelled. Such a result keeps its
    // own message.
    if (result.code == Trevalo::ReturnCancelled && m_application->IsProgressCancelled())
    {
        result.message = target.exists()
            ? tr("The save was cancelled: the file '%1' is as it was.").arg(target.fileName())
            : tr("The save was cancelled: no file was written.");
        UpdateProgressMessage(result.message);
    }
    m_application->SetProgressCancellable(false);
    // The target stays as it was; nothing of the failed attempt is left
    // beside it.
    if (result.IsError() && !temporaryPath.isEmpty())
    {
        // The mark goes last. Should the program be killed between these lines, the database file
        // is still marked, and the next start recognises and removes it.
        QFile::remove(temporaryPath + QStringLiteral("-journal"));
        QFile::remove(temporaryPath);
        QFile::remove(SaveMarkPath(temporaryPath));
    }
    // A cancelled validation and the other codes outside the validation
    // findings (ReturnValidationFindings .. ReturnIdsNotConfigured)
    // report through the caller alone.
    if (result.code == Trevalo::ReturnFailed
        || (result.code >= Trevalo::ReturnValidationFindings && result.code <= Trevalo::ReturnIdsNotConfigured))
    {
        // The sentence about the last saved state is added only if there is a file it can refer
        // to. A first save under a new name has none.
        if (target.exists())
            result.message +=
                tr("\n\nThe file '%1' contains the status of the project as it was last saved.").arg(target.fileName());
        UpdateProgressMessage(tr("Failed to write project '%1'.%2").arg(target.absoluteFilePath(), result.message));
        ShowProgress(ProjectProgress::None, false);
    }
    ShowProgress(ProjectProgress::Complete, false);
    // Done after each save, successful or not, so the dummy ids of one attempt do not carry over
    // into the next.
    m_projectServiceProvider->GetUniqueIdManager()->ClearDummyIds();
}
