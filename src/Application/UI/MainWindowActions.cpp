#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowForm.h"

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
QString Native(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

// An icon of the window: the night file is ":/Resources/kelvon<name>.svg",
// the day file adds "_day" before the suffix.
QString IconFile(const QString& name, bool dayMode)
{
    return QStringLiteral(":/Resources/kelvon%1%2.svg").arg(name, dayMode ? QStringLiteral("_day") : QString());
}
} // namespace

void Ui_mainWindowClass::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("mainWindowClass"));
    window->resize(1920, 1080);
    window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    static const char* const ActionNames[] = {
        "actionHomeView",
        "actionSaveAs",
        "actionProjectSettings",
        "actionExit",
        "actionPreferences",
        "actionExportDxfSelectedSource",
        "actionExportDxfAllSources",
        "actionExportEase",
        "actionPrintMainArrayFullscreen",
        "actionPrintMainArrayDesign",
        "actionPrintSubArrayDesign",
        "actionPrintRiggingPlot",
        "actionPrintPartsList",
        "actionPrintNotSupported",
        "actionSourcesView",
        "actionHelp",
        "actionShowTI",
        "actionAbout",
        "actionNew",
        "actionNewInstance",
        "actionPrintPreviewMainArrayFullscreen",
        "actionPrintPreviewMainArrayDesign",
        "actionPrintPreviewSubArrayDesign",
        "actionPrintPreviewRiggingPlot",
        "actionPrintPreviewPartsList",
        "actionPrintPreviewNotSupported",
        "actionAlignmentView",
        "actionRenameSource",
        "actionAmplifiersView",
        "action3dPlotView",
        "actionPrint3dPlot",
        "actionPrintPreview3dPlot",
        "actionExportPng3dPlot",
        "actionExportCsvPatch",
        "actionExportCsv3dPlotData",
        "actionPrintAlignment",
        "actionPrintPreviewAlignment",
        "actionSnapshotsView",
        "actionPartsListView",
        "actionDeleteSources",
        "actionAutoSplay",
        "actionCopySource",
        "actionPasteSource",
        "actionPasteNewSource",
        "actionDuplicateSource",
        "actionExportSource",
        "actionImportSource",
        "actionPrintRiggingPlotAll",
        "actionPrintPreviewRiggingPlotAll",
        "actionWebSearch",
        "actionSystemInfo",
        "actionPrintAmplifiersSetup",
        "actionPrintPreviewAmplifiersSetup",
        "actionRiggingPlotView",
        "actionPrintPreviewPartsListTotal",
        "actionPrintPartsListTotal",
        "actionPrintPreviewPointSource",
        "actionPrintPointSource",
        "actionPrintRiggingPlotPointSource",
        "actionPrintPreviewRiggingPlotPointSource",
        "actionAirAbsorptionEnable",
        "actionAirAbsorptionSettings",
        "actionExportEaseCoordinates",
        "actionExportVenueToFile",
        "actionExportPartsListSummaryToCsv",
        "actionExportPartsListDetailedToCsv",
        "actionExportToMobileFile",
        "actionOpenVenue",
        "actionImport",
        "actionImportVenueFromFile",
        "actionImportVenueFromVenueDatabase",
        "actionVenueView",
        "actionTraceCurrentSource",
        "actionSimulatedSignal",
        "actionOpen",
        "actionSave",
        "actionPrint",
        "actionAddArray",
        "actionAddBridgeon",
        "actionAddMatrixon",
        "actionAddPointSources",
        "actionAddAdditionalAmplifierGroup",
        "actionDeleteAudioNetworkDevice",
        "actionSplitArray",
        "actionProjectAuthor",
        "actionCredits",
        "actionHamburgerMenu",
        "actionHelpMenu",
        "actionExampleProjects",
        "actionValidateProject",
        "actionWriteDantePreset",
        "actionAddSubArray",
        "actionImportSourceAsNew",
    };
    QAction** const actions[] = {
        &actionHomeView,
        &actionSaveAs,
        &actionProjectSettings,
        &actionExit,
        &actionPreferences,
        &actionExportDxfSelectedSource,
        &actionExportDxfAllSources,
        &actionExportEase,
        &actionPrintMainArrayFullscreen,
        &actionPrintMainArrayDesign,
        &actionPrintSubArrayDesign,
        &actionPrintRiggingPlot,
        &actionPrintPartsList,
        &actionPrintNotSupported,
        &actionSourcesView,
        &actionHelp,
        &actionShowTI,
        &actionAbout,
        &actionNew,
        &actionNewInstance,
        &actionPrintPreviewMainArrayFullscreen,
        &actionPrintPreviewMainArrayDesign,
        &actionPrintPreviewSubArrayDesign,
        &actionPrintPreviewRiggingPlot,
        &actionPrintPreviewPartsList,
        &actionPrintPreviewNotSupported,
        &actionAlignmentView,
        &actionRenameSource,
        &actionAmplifiersView,
        &action3dPlotView,
        &actionPrint3dPlot,
        &actionPrintPreview3dPlot,
        &actionExportPng3dPlot,
        &actionExportCsvPatch,
        &actionExportCsv3dPlotData,
        &actionPrintAlignment,
        &actionPrintPreviewAlignment,
        &actionSnapshotsView,
        &actionPartsListView,
        &actionDeleteSources,
        &actionAutoSplay,
        &actionCopySource,
        &actionPasteSource,
        &actionPasteNewSource,
        &actionDuplicateSource,
        &actionExportSource,
        &actionImportSource,
        &actionPrintRiggingPlotAll,
        &actionPrintPreviewRiggingPlotAll,
        &actionWebSearch,
        &actionSystemInfo,
        &actionPrintAmplifiersSetup,
        &actionPrintPreviewAmplifiersSetup,
        &actionRiggingPlotView,
        &actionPrintPreviewPartsListTotal,
        &actionPrintPartsListTotal,
        &actionPrintPreviewPointSource,
        &actionPrintPointSource,
        &actionPrintRiggingPlotPointSource,
        &actionPrintPreviewRiggingPlotPointSource,
        &actionAirAbsorptionEnable,
        &actionAirAbsorptionSettings,
        &actionExportEaseCoordinates,
        &actionExportVenueToFile,
        &actionExportPartsListSummaryToCsv,
        &actionExportPartsListDetailedToCsv,
        &actionExportToMobileFile,
        &actionOpenVenue,
        &actionImport,
        &actionImportVenueFromFile,
        &actionImportVenueFromVenueDatabase,
        &actionVenueView,
        &actionTraceCurrentSource,
        &actionSimulatedSignal,
        &actionOpen,
        &actionSave,
        &actionPrint,
        &actionAddArray,
        &actionAddBridgeon,
        &actionAddMatrixon,
        &actionAddPointSources,
        &actionAddAdditionalAmplifierGroup,
        &actionDeleteAudioNetworkDevice,
        &actionSplitArray,
        &actionProjectAuthor,
        &actionCredits,
        &actionHamburgerMenu,
        &actionHelpMenu,
        &actionExampleProjects,
        &actionValidateProject,
        &actionWriteDantePreset,
        &actionAddSubArray,
        &actionImportSourceAsNew,
    };
    static_assert(
        sizeof(ActionNames) / sizeof(ActionNames[0]) == sizeof(actions) / sizeof(actions[0]), "one name per action");
    for (size_t i = 0; i < sizeof(actions) / sizeof(actions[0]); ++i)
    {
        *actions[i] = new QAction(window);
        (*actions[i])->setObjectName(QLatin1String(ActionNames[i]));
    }
    actionHomeView->setCheckable(false);
    actionHomeView->setProperty("customStyle", QStringLiteral("buttonKelvonToolBar"));
    actionHelp->setProperty("customStyle", QStringLiteral("buttonKelvonToolBar"));
    actionAirAbsorptionEnable->setCheckable(true);
    actionAirAbsorptionEnable->setIconVisibleInMenu(true);
    actionAirAbsorptionSettings->setCheckable(false);
    actionExportVenueToFile->setAutoRepeat(false);
    for (QAction* action : {actionExportPartsListSummaryToCsv, actionExportPartsListDetailedToCsv})
    {
        action->setEnabled(true);
        action->setVisible(true);
        action->setAutoRepeat(false);
    }
    actionTraceCurrentSource->setVisible(false);
    actionSimulatedSignal->setEnabled(false);
    actionSimulatedSignal->setAutoRepeat(false);
    actionSimulatedSignal->setIconVisibleInMenu(false);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    centralWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    centralWidget->setMinimumSize(0, 0);
    centralWidget->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    centralLayout = new QHBoxLayout(centralWidget);
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(6, 0, 6, 2);
    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    centralLayout->addWidget(stackedWidget);
    window->setCentralWidget(centralWidget);

    mainToolBar = new QToolBar(window);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->setEnabled(true);
    mainToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mainToolBar->setMinimumSize(0, 0);
    QPalette palette = mainToolBar->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    {
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Window, QColor(236, 233, 216));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(236, 233, 216));
    palette.setColor(QPalette::Disabled, QPalette::Window, QColor(236, 233, 216));
    mainToolBar->setPalette(palette);
    mainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    mainToolBar->setMovable(false);
    mainToolBar->setIconSize(QSize(16, 16));
    mainToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mainToolBar->setFloatable(false);
    mainToolBar->setProperty("customStyle", QStringLiteral("toolBarKelvonDefault"));
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);

    retranslateUi(window);
    QObject::connect(actionExit, &QAction::triggered, window, &QWidget::close);
    QMetaObject::connectSlotsByName(window);
}

