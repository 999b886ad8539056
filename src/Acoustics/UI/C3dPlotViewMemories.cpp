/*
 * Keeps the Murmora reference point and the three memories of the 3D plot in step with the live
 * project. A change of the point by button or typed text is stored in the view manager, starts a
 * level calculation in the background and marks the project as changed; the finished calculation
 * then refreshes the labels. Memories take over the live project or hand theirs back to it. Around
 * a project reset, OnApplicationAboutToReset has to run first, as it waits for running
 * calculations and marks the point as unset, which OnApplicationReset then looks for.
 */
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "Utility/Data/PoolTasks.h"
#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/Controller/Application.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/CalculationPool.h"
#include "ui_C3dPlotView.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QtConcurrent>

#include <cmath>

namespace
{
const QString kMurmoraName = QStringLiteral("Murmora");
// The coordinates of a reference point that was never placed.
constexpr double kUnsetCoordinate = -1000.0;

// All three coordinates must match, so a point with just one coordinate at -1000 still counts as
// placed.
bool IsUnset(const Point& point)
{
    return std::abs(point.x() - kUnsetCoordinate) < 0.001 && std::abs(point.y() - kUnsetCoordinate) < 0.001
        && std::abs(point.z() - kUnsetCoordinate) < 0.001;
}

// Axis 0 is x, 1 is y and any other number is z.
double Coordinate(const Point& point, int axis)
{
    return axis == 0 ? point.x() : axis == 1 ? point.y() : point.z();
}

// Returns a copy with one coordinate exchanged; an axis outside 0 to 2 changes nothing.
Point WithCoordinate(const Point& point, int axis, double value)
{
    return Point(axis == 0 ? value : point.x(), axis == 1 ? value : point.y(), axis == 2 ? value : point.z());
}
} // namespace

// ---- Murmora reference point --------------------------------------------

void C3dPlotView::UpdateMurmoraReferencePointVisibility()
{
    const QSharedPointer<ProjectSettings> settings = LiveProjectSettings();
    ui->frm3dPlotMurmoraReferencePoint->setVisible(settings && settings->IsMurmoraAvailable());
}

// Shows the stored point and the last level without starting a calculation. The live diagram and
// the memories are refreshed along with the fields.
void C3dPlotView::UpdateMurmoraReferencePointUI()
{
    if (!m_viewManager)
        return;
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    const Units::MeasuringUnits units = MeasuringUnits();
    QLineEdit* edits[3] = {
        ui->ed3dPlotMurmoraReferencePointX, ui->ed3dPlotMurmoraReferencePointY, ui->ed3dPlotMurmoraReferencePointZ};
    for (int axis = 0; axis < 3; ++axis)
    {
        // setText drops the selection, so a field that had selected text is selected again and
        // typing still replaces its content.
        const bool selected = edits[axis]->hasSelectedText();
        edits[axis]->setText(MurmoraReferencePointCoordinateText(axis));
        if (selected)
            edits[axis]->selectAll();
    }
    // The watcher follows the newest task, so the old level is hidden as long as a newer one is
    // being calculated.
    if (m_murmoraLevelWatcher->isRunning())
        ui->lbl3dPlotMurmoraReferencePointSpl->setText(QStringLiteral("Updating..."));
    else
        ui->lbl3dPlotMurmoraReferencePointSpl->setText(
            StringHelpers::FormatMeasuringValueWithUnit(m_murmoraReferencePointLevel, Units::Level, units, 1, true));
    UpdateMurmoraReferencePointInDiagrams();
}

// Gives the text a field shows for the stored coordinate. UpdateMurmoraReferencePointUI and a
// refused entry both use it, so a refusal restores exactly the usual text. The view manager must
// exist.
QString C3dPlotView::MurmoraReferencePointCoordinateText(int axis) const
{
    const double value = Coordinate(m_viewManager->GetMurmoraReferencePoint(), axis);
    return value == kUnsetCoordinate
        ? QStringLiteral("--")
        : StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, MeasuringUnits(), 2, true);
}

