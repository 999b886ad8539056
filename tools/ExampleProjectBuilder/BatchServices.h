/*
 * Implements the application interface for a run without a window. Calls about widgets, progress
 * and dialogs do nothing or return a constant, while operating state, test point and project are
 * really kept. The venue, air and SPL answers depend on the project given to SetProject.
 * Preferences, signals and the calculation lock live inside this object and are handed out as
 * plain pointers, so it has to outlive the project that uses them; BuildArena ensures this by
 * declaring the services before the project.
 */
#pragma once

#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "SplMapping/Controller/SplCalculationEntry.h"
#include "Utility/Data/ThreadSync.h"

#include <QSharedPointer>

// The application's services for building projects at build time: the
// non-interactive mode, no window, every question answered with its
// default (and logged). The model's questions about the venue, the air and
// the SPL are answered as the program answers them, from the project.
class BatchServices : public ApplicationExtended_Interface
{
public:
    BatchServices();

    // Keeps the pointer without taking ownership. The project's constructor already needs the
    // services, so this can only follow it; BuildArena calls it right after construction and
    // before SetupManagers.
    void SetProject(Project_Interface* project);

    Preferences* GetPreferences() const override;
    void SetWaitCursor() override {}
    void UnsetWaitCursor() override {}
    // Null until SetProject, which includes the time in which the project's own constructor runs.
    Project_Interface* GetProject() const override;
    // Nobody listens while the examples are built.
    ApplicationSignals* GetSignals() const override { return &m_signals; }
    void SetChanged(bool) override {}
    // Stays false even after SetChanged(true), so nothing here ever reports unsaved work;
    // BuildArena saves explicitly instead.
    bool GetChanged() const override { return false; }
    // A constant count means that a caller comparing two readings sees no edit in between.
    quint64 GetEditCount() const override { return 0; }
    QString GetCurrentFile() const override;
    void SetCurrentLoadedFileIsOlderTrevaloVersion(bool) override {}
    // There is no widget to serve as a parent, so callers have to cope with null here and in
    // GetMainWindow.
    QWidget* GetMainWidget() const override { return nullptr; }
    QWidget* GetMainWindow() const override { return nullptr; }
    void UpdateProgressMessage(const QString& message) override;
    void ShowProgress(int, bool, int, int, bool, bool) override {}
    void SetProgressCancellable(bool) override {}
    // Long work that polls this runs to its end.
    bool IsProgressCancelled() const override { return false; }
    OperatingState GetOperatingState() const override;
    OperatingState SetOperatingState(OperatingState state) override;
    ViewType GetSelectedView() const override { return ViewHome; }
    Trevalo::ReturnData ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool saving) override;
    bool IsHintMsgEmptyProjToBeShown() const override { return false; }
    void SetHintMsgEmptyProjToBeShown(bool) override {}
    QSharedPointer<CommandLineManager> GetCommandLineManager() const override;
    int ShowMessageBox(
        MessageBoxIcon icon, const QString& title, const QString& text, int buttons, int defaultButton) override;
    // The builder asks nobody: the default button answers.
    int ShowMessageBoxWithButtons(MessageBoxIcon icon, const QString& title, const QString& text, int buttons,
        int defaultButton, const QStringList&, int* customIndex, const QList<int>& = {}) override
    {
        // Set to -1 because no custom button is ever chosen; the caller may pass null when it does
        // not care.
        if (customIndex)
            *customIndex = -1;
        // Goes through ShowMessageBox so that this question is logged and answered in the same
        // way.
        return ShowMessageBox(icon, title, text, buttons, defaultButton);
    }
    Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) override;
    int RunTiltmarkDialog() override { return ButtonCancel; }
    // The dialog is not run; 0 equals QDialog::Rejected, so the caller sees it as dismissed.
    int RunDialog(QDialog*) override { return 0; }
    // An empty name is what Qt's file dialogs return on cancel, and the two open variants below
    // follow the same convention.
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QStringList GetOpenFileNames(const QString&, const QString&, const QString&) override { return {}; }
    bool IsRoomSettingsValid() const override { return true; }
    // The same lock is given to m_splEntry, so whoever takes it here shares it with the SPL
    // calculation.
    SharedLock* GetCalculationLock() const override { return &m_calculationLock; }
    void ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4, bool flag,
        const QString& layer) override;
    Point ClipPointToBounds(const Point& point, double margin) const override;
    Point GetArrivalTimesTestPoint() const override { return m_arrivalTimesTestPoint; }
    void SetArrivalTimesTestPoint(const Point& point) override;
    bool IsHidden(const Point& listeningPoint, const Point& sourcePoint) const override;
    double CalculateAirAbsorption(double frequency) const override;
    double CalculateSpl(const Point& point, double frequency, bool interferences) const override;
    void SetPhaseResponseTestPoint(const Point&) override {}
    void SetAudioNetworkingWarningState(bool) override {}
    void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool interferences, double* levels) const override;
    QString GetPartName(const QString&) const override { return {}; }
    Trevalo::ReturnData ConfigureDevices(bool) override { return {}; }
    void LinkCabinets() override {}
    void TraceCurrentSource() override {}
    Trevalo::ReturnData ShowTI() override { return {}; }
    void WebSearchAll() override {}
    void EmitAudioNetworkDevicesTabSelected(bool) override {}
    ShellServices_Interface* GetShellServices() override { return nullptr; }

private:
    // Mutable because the const getter hands out a non-const pointer; the signals and the lock
    // below are mutable for the same reason.
    mutable Preferences m_preferences;
    mutable ApplicationSignals m_signals;
    QSharedPointer<CommandLineManager> m_commandLine;
    Project_Interface* m_project = nullptr;
    OperatingState m_operatingState = OperatingStateIdle;
    Point m_arrivalTimesTestPoint;
    mutable SharedLock m_calculationLock;
    // Must stay declared after m_calculationLock: members are constructed in declaration order,
    // and this initializer would otherwise receive a lock that does not exist yet.
    SplCalculationEntry m_splEntry{m_calculationLock};
};
