#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectTypes.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

class QAction;

namespace Q5577
{
namespace DataModel
{
class ProjectInfo;
}
} // namespace Q5577

// The main window as the application object drives it; the window is a
// QWidget that the user interface creates (ApplicationUi_Interface) and
// that answers this interface (qobject_cast). GUI thread only.
class MainWindow_Interface
{
public:
    // Builds the window's content; called once by the start-up, hidden.
    virtual void Initialize() = 0;
    // Always with the range 0 to 100.
    virtual void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) = 0;
    // The progress window's Cancel button (see ApplicationExtended_Interface).
    virtual void SetProgressCancellable(bool cancellable) = 0;
    virtual bool IsProgressCancelled() const = 0;
    virtual void UpdateProgressMessage(const QString& message) = 0;
    // Project name, file name, the modified marker and the lock mark.
    virtual void UpdateTitle() = 0;
    // While held (an open under way, which sets and puts back the file and
    // the project on its way), the title keeps what it shows; let go by
    // the last holder, it is brought up to date.
    virtual void HoldTitle(bool held) = 0;
    // Shows the project anew (after a new project or a load).
    virtual void Update() = 0;
    virtual void SetRecentFiles(const QStringList& files) = 0;
    // A listed project changed on disk.
    virtual void UpdateRecentFile(const QString& path) = 0;
    // Asks for a file name and saves there; false when cancelled, failed or
    // in the non-interactive mode.
    virtual bool SaveAs() = 0;
    // Asks for the password of a protected project until it is right (code
    // 0) or the user gives up (code -16).
    virtual Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) = 0;
    // Asks which main array each inclinometer unit belongs to; OK (0x400)
    // or Cancel (0x400000, also when no dialog could be shown).
    virtual int RunTiltmarkDialog() = 0;
    // Starts a new project, first asking about unsaved changes when
    // askToSave, then opens the project settings so the user names it.
    virtual void NewProject(bool askToSave) = 0;
    // The project settings, modal, opened on the tab; they store
    // themselves when confirmed.
    virtual void ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabIndex tab) = 0;
    // Shows or removes the audio network's warning icon on the dock.
    virtual void SetAudioNetworkingWarningState(bool state) = 0;
    // The agreement dialogs, modal; true exactly when the user agreed.
    virtual bool ShowEulaDialog() = 0;
    virtual bool ShowVenueDatabaseEulaDialog() = 0;
    // Links the cabinets of every source group, with progress messages.
    virtual void LinkCabinets() = 0;
    // The toolbar follows the array filters and the project settings.
    virtual void UpdateOnBeamcraftEnabledChanged() = 0;
    virtual void UpdateOnMurmoraAvailableChanged() = 0;
    virtual void UpdateOnAirAbsorptionEnabledChanged() = 0;
    virtual void UpdateOnAirAbsorptionSettingsChanged() = 0;
    virtual void UpdateOnMeasuringUnitsChanged() = 0;
    // Forgets the 3D plot's memory slots when a project closes.
    virtual void Clear3dPlotMemoryWidgets() = 0;
    // The window's actions that the source-group dock gathers into its
    // menus (text, shortcut, enabled state and handler stay the window's).
    virtual QAction* GetChangeViewAction(ApplicationExtended_Interface::ViewType view) const = 0;
    virtual QAction* GetActionAddArray() const = 0;
    virtual QAction* GetActionAddPointSources() const = 0;
    virtual QAction* GetActionAddSubArray() const = 0;
    virtual QAction* GetActionAddAdditionalAmplifierGroup() const = 0;
    virtual QAction* GetActionAddBridgeon() const = 0;
    virtual QAction* GetActionAddMatrixon() const = 0;
    virtual QAction* GetActionAutoSplay() const = 0;
    virtual QAction* GetActionCopySelectedSource() const = 0;
    virtual QAction* GetActionPasteIntoSelectedSource() const = 0;
    virtual QAction* GetActionPasteNewSource() const = 0;
    virtual QAction* GetActionRenameSelectedSource() const = 0;
    virtual QAction* GetActionSplitArray() const = 0;
    virtual QAction* GetActionDuplicateSelectedSource() const = 0;
    virtual QAction* GetActionDeleteSelectedSources() const = 0;
    virtual QAction* GetActionExportSelectedSource() const = 0;
    virtual QAction* GetActionValidateProject() const = 0;
    virtual QAction* GetActionImportSelectedSource() const = 0;
    virtual QAction* GetActionImportSourceAsNew() const = 0;
    virtual QAction* GetActionExportEase() const = 0;
    virtual QAction* GetActionExportEaseCoordinates() const = 0;
    virtual QAction* GetActionExportDxfSelectedSource() const = 0;
    virtual QAction* GetActionExportDxfAllSources() const = 0;
    virtual QAction* GetActionPrintMainArrayFullscreen() const = 0;
    virtual QAction* GetActionPrintMainArrayDesign() const = 0;
    virtual QAction* GetActionPrintPointSource() const = 0;
    virtual QAction* GetActionPrintSubArrayDesign() const = 0;
    virtual QAction* GetActionPrintPreviewMainArrayFullscreen() const = 0;
    virtual QAction* GetActionPrintPreviewMainArrayDesign() const = 0;
    virtual QAction* GetActionPrintPreviewPointSource() const = 0;
    virtual QAction* GetActionPrintPreviewSubArrayDesign() const = 0;
    virtual QAction* GetActionTraceCurrentSource() const = 0;
    virtual QAction* GetActionDeleteAudioNetworkDevice() const = 0;

protected:
    // The window is deleted as the widget it is.
    ~MainWindow_Interface() = default;
};

#define MainWindow_Interface_iid "com.kelvon.Trevalo.MainWindow_Interface/1.0"
Q_DECLARE_INTERFACE(MainWindow_Interface, MainWindow_Interface_iid)
