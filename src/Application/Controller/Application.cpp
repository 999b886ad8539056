/*
 * Starts, serves and ends the whole program. The constructor runs Startup, a fixed chain in which
 * later steps use what earlier ones made, and a failed check or a refusal ends the chain early.
 * Run then enters the event loop, and the destructor takes the objects down in an equally strict
 * order. In between, many methods forward to the project's managers or to the main window and give
 * a neutral answer while these are absent. Signals of the project are passed on through Tell, and
 * non-interactive mode replaces file dialogs, password and licence questions by fixed answers.
 */
#include "Application/Controller/Application.h"
#include "Utility/Data/CalculationPool.h"

#include "Application/Controller/AppUpdateManager.h"

#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/FileDialogs.h"
#include "Application/Controller/HelpContentManager_Abstract.h"
#include "Application/Controller/PdfDocuments.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/RemoteDriverDatabase.h"
#include "Application/Controller/WebUpdate.h"
#include "Beamcraft/Controller/BeamcraftTracing.h"
#include "Common/Controller/DataArrivalScope.h"
#include "Common/Controller/ApplicationUi_Interface.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Registered.h"
#include "Common/Controller/SplashScreen_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Export/Controller/PartListModel.h"
#include "Logging/Controller/Logging.h"
#include "Measuring/Data/MeasurementData.h"
#include "Measuring/Data/Quad.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/RoomExtent.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/DxfWriter.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/Complex.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QPixmap>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSettings>
#include <QSplashScreen>
#include <QSurfaceFormat>

#include <clocale>
#include <cmath>

// Set in StartPreferencesAndTypes and null again near the end of the destructor, after the project
// and its groups are gone.
Application* pApp = nullptr;

const char* const Application::RemoteDriverDatabaseFileName = "KvRemLib.db3";
const char* const Application::RemoteDriverDatabaseConnectionName = Trevalo::RemoteDriverConnectionName;

namespace
{
using Box = Trevalo::MessageBoxValues;

// Two things hang on this text: QSettings finds its storage through the application name, and
// AppDisplayName cuts a status suffix off by this length.
const QString BaseApplicationName = QStringLiteral("Trevalo V10");
const QString HintPartNumber = QStringLiteral("Hint");
// Passed to each count and to the matching indexed getter, so that both see the same list; with
// different flags an index below the count could miss or hit another group.
constexpr bool WithGroupsWithoutBalloonData = true;

// Article numbers of the amplifiers and devices the part list counts.
const QList<QPair<QString, Trevalo::DeviceModel>>& PartTable()
{
    return PartListModel::DeviceParts();
}

// The non-interactive mode checks a document but opens nothing.
PdfDocuments::Opener DocumentOpener(bool nonInteractive)
{
    return nonInteractive ? PdfDocuments::Opener([](const QUrl&) { return true; }) : PdfDocuments::DesktopOpener();
}

// The splash bar's share of the series plug-ins' loading (0 to 40) and of
// building the main window's views (45 to 90), in percent.
constexpr int SplashPluginsShare = 40;
constexpr int SplashMainWindowStart = 45;
constexpr int SplashMainWindowEnd = 90;

// Gives null for an index out of range. The raw pointer does not keep the object alive: it is good
// only while some shared pointer elsewhere holds the group.
template <typename T>
QObject* At(const QList<QSharedPointer<T>>& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index).data() : nullptr;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    Startup(argc, argv);
}

void Application::StartupStep(const QString& step)
{
    // Steps before the log exists are written once it does.
    const bool logging = m_startupSteps.contains(QStringLiteral("logging")) || step == QLatin1String("logging");
    // Appended before the pending list is built, so the step "logging" writes itself too: after
    // "preferences" and then "logging", both lines appear in that order. Later steps write only
    // themselves.
    m_startupSteps.append(step);
    if (!logging)
        return;
    const QStringList pending = step == QLatin1String("logging") ? m_startupSteps : QStringList{step};
    for (const QString& done : pending)
        Logging::LogDebug(QStringLiteral("Start-up: ") + done, __FILE__, __LINE__);
}

QStringList Application::GetStartupSteps() const
{
    return m_startupSteps;
}

// Each early return leaves m_initOk false, and the destructor then skips Clear; the exception is a
// quit asked for during the project step, where OpenStartProject sets the flag itself. The licence
// is asked once the window exists, and no project is opened before it is accepted.
void Application::Startup(int& argc, char** argv)
{
    m_ui = Trevalo::Registered<ApplicationUi_Interface>::Get();
    if (!m_ui)
    {
        qCritical("No user interface is registered: the application object cannot start");
        return;
    }
    StartPreferencesAndTypes();
    StartNamesAndLog();
    StartSettings(argc, argv);
    if (!CheckOpenGLCompatibilityWithDialog())
        return;
    StartupStep(QStringLiteral("OpenGL check"));
    if (IsSplashScreenWanted())
        ShowStartSplash();
    if (!OpenStartDatabase())
        return;
    StartServicesAndProject();
    ReadStartUserSettings();
    ApplyStartStyle();
    LoadStartPlugins();
    ShowStartWindow();

    if (!checkAcceptLicenseAgreement())
        return;
    StartupStep(QStringLiteral("licence agreement"));
    CreateWebUpdate();
    StartupStep(QStringLiteral("update checker"));

    if (!OpenStartProject())
        return;
    if (m_webUpdate && m_webUpdate->webSearchRequired())
    {
        SetWaitCursor();
        m_webUpdate->webSearch(WebUpdateNamespace::WebSearchSilentAtProgramStart);
        UnsetWaitCursor();
        StartupStep(QStringLiteral("update check"));
    }
    m_initOk = true;
    StartupStep(QStringLiteral("done"));
}

void Application::StartPreferencesAndTypes()
{
    m_preferences = new Preferences(this);
    connect(m_preferences, &Preferences::WaitCursorNeeded, this, &Application::OnWaitCursorNeeded);
    connect(m_preferences, &Preferences::StyleSheetApplianceNeeded, this, &Application::OnStyleSheetApplianceNeeded);
    StartupStep(QStringLiteral("preferences"));
    ExampleProjectProvider::SetApplicationDirPath(QCoreApplication::applicationDirPath());
    pApp = this;
    ApplicationInstance::Set(this);
    // Fills the table behind GetPartName. GetPartCount also uses it to tell amplifiers and
    // devices, which it counts from the project's devices, from parts counted in the source
    // groups.
    for (const auto& row : PartTable())
        m_partNames.insert(row.first, Trevalo::DeviceModelToString(row.second));

    // Qt needs a type registered before a queued signal can carry it, so this happens before the
    // project, the locker and the window exist.
    Trevalo::RegisterCommonMetaTypes();
    Point::RegisterMetaTypes();
    Complex::RegisterMetaTypes();
    MeasurementData::RegisterMetaTypes();
    Quad::RegisterMetaTypes();
    StringHelpers::RegisterMetaTypes();
    qRegisterMetaType<QSharedPointer<MainArrayController>>();
    qRegisterMetaType<QSharedPointer<PointSourceGroup>>();
    qRegisterMetaType<QSharedPointer<SourceGroup_Abstract>>();
    qRegisterMetaType<kelvon::FileHandling::ProjectFileLocker::FileLockState>();
}

