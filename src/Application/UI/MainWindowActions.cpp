/*
 * Prepares the actions held in m_ui for use in the main window: it attaches some of them to the
 * window, writes their tooltips, swaps their icons between day and night files, and hands them out
 * by pointer. No action is created or connected to a handler here, so m_ui must be set up before
 * these methods run. Tooltips quote the shortcuts as they are at that moment, so shortcuts have to
 * be assigned first. The view actions are also reachable by view type, through a list whose order
 * mirrors the numeric values of the enum. The day mode toggle only changes the preference; icons
 * change when UpdateActionIcons is called with the new mode.
 */
#include "Common/Controller/ShellServices_Interface.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolBar>

namespace
{
// Gives the shortcut in the form the platform shows to users, for example "Ctrl+S" on Windows and
// the command symbol with S on macOS. An empty sequence gives an empty string. The text is for
// display, not for storing, because it differs between platforms.
QString Native(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

// An icon of the window: the night file is ":/Resources/kelvon<name>.svg",
// the day file adds "_day" before the suffix.
QString IconFile(const QString& name, bool dayMode)
{
    // Both placeholders are filled in one pass, so a percent sign inside the name would not be
    // taken for a placeholder. "NavAdd" gives ":/Resources/kelvonNavAdd_day.svg" by day and
    // ":/Resources/kelvonNavAdd.svg" by night, where the null QString leaves nothing in place of
    // %2.
    return QStringLiteral(":/Resources/kelvon%1%2.svg").arg(name, dayMode ? QStringLiteral("_day") : QString());
}
} // namespace

// Attaches the actions to the window widget itself. Qt only listens for an action's shortcut
// through the widgets it has been added to, so this keeps the keys working in the window without
// relying on a menu or toolbar that also holds the action.
void MainWindow::AddActionsToMainWindow()
{
    // An action with a new window-wide shortcut belongs in this list. Adding an action to a widget
    // does not transfer ownership.
    addActions({m_ui.actionHomeView, m_ui.actionHelp, m_ui.actionOpen, m_ui.actionSave, m_ui.actionSaveAs,
        m_ui.actionNew, m_ui.actionNewInstance, m_ui.actionCopySource, m_ui.actionPasteSource,
        m_ui.actionPasteNewSource, m_ui.actionDuplicateSource, m_ui.actionPrint, m_ui.actionPreferences});
}

// Switches the display of the key text in context menus and leaves the shortcuts themselves
// working. The list is separate from the one in AddActionsToMainWindow and longer, as it also
// covers print actions of single views; an action that is not listed keeps its current setting.
void MainWindow::SetActionsShortcutVisibleInContextMenu(bool visible)
{
    for (QAction* action :
        {m_ui.actionHomeView, m_ui.actionHelp, m_ui.actionOpen, m_ui.actionSave, m_ui.actionSaveAs, m_ui.actionNew,
            m_ui.actionNewInstance, m_ui.actionCopySource, m_ui.actionPasteSource, m_ui.actionPasteNewSource,
            m_ui.actionDuplicateSource, m_ui.actionPreferences, m_ui.actionPrint, m_ui.actionPrint3dPlot,
            m_ui.actionPrintAlignment, m_ui.actionPrintAmplifiersSetup, m_ui.actionRiggingPlotView,
            m_ui.actionPrintPartsListTotal, m_ui.actionPrintPointSource, m_ui.actionPrintRiggingPlotPointSource,
            m_ui.actionPrintMainArrayFullscreen, m_ui.actionPrintMainArrayDesign, m_ui.actionPrintSubArrayDesign,
            m_ui.actionPrintRiggingPlot, m_ui.actionPrintPartsList})
        action->setShortcutVisibleInContextMenu(visible);
}

// Builds the texts from the current translation and the current shortcuts. Nothing updates them
// afterwards, so this must run again after a language change or after a shortcut quoted here has
// been changed.
void MainWindow::SetToolTips()
{
    // Fetched once so that all tooltips naming the application use the same text.
    const QString name = Trevalo::AppDisplayName(m_application, true);
    m_ui.actionAbout->setToolTip(tr("Provide information about this version of %1").arg(name));
    m_ui.actionHelp->setToolTip(tr("Open %1 Help").arg(name));
    m_ui.actionSystemInfo->setToolTip(tr("Provide information about the computer on which %1 is running").arg(name));
    m_ui.actionWebSearch->setToolTip(tr("Check for %1 updates").arg(name));
    m_ui.actionHamburgerMenu->setToolTip(tr("Open the main menu"));
    m_ui.actionHelpMenu->setToolTip(tr("Open the Help menu"));
    m_ui.actionHomeView->setToolTip(tr("Return to Home view (%1)").arg(Native(m_ui.actionHomeView->shortcut())));
    // The two-argument form of arg replaces %1 and %2 together, so neither inserted text is
    // searched for placeholders. With the shortcut Ctrl+N the tooltip ends in "project (Ctrl+N)".
    m_ui.actionNew->setToolTip(tr("Create a new %1 project (%2)").arg(name, Native(m_ui.actionNew->shortcut())));
    m_ui.actionOpen->setToolTip(tr("Open a %1 project (%2)").arg(name, Native(m_ui.actionOpen->shortcut())));
    m_ui.actionSave->setToolTip(tr("Save the active %1 project (%2)").arg(name, Native(m_ui.actionSave->shortcut())));
    m_ui.actionSaveAs->setToolTip(
        tr("Save the active %1 project as a new project (%2)").arg(name, Native(m_ui.actionSaveAs->shortcut())));
    // The key comes from the platform's standard print sequence and not from actionPrint, unlike
    // the neighbouring tooltips. Giving the action another shortcut therefore does not change this
    // text.
    m_ui.actionPrint->setToolTip(tr("Print (%1)").arg(Native(QKeySequence(QKeySequence::Print))));
    m_ui.actionPreferences->setToolTip(
        tr("Open the Preferences dialog (%1)").arg(Native(m_ui.actionPreferences->shortcut())));
    m_ui.actionProjectSettings->setToolTip(tr("Open the project settings dialog"));
    m_ui.actionVenueView->setToolTip(tr("Enter room data"));
    m_ui.actionSourcesView->setToolTip(tr("Add line arrays, point sources and a SUB array to the project"));
    m_ui.actionAlignmentView->setToolTip(tr("Correctly time align multiple sources including the SUB array"));
    m_ui.action3dPlotView->setToolTip(
        tr("Tune and verify the detailed settings of your sources to achieve the desired level distribution"));
    // The two literals are joined into one string before tr sees them, so translations are looked
    // up by the whole sentence. The space at the end of the first piece separates "load" from
    // "conditions".
    m_ui.actionRiggingPlotView->setToolTip(tr("Display all mechanical information such as weights, load "
                                              "conditions, rigging points and dimensions of the sources"));
    m_ui.actionAmplifiersView->setToolTip(
        tr("Configure the devices and the patch of the simulated system in a fast and convenient way"));
    m_ui.actionSnapshotsView->setToolTip(tr("Create snapshots for Velox"));
    m_ui.actionPartsListView->setToolTip(tr("Provide a quick overview of all sources used in the project"));
}

// The order is a contract with GetChangeViewAction: the action at position i belongs to the view
// whose enum value is i + 1. Inserting or moving an entry without the same change in the enum
// would pair views with the wrong actions. The home action is left out because it is handled
// separately.
QList<QAction*> MainWindow::GetChangeViewActions() const
{
    return {m_ui.actionVenueView, m_ui.actionSourcesView, m_ui.actionAlignmentView, m_ui.action3dPlotView,
        m_ui.actionRiggingPlotView, m_ui.actionAmplifiersView, m_ui.actionSnapshotsView, m_ui.actionPartsListView};
}

// Finds the action that switches to the given view. The result is null for a value with no action,
// so callers have to check it.
QAction* MainWindow::GetChangeViewAction(ViewType view) const
{
    // Tested before the index is computed, so the home view is found whatever its numeric value
    // is.
    if (view == ApplicationExtended_Interface::ViewHome)
        return m_ui.actionHomeView;
    const QList<QAction*> actions = GetChangeViewActions();
    // The list starts at enum value 1. Value 1 gives index 0 and actionVenueView, value 8 gives
    // index 7 and actionPartsListView.
    const int index = int(view) - 1;
    // Both bounds are checked because at() requires a valid index. Value 0 would give -1 and value
    // 9 would give 8, one past the last entry, and both end in nullptr.
    return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

// Rebuilds the icons from a table with one row per image. Each call makes new QIcon objects that
// replace the previous ones completely, so it can be repeated at every mode change without day and
// night files mixing. Actions missing from the table keep the icon they have.
void MainWindow::UpdateActionIcons(bool dayMode)
{
    struct IconUse
    {
        // Middle part of the file name, without prefix, day suffix or extension; IconFile adds
        // those. It must match the resource exactly, since resource paths are case-sensitive.
        const char* name;
        // True if a separate "Disabled" image is to be loaded for the row. With false, no file is
        // registered for the disabled state and Qt derives the greyed look from the normal image.
        bool disabledVariant;
        // Actions sharing the image. The list must not be empty when disabledVariant is true,
        // because the loop below calls first() on it.
        QList<QAction*> actions;
    };
    const Ui_mainWindowClass& ui = m_ui;
    // If an action were listed in two rows, the later row would win, as the rows are applied in
    // order.
    const IconUse uses[] = {
        {"NavAdd", false,
            {ui.actionAddArray, ui.actionAddBridgeon, ui.actionAddMatrixon, ui.actionAddPointSources,
                ui.actionAddSubArray, ui.actionAddAdditionalAmplifierGroup}},
        {"ToolbarAirAbsorption", true, {ui.actionAirAbsorptionEnable}},
        {"AutoSplay", true, {ui.actionAutoSplay}},
        {"NavCopy", true, {ui.actionCopySource}},
        {"Dublicate", true, {ui.actionDuplicateSource}},
        {"NavDelete", true, {ui.actionDeleteAudioNetworkDevice, ui.actionDeleteSources}},
        {"ToolbarHamburger", false, {ui.actionHamburgerMenu}},
        {"ToolbarHelp", false, {ui.actionHelp, ui.actionHelpMenu}},
        {"NavHelpTi", false, {ui.actionShowTI}},
        {"NavHelpLicenses", false, {ui.actionCredits}},
        {"NavHelpSystemInfo", false, {ui.actionSystemInfo}},
        {"NavHelpAbout", false, {ui.actionAbout}},
        {"NavHelpWebSearch", false, {ui.actionWebSearch}},
        {"ToolbarHome", false, {ui.actionHomeView}},
        {"NavProjectNew", false, {ui.actionNew}},
        {"NavProjectOpen", false, {ui.actionOpen}},
        {"NavPaste", true, {ui.actionPasteSource}},
        {"NavPasteAsNew", true, {ui.actionPasteNewSource}},
        {"NavProjectPreferences", false, {ui.actionPreferences}},
        {"NavProjectPrint", false,
            {ui.actionPrint, ui.actionPrintMainArrayDesign, ui.actionPrintMainArrayFullscreen,
                ui.actionPrintPointSource, ui.actionPrintSubArrayDesign, ui.actionPrint3dPlot,
                ui.actionPrintAmplifiersSetup, ui.actionPrintPartsList, ui.actionPrintPartsListTotal,
                ui.actionPrintRiggingPlot, ui.actionPrintRiggingPlotPointSource, ui.actionPrintRiggingPlotAll,
                ui.actionPrintAlignment}},
        {"NavRename", true, {ui.actionRenameSource}},
        {"NavProjectSave", false, {ui.actionSave}},
        {"NavProjectSaveAs", false, {ui.actionSaveAs}},
        {"NavProjectSettings", false, {ui.actionProjectSettings}},
        {"NavExport", false,
            {ui.actionExportSource, ui.actionExportPng3dPlot, ui.actionExportCsv3dPlotData, ui.actionExportCsvPatch,
                ui.actionExportVenueToFile, ui.actionExportPartsListSummaryToCsv, ui.actionExportPartsListDetailedToCsv,
                ui.actionWriteDantePreset, ui.actionExportToMobileFile}},
        {"NavImport", false, {ui.actionImportVenueFromFile}},
        {"NavPrintPreview", false,
            {ui.actionPrintPreviewMainArrayDesign, ui.actionPrintPreviewMainArrayFullscreen,
                ui.actionPrintPreviewPointSource, ui.actionPrintPreviewSubArrayDesign, ui.actionPrintPreview3dPlot,
                ui.actionPrintPreviewAmplifiersSetup, ui.actionPrintPreviewPartsList,
                ui.actionPrintPreviewPartsListTotal, ui.actionPrintPreviewRiggingPlot,
                ui.actionPrintPreviewRiggingPlotPointSource, ui.actionPrintPreviewRiggingPlotAll,
                ui.actionPrintPreviewAlignment}},
        {"NavNewInstance", false, {ui.actionNewInstance}},
        {"NavSplitArray", true, {ui.actionSplitArray}},
        {"NavHelpSupportedAmplifier", false, {ui.actionValidateProject}},
        {"NavVenueDatabase", false, {ui.actionImportVenueFromVenueDatabase}},
    };
    for (const IconUse& use : uses)
    {
        const QString name = QLatin1String(use.name);
        QIcon icon;
        // The empty QSize names no fixed size, which suits a scalable SVG. Normal and Off form the
        // base entry, which Qt falls back on for modes and states without a file of their own.
        icon.addFile(IconFile(name, dayMode), QSize(), QIcon::Normal, QIcon::Off);
        if (use.disabledVariant)
        {
            // "Disabled" is joined to the name before the day suffix is added, so "NavCopy" by day
            // becomes ":/Resources/kelvonNavCopyDisabled_day.svg".
            const QString disabled = IconFile(name + QStringLiteral("Disabled"), dayMode);
            icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::Off);
            // Registers the disabled image for the checked state too. The row is recognised by its
            // first action, so actionAirAbsorptionEnable must stay first if others are added to
            // that row.
            if (use.actions.first() == ui.actionAirAbsorptionEnable)
                icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::On);
        }
        // QIcon shares its data implicitly, so giving one icon to many actions does not load the
        // files again. Setting it makes the action signal a change, which refreshes the menus and
        // toolbars showing it.
        for (QAction* action : use.actions)
            action->setIcon(icon);
    }
}

