#pragma once

#include "Application/UI/MainWindowForm.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/MainWindow_Interface.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class ActionPushButtonTrevalo;
class AlignView;
class AppProgressDialog;
class C3dPlotView;
class DevicesView;
class HomeView;
class MainArrayController;
class Menu;
class PartListView;
class ProjectSettings;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QScreen;
class QShortcut;
class QSplitter;
class RiggingPlotView;
class SnapshotView;
class SourceGroupsDockWidget;
class SourceGroupsManager;
class SplashScreen_Interface;
class SourcesView;
class VenueView;
namespace kelvon::Ui::VenueDatabase
{
class VenueDbDialog;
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
    static constexpr int MaxPointSourceGroups = 30;
    static constexpr int MaxSubArrays = 1;
    static constexpr int MaxAdditionalAmplifierGroups = 20;

    explicit MainWindow(ApplicationExtended_Interface* application = nullptr, QWidget* parent = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Builds the dock and the pages' contents with progress on the splash
    // screen, then restores the window settings.
    void Initialize() override;
    // The same with the given splash screen (null shows nothing).
    void InitializeWith(SplashScreen_Interface* splash);
    // Always with the range 0 to 100; processes pending events other than
    // user input in any case.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) override;
    void UpdateProgressMessage(const QString& message) override;
    AppProgressDialog* GetProgressDialog() const;

    // "file - application" with the lock mark.
    void UpdateTitle() override;
    // Title, project labels, actions and the pages that show the project.
    void Update() override;
    void UpdateProjectSettings();
    // The recent-project entries of the File menu and of the home page.
    void SetRecentFiles(const QStringList& files) override;
    // A listed project changed on disk.
    void UpdateRecentFile(const QString& path) override;
    void UpdateRecentProjectsMacMenu(const QStringList& files);
    // Asks for a file name and saves there; false when cancelled, failed or
    // in the non-interactive mode.
    bool SaveAs() override;
    // The chosen name with the suffix (without the dot) added unless it
    // already ends with it.
    static QString ForceFileNameExtension(const QString& fileName, const QString& suffix);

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

private:
    void LoadRecentProject(const QString& path);
    void ShowSaveFailure(const Trevalo::ReturnData& saved);

    void CreateViews();
    void ConnectSignals();
    void ReadSettings();
    void WriteSettings();
    void SelectView(ViewType view);
    void AddActionsToMainWindow();
    void SetActionsShortcutVisibleInContextMenu(bool visible);
    void SetToolTips();
    void SetupMacMenu();
    void CreateToolbar();
    void CreateToolbarProjectLabels();
    void TrackMainArray(MainArrayController* array);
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
    QHash<ViewType, QList<int>> m_splitterSizes;
    QShortcut* m_dayNightShortcut = nullptr;
    kelvon::Ui::VenueDatabase::VenueDbDialog* m_venueDbDialog = nullptr;

    // Toolbar.
    ActionPushButtonTrevalo* m_homeButton = nullptr;
    QList<ActionPushButtonTrevalo*> m_navigationButtons;
    ActionPushButtonTrevalo* m_airAbsorptionEnableButton = nullptr;
    ActionPushButtonTrevalo* m_airAbsorptionSettingsButton = nullptr;
    QLabel* m_simulatedSignalLabel = nullptr;
    QLabel* m_authorLabel = nullptr;
    QLabel* m_authorIconLabel = nullptr;
    QLabel* m_projectNameLabel = nullptr;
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
};
