#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/Controller/DxfWriter.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Acoustics/Controller/AirAbsorption.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "SplMapping/Controller/SplCalculationEntry.h"
#include "Utility/Data/ThreadSync.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QThread>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// The shell's services as a test sees them: the help pages asked for, and
// the name a test gives the program (Qt's application name until then).
class RecordingShellServices : public ShellServices_Interface
{
public:
    void ShowHelp(const QString& page) override { helpPages.append(page); }
    QString AppDisplayName(bool) const override
    {
        return displayName.isEmpty() ? QCoreApplication::applicationName() : displayName;
    }

    QStringList helpPages;
    QString displayName;
};

// The look and the units of a fake application as the widget toolkit and
// every view read them (ToolkitSettings::Current()): its preferences' look,
// its project's units. In force from the fake's construction to its
// destruction, as the application's are for the program; when fakes
// overlap, the newest is in force, and a fake's end hands back what was in
// force before it (none of them dead).
class FakeToolkitSettings : public ToolkitSettings
{
public:
    FakeToolkitSettings(const Preferences& preferences, ApplicationExtended_Interface& application)
        : m_preferences(preferences), m_application(application), m_previous(&ToolkitSettings::Current())
    {
        Live().append(this);
        ToolkitSettings::Set(this);
    }
    ~FakeToolkitSettings() override
    {
        Live().removeOne(this);
        // Whoever took over from this one takes over what it took over from.
        for (FakeToolkitSettings* other : Live())
            if (other->m_previous == this)
                other->m_previous = m_previous;
        if (&ToolkitSettings::Current() == this)
            ToolkitSettings::Set(m_previous);
    }
    FakeToolkitSettings(const FakeToolkitSettings&) = delete;
    FakeToolkitSettings& operator=(const FakeToolkitSettings&) = delete;

    bool IsDayMode() const override { return m_preferences.IsDayMode(); }
    bool SpinComboBoxesByWheel() const override { return m_preferences.SpinComboBoxesByWheel(); }
    Units::MeasuringUnits GetMeasuringUnits() const override
    {
        const QSharedPointer<ProjectSettings> settings = ProjectSettings::Of(m_application.GetProject());
        return settings ? settings->GetMeasuringUnits() : Units::Metric;
    }
    UnitTemperature GetTemperatureUnit() const override
    {
        const QSharedPointer<ProjectSettings> settings = ProjectSettings::Of(m_application.GetProject());
        return settings ? settings->GetTemperatureUnit() : Celsius;
    }
    QObject* GetLookSource() const override { return const_cast<Preferences*>(&m_preferences); }
    QObject* GetUnitsSource() const override { return dynamic_cast<QObject*>(m_application.GetProject()); }
    ApplicationExtended_Interface* GetApplication() const override { return &m_application; }

private:
    static QList<FakeToolkitSettings*>& Live()
    {
        static QList<FakeToolkitSettings*> live;
        return live;
    }

    const Preferences& m_preferences;
    ApplicationExtended_Interface& m_application;
    const ToolkitSettings* m_previous;
};

// The application's services for tests that run a project without a
// window. It records what the project asks of the user and answers with
// preset replies; SetBatchMode switches the non-interactive mode on. Its
// signals (GetSignals) emit only what a test emits, such as a reset. Its
// look and units are the ToolkitSettings in force while it lives.
class FakeApplication : public ApplicationExtended_Interface
{
public:
    FakeApplication() : m_commandLine(QSharedPointer<CommandLineManager>::create()) {}
    // A project's groups go by deleteLater, and work they queued (a main
    // array's aiming sections from the pool) may still be on its way to
    // them: they go here, while the application they ask is still there,
    // with what was queued for them, rather than in the event loop of
    // whatever comes next, where that work would reach them with the
    // application gone.
    ~FakeApplication()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PacedDeletion::DeleteAllNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SetProject(Project_Interface* project)
    {
        m_project = project;
        m_splEntry.SetProject(project);
    }
    void SetBatchMode(bool batch) { m_commandLine->SetCIActive(batch); }
    void SetCurrentFile(const QString& path) { m_currentFile = path; }
    void SetSelectedView(ViewType view) { m_selectedView = view; }
    // The password the user types when a protected project is opened.
    void SetPassword(const QString& password) { m_password = password; }
    // The window the views reach the main window's commands through; none
    // unless a test sets one.
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