// Inverts the stored day mode. It does not touch the icons itself.
void MainWindow::OnDayNightModeShortCutTriggered()
{
    // Without an application or without preferences the key press is ignored, as there is nowhere
    // to keep the mode.
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        preferences->SetDayMode(!preferences->IsDayMode());
}

QString MainWindow::GetDayNightModeShortCutString() const
{
    // The shortcut object may not exist, in which case the text is empty. Otherwise it has the
    // same platform form as the keys in the tooltips.
    return m_dayNightShortcut ? Native(m_dayNightShortcut->key()) : QString();
}

// Like the getters that follow, this returns the window's own action and not a copy. Disabling it
// or changing its text through the pointer shows wherever the action is displayed. Callers must
// not delete it, and the pointer is meaningful only once m_ui is set up.
QAction* MainWindow::GetActionAddArray() const
{
    return m_ui.actionAddArray;
}

QAction* MainWindow::GetActionAddPointSources() const
{
    return m_ui.actionAddPointSources;
}

QAction* MainWindow::GetActionAddSubArray() const
{
    return m_ui.actionAddSubArray;
}

QAction* MainWindow::GetActionAddAdditionalAmplifierGroup() const
{
    return m_ui.actionAddAdditionalAmplifierGroup;
}

QAction* MainWindow::GetActionAddBridgeon() const
{
    return m_ui.actionAddBridgeon;
}

