/*
 * Decides when a view's calculation starts and whether its result still counts. Changed raises the
 * state number and marks a calculation due; the next paint reaches the stored start function
 * through StartIfDue. Begin then ends the run before and records the state, the reset number and
 * the inputs' change counts. At the end InputsChangedSince compares these records with the
 * present, and the result is shown or the timer starts the calculation again.
 */
#include "SharedViews/UI/ViewCalculation.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueGeometryQueries.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QWidget>

namespace
{
// The pool starts of each view class.
QHash<const QMetaObject*, qint64>& StartsByKind()
{
    static QHash<const QMetaObject*, qint64> starts;
    return starts;
}
} // namespace

// The application, its signals and its project may each be null; what is missing is not heard. The
// source groups are looked up only here, whereas Hear follows the settings at each start.
ViewCalculation::ViewCalculation(ApplicationExtended_Interface* application, QWidget* view)
    : QObject(view), m_application(application), m_view(view)
{
    // With interval 0 the timer fires once control is back in the event loop, and starting it
    // again while it waits only rearms it, so many requests end in one Start.
    m_restart.setSingleShot(true);
    m_restart.setInterval(0);
    connect(&m_restart, &QTimer::timeout, this, &ViewCalculation::Start);
    // The reset writes the settings and the model a calculation reads.
    if (ApplicationSignals* heard = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(heard, &ApplicationSignals::AboutToReset, this, &ViewCalculation::OnAboutToReset);
        // The venue's planes, whose copy the hidden-path tests read.
        connect(heard, &ApplicationSignals::RoomSettingsChanged, this, &ViewCalculation::Changed);
        connect(heard, &ApplicationSignals::VenueReset, this, &ViewCalculation::Changed);
    }
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &ViewCalculation::Changed);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &ViewCalculation::Changed);
    }
}

ViewCalculation::~ViewCalculation()
{
    // The pool reaches the work through a bare pointer into m_job, so the work has to end before
    // the job is deleted.
    Abort();
    m_job.reset();
}

// A running calculation goes on. If it began in state 4 and this makes it 5, its result can still
// be shown, but with m_shown at 4 ShowsCurrentState stays false and the next paint starts another.
void ViewCalculation::Changed()
{
    m_due = true;
    ++m_state;
    Repaint();
}

// Begin clears m_due, so further paints while the calculation runs start nothing.
void ViewCalculation::StartIfDue()
{
    if (m_due)
        Start();
}

void ViewCalculation::Start()
{
    m_restart.stop();
    if (m_start)
        m_start();
}

void ViewCalculation::Abort()
{
    m_restart.stop();
    // Asked before the cancel: only a calculation cut off here is due again, not one that has
    // ended.
    if (m_future.isRunning())
        m_due = true;
    m_abort = true;
    CancelAndAwait(m_future);
    // Cleared only after the wait: earlier, a work still polling could miss the abort; left set,
    // it would end the next calculation too.
    m_abort = false;
}

void ViewCalculation::Restart()
{
    m_restart.start();
}

void ViewCalculation::OnAwaitedInputHeard()
{
    Changed();
    OnAwaitedAimingEnded();
}

void ViewCalculation::OnAwaitedAimingEnded()
{
    // The shown result lacks them: calculated again whether shown or not.
    if (m_shownAwaited && ArrivedSince(*m_shownAwaited))
    {
        // One arrival is enough. The record goes first, so further arrivals before the restart ask
        // for nothing; Begin records anew what is still arriving then.
        m_shownAwaited.reset();
        Restart();
    }
}

void ViewCalculation::OnAboutToReset()
{
    Abort();
    // A result that had ended before the abort but is not delivered yet carries the old number and
    // is dropped on delivery.
    ++m_resets;
    m_shownAwaited.reset();
}

ViewCalculation::Started ViewCalculation::Begin(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QList<QSharedPointer<MainArrayController>>& aimings)
{
    Abort();
    // Ended: what it held goes here.
    m_job.reset();
    // After Abort, which sets it for a run cut off: this start covers that change too.
    m_due = false;
    Started started;
    started.state = m_state;
    started.reset = m_resets;
    Loudspeaker::AwaitBalloonData(cabinets, this, &ViewCalculation::OnAwaitedInputHeard);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        const bool arriving = cabinet->IsBalloonDataArriving();
        // Held weakly, so the record keeps no removed cabinet alive. A count of 3 here and 4 at
        // the end means that data changed while the work ran.
        started.cabinets.append({cabinet, cabinet->BalloonDataCount(), arriving});
        started.awaiting = started.awaiting || arriving;
    }
    for (const QSharedPointer<MainArrayController>& array : aimings)
    {
        const MainArrayGeometry* aiming = array ? array->GetGeometry() : nullptr;
        if (!aiming)
            continue;
        const bool arriving = aiming->IsCalculatingAimingSections();
        started.aimings.append({array, aiming->AimingResultCount(), arriving});
        started.awaiting = started.awaiting || arriving;
        // The array's end, not the geometry's: the aiming's worker sends
        // the geometry's other signals meanwhile, and a connection made to
        // an object while another thread sends its signals races in Qt.
        if (arriving)
            connect(array.data(), &MainArrayController::AimingSectionsCalculationEnded, this,
                &ViewCalculation::OnAwaitedAimingEnded, Qt::UniqueConnection);
    }
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QSharedPointer<ProjectSettings> settings = ProjectSettings::Of(project);
    Hear(settings.data(), cabinets, aimings);
    started.airCount = settings ? settings->AirChangeCount() : 0;
    started.air = VenueGeometryQueries::CalculationAirOf(settings.data(), project);
    return started;
}

