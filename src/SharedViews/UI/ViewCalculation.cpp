#include "SharedViews/UI/ViewCalculation.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/MainArrayController.h"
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

ViewCalculation::ViewCalculation(ApplicationExtended_Interface* application, QWidget* view)
    : QObject(view), m_application(application), m_view(view)
{
    m_restart.setSingleShot(true);
    m_restart.setInterval(0);
    connect(&m_restart, &QTimer::timeout, this, &ViewCalculation::Start);
    // The reset writes the settings and the model a calculation reads.
    if (ApplicationSignals* heard = m_application ? m_application->GetSignals() : nullptr)
        connect(heard, &ApplicationSignals::AboutToReset, this, &ViewCalculation::OnAboutToReset);
}

ViewCalculation::~ViewCalculation()
{
    Abort();
    m_job.reset();
}

void ViewCalculation::Changed()
{
    m_due = true;
    ++m_state;
    Repaint();
}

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
    if (m_future.isRunning())
        m_due = true;
    m_abort = true;
    CancelAndAwait(m_future);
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
        m_shownAwaited.reset();
        Restart();
    }
}

void ViewCalculation::OnAboutToReset()
{
    Abort();
    ++m_resets;
    m_shownAwaited.reset();
}

ViewCalculation::Started ViewCalculation::Begin(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QList<QSharedPointer<MainArrayController>>& aimings)
{
    Abort();
    // Ended: what it held goes here.
    m_job.reset();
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
    const ProjectSettings* settings = Settings();
    started.airCount = settings ? settings->AirChangeCount() : 0;
    started.air = VenueGeometryQueries::CalculationAirOf(m_application ? m_application->GetProject() : nullptr);
    return started;
}

const ProjectSettings* ViewCalculation::Settings() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> services =
        project ? project->GetProjectServiceProvider() : nullptr;
    return services ? services->GetProjectSettings().data() : nullptr;
}

bool ViewCalculation::InputsChangedSince(const Started& started) const
{
    const ProjectSettings* settings = Settings();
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
    ++StartsByKind()[m_view ? m_view->metaObject() : &staticMetaObject];
}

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