QAction* MainWindow::GetActionAddMatrixon() const
{
    return m_ui.actionAddMatrixon;
}

// Its icon comes from the "NavHelpSupportedAmplifier" row in UpdateActionIcons, so changing that
// image changes this action.
QAction* MainWindow::GetActionValidateProject() const
{
    return m_ui.actionValidateProject;
}

QAction* MainWindow::GetActionAutoSplay() const
{
    return m_ui.actionAutoSplay;
}

QAction* MainWindow::GetActionCopySelectedSource() const
{
    return m_ui.actionCopySource;
}

QAction* MainWindow::GetActionDeleteAudioNetworkDevice() const
{
    return m_ui.actionDeleteAudioNetworkDevice;
}

QAction* MainWindow::GetActionDeleteSelectedSources() const
{
    return m_ui.actionDeleteSources;
}

QAction* MainWindow::GetActionDuplicateSelectedSource() const
{
    return m_ui.actionDuplicateSource;
}

QAction* MainWindow::GetActionExportSelectedSource() const
{
    return m_ui.actionExportSource;
}

// UpdateActionIcons has no row for this action or for actionImportSourceAsNew, so their icons do
// not follow the day mode from there.
QAction* MainWindow::GetActionImportSelectedSource() const
{
    return m_ui.actionImportSource;
}

