#include "Application/Controller/Application.h"

#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ProjectBackup.h"
#include "Logging/Controller/Logging.h"
#include "Common/Controller/DataArrivalScope.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/NextTurn.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "Venue/Controller/VenueManager.h"
#include "kvCore/ShownText.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>

namespace
{
using Box = Trevalo::MessageBoxValues;
using Locker = kelvon::FileHandling::ProjectFileLocker;

using FileKind = ProjectFileKinds::Kind;
constexpr int ProgressDone = 100;

bool IsChangeToIgnore(kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges change)
{
    // Only the creation or metadata-change time moved: nothing changed in
    // the file itself.
    const int value = int(change);
    return value == 0x1004 || value == 0x4004 || value == 0x5004;
}
} // namespace

bool Application::IsCommandLineUpdateActive() const
{
    return m_commandLineManager
        && (m_commandLineManager->IsUpdateProjectActive() || m_commandLineManager->IsUpdateProjectsActive());
}

void Application::UpdateMainWindowTitle()
{
    if (m_mainWindow)
        Window()->UpdateTitle();
}

void Application::RefreshMainWindowRecentFiles()
{
    if (m_mainWindow)
        Window()->SetRecentFiles(m_recentFiles.GetFiles());
}

// --- lifecycle ----------------------------------------------------------------

struct Application::KeptProject
{
    std::unique_ptr<TrevaloProject> project;
    QString file;
    bool locked = false;
    bool changed = false;
    bool forcedSaveAs = false;
    bool firstSave = false;
    bool olderVersion = false;
};

std::unique_ptr<Application::KeptProject> Application::KeepProject()
{
    auto* live = dynamic_cast<TrevaloProject*>(m_project);
    if (!live)
        return nullptr;
    // An earlier open's copy goes first: the copies share their names.
    ReleaseKept();
    auto kept = std::make_unique<KeptProject>();
    kept->file = m_currentFile;
    kept->locked = m_projectFileLockState == Locker::LockedByThisApplication;
    kept->changed = m_changed;
    kept->forcedSaveAs = m_forcedSaveAs;
    kept->firstSave = m_firstSave;
    kept->olderVersion = m_currentLoadedFileIsOlderVersion;
    // Copying is no edit of the open project.
    const NoEditScope noEdit(*this);
    kept->project = std::make_unique<TrevaloProject>(this, nullptr);
    kept->project->SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForKeptProject"));
    kept->project->GetSnapshotsManager()->Initialize();
    kept->project->GetSourceGroupsManager()->Initialize();
    kept->project->Clear();
    // The window answers while a large project is copied.
    kept->project->Assign(*live, [this] { ShowProgress(0, true, 0, ProgressDone, false, false); });
    // Its groups connected to the open project's venue and to the
    // application as they were made: aside, they must not work on the
    // venue an open reads (80 arrays over a venue of 10 000 planes took
    // seconds) nor take the resets.
    kept->project->StopFollowing(live->GetVenueManager(), &m_signals);
    return kept;
}

void Application::ReleaseKeptLater(std::unique_ptr<KeptProject> kept)
{
    if (!kept)
        return;
    ReleaseKept();
    m_keptToRelease = std::move(kept);
    ReleaseKeptInATurn(m_keptToRelease);
}

void Application::ReleaseKeptInATurn(const std::weak_ptr<KeptProject>& released)
{
    NextTurn::Run(this, [this, released] {
        // A later open may have let go of it and kept another one.
        if (released.lock() != m_keptToRelease)
            return;
        // While the live project is cleared its devices skip letting go of
        // their connectors one by one, which a copy's devices need: a turn
        // inside that clear leaves the copy to the next one.
        if (GetOperatingState() == OperatingStateClearingProject)
        {
            ReleaseKeptInATurn(released);
            return;
        }
        ReleaseKept();
    });
}

bool Application::HoldsAKeptCopy() const
{
    return bool(m_keptToRelease);
}

void Application::ReleaseKept()
{
    if (!m_keptToRelease)
        return;
    // Letting go of the copy is no edit of the project open.
    const NoEditScope noEdit(*this);
    m_keptToRelease.reset();
}

void Application::RestoreProject(KeptProject& kept)
{
    ClearProject();
    if (auto* live = dynamic_cast<TrevaloProject*>(m_project))
    {
        // Putting the project back is no edit of it; its flag comes back
        // below.
        const NoEditScope noEdit(*this);
        // Group by group, as it was kept: a large project put back in one
        // turn held the window for a second. It is read back meanwhile, as
        // far as the rest of the program is concerned, and nothing is left
        // to cancel.
        SetProgressCancellable(false);
        const OperatingState previous = SetOperatingState(OperatingStateReadingProjectFile);
        live->Assign(*kept.project, [this] { ShowProgress(0, true, 0, ProgressDone, false, false); });
        SetOperatingState(previous);
        ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    }
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
    SetCurrentFile(kept.file);
    if (!kept.file.isEmpty())
    {
        if (m_projectFileWatcher)
            m_projectFileWatcher->AddPath(kept.file);
        if (kept.locked)
            NotifyFailedFileLock(kept.file, LockProjectFile(true, kept.file));
    }
    m_firstSave = kept.firstSave;
    m_currentLoadedFileIsOlderVersion = kept.olderVersion;
    SetForcedSaveAs(kept.forcedSaveAs);
    ConnectSignals();
    SetChanged(kept.changed);
}