    Preferences* GetPreferences() const override { return const_cast<Preferences*>(&m_preferences); }
    void SetWaitCursor() override {}
    void UnsetWaitCursor() override {}
    Project_Interface* GetProject() const override { return m_project; }
    ApplicationSignals* GetSignals() const override { return &m_signals; }
    void SetChanged(bool changed) override
    {
        if (changed)
            ++m_editCount;
        m_changed = changed;
    }
    bool GetChanged() const override { return m_changed; }
    quint64 GetEditCount() const override { return m_editCount; }
    QString GetCurrentFile() const override { return m_currentFile; }
    void SetCurrentLoadedFileIsOlderTrevaloVersion(bool older) override { m_olderVersionReports.append(older); }
    QWidget* GetMainWidget() const override { return nullptr; }
    QWidget* GetMainWindow() const override { return m_mainWindow; }
    void UpdateProgressMessage(const QString& message) override { m_progressMessages.append(message); }
    void ShowProgress(int value, bool visible, int, int, bool, bool) override
    {
        m_progressValues.append(value);
        m_progressVisible = visible;
        if (m_progressShown)
            m_progressShown(value);
    }
    void SetProgressCancellable(bool cancellable) override
    {
        m_progressCancellable = cancellable;
        if (cancellable)
            m_progressChecks = 0;
    }
    bool IsProgressCancelled() const override
    {
        ++m_progressChecks;
        return m_progressCancellable && m_cancelProgressAfter >= 0 && m_progressChecks > m_cancelProgressAfter;
    }
    OperatingState GetOperatingState() const override { return m_operatingState; }
    OperatingState SetOperatingState(OperatingState state) override
    {
        const OperatingState previous = m_operatingState;
        m_operatingState = state;
        m_operatingStates.append(state);
        return previous;
    }
    ViewType GetSelectedView() const override { return m_selectedView; }
    Trevalo::ReturnData ShowValidationError(const QList<Trevalo::ReturnData>& findings, bool) override
    {
        m_validationFindings += findings;
        return m_validationAnswer;
    }
    bool IsHintMsgEmptyProjToBeShown() const override { return m_hintShown; }
    void SetHintMsgEmptyProjToBeShown(bool shown) override { m_hintShown = shown; }
    Trevalo::ReturnData ConfigureDevices(bool) override { return {}; }
    void LinkCabinets() override {}
    void TraceCurrentSource() override {}
    Trevalo::ReturnData ShowTI() override
    {
        ++m_techInfoRequests;
        return m_techInfoResult;
    }
    void WebSearchAll() override {}
    void EmitAudioNetworkDevicesTabSelected(bool) override {}
    ShellServices_Interface* GetShellServices() override { return &m_shell; }
    QSharedPointer<CommandLineManager> GetCommandLineManager() const override { return m_commandLine; }

