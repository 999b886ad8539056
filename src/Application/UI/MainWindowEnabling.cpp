/*
 * Decides which of the main window's actions are visible and enabled, from the current view, the
 * selected source groups, the number of groups, the clipboard and the project's settings.
 * UpdateActions collects most of these facts, follows the first selected main array, applies the
 * rules of the current view and then calls the narrower update methods. The followed array is
 * shared state in m_trackedMainArray: it must be set before the rules for splitting and auto splay
 * read it. While an array is followed, its signals lead to OnUpdateActionsNeeded. The print rules
 * read view and selection for themselves, so they do not depend on the collected facts.
 */
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>

namespace
{
// What the rules read, gathered once per call.
struct Situation
{
    // The defaults describe a window without a project: home view, nothing selected, no groups.
    // The rules can therefore use the values without asking whether a project exists.
    int view = ApplicationExtended_Interface::ViewHome;
    int selected = 0;
    SourceGroupSelectionType type = SelectionNone;
    // These three counts include groups without balloon data, so such a group also takes up a
    // place under its limit.
    int mainArrays = 0;
    int pointSourceGroups = 0;
    int subArrays = 0;
    int additionalAmplifierGroups = 0;
    bool audioNetworking = false;
    int audioNetworkDevices = 0;
    // This flag and the next are true as soon as one selected main array has the property; the
    // others in the selection need not share it.
    bool pairSelected = false;
    bool horizontalSelected = false;
    bool anySource = false;
};

// Takes plain integers so that view numbers and selection types can both be tested with it. The
// price is that the compiler does not notice a view number in a list of selection types.
bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

// Returns null when the application, the project or its service provider is absent. The pointer is
// borrowed from a shared pointer and does not keep the settings alive, so use it at once and do
// not store it.
ProjectSettings* MainWindow::CurrentProjectSettings() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}

// Null without an application or a project, which callers have to test before use.
SourceGroupsManager* MainWindow::CurrentSourceGroups() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// Keeps the connections to one array at a time. Going from array A to B drops A's two connections
// and makes two for B; passing null only drops them.
void MainWindow::TrackMainArray(MainArrayController* array)
{
    // Needed because UpdateActions calls this on every run: connecting the same array again would
    // make the slot run twice for one signal.
    if (array == m_trackedMainArray)
        return;
    if (m_trackedMainArray)
    {
        // The disconnected signals must mirror the ones connected below. A signal added only there
        // would keep an array that is no longer followed reporting to this window.
        disconnect(m_trackedMainArray, &MainArrayController::PartsChanged, this, &MainWindow::OnUpdateActionsNeeded);
        disconnect(
            m_trackedMainArray, &MainArrayController::CalculationChanged, this, &MainWindow::OnUpdateActionsNeeded);
    }
    m_trackedMainArray = array;
    if (array)
    {
        connect(array, &MainArrayController::PartsChanged, this, &MainWindow::OnUpdateActionsNeeded);
        connect(array, &MainArrayController::CalculationChanged, this, &MainWindow::OnUpdateActionsNeeded);
    }
}