Trevalo::ReturnData Application::LoadProject(const QString& path, bool addToRecentFiles)
{
    const FileKind kind = ProjectFileKinds::KindOf(path);
    const ProjectFileKinds::Form form = ProjectFileKinds::FormOf(kind);
    if (form == ProjectFileKinds::Form::None)
    {
        Ask(Box::Critical, tr("File open error"), tr("The format of the selected file is not supported."), Box::Ok,
            Box::Ok);
        return Trevalo::ReturnData(
            Trevalo::ReturnUnknownFileType, tr("The format of the selected file is not supported."));
    }
    // The title names the project open until the open has ended: on its
    // way the file is set, cleared and put back.
    if (m_mainWindow)
        Window()->HoldTitle(true);
    const auto titleLetGo = qScopeGuard([this] {
        if (m_mainWindow)
            Window()->HoldTitle(false);
    });
    // The progress window shows, with its Cancel, before the open project
    // is kept aside: keeping and clearing a large one take their time, and
    // the window answers between the steps.
    UpdateProgressMessage(tr("Reading project '%1'...").arg(QFileInfo(path).fileName()));
    SetProgressCancellable(true);
    const auto notCancellable = qScopeGuard([this] { SetProgressCancellable(false); });
    ShowProgress(0, true, 0, ProgressDone, false, false);
    // A file that cannot be read leaves the open project as it was.
    std::unique_ptr<KeptProject> kept = KeepProject();
    ShowProgress(0, true, 0, ProgressDone, false, false);
    Trevalo::ReturnData result = ReadOpenedFile(path, kind);
    // The user's own Cancel of the read needs no box to tell of it.
    const bool readCancelled = result.code == Trevalo::ReturnCancelled;
    m_firstSave = false;
    // A venue file opened, however it was named, is never saved over as a
    // project: the next Save asks for a project file.
    SetForcedSaveAs(result.IsError() || kind == FileKind::Venue);
    SetHintMsgEmptyProjToBeShown(false);
    AskToGoOnWithResolvedConflicts(path, result);
    if (result.IsError())
        PutBackAfterFailedOpen(path, result, std::move(kept), readCancelled);
    else
        FinishOpen(path, result, std::move(kept), addToRecentFiles && form == ProjectFileKinds::Form::Database);
    return result;
}

Trevalo::ReturnData Application::ReadOpenedFile(const QString& path, ProjectFileKind kind)
{
    // What the read sets marks nothing on its way: the outcome says whether
    // the project opened is changed.
    const NoEditScope noEdit(*this);
    CloseProject();
    SetCurrentFile(path);
    if (ProjectFileKinds::FormOf(kind) == ProjectFileKinds::Form::Database)
        return ReadProjectFile(path, kind, /*lock=*/true);
    return ReadProjectFileXml(path);
}

void Application::AskToGoOnWithResolvedConflicts(const QString& path, Trevalo::ReturnData& result)
{
    if (result.code != Trevalo::ReturnWarningResolved)
        return;
    const int answer = Ask(Box::Warning, tr("Project validation warning"),
        tr("One or more conflicts were detected when reading the file '%1'. Trevalo had to make the following "
           "changes:\n\n%2 \n\n\nClick 'OK' to continue reading the corrected file or 'Cancel' to abort the "
           "process.")
            .arg(path, result.message),
        Box::Ok | Box::Cancel, Box::Ok);
    if (answer == Box::Ok)
    {
        result.marker = true;
    }
    else
    {
        result.code = Trevalo::ReturnCancelled;
        result.message = tr("Aborted by user.");
    }
}

void Application::PutBackAfterFailedOpen(
    const QString& path, const Trevalo::ReturnData& result, std::unique_ptr<KeptProject> kept, bool readCancelled)
{
    Logging::LogDebug(QStringLiteral("Failed to read file '%1': %2").arg(path, result.message), __FILE__, __LINE__);
    if (m_projectFileWatcher)
        m_projectFileWatcher->RemovePath(path);
    (void)LockProjectFile(false, QString()); // unlocking always succeeds
    SetCurrentFile(QString());
    // In the non-interactive mode the failure is the outcome: no new
    // project takes the place of the one that failed.
    const bool interactive = !m_commandLineManager->IsUpdateProjectsActive() && !IsNonInteractive();
    // The project that stays open is back before the box names the
    // failure, so that the window behind the box shows it, not the empty
    // project the read began with.
    if (kept)
    {
        RestoreProject(*kept);
        ReleaseKeptLater(std::move(kept));
    }
    else if (interactive)
    {
        (void)NewProject(); // reports its own failures
    }
    CleanUpRecentFilesList(true);
    if (m_mainWindow)
        Window()->Update();
    // The box names the failure; in the non-interactive mode it answers
    // itself (logged), and a run that updates projects names it in its own
    // report. The user's own Cancel needs none.
    if (!m_commandLineManager->IsUpdateProjectsActive() && !readCancelled)
        Ask(Box::Critical, tr("Error"), tr("Failed to read file '%1'.\n\n%2").arg(path, result.message), Box::Ok,
            Box::Ok);
}

void Application::FinishOpen(
    const QString& path, const Trevalo::ReturnData& result, std::unique_ptr<KeptProject> kept, bool addToRecentFiles)
{
    ReleaseKeptLater(std::move(kept));
    if (addToRecentFiles)
    {
        AddRecentFile(m_currentFile);
        m_preferences->SetRecentProjectSaveDirectory(QFileInfo(m_currentFile).absolutePath());
    }
    SetChanged(result.marker);
    if (m_mainWindow)
        Window()->Update();
    // A file read with findings that leave the project whole (what another
    // program put in it and this one leaves unread, rows skipped) says so
    // here, the one way in of File > Open, the recent list, a file named on
    // the command line and the project opened at the start. In the
    // non-interactive mode the box answers itself and is logged.
    if (result.code == Trevalo::ReturnWarning && !result.message.isEmpty()
        && !m_commandLineManager->IsUpdateProjectsActive())
    {
        Ask(Box::Information, tr("Project opened with notes"),
            tr("The file '%1' was opened. Note:\n\n%2").arg(path, result.message), Box::Ok, Box::Ok);
    }
}

