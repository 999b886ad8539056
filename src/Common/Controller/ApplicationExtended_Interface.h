#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class ApplicationSignals;
class CommandLineManager;
class QDialog;
class Point;
class Preferences;
class Project_Interface;
class QTextStream;
class QWidget;
class SharedLock;
class ShellServices_Interface;

namespace Q5577
{
namespace DataModel
{
class ProjectInfo;
}
} // namespace Q5577

// The application's services as every model object reaches them. The core
// library holds no widgets: every message box and dialog that a model
// object needs is asked for through this interface, and the application
// answers it without showing anything in the non-interactive mode.
class ApplicationExtended_Interface
{
public:
    // The main window's pages.
    enum ViewType : int
    {
        ViewHome = 0,
        ViewVenue = 1,
        ViewSources = 2,
        ViewAlignment = 3,
        View3dPlot = 4,
        ViewRiggingPlot = 5,
        ViewDevices = 6,
        ViewSnapshots = 7,
        ViewPartList = 8
    };

    // The viewing direction of a view.
    enum ViewDirection : int
    {
        Top = 0,
        Side = 1,
        End = 2,
        Iso = 3
    };

    // What long operation the application is busy with; others postpone
    // recalculations while a file is read or written.
    enum OperatingState : int
    {
        OperatingStateIdle = 0,
        OperatingStateCalculatingSourceGroups = 2,
        OperatingStateClearingDevices = 3,
        // The project is being cleared; maps are not seeded meanwhile.
        OperatingStateClearingProject = 4,
        OperatingStateChangingCabinetsPerPosition = 5,
        OperatingStateConfiguringDevices = 6,
        OperatingStateLinkingCabinets = 7,
        OperatingStateMuting = 8,
        OperatingStateReadingXml = 9,
        OperatingStateReadingProjectFile = 10,
        OperatingStateImportingVenue = 11,
        OperatingStateReadingProjectContent = 12,
        OperatingStateWritingProjectFile = 13
    };

    // Icon flags and standard buttons of the program's message box; the
    // button values are those of QMessageBox::StandardButton.
    enum MessageBoxIcon : int
    {
        MessageBoxInformation = 4,
        MessageBoxQuestion = 8,
        MessageBoxWarning = 16
    };
    enum MessageBoxButton : int
    {
        ButtonOk = 0x400,
        ButtonYes = 0x4000,
        ButtonNo = 0x10000,
        ButtonCancel = 0x400000
    };