// Can run at any time, also without an application or project, and may be repeated: it derives
// each state anew and does not build on the previous one.
void MainWindow::UpdateActions()
{
    Situation s;
    // The page index of the stacked widget is compared with the view constants, so the pages must
    // stay in the order of the view numbering.
    s.view = m_ui.stackedWidget->currentIndex();
    SourceGroupsManager* groups = CurrentSourceGroups();
    QList<QSharedPointer<SourceGroup_Abstract>> selection;
    QSharedPointer<SourceGroup_Abstract> first;
    if (groups)
    {
        selection = groups->GetSelectedSources();
        first = groups->GetSelectedSource();
        s.type = groups->GetCurrentSourceGroupSelectionType();
        s.anySource = !groups
                           ->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
                               /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true)
                           .isEmpty();
    }
    // Stands outside the check above because an empty selection already gives the right answer, 0,
    // when there are no groups.
    s.selected = selection.size();
    if (groups)
    {
        constexpr bool withGroupsWithoutBalloonData = true;
        s.mainArrays = groups->GetMainArrays(withGroupsWithoutBalloonData).size();
        s.pointSourceGroups = groups->GetPointSourceGroups(withGroupsWithoutBalloonData).size();
        s.subArrays = groups->GetSubArrays(withGroupsWithoutBalloonData).size();
        s.additionalAmplifierGroups = groups->GetAdditionalAmplifierGroups().size();
    }
    if (const ProjectSettings* settings = CurrentProjectSettings())
        s.audioNetworking = settings->IsAudioNetworkingEnabled();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project && project->GetDevicesManager())
        s.audioNetworkDevices = project->GetDevicesManager()->GetAudioNetworkDevices().size();
    // Only these selection types can contain a main array that matters here. For the others the
    // loop is skipped and both flags stay false.
    if (IsOneOf(s.type, {SelectionSingleMainArray, SelectionMultipleMainArrays, SelectionMixed}))
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(selection))
        {
            // A mixed selection also holds other kinds of group, for which the cast gives null and
            // the loop moves on.
            const auto* array = qobject_cast<const MainArrayController*>(group.data());
            if (!array)
                continue;
            s.pairSelected = s.pairSelected || array->IsPair();
            s.horizontalSelected = s.horizontalSelected || array->IsMountedHorizontally();
        }
    }

    // 1. The first selected group, when it is a main array, is followed.
    TrackMainArray(qobject_cast<MainArrayController*>(first.data()));

    // The reference is const, but that protects only the pointers in it; the actions they point to
    // can still be changed.
    const Ui_mainWindowClass& ui = m_ui;
    // The list for views that offer none of these actions. An action added here also has to be
    // made visible again in the branches that do offer it, since hiding lasts until another call
    // reverses it.
    const QList<QAction*> sourceActions = {ui.actionSplitArray, ui.actionAddArray, ui.actionAddPointSources,
        ui.actionAddSubArray, ui.actionAddAdditionalAmplifierGroup, ui.actionRenameSource, ui.actionDeleteSources,
        ui.actionCopySource, ui.actionDuplicateSource, ui.actionPasteSource, ui.actionPasteNewSource,
        ui.actionExportSource, ui.actionImportSource, ui.actionImportSourceAsNew, ui.actionAddBridgeon,
        ui.actionAddMatrixon, ui.actionDeleteAudioNetworkDevice, ui.actionValidateProject, ui.actionWriteDantePreset};
    // Both conditions count. A single additional amplifier group gives a selection of 1 but is not
    // among the types, so renaming, copying and exporting stay disabled for it in these views.
    const bool oneSource = s.selected == 1
        && IsOneOf(s.type, {SelectionSingleMainArray, SelectionSinglePointSourceGroup, SelectionSingleSubArray});
    // The comparison is strict because the question is whether one more fits: with MaxMainArrays
    // arrays present the result is already false.
    const bool belowMainArrays = s.mainArrays < MaxMainArrays;
    const bool belowPointSources = s.pointSourceGroups < MaxPointSourceGroups;
    const bool belowSubArrays = s.subArrays < MaxSubArrays;
    if (IsOneOf(s.view,
            {ApplicationExtended_Interface::ViewHome, ApplicationExtended_Interface::ViewSources,
                ApplicationExtended_Interface::ViewAlignment, ApplicationExtended_Interface::View3dPlot}))
    {
        // 2. Sources and their neighbours.
        ui.actionSplitArray->setVisible(IsOneOf(s.type, {SelectionSingleMainArray, SelectionMultipleMainArrays}));
        // Splitting needs exactly one selected main array that is part of a pair. For several
        // selected arrays the action stays visible but disabled.
        ui.actionSplitArray->setEnabled(
            s.selected == 1 && s.type == SelectionSingleMainArray && m_trackedMainArray && s.pairSelected);
        // Made visible explicitly, because a view visited earlier may have hidden them.
        for (QAction* action :
            {ui.actionAddArray, ui.actionAddPointSources, ui.actionAddSubArray, ui.actionRenameSource,
                ui.actionDeleteSources, ui.actionCopySource, ui.actionDuplicateSource, ui.actionPasteSource,
                ui.actionPasteNewSource, ui.actionExportSource, ui.actionImportSource, ui.actionImportSourceAsNew})
            action->setVisible(true);
        ui.actionAddArray->setEnabled(belowMainArrays);
        ui.actionAddPointSources->setEnabled(belowPointSources);
        ui.actionAddSubArray->setEnabled(belowSubArrays);
        ui.actionAddAdditionalAmplifierGroup->setVisible(false);
        for (QAction* action : {ui.actionRenameSource, ui.actionCopySource, ui.actionDuplicateSource,
                 ui.actionExportSource, ui.actionImportSource})
            action->setEnabled(oneSource);
        ui.actionDeleteSources->setEnabled(IsOneOf(s.type,
            {SelectionSingleMainArray, SelectionMultipleMainArrays, SelectionSinglePointSourceGroup,
                SelectionMultiplePointSourceGroups, SelectionSingleSubArray, SelectionMultipleSubArrays,
                SelectionMixed}));
        // Stays enabled while at least one of the three kinds has room, and goes grey only when
        // all three limits are reached.
        ui.actionImportSourceAsNew->setEnabled(belowMainArrays || belowPointSources || belowSubArrays);
        bool paste = false;
        bool pasteNew = false;
        // The state reflects the clipboard at the moment of this call, so a later copy shows up
        // only with the next update.
        const QMimeData* clipboard = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
        // The first format found decides. Pasting onto the selection needs one selected group of
        // the same kind, while pasting as new needs only room for that kind. With a point source
        // group on the clipboard and one main array selected, the first is off and the second
        // depends on the point source limit. Without a known format both stay off.
        if (clipboard && clipboard->hasFormat(QStringLiteral("Trevalo/MainArray")))
        {
            paste = s.selected == 1 && s.type == SelectionSingleMainArray;
            pasteNew = belowMainArrays;
        }
        else if (clipboard && clipboard->hasFormat(QStringLiteral("Trevalo/PointSourceGroup")))
        {
            paste = s.selected == 1 && s.type == SelectionSinglePointSourceGroup;
            pasteNew = belowPointSources;
        }
        else if (clipboard && clipboard->hasFormat(QStringLiteral("Trevalo/SubArray")))
        {
            paste = s.selected == 1 && s.type == SelectionSingleSubArray;
            pasteNew = belowSubArrays;
        }
        ui.actionPasteSource->setEnabled(paste);
        ui.actionPasteNewSource->setEnabled(pasteNew);
        for (QAction* action : {ui.actionAddBridgeon, ui.actionAddMatrixon, ui.actionDeleteAudioNetworkDevice,
                 ui.actionValidateProject, ui.actionWriteDantePreset})
            action->setVisible(false);
    }
    else if (s.view == ApplicationExtended_Interface::ViewDevices)
    {
        // 3. Devices.
        for (QAction* action : {ui.actionSplitArray, ui.actionAddArray, ui.actionAddPointSources, ui.actionAddSubArray,
                 ui.actionCopySource, ui.actionPasteSource, ui.actionPasteNewSource, ui.actionDuplicateSource,
                 ui.actionExportSource, ui.actionImportSource, ui.actionImportSourceAsNew, ui.actionExportVenueToFile,
                 ui.actionImportVenueFromFile})
            action->setVisible(false);
        ui.actionAddAdditionalAmplifierGroup->setVisible(true);
        // The limit is applied only here, since this is the one view that offers the action.
        ui.actionAddAdditionalAmplifierGroup->setEnabled(s.additionalAmplifierGroups < MaxAdditionalAmplifierGroups);
        ui.actionRenameSource->setVisible(true);
        // Goes by the number alone, so one selected group of whatever kind can be renamed here,
        // unlike in the source views, where the type matters too.
        ui.actionRenameSource->setEnabled(s.selected == 1);
        ui.actionDeleteSources->setVisible(true);
        // Deleting is limited to additional amplifier groups in this view: with a main array
        // selected the action is visible but disabled.
        ui.actionDeleteSources->setEnabled(
            IsOneOf(s.type, {SelectionSingleAdditionalAmplifierGroup, SelectionMultipleAdditionalAmplifierGroups}));
        for (QAction* action : {ui.actionAddBridgeon, ui.actionAddMatrixon})
        {
            // Without audio networking these two disappear, while the preset action below stays
            // visible and is only disabled.
            action->setVisible(s.audioNetworking);
            action->setEnabled(s.audioNetworking);
        }
        ui.actionValidateProject->setVisible(true);
        ui.actionValidateProject->setEnabled(true);
        ui.actionWriteDantePreset->setVisible(true);
        ui.actionWriteDantePreset->setEnabled(s.audioNetworking);
        ui.actionDeleteAudioNetworkDevice->setVisible(true);
        // Depends on the devices that exist, not on the networking setting, so devices left in the
        // project can still be deleted after networking was switched off.
        ui.actionDeleteAudioNetworkDevice->setEnabled(s.audioNetworkDevices >= 1);
    }
    else
    {
        // Venue, rigging plot, snapshots and parts list offer none of them.
        for (QAction* action : sourceActions)
            action->setVisible(false);
    }

    // 4. In every view.
    ui.actionExportEase->setEnabled(s.selected == 1
        && !IsOneOf(s.type, {SelectionSingleSubArray, SelectionMultipleSubArrays}) && !s.horizontalSelected);
    // From here on the rules hold for every view. This call also decides the visibility of venue
    // import and export.
    UpdatePrintActions();
    UpdateAirAbsorptionButtons();
    UpdateSimulatedSignalDisplay();
    // Relies on the array followed earlier in this method.
    UpdateAutoSplayAction();
}