Trevalo::ReturnData Application::ReadProjectFile(const QString& path, ProjectFileKind kind, bool lock)
{
    Clear();
    // Told at the return, once the groups read are connected below.
    HoldResetsDuringRead();
    const auto resetsReleased = qScopeGuard([this] { ReleaseResetsHeldDuringRead(); });
    UpdateProgressMessage(tr("Reading project '%1'...").arg(QFileInfo(path).fileName()));
    ShowProgress(0, true, 0, ProgressDone, false, false);
    Trevalo::ReturnData result = m_project->ReadDatabaseFile(path, kind);
    if (!result.IsError())
    {
        m_projectFileWatcher->AddPath(path);
        if (lock)
            NotifyFailedFileLock(path, LockProjectFile(true, path));
    }
    const QSharedPointer<ProjectSettings> settings = m_project->GetProjectServiceProvider()->GetProjectSettings();
    if (m_project->GetSourceGroupsManager()->CheckForLevelAvoidanceData()
        && !settings->IsBeamcraftLevelAvoidanceEnabled())
    {
        Ask(Box::Information, QStringLiteral("Enabling Level avoidance option"),
            QStringLiteral("The project currently loading contains Level avoidance data for Beamcraft.\nThe Level "
                           "avoidance option will be enabled automatically (see Project settings dialog)."),
            Box::Ok, Box::Ok);
        settings->SetBeamcraftLevelAvoidanceEnabled(true);
    }
    if (!result.IsError())
        UpdateProgressMessage(tr("Project '%1' loaded successfully.").arg(QFileInfo(path).fileName()));
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    ConnectSignals();
    return result;
}

Trevalo::ReturnData Application::ReadProjectFileXml(const QString& path)
{
    Clear();
    HoldResetsDuringRead();
    const auto resetsReleased = qScopeGuard([this] { ReleaseResetsHeldDuringRead(); });
    Trevalo::ReturnData result = m_project->ReadXmlFile(path);
    if (result.IsError())
    {
        UpdateProgressMessage(tr("Failed to read project '%1'.").arg(path));
        ShowProgress(0, false, 0, ProgressDone, false, false);
        UnsetWaitCursor();
        SetOperatingState(OperatingStateIdle);
        return result;
    }
    UpdateProgressMessage(tr("Project '%1' loaded successfully.").arg(path));
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    ConnectSignals();
    return result;
}

Trevalo::ReturnData Application::SaveProject(const QString& path)
{
    TakeFocusedEdit();
    Trevalo::ReturnData result;
    bool taken = true;
    Tell(&ApplicationSignals::TakingPendingEdits, &Application::TakingPendingEdits, &taken);
    if (!taken)
        return Trevalo::ReturnData(Trevalo::ReturnCancelled, QString()); // told where it stopped
    QString fileName = path.isEmpty() ? m_currentFile : path;
    QFileInfo info(fileName);
    if (ProjectFileKinds::IsOlderForm(ProjectFileKinds::KindOf(fileName)))
    {
        if (!IsCommandLineUpdateActive())
        {
            const int answer = Ask(Box::Warning | Box::RichText, tr("Save project"),
                tr("The file '%1' was created using an <b>older</b> version of Trevalo.<br>When you save it using "
                   "Trevalo V%2, you will not be able to open it with an older version of Trevalo.<br><br>Continue to "
                   "save the project in the <b>new</b> Trevalo format?")
                    .arg(ShownText::Line(info.completeBaseName()).toHtmlEscaped())
                    .arg(10),
                Box::Ok | Box::Cancel, Box::Ok);
            if (answer != Box::Ok)
                return result;
        }
        fileName = info.path() + QLatin1Char('/') + info.completeBaseName()
            + ProjectFileKinds::DottedSuffix(FileKind::Project);
        if (QFileInfo::exists(fileName) && !IsCommandLineUpdateActive())
        {
            const int answer = Ask(Box::Warning, tr("Save project"),
                tr("File '%1' already exists. Do you want to overwrite it?").arg(fileName), Box::Ok | Box::Cancel,
                Box::Cancel);
            if (answer != Box::Ok)
                return result;
        }
    }
    const bool pending = m_roomSettingsChangedPending;
    const OperatingState previous = SetOperatingState(OperatingStateReadingProjectFile);
    ClearRoomSettingsChangedPending();
    SetOperatingState(previous);

    result = WriteProjectFile(fileName);
    if (!result.IsError())
    {
        m_firstSave = false;
        SetHintMsgEmptyProjToBeShown(false);
        SetCurrentFile(fileName);
        m_preferences->SetRecentProjectSaveDirectory(QFileInfo(fileName).absolutePath());
        UpdateMainWindowTitle();
        if (!IsCommandLineUpdateActive())
            AddRecentFile(m_currentFile);
        m_roomSettingsChangedPending = pending;
        SetChanged(false);
        m_currentLoadedFileIsOlderVersion = false;
        UnsetWaitCursor();
    }
    return result;
}

Trevalo::ReturnData Application::WriteProjectFile(const QString& path)
{
    Trevalo::ReturnData result;
    if (m_projectFileLockState == Locker::LockedByOtherApplication && path == m_currentFile)
    {
        UpdateProgressMessage(tr("Failed to save project"));
        ShowProgress(0, false, 0, ProgressDone, false, false);
        result = Trevalo::ReturnData(Trevalo::ReturnFileNotWritable,
            tr("Cannot overwrite file %1.\nIt might be currently opened by another application.").arg(path));
    }
    else if (path != m_currentFile && Locker::IsHeldElsewhere(path))
    {
        // Another file than the open one, open in another instance: never
        // replaced under it either.
        UpdateProgressMessage(tr("Failed to save project"));
        ShowProgress(0, false, 0, ProgressDone, false, false);
        result = Trevalo::ReturnData(Trevalo::ReturnFileNotWritable,
            tr("Cannot overwrite file %1.\nIt might be currently opened by another application.").arg(path));
    }
    // The application's own write is never reported as an outside change.
    m_projectFileWatcher->RemovePath(m_currentFile);
    m_projectFileWatcher->Suspend();
    if (m_projectFileLocker)
        m_projectFileLocker->ReleaseFileHandle();
    if (!result.IsError())
        result = m_project->WriteToFile(path);
    if (!result.IsError())
    {
        if (QFileInfo::exists(path))
            m_projectFileWatcher->AddPath(path);
        m_projectFileWatcher->Resume();
        NotifyFailedFileLock(path, LockProjectFile(true, path));
    }
    else
    {
        if (QFileInfo::exists(m_currentFile))
            m_projectFileWatcher->AddPath(m_currentFile);
        m_projectFileWatcher->Resume();
        (void)LockProjectFile(true, m_currentFile); // the state change reports the outcome
    }
    UpdateMainWindowTitle();
    return result;
}

