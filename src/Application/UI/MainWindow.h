#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectTypes.h"
// The form of MainWindow.ui, which the build compiles with uic.
#include "ui_MainWindow.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class ActionPushButtonTrevalo;
class AlignView;
class AppProgressDialog;
class C3dPlotView;
class DevicesView;
class ElidedLabel;
class HomeView;
class MainArrayController;
class MainWindowServices;
class Menu;
class PartListView;
class ProjectSettings;
class QFileDevice;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QScreen;
class QShortcut;
class QSplitter;
class RiggingPlotView;
class SnapshotView;
class SourceGroupsDockWidget;
class SourceGroupsManager;
class SplashScreen_Interface;
class SourcesView;
class QTextStream;
class VenueView;
namespace kelvon::Ui::VenueDatabase
{
class VenueDbDialog;
}
namespace Platform
{
class BlockedCloseRequests;
}

// The application's one top-level window: under a fixed toolbar a
// horizontal splitter holds the source-group dock and the stack of the nine
// pages, whose index is the page's ViewType. The window owns the pages and
// the shared actions that the menus, the toolbar, the pages and the dock
// show, decides which actions apply, keeps the title and asks before it
// closes.
class MainWindow : public QMainWindow, public MainWindow_Interface
{
    Q_OBJECT
    Q_INTERFACES(MainWindow_Interface)

public:
    using ViewType = ApplicationExtended_Interface::ViewType;
    // The title's mark while another program holds the project file.
    static const char* const UsedByOtherApplicationMark;
    static constexpr int MinimumWidth = 1130;
    static constexpr int MinimumHeight = 564;
    // Add actions stay enabled while the project holds fewer groups.
    static constexpr int MaxMainArrays = 40;
    // Whether hidden diagrams are still to draw once after a read, or the
    // window's compositor to warm up after them (see PrepareHiddenDiagrams).
    bool IsPreparingHiddenDiagrams() const
    {
        return !m_pagesToLayOut.isEmpty() || !m_diagramsToPrepare.isEmpty() || m_compositorWarmUpPending;
    }
    // Frames this window composed with its compositor's warm-up; for tests.
    int CompositorWarmUps() const { return m_compositorWarmUps; }
    // Hidden pages this window laid out, at the start's preparation and to
    // tell what a page sharing a division lacks; for tests.
    int HiddenPageLayouts() const { return m_hiddenPageLayouts; }
    static constexpr int MaxPointSourceGroups = 30;
    static constexpr int MaxSubArrays = 1;
    static constexpr int MaxAdditionalAmplifierGroups = 20;