void Ui_mainWindowClass::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(QCoreApplication::translate("mainWindowClass", "Trevalo"));
    mainToolBar->setWindowTitle(QCoreApplication::translate("mainWindowClass", "Toolbar"));
    actionHomeView->setText(QCoreApplication::translate("mainWindowClass", "Home"));
    actionHomeView->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+Shift+H")));
    actionSaveAs->setText(QCoreApplication::translate("mainWindowClass", "Save as..."));
    actionSaveAs->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+Shift+S")));
    actionProjectSettings->setText(QCoreApplication::translate("mainWindowClass", "Settings..."));
    actionExit->setText(QCoreApplication::translate("mainWindowClass", "Exit"));
    actionPreferences->setText(QCoreApplication::translate("mainWindowClass", "Preferences"));
    actionExportDxfSelectedSource->setText(QCoreApplication::translate("mainWindowClass", "Selected source(s)"));
    actionExportDxfSelectedSource->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Export selected source(s) to DXF"));
    actionExportDxfAllSources->setText(QCoreApplication::translate("mainWindowClass", "All sources"));
    actionExportDxfAllSources->setToolTip(QCoreApplication::translate("mainWindowClass", "Export all sources to DXF"));
    actionExportEase->setText(QCoreApplication::translate("mainWindowClass", "Configuration of selected source"));
    actionPrintMainArrayFullscreen->setText(
        QCoreApplication::translate("mainWindowClass", "Selected array with acoustic data"));
    actionPrintMainArrayFullscreen->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print selected array with acoustic data"));
    actionPrintMainArrayDesign->setText(
        QCoreApplication::translate("mainWindowClass", "Selected array with setup data"));
    actionPrintMainArrayDesign->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print selected array with setup data"));
    actionPrintSubArrayDesign->setText(QCoreApplication::translate("mainWindowClass", "SUB array"));
    actionPrintSubArrayDesign->setToolTip(QCoreApplication::translate("mainWindowClass", "Print SUB array"));
    actionPrintRiggingPlot->setText(QCoreApplication::translate("mainWindowClass", "Rigging plot (selected source)"));
    actionPrintRiggingPlot->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print the rigging plot for the selected source"));
    actionPrintPartsList->setText(QCoreApplication::translate("mainWindowClass", "Parts list (detailed)"));
    actionPrintPartsList->setToolTip(QCoreApplication::translate("mainWindowClass", "Print a detailed parts list"));
    actionPrintNotSupported->setText(QCoreApplication::translate("mainWindowClass", "not supported"));
    actionSourcesView->setText(QCoreApplication::translate("mainWindowClass", "Sources"));
    actionHelp->setText(QCoreApplication::translate("mainWindowClass", "Help"));
    actionShowTI->setText(QCoreApplication::translate("mainWindowClass", "TI 501"));
    actionAbout->setText(QCoreApplication::translate("mainWindowClass", "About"));
    actionNew->setText(QCoreApplication::translate("mainWindowClass", "New"));
    actionNew->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+N")));
    actionNewInstance->setText(QCoreApplication::translate("mainWindowClass", "New instance"));
    actionNewInstance->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+Shift+N")));
    actionPrintPreviewMainArrayFullscreen->setText(
        QCoreApplication::translate("mainWindowClass", "Selected array with acoustic data"));
    actionPrintPreviewMainArrayFullscreen->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of the selected array with acoustic data"));
    actionPrintPreviewMainArrayDesign->setText(
        QCoreApplication::translate("mainWindowClass", "Selected array with setup data"));
    actionPrintPreviewMainArrayDesign->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of the selected array with setup data"));
    actionPrintPreviewSubArrayDesign->setText(QCoreApplication::translate("mainWindowClass", "SUB array"));
    actionPrintPreviewSubArrayDesign->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of SUB array"));
    actionPrintPreviewRiggingPlot->setText(
        QCoreApplication::translate("mainWindowClass", "Rigging plot (selected source)"));
    actionPrintPreviewRiggingPlot->setToolTip(QCoreApplication::translate(
        "mainWindowClass", "Show print preview of the rigging plot for the selected source"));
    actionPrintPreviewPartsList->setText(QCoreApplication::translate("mainWindowClass", "Parts list (detailed)"));
    actionPrintPreviewPartsList->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of the detailed parts list"));
    actionPrintPreviewNotSupported->setText(QCoreApplication::translate("mainWindowClass", "not supported"));
    actionAlignmentView->setText(QCoreApplication::translate("mainWindowClass", "Alignment"));
    actionRenameSource->setText(QCoreApplication::translate("mainWindowClass", "Rename"));
    actionRenameSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Rename selected source"));
    actionAmplifiersView->setText(QCoreApplication::translate("mainWindowClass", "Devices"));
    action3dPlotView->setText(QCoreApplication::translate("mainWindowClass", "3D plot"));
    actionPrint3dPlot->setText(QCoreApplication::translate("mainWindowClass", "3D plot"));
    actionPrint3dPlot->setToolTip(QCoreApplication::translate("mainWindowClass", "Print the 3D plot"));
    actionPrintPreview3dPlot->setText(QCoreApplication::translate("mainWindowClass", "3D plot"));
    actionPrintPreview3dPlot->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview for the 3D plot"));
    actionExportPng3dPlot->setText(QCoreApplication::translate("mainWindowClass", "3D plot"));
    actionExportPng3dPlot->setToolTip(QCoreApplication::translate("mainWindowClass", "Export 3D plot to PNG file"));
    actionExportCsvPatch->setText(QCoreApplication::translate("mainWindowClass", "Patch"));
    actionExportCsvPatch->setToolTip(QCoreApplication::translate("mainWindowClass", "Export patch to CSV file"));
    actionExportCsv3dPlotData->setText(QCoreApplication::translate("mainWindowClass", "3D plot data"));
    actionPrintAlignment->setText(QCoreApplication::translate("mainWindowClass", "Alignment"));
    actionPrintAlignment->setToolTip(QCoreApplication::translate("mainWindowClass", "Print alignment"));
    actionPrintPreviewAlignment->setText(QCoreApplication::translate("mainWindowClass", "Alignment"));
    actionPrintPreviewAlignment->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of alignment"));
    actionSnapshotsView->setText(QCoreApplication::translate("mainWindowClass", "Snapshots"));
    actionPartsListView->setText(QCoreApplication::translate("mainWindowClass", "Parts list"));
    actionDeleteSources->setText(QCoreApplication::translate("mainWindowClass", "Delete"));
    actionDeleteSources->setToolTip(QCoreApplication::translate("mainWindowClass", "Delete selected sources"));
    actionAutoSplay->setText(QCoreApplication::translate("mainWindowClass", "Auto splay"));
    actionAutoSplay->setToolTip(QCoreApplication::translate("mainWindowClass", "Calculate splay angles automatically"));
    actionCopySource->setText(QCoreApplication::translate("mainWindowClass", "Copy"));
    actionCopySource->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+C")));
    actionCopySource->setToolTip(QCoreApplication::translate("mainWindowClass", "Copy selected source"));
    actionPasteSource->setText(QCoreApplication::translate("mainWindowClass", "Paste"));
    actionPasteSource->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+V")));
    actionPasteSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Paste into selected source"));
    actionPasteNewSource->setText(QCoreApplication::translate("mainWindowClass", "Paste as new"));
    actionPasteNewSource->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+Shift+V")));
    actionPasteNewSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Paste as new source"));
    actionDuplicateSource->setText(QCoreApplication::translate("mainWindowClass", "Duplicate"));
    actionDuplicateSource->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+D")));
    actionDuplicateSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Duplicate selected source"));
    actionExportSource->setText(QCoreApplication::translate("mainWindowClass", "Export source"));
    actionExportSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Export source to file"));
    actionImportSource->setText(QCoreApplication::translate("mainWindowClass", "Replace selected source"));
    actionImportSource->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Import source from a file and replace selected source"));
    actionPrintRiggingPlotAll->setText(QCoreApplication::translate("mainWindowClass", "Rigging plot (all sources)"));
    actionPrintRiggingPlotAll->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print the rigging plot for all sources"));
    actionPrintPreviewRiggingPlotAll->setText(
        QCoreApplication::translate("mainWindowClass", "Rigging plot (all sources)"));
    actionPrintPreviewRiggingPlotAll->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of the rigging plot for all sources"));
    actionWebSearch->setText(QCoreApplication::translate("mainWindowClass", "Check for updates"));
    actionSystemInfo->setText(QCoreApplication::translate("mainWindowClass", "System info"));
    actionPrintAmplifiersSetup->setText(QCoreApplication::translate("mainWindowClass", "Amplifier configurations"));
    actionPrintAmplifiersSetup->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print amplifier configurations for all sources"));
    actionPrintPreviewAmplifiersSetup->setText(
        QCoreApplication::translate("mainWindowClass", "Amplifier configurations"));
    actionPrintPreviewAmplifiersSetup->setToolTip(QCoreApplication::translate(
        "mainWindowClass", "Show print preview of amplifier configurations for all sources"));
    actionRiggingPlotView->setText(QCoreApplication::translate("mainWindowClass", "Rigging plot"));
    actionPrintPreviewPartsListTotal->setText(QCoreApplication::translate("mainWindowClass", "Parts list (summary)"));
    actionPrintPreviewPartsListTotal->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of the summarized parts list"));
    actionPrintPartsListTotal->setText(QCoreApplication::translate("mainWindowClass", "Parts list (summary)"));
    actionPrintPartsListTotal->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print a summarized parts list"));
    actionPrintPreviewPointSource->setText(QCoreApplication::translate("mainWindowClass", "Selected point source"));
    actionPrintPreviewPointSource->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Show print preview of selected point source"));
    actionPrintPointSource->setText(QCoreApplication::translate("mainWindowClass", "Selected point source"));
    actionPrintPointSource->setToolTip(QCoreApplication::translate("mainWindowClass", "Print selected point source"));
    actionPrintRiggingPlotPointSource->setText(
        QCoreApplication::translate("mainWindowClass", "Rigging plot (selected source)"));
    actionPrintRiggingPlotPointSource->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Print the rigging plot for selected point source"));
    actionPrintPreviewRiggingPlotPointSource->setText(
        QCoreApplication::translate("mainWindowClass", "Rigging plot (selected source)"));
    actionPrintPreviewRiggingPlotPointSource->setToolTip(QCoreApplication::translate(
        "mainWindowClass", "Show print preview of the rigging plot for selected point source"));
    actionAirAbsorptionEnable->setText(QString());
    actionAirAbsorptionEnable->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Switch air absorption on/off"));
    actionAirAbsorptionSettings->setText(QCoreApplication::translate("mainWindowClass", "20\u00b0 | 60%"));
    actionAirAbsorptionSettings->setToolTip(QCoreApplication::translate(
        "mainWindowClass", "Set temperature and humidity values for air absorption calculation"));
    actionExportEaseCoordinates->setText(QCoreApplication::translate("mainWindowClass", "Coordinates of all sources"));
    actionExportVenueToFile->setText(QCoreApplication::translate("mainWindowClass", "Export venue"));
    actionExportVenueToFile->setToolTip(QCoreApplication::translate("mainWindowClass", "Export venue data"));
    actionExportPartsListSummaryToCsv->setText(QCoreApplication::translate("mainWindowClass", "Parts list (summary)"));
    actionExportPartsListSummaryToCsv->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Export parts list summary to CSV file"));
    actionExportPartsListDetailedToCsv->setText(
        QCoreApplication::translate("mainWindowClass", "Parts list (detailed)"));
    actionExportPartsListDetailedToCsv->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Export detailed parts list to CSV file"));
    actionExportToMobileFile->setText(QCoreApplication::translate("mainWindowClass", "Export to Trevalo Viewer file"));
    actionExportToMobileFile->setToolTip(QCoreApplication::translate("mainWindowClass",
        "Export project to file suitable for Trevalo Viewer app. Note: Venue and Beamcraft data will not be included "
        "in the export."));
    actionOpenVenue->setText(QCoreApplication::translate("mainWindowClass", "Open venue"));
    actionImport->setText(QCoreApplication::translate("mainWindowClass", "Import"));
    actionImportVenueFromFile->setText(QCoreApplication::translate("mainWindowClass", "Import venue"));
    actionImportVenueFromFile->setToolTip(QCoreApplication::translate("mainWindowClass", "Import venue data"));
    actionImportVenueFromVenueDatabase->setText(QCoreApplication::translate("mainWindowClass", "Venue database"));
    actionImportVenueFromVenueDatabase->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Import venue data from venue database"));
    actionVenueView->setText(QCoreApplication::translate("mainWindowClass", "Venue"));
    actionTraceCurrentSource->setText(QCoreApplication::translate("mainWindowClass", "Trace source to file"));
    actionTraceCurrentSource->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+T")));
    actionSimulatedSignal->setText(QCoreApplication::translate("mainWindowClass", "Signal:"));
    actionSimulatedSignal->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Currently used signal for simulation and GR calculation"));
    actionOpen->setText(QCoreApplication::translate("mainWindowClass", "Open"));
    actionOpen->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+O")));
    actionSave->setText(QCoreApplication::translate("mainWindowClass", "Save"));
    actionSave->setShortcut(QKeySequence(QCoreApplication::translate("mainWindowClass", "Ctrl+S")));
    actionPrint->setText(QCoreApplication::translate("mainWindowClass", "Print"));
    actionAddArray->setText(QCoreApplication::translate("mainWindowClass", "Add array"));
    actionAddArray->setToolTip(QCoreApplication::translate("mainWindowClass", "Add an array"));
    actionAddBridgeon->setText(QCoreApplication::translate("mainWindowClass", "Add Bridgeon"));
    actionAddBridgeon->setToolTip(QCoreApplication::translate("mainWindowClass", "Add a Bridgeon device"));
    actionAddMatrixon->setText(QCoreApplication::translate("mainWindowClass", "Add Matrixon"));
    actionAddMatrixon->setToolTip(QCoreApplication::translate("mainWindowClass", "Add a Matrixon device"));
    actionAddPointSources->setText(QCoreApplication::translate("mainWindowClass", "Add point sources"));
    actionAddPointSources->setToolTip(QCoreApplication::translate("mainWindowClass", "Add point sources"));
    actionAddAdditionalAmplifierGroup->setText(
        QCoreApplication::translate("mainWindowClass", "Add additional amplifiers"));
    actionAddAdditionalAmplifierGroup->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Add additional amplifiers for Velox"));
    actionDeleteAudioNetworkDevice->setText(QCoreApplication::translate("mainWindowClass", "Delete"));
    actionDeleteAudioNetworkDevice->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Delete audio network device"));
    actionSplitArray->setText(QCoreApplication::translate("mainWindowClass", "Split array"));
    actionSplitArray->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Split a paired array into two separate non-paired arrays"));
    actionProjectAuthor->setText(QCoreApplication::translate("mainWindowClass", "Project author"));
    actionCredits->setText(QCoreApplication::translate("mainWindowClass", "Licenses and credits"));
    actionCredits->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Provide information on third-party licenses and credits"));
    actionHamburgerMenu->setText(QString());
    actionHelpMenu->setText(QString());
    actionExampleProjects->setText(QCoreApplication::translate("mainWindowClass", "Example projects"));
    actionExampleProjects->setToolTip(QCoreApplication::translate("mainWindowClass", "Open an example project"));
    actionValidateProject->setText(QCoreApplication::translate("mainWindowClass", "Validate project"));
    actionValidateProject->setToolTip(QCoreApplication::translate("mainWindowClass",
        "Validates the project including loudspeaker and device configuration and audio network patches."));
    actionWriteDantePreset->setText(QCoreApplication::translate("mainWindowClass", "Patch"));
    actionWriteDantePreset->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Export audio network devices to XML"));
    actionAddSubArray->setText(QCoreApplication::translate("mainWindowClass", "Add SUB array"));
    actionAddSubArray->setToolTip(QCoreApplication::translate("mainWindowClass", "Add a SUB array"));
    actionImportSourceAsNew->setText(QCoreApplication::translate("mainWindowClass", "Add as new source"));
    actionImportSourceAsNew->setToolTip(
        QCoreApplication::translate("mainWindowClass", "Import source from a file as a new source"));
    actionPartsListView->setShortcut(QKeySequence());
}