// --- venue, part list --------------------------------------------------------

Trevalo::ReturnData Application::ImportVenue(const QString& path, bool rememberFolder)
{
    UpdateProgressMessage(tr("Reading venue '%1'...").arg(QFileInfo(path).fileName()));
    ShowProgress(0, true, 0, ProgressDone, false, false);
    const int code = m_project->ReadVenueFile(path);
    if (code == 0)
    {
        UpdateProgressMessage(tr("Venue '%1' imported successfully.").arg(path));
        SetChanged(true);
    }
    else
    {
        UpdateProgressMessage(tr("Failed to read venue '%1'").arg(path));
    }
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    if (rememberFolder)
        m_preferences->SetRecentVenueSaveDirectory(QFileInfo(path).absolutePath());
    switch (code)
    {
    case Trevalo::ReturnSuccess:
        return Trevalo::ReturnData();
    case Trevalo::ReturnUnknownFileType:
    {
        // A file refused for what it holds says what.
        const QString refusal = m_project->VenueFileRefusal();
        return Trevalo::ReturnData(code,
            refusal.isEmpty() ? tr("The file is no Trevalo venue file.")
                              : tr("The file cannot be read as a Trevalo venue file: %1").arg(refusal));
    }
    case Trevalo::ReturnTooLarge:
        return Trevalo::ReturnData(code, VenueManager::TooLargeFileText());
    case Trevalo::ReturnCancelled:
        return Trevalo::ReturnData(code, tr("The import was cancelled; the venue is as it was."));
    default:
        return Trevalo::ReturnData(code, tr("The venue in the file could not be read."));
    }
}

bool Application::ExportVenue(const QString& path)
{
    UpdateProgressMessage(tr("Saving venue '%1'...").arg(QFileInfo(path).fileName()));
    ShowProgress(0, true, 0, ProgressDone, false, false);
    const int code = m_project->WriteVenueFile(path);
    UpdateProgressMessage(
        code == 0 ? tr("Venue '%1' saved successfully.").arg(path) : tr("Failed to save venue '%1'").arg(path));
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    m_preferences->SetRecentVenueSaveDirectory(QFileInfo(path).absolutePath());
    return code == 0;
}

Trevalo::ReturnData Application::ExportPartsListToCsv(const QString& path, CsvHandler::CsvExportType type)
{
    UpdateProgressMessage(tr("Saving parts list '%1'...").arg(QFileInfo(path).fileName()));
    ShowProgress(0, true, 0, ProgressDone, false, false);
    const Trevalo::ReturnData result = m_project->ExportPartsListToCsv(path, type);
    UpdateProgressMessage(result.IsSuccess() ? tr("Parts list '%1' saved successfully.").arg(path)
                                             : tr("Failed to save parts list '%1'").arg(path));
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
    return result;
}

Trevalo::ReturnData Application::NewProject()
{
    Trevalo::ReturnData result;
    CloseProject();
    bool loaded = false;
    if (m_preferences->IsStartNewProjectWithExampleData())
    {
        // A missing file is a failure like any other: the switch promises
        // the example data, so the user learns why the project is empty.
        const QString defaultProject = GetDefaultProject();
        result = ReadProjectFile(defaultProject, ProjectFileKinds::KindOf(defaultProject), /*lock=*/false);
        // The shipped file is only where the content came from: the new
        // project is no file of the user's, and a change of the shipped
        // one (a new version installed) is none of its business.
        if (m_projectFileWatcher)
            m_projectFileWatcher->RemovePath(defaultProject);
        m_project->SetName(tr("Untitled"));
        loaded = !result.IsError();
        if (!loaded)
            Ask(Box::Critical, tr("Error"), tr("Failed to load default project.\n%1").arg(result.message), Box::Ok,
                Box::Ok);
    }
    if (!loaded)
    {
        Clear();
        m_project->SetName(tr("Untitled"));
        Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
        // The fallback is a sound empty project.
        result = Trevalo::ReturnData();
    }
    m_firstSave = true;
    SetHintMsgEmptyProjToBeShown(false);
    QObject* projectObject = dynamic_cast<QObject*>(m_project);
    const bool blocked = projectObject->blockSignals(true);
    m_project->SetDate(QDate::currentDate());
    const QString user = GetOsProvidedUserName();
    if (!user.isEmpty())
        m_project->SetAuthor(user);
    projectObject->blockSignals(blocked);
    (void)m_project->GetProjectInfo()->recreatePassword(); // the state only
    m_project->GetProjectServiceProvider()->GetProjectSettings()->Clear();
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
    SetCurrentFile(QString());
    if (m_mainWindow)
        Window()->Update();
    SetForcedSaveAs(true);
    SetChanged(result.marker);
    return result;
}

bool Application::LoadExampleProject(const QString& path)
{
    CloseProject();
    // A later save goes to the user's folder, never over the example.
    SetCurrentFile(m_preferences->GetDefaultPath() + QLatin1Char('/') + QFileInfo(path).fileName());
    const Trevalo::ReturnData result = ReadProjectFile(path, ProjectFileKinds::KindOf(path), /*lock=*/false);
    if (result.IsError())
        return false;
    m_firstSave = false;
    SetChanged(false);
    SetForcedSaveAs(true);
    SetHintMsgEmptyProjToBeShown(false);
    return true;
}

void Application::CloseProject()
{
    (void)LockProjectFile(false, QString()); // unlocking always succeeds
    if (m_projectFileWatcher)
        m_projectFileWatcher->RemovePath(m_currentFile);
    SetCurrentFile(QString());
    if (m_mainWindow)
        Window()->Clear3dPlotMemoryWidgets();
}

void Application::Clear()
{
    ClearProject();
    (void)LockProjectFile(false, QString()); // unlocking always succeeds
}

