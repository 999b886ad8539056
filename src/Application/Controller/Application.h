#pragma once

#include "Application/Controller/RecentProjectsList.h"
#include "SplMapping/Controller/SplCalculationEntry.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectFileKind.h"
#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Utility/Controller/FileSystemWatcher.h"
#include "platform/ProjectFileLocker.h"
#include "Utility/Data/ThreadSync.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

#include <memory>
#include <utility>

class ApplicationUi_Interface;
class HelpContentManager_Abstract;
class MainWindow_Interface;
class QSplashScreen;
class SplashScreen_Interface;

namespace WebUpdateNamespace
{
class WebUpdate;
}
class Plane;

namespace CsvHandler
{
enum CsvExportType : int;
}
class SourceGroup_Abstract;

namespace kelvon
{
namespace CoreLib
{
class SqliteFileSystemWatcher;
}
} // namespace kelvon

// The one application object of the process: the QApplication and, at the
// same time, the service interface that every model object receives. Its
// constructor is the program's start-up (preferences, log, command line,
// remote-driver database, watchers, locker, project, settings, style,
// plug-ins, main window, command-line project) and its destructor the
// shutdown. It owns the one project for its whole life: opening, creating
// and closing a project clear that object and fill it again.
//
// GUI thread, except the SPL entry and IsHidden, which the render threads
// call (see SplCalculationEntry).
class Application : public QApplication,
                    public Application_Interface,
                    public ApplicationExtended_Interface,
                    public ShellServices_Interface
{
    Q_OBJECT
    Q_INTERFACES(Application_Interface ApplicationExtended_Interface)

public:
    // The file beside the executable and the connection its readers use.
    static const char* const RemoteDriverDatabaseFileName;
    static const char* const RemoteDriverDatabaseConnectionName;

    Application(int& argc, char** argv);
    ~Application() override;

    // --- the plug-ins' operations, in their order ------------------------
    int GetMainArrayCount() const override;
    QObject* GetMainArray(int index) const override;
    QSharedPointer<QObject> GetSubArray(int index) const override;
    bool GetTraceLoadLimits() const override;
    QString GetCurrentFile() const override;
    int GetPointSourceGroupCount() const override;
    QObject* GetPointSourceGroup(int index) const override;
    int GetAdditionalAmplifierGroupCount() const override;
    QObject* GetAdditionalAmplifierGroup(int index) const override;
    int GetPartCount(const QString& partNumber) const override;

    // --- the service interface, in the order of its slots ----------------
    Preferences* GetPreferences() const override;
    void SetWaitCursor() override;
    // The application name; withoutStatus cuts an "Alpha"/"Beta" build's
    // name to the bare name.
    QString AppDisplayName(bool withoutStatus) const override;
    bool IsAppInitOk() const;
    // The event loop, once the start-up has ended: its result, or 0 without
    // entering it when the main window was closed during the start-up (a
    // quit asked in a turn of the start-up's read), whose close no loop
    // would hear.
    int Run();
    // The main window's close was accepted: the program ends, from the
    // event loop or, during the start-up, once the start-up returns.
    void OnMainWindowClosed();
    bool IsQuitAsked() const { return m_quitAsked; }
    void UnsetWaitCursor() override;
    // Opens a document with the desktop's handler for PDF files, but only
    // one that the application ships (see IsShippedPdf); others are
    // refused and logged.
    void ShowPdf(const QString& path);
    // Asks once per user; the non-interactive mode counts as accepted
    // (logged) without storing it.
    bool checkAcceptLicenseAgreement();
    QString GetEulaHtmlFilePathName() const;
    QString GetEulaPdfFilePathName() const;
    bool checkAcceptVenueDatabaseLicenseAgreement();
    QString GetVenueDatabaseEulaHtmlFilePathName() const;
    QString GetVenueDatabaseEulaPdfFilePathName() const;
    void WebSearchAll() override;
    // Null before its start-up step (and after an early end of start-up).
    WebUpdateNamespace::WebUpdate* GetWebUpdate() const;
    // Empties the project and unlocks its file.
    void Clear();
    // Whether the copy of the project an open replaced still waits for its
    // release in a later turn.
    bool HoldsAKeptCopy() const;
    // Reads a copy of the source (a 3D-plot memory) into the project; the
    // current file stays current and locked, the project counts as changed.
    void SetProject(Project_Interface* source);
    Project_Interface* GetProject() const override;
    ApplicationSignals* GetSignals() const override;
    bool GetChanged() const override;
    quint64 GetEditCount() const override;
    void SetCurrentFile(const QString& path);
    kelvon::FileHandling::ProjectFileLocker::FileLockState GetProjectFileLockState() const;
    // "Default/default.kvpr" beside the executable's folder.
    QString GetDefaultProject() const;
    QString GetHelpDocsPath() const;
    // The technical-information PDF of the documents folder.
    QString GetTechInfoFilePath() const;
    // Gives the help content manager the manual of the documents folder.
    void InitHelpContentManager();
    // An empty page is the manual's default page, one beginning with "/"
    // lies below the manual's base address, any other is a full address.
    void ShowHelp(const QString& page) override;
    HelpContentManager_Abstract* GetHelpContentManager() const;
    Trevalo::ReturnData ShowTI() override;
    bool LoadExampleProject(const QString& path);
    Trevalo::ReturnData LoadProject(const QString& path, bool addToRecentFiles);
    // An empty path saves to the current file.
    Trevalo::ReturnData SaveProject(const QString& path);
    // An SQLite project of the kind its open told.
    Trevalo::ReturnData ReadProjectFile(const QString& path, ProjectFileKind kind, bool lock);
    Trevalo::ReturnData ReadProjectFileXml(const QString& path);
    Trevalo::ReturnData WriteProjectFile(const QString& path);
    // The venue of a venue file into the project; rememberFolder keeps its
    // folder for the next venue dialog, whatever the outcome. A failure
    // says why in its message, for the user.
    Trevalo::ReturnData ImportVenue(const QString& path, bool rememberFolder);
    bool ExportVenue(const QString& path);
    Trevalo::ReturnData ExportPartsListToCsv(const QString& path, CsvHandler::CsvExportType type);
    Trevalo::ReturnData NewProject();
    void CloseProject();
    bool CurrentLoadedFileIsOlderTrevaloVersion() const;
    void SetCurrentLoadedFileIsOlderTrevaloVersion(bool older) override;
    // Yes, No or Cancel.
    int askUserSaveChanges(const QString& title);
    // Lets the focused control take the edit it holds until it loses the
    // focus.
    void TakeFocusedEdit();
    void ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4, bool flag,
        const QString& layer) override;
    bool IsRoomSettingsValid() const override;
    int GetSubArrayCount() const;
    QWidget* GetMainWidget() const override;
    QWidget* GetMainWindow() const override;
    double CalculateAirAbsorption(double frequency) const override;
    Point GetArrivalTimesTestPoint() const override;
    void SetArrivalTimesTestPoint(const Point& point) override;
    VenueGeometryQueries::Hit GetNearestIntersection(const Point& point, bool addListenerHeight) const;
    VenueGeometryQueries::Hit GetNearestIntersection(const Point& point, bool downwards, bool addListenerHeight) const;
    void SetPhaseResponseTestPoint(const Point& point) override;
    void SetAudioNetworkingWarningState(bool warning) override;
    bool IsAudioNetworkingWarningState() const { return m_audioNetworkingWarning; }
    double CalculateSpl(const Point& point, double frequency, bool complexSummation) const override;
    void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool complexSummation, double* levels) const override;
    double CalculateSinglebandSpl(const Point& point, double frequency, bool complexSummation) const;
    Complex CalculateBroadbandSpl(const Point& point, double code, int weighting, bool includeMuted) const;
    Point CalculateIntersection(
        const Point& origin, const Point& direction, bool raised, bool floor, bool includeTransparent) const;
    bool IsHidden(const Point& listeningPoint, const Point& sourcePoint) const override;
    void HidePaths(const Point* listeningPoints, int listeningStride, const Point* sourcePoints, int sourceStride,
        int count, bool* hidden) const override;
    void UpdateProgressMessage(const QString& message) override;
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) override;
    void SetProgressCancellable(bool cancellable) override;
    bool IsProgressCancelled() const override;
    bool IsForcedSaveAs() const;
    void SetForcedSaveAs(bool forced);
    QStringList GetPartNumbers(Trevalo::PartType type) const;
    QString GetPartName(const QString& partNumber) const override;
    Trevalo::ReturnData ConfigureDevices(bool consecutive) override;
    void LinkCabinets() override;
    QList<QList<Point>> GetAimingSections(const Plane& aimingPlane) const;
    QList<Point> GetRoomVertices() const;
    QRectF GetVenueBoundingRectY() const;
    QRectF GetVenueBoundingRectZ() const;
    bool GetRoomSettingsChangedPending() const;
    void ClearRoomSettingsChangedPending();
    OperatingState GetOperatingState() const override;
    OperatingState SetOperatingState(OperatingState state) override;
    ViewType GetSelectedView() const override;
    void SetSelectedView(ViewType view);
    int GetMaxRecentFiles() const;
    void CleanUpRecentFilesList(bool updateMainWindow);
    QStringList GetRecentFiles() const;
    Trevalo::ReturnData ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool offerRepair) override;
    bool IsFirstSave() const;
    bool IsHintMsgEmptyProjToBeShown() const override;
    void SetHintMsgEmptyProjToBeShown(bool shown) override;
    QString GetOsProvidedUserName() const;
    QSharedPointer<CommandLineManager> GetCommandLineManager() const override;
    int GetCIReturnValue() const;
    void TraceCurrentSource() override;
    Point ClipPointToBounds(const Point& point, double margin) const override;
    void SetChanged(bool changed) override;
    void EmitAudioNetworkDevicesTabSelected(bool selected) override;
    ShellServices_Interface* GetShellServices() override;

    // --- the seams of the core library (no widgets there) ----------------
    int ShowMessageBox(
        MessageBoxIcon icon, const QString& title, const QString& text, int buttons, int defaultButton) override;
    int ShowMessageBoxWithButtons(MessageBoxIcon icon, const QString& title, const QString& text, int buttons,
        int defaultButton, const QStringList& customTexts, int* customIndex,
        const QList<int>& customRoles = {}) override;
    Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) override;
    // Asks for a protected project's password where no main window asks:
    // false when the user cancels.
    static bool AskPassword(QString* password);
    int RunTiltmarkDialog() override;
    int RunDialog(QDialog* dialog) override;
    QString GetSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString GetOpenFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QStringList GetOpenFileNames(const QString& title, const QString& startFolder, const QString& filter) override;
    SharedLock* GetCalculationLock() const override;

    // --- start-up pieces --------------------------------------------------
    // The remote-driver database beside the executable under its named
    // connection: -17 missing, -18 not openable, -19 not readable (an
    // encrypted file, which no driver of this build reads).
    Trevalo::ReturnData OpenRemoteDriverDatabase();
    // True when the file does not start with "SQLite format 3".
    static bool IsDatabaseEncrypted(const QString& path);
    // True for an existing file inside folder (after resolving links and
    // "..") whose content starts with "%PDF-".
    static bool IsShippedPdf(const QString& path, const QString& folder);
    // Re-saves every project below the "-updateProjects=" folder, a backup
    // of its own of each kvpr file first (ProjectBackup); a file whose
    // backup fails is not saved and counts as failed.
    void UpdateProjects();
    // Opens (and with "-updateProject" re-saves) the command-line project.
    void OpenCommandLineProject();

    // --- lock and external changes ---------------------------------------
    kelvon::FileHandling::ProjectFileLocker::FileLockErrors LockProjectFile(bool lock, const QString& path);
    void NotifyFailedFileLock(const QString& path, kelvon::FileHandling::ProjectFileLocker::FileLockErrors errors);
    void AddRecentFile(const QString& path);
    void WriteRecentFileListToSettings() const;

    // The start-up steps in the order they ran, as logged.
    QStringList GetStartupSteps() const;
    // The splash screen while start-up shows it, else null.
    QSplashScreen* GetSplashScreen() const;
    // The splash bar's value for the plug-ins' loading progress: they fill
    // it from 0 to 40 (percent, truncated).
    static int SplashProgressOfPluginLoading(int percent);