void MainWindow::AddActionsToMainWindow()
{
    addActions({m_ui.actionHomeView, m_ui.actionHelp, m_ui.actionOpen, m_ui.actionSave, m_ui.actionSaveAs,
        m_ui.actionNew, m_ui.actionNewInstance, m_ui.actionCopySource, m_ui.actionPasteSource,
        m_ui.actionPasteNewSource, m_ui.actionDuplicateSource, m_ui.actionPrint, m_ui.actionPreferences});
}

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

void MainWindow::SetToolTips()
{
    const auto* application = dynamic_cast<const Application*>(m_application);
    const QString name = application ? application->appDisplayName(true) : QCoreApplication::applicationName();
    m_ui.actionAbout->setToolTip(tr("Provide information about this version of %1").arg(name));
    m_ui.actionHelp->setToolTip(tr("Open %1 Help").arg(name));
    m_ui.actionSystemInfo->setToolTip(tr("Provide information about the computer on which %1 is running").arg(name));
    m_ui.actionWebSearch->setToolTip(tr("Check for %1 updates").arg(name));
    m_ui.actionHamburgerMenu->setToolTip(tr("Open the main menu"));
    m_ui.actionHelpMenu->setToolTip(tr("Open the Help menu"));
    m_ui.actionHomeView->setToolTip(tr("Return to Home view (%1)").arg(Native(m_ui.actionHomeView->shortcut())));
    m_ui.actionNew->setToolTip(tr("Create a new %1 project (%2)").arg(name, Native(m_ui.actionNew->shortcut())));
    m_ui.actionOpen->setToolTip(tr("Open an %1 project (%2)").arg(name, Native(m_ui.actionOpen->shortcut())));
    m_ui.actionSave->setToolTip(tr("Save the active %1 project (%2)").arg(name, Native(m_ui.actionSave->shortcut())));
    m_ui.actionSaveAs->setToolTip(
        tr("Save the active %1 project as a new project (%2)").arg(name, Native(m_ui.actionSaveAs->shortcut())));
    m_ui.actionPrint->setToolTip(tr("Print (%1)").arg(Native(QKeySequence(QKeySequence::Print))));
    m_ui.actionPreferences->setToolTip(
        tr("Open the Preferences dialog (%1)").arg(Native(m_ui.actionPreferences->shortcut())));
    m_ui.actionProjectSettings->setToolTip(tr("Open the project settings dialog"));
    m_ui.actionVenueView->setToolTip(tr("Enter room data"));
    m_ui.actionSourcesView->setToolTip(tr("Add line arrays, point sources and a SUB array to the project"));
    m_ui.actionAlignmentView->setToolTip(tr("Correctly time align multiple sources including the SUB array"));
    m_ui.action3dPlotView->setToolTip(
        tr("Tune and verify the detailed settings of your sources to achieve the desired level distribution"));
    m_ui.actionRiggingPlotView->setToolTip(tr("Display all mechanical information such as weights, load "
                                              "conditions, rigging points and dimensions of the sources"));
    m_ui.actionAmplifiersView->setToolTip(
        tr("Configure the devices and the patch of the simulated system in a fast and convenient way"));
    m_ui.actionSnapshotsView->setToolTip(tr("Create snapshots for Velox"));
    m_ui.actionPartsListView->setToolTip(tr("Provide a quick overview of all sources used in the project"));
}