    explicit MainWindow(ApplicationExtended_Interface* application = nullptr, QWidget* parent = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Builds the dock and the pages' contents with progress on the splash
    // screen, then restores the window settings.
    void Initialize() override;
    // The same with the given splash screen (null shows nothing) and list
    // of recent projects.
    void InitializeWith(SplashScreen_Interface* splash, const QStringList& recentFiles = {});
    // Always with the range 0 to 100; processes pending events other than
    // user input in any case.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) override;
    void SetProgressCancellable(bool cancellable) override;
    bool IsProgressCancelled() const override;
    void UpdateProgressMessage(const QString& message) override;
    AppProgressDialog* GetProgressDialog() const;

    // "file - application" with the lock mark.
    void UpdateTitle() override;
    void HoldTitle(bool held) override;
    // Title, project labels, actions and the pages that show the project.
    void Update() override;
    void UpdateProjectSettings();
    // The recent-project entries of the File menu and of the home page.
    void SetRecentFiles(const QStringList& files) override;
    // A listed project changed on disk.
    void UpdateRecentFile(const QString& path) override;
    void UpdateRecentProjectsMacMenu(const QStringList& files);

    // The agreement dialogs, modal; true exactly when the user agreed.
    bool ShowEulaDialog() override;
    bool ShowVenueDatabaseEulaDialog() override;
    // Links the cabinets of every source group, with progress messages.
    void LinkCabinets() override;
    // The toolbar follows the project settings and the array filters.
    void UpdateOnBeamcraftEnabledChanged() override;
    void UpdateOnMurmoraAvailableChanged() override;
    void UpdateOnAirAbsorptionEnabledChanged() override;
    void UpdateOnAirAbsorptionSettingsChanged() override;
    void UpdateOnMeasuringUnitsChanged() override;
    // Forgets the 3D plot's memory slots when a project closes.
    void Clear3dPlotMemoryWidgets() override;

    // The screen the window was last shown on, by the geometry stored in
    // the settings group "MainWindow"; the primary screen without one, or
    // when no screen lies at the stored geometry's centre.
    static QScreen* GetLastSessionScreen();
    // A window's rectangle (without its frame) fitted into a screen's
    // available area: no larger than the area, and moved inside it.
    static QRect FittedIntoScreen(QRect window, const QRect& available);
    // The window's minimum size on a screen with that available area: the
    // fixed minimum, as far as the area holds it (a small screen, or a
    // large scale factor, leaves less than 1130 x 564 logical pixels).
    static QSize MinimumSizeOnScreen(const QRect& available);
    // Shows or hides the trace command (Ctrl+T).
    void SetTraceEnabled(bool enabled);
    void SetWaitCursor();
    void UnsetWaitCursor();
    // Selects the next or the previous page, wrapping around.
    void NavigateView(bool forward);
    ViewType GetCurrentView() const;
    // Remembers the main splitter's division for the selected page.
    void StoreSplitterSizesOfSelectedView();
    QList<int> GetRememberedSplitterSizes(ViewType view) const;
    QSplitter* GetMainSplitter() const;
    SourceGroupsDockWidget* GetSourceGroupsDockWidget() const;
    HomeView* GetHomeView() const;
    QWidget* GetPage(ViewType view) const;

    // Which actions apply to the page, the selection, the counts and the
    // clipboard; every menu, button and page shows the same actions.
    void UpdateActions();
    void UpdatePrintActions();
    void UpdateAutoSplayAction();
    void UpdateAirAbsorptionButtons() const;
    void UpdateSimulatedSignalDisplay();
    // Day or night pictures for every action.
    void UpdateActionIcons(bool dayMode);
    QString GetDayNightModeShortCutString() const;
    static QString GetMacFullScreenMenuText(bool fullScreen);

    // The shared actions.
    QList<QAction*> GetChangeViewActions() const;
    QAction* GetChangeViewAction(ViewType view) const;
    QAction* GetActionAddArray() const;
    QAction* GetActionAddPointSources() const;
    QAction* GetActionAddSubArray() const;
    QAction* GetActionAddAdditionalAmplifierGroup() const;
    QAction* GetActionAddBridgeon() const;
    QAction* GetActionAddMatrixon() const;
    QAction* GetActionValidateProject() const;
    QAction* GetActionAutoSplay() const;
    QAction* GetActionCopySelectedSource() const;
    QAction* GetActionDeleteAudioNetworkDevice() const;
    QAction* GetActionDeleteSelectedSources() const;
    QAction* GetActionDuplicateSelectedSource() const;
    QAction* GetActionExportSelectedSource() const;
    QAction* GetActionImportSelectedSource() const;
    QAction* GetActionImportSourceAsNew() const;
    QAction* GetActionNew() const;
    QAction* GetActionOpen() const;
    QAction* GetActionPasteNewSource() const;
    QAction* GetActionPasteIntoSelectedSource() const;
    QAction* GetActionExampleProjects() const;
    QAction* GetActionProjectSettings() const;
    QAction* GetActionPreferences() const;
    QAction* GetActionRenameSelectedSource() const;
    QAction* GetActionSave() const;
    QAction* GetActionSaveAs() const;
    QAction* GetActionSplitArray() const;
    QAction* GetActionImportVenue() const;
    QAction* GetActionExportVenue() const;
    QAction* GetActionImportVenueFromVenueDatabase() const;
    QAction* GetActionExportPartsListSummaryCsv() const;
    QAction* GetActionExportPartsListDetailedCsv() const;
    QAction* GetActionExportPng3dPlot() const;
    QAction* GetActionExportCsv3dPlotData() const;
    QAction* GetActionPrint3dPlot() const;
    QAction* GetActionPrintPreview3dPlot() const;
    QAction* GetActionExportCsvPatch() const;
    QAction* GetActionPrintAmplifiersSetup() const;
    QAction* GetActionPrintPreviewAmplifiersSetup() const;
    QAction* GetActionExportEase() const;
    QAction* GetActionExportEaseCoordinates() const;
    QAction* GetActionExportDxfAllSources() const;
    QAction* GetActionExportDxfSelectedSource() const;
    QAction* GetActionPrintMainArrayFullscreen() const;
    QAction* GetActionPrintMainArrayDesign() const;
    QAction* GetActionPrintSubArrayDesign() const;
    QAction* GetActionPrintPointSource() const;
    QAction* GetActionPrintPreviewMainArrayFullscreen() const;
    QAction* GetActionPrintPreviewMainArrayDesign() const;
    QAction* GetActionPrintPreviewSubArrayDesign() const;
    QAction* GetActionPrintPreviewPointSource() const;
    QAction* GetActionPrintPartsList() const;
    QAction* GetActionPrintPartsListTotal() const;
    QAction* GetActionPrintPreviewPartsList() const;
    QAction* GetActionPrintPreviewPartsListTotal() const;
    QAction* GetActionPrintRiggingPlot() const;
    QAction* GetActionPrintRiggingPlotAll() const;
    QAction* GetActionPrintRiggingPlotPointSource() const;
    QAction* GetActionPrintPreviewRiggingPlot() const;
    QAction* GetActionPrintPreviewRiggingPlotAll() const;
    QAction* GetActionPrintPreviewRiggingPlotPointSource() const;
    QAction* GetActionPrintAlignment() const;
    QAction* GetActionPrintPreviewAlignment() const;
    QAction* GetActionTraceCurrentSource() const;
    QAction* GetActionWriteDantePreset() const;
    QAction* GetActionShowTI() const;
    QAction* GetActionWebSearch() const; // The toolbar's widgets, null before the toolbar exists.
    QList<ActionPushButtonTrevalo*> GetNavigationButtons() const;
    ActionPushButtonTrevalo* GetAirAbsorptionSettingsButton() const;
    ActionPushButtonTrevalo* GetAirAbsorptionEnableButton() const;
    QLabel* GetSimulatedSignalLabel() const;
    QList<QAction*> GetRecentProjectActions() const;
    QMenu* GetPrintMenu() const;
    QMenu* GetPrintPreviewMenu() const;

public slots:
    void OnApplicationReset();
    void OnUpdateActionsNeeded();
    void OnModified();
    void OnSelectedSourceGroupsDeleted();
    void OnSimulatedSignalChanged();
    void OnProjectInformationChanged();
    void OnClipboardDataChanged();
    void OnDayModeChanged(bool dayMode);
    void OnDayNightModeShortCutTriggered();

    void on_stackedWidget_currentChanged(int index);
    void on_actionHomeView_triggered();
    void on_actionVenueView_triggered();
    void on_actionSourcesView_triggered();
    void on_actionAlignmentView_triggered();
    void on_action3dPlotView_triggered();
    void on_actionRiggingPlotView_triggered();
    void on_actionAmplifiersView_triggered();
    void on_actionSnapshotsView_triggered();
    void on_actionPartsListView_triggered();
    void on_actionAirAbsorptionEnable_triggered();

    void OnActionMacRecentFileTriggered(bool checked);
    void OnActionMacExampleFileTriggered(bool checked);
    void OnMacViewMenuOnAboutToShow();
    void OnActionMacFullScreenTriggered(bool checked);
    void OnActionMacNextViewTriggered(bool checked);
    void OnActionMacPreviousViewTriggered(bool checked);
    void OnActionMacMinimizeTriggered(bool checked);
    void OnActionMacZoomTriggered(bool checked);
    void OnActionMacMainWinTriggered(bool checked);
    void OnActionMacVenueDbDialogTriggered(bool checked);
    void OnMacWindowMenuOnAboutToShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A save, a read or an import under way: a quit asked meanwhile waits
    // for its end.
    class LongCommand
    {
    public:
        explicit LongCommand(MainWindow& window) : m_window(window) { ++m_window.m_longCommands; }
        ~LongCommand()
        {
            if (--m_window.m_longCommands == 0)
                m_window.QuitWhenIdleLater();
        }
        LongCommand(const LongCommand&) = delete;
        LongCommand& operator=(const LongCommand&) = delete;

    private:
        MainWindow& m_window;
    };
    // A long command runs, a progress window is shown or the application
    // is in a long operation of its own.
    bool IsBusy() const;
    // The quit keys pressed in any window but this one (a progress window,
    // a dialog, a preview in front of it): the one way they reach AskQuit.
    class QuitKeysElsewhere : public QObject
    {
    public:
        explicit QuitKeysElsewhere(MainWindow& window) : m_window(window) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        MainWindow& m_window;
    };
    // A quit asked by a quit key, or by the window's close while a dialog
    // in front blocks it: the window closes now, once the dialogs in front
    // have been closed, or when what runs has ended.
    void AskQuit();
    // In the next turn, a quit asked while busy closes the window (with the
    // save question) if nothing runs any more, or is looked at again.
    void QuitWhenIdleLater();

    void CreateViews();
    void ConnectSignals();
    void ReadSettings();
    void WriteSettings();
    void SelectView(ViewType view);
    // Makes the page current. The page shown leaves first and the dock takes
    // the place the new page leaves it, so that the new page is laid out
    // (and its diagrams drawn) once, at the width it keeps.
    void ShowPage(int index);
    // Tells the application the page selected; shown once it is current.
    void TellSelectedView(ViewType view, bool shown);
    // Makes the page current in the stack, without the stack's walk over
    // every widget of every page that turns their updates off and on.
    void MakeCurrentInStack(int index);
    // Puts the focus on the shown page's first control, so that no key goes
    // to a hidden page. (The first rather than the one it had last: a page
    // shown again stays scrolled where its reader left it.)
    void FocusShownPage();
    bool IsReadingProject() const;
    // Shows or hides the dock beside the page and gives the splitter the
    // division remembered for it.
    void PlaceDock(ViewType view);
    // Where the shown page's own scroll area would scroll sideways, the
    // dock gives it the width it lacks, as far as the dock's least width
    // lets the page fit whole across (a page that cannot fit keeps the
    // division); pages that share a division get the width the one that
    // lacks most lacks. A division the user dragged is kept until the
    // window's width changes. In a later turn, once the page is laid out.
    void GivePageItsWidthLater();
    void GivePageItsWidth();
    // Lays a hidden page out at the size its show gives it.
    void LayOutHiddenPage(QWidget* page);
    static constexpr int MaxHiddenPageDrawings = 4;
    void AddActionsToMainWindow();
    void SetActionsShortcutVisibleInContextMenu(bool visible);
    void SetToolTips();
    void SetupMacMenu();
    void CreateToolbar();
    void CreateToolbarProjectLabels();
    // After a change of look, once Qt has given the toolbar its style's
    // spacing again.
    void KeepToolbarSpacing();
    // With TREVALO_LOG_CONTROL_GEOMETRY set, logs where the page buttons,
    // the menu bar's menus and the shown dock's buttons lie once the
    // window's layout has settled, for a test that drives the program from
    // outside; nothing otherwise.
    void ScheduleControlGeometryLog();
    void LogControlGeometry();
    void TrackMainArray(MainArrayController* array);
    // After a project is read, the OpenGL diagrams of the Sources,
    // Alignment, 3D plot and Rigging plot pages and of the dock's hidden
    // panels draw once while hidden, one diagram a turn of the event loop: a
    // diagram's first picture makes its context and the software
    // rasteriser's programs for what it draws (the 3D plot's also the bodies
    // of the cabinets' rigging), most of the first switch to such a page (a
    // third of the first switch to Sources or Alignment on a project of
    // 1 920 cabinets). A diagram shown by then is left alone. Before them
    // each hidden page of diagrams is laid out, one a turn, as its show
    // would lay it out: the diagrams draw at the sizes it gives them, and
    // a first visit finds its page laid out.
    void PrepareHiddenDiagrams();
    void PrepareNextHiddenDiagram();
    // Once a window's hidden diagrams are drawn, and while none is on
    // screen, the window composes one frame with a one-pixel OpenGL widget
    // over the menu bar's end (CompositorWarmUp), so that the compositor's
    // first frame of an OpenGL picture is not the first switch to a page of
    // diagrams. Once for each window.
    void WarmUpCompositor();
    ProjectSettings* CurrentProjectSettings() const;
    SourceGroupsManager* CurrentSourceGroups() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_mainWindowClass m_ui;
    HomeView* m_homeView = nullptr;
    VenueView* m_venueView = nullptr;
    SourcesView* m_sourcesView = nullptr;
    AlignView* m_alignView = nullptr;
    C3dPlotView* m_3dPlotView = nullptr;
    RiggingPlotView* m_riggingPlotView = nullptr;
    DevicesView* m_devicesView = nullptr;
    SnapshotView* m_snapshotView = nullptr;
    PartListView* m_partListView = nullptr;
    SourceGroupsDockWidget* m_sourceGroupsDock = nullptr;
    QSplitter* m_mainSplitter = nullptr;
    AppProgressDialog* m_progressDialog = nullptr;
    int m_longCommands = 0;
    int m_titleHolds = 0;
    bool m_quitPending = false;
    QuitKeysElsewhere* m_quitKeys = nullptr;
    // The window manager's close requests that Qt drops while a dialog or
    // the progress window blocks this window.
    std::unique_ptr<Platform::BlockedCloseRequests> m_blockedCloses;
    // The quit's own save question is shown.
    bool m_askingToQuit = false;
    // A pending quit looked at again while something still runs.
    QTimer m_quitRetry;
    static constexpr int QuitRetryMs = 20;
    QHash<ViewType, QList<int>> m_splitterSizes;
    // Set by ShowPage when it stored the old page's division already.
    bool m_splitterSizesStored = false;
    bool m_pageWidthPending = false;
    // The division at which the hidden pages that share it were last laid
    // out to tell what they lack; empty for none.
    QList<int> m_divisionCheckedFor;
    int m_hiddenPageLayouts = 0;
    // The window's width when the user last dragged the dock's edge; -1 for
    // none.
    int m_dockDraggedAtWidth = -1;

    QShortcut* m_dayNightShortcut = nullptr;
    kelvon::Ui::VenueDatabase::VenueDbDialog* m_venueDbDialog = nullptr;

    // Toolbar.
    ActionPushButtonTrevalo* m_homeButton = nullptr;
    QList<ActionPushButtonTrevalo*> m_navigationButtons;
    ActionPushButtonTrevalo* m_airAbsorptionEnableButton = nullptr;
    ActionPushButtonTrevalo* m_airAbsorptionSettingsButton = nullptr;
    bool m_controlGeometryLogPending = false;
    QList<QPointer<QWidget>> m_pagesToLayOut;
    QList<QPointer<QWidget>> m_diagramsToPrepare;
    // Whether the first of them made what its picture needs already.
    bool m_diagramPrepared = false;
    bool m_compositorWarm = false;
    bool m_compositorWarmUpPending = false;
    int m_compositorWarmUps = 0;
    int m_compositorWarmUpTries = 0;
    static constexpr int MaxCompositorWarmUpTries = 50;
    static constexpr int CompositorWarmUpRetryMs = 100;
    QLabel* m_simulatedSignalLabel = nullptr;
    ElidedLabel* m_authorLabel = nullptr;
    QLabel* m_authorIconLabel = nullptr;
    ElidedLabel* m_projectNameLabel = nullptr;
    QLabel* m_projectNameIconLabel = nullptr;
    QLabel* m_passwordLockLabel = nullptr;
    QLabel* m_logoLabel = nullptr;

    // Menu bar.
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_menuRecentProjects = nullptr;
    QMenu* m_menuExampleProjects = nullptr;
    QMenu* m_menuPrint = nullptr;
    QMenu* m_menuPrintPreview = nullptr;
    QMenu* m_menuWindow = nullptr;
    QList<QAction*> m_recentProjectActions;
    QAction* m_actionNextView = nullptr;
    QAction* m_actionPreviousView = nullptr;
    QAction* m_actionFullScreen = nullptr;
    QAction* m_actionMinimize = nullptr;
    QAction* m_actionZoom = nullptr;
    QAction* m_actionMainWindow = nullptr;
    QAction* m_actionVenueDbDialog = nullptr;
    QAction* m_actionMenuExportToMobileFile = nullptr;

    QPointer<MainArrayController> m_trackedMainArray;

    // File, export, print, dialog and source-group commands
public:
    // What the commands ask of the application beyond the service
    // interface; the application object's own unless a test sets another
    // (which the window does not own).
    void SetCommandServices(MainWindowServices* services);
    // Asks for a file name and saves there; false when cancelled, failed or
    // in the non-interactive mode.
    bool SaveAs() override;
    // Gives fileName the suffix (with its point): a tail that differs only
    // in letter case is corrected when cs is Qt::CaseSensitive, any other
    // tail gets the suffix appended.
    static void ForceFileNameExtension(QString& fileName, const QString& suffix, Qt::CaseSensitivity cs);
    // The accented letters of the device presets' table replaced by plain
    // ones, in the table's order.
    static QString ReplaceAccentedLetters(const QString& text);
    // Asks for the password of a protected project until it is right or the
    // user gives up (code -16 then).
    Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) override;
    int RunTiltmarkDialog() override;
    void LoadRecentProject(const QString& path);
    // Loads without a save question of its own (its callers ask).
    void LoadExampleProject(const QString& path);
    // The help page of a view (ApplicationExtended_Interface::ViewType).
    static QString HelpPageOfView(int view);
    // The help pages of the licences and of the venue database's window.
    static QString LicensesHelpPage();
    static QString VenueDatabaseHelpPage();
    // The starter of a further instance, beside the executable's folder.
    static QString StartNewInstanceScript();
    // The about box's text; its links black by day, white by night.
    static QString AboutText(bool dayMode);
    // A failure names the project for a file the user chose, the file for
    // one downloaded from the venue database, and says why.
    void ImportVenueFromFile(const QString& path, bool rememberFolder, bool fromVenueDatabase = false);
    // The last step of the CSV exports: the text through the writer into
    // the file opened for writing (a QSaveFile is committed), checked to
    // its last byte; a failure shows a box naming the file and the
    // system's reason. True when all of it was written.
    bool WriteCsvFile(QFileDevice& file, const QString& name, const std::function<void(QTextStream&)>& writer);
    void ExportToDxf(int mode);
    void AddSourceGroup(Trevalo::SourceGroupType type);
    // The drawings of the print commands, by the views that own the data;
    // nothing while a view does not exist.
    void PrintMainArrayDesign(QPrinter* printer);
    void PrintMainArrayFullscreen(QPrinter* printer);
    void PrintSubArrayDesign(QPrinter* printer);
    void PrintPointSourceGroup(QPrinter* printer);
    void Print3dPlot(QPrinter* printer);
    void PrintAlignment(QPrinter* printer);
    void PrintRiggingPlot(QPrinter* printer);
    void PrintRiggingPlotAll(QPrinter* printer);
    void PrintRiggingPlotPointSource(QPrinter* printer);
    void PrintAmplifiersSetup(QPrinter* printer);
    void PrintPartsList(QPrinter* printer);
    void PrintPartsListTotal(QPrinter* printer);
    void NewProject(bool askToSave) override;
    // Shows or removes the warning icon of the audio network on the dock.
    void SetAudioNetworkingWarningState(bool state) override;
    // The project-settings dialog on the page; it stores the settings
    // itself when confirmed.
    void ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabIndex tab) override;
    // The preferences dialog on the tab, filled from the preferences and
    // read back when accepted.
    void ShowOptionsDialog(int tab);