public slots:
    // The preferences' requests around a look switch: true sets the wait
    // cursor (handling what is pending but input), false restores it; the
    // day or night style sheet is applied anew. Between the two no event
    // is handled, also not by a wait cursor that a view sets meanwhile:
    // input waits for the switch's end and is then handled once, in its
    // order.
    void OnWaitCursorNeeded(bool on);
    void OnStyleSheetApplianceNeeded();
    // A help link of a message box.
    void OnHelpRequested(const QString& page);
    // Release notes the update checker downloaded; only a PDF of its
    // download folder opens (nothing opens in the non-interactive mode).
    Trevalo::ReturnData OnShowAppRelNotesPdf(const QString& path);
    // The update checker's outcomes, in the program's message box.
    void OnWebSearchError(const QString& text);
    void OnAppNewVersionAvailable(bool available);

    // Each of these is emitted through GetSignals() first, where the model
    // and the views hear it, then here, for a caller that holds the
    // application itself.
signals:
    void AudioNetworkingWarningStateChanged(bool warning);
    void AboutToReset();
    void ApplicationReset();
    void Changed(bool changed);
    void SelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void HintMsgEmptyProjToBeShownChanged(bool shown);
    void AcousticChanged();
    void ArrivalTimesTestpointChanged();
    void RoomSettingsAboutToBeChanged();
    void RoomSettingsChanged();
    void VenueReset();
    void PartListChanged();
    void PossibleAmplifierTypesChanged();
    void AudioNetworkDevicesTabSelected(bool selected);
    // At the start of a save: a view that holds an edit the model has not
    // taken yet (a new entry not stored) takes it now; one that cannot
    // (a name refused, a replacement declined) sets *taken to false and
    // the save does not go on.
    void TakingPendingEdits(bool* taken);