void C3dPlotView::RejectEntry(QLineEdit* edit, const QString& shown, const QString& why)
{
    // The field is right again before the box takes the focus, so the
    // editingFinished of that focus change finds nothing to take.
    {
        const QSignalBlocker blocker(edit);
        edit->setText(shown);
    }
    if (m_app)
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("3D plot"), why,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// The memories have no reference point of their own to keep: each call overwrites theirs with the
// live one.
void C3dPlotView::UpdateMurmoraReferencePointInDiagrams()
{
    if (m_liveView)
        m_liveView->UpdateDiagram();
    if (!m_viewManager)
        return;
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetMurmoraReferencePoint(point);
}

// Starts a calculation for the current point and returns without waiting for it. Nothing starts
// while another view is selected or Murmora is unavailable.
void C3dPlotView::UpdateMurmoraReferencePointLevel()
{
    const QSharedPointer<ProjectSettings> settings = LiveProjectSettings();
    if (!m_viewManager || !settings || !settings->IsMurmoraAvailable()
        || m_app->GetSelectedView() != ApplicationExtended_Interface::View3dPlot)
        return;
    const Point point = m_viewManager->GetMurmoraReferencePoint();
    const double frequency = m_viewManager->GetMappingFrequency3dPlot();
    const bool interferences = m_viewManager->ShowInterferences(ViewPropertiesType::Plot3dTab);
    ApplicationExtended_Interface* application = m_app;
    const CalculationAir air = VenueGeometryQueries::CalculationAirOf(m_app->GetProject());
    // The lambda holds copies of the point and the signal settings, so later changes in the view
    // cannot affect a running task. It still uses the application object, which is why a reset has
    // to wait for it.
    const QFuture<double> task = StartCalculation(air, [application, point, frequency, interferences] {
        return application->CalculateSpl(point, frequency, interferences);
    });
    // Finished tasks are dropped so that the list does not grow with each step. Unfinished older
    // ones must stay: after three quick clicks the watcher knows only the last task, but
    // WaitForMurmoraLevel needs all three.
    m_murmoraTasks.erase(std::remove_if(m_murmoraTasks.begin(), m_murmoraTasks.end(),
                             [](const QFuture<double>& future) { return future.isFinished(); }),
        m_murmoraTasks.end());
    m_murmoraTasks << task;
    m_murmoraLevelWatcher->setFuture(task);
    UpdateMurmoraReferencePointUI();
}

// Blocks until the tasks in the list are done, including those the watcher no longer follows.
void C3dPlotView::WaitForMurmoraLevel()
{
    for (const QFuture<double>& task : m_murmoraTasks)
        Await(task);
    m_murmoraTasks.clear();
}

void C3dPlotView::OnMurmoraReferencePointLevelCalculationFinished()
{
    const QFuture<double> future = m_murmoraLevelWatcher->future();
    // A cancelled task has no result to read, and the last level stays as it was.
    if (future.isCanceled() || future.resultCount() == 0)
        return;
    const double level = ResultOf(future);
    // Minus infinity when no source reaches the point; never negative.
    m_murmoraReferencePointLevel = level > 0 ? level : 0.0;
    UpdateMurmoraReferencePointUI();
}

void C3dPlotView::OnMurmoraReferencePointEnabledChanged()
{
    UpdateMurmoraReferencePointVisibility();
    UpdateMurmoraReferencePointLevel();
}

// The sign of a step gives its direction, and the Ctrl key selects the larger one: x at 2.5 goes
// to 3.5 with the plain button and to 12.5 with Ctrl held.
void C3dPlotView::StepMurmoraReferencePoint(int axis, double step, double controlStep)
{
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    const bool control = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const Point moved = WithCoordinate(point, axis, Coordinate(point, axis) + (control ? controlStep : step));
    m_viewManager->SetMurmoraReferencePoint(MeasuringPoint(kMurmoraName, moved));
    UpdateMurmoraReferencePointLevel();
    m_app->SetChanged(true);
}

// Qt's connectSlotsByName links slots of this form by the widget's object name, so slot and widget
// have to be renamed together.
void C3dPlotView::on_pb3dPlotMurmoraReferencePointXDec_clicked()
{
    StepMurmoraReferencePoint(0, -1.0, -10.0);
}

void C3dPlotView::on_pb3dPlotMurmoraReferencePointXInc_clicked()
{
    StepMurmoraReferencePoint(0, 1.0, 10.0);
}

void C3dPlotView::on_pb3dPlotMurmoraReferencePointYDec_clicked()
{
    StepMurmoraReferencePoint(1, -1.0, -10.0);
}

void C3dPlotView::on_pb3dPlotMurmoraReferencePointYInc_clicked()
{
    StepMurmoraReferencePoint(1, 1.0, 10.0);
}

// Height moves in finer steps than x and y: 0.1, or 1 with Ctrl.
void C3dPlotView::on_pb3dPlotMurmoraReferencePointZDec_clicked()
{
    StepMurmoraReferencePoint(2, -0.1, -1.0);
}

void C3dPlotView::on_pb3dPlotMurmoraReferencePointZInc_clicked()
{
    StepMurmoraReferencePoint(2, 0.1, 1.0);
}

// Takes a typed coordinate if it can be read, differs from the stored one and lies within the
// bounds. A refused entry puts the stored text back and explains why, leaving project and level
// untouched.
void C3dPlotView::TakeMurmoraReferencePointCoordinate(int axis, QLineEdit* edit)
{
    const QString typed = edit->text();
    bool ok = false;
    const double value = StringHelpers::ParseMeasuringValue(typed, Units::Length, MeasuringUnits(), &ok, false);
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    const QString stored = MurmoraReferencePointCoordinateText(axis);
    // Values that are not finite must be stopped here: with NaN the bounds check below would
    // compare false and let it through.
    if (!ok || !std::isfinite(value))
    {
        RejectEntry(edit, stored,
            tr("\"%1\" is not a length. Type a number, optionally followed by a unit (m, cm, mm, in or ft); the "
               "reference point stays where it is.")
                .arg(typed));
        return;
    }
    // An unchanged value starts no calculation and does not mark the project as changed.
    if (value == Coordinate(point, axis))
        return;
    const Point moved = WithCoordinate(point, axis, value);
    // The view manager would clamp a point outside the venue's bounds;
    // a typed one that does not fit is refused instead.
    const Point clamped = m_app ? m_app->ClipPointToBounds(moved, 0.0) : moved;
    // Only the edited axis is compared, and the small margin absorbs rounding. With a bound at 40,
    // a typed 50 is clipped to 40, differs by 10 and is refused with 40 named as the nearest
    // value.
    if (std::abs(Coordinate(clamped, axis) - value) > 1e-9)
    {
        const Units::MeasuringUnits units = MeasuringUnits();
        RejectEntry(edit, stored,
            tr("%1 lies outside the venue's bounds; the nearest the reference point can take is %2. The reference "
               "point stays where it is.")
                .arg(StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, 2, true),
                    StringHelpers::FormatMeasuringValueWithUnit(
                        Coordinate(clamped, axis), Units::Length, units, 2, true)));
        return;
    }
    m_viewManager->SetMurmoraReferencePoint(MeasuringPoint(kMurmoraName, moved));
    UpdateMurmoraReferencePointLevel();
    m_app->SetChanged(true);
}