void ViewCalculation::Hear(ProjectSettings* settings, const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QList<QSharedPointer<MainArrayController>>& aimings)
{
    // m_settings turns null when the settings are deleted, so new ones at the same address are
    // still told apart.
    if (settings != m_settings.data())
    {
        for (const QMetaObject::Connection& connection : qAsConst(m_settingsHeard))
            disconnect(connection);
        m_settingsHeard.clear();
        m_settings = settings;
        if (settings)
            m_settingsHeard = {
                connect(settings, &ProjectSettings::AirAbsorptionSettingsChanged, this, &ViewCalculation::Changed),
                connect(settings, &ProjectSettings::MeasuringUnitsChanged, this, &ViewCalculation::Repaint)};
    }
    // Made anew at each start, as the lists may differ; connections left over would count one
    // change of a cabinet twice.
    for (const QMetaObject::Connection& connection : qAsConst(m_namedHeard))
        disconnect(connection);
    m_namedHeard.clear();
    // Their arrivals end in SplRecalculationNeeded, as do the cabinets'
    // other changes of what they radiate.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        if (cabinet)
            m_namedHeard.append(
                connect(cabinet.data(), &Loudspeaker::SplRecalculationNeeded, this, &ViewCalculation::Changed));
    for (const QSharedPointer<MainArrayController>& array : aimings)
        if (array)
            m_namedHeard.append(
                connect(array.data(), &MainArrayController::AimingSectionsChanged, this, &ViewCalculation::Changed));
}

bool ViewCalculation::InputsChangedSince(const Started& started) const
{
    // The settings found at the start are those heard since; the reset,
    // which alone sets others, drops the result before.
    const ProjectSettings* settings = m_settings.data();
    if (started.air.source != settings || (settings && settings->AirChangeCount() != started.airCount))
        return true;
    for (const CountedCabinet& counted : started.cabinets)
    {
        const QSharedPointer<Loudspeaker> cabinet = counted.cabinet.toStrongRef();
        if (!cabinet || cabinet->BalloonDataCount() != counted.count)
            return true;
    }
    for (const CountedAiming& counted : started.aimings)
    {
        const QSharedPointer<MainArrayController> array = counted.array.toStrongRef();
        if (!array || !array->GetGeometry() || array->GetGeometry()->AimingResultCount() != counted.count)
            return true;
    }
    return false;
}

// An input deleted since counts as arrived, as nothing more is to be awaited from it. One arrival
// among several awaited inputs already gives true.
bool ViewCalculation::ArrivedSince(const Started& started)
{
    for (const CountedCabinet& counted : started.cabinets)
    {
        if (!counted.arriving)
            continue;
        const QSharedPointer<Loudspeaker> cabinet = counted.cabinet.toStrongRef();
        if (!cabinet || !cabinet->IsBalloonDataArriving())
            return true;
    }
    for (const CountedAiming& counted : started.aimings)
    {
        if (!counted.arriving)
            continue;
        const QSharedPointer<MainArrayController> array = counted.array.toStrongRef();
        if (!array || !array->GetGeometry() || !array->GetGeometry()->IsCalculatingAimingSections())
            return true;
    }
    return false;
}

void ViewCalculation::Repaint()
{
    if (m_view)
        m_view->update();
}

void ViewCalculation::CountStart()
{
    // Without a view the start is booked under ViewCalculation itself.
    ++StartsByKind()[m_view ? m_view->metaObject() : &staticMetaObject];
}

// The class itself is included: with 2 starts of a base class and 3 of a class derived from it,
// the base gives 5 and the derived class 3.
qint64 ViewCalculation::TasksStarted(const QMetaObject& kind)
{
    qint64 starts = 0;
    for (auto it = StartsByKind().cbegin(); it != StartsByKind().cend(); ++it)
    {
        if (it.key()->inherits(&kind))
            starts += it.value();
    }
    return starts;
}

qint64 ViewCalculation::TasksStarted()
{
    return TasksStarted(QObject::staticMetaObject);
}

QString ViewCalculation::UpdatingText()
{
    return QCoreApplication::translate("ViewCalculation", "Updating...");
}