public slots:
    void on_actionPrint_triggered();
    void on_actionPrintMainArrayDesign_triggered();
    void on_actionPrintPreviewMainArrayDesign_triggered();
    void OnPrintPreviewMainArrayDesignPaintRequested(QPrinter* printer);
    void on_actionPrintMainArrayFullscreen_triggered();
    void on_actionPrintPreviewMainArrayFullscreen_triggered();
    void OnPrintPreviewMainArrayFullscreenPaintRequested(QPrinter* printer);
    void on_actionPrintSubArrayDesign_triggered();
    void on_actionPrintPreviewSubArrayDesign_triggered();
    void OnPrintPreviewSubArrayDesignPaintRequested(QPrinter* printer);
    void on_actionPrintPointSource_triggered();
    void on_actionPrintPreviewPointSource_triggered();
    void OnPrintPreviewPointSourcePaintRequested(QPrinter* printer);
    void on_actionPrint3dPlot_triggered();
    void on_actionPrintPreview3dPlot_triggered();
    void OnPrintPreview3dPlotPaintRequested(QPrinter* printer);
    void on_actionPrintAlignment_triggered();
    void on_actionPrintPreviewAlignment_triggered();
    void OnPrintPreviewAlignmentPaintRequested(QPrinter* printer);
    void on_actionPrintRiggingPlot_triggered();
    void on_actionPrintPreviewRiggingPlot_triggered();
    void OnPrintPreviewRiggingPlotPaintRequested(QPrinter* printer);
    void on_actionPrintRiggingPlotAll_triggered();
    void on_actionPrintPreviewRiggingPlotAll_triggered();
    void OnPrintPreviewRiggingPlotAllPaintRequested(QPrinter* printer);
    void on_actionPrintRiggingPlotPointSource_triggered();
    void on_actionPrintPreviewRiggingPlotPointSource_triggered();
    void OnPrintPreviewRiggingPlotPointSourcePaintRequested(QPrinter* printer);
    void on_actionPrintAmplifiersSetup_triggered();
    void on_actionPrintPreviewAmplifiersSetup_triggered();
    void OnPrintPreviewAmplifiersSetupPaintRequested(QPrinter* printer);
    void on_actionPrintPartsList_triggered();
    void on_actionPrintPreviewPartsList_triggered();
    void OnPrintPreviewPartsListPaintRequested(QPrinter* printer);
    void on_actionPrintPartsListTotal_triggered();
    void on_actionPrintPreviewPartsListTotal_triggered();
    void OnPrintPreviewPartsListTotalPaintRequested(QPrinter* printer);
    void on_actionNew_triggered();
    void on_actionProjectSettings_triggered();
    void on_actionAirAbsorptionSettings_triggered();
    void on_actionPreferences_triggered();
    void on_actionSystemInfo_triggered();
    void on_actionImportVenueFromVenueDatabase_triggered();
    void OnImportVenueFromTempFileRequest(const QString& path);
    void on_actionExportCsv3dPlotData_triggered();
    void on_actionExportCsvPatch_triggered();
    void on_actionExportPng3dPlot_triggered();
    void on_actionRenameSource_triggered();
    void on_actionNewInstance_triggered();
    void on_actionHelp_triggered();
    void on_actionCredits_triggered();
    void on_actionShowTI_triggered();
    void on_actionAbout_triggered();
    void on_actionWebSearch_triggered();
    void on_actionExampleProjects_triggered();
    void OnVenueDatabaseHelpRequested();
    void on_actionOpen_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    void on_actionImportVenueFromFile_triggered();
    void on_actionExportVenueToFile_triggered();
    void on_actionExportEase_triggered();
    void on_actionExportEaseCoordinates_triggered();
    void on_actionExportDxfAllSources_triggered();
    void on_actionExportDxfSelectedSource_triggered();
    void on_actionExportPartsListSummaryToCsv_triggered();
    void on_actionExportPartsListDetailedToCsv_triggered();
    void on_actionWriteDantePreset_triggered();
    void on_actionExportToMobileFile_triggered();
    void on_actionAddArray_triggered();
    void on_actionAddPointSources_triggered();
    void on_actionAddSubArray_triggered();
    void on_actionAddAdditionalAmplifierGroup_triggered();
    void on_actionAddBridgeon_triggered();
    void on_actionAddMatrixon_triggered();
    void on_actionDeleteAudioNetworkDevice_triggered();
    void on_actionCopySource_triggered();
    void on_actionPasteSource_triggered();
    void on_actionPasteNewSource_triggered();
    void on_actionDuplicateSource_triggered();
    void on_actionExportSource_triggered();
    void on_actionImportSource_triggered();
    void on_actionImportSourceAsNew_triggered();
    void on_actionAutoSplay_triggered();
    void on_actionSplitArray_triggered();
    void on_actionValidateProject_triggered();
    void on_actionTraceCurrentSource_triggered();