void Application::ClearProject()
{
    const OperatingState previous = SetOperatingState(OperatingStateClearingProject);
    Tell(&ApplicationSignals::AboutToReset, &Application::AboutToReset);
    {
        // Emptying the project is no edit of it.
        const NoEditScope noEdit(*this);
        // Render threads sum over the groups under the same lock; the clear
        // waits for the sums under way, and new ones wait for the clear.
        const std::lock_guard<SharedLock> lock(m_calculationLock);
        m_project->Clear();
        m_roomSettingsChangedPending = false;
    }
    SetOperatingState(previous);
}

void Application::SetProject(Project_Interface* source)
{
    UpdateProgressMessage(tr("Reading project from memory..."));
    ShowProgress(0, true, 0, ProgressDone, false, false);
    // The current file stays the current one, locked as it was: only the
    // content comes from elsewhere, and it no longer matches the file.
    ClearProject();
    ShowProgress(10, true, 0, ProgressDone, false, false);
    auto* target = dynamic_cast<TrevaloProject*>(m_project);
    auto* other = dynamic_cast<TrevaloProject*>(source);
    // No lock here: the source groups' assignment swaps the lists under
    // the calculation lock itself, which does not nest.
    if (target && other && target != other)
        *target = *other;
    ShowProgress(50, true, 0, ProgressDone, false, false);
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
    SetChanged(true);
    ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
}

void Application::SetCurrentFile(const QString& path)
{
    if (path == m_currentFile)
        return;
    m_currentFile = path;
    UpdateMainWindowTitle();
}

QString Application::GetDefaultProject() const
{
    // By its path, not by QDir::cd: a missing folder would leave cd one
    // level up, and the path would name a file outside "Default".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Default/")
        + QStringLiteral("default") + ProjectFileKinds::DottedSuffix(FileKind::Project));
}

bool Application::CurrentLoadedFileIsOlderTrevaloVersion() const
{
    return m_currentLoadedFileIsOlderVersion;
}

void Application::SetCurrentLoadedFileIsOlderTrevaloVersion(bool older)
{
    m_currentLoadedFileIsOlderVersion = older;
}

bool Application::IsForcedSaveAs() const
{
    return m_forcedSaveAs;
}

void Application::SetForcedSaveAs(bool forced)
{
    if (forced == m_forcedSaveAs)
        return;
    m_forcedSaveAs = forced;
    UpdateMainWindowTitle();
}

void Application::TakeFocusedEdit()
{
    // A control that takes its edit when it loses the focus (a typed field)
    // still holds it while the focus is in it: it counts before the save
    // question and the save.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    focus->clearFocus();
    focus->setFocus(Qt::OtherFocusReason);
}

int Application::askUserSaveChanges(const QString& title)
{
    TakeFocusedEdit();
    if (!m_changed)
        return Box::No;
    const QString text = tr("Do you want to <b>save the changes</b>")
        + (m_currentFile.isEmpty()
                ? QStringLiteral("?")
                : tr("  made to %1?").arg(ShownText::Line(QFileInfo(m_currentFile).fileName()).toHtmlEscaped()));
    const int answer = Ask(Box::Question | Box::RichText, title, text, Box::Yes | Box::No | Box::Cancel, Box::Yes);
    if (answer != Box::Yes)
        return answer;
    if (!m_forcedSaveAs)
    {
        const Trevalo::ReturnData saved = SaveProject(QString());
        // The user's own cancel of the save keeps the program, with no box.
        if (saved.code == Trevalo::ReturnCancelled)
            return Box::Cancel;
        if (saved.IsError())
        {
            Ask(Box::Critical, tr("Error"), tr("Failed to save project.\n\n%1").arg(saved.message), Box::Ok, Box::Ok);
            return Box::Cancel;
        }
        return Box::Yes;
    }
    return m_mainWindow && Window()->SaveAs() ? Box::Yes : Box::Cancel;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Other threads deliver their events here too; the scopes belong to the
    // GUI thread's arrivals and are neither theirs to read nor to lift.
    if (QThread::currentThread() != thread() || !Trevalo::DataArrivalScope::IsOpen())
        return QApplication::notify(receiver, event);
    const Trevalo::DataArrivalScope::Lifted lifted;
    return QApplication::notify(receiver, event);
}

bool Application::event(QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QApplication::event(event);
    const QString file = static_cast<QFileOpenEvent*>(event)->file();
    m_commandLineManager->SetCommandLineFileName(file);
    if (!m_startupReachedProjectStep)
        return true;
    if (!m_currentFile.isEmpty() && m_changed)
    {
        const int answer = Ask(Box::Question | Box::RichText, tr("Open"),
            tr("Current project has been modified and <b>not yet saved</b>. Do you want to overwrite the current "
               "project?"),
            Box::Yes | Box::No, Box::No);
        if (answer != Box::Yes)
            return true;
    }
    (void)LoadProject(m_commandLineManager->GetCommandLineFileName(), true); // reports its own failures
    return true;
}

// --- change tracking ------------------------------------------------------------

void Application::ConnectSignals()
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_project->GetSourceGroupsManager()->GetSourceGroups(
             /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
             /*withGroupsWithoutBalloonData=*/true))
        ConnectSignals(group.data());
}