void C3dPlotView::on_ed3dPlotMurmoraReferencePointX_editingFinished()
{
    TakeMurmoraReferencePointCoordinate(0, ui->ed3dPlotMurmoraReferencePointX);
}

void C3dPlotView::on_ed3dPlotMurmoraReferencePointY_editingFinished()
{
    TakeMurmoraReferencePointCoordinate(1, ui->ed3dPlotMurmoraReferencePointY);
}

void C3dPlotView::on_ed3dPlotMurmoraReferencePointZ_editingFinished()
{
    TakeMurmoraReferencePointCoordinate(2, ui->ed3dPlotMurmoraReferencePointZ);
}

// ---- Memories -----------------------------------------------------------

void C3dPlotView::on_actionSaveToA_triggered()
{
    SaveLiveToMemory(m_memoryA);
}

void C3dPlotView::on_actionSaveToB_triggered()
{
    SaveLiveToMemory(m_memoryB);
}

void C3dPlotView::on_actionSaveToC_triggered()
{
    SaveLiveToMemory(m_memoryC);
}

void C3dPlotView::on_actionLoadFromA_triggered()
{
    LoadFromMemoryToLive(m_memoryA);
}

void C3dPlotView::on_actionLoadFromB_triggered()
{
    LoadFromMemoryToLive(m_memoryB);
}

void C3dPlotView::on_actionLoadFromC_triggered()
{
    LoadFromMemoryToLive(m_memoryC);
}

// Stores the live project and its subtitle in the memory when the results match the settings.
// Otherwise it asks first, and the Recalculate button starts a calculation without this method
// storing anything.
void C3dPlotView::SaveLiveToMemory(C3dPlotMemoryWidget* memory)
{
    if (!memory || !m_app)
        return;
    if (!IsRecalcNeeded())
    {
        memory->SetProject(m_app->GetProject());
        memory->SetSubTitle(m_liveView->GetSubTitleLine1());
        memory->update();
        return;
    }
    int button = -1;
    const int answer =
        m_app->ShowMessageBoxWithButtons(ApplicationExtended_Interface::MessageBoxWarning, tr("Save to memory"),
            tr("Results in Live view do not correspond to current settings.\nDo you want to recalculate?\n\nNote: A "
               "calculation in progress can be saved to a memory at any time.\n"),
            ApplicationExtended_Interface::ButtonCancel, ApplicationExtended_Interface::ButtonCancel,
            {QStringLiteral("Recalculate")}, &button, {Trevalo::MessageBoxValues::ApplyRole});
    // Both conditions are needed: the answer says that a custom button was pressed, the index says
    // which one. The index starts at -1, so it matches no button until the box sets it.
    if (answer == Trevalo::MessageBoxValues::CustomButtonResult && button == 0)
        on_pb3dPlotRecalculate_clicked();
    else if (answer != ApplicationExtended_Interface::ButtonCancel)
        memory->update();
}