void Application::StartNamesAndLog()
{
    // Settings and log folders derive from these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvon GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("trevalo.org"));
    QCoreApplication::setApplicationName(BaseApplicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TREVALO_VERSION_STRING));
    Logging::Init();
    StartupStep(QStringLiteral("logging"));
    qInfo("Trevalo %s started", TREVALO_VERSION_STRING);
    m_ui->SetMessageBoxApplicationName(AppDisplayName(false));
    // The handler captures this, so the destructor replaces it with an empty one before the
    // application goes.
    m_ui->SetMessageBoxHelpRequestHandler([this](const QString& page) { OnHelpRequested(page); });
}

void Application::StartSettings(int& argc, char** argv)
{
    // The filler of the project-password digest is a setting; without one
    // the frozen value that every earlier file was written with holds.
    const QString passwordFiller = QSettings().value(QStringLiteral("Project/PasswordFiller")).toString();
    if (!passwordFiller.isEmpty() && !Q5577::DataModel::ProjectInfo::setPasswordFiller(passwordFiller))
        qWarning("The setting Project/PasswordFiller is not used: it must hold 8 printable characters");

    ApplicationDevelopmentStatusController::GetInstance().SetApplicationDevelopmentStatus(
        ApplicationDevelopmentStatusController::StatusFromApplicationName(QCoreApplication::applicationName()));

    // Until this object exists IsNonInteractive answers false, so steps that depend on the mode
    // have to come after it.
    m_commandLineManager = QSharedPointer<CommandLineManager>::create();
    m_commandLineManager->ReadCommandLineParameter(argc, argv, QCoreApplication::arguments());
    StartupStep(QStringLiteral("command line"));
}

void Application::ShowStartSplash()
{
    // No parent: it deletes itself once the main window shows.
    m_splashScreen = m_ui->CreateSplashScreen();
    // The widget made above must also implement SplashScreen_Interface: Splash() casts to it, and
    // the result is used here without a null test.
    Splash()->SetScreen(m_ui->GetLastSessionScreen());
    Splash()->SetLogo(
        QPixmap(QStringLiteral("://kelvon/splashScreen/Resources/splashScreen/kelvonSplashScreenTrevaloArtwork.png")));
    Splash()->SetProgressBarVisible(true);
    // A click would hide it.
    m_splashScreen->setEnabled(false);
    m_splashScreen->show();
    Splash()->ShowMessage(tr("Starting..."), 0);
    StartupStep(QStringLiteral("splash screen"));
}

bool Application::OpenStartDatabase()
{
    const Trevalo::ReturnData database = OpenRemoteDriverDatabase();
    if (database.IsError())
    {
        Logging::LogDebug(database.message, __FILE__, __LINE__);
        Ask(Box::Warning, tr("Trevalo - Error"), database.message, Box::Ok, Box::No);
        return false;
    }
    StartupStep(QStringLiteral("remote-driver database"));
    return true;
}

void Application::StartServicesAndProject()
{
    m_projectFileWatcher =
        new kelvon::CoreLib::SqliteFileSystemWatcher(QStringLiteral("ProjectFilewatcherDatabase"), this);
    m_projectFileWatcher->setObjectName(QStringLiteral("ProjectFilewatcherDatabase"));
    connect(m_projectFileWatcher, &kelvon::CoreLib::FileSystemWatcher::FileChanged, this,
        &Application::OnExternalProjectFileChangeDetected);
    m_recentFilesWatcher =
        new kelvon::CoreLib::SqliteFileSystemWatcher(QStringLiteral("RecentFilewatcherDatabase"), this);
    m_recentFilesWatcher->setObjectName(QStringLiteral("RecentFilewatcherDatabase"));
    connect(m_recentFilesWatcher, &kelvon::CoreLib::FileSystemWatcher::FileChanged, this,
        &Application::OnExternalRecentFileChangeDetected);
    StartupStep(QStringLiteral("file watchers"));

    m_projectFileLocker = new kelvon::FileHandling::ProjectFileLocker();
    connect(m_projectFileLocker, &kelvon::FileHandling::ProjectFileLocker::LockStateChanged, this,
        &Application::OnLockStateChanged);
    StartupStep(QStringLiteral("project-file locker"));

    auto* project = new TrevaloProject(this, this);
    m_project = project;
    // The project is known to the SPL entry and to GetProject before SetupManagers runs, so code
    // called from there already finds it.
    m_splEntry.SetProject(project);
    project->SetupManagers();
    project->SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
    // Connected after the managers are set up, so a Modified signal sent while they are being
    // built does not mark the project as changed.
    ConnectProjectSignals();
    StartupStep(QStringLiteral("project"));

    m_helpContentManager = m_ui->CreateHelpContentManager(this, this);
    StartupStep(QStringLiteral("help content manager"));
}

void Application::ReadStartUserSettings()
{
    // Twice, so that the splash screen paints.
    processEvents(QEventLoop::ExcludeUserInputEvents);
    processEvents(QEventLoop::ExcludeUserInputEvents);
    m_preferences->ReadUserSettings();
    m_recentFiles.ReadFromSettings();
    StartupStep(QStringLiteral("user settings"));

    VenueManager* venue = m_project->GetVenueManager();
    // These two connections are made after the user settings were read, so room changes caused by
    // that read do not come through them.
    connect(venue, &VenueManager::RoomSettingsAboutToBeChanged, this, &Application::RelayRoomSettingsAboutToBeChanged);
    connect(venue, &VenueManager::RoomSettingsChanged, this, &Application::OnVenueManagerRoomSettingsChanged);
    InitHelpContentManager();
}

void Application::ApplyStartStyle()
{
    // After the user settings: the saved day or night mode decides the sheet.
    QApplication::setStyle(m_ui->CreateStyle());
    m_ui->InitStyleResources();
    m_ui->ApplyStyleSheet();
    StartupStep(QStringLiteral("style"));
}

void Application::LoadStartPlugins()
{
    PluginProvider* plugins = PluginProvider::GetInstance();
    // The plug-in provider is shared by the whole process, so the connection is kept and cut right
    // after loading; a later load does not report to the splash screen.
    const QMetaObject::Connection pluginProgress =
        connect(plugins, &PluginProvider::PluginLoadingProgressChanged, this, [this](int percent) {
            ShowSplashMessage(tr("Loading loudspeaker series data..."), SplashProgressOfPluginLoading(percent));
        });
    const Trevalo::ReturnData loaded = plugins->LoadPlugins();
    disconnect(pluginProgress);
    // A failed load is logged and the start goes on; only the database, OpenGL, licence and
    // project steps can end it.
    if (!loaded.IsSuccess())
        qWarning("Loading the series plug-ins: %s", qPrintable(loaded.message));
    StartupStep(QStringLiteral("plug-ins (%1 loaded)").arg(plugins->GetLoadedPluginNames().size()));
}