void Application::ConnectSignals(SourceGroup_Abstract* group)
{
    if (!group || group->GetType() == Trevalo::SourceGroupUndefined)
        return;
    // Unique: a group read again is connected again.
    const auto unique = Qt::UniqueConnection;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        if (auto* array = qobject_cast<MainArrayController*>(group))
        {
            connect(array, &MainArrayController::MuteChanged, this, &Application::RelayAcousticChanged, unique);
            connect(array, &MainArrayController::BeamcraftEnabledChanged, this,
                &Application::UpdateOnBeamcraftEnabledChanged, unique);
            connect(array, &SourceGroup_Abstract::Reset, this, &Application::UpdateOnBeamcraftEnabledChanged, unique);
        }
        connect(group, &SourceGroup_Abstract::AcousticChanged, this, &Application::RelayAcousticChanged, unique);
        break;
    case Trevalo::SourceGroupPointSource:
        if (auto* points = qobject_cast<PointSourceGroup*>(group))
            connect(points, &PointSourceGroup::MuteStateChanged, this, &Application::RelayAcousticChanged, unique);
        connect(group, &SourceGroup_Abstract::AcousticChanged, this, &Application::RelayAcousticChanged, unique);
        break;
    case Trevalo::SourceGroupSubArray:
        if (auto* subs = qobject_cast<SubArray*>(group))
            connect(subs, &SubArray::MuteChanged, this, &Application::RelayAcousticChanged, unique);
        connect(group, &SourceGroup_Abstract::AcousticChanged, this, &Application::RelayAcousticChanged, unique);
        break;
    default:
        break;
    }
    connect(group, &SourceGroup_Abstract::Modified, this, &Application::OnGroupModified, unique);
    connect(group, &SourceGroup_Abstract::PossibleAmplifierTypesChanged, this,
        &Application::RelayPossibleAmplifierTypesChanged, unique);
}

void Application::OnGroupModified()
{
    // A group that has left the project (cleared with it, or removed, and
    // still held elsewhere) may finish a pending recalculation later: that
    // is no change of the project in memory.
    const QObject* group = sender();
    if (!group || IsGroupOfTheProject(group))
        SetChanged(true);
}

bool Application::IsGroupOfTheProject(const QObject* group) const
{
    const SourceGroupsManager* manager = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!manager)
        return false;
    for (const QSharedPointer<SourceGroup_Abstract>& member :
        manager->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
            /*withSubArrays=*/true, /*withUnusedChannels=*/true, /*withGroupsWithoutBalloonData=*/true))
    {
        if (member.data() == group)
            return true;
        // The partner of a pair stands in no list of its own.
        if (const auto array = member.objectCast<MainArrayController>(); array && array->GetNext().data() == group)
            return true;
    }
    return false;
}

void Application::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& group)
{
    ConnectSignals(group.data());
    UpdateOnBeamcraftEnabledChanged();
    SetChanged(true);
}

void Application::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>&)
{
    UpdateOnBeamcraftEnabledChanged();
    Tell(&ApplicationSignals::PossibleAmplifierTypesChanged, &Application::PossibleAmplifierTypesChanged);
    SetChanged(true);
}

void Application::UpdateOnBeamcraftEnabledChanged()
{
    if (m_project->GetSourceGroupsManager()->IsAnyBeamcraftEnabled())
        m_project->GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(true);
    if (m_mainWindow)
        Window()->UpdateOnBeamcraftEnabledChanged();
}

void Application::OnVenueManagerRoomSettingsChanged()
{
    SetChanged(true);
    m_roomSettingsChangedPending = true;
}

// --- lock and external changes -------------------------------------------------

Locker::FileLockErrors Application::LockProjectFile(bool lock, const QString& path)
{
    if (!m_projectFileLocker)
        return Locker::FileMissing;
    if (!path.isEmpty() && path != m_projectFileLocker->GetFilePath())
        m_projectFileLocker->SetFilePath(path);
    else if (!path.isEmpty())
        m_projectFileLocker->RestartFileWatcher();
    if (lock)
        return m_projectFileLocker->Lock();
    m_projectFileLocker->Unlock();
    return Locker::NoError;
}

void Application::NotifyFailedFileLock(const QString& path, Locker::FileLockErrors errors)
{
    if (!errors.testFlag(Locker::HeldByOtherApplication) || errors.testFlag(Locker::LockFileUnavailable))
        return;
    QString holder;
    if (m_projectFileLocker)
        m_projectFileLocker->GetLockInfo(holder);
    qWarning("The project file %s is held by %s", qPrintable(path), qPrintable(holder));
    // The holder is what the lock file says, written by whoever made it.
    const int answer = Ask(Box::Warning | Box::RichText, tr("Opening file as read-only"),
        tr("<p>The project file %1 is currently open in %2.</p><p>You will not be able to save any changes you make "
           "while working on the project.</p> <p>Choose '%3' to continue opening the file without being able to save "
           "any changes or choose '%4' to create a copy of the file to work on.</p>")
            .arg(ShownText::Line(path, ShownText::NoteLength).toHtmlEscaped(),
                ShownText::Line(holder.isEmpty() ? tr("another application") : holder).toHtmlEscaped(),

                tr("Open"), tr("Save as...")),
        Box::Open | Box::SaveAs, Box::Open);
    if (answer == Box::SaveAs)
    {
        m_projectFileWatcher->RemovePath(path);
        (void)LockProjectFile(false, QString()); // unlocking always succeeds
        if (m_mainWindow)
            (void)Window()->SaveAs(); // a cancelled Save As keeps the read-only project open
    }
}

void Application::OnLockStateChanged(Locker::FileLockState state)
{
    m_projectFileLockState = state;
    UpdateMainWindowTitle();
}

void Application::OnExternalProjectFileChangeDetected(
    const QString& path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges change)
{
    if (path != m_currentFile || IsChangeToIgnore(change))
        return;
    if (change.testFlag(kelvon::CoreLib::FileSystemWatcher::Modified))
    {
        if (!m_changeDialogOpen)
            HandleCurrentProjectFileChanged();
    }
    else if (change.testFlag(kelvon::CoreLib::FileSystemWatcher::Removed))
    {
        HandleCurrentProjectFileLost(path);
    }
    else if (change.testFlag(kelvon::CoreLib::FileSystemWatcher::Refused) && m_projectFileWatcher)
    {
        HandleCurrentProjectFileLost(path, m_projectFileWatcher->GetRefusal(path));
    }
}