private:
    MainWindowServices* CommandServices();
    // The actions' enabling after a command changed what it depends on.
    void UpdateCommandActions();
    int ShowBox(int icon, const QString& title, const QString& text, int buttons = 0x400, int defaultButton = 0x400);
    void ShowSaveFailure(const Trevalo::ReturnData& saved);
    // The folder stored under the settings key, the documents folder
    // without one.
    QString RecentFolder(const QString& key) const;
    void StoreRecentFolder(const QString& key, const QString& chosenFile) const;
    // The complete base name of the current project file, empty for a
    // project never saved.
    QString CurrentBaseName() const;
    // Asks for the file of an export under the proposal and forces its
    // suffix; empty when cancelled.
    QString AskExportFileName(
        const QString& title, const QString& proposal, const QString& filter, const QString& suffix);
    // Remembers the folder of a written export (code 0), else names the
    // failure.
    void FinishExport(int code, const QString& key, const QString& name);
    void ExportPartsList(int type);
    // The CSV exports' title and filter, "(Comma delimited)" or
    // "(Semicolon delimited)" after the preferences.
    QString CsvDelimited() const;
    QString CsvTitle() const;
    QString CsvFilter() const;
    // Asks for a CSV file in the folder of the key and remembers the folder
    // of the chosen one; empty when cancelled.
    QString AskCsvFileName(const QString& key, const QString& namePart);
    // Sources, alignment, venue and 3D plot show the venue anew.
    void UpdateVenueViews();
    void AddAudioNetworkDevice(const QString& model);
    QSharedPointer<MainArrayController> SelectedMainArray() const;
    // Runs the print command or the preview of the named row.
    void RunPrintCommand(const char* name);
    void RunPrintPreviewCommand(const char* name);
    // Writes a CSV file through the writer; the box names a file that
    // cannot be created or written.
    void ExportCsvFile(const QString& key, const QString& namePart, const std::function<void(QTextStream&)>& writer);
    // The source-group dock of the home page, or of the other pages.
    SourceGroupsDockWidget* SourceGroupsDock(bool ofHomePage) const;

    MainWindowServices* m_commandServices = nullptr;
};