    int ShowMessageBox(MessageBoxIcon icon, const QString& title, const QString& text, int, int defaultButton) override
    {
        m_messageBoxIcons.append(int(icon));
        m_messageBoxes.append(text);
        m_messageBoxTitles.append(title);
        const int answer = m_messageBoxAnswers.isEmpty() ? defaultButton : m_messageBoxAnswers.takeFirst();
        // A box opened from within a shown one takes the focus from that
        // box, not from the widget the user worked in.
        if (m_whileMessageBoxShown && !m_showingMessageBox)
        {
            m_showingMessageBox = true;
            m_whileMessageBoxShown();
            m_showingMessageBox = false;
        }
        return answer;
    }
    // A queued answer of CustomButtonResult takes its button from
    // m_customButtonAnswers (0 when none is queued).
    int ShowMessageBoxWithButtons(MessageBoxIcon icon, const QString& title, const QString& text, int buttons,
        int defaultButton, const QStringList& customTexts, int* customIndex,
        const QList<int>& customRoles = {}) override
    {
        m_messageBoxCustomTexts.append(customTexts);
        m_messageBoxCustomRoles.append(customRoles);
        const int answer = ShowMessageBox(icon, title, text, buttons, defaultButton);
        if (customIndex)
            *customIndex = answer == Trevalo::MessageBoxValues::CustomButtonResult
                ? (m_customButtonAnswers.isEmpty() ? 0 : m_customButtonAnswers.takeFirst())
                : -1;
        return answer;
    }
    Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo* projectInfo) override
    {
        ++m_passwordRequests;
        if (projectInfo && projectInfo->checkPassword(m_password))
            return {};
        return Trevalo::ReturnData(
            Trevalo::ReturnPasswordMissing, QStringLiteral("Password protected file could not be opened."));
    }
    int RunTiltmarkDialog() override
    {
        ++m_tiltmarkDialogs;
        return m_tiltmarkAnswer;
    }
    // A dialog a view runs is answered by the next queued answer, which may
    // edit it through its slots and returns what exec() would; rejected
    // once they run out. Nothing is shown.
    int RunDialog(QDialog* dialog) override
    {
        ++m_dialogsRun;
        if (m_dialogAnswers.isEmpty())
            return 0;
        return m_dialogAnswers.takeFirst()(dialog);
    }
    // File dialogs answer with the next queued reply (empty: cancelled).
    QString GetSaveFileName(const QString& title, const QString& proposedPath, const QString&) override
    {
        m_fileDialogs.append(title + QLatin1Char('|') + proposedPath);
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst().value(0);
    }
    QString GetOpenFileName(const QString& title, const QString& startPath, const QString&) override
    {
        m_fileDialogs.append(title + QLatin1Char('|') + startPath);
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst().value(0);
    }
    QStringList GetOpenFileNames(const QString& title, const QString& startFolder, const QString& filter) override
    {
        m_fileDialogs.append(title + QLatin1Char('|') + startFolder + QLatin1Char('|') + filter);
        return m_fileAnswers.isEmpty() ? QStringList() : m_fileAnswers.takeFirst();
    }
    SharedLock* GetCalculationLock() const override { return &m_calculationLock; }
    bool IsRoomSettingsValid() const override { return m_roomSettingsValid; }
    void ExportPlane(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4, bool flag,
        const QString& layer) override
    {
        DxfWriter::WriteFace(stream, p1, p2, p3, p4, flag, layer);
    }
    // Part names of the part table, by part number.
    QString GetPartName(const QString& partNumber) const override { return m_partNames.value(partNumber); }
    // The venue's questions as the program answers them, from the project
    // set (the world box around the origin without one).
    Point ClipPointToBounds(const Point& point, double margin) const override
    {
        return VenueGeometryQueries::ClipPointToBounds(m_project, point, margin);
    }
    Point GetArrivalTimesTestPoint() const override { return m_arrivalTimesTestPoint; }
    void SetArrivalTimesTestPoint(const Point& point) override
    {
        if (!VenueGeometryQueries::MoveArrivalTimesTestPoint(m_project, point, m_arrivalTimesTestPoint))
            return;
        SetChanged(true);
        emit m_signals.ArrivalTimesTestpointChanged();
    }
    // A rule a test sets (m_hidden) stands for the venue's planes.
    bool IsHidden(const Point& listeningPoint, const Point& sourcePoint) const override
    {
        return m_hidden ? m_hidden(listeningPoint, sourcePoint)
                        : VenueGeometryQueries::IsHidden(m_project, listeningPoint, sourcePoint);
    }
    // The project's air as the program takes it, unless a test set air of
    // its own (m_air).
    double CalculateAirAbsorption(double frequency) const override
    {
        if (m_air)
            return AirAbsorption::CachedCoefficient(frequency, m_air->kelvin, m_air->humidityPercent);
        return SplCalculationEntry::AirAbsorption(m_project, frequency);
    }

    // The program's SPL entries over the project's source groups; they
    // count the points they evaluate and take the delay and hook a test
    // sets. Any thread.
    double CalculateSpl(const Point& point, double frequency, bool interferences) const override
    {
        ++m_splEvaluations;
        ++m_splCallsRunning;
        if (const int delay = m_splDelayUs.load())
            QThread::usleep(delay);
        const double level = m_splEntry.CalculateSpl(point, frequency, interferences);
        --m_splCallsRunning;
        return level;
    }
    void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool interferences, double* levels) const override
    {
        m_splEvaluations += count;
        ++m_splBlocks;
        if (m_beforeSplBlock)
            m_beforeSplBlock();
        if (const int delay = m_splDelayUs.load())
            QThread::usleep(unsigned(delay) * unsigned(std::max(count, 0)));
        m_splEntry.CalculateSplAtPoints(points, count, frequency, interferences, levels);
    }
    // Records what a main array hands on for the alignment.
    void SetPhaseResponseTestPoint(const Point& point) override { m_phaseResponseTestPoints.append(point); }
    QList<Point> m_phaseResponseTestPoints;
    void SetAudioNetworkingWarningState(bool warning) override { m_audioNetworkingWarningStates.append(warning); }
    QList<bool> m_audioNetworkingWarningStates;

    Preferences m_preferences;
    mutable ApplicationSignals m_signals;
    Point m_arrivalTimesTestPoint;
    mutable std::atomic<qint64> m_splEvaluations{0};
    // Calls of the block entry.
    mutable std::atomic<qint64> m_splBlocks{0};
    // Single-point evaluations under way on any thread.
    mutable std::atomic<int> m_splCallsRunning{0};
    // Microseconds each SPL evaluation takes at least (slow sums).
    std::atomic<int> m_splDelayUs{0};
    // Called before each block of the block entry, on the thread that asks
    // (pool threads at once); set before a calculation starts.
    std::function<void()> m_beforeSplBlock;
    std::function<bool(const Point&, const Point&)> m_hidden;
    // Air in place of the project's.
    struct Air
    {
        double kelvin = 293.15;
        double humidityPercent = 50.0;
    };
    std::optional<Air> m_air;
    QSharedPointer<CommandLineManager> m_commandLine;
    Project_Interface* m_project = nullptr;
    QString m_currentFile;
    bool m_changed = false;
    quint64 m_editCount = 0;
    RecordingShellServices m_shell;
    bool m_hintShown = true;
    ViewType m_selectedView = ViewHome;
    OperatingState m_operatingState = OperatingStateIdle;
    QList<OperatingState> m_operatingStates;
    QList<bool> m_olderVersionReports;
    QStringList m_progressMessages;
    QList<int> m_progressValues;
    // Called with each value shown, after it was recorded.
    std::function<void(int)> m_progressShown;
    bool m_progressVisible = false;
    // Whether the progress shown has a Cancel button; the user presses it
    // once the operation asked that many times whether he did (never when
    // negative).
    bool m_progressCancellable = false;
    int m_cancelProgressAfter = -1;
    mutable int m_progressChecks = 0;
    QList<Trevalo::ReturnData> m_validationFindings;
    Trevalo::ReturnData m_validationAnswer;
    QStringList m_messageBoxes;
    int m_passwordRequests = 0;
    QString m_password;
    QWidget* m_mainWindow = nullptr;
    int m_tiltmarkDialogs = 0;
    int m_tiltmarkAnswer = ButtonOk;
    // What opening the technical information answers, and how often it ran.
    Trevalo::ReturnData m_techInfoResult;
    int m_techInfoRequests = 0;
    QList<std::function<int(QDialog*)>> m_dialogAnswers;
    int m_dialogsRun = 0;
    // Replies of the file dialogs, first to last; the titles asked.
    QList<QStringList> m_fileAnswers;
    QStringList m_fileDialogs;
    // Answers of the message boxes, first to last; the default button once
    // they run out.
    QList<int> m_messageBoxAnswers;
    // Runs while a box is shown, as a real modal box takes the focus: a
    // test lets the field that had it finish its edit there, as Qt 5's
    // line edit does on losing the focus.
    std::function<void()> m_whileMessageBoxShown;
    bool m_showingMessageBox = false;
    QList<int> m_customButtonAnswers;
    QList<QStringList> m_messageBoxCustomTexts;
    QList<QList<int>> m_messageBoxCustomRoles;
    QStringList m_messageBoxTitles;
    // The icon of each box (Trevalo::MessageBoxValues::Icon).
    QList<int> m_messageBoxIcons;
    mutable SharedLock m_calculationLock;
    SplCalculationEntry m_splEntry{m_calculationLock};
    QMap<QString, QString> m_partNames;
    bool m_roomSettingsValid = true;
    // Last: in force once the rest is built, and out before it goes.
    FakeToolkitSettings m_toolkitSettings{m_preferences, *this};
};

} // namespace TestSupport