void Application::HandleCurrentProjectFileLost(const QString& path, const QString& refusal)
{
    // Never recreated behind the user's back: the user decides, and a save
    // that fails is shown.
    if (m_changeDialogOpen)
        return;
    m_changeDialogOpen = true;
    const QString name = QFileInfo(path).fileName();
    const QString what = refusal.isEmpty()
        ? tr("The project file \"%1\" was deleted or moved by another program.").arg(name)
        : tr("The project file \"%1\" was replaced by another program with a file this program does not read:\n%2")
              .arg(name, refusal);
    const int answer =
        Ask(Box::Warning, refusal.isEmpty() ? tr("Project file is missing") : tr("Project file is no longer read"),
            what + QStringLiteral("\n\n") + tr("Choose 'Save' to write the project opened in Trevalo to it again."),
            Box::Save | Box::Cancel, Box::Cancel);
    m_changeDialogOpen = false;
    if (answer != Box::Save)
    {
        SetChanged(true);
        return;
    }
    const Trevalo::ReturnData saved = SaveProject(path);
    if (saved.IsError() && saved.code != Trevalo::ReturnCancelled)
        Ask(Box::Critical, tr("Error"), tr("Failed to save project.\n\n%1").arg(saved.message), Box::Ok, Box::Ok);
}

void Application::HandleCurrentProjectFileChanged()
{
    if (m_changeDialogOpen)
        return;
    for (;;)
    {
        m_changeDialogOpen = true;
        const int answer = ShowProjectFileHasBeenModifiedDialog();
        m_changeDialogOpen = false;
        if (answer == Box::CustomButtonResult)
        {
            if (m_mainWindow && Window()->SaveAs())
                return;
        }
        else if (answer == Box::Open)
        {
            if (ReloadCurrentProjectWithDialog())
                return;
        }
        else if (answer == Box::Close)
        {
            // The way out when neither a copy nor a reload succeeds: the
            // project is closed without saving.
            CloseProject();
            (void)NewProject(); // reports its own failures
            return;
        }
        // In the non-interactive mode nobody can answer: the file stays as
        // it is on disk and the project in memory is left untouched.
        if (IsNonInteractive())
            return;
    }
}

int Application::ShowProjectFileHasBeenModifiedDialog()
{
    QStringList saveAs = {QStringLiteral("Save as...")};
    int chosen = -1;
    return Ask(Box::Warning, tr("Project file has been changed"),
        tr("The project file \"%1\" was changed in another program.\n\nChoose 'Open' to open the latest file "
           "version.\nChoose 'Save as...' to save the file version currently opened in Trevalo.\nChoose 'Close' to "
           "close the project without saving.")
            .arg(QFileInfo(m_currentFile).fileName()),
        Box::Open | Box::Close, Box::Open, &saveAs, &chosen);
}

bool Application::ReloadCurrentProjectWithDialog()
{
    if (m_changed)
    {
        const int answer = Ask(Box::Warning, tr("Discard changes"),
            tr("You are about to discard your local changes.\nDo you want to proceed?"), Box::Yes | Box::No, Box::No);
        if (answer != Box::Yes)
            return false;
    }
    if (!m_currentFile.isEmpty())
    {
        const QString file = m_currentFile;
        return !LoadProject(file, false).IsError();
    }
    return true;
}

// --- recent projects ----------------------------------------------------------

void Application::AddRecentFile(const QString& path)
{
    m_recentFiles.Add(path);
    if (m_recentFilesWatcher)
    {
        m_recentFilesWatcher->Clear();
        for (const QString& file : m_recentFiles.GetFiles())
            m_recentFilesWatcher->AddPath(file);
    }
    RefreshMainWindowRecentFiles();
}

void Application::CleanUpRecentFilesList(bool updateMainWindow)
{
    if (m_recentFiles.CleanUp() && updateMainWindow)
        RefreshMainWindowRecentFiles();
}

void Application::WriteRecentFileListToSettings() const
{
    m_recentFiles.WriteToSettings();
}

QStringList Application::GetRecentFiles() const
{
    return m_recentFiles.GetFiles();
}

int Application::GetMaxRecentFiles() const
{
    return RecentProjectsList::MaxRecentFiles;
}

void Application::OnExternalRecentFileChangeDetected(
    const QString& path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges change)
{
    if (!m_mainWindow || IsChangeToIgnore(change)
        || !change.testFlag(kelvon::CoreLib::FileSystemWatcher::LastModifiedChanged))
        return;
    Window()->UpdateRecentFile(path);
}

// --- validation report --------------------------------------------------------

Trevalo::ReturnData Application::ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool offerRepair)
{
    Trevalo::ReturnData result;
    UnsetWaitCursor();
    for (int i = 0; i < findings.size(); ++i)
    {
        const Trevalo::ReturnData& finding = findings.at(i);
        const int further = findings.size() - i - 1;
        if (finding.code == Trevalo::ReturnValidationFindings)
        {
            if (!AskToGoOnAfterNetworkFinding(finding, further))
                return Trevalo::ReturnData(Trevalo::ReturnCancelled, QString());
            continue;
        }
        // The repair this kind of finding can be given, when allowed.
        QString text = finding.message;
        const QString repair = offerRepair ? RepairOffered(finding, text) : QString();
        int buttons = Box::Cancel;
        if (further > 0)
        {
            text += tr("\n\nFound %1 further issue(s) within the current configuration. Click 'Ignore' to see the "
                       "next issue(s) or 'Cancel' to cancel.")
                        .arg(further);
            buttons |= Box::Ignore;
        }
        QStringList customTexts;
        if (!repair.isEmpty())
            customTexts.append(repair);
        int chosenCustom = -1;
        const int answer = Ask(Box::Warning, tr("Validation"), text, buttons, Box::Cancel,
            customTexts.isEmpty() ? nullptr : &customTexts, &chosenCustom);
        if (answer == Box::CustomButtonResult && chosenCustom == 0)
        {
            if (finding.code == Trevalo::ReturnCabinetsNotLinkable)
                LinkCabinets();
            const Trevalo::ReturnData configured = ConfigureDevices(/*consecutive=*/true);
            // The save goes ahead (nothing in the file gets worse), but what
            // could not be configured is said, never passed off as repaired.
            if (configured.IsError())
                Ask(Box::Warning, tr("Validation"), configured.message, Box::Ok, Box::Ok);
            result.code = Trevalo::ReturnSuccess;
            return result;
        }
        result.code = Trevalo::ReturnCancelled;
        if (answer == Box::Cancel)
            return result;
    }
    return result;
}