void Application::ShowStartWindow()
{
    QSurfaceFormat format = m_ui->GetDefaultSurfaceFormat();
    format.setDepthBufferSize(24);
    // Must come before the main window is made, since OpenGL contexts and surfaces take over the
    // default format at their creation.
    QSurfaceFormat::setDefaultFormat(format);

    m_mainWindow = m_ui->CreateMainWindow(this);
    ShowSplashMessage(tr("Building the views..."), SplashMainWindowStart);
    Window()->Initialize();
    // The project so far is the start's own: the preferences' read gave it
    // its units and the pages their first views (the venue's solid look).
    // Nothing is edited yet, and the window shown behind the licence says
    // so.
    SetChanged(false);
    ShowSplashMessage(tr("Building the views..."), SplashMainWindowEnd);
    SourceGroupsManager* groups = m_project->GetSourceGroupsManager();
    // Connected after Initialize, so groups added while the views are being built do not call
    // these slots.
    connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &Application::OnSourceGroupAdded);
    connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &Application::OnSourceGroupRemoved);
    m_mainWindow->show();
    if (m_splashScreen)
    {
        // finish makes the splash screen wait for the window to show and then closes it. With the
        // pointer cleared, later calls of ShowSplashMessage and HideSplashScreen do nothing.
        m_splashScreen->finish(m_mainWindow.data());
        m_splashScreen->deleteLater();
        m_splashScreen = nullptr;
    }
    StartupStep(QStringLiteral("main window"));
}

// Tries the project named on the command line first and falls back to the last or a new one only
// if no file is open then. False means that a quit was asked for meanwhile, and Startup stops
// before the update search.
bool Application::OpenStartProject()
{
    m_startupReachedProjectStep = true;
    UpdateProjects();
    OpenCommandLineProject();
    StartupStep(QStringLiteral("command-line project"));
    // "-new" asked for the new project it has: no last project replaces it.
    // A quit asked during the read closed the window: nothing follows it.
    if (!m_quitAsked && m_currentFile.isEmpty() && !m_commandLineManager->GetCommandLineNewProject())
    {
        OpenLastOrNewProject();
        StartupStep(QStringLiteral("last or new project"));
    }
    if (m_quitAsked)
    {
        // The start-up ends here.
        m_initOk = true;
        // m_initOk was set just before because Startup returns without reaching its own
        // assignment; the destructor needs it to clear the project.
        StartupStep(QStringLiteral("quit"));
        return false;
    }
    return true;
}

void Application::OpenLastOrNewProject()
{
    // A project named on the command line that failed to read stays the
    // outcome of the non-interactive mode: nothing replaces it.
    if (IsNonInteractive() && !m_commandLineManager->GetCommandLineFileName().isEmpty())
    {
        Clear();
        SetForcedSaveAs(true);
        return;
    }
    // With this preference on, the newest entry of the recent files is loaded; an empty list, or
    // an empty first entry, gives a new project. With it off, the project made at start-up is kept
    // and only gets its name, author and flags below.
    if (m_preferences->IsLoadLastProjectOnProgramStart())
    {
        const QStringList recent = m_recentFiles.GetFiles();
        if (!recent.isEmpty() && !recent.first().isEmpty())
            (void)LoadProject(recent.first(), true); // reports its own failures
        else
            (void)NewProject(); // reports its own failures
        return;
    }
    m_project->SetName(tr("Untitled"));
    const QString user = GetOsProvidedUserName();
    if (!user.isEmpty())
        m_project->SetAuthor(user);
    (void)m_project->GetProjectInfo()->recreatePassword(); // the state only
    // A project that was never saved has no file name to write to, so both flags are set before
    // the reset is told: listeners that ask for them find the new state.
    m_firstSave = true;
    m_forcedSaveAs = true;
    SetHintMsgEmptyProjToBeShown(true);
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
    // Comes last, so that whatever naming the project and the reset's listeners marked as changed
    // is dropped, and an untouched new project counts as unchanged.
    SetChanged(false);
}

// The order matters throughout: the window goes before the project it shows, the watchers before
// the pools are waited for, and the project with its paced groups before the database, the locker
// and the plug-ins. Logging ends last, so each step before it can still write. Null tests are
// needed because a start-up that ended early leaves some members unset.
Application::~Application()
{
    ReleaseKept();
    if (m_initOk)
        Clear();
    if (m_webUpdate)
        m_webUpdate->saveSettings();
    if (m_ui)
        m_ui->SetMessageBoxHelpRequestHandler({});
    // Left only by an early end of start-up.
    delete m_splashScreen.data();
    if (m_mainWindow)
        delete m_mainWindow.data();
    // Before the background pool is waited for below: the watchers' waits
    // on it end only when their watcher goes.
    delete m_projectFileWatcher;
    m_projectFileWatcher = nullptr;
    delete m_recentFilesWatcher;
    m_recentFilesWatcher = nullptr;
    m_splEntry.SetProject(nullptr);
    // The interface pointer is cast across to QObject, whose virtual destructor removes the whole
    // object. If start-up never made a project, the cast gives null and delete does nothing.
    delete dynamic_cast<QObject*>(m_project);
    m_project = nullptr;
    // The groups a project lets go of wait for turns of the event loop,
    // which will not come again: they go now, while what they use is here.
    PacedDeletion::DeleteAllNow();
    RemoteDriverDatabase::Close();
    delete m_projectFileLocker;
    m_projectFileLocker = nullptr;
    PluginProvider::GetInstance()->Clear();
    pApp = nullptr;
    ApplicationInstance::Set(nullptr);
    // As the QCoreApplication base does for the global pool: no
    // calculation outlives the application's objects.
    CalculationPool().waitForDone();
    BackgroundPool().waitForDone();
    Logging::Finish();
}

