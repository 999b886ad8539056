#include "SharedViews/UI/ViewCalculation.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"

#include <QCoreApplication>
#include <QWidget>

ViewCalculation::ViewCalculation(ApplicationExtended_Interface* application, QWidget* view)
    : QObject(view), m_application(application), m_view(view)
{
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

void ViewCalculation::Abort()
{
    m_abort = true;
    CancelAndAwait(m_future);
    m_abort = false;
}

void ViewCalculation::OnAboutToReset()
{
    Abort();
    ++m_resets;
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
    if (Loudspeaker::AwaitBalloonData(cabinets, this, &ViewCalculation::Changed))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (cabinet && cabinet->IsBalloonDataArriving())
                started.awaited.append(cabinet);
        }
    }
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> services =
        project ? project->GetProjectServiceProvider() : nullptr;
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    m_air = settings ? settings->Air() : CalculationAir();
    return started;
}

bool ViewCalculation::ArrivedSince(const Started& started)
{
    for (const QWeakPointer<Loudspeaker>& awaited : started.awaited)
    {
        const QSharedPointer<Loudspeaker> cabinet = awaited.toStrongRef();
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

qint64& ViewCalculation::TaskStarts()
{
    static qint64 starts = 0;
    return starts;
}

qint64 ViewCalculation::TasksStarted()
{
    return TaskStarts();
}

QString ViewCalculation::UpdatingText()
{
    return QCoreApplication::translate("ViewCalculation", "Updating...");
}