bool Application::AskToGoOnAfterNetworkFinding(const Trevalo::ReturnData& finding, int further)
{
    QString text = tr("%1\n\nPlease check the audio network configuration.").arg(finding.message);
    const QString note = tr("\n\nNote:\nThe Audio network devices table provides further information and options.");
    int buttons = Box::Ok;
    if (further > 0)
    {
        text += tr("\n\nFound %1 further issue(s) within the current configuration. Click 'Ok' to see the next "
                   "issue(s) or 'Cancel' to cancel.")
                    .arg(further)
            + note;
        buttons |= Box::Cancel;
    }
    else
    {
        text += note;
    }
    return Ask(Box::Warning, tr("Audio network validation"), text, buttons, Box::Ok) != Box::Cancel;
}

QString Application::RepairOffered(const Trevalo::ReturnData& finding, QString& text)
{
    if (finding.code == Trevalo::ReturnInvalidRemoteId)
    {
        text = tr("%1\n\nClick 'Apply IDs and save' to automatically configure your devices\nincluding IDs with "
                  "default values and then save the project.")
                   .arg(finding.message);
        return tr("Apply IDs and save");
    }
    if (finding.code == Trevalo::ReturnCabinetsNotLinkable)
    {
        text = tr("%1\n\nClick 'Link all cabinets, apply IDs and save' to automatically link your cabinets and "
                  "configure your amplifiers including IDs with default values and then save the project.")
                   .arg(finding.message);
        return tr("Link all cabinets, apply IDs and save");
    }
    if (finding.code == Trevalo::ReturnIdsNotConfigured)
    {
        text = tr("%1\n\nClick 'Apply IDs and save' to automatically configure your amplifiers\nincluding IDs "
                  "with default values and then save the project.")
                   .arg(finding.message);
        return tr("Apply IDs and save");
    }
    return QString();
}

// --- command line -------------------------------------------------------------

void Application::UpdateProjects()
{
    if (!m_commandLineManager->IsUpdateProjectsActive())
        return;
    const QString title = tr("Trevalo - Update projects");
    bool allUpdated = true;
    QDirIterator files(m_commandLineManager->GetUpdateProjectsDirectory(),
        {ProjectFileKinds::Pattern(FileKind::OlderProject), ProjectFileKinds::Pattern(FileKind::Project)}, QDir::Files,
        QDirIterator::Subdirectories);
    QStringList paths;
    while (files.hasNext())
        paths.append(files.next());
    for (const QString& path : paths)
    {
        if (!UpdateProject(path, title))
            allUpdated = false;
    }
    if (allUpdated)
    {
        Ask(Box::Information, title, tr("All files updated to the current file version."), Box::Ok, Box::No);
    }
    else
    {
        Ask(Box::Critical, title, tr("Not all files could be updated to the current file version."), Box::Ok, Box::No);
        m_ciReturnValue = -1;
    }
}

bool Application::UpdateProject(const QString& path, const QString& title)
{
    // A file whose original could not be kept is left as it is.
    if (ProjectFileKinds::KindOf(path) == FileKind::Project)
    {
        QString backup;
        const Trevalo::ReturnData copied = ProjectBackup::Create(path, &backup);
        if (copied.IsError())
        {
            qWarning("Update projects: no backup of %s: %s", qPrintable(path), qPrintable(copied.message));
            Ask(Box::Critical, title, tr("Failed to back up project '%1'.\n\n%2").arg(path, copied.message), Box::Ok,
                Box::No);
            return false;
        }
        qInfo("Update projects: %s kept as %s", qPrintable(path), qPrintable(backup));
    }
    const Trevalo::ReturnData opened = LoadProject(path, false);
    if (opened.IsError())
    {
        qWarning("Update projects: failed to open %s: %s", qPrintable(path), qPrintable(opened.message));
        Ask(Box::Critical, title, tr("Failed to open project '%1'.\n\n%2").arg(path, opened.message), Box::Ok, Box::No);
        return false;
    }
    const Trevalo::ReturnData saved = SaveProject(path);
    if (saved.IsError())
    {
        qWarning("Update projects: failed to save %s: %s", qPrintable(path), qPrintable(saved.message));
        Ask(Box::Critical, title, tr("Failed to save project '%1'.\n\n%2").arg(path, saved.message), Box::Ok, Box::No);
        return false;
    }
    qInfo("Update projects: %s updated", qPrintable(path));
    return true;
}

void Application::OpenCommandLineProject()
{
    if (m_commandLineManager->GetCommandLineNewProject())
    {
        // With a user, the window starts it and asks for the project's
        // name; without one nothing is asked.
        if (MainWindow_Interface* window = IsNonInteractive() ? nullptr : Window())
            window->NewProject(/*askToSave=*/false);
        else
            (void)NewProject(); // reports its own failures
        return;
    }
    // A name relative to the working folder would name another file in the
    // recent list at the next start elsewhere.
    const QString given = m_commandLineManager->GetCommandLineFileName();
    const QString fileName = given.isEmpty() ? QString() : QFileInfo(given).absoluteFilePath();
    if (!fileName.isEmpty())
    {
        Trevalo::ReturnData result = LoadProject(fileName, true);
        if (!result.IsError() && m_commandLineManager->IsUpdateProjectActive())
        {
            result = SaveProject(fileName);
            if (result.IsError())
                Ask(Box::Critical, tr("Trevalo - Error"), tr("Failed to save project.\n\n%1").arg(result.message),
                    Box::Ok, Box::No);
            else
                Ask(Box::Information, tr("Trevalo"), tr("File successfully updated."), Box::Ok, Box::No);
        }
        Logging::LogDebug(QStringLiteral("Command-line project %1: code %2 %3")
                              .arg(fileName, QString::number(result.code), result.message),
            __FILE__, __LINE__);
        // A batch failure elsewhere is never cleared by a good project.
        if (result.IsError())
            m_ciReturnValue = -1;
    }
    SetChanged(false);
    if (fileName.isEmpty())
    {
        processEvents(QEventLoop::ExcludeUserInputEvents);
        processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