// The "offscreen" and "minimal" platform plug-ins show nothing on a screen, so a splash would only
// cost time there.
bool Application::IsSplashScreenWanted() const
{
    const QString platform = QGuiApplication::platformName();
    return !IsNonInteractive() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void Application::ShowSplashMessage(const QString& message, int progress)
{
    if (!m_splashScreen)
        return;
    // Paints at once: no events run in the middle of a start-up step.
    Splash()->ShowMessage(message, progress);
}

void Application::HideSplashScreen()
{
    if (m_splashScreen)
        m_splashScreen->hide();
}

QSplashScreen* Application::GetSplashScreen() const
{
    return m_splashScreen.data();
}

SplashScreen_Interface* Application::Splash() const
{
    return qobject_cast<SplashScreen_Interface*>(m_splashScreen.data());
}

// Null before ShowStartWindow has run and after the window is gone. Callers either test
// m_mainWindow first or test this result.
MainWindow_Interface* Application::Window() const
{
    return qobject_cast<MainWindow_Interface*>(m_mainWindow.data());
}

int Application::SplashProgressOfPluginLoading(int percent)
{
    // Multiplies before it divides, in whole numbers: 50 percent gives 50 * 40 / 100 = 20 and 99
    // gives 39. Dividing first would give 0 for everything below 100.
    return percent * SplashPluginsShare / 100;
}

// Finds the version by making a throwaway context on an offscreen surface. If no context can be
// made, both numbers stay -1 and the user is warned as for a version that is too old.
// Non-interactive mode passes without a test, as nobody could answer the question.
bool Application::CheckOpenGLCompatibilityWithDialog()
{
    if (IsNonInteractive())
        return true;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    int major = -1;
    int minor = -1;
    if (context.create() && context.makeCurrent(&surface))
    {
        major = context.format().majorVersion();
        minor = context.format().minorVersion();
        context.doneCurrent();
    }
    if (major >= 2 && minor >= 0)
        return true;
    QStringList buttons = {tr("Ignore and continue"), tr("Exit")};
    int chosen = -1;
    Ask(Box::Warning, tr("Trevalo - Warning"),
        tr("The recommended OpenGL version is not found on your system. Trevalo requires OpenGL 2.0 or higher. It is "
           "recommended to exit Trevalo and install OpenGL 2.0 or higher on your system."),
        Box::NoButton, Box::NoButton, &buttons, &chosen);
    // Index 0 is "Ignore and continue". The exit button has index 1, and a box that sets no index
    // leaves -1; both end the start.
    return chosen == 0;
}

Trevalo::ReturnData Application::OpenRemoteDriverDatabase()
{
    return RemoteDriverDatabase::Open();
}

bool Application::IsDatabaseEncrypted(const QString& path)
{
    return RemoteDriverDatabase::IsDatabaseEncrypted(path);
}

void Application::ConnectProjectSignals()
{
    auto* project = dynamic_cast<TrevaloProject*>(m_project);
    connect(project, &TrevaloProject::Modified, this, [this]() { SetChanged(true); });
    // FileLoaded goes through the relay and not straight to the listeners, because a reset may
    // have to be held back until a read has ended.
    connect(project, &TrevaloProject::FileLoaded, this, &Application::RelayApplicationReset);
    connect(project, &TrevaloProject::VenueReset, this, &Application::RelayVenueReset);
    connect(
        project, &TrevaloProject::RoomSettingsAboutToBeChanged, this, &Application::RelayRoomSettingsAboutToBeChanged);
    connect(project, &TrevaloProject::RoomSettingsChanged, this, &Application::RelayRoomSettingsChanged);
    connect(project, &TrevaloProject::MurmoraAvailableChanged, this, &Application::OnMurmoraAvailableChanged);
    connect(project, &TrevaloProject::AirAbsorptionEnabledChanged, this, &Application::OnAirAbsorptionEnabledChanged);
    connect(project, &TrevaloProject::AirAbsorptionSettingsChanged, this, &Application::OnAirAbsorptionSettingsChanged);
    connect(project, &TrevaloProject::MeasuringUnitsChanged, this, &Application::OnMeasuringUnitsChanged);
}

// This slot and the three after it can be called before ShowStartWindow has made the window, since
// the project's signals are connected earlier. Such calls are dropped.
void Application::OnMurmoraAvailableChanged()
{
    if (m_mainWindow)
        Window()->UpdateOnMurmoraAvailableChanged();
}

void Application::OnAirAbsorptionEnabledChanged()
{
    if (m_mainWindow)
        Window()->UpdateOnAirAbsorptionEnabledChanged();
}

void Application::OnAirAbsorptionSettingsChanged()
{
    if (m_mainWindow)
        Window()->UpdateOnAirAbsorptionSettingsChanged();
}

void Application::OnMeasuringUnitsChanged()
{
    if (m_mainWindow)
        Window()->UpdateOnMeasuringUnitsChanged();
}

// Dialog runners, the save question and the signal connections are all set before init, so
// anything init asks or reports already finds its receiver. In non-interactive mode no runner is
// set, the mode is "never" and storing is switched off, which keeps the user's own schedule in the
// settings.
void Application::CreateWebUpdate()
{
    m_webUpdate = new WebUpdateNamespace::WebUpdate(this, this);
    if (IsNonInteractive())
    {
        // Never checks in this mode, and leaves the user's schedule alone.
        m_webUpdate->SetSettingsStored(false);
        m_webUpdate->setWebUpdateMode(WebUpdateNamespace::WebUpdateModeNever);
    }
    else if (m_ui)
        m_webUpdate->SetStartDialogRunner([this](WebUpdateNamespace::WebUpdateMode& mode, int& days) {
            HideSplashScreen();
            if (QWidget* window = GetMainWindow())
                window->raise();
            // The mode crosses the user-interface boundary as a plain int. It is copied out and
            // written back after the dialog, because an int reference cannot bind to the enum.
            int chosen = int(mode);
            m_ui->RunWebUpdateStartDialog(GetMainWindow(), chosen, days);
            mode = WebUpdateNamespace::WebUpdateMode(chosen);
        });
    if (!IsNonInteractive() && m_ui)
    {
        m_webUpdate->SetUpdateDialogRunner([this](const QString& text, const QString& informative,
                                               const QString& notice, std::function<void()> showNotes) {
            return m_ui->RunApplicationUpdateDialog(GetMainWindow(), text, informative, notice, std::move(showNotes));
        });
        m_webUpdate->SetDownloadDialogRunner(
            [this](QObject* download) { return m_ui->RunUpdateDownloadDialog(GetMainWindow(), download); });
        m_webUpdate->SetSaveChangesQuestion([this](const QString& title) { return askUserSaveChanges(title); });
    }
    connect(m_webUpdate, &WebUpdateNamespace::WebUpdate::webSearchError, this, &Application::OnWebSearchError);
    connect(m_webUpdate, &WebUpdateNamespace::WebUpdate::appNewVersionAvailable, this,
        &Application::OnAppNewVersionAvailable);
    connect(m_webUpdate, &WebUpdateNamespace::WebUpdate::appReleaseNotesPdf, this,
        [this](const QString& path) { (void)OnShowAppRelNotesPdf(path); }); // refusals are logged there
    m_webUpdate->init();
    m_webUpdate->saveSettings();
    // A version downloaded in an earlier run is offered for installation.
    if (!IsNonInteractive() && m_ui)
    {
        // No project has been opened yet: what the start marked as changed
        // (the preferences' default units, the views' first reset) is no
        // edit, and the way out that installs asks nobody to save it.
        SetChanged(false);
        (void)m_webUpdate->GetAppUpdateManager()->processAppUpdate(/*askUser=*/true); // it tells the user
    }
}

WebUpdateNamespace::WebUpdate* Application::GetWebUpdate() const
{
    return m_webUpdate;
}

void Application::WebSearchAll()
{
    if (m_webUpdate)
        m_webUpdate->RequestWebSearchAll();
}

void Application::OnWebSearchError(const QString& text)
{
    Ask(Box::Warning, tr("Check for updates"), text, Box::Ok, Box::Ok);
}

// Only the negative answer needs a message here, so the user who asked for a search learns that it
// ended without a find.
void Application::OnAppNewVersionAvailable(bool available)
{
    // A new version is offered by the checker itself.
    if (available)
        return;
    Ask(Box::Information, tr("Check for updates"), tr("No new version available."), Box::Ok, Box::Ok);
}

void Application::OnWaitCursorNeeded(bool on)
{
    if (on)
    {
        // What is pending runs before the switch, as for any wait cursor,
        // but input that has arrived waits for its end: it is meant for the
        // window as the user sees it once the look has changed.
        if (!IsNonInteractive())
        {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // Set after the events above have been handled, and in non-interactive mode too. While it
        // is true SetWaitCursor runs no events, so nothing can cut into the switch; the other
        // branch clears it as its last act.
        m_switchingLook = true;
    }
    else
    {
        // The layouts the new look asks for, before input reaches them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        UnsetWaitCursor();
        m_switchingLook = false;
    }
}

void Application::OnStyleSheetApplianceNeeded()
{
    m_ui->ApplyStyleSheet();
}

bool Application::checkAcceptLicenseAgreement()
{
    if (IsNonInteractive())
    {
        // Never stored: a later interactive run still asks.
        Logging::LogDebug(QStringLiteral("Non-interactive mode: the licence agreement counts as accepted for this run"),
            __FILE__, __LINE__);
        return true;
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("EULA"));
    // The command-line option makes the stored consent count as missing. A refusal is stored as
    // false, which reads like "never asked", so the next start asks again.
    if (settings.value(QStringLiteral("EulaAccepted"), false).toBool() && !m_commandLineManager->GetResetEulaAccepted())
        return true;
    HideSplashScreen();
    const bool accepted = m_mainWindow ? Window()->ShowEulaDialog() : m_ui->RunEulaDialog();
    settings.setValue(QStringLiteral("EulaAccepted"), accepted);
    if (!accepted)
        qWarning("EULA was not accepted");
    return accepted;
}

QString Application::GetEulaHtmlFilePathName() const
{
    return PdfDocuments::ShippedDocument(QStringLiteral("EULA.htm"));
}

QString Application::GetEulaPdfFilePathName() const
{
    return PdfDocuments::ShippedDocument(QStringLiteral("EULA.pdf"));
}

// Non-interactive mode answers false here, unlike the program's licence, which it takes as
// accepted for the run. Nothing is stored in that case, so an earlier consent stays in the
// settings.
bool Application::checkAcceptVenueDatabaseLicenseAgreement()
{
    if (IsNonInteractive())
    {
        Logging::LogDebug(
            QStringLiteral("Non-interactive mode: the venue database agreement is not asked"), __FILE__, __LINE__);
        return false;
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("EULA"));
    if (settings.value(QStringLiteral("VenueDatabaseEulaAccepted"), false).toBool()
        && !m_commandLineManager->GetResetVenueDatabaseEulaAccepted())
        return true;
    const bool accepted = m_mainWindow ? Window()->ShowVenueDatabaseEulaDialog() : m_ui->RunVenueDatabaseEulaDialog();
    settings.setValue(QStringLiteral("VenueDatabaseEulaAccepted"), accepted);
    if (!accepted)
        qWarning("VenueDatabase EULA was not accepted");
    return accepted;
}

QString Application::GetVenueDatabaseEulaHtmlFilePathName() const
{
    return PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.htm"));
}

QString Application::GetVenueDatabaseEulaPdfFilePathName() const
{
    return PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.pdf"));
}

bool Application::IsShippedPdf(const QString& path, const QString& folder)
{
    // Runs the same checks as a real display but with an opener that only answers true, so the
    // test cannot drift from what showing the document would accept.
    const PdfDocuments::Opener checkOnly = [](const QUrl&) { return true; };
    return PdfDocuments::ShowPdfInFolder(path, folder, checkOnly).IsSuccess();
}

void Application::ShowPdf(const QString& path)
{
    // A refusal is only logged here; callers that need to know use a variant that returns the
    // result, such as OnShowAppRelNotesPdf.
    const Trevalo::ReturnData shown = PdfDocuments::ShowShippedDocument(path, DocumentOpener(IsNonInteractive()));
    if (shown.IsError())
        Logging::LogDebug(QStringLiteral("Not opened: %1").arg(shown.message), __FILE__, __LINE__);
}

Trevalo::ReturnData Application::OnShowAppRelNotesPdf(const QString& path)
{
    const Trevalo::ReturnData shown = PdfDocuments::ShowReleaseNotes(path, DocumentOpener(IsNonInteractive()));
    if (shown.IsError())
        Logging::LogDebug(QStringLiteral("Not opened: %1").arg(shown.message), __FILE__, __LINE__);
    return shown;
}

QString Application::GetHelpDocsPath() const
{
    return HelpContentManager_Abstract::DocumentsFolder();
}

QString Application::GetTechInfoFilePath() const
{
    return GetHelpDocsPath() + QStringLiteral("/Trevalo_TechnicalInformation.pdf");
}

Trevalo::ReturnData Application::ShowTI()
{
    return PdfDocuments::ShowShippedDocument(GetTechInfoFilePath(), DocumentOpener(IsNonInteractive()));
}

void Application::InitHelpContentManager()
{
    if (m_helpContentManager)
        m_helpContentManager->Configure(GetHelpDocsPath());
}

void Application::ShowHelp(const QString& page)
{
    if (m_helpContentManager)
        m_helpContentManager->showHelp(page);
}

void Application::OnHelpRequested(const QString& page)
{
    ShowHelp(page);
}

HelpContentManager_Abstract* Application::GetHelpContentManager() const
{
    return m_helpContentManager;
}

// --- the plug-ins' operations ------------------------------------------------

int Application::GetMainArrayCount() const
{
    return m_project ? m_project->GetSourceGroupsManager()->GetMainArrays(WithGroupsWithoutBalloonData).size() : 0;
}

// The index counts within the list as it is at this call. Adding or removing a group shifts it, so
// an index should not be kept across changes.
QObject* Application::GetMainArray(int index) const
{
    return m_project ? At(m_project->GetSourceGroupsManager()->GetMainArrays(WithGroupsWithoutBalloonData), index)
                     : nullptr;
}

QSharedPointer<QObject> Application::GetSubArray(int index) const
{
    if (!m_project)
        return {};
    const QList<QSharedPointer<SubArray>> arrays =
        m_project->GetSourceGroupsManager()->GetSubArrays(WithGroupsWithoutBalloonData);
    // Returns a shared pointer, so the caller keeps the sub array alive, unlike GetMainArray with
    // its raw pointer. An index out of range gives a null one.
    return index >= 0 && index < arrays.size() ? arrays.at(index).objectCast<QObject>() : QSharedPointer<QObject>();
}

bool Application::GetTraceLoadLimits() const
{
    return m_commandLineManager && m_commandLineManager->GetTraceLoadLimits();
}

QString Application::GetCurrentFile() const
{
    return m_currentFile;
}

int Application::GetPointSourceGroupCount() const
{
    return m_project ? m_project->GetSourceGroupsManager()->GetPointSourceGroups(WithGroupsWithoutBalloonData).size()
                     : 0;
}

QObject* Application::GetPointSourceGroup(int index) const
{
    return m_project
        ? At(m_project->GetSourceGroupsManager()->GetPointSourceGroups(WithGroupsWithoutBalloonData), index)
        : nullptr;
}

int Application::GetAdditionalAmplifierGroupCount() const
{
    return m_project ? m_project->GetSourceGroupsManager()->GetAdditionalAmplifierGroups().size() : 0;
}

QObject* Application::GetAdditionalAmplifierGroup(int index) const
{
    return m_project ? At(m_project->GetSourceGroupsManager()->GetAdditionalAmplifierGroups(), index) : nullptr;
}

// Counts in two ways. A number missing from the name table is summed over the source groups, each
// of which reports its own share. A number with a known name is an amplifier or device and is
// counted over the project's amplifiers. The hint is a line of text and not a part, so it has the
// fixed count 1.
int Application::GetPartCount(const QString& partNumber) const
{
    if (partNumber == HintPartNumber)
        return 1;
    if (!m_project)
        return 0;
    const QString name = GetPartName(partNumber);
    if (name.isEmpty())
    {
        int count = 0;
        for (const QSharedPointer<SourceGroup_Abstract>& group : m_project->GetSourceGroupsManager()->GetSourceGroups(
                 /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
                 WithGroupsWithoutBalloonData))
            count += group->GetPartCount(partNumber);
        return count;
    }
    // Amplifiers and devices are counted from the devices of the project.
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(name);
    int count = 0;
    for (const Amplifier* amplifier : m_project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifiers())
        count += amplifier && amplifier->GetDeviceModel() == model ? 1 : 0;
    return count;
}

// --- accessors and forwards ---------------------------------------------------

Preferences* Application::GetPreferences() const
{
    return m_preferences;
}

// Each call pushes one cursor on Qt's stack, so it needs one UnsetWaitCursor, on early returns as
// well. It may also run pending events, so the caller must expect that other slots were called
// before it returns.
void Application::SetWaitCursor()
{
    if (IsNonInteractive())
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Not during a look switch: events handled here would run amid it (a
    // second Ctrl+B would be swallowed by the first, a click would act on
    // half-switched pages); they wait for the switch's end instead.
    if (!m_switchingLook)
        processEvents();
}

void Application::UnsetWaitCursor()
{
    // In non-interactive mode nothing was pushed, and the test lets the paired call pass without
    // touching the stack.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString Application::AppDisplayName(bool withoutStatus) const
{
    const QString name = QCoreApplication::applicationName();
    // The base name has 11 characters, so "Trevalo V10 Beta 2" becomes "Trevalo V10". Without
    // "Alpha" or "Beta" in it the name is returned whole.
    if (withoutStatus && (name.contains(QLatin1String("Alpha")) || name.contains(QLatin1String("Beta"))))
        return name.left(BaseApplicationName.size());
    return name;
}

bool Application::IsAppInitOk() const
{
    return m_initOk;
}

Project_Interface* Application::GetProject() const
{
    return m_project;
}

bool Application::GetChanged() const
{
    return m_changed;
}

quint64 Application::GetEditCount() const
{
    return m_editCount;
}

// The two guards stop only calls with true; SetChanged(false) passes at any time. Listeners hear
// Changed only when the state flips, and m_changed already holds the new value by then.
void Application::SetChanged(bool changed)
{
    // Balloon data that arrive after an open are no edit of the project,
    // nor is what the program does to a project around an open.
    if (changed && (Trevalo::DataArrivalScope::IsOpen() || m_noEditDepth > 0))
        return;
    // Counted before the equality test, so an edit of an already changed project counts too: three
    // calls with true raise the counter by 3 but send Changed once. That lets a caller see whether
    // anything was edited since it last looked.
    if (changed)
        ++m_editCount;
    if (changed == m_changed)
        return;
    m_changed = changed;
    Tell(&ApplicationSignals::Changed, &Application::Changed, changed);
    UpdateMainWindowTitle();
}

kelvon::FileHandling::ProjectFileLocker::FileLockState Application::GetProjectFileLockState() const
{
    return m_projectFileLockState;
}

void Application::ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4,
    bool flag, const QString& layer)
{
    DxfWriter::WriteFace(stream, p1, p2, p3, p4, flag, layer);
}

// One enabled listening plane with a size is enough; disabled planes and planes without a size are
// passed over. No project, no venue or no planes gives false.
bool Application::IsRoomSettingsValid() const
{
    const VenueManager* venue = m_project ? m_project->GetVenueManager() : nullptr;
    if (!venue)
        return false;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
    {
        if (plane && plane->GetEnabled() && !plane->HasNoSize())
            return true;
    }
    return false;
}

int Application::GetSubArrayCount() const
{
    return m_project ? m_project->GetSourceGroupsManager()->GetSubArrays(WithGroupsWithoutBalloonData).size() : 0;
}

QWidget* Application::GetMainWidget() const
{
    return m_mainWindow.data();
}

QWidget* Application::GetMainWindow() const
{
    return m_mainWindow.data();
}

double Application::CalculateAirAbsorption(double frequency) const
{
    return m_splEntry.CalculateAirAbsorption(frequency);
}

Point Application::GetArrivalTimesTestPoint() const
{
    return m_arrivalTimesTestPoint;
}

void Application::SetArrivalTimesTestPoint(const Point& point)
{
    // If the helper answers false the call ends here, so the project is neither marked as changed
    // nor are listeners told.
    if (!VenueGeometryQueries::MoveArrivalTimesTestPoint(m_project, point, m_arrivalTimesTestPoint))
        return;
    SetChanged(true);
    Tell(&ApplicationSignals::ArrivalTimesTestpointChanged, &Application::ArrivalTimesTestpointChanged);
}

VenueGeometryQueries::Hit Application::GetNearestIntersection(const Point& point, bool addListenerHeight) const
{
    return VenueGeometryQueries::NearestIntersection(m_project, point, addListenerHeight);
}

VenueGeometryQueries::Hit Application::GetNearestIntersection(
    const Point& point, bool downwards, bool addListenerHeight) const
{
    return VenueGeometryQueries::NearestIntersection(m_project, point, downwards, addListenerHeight);
}

void Application::SetPhaseResponseTestPoint(const Point& point)
{
    if (!m_project)
        return;
    // Acts only on the sub array selected for alignment; without such a selection the point is
    // dropped.
    if (const QSharedPointer<SubArray> array = m_project->GetSourceGroupsManager()->GetSelectedSubArrayForAlignment())
        array->SetPhaseResponseTestPoint(point);
}

void Application::SetAudioNetworkingWarningState(bool warning)
{
    // The window's dock shows every report: a project reset clears its icon
    // without asking the application.
    if (MainWindow_Interface* window = Window())
        window->SetAudioNetworkingWarningState(warning);
    if (warning == m_audioNetworkingWarning)
        return;
    m_audioNetworkingWarning = warning;
    Tell(&ApplicationSignals::AudioNetworkingWarningStateChanged, &Application::AudioNetworkingWarningStateChanged,
        warning);
}

double Application::CalculateSpl(const Point& point, double frequency, bool complexSummation) const
{
    return m_splEntry.CalculateSpl(point, frequency, complexSummation);
}

void Application::CalculateSplAtPoints(
    const Point* points, int count, double frequency, bool complexSummation, double* levels) const
{
    m_splEntry.CalculateSplAtPoints(points, count, frequency, complexSummation, levels);
}

double Application::CalculateSinglebandSpl(const Point& point, double frequency, bool complexSummation) const
{
    return m_splEntry.CalculateSinglebandSpl(point, frequency, complexSummation);
}

Complex Application::CalculateBroadbandSpl(const Point& point, double code, int weighting, bool includeMuted) const
{
    return m_splEntry.CalculateBroadbandSpl(point, code, weighting, includeMuted);
}

Point Application::CalculateIntersection(
    const Point& origin, const Point& direction, bool raised, bool floor, bool includeTransparent) const
{
    return VenueGeometryQueries::CalculateIntersection(m_project, origin, direction, raised, floor, includeTransparent);
}

bool Application::IsHidden(const Point& listeningPoint, const Point& sourcePoint) const
{
    return VenueGeometryQueries::IsHidden(m_project, listeningPoint, sourcePoint);
}

void Application::HidePaths(const Point* listeningPoints, int listeningStride, const Point* sourcePoints,
    int sourceStride, int count, bool* hidden) const
{
    VenueGeometryQueries::HidePaths(
        m_project, listeningPoints, listeningStride, sourcePoints, sourceStride, count, hidden);
}

void Application::UpdateProgressMessage(const QString& message)
{
    // A run without a user has nobody watching a progress bar, so the text goes to the log as
    // well; the window, if there is one, still gets it.
    if (IsNonInteractive())
        qInfo("%s", qPrintable(message));
    if (m_mainWindow)
        Window()->UpdateProgressMessage(message);
}

void Application::ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled)
{
    if (m_mainWindow)
        Window()->ShowProgress(value, visible, minimum, maximum, okVisible, okEnabled);
}

void Application::SetProgressCancellable(bool cancellable)
{
    if (m_mainWindow)
        Window()->SetProgressCancellable(cancellable);
}

// Without a window there is nothing to cancel with, so a long calculation that polls this runs to
// its end.
bool Application::IsProgressCancelled() const
{
    return m_mainWindow && Window()->IsProgressCancelled();
}

QStringList Application::GetPartNumbers(Trevalo::PartType type) const
{
    QStringList numbers;
    // Only amplifiers and devices have numbers here, so any type other than these two gives an
    // empty list.
    if (type != Trevalo::PartAll && type != Trevalo::PartAmplifiers)
        return numbers;
    return PartListModel::DevicePartNumbers(type);
}

QString Application::GetPartName(const QString& partNumber) const
{
    if (partNumber == HintPartNumber)
        return QStringLiteral(
            "Note: Total no. of amplifiers only valid when unique IDs have been assigned on the Devices page.");
    // An unknown number gives an empty name, and GetPartCount relies on that to choose its way of
    // counting.
    return m_partNames.value(partNumber);
}

QList<QList<Point>> Application::GetAimingSections(const Plane& aimingPlane) const
{
    return VenueGeometryQueries::GetAimingSections(m_project, aimingPlane);
}

QList<Point> Application::GetRoomVertices() const
{
    return RoomExtent::GetRoomVertices(m_project);
}

QRectF Application::GetVenueBoundingRectY() const
{
    return RoomExtent::GetVenueBoundingRectY(m_project);
}

QRectF Application::GetVenueBoundingRectZ() const
{
    return RoomExtent::GetVenueBoundingRectZ(m_project);
}

bool Application::GetRoomSettingsChangedPending() const
{
    return m_roomSettingsChangedPending;
}

// Finishes a room change that was put off: test points first, then the signal, so listeners that
// read the points on RoomSettingsChanged see the new ones. Without a pending change nothing is
// sent.
void Application::ClearRoomSettingsChangedPending()
{
    if (!m_roomSettingsChangedPending)
        return;
    // Cleared before anything is told, so a listener that calls this method again returns at once
    // and does not start a second round.
    m_roomSettingsChangedPending = false;
    SourceGroupsManager* groups = m_project->GetSourceGroupsManager();
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(WithGroupsWithoutBalloonData);
    const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(WithGroupsWithoutBalloonData);
    if (!mainArrays.isEmpty())
    {
        // The first main array sets the point for every sub array. With no main array the sub
        // arrays keep their points.
        const Point testPoint = mainArrays.first()->GetPhaseResponseTestPointAtZeroDegree();
        for (const QSharedPointer<SubArray>& array : subArrays)
            array->SetPhaseResponseTestPoint(testPoint);
    }
    Tell(&ApplicationSignals::RoomSettingsChanged, &Application::RoomSettingsChanged);
}

ApplicationExtended_Interface::OperatingState Application::GetOperatingState() const
{
    return m_operatingState;
}

// Hands back the state it replaced, so a caller can set a state for the time of an operation and
// put the old one back afterwards. No signal is sent.
ApplicationExtended_Interface::OperatingState Application::SetOperatingState(OperatingState state)
{
    const OperatingState previous = m_operatingState;
    m_operatingState = state;
    return previous;
}

ApplicationExtended_Interface::ViewType Application::GetSelectedView() const
{
    return m_selectedView;
}

void Application::SetSelectedView(ViewType view)
{
    if (view == m_selectedView)
        return;
    // Stored before the signal goes out, so a listener that asks for the view gets the new one,
    // and one that sets the same view again ends at the test above.
    m_selectedView = view;
    Tell(&ApplicationSignals::SelectedViewChanged, &Application::SelectedViewChanged, view);
}

bool Application::IsFirstSave() const
{
    return m_firstSave;
}

bool Application::IsHintMsgEmptyProjToBeShown() const
{
    return m_hintMsgEmptyProjToBeShown;
}

void Application::SetHintMsgEmptyProjToBeShown(bool shown)
{
    if (shown == m_hintMsgEmptyProjToBeShown)
        return;
    m_hintMsgEmptyProjToBeShown = shown;
    Tell(&ApplicationSignals::HintMsgEmptyProjToBeShownChanged, &Application::HintMsgEmptyProjToBeShownChanged, shown);
}

QString Application::GetOsProvidedUserName() const
{
    // An unset variable gives an empty name, and OpenLastOrNewProject then leaves the author as it
    // is.
    return QString::fromLatin1(qgetenv("USER").constData());
}

QSharedPointer<CommandLineManager> Application::GetCommandLineManager() const
{
    return m_commandLineManager;
}

int Application::GetCIReturnValue() const
{
    return m_ciReturnValue;
}

void Application::TraceCurrentSource()
{
    if (!m_project)
        return;
    // The cast gives null for a selected source of another kind and for no selection, and both end
    // quietly below.
    const QSharedPointer<MainArrayController> array =
        m_project->GetSourceGroupsManager()->GetSelectedSource().objectCast<MainArrayController>();
    if (!array)
        return;
    const QString failure = Tracing::WriteMainArrayTrace(this, array);
    if (!failure.isEmpty())
        Logging::LogDebug(failure, __FILE__, __LINE__);
}

Trevalo::ReturnData Application::ConfigureDevices(bool consecutive)
{
    if (!m_project)
        return {};
    return m_project->GetDevicesManager()->ConfigureDevices(
        m_project->GetSourceGroupsManager()->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
            /*withSubArrays=*/true, /*withUnusedChannels=*/false, WithGroupsWithoutBalloonData),
        consecutive);
}

void Application::LinkCabinets()
{
    if (m_mainWindow)
        Window()->LinkCabinets();
}

void Application::EmitAudioNetworkDevicesTabSelected(bool selected)
{
    Tell(&ApplicationSignals::AudioNetworkDevicesTabSelected, &Application::AudioNetworkDevicesTabSelected, selected);
}

ShellServices_Interface* Application::GetShellServices()
{
    return this;
}

ApplicationSignals* Application::GetSignals() const
{
    // The address of a member, so it is good as long as the application object and must not be
    // deleted by the caller. The same holds for GetCalculationLock.
    return &m_signals;
}

// While a read is under way the reset is only noted, since listeners would otherwise look at a
// project that is read in part. ReleaseResetsHeldDuringRead makes up for it.
void Application::RelayApplicationReset()
{
    if (m_readsHoldingResets > 0)
    {
        m_resetHeld = true;
        return;
    }
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
}

// A counter and not a flag, so that one read may start within another. Each call needs one
// release, on failed reads too, or resets would stay held for good.
void Application::HoldResetsDuringRead()
{
    ++m_readsHoldingResets;
}

void Application::ReleaseResetsHeldDuringRead()
{
    // The count drops on each call, whatever the rest of the test says. With two holds and three
    // resets noted, the first release goes from 2 to 1 and returns, and the second reaches 0 and
    // sends one reset for all three.
    if (--m_readsHoldingResets > 0 || !m_resetHeld)
        return;
    // Cleared before the signal, so a listener that starts and ends a read of its own does not set
    // off this reset again.
    m_resetHeld = false;
    Tell(&ApplicationSignals::ApplicationReset, &Application::ApplicationReset);
}

void Application::RelayVenueReset()
{
    Tell(&ApplicationSignals::VenueReset, &Application::VenueReset);
}

void Application::RelayRoomSettingsAboutToBeChanged()
{
    Tell(&ApplicationSignals::RoomSettingsAboutToBeChanged, &Application::RoomSettingsAboutToBeChanged);
}

void Application::RelayRoomSettingsChanged()
{
    Tell(&ApplicationSignals::RoomSettingsChanged, &Application::RoomSettingsChanged);
}

void Application::RelayAcousticChanged()
{
    Tell(&ApplicationSignals::AcousticChanged, &Application::AcousticChanged);
}

void Application::RelayPossibleAmplifierTypesChanged()
{
    Tell(&ApplicationSignals::PossibleAmplifierTypesChanged, &Application::PossibleAmplifierTypesChanged);
}

Point Application::ClipPointToBounds(const Point& point, double margin) const
{
    return VenueGeometryQueries::ClipPointToBounds(m_project, point, margin);
}

SharedLock* Application::GetCalculationLock() const
{
    return &m_calculationLock;
}

// --- seams -------------------------------------------------------------------

bool Application::IsNonInteractive() const
{
    // The null test makes this usable from the first start-up step on; before the command line has
    // been read the answer is "interactive".
    return m_commandLineManager && m_commandLineManager->IsCIActive();
}

int Application::Ask(int icon, const QString& title, const QString& text, int buttons, int defaultButton,
    QStringList* customTexts, int* customIndex, const QList<int>* customRoles)
{
    // A box never hides behind the splash screen, which stays on top.
    HideSplashScreen();
    // The main window may still be null, as for a database error early in the start; the box then
    // has no parent. m_ui is used without a test because Startup goes no further without it.
    return m_ui->ShowMessageBox(
        icon, m_mainWindow.data(), title, text, buttons, defaultButton, customTexts, customIndex, customRoles);
}

int Application::ShowMessageBox(
    MessageBoxIcon icon, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return Ask(icon, title, text, buttons, defaultButton);
}

// Works on copies of the texts because Ask takes a pointer it may write through, while the
// caller's list is const.
int Application::ShowMessageBoxWithButtons(MessageBoxIcon icon, const QString& title, const QString& text, int buttons,
    int defaultButton, const QStringList& customTexts, int* customIndex, const QList<int>& customRoles)
{
    QStringList texts = customTexts;
    int index = -1;
    const int answer = Ask(icon, title, text, buttons, defaultButton, &texts, &index, &customRoles);
    // The index means something only if a custom button ended the box. For a standard button the
    // caller gets -1 and not whatever the box left in the variable.
    if (customIndex)
        *customIndex = answer == Trevalo::MessageBoxValues::CustomButtonResult ? index : -1;
    return answer;
}

// Success is a default ReturnData; all other ways out give the same refusal, so the caller cannot
// tell a cancelled question from a wrong password. Once the window exists it runs the whole
// question. Before that the user gets a single attempt.
Trevalo::ReturnData Application::DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo)
{
    const Trevalo::ReturnData refused(
        Trevalo::ReturnPasswordMissing, tr("Password protected file could not be opened."));
    if (IsNonInteractive() || !projectInfo)
    {
        qInfo("Non-interactive mode: the password of a protected project is not asked");
        return refused;
    }
    if (MainWindow_Interface* window = Window())
        return window->DisplayPasswordRequest(projectInfo);
    QString password;
    return AskPassword(&password) && projectInfo->checkPassword(password) ? Trevalo::ReturnData() : refused;
}