// The table first gives each pair its visibility, and the later steps only take visibility away.
// That order matters: run before the table, their hiding would be undone by it.
void MainWindow::UpdatePrintActions()
{
    const int v = m_ui.stackedWidget->currentIndex();
    SourceGroupsManager* groups = CurrentSourceGroups();
    const SourceGroupSelectionType t = groups ? groups->GetCurrentSourceGroupSelectionType() : SelectionNone;
    // Sub-arrays and additional amplifier groups count as sources here. The result only gates the
    // main menu's print action.
    const bool anySource = groups
        && !groups
                ->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
                    /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true)
                .isEmpty();
    const Ui_mainWindowClass& ui = m_ui;
    using V = ApplicationExtended_Interface;

    // 1. Each print action and its preview twin show where they apply.
    struct Twin
    {
        QAction* print;
        QAction* preview;
        bool visible;
    };
    // Each rule is evaluated once per row, so an action and its preview cannot drift apart. In the
    // sources view with a single main array the first two rows are true and all the others false.
    const Twin twins[] = {
        {ui.actionPrintMainArrayFullscreen, ui.actionPrintPreviewMainArrayFullscreen,
            v == V::ViewSources && t == SelectionSingleMainArray},
        {ui.actionPrintMainArrayDesign, ui.actionPrintPreviewMainArrayDesign,
            v == V::ViewSources && t == SelectionSingleMainArray},
        {ui.actionPrintPointSource, ui.actionPrintPreviewPointSource,
            v == V::ViewSources && t == SelectionSinglePointSourceGroup},
        {ui.actionPrintSubArrayDesign, ui.actionPrintPreviewSubArrayDesign,
            v == V::ViewSources && t == SelectionSingleSubArray},
        {ui.actionPrintAlignment, ui.actionPrintPreviewAlignment, v == V::ViewAlignment},
        {ui.actionPrint3dPlot, ui.actionPrintPreview3dPlot, v == V::View3dPlot},
        {ui.actionPrintRiggingPlot, ui.actionPrintPreviewRiggingPlot,
            v == V::ViewRiggingPlot && t == SelectionSingleMainArray},
        {ui.actionPrintRiggingPlotPointSource, ui.actionPrintPreviewRiggingPlotPointSource,
            v == V::ViewRiggingPlot && t == SelectionSinglePointSourceGroup},
        {ui.actionPrintRiggingPlotAll, ui.actionPrintPreviewRiggingPlotAll, v == V::ViewRiggingPlot},
        {ui.actionPrintAmplifiersSetup, ui.actionPrintPreviewAmplifiersSetup, v == V::ViewDevices},
        {ui.actionPrintPartsList, ui.actionPrintPreviewPartsList, v == V::ViewPartList},
        {ui.actionPrintPartsListTotal, ui.actionPrintPreviewPartsListTotal, v == V::ViewPartList},
        {ui.actionPrintNotSupported, ui.actionPrintPreviewNotSupported, v == V::ViewVenue},
    };
    for (const Twin& twin : twins)
    {
        twin.print->setVisible(twin.visible);
        twin.preview->setVisible(twin.visible);
    }
    // This pair is disabled even where it is visible, in the venue view, so there it only tells
    // the user that printing is not available.
    ui.actionPrintNotSupported->setEnabled(false);
    ui.actionPrintPreviewNotSupported->setEnabled(false);
    const QSharedPointer<CommandLineManager> commandLine =
        m_application ? m_application->GetCommandLineManager() : nullptr;
    // False without an application or a command line manager, so the data export stays hidden
    // unless the command line enabled it.
    const bool csv3dPlot = commandLine && commandLine->GetEnable3dPlotCsvExport();
    ui.actionExportCsvPatch->setVisible(v == V::ViewDevices);
    ui.actionExportPng3dPlot->setVisible(v == V::View3dPlot);
    ui.actionExportCsv3dPlotData->setVisible(v == V::View3dPlot && csv3dPlot);
    ui.actionExportPartsListSummaryToCsv->setVisible(v == V::ViewPartList);
    ui.actionExportPartsListDetailedToCsv->setVisible(v == V::ViewPartList);
    ui.actionExportVenueToFile->setVisible(v == V::ViewVenue);
    ui.actionImportVenueFromFile->setVisible(v == V::ViewVenue);

    // 2. "Ctrl+P" goes to the one action that prints the current view.
    for (QAction* action : {ui.actionPrintSubArrayDesign, ui.actionPrintPointSource, ui.actionPrintMainArrayFullscreen,
             ui.actionPrintMainArrayDesign, ui.actionPrint3dPlot, ui.actionPrintAlignment, ui.actionPrintNotSupported,
             ui.actionPrintPartsList})
        action->setShortcut(QKeySequence());
    // Stays null in the home view, and in the sources view when nothing is selected; the
    // assignment after the switch is then skipped.
    QAction* owner = nullptr;
    switch (v)
    {
    case V::ViewSources:
        if (IsOneOf(t,
                {SelectionMultipleMainArrays, SelectionSinglePointSourceGroup, SelectionMultiplePointSourceGroups,
                    SelectionMixed}))
        {
            owner = ui.actionPrintPointSource;
            for (QAction* action : {ui.actionPrintMainArrayFullscreen, ui.actionPrintMainArrayDesign,
                     ui.actionPrintPreviewMainArrayFullscreen, ui.actionPrintPreviewMainArrayDesign})
                action->setVisible(false);
        }
        else if (IsOneOf(t, {SelectionSingleSubArray, SelectionMultipleSubArrays}))
            owner = ui.actionPrintSubArrayDesign;
        else if (t == SelectionSingleMainArray)
            owner = ui.actionPrintMainArrayDesign;
        break;
    case V::ViewAlignment:
        owner = ui.actionPrintAlignment;
        break;
    case V::View3dPlot:
        owner = ui.actionPrint3dPlot;
        break;
    case V::ViewRiggingPlot:
        // Every type other than a single point source group leads to the general rigging plot
        // action, including no selection at all.
        owner = t == SelectionSinglePointSourceGroup ? ui.actionPrintRiggingPlotPointSource : ui.actionPrintRiggingPlot;
        break;
    case V::ViewDevices:
        owner = ui.actionPrintAmplifiersSetup;
        break;
    case V::ViewPartList:
        owner = ui.actionPrintPartsList;
        break;
    case V::ViewVenue:
    case V::ViewSnapshots:
        owner = ui.actionPrintNotSupported;
        break;
    default:
        break;
    }
    if (owner)
        owner->setShortcut(QKeySequence(tr("Ctrl+P")));

    // 3. The main menu's print and the menu bar's print menus.
    ui.actionPrint->setEnabled(
        IsOneOf(
            v, {V::ViewSources, V::ViewAlignment, V::View3dPlot, V::ViewRiggingPlot, V::ViewDevices, V::ViewPartList})
        && anySource);
    // The menus depend on the view alone, whereas the print action above also needs a source. In
    // the devices view of an empty project the menus are enabled and that action is not.
    const bool menusEnabled = !IsOneOf(v, {V::ViewHome, V::ViewVenue, V::ViewSnapshots});
    // Both menus are optional, so each is checked before use.
    if (m_menuPrint)
        m_menuPrint->setEnabled(menusEnabled);
    if (m_menuPrintPreview)
        m_menuPrintPreview->setEnabled(menusEnabled);

    // 4. Nothing to align or to rig without arrays and point sources.
    constexpr bool withGroupsWithoutBalloonData = true;
    // Narrower than anySource: a project with only sub-arrays or amplifier groups has a source,
    // but gives false here.
    const bool arraysOrPointSources = groups
        && (!groups->GetMainArrays(withGroupsWithoutBalloonData).isEmpty()
            || !groups->GetPointSourceGroups(withGroupsWithoutBalloonData).isEmpty());
    if (v == V::ViewAlignment && !arraysOrPointSources)
    {
        ui.actionPrintAlignment->setVisible(false);
        ui.actionPrintPreviewAlignment->setVisible(false);
    }
    if (v == V::ViewRiggingPlot && !arraysOrPointSources)
    {
        // The point source pair is not listed, since the table shows it only while a point source
        // group is selected.
        for (QAction* action : {ui.actionPrintRiggingPlot, ui.actionPrintRiggingPlotAll,
                 ui.actionPrintPreviewRiggingPlot, ui.actionPrintPreviewRiggingPlotAll})
            action->setVisible(false);
    }
}

// The view comes from the application here, with 0 standing in when there is none, and the array
// from m_trackedMainArray. With several groups selected, the first one therefore decides, provided
// it is a main array.
void MainWindow::UpdateAutoSplayAction()
{
    const int view = m_application ? int(m_application->GetSelectedView()) : 0;
    const bool shown = IsOneOf(view,
                           {ApplicationExtended_Interface::ViewSources, ApplicationExtended_Interface::ViewAlignment,
                               ApplicationExtended_Interface::View3dPlot})
        && m_trackedMainArray;
    m_ui.actionAutoSplay->setVisible(shown);
    // Testing shown first is what allows the dereference: it is false when no array is followed,
    // and the rest is then not evaluated. An array without loudspeakers, or with Beamcraft
    // enabled, leaves the action visible but disabled.
    m_ui.actionAutoSplay->setEnabled(
        shown && m_trackedMainArray->GetLoudspeakerCount() >= 1 && !m_trackedMainArray->IsBeamcraftEnabled());
}
