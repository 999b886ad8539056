#include "SharedViews/UI/ViewCalculation.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"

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

bool SameAir(const CalculationAir& a, const CalculationAir& b)
{
    return a.source == b.source && a.airAbsorption == b.airAbsorption && a.temperature == b.temperature
        && a.humidity == b.humidity && a.speedOfSound == b.speedOfSound && a.hiddenPaths == b.hiddenPaths;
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
    // The shown result lacks them: calculated again whether shown or not.
    if (!m_shownAwaited.isEmpty() && ArrivedSince(m_shownAwaited))
    {
        m_shownAwaited.clear();
        Restart();
    }
}

void ViewCalculation::OnAboutToReset()
{
    Abort();
    ++m_resets;
    m_shownAwaited.clear();
}

ViewCalculation::Started ViewCalculation::Begin(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    Abort();
    // Ended: what it held goes here.
    m_job.reset();
    m_due = false;
    Started started;
    started.state = m_state;
    started.reset = m_resets;
    if (Loudspeaker::AwaitBalloonData(cabinets, this, &ViewCalculation::OnAwaitedInputHeard))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (cabinet && cabinet->IsBalloonDataArriving())
                started.awaited.append(cabinet);
        }
    }
    started.air = CurrentAir();
    return started;
}

CalculationAir ViewCalculation::CurrentAir() const
{
    return ProjectSettings::AirOf(m_application ? m_application->GetProject() : nullptr);
}

bool ViewCalculation::InputsChangedSince(const Started& started) const
{
    return ArrivedSince(started.awaited) || !SameAir(started.air, CurrentAir());
}

bool ViewCalculation::ArrivedSince(const QList<QWeakPointer<Loudspeaker>>& awaited)
{
    for (const QWeakPointer<Loudspeaker>& weak : awaited)
    {
        const QSharedPointer<Loudspeaker> cabinet = weak.toStrongRef();
        if (!cabinet || !cabinet->IsBalloonDataArriving())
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