QList<QAction*> MainWindow::GetChangeViewActions() const
{
    return {m_ui.actionVenueView, m_ui.actionSourcesView, m_ui.actionAlignmentView, m_ui.action3dPlotView,
        m_ui.actionRiggingPlotView, m_ui.actionAmplifiersView, m_ui.actionSnapshotsView, m_ui.actionPartsListView};
}

QAction* MainWindow::GetChangeViewAction(ViewType view) const
{
    if (view == ApplicationExtended_Interface::ViewHome)
        return m_ui.actionHomeView;
    const QList<QAction*> actions = GetChangeViewActions();
    const int index = int(view) - 1;
    return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

void MainWindow::UpdateActionIcons(bool dayMode)
{
    struct IconUse
    {
        const char* name;
        bool disabledVariant;
        QList<QAction*> actions;
    };
    const Ui_mainWindowClass& ui = m_ui;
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
        icon.addFile(IconFile(name, dayMode), QSize(), QIcon::Normal, QIcon::Off);
        if (use.disabledVariant)
        {
            const QString disabled = IconFile(name + QStringLiteral("Disabled"), dayMode);
            icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::Off);
            if (use.actions.first() == ui.actionAirAbsorptionEnable)
                icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::On);
        }
        for (QAction* action : use.actions)
            action->setIcon(icon);
    }
}

void MainWindow::OnDayNightModeShortCutTriggered()
{
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        preferences->SetDayMode(!preferences->IsDayMode());
}

QString MainWindow::GetDayNightModeShortCutString() const
{
    return m_dayNightShortcut ? Native(m_dayNightShortcut->key()) : QString();
}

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