protected:
    bool event(QEvent* event) override;
    // Delivers the event with the data-arrival scopes lifted (see
    // Trevalo::DataArrivalScope::Lifted).
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Emits heard through GetSignals(), then the application's own signal.
    template <typename... Args, typename... Values>
    void Tell(void (ApplicationSignals::*heard)(Args...), void (Application::*own)(Args...), Values&&... values)
    {
        (m_signals.*heard)(values...);
        (this->*own)(std::forward<Values>(values)...);
    }
    // Tell for a model's signal connected here.
    void RelayApplicationReset();
    // A file read tells of its content once the read has ended: the
    // project says it is loaded while the read goes on and before its
    // groups are connected here, and a view shown meanwhile (the progress
    // window lets it paint) would calculate from that state and hear of
    // nothing that follows. Nested reads tell once, at the outermost end.
    void HoldResetsDuringRead();
    void ReleaseResetsHeldDuringRead();
    void RelayVenueReset();
    void RelayRoomSettingsAboutToBeChanged();
    void RelayRoomSettingsChanged();
    void RelayAcousticChanged();
    void RelayPossibleAmplifierTypesChanged();
    // Empties the project (with the reset signals) and leaves its file as it is.
    void ClearProject();
    // The open project as a failed open gives it back: its content, file,
    // lock and flags.
    struct KeptProject;
    std::unique_ptr<KeptProject> KeepProject();
    // Lets go of the copy an open kept, in a later turn: the release of a
    // large project is work like its read.
    void ReleaseKeptLater(std::unique_ptr<KeptProject> kept);
    void ReleaseKeptInATurn(const std::weak_ptr<KeptProject>& released);
    // Lets go of a copy left for a later turn, at once.
    void ReleaseKept();
    // While one lives, SetChanged(true) marks nothing: what the program does
    // to a project that is not the user's edit (the copy kept for an open,
    // its release, the clearing before a read) goes through the same
    // relays as an edit, and would mark the title of the project open.
    class NoEditScope
    {
    public:
        explicit NoEditScope(Application& application) : m_application(application) { ++m_application.m_noEditDepth; }
        ~NoEditScope() { --m_application.m_noEditDepth; }
        NoEditScope(const NoEditScope&) = delete;
        NoEditScope& operator=(const NoEditScope&) = delete;

    private:
        Application& m_application;
    };
    void RestoreProject(KeptProject& kept);
    // One file of UpdateProjects kept aside (a project of this version),
    // opened and saved; false, told in a box, when any step failed.
    bool UpdateProject(const QString& path, const QString& title);
    // The parts of ShowValidationError: the box of a finding of the audio
    // network (false for its Cancel); the repair a finding can be given,
    // empty for none, with text the box's then.
    bool AskToGoOnAfterNetworkFinding(const Trevalo::ReturnData& finding, int further);
    QString RepairOffered(const Trevalo::ReturnData& finding, QString& text);
    // The parts of LoadProject: the read of the file in its form over the
    // cleared project; the question whether to go on with a file whose
    // conflicts the read resolved (No makes it a Cancel); the project kept
    // put back after a failure, told by a box; the open completed.
    Trevalo::ReturnData ReadOpenedFile(const QString& path, ProjectFileKind kind);
    void AskToGoOnWithResolvedConflicts(const QString& path, Trevalo::ReturnData& result);
    void PutBackAfterFailedOpen(
        const QString& path, const Trevalo::ReturnData& result, std::unique_ptr<KeptProject> kept, bool readCancelled);
    void FinishOpen(const QString& path, const Trevalo::ReturnData& result, std::unique_ptr<KeptProject> kept,
        bool addToRecentFiles);
    // The start, in its order: the preferences and the types that cross
    // threads, the names that the settings and the log derive from, the
    // settings and the command line, the splash screen, the remote-driver
    // database, the services and the first project, the user's settings,
    // the style, the plug-ins, the window, the licence question and the
    // start project. A step that fails ends the start there.
    void Startup(int& argc, char** argv);
    void StartPreferencesAndTypes();
    void StartNamesAndLog();
    void StartSettings(int& argc, char** argv);
    void ShowStartSplash();
    bool OpenStartDatabase();
    void StartServicesAndProject();
    void ReadStartUserSettings();
    void ApplyStartStyle();
    void LoadStartPlugins();
    void ShowStartWindow();
    // False when a quit was asked during it, which ends the start.
    bool OpenStartProject();
    void OpenLastOrNewProject();
    void StartupStep(const QString& step);
    // Only a run with a display and a user shows the splash screen.
    bool IsSplashScreenWanted() const;
    void ShowSplashMessage(const QString& message, int progress);
    void HideSplashScreen();
    bool CheckOpenGLCompatibilityWithDialog();
    void ConnectProjectSignals();
    void CreateWebUpdate();
    void ConnectSignals();
    void ConnectSignals(SourceGroup_Abstract* group);
    void OnGroupModified();
    // The group is one of the project's, or the partner of one.
    bool IsGroupOfTheProject(const QObject* group) const;
    void OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void UpdateOnBeamcraftEnabledChanged();
    // Project settings the toolbar shows.
    void OnMurmoraAvailableChanged();
    void OnAirAbsorptionEnabledChanged();
    void OnAirAbsorptionSettingsChanged();
    void OnMeasuringUnitsChanged();
    void OnVenueManagerRoomSettingsChanged();
    void OnLockStateChanged(kelvon::FileHandling::ProjectFileLocker::FileLockState state);
    void OnExternalProjectFileChangeDetected(
        const QString& path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges change);
    void OnExternalRecentFileChangeDetected(
        const QString& path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges change);
    // The project's file gone (refusal empty) or replaced by one the reader
    // refuses: the user may write the project to it again.
    void HandleCurrentProjectFileLost(const QString& path, const QString& refusal = QString());
    void HandleCurrentProjectFileChanged();
    int ShowProjectFileHasBeenModifiedDialog();
    bool ReloadCurrentProjectWithDialog();
    bool IsCommandLineUpdateActive() const;
    bool IsNonInteractive() const;
    // The program's message box with the main window as parent; the
    // default button in the non-interactive mode.
    int Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton,
        QStringList* customTexts = nullptr, int* customIndex = nullptr, const QList<int>* customRoles = nullptr);
    void RefreshMainWindowRecentFiles();
    void UpdateMainWindowTitle();
    // The main window and the splash screen as the start-up drives them;
    // null while they do not exist.
    MainWindow_Interface* Window() const;
    SplashScreen_Interface* Splash() const;

    QStringList m_startupSteps;
    bool m_startupReachedProjectStep = false;
    bool m_initOk = false;
    bool m_quitAsked = false;
    // Inside Run's event loop.
    bool m_running = false;
    // The user interface registered before the start-up.
    ApplicationUi_Interface* m_ui = nullptr;
    QPointer<QWidget> m_mainWindow;
    QPointer<QSplashScreen> m_splashScreen;
    HelpContentManager_Abstract* m_helpContentManager = nullptr;
    WebUpdateNamespace::WebUpdate* m_webUpdate = nullptr;
    QString m_currentFile;
    bool m_changed = false;
    quint64 m_editCount = 0;
    // Open NoEditScopes.
    int m_noEditDepth = 0;
    // Reads under way, and whether the project was reset during them.
    int m_readsHoldingResets = 0;
    bool m_resetHeld = false;
    // The copy an open kept, released in a later turn (shared: its type is
    // complete only where it is made).
    std::shared_ptr<KeptProject> m_keptToRelease;
    bool m_audioNetworkingWarning = false;
    RecentProjectsList m_recentFiles;
    kelvon::CoreLib::SqliteFileSystemWatcher* m_recentFilesWatcher = nullptr;
    mutable SharedLock m_calculationLock;
    mutable ApplicationSignals m_signals;
    SplCalculationEntry m_splEntry{m_calculationLock};
    Point m_arrivalTimesTestPoint;
    bool m_currentLoadedFileIsOlderVersion = false;
    bool m_forcedSaveAs = false;
    bool m_roomSettingsChangedPending = false;
    OperatingState m_operatingState = OperatingStateIdle;
    ViewType m_selectedView = ViewHome;
    QMap<QString, QString> m_partNames;
    Project_Interface* m_project = nullptr;
    kelvon::CoreLib::SqliteFileSystemWatcher* m_projectFileWatcher = nullptr;
    kelvon::FileHandling::ProjectFileLocker* m_projectFileLocker = nullptr;
    kelvon::FileHandling::ProjectFileLocker::FileLockState m_projectFileLockState =
        kelvon::FileHandling::ProjectFileLocker::Unlocked;
    bool m_changeDialogOpen = false;
    bool m_firstSave = false;
    bool m_hintMsgEmptyProjToBeShown = false;
    // Set while a look switch runs: the wait cursor then handles no events.
    bool m_switchingLook = false;
    QSharedPointer<CommandLineManager> m_commandLineManager;
    int m_ciReturnValue = 0;
    Preferences* m_preferences = nullptr;
};

// The one application object while it exists, else null.
extern Application* pApp;