QAction* MainWindow::GetActionImportSourceAsNew() const
{
    return m_ui.actionImportSourceAsNew;
}

QAction* MainWindow::GetActionNew() const
{
    return m_ui.actionNew;
}

QAction* MainWindow::GetActionOpen() const
{
    return m_ui.actionOpen;
}

QAction* MainWindow::GetActionPasteNewSource() const
{
    return m_ui.actionPasteNewSource;
}

// Pastes into an existing source by its name here, but the member behind it is plain
// actionPasteSource; actionPasteNewSource is the separate action returned by
// GetActionPasteNewSource.
QAction* MainWindow::GetActionPasteIntoSelectedSource() const
{
    return m_ui.actionPasteSource;
}

QAction* MainWindow::GetActionExampleProjects() const
{
    return m_ui.actionExampleProjects;
}

QAction* MainWindow::GetActionProjectSettings() const
{
    return m_ui.actionProjectSettings;
}

QAction* MainWindow::GetActionPreferences() const
{
    return m_ui.actionPreferences;
}

QAction* MainWindow::GetActionRenameSelectedSource() const
{
    return m_ui.actionRenameSource;
}

// The save tooltip contains this action's shortcut, so code that changes the shortcut through this
// pointer has to call SetToolTips again.
QAction* MainWindow::GetActionSave() const
{
    return m_ui.actionSave;
}