    virtual Preferences* GetPreferences() const = 0;
    virtual void SetWaitCursor() = 0;
    virtual void UnsetWaitCursor() = 0;
    virtual Project_Interface* GetProject() const = 0;
    // Where the application's signals are heard (the resets, the page
    // shown, the network tab, the changed state); never null, and the same
    // object for the application's whole life.
    virtual ApplicationSignals* GetSignals() const = 0;
    virtual void SetChanged(bool changed) = 0;
    // Whether the project holds changes not saved yet.
    virtual bool GetChanged() const = 0;
    // How many edits have marked the project changed since the start, those
    // made while it was marked already too: a view that made an edit of its
    // own tells by it whether another followed.
    virtual quint64 GetEditCount() const = 0;
    // Path of the open project file, empty when none.
    virtual QString GetCurrentFile() const = 0;
    virtual void SetCurrentLoadedFileIsOlderTrevaloVersion(bool older) = 0;
    // Parents of dialogs; null while no main window exists.
    virtual QWidget* GetMainWidget() const = 0;
    virtual QWidget* GetMainWindow() const = 0;
    virtual void UpdateProgressMessage(const QString& message) = 0;
    // Lets the event loop process pending events other than user input.
    virtual void ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled) = 0;
    // Gives the progress window a Cancel button, or takes it away; each
    // call forgets a Cancel pressed before.
    virtual void SetProgressCancellable(bool cancellable) = 0;
    // Whether Cancel was pressed since (the press is taken while
    // ShowProgress lets the event loop run).
    virtual bool IsProgressCancelled() const = 0;
    virtual OperatingState GetOperatingState() const = 0;
    // Returns the previous state.
    virtual OperatingState SetOperatingState(OperatingState state) = 0;
    virtual ViewType GetSelectedView() const = 0;
    // 0 to go on saving, -3 when the user cancels.
    virtual Trevalo::ReturnData ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool saving) = 0;
    // The home page's comment shows the empty-project hint while this holds.
    virtual bool IsHintMsgEmptyProjToBeShown() const = 0;
    virtual void SetHintMsgEmptyProjToBeShown(bool shown) = 0;
    // Never null for a running application.
    virtual QSharedPointer<CommandLineManager> GetCommandLineManager() const = 0;

    // The modal message box; returns the button clicked. In the
    // non-interactive mode nothing is shown and the default button is
    // returned.
    virtual int ShowMessageBox(
        MessageBoxIcon icon, const QString& title, const QString& text, int buttons, int defaultButton) = 0;
    // The same box with buttons of its own beside the standard ones: a click
    // on one answers Trevalo::MessageBoxValues::CustomButtonResult and
    // writes its position in customTexts to customIndex (-1 otherwise).
    // customRoles gives each button its role
    // (Trevalo::MessageBoxValues::ButtonRole); without, the action role.
    virtual int ShowMessageBoxWithButtons(MessageBoxIcon icon, const QString& title, const QString& text, int buttons,
        int defaultButton, const QStringList& customTexts, int* customIndex, const QList<int>& customRoles = {}) = 0;
    // Asks for the password of a protected project: code 0 when it was
    // entered right, -16 "Password protected file could not be opened."
    // when the user gave up (and at once in the non-interactive mode).
    virtual Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) = 0;
    // Runs the inclinometer assignment dialog; the standard button pressed
    // (Ok or Cancel).
    virtual int RunTiltmarkDialog() = 0;
    // Runs a dialog a view has built modally and returns its exec() result;
    // in the non-interactive mode it is not shown and answers 0 (rejected).
    virtual int RunDialog(QDialog* dialog) = 0;

    // File dialogs, parented to the main window: the chosen path (or
    // paths), empty when the user cancels, and at once in the
    // non-interactive mode. filter is a Qt name filter such as
    // "Trevalo array files (*.kvea)".
    virtual QString GetSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) = 0;
    virtual QString GetOpenFileName(const QString& title, const QString& startPath, const QString& filter) = 0;
    virtual QStringList GetOpenFileNames(const QString& title, const QString& startFolder, const QString& filter) = 0;

    // True when at least one listening plane of the venue is enabled and
    // has a non-zero size.
    virtual bool IsRoomSettingsValid() const = 0;

    // The lock (not recursive) of the SPL sums over all source groups: each
    // sum holds it for reading, so that sums on several threads run at once;
    // model code changes the lists those sums read, and the application
    // clears the project, only while holding it for writing. Null when
    // there is no calculation to exclude.
    virtual SharedLock* GetCalculationLock() const = 0;
    // Writes one DXF 3DFACE entity on the layer: the four corners in metres
    // (written as millimetres) and code 70 with "1" for flag, else "0".
    // Reports nothing.
    virtual void ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4,
        bool flag, const QString& layer) = 0;

    // The point clamped to the venue bounds (Point::ClipToBounds with the
    // view manager's venue origin; (0, 0, 0) as origin without a project).
    virtual Point ClipPointToBounds(const Point& point, double margin) const = 0;
    // The live arrival-times test point (metres, venue frame). Set clips it
    // with ClipPointToBounds(point, 0.0); a move of 0.001 m or more in one
    // coordinate stores it, marks the project changed and emits
    // ArrivalTimesTestpointChanged(). GUI thread.
    virtual Point GetArrivalTimesTestPoint() const = 0;
    virtual void SetArrivalTimesTestPoint(const Point& point) = 0;
    // True when a non-transparent listening plane of the venue lies between
    // the source point and the listening point. Any thread.
    virtual bool IsHidden(const Point& listeningPoint, const Point& sourcePoint) const = 0;
    // IsHidden of count paths, hidden[i] for listeningPoints[i *
    // listeningStride] and sourcePoints[i * sourceStride] (a stride of 0:
    // one point for all); a map's block asks for its paths at once. Any
    // thread.
    virtual void HidePaths(const Point* listeningPoints, int listeningStride, const Point* sourcePoints,
        int sourceStride, int count, bool* hidden) const
    {
        for (int i = 0; i < count; ++i)
            hidden[i] = IsHidden(listeningPoints[i * listeningStride], sourcePoints[i * sourceStride]);
    }
    // Air absorption in dB per metre at the project's temperature and
    // humidity (ISO 9613-1). Any thread. A function of the frequency and of
    // the project settings' temperature and humidity alone: source points
    // remember it per frequency while those settings stay.
    virtual double CalculateAirAbsorption(double frequency) const = 0;
    // The level (dB SPL) at the point from every unmuted source group; minus
    // infinity with nothing to sum. frequency in Hz is mapped as the dB mean
    // of f / 1.1, f and 1.1 f, summed complex with interferences, as energy
    // without; a negative frequency is a broadband code (-1 pink noise, -2
    // IEC) with the view manager's weighting. Any thread (the render threads
    // call it per point).
    virtual double CalculateSpl(const Point& point, double frequency, bool interferences) const = 0;
    // The name the application's part table holds for a part number (the
    // model name for an amplifier's part number); empty when it has none.
    virtual QString GetPartName(const QString& partNumber) const = 0;
    // CalculateSpl for count points at once, levels[i] for points[i], as
    // CalculateSpl gives them (to the last bits): the map's form, which
    // reads the groups and the signal settings once per call and sums them
    // through the acoustic block kernels. The groups are summed under
    // GetCalculationLock() held for reading, so blocks on several pool
    // threads run at once while a clear of the project or a change of the
    // group list waits for them. Any thread.
    virtual void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool interferences, double* levels) const = 0;
    // Hands a main array's zero-degree phase-response test point (venue
    // frame, metres) to the SUB array selected for alignment; nothing
    // without one. GUI thread.
    virtual void SetPhaseResponseTestPoint(const Point& point) = 0;
    // Whether the audio network has a configuration problem (a finding of
    // the device validation with code ReturnValidationFindings), for the
    // main window to show. GUI thread.
    virtual void SetAudioNetworkingWarningState(bool warning) = 0;

    // Configures amplifiers and audio-network devices of every source group
    // (SUB arrays, additional amplifier groups and groups without balloon
    // data included; the unused channels not): channels, remote ids,
    // patches, one after another across the groups when consecutive. The
    // result names what stayed unconfigured. GUI thread.
    virtual Trevalo::ReturnData ConfigureDevices(bool consecutive) = 0;
    // Links the cabinets of every source group to shared amplifier channels
    // where they can be linked, dropping links that cannot stay. GUI thread.
    virtual void LinkCabinets() = 0;
    // Writes the data-stream trace of the selected source when it is a main
    // array; nothing otherwise. GUI thread.
    virtual void TraceCurrentSource() = 0;
    // Opens the shipped technical-information document; a failure names the
    // document and why it could not be shown. GUI thread.
    virtual Trevalo::ReturnData ShowTI() = 0;
    // The update check the user asked for; the checker reports its own
    // outcome. Nothing before the checker exists. GUI thread.
    virtual void WebSearchAll() = 0;
    // The devices view's audio-network tab was selected (true) or left.
    virtual void EmitAudioNetworkDevicesTabSelected(bool selected) = 0;
    // The shell's help and the program's name as it shows it, for the
    // pages' dialogs; null where there is no shell (a batch tool).
    virtual ShellServices_Interface* GetShellServices() = 0;

protected:
    // The application object is destroyed as itself, never through this
    // interface.
    ~ApplicationExtended_Interface() = default;
};

#define ApplicationExtended_Interface_iid "com.kelvon.Trevalo.ApplicationExtended_Interface/1.0"
Q_DECLARE_INTERFACE(ApplicationExtended_Interface, ApplicationExtended_Interface_iid)
