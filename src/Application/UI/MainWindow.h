#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectTypes.h"

#include <QMainWindow>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class AppProgressDialog;
class QAction;
class QScreen;
class ApplicationExtended_Interface;
class HomeView;
class MainArrayController;
class MainWindowServices;
class QPrinter;
class QTextStream;
class SourceGroupsDockWidget;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
class VenueDbDialog;
}
} // namespace Ui
} // namespace kelvon

// The application's main window. So far it shows the home view (project
// actions, recent projects, the project's comments and source groups),
// carries the progress dialog that long operations report to, and answers
// the calls of the application object; its views and menus come later.
class MainWindow : public QMainWindow, public MainWindow_Interface
{
    Q_OBJECT
    Q_INTERFACES(MainWindow_Interface)

public:
    // The title's mark while another program holds the project file.
    static const char* const UsedByOtherApplicationMark;

    explicit MainWindow(ApplicationExtended_Interface* application = nullptr, QWidget* parent = nullptr);

    // Builds the window's content; called once by the start-up, hidden.
    void Initialize() override;
    // Always with the range 0 to 100.
    void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) override;
    void UpdateProgressMessage(const QString& message) override;
    AppProgressDialog* GetProgressDialog() const;

    // Project name, file name, the modified marker and the lock mark.
    void UpdateTitle() override;
    // Shows the project anew (after a new project or a load).
    void Update() override;
    void SetRecentFiles(const QStringList& files) override;
    // A listed project changed on disk.
    void UpdateRecentFile(const QString& path) override;

    // The agreement dialogs, modal; true exactly when the user agreed.
    bool ShowEulaDialog() override;
    bool ShowVenueDatabaseEulaDialog() override;
    // Links the cabinets of every source group, with progress messages.
    void LinkCabinets() override;
    // The screen the window was last shown on, by the geometry stored in
    // the settings group "MainWindow"; the primary screen without one, or
    // when no screen lies at the stored geometry's centre.
    static QScreen* GetLastSessionScreen();
    // Shows or hides the trace command (Ctrl+T).
    void SetTraceEnabled(bool enabled);
    QAction* GetActionTraceCurrentSource() const;
    QAction* GetActionShowTI() const;
    QAction* GetActionWebSearch() const;
    QAction* GetActionValidateProject() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    AppProgressDialog* m_progressDialog = nullptr;
    HomeView* m_homeView = nullptr;
    QAction* m_actionTraceCurrentSource = nullptr;
    QAction* m_actionShowTI = nullptr;
    QAction* m_actionWebSearch = nullptr;
    QAction* m_actionValidateProject = nullptr;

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
    void LoadRecentProject(const QString& path);
    // Loads without a save question of its own (its callers ask).
    void LoadExampleProject(const QString& path);
    // The help page of a view (ApplicationExtended_Interface::ViewType).
    static QString HelpPageOfView(int view);
    // The starter of a further instance, beside the executable's folder.
    static QString StartNewInstanceScript();
    // The about box's text; its links black by day, white by night.
    static QString AboutText(bool dayMode);
    void ImportVenueFromFile(const QString& path, bool rememberFolder);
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
    void NewProject(bool askToSave);
    // Shows or removes the warning icon of the audio network on the dock.
    void SetAudioNetworkingWarningState(bool state);
    // The project-settings dialog on the page; it stores the settings
    // itself when confirmed.
    void ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabIndex tab);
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
    // cannot be created.
    void ExportCsvFile(const QString& key, const QString& namePart, const std::function<void(QTextStream&)>& writer);
    // The source-group dock of the home page, or of the other pages.
    SourceGroupsDockWidget* SourceGroupsDock(bool ofHomePage) const;

    MainWindowServices* m_commandServices = nullptr;
    kelvon::Ui::VenueDatabase::VenueDbDialog* m_venueDatabase = nullptr;
};