QAction* MainWindow::GetActionSaveAs() const
{
    return m_ui.actionSaveAs;
}

QAction* MainWindow::GetActionSplitArray() const
{
    return m_ui.actionSplitArray;
}

// Returns the import from a file. The import from the venue database is a different action with
// its own getter and its own icon.
QAction* MainWindow::GetActionImportVenue() const
{
    return m_ui.actionImportVenueFromFile;
}

QAction* MainWindow::GetActionExportVenue() const
{
    return m_ui.actionExportVenueToFile;
}

QAction* MainWindow::GetActionImportVenueFromVenueDatabase() const
{
    return m_ui.actionImportVenueFromVenueDatabase;
}

QAction* MainWindow::GetActionExportPartsListSummaryCsv() const
{
    return m_ui.actionExportPartsListSummaryToCsv;
}

QAction* MainWindow::GetActionExportPartsListDetailedCsv() const
{
    return m_ui.actionExportPartsListDetailedToCsv;
}

QAction* MainWindow::GetActionExportPng3dPlot() const
{
    return m_ui.actionExportPng3dPlot;
}

QAction* MainWindow::GetActionExportCsv3dPlotData() const
{
    return m_ui.actionExportCsv3dPlotData;
}

QAction* MainWindow::GetActionPrint3dPlot() const
{
    return m_ui.actionPrint3dPlot;
}

QAction* MainWindow::GetActionPrintPreview3dPlot() const
{
    return m_ui.actionPrintPreview3dPlot;
}

QAction* MainWindow::GetActionExportCsvPatch() const
{
    return m_ui.actionExportCsvPatch;
}

QAction* MainWindow::GetActionPrintAmplifiersSetup() const
{
    return m_ui.actionPrintAmplifiersSetup;
}

QAction* MainWindow::GetActionPrintPreviewAmplifiersSetup() const
{
    return m_ui.actionPrintPreviewAmplifiersSetup;
}