void C3dPlotView::LoadFromMemoryToLive(C3dPlotMemoryWidget* memory)
{
    // Only the application object replaces its live project by a copy,
    // keeping its file, its lock and its views.
    auto* application = dynamic_cast<Application*>(m_app);
    if (!memory || memory->IsEmpty() || !application)
        return;
    // Set before the project is exchanged, so that an OnApplicationReset during the exchange finds
    // it and shows the loaded results instead of blank ones.
    m_loadedFromMemory = true;
    application->SetProject(memory->GetProject());
    m_liveView->UpdateSubTitle();
}

void C3dPlotView::ClearMemoryWidgets()
{
    for (C3dPlotMemoryWidget* memory : {m_memoryA, m_memoryB, m_memoryC})
    {
        if (memory)
            memory->Clear();
    }
}

void C3dPlotView::OnApplicationAboutToReset()
{
    // A level task still running reads the project that is about to go.
    WaitForMurmoraLevel();
    // The unset coordinates are a mark for OnApplicationReset, which places a new point only if it
    // still finds them.
    if (m_viewManager)
        m_viewManager->SetMurmoraReferencePoint(
            MeasuringPoint(kMurmoraName, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate));
    m_murmoraReferencePointLevel = 0;
}

// Brings the view in line with the project that has just become live. The reference point is
// settled first because the field updates after it read the point.
void C3dPlotView::OnApplicationReset()
{
    if (!m_viewManager)
        return;
    SourceGroupsManager* groups = m_app->GetProject()->GetSourceGroupsManager();
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
        ConnectSignals(group.data());
    // A project that brings its own reference point keeps it; an unset one is placed at the centre
    // of the diagram.
    if (IsUnset(m_viewManager->GetMurmoraReferencePoint()))
        m_viewManager->PlaceMurmoraReferencePoint(MeasuringPoint(kMurmoraName, m_liveView->GetCenterOfDiagram()));
    UpdateMurmoraReferencePointVisibility();
    UpdateMurmoraReferencePointUI();
    Update3dPlotResolutionComboBoxUnits();
    UpdateToolTips();
    Update();
    // A new project has no results yet, so level and subtitle are blanked. One loaded from a
    // memory arrives with its results, so its highest level is shown and the progress stands at
    // 100.
    if (!m_loadedFromMemory)
    {
        ui->lblHighestSplValue->setText(StringHelpers::NoLevelWithUnit());
        m_liveView->SetSubTitle(QString(), QString(), QString());
    }
    else
    {
        ui->lblHighestSplValue->setText(StringHelpers::FormatMeasuringValueWithUnit(
            m_viewManager->GetHighestCalculatedSpl(ViewPropertiesType::Plot3dTab), Units::Level, MeasuringUnits(), 1,
            true));
        ui->pb3dPlotRecalculate->setText(tr("Recalculate"));
        ui->pgb3dPlotCalculationProgress->setValue(100);
        // The flag holds for a single reset; the next ordinary one has to blank the display again.
        m_loadedFromMemory = false;
    }
    UpdateSwitchesFromViewManager();
    m_liveView->UpdateDiagram();
}

// Copies the view manager's settings to the buttons, never the other way round.
void C3dPlotView::UpdateSwitchesFromViewManager()
{
    const ViewPropertiesType type = ViewPropertiesType::Plot3dTab;
    auto setChecked = [](QAbstractButton* button, bool checked) {
        // With signals blocked, setting a button does not run the slots that answer a user's
        // click.
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    };
    setChecked(ui->pb3dPlotSignalShowInterferences, m_viewManager->ShowInterferences(type));
    setChecked(ui->pb3dPlotShowSourceDispersion, m_viewManager->ShowSourceDispersion(type));
    const bool orientation = m_viewManager->ShowOrientation(type);
    setChecked(ui->pb3dPlotShowOrientation, orientation);
    // The orientation switch applies to the memories too, so they are given the live value here.
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetShowOrientation(type, orientation);
    setChecked(ui->pb3dPlotShowSourceWireframes, m_viewManager->ShowSolid(type));
    setChecked(ui->pb3DbPerDivision, m_viewManager->GetDbPerDivision(type) == 3);
    setChecked(ui->pb6DbPerDivision, m_viewManager->GetDbPerDivision(type) == 6);
    setChecked(ui->pb3dPlotAutocalculate, m_viewManager->GetAutocalculate3dPlot());
}