// Only the return value tells whether the user confirmed: on Cancel the string is empty, but
// confirming an empty field also gives an empty string, with true.
bool Application::AskPassword(QString* password)
{
    bool ok = false;
    *password = QInputDialog::getText(nullptr, tr("Password protection"),
        tr("Your project file is protected. \n\nPlease enter your password to unlock:"), QLineEdit::Password, QString(),
        &ok);
    return ok;
}

int Application::RunTiltmarkDialog()
{
    if (MainWindow_Interface* window = Window())
        return window->RunTiltmarkDialog();
    qInfo("No window for the inclinometer assignment; answered with Cancel");
    // Cancel is the answer that a caller must handle anyway, so a run without a window needs no
    // case of its own.
    return ButtonCancel;
}

// In non-interactive mode the dialog is never opened, as its local event loop would wait for input
// that cannot come. The caller keeps the dialog, which must not be null in either mode.
int Application::RunDialog(QDialog* dialog)
{
    if (IsNonInteractive())
    {
        qInfo("Non-interactive mode: dialog \"%s\" answered as rejected", qPrintable(dialog->windowTitle()));
        return QDialog::Rejected;
    }
    return dialog->exec();
}

// An empty result stands both for a cancelled dialog and for non-interactive mode, and callers
// treat both as "do not save", as saveDownloadedNewAppFile of the update manager does.
QString Application::GetSaveFileName(const QString& title, const QString& proposedPath, const QString& filter)
{
    if (IsNonInteractive())
    {
        qInfo("Non-interactive mode: no file chosen for \"%s\"", qPrintable(title));
        return {};
    }
    return FileDialogs::SaveFileName(m_mainWindow.data(), title, proposedPath, filter);
}