// The two EASE and two DXF export actions are not in the "NavExport" row, so a day mode change in
// UpdateActionIcons leaves their icons alone.
QAction* MainWindow::GetActionExportEase() const
{
    return m_ui.actionExportEase;
}

QAction* MainWindow::GetActionExportEaseCoordinates() const
{
    return m_ui.actionExportEaseCoordinates;
}

QAction* MainWindow::GetActionExportDxfAllSources() const
{
    return m_ui.actionExportDxfAllSources;
}

QAction* MainWindow::GetActionExportDxfSelectedSource() const
{
    return m_ui.actionExportDxfSelectedSource;
}

QAction* MainWindow::GetActionPrintMainArrayFullscreen() const
{
    return m_ui.actionPrintMainArrayFullscreen;
}

QAction* MainWindow::GetActionPrintMainArrayDesign() const
{
    return m_ui.actionPrintMainArrayDesign;
}

QAction* MainWindow::GetActionPrintSubArrayDesign() const
{
    return m_ui.actionPrintSubArrayDesign;
}

QAction* MainWindow::GetActionPrintPointSource() const
{
    return m_ui.actionPrintPointSource;
}

QAction* MainWindow::GetActionPrintPreviewMainArrayFullscreen() const
{
    return m_ui.actionPrintPreviewMainArrayFullscreen;
}

QAction* MainWindow::GetActionPrintPreviewMainArrayDesign() const
{
    return m_ui.actionPrintPreviewMainArrayDesign;
}

QAction* MainWindow::GetActionPrintPreviewSubArrayDesign() const
{
    return m_ui.actionPrintPreviewSubArrayDesign;
}

QAction* MainWindow::GetActionPrintPreviewPointSource() const
{
    return m_ui.actionPrintPreviewPointSource;
}

QAction* MainWindow::GetActionPrintPartsList() const
{
    return m_ui.actionPrintPartsList;
}

QAction* MainWindow::GetActionPrintPartsListTotal() const
{
    return m_ui.actionPrintPartsListTotal;
}

QAction* MainWindow::GetActionPrintPreviewPartsList() const
{
    return m_ui.actionPrintPreviewPartsList;
}

QAction* MainWindow::GetActionPrintPreviewPartsListTotal() const
{
    return m_ui.actionPrintPreviewPartsListTotal;
}

QAction* MainWindow::GetActionPrintRiggingPlot() const
{
    return m_ui.actionPrintRiggingPlot;
}

// Not covered by SetActionsShortcutVisibleInContextMenu, unlike actionPrintRiggingPlot and
// actionPrintRiggingPlotPointSource.
QAction* MainWindow::GetActionPrintRiggingPlotAll() const
{
    return m_ui.actionPrintRiggingPlotAll;
}

QAction* MainWindow::GetActionPrintRiggingPlotPointSource() const
{
    return m_ui.actionPrintRiggingPlotPointSource;
}

QAction* MainWindow::GetActionPrintPreviewRiggingPlot() const
{
    return m_ui.actionPrintPreviewRiggingPlot;
}

QAction* MainWindow::GetActionPrintPreviewRiggingPlotAll() const
{
    return m_ui.actionPrintPreviewRiggingPlotAll;
}

QAction* MainWindow::GetActionPrintPreviewRiggingPlotPointSource() const
{
    return m_ui.actionPrintPreviewRiggingPlotPointSource;
}

QAction* MainWindow::GetActionPrintAlignment() const
{
    return m_ui.actionPrintAlignment;
}

QAction* MainWindow::GetActionPrintPreviewAlignment() const
{
    return m_ui.actionPrintPreviewAlignment;
}

QAction* MainWindow::GetActionTraceCurrentSource() const
{
    return m_ui.actionTraceCurrentSource;
}

// Shares the "NavExport" image with the file exports, so replacing that image affects this action
// as well.
QAction* MainWindow::GetActionWriteDantePreset() const
{
    return m_ui.actionWriteDantePreset;
}

QAction* MainWindow::GetActionShowTI() const
{
    return m_ui.actionShowTI;
}

QAction* MainWindow::GetActionWebSearch() const
{
    return m_ui.actionWebSearch;
}