QString Application::GetOpenFileName(const QString& title, const QString& startPath, const QString& filter)
{
    if (IsNonInteractive())
    {
        qInfo("Non-interactive mode: no file chosen for \"%s\"", qPrintable(title));
        return {};
    }
    return FileDialogs::OpenFileName(m_mainWindow.data(), title, startPath, filter);
}

QStringList Application::GetOpenFileNames(const QString& title, const QString& startFolder, const QString& filter)
{
    if (IsNonInteractive())
    {
        qInfo("Non-interactive mode: no files chosen for \"%s\"", qPrintable(title));
        return {};
    }
    return FileDialogs::OpenFileNames(m_mainWindow.data(), title, startFolder, filter);
}

// A quit asked for during start-up has had no loop to end, so the loop is not entered at all and
// the result is 0. m_running is true just while exec runs, which tells OnMainWindowClosed whether
// quit() would have an effect.
int Application::Run()
{
    if (m_quitAsked)
        return 0;
    m_running = true;
    const int result = exec();
    m_running = false;
    return result;
}

// Settings and recent files are written here, while the window object and the preferences still
// exist. The flag set after that is what stops the rest of a start-up in OpenStartProject and
// keeps Run from entering the loop.
void Application::OnMainWindowClosed()
{
    m_preferences->WriteUserSettings();
    WriteRecentFileListToSettings();
    m_quitAsked = true;
    // Outside the loop a quit would be lost, and it would end every local
    // loop (a box's, a test's wait) that runs after it.
    if (m_running)
        quit();
}
