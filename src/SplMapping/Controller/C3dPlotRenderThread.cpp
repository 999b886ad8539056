#include "SplMapping/Controller/C3dPlotRenderThread.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QMutexLocker>

#include <limits>

namespace
{
ViewManager* ProjectViewManager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetViewManager() : nullptr;
}

VenueManager* ProjectVenueManager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetVenueManager() : nullptr;
}
} // namespace

C3dPlotRenderThread::C3dPlotRenderThread(
    ApplicationExtended_Interface* application, ViewPropertiesType type, QObject* parent)
    : QThread(parent), m_application(application),
      m_refinement([this](const Point& point) { return ApplicationLevel(point); }),
      m_viewManager(ProjectViewManager(application)), m_type(type)
{
}

C3dPlotRenderThread::~C3dPlotRenderThread()
{
    Abort();
}

void C3dPlotRenderThread::ConnectSignals()
{
    // The venue manager announces every change of its room objects before
    // it makes it; the worker must not read planes that are being changed.
    if (VenueManager* venue = ProjectVenueManager(m_application))
        connect(venue, &VenueManager::RoomSettingsAboutToBeChanged, this,
            &C3dPlotRenderThread::OnRoomSettingsAboutToBeChanged, Qt::DirectConnection);
}

void C3dPlotRenderThread::SetParallel(bool parallel)
{
    QMutexLocker lock(&m_mutex);
    m_refinement.SetParallel(parallel);
}

void C3dPlotRenderThread::Render()
{
    if (!m_mutex.tryLock())
    {
        // The worker is seeding or about to sleep (a short hold). The venue
        // is read in the GUI thread only, so the request is kept and tried
        // again from the event loop rather than dropped.
        if (!m_pendingRender.exchange(true))
            RetryPendingRender();
        return;
    }
    m_pendingRender.store(false);
    VenueManager* venue = ProjectVenueManager(m_application);
    m_planes = venue ? venue->GetListeningPlanes() : QList<QSharedPointer<ListeningPlane>>();
    if (isRunning())
    {
        m_restart.store(true);
        m_wait.wakeAll();
    }
    else
    {
        m_abort.store(false);
        m_restart.store(true);
        start(QThread::LowPriority);
    }
    m_mutex.unlock();
}

void C3dPlotRenderThread::RetryPendingRender()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pendingRender.store(false);
            Render();
        },
        Qt::QueuedConnection);
}

void C3dPlotRenderThread::Abort()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_abort.store(true);
        m_wait.wakeAll();
    }
    wait();
    emit HighestSplChanged(0.0, 0.0);
}

void C3dPlotRenderThread::OnRoomSettingsAboutToBeChanged()
{
    Abort();
}

double C3dPlotRenderThread::ApplicationLevel(const Point& point) const
{
    if (!m_application || !m_viewManager)
        return -std::numeric_limits<double>::infinity();
    return m_application->CalculateSpl(
        point, m_viewManager->GetMappingFrequency3dPlot(), m_viewManager->ShowInterferences(m_type));
}

double C3dPlotRenderThread::CalculateSpl(const Point& point)
{
    return m_refinement.Level(point);
}

void C3dPlotRenderThread::SplitQuadX(const Quad& quad, Quad& first, Quad& second)
{
    m_refinement.SplitQuadX(quad, first, second);
}

void C3dPlotRenderThread::SplitQuadY(const Quad& quad, Quad& first, Quad& second)
{
    m_refinement.SplitQuadY(quad, first, second);
}

void C3dPlotRenderThread::SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4)
{
    m_refinement.SplitQuadXY(quad, q1, q2, q3, q4);
}

void C3dPlotRenderThread::Seed(QList<Quad>& map, double& resolution)
{
    m_refinement.Reset();
    m_tileEstimate = 0;
    resolution = m_viewManager ? m_viewManager->GetResolution(m_type) : ViewManager::DefaultResolution;
    map.clear();
    const QList<QSharedPointer<ListeningPlane>> planes = m_planes;
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        if (!plane || !plane->GetEnabled() || plane->HasNoSize())
            continue;
        const QList<Point> corners = plane->GetPoints(true);
        // A plane with a size gives its four corners; one that does not is
        // left out rather than read beyond its points.
        if (corners.size() < Quad::CornerCount)
            continue;
        const Quad seed = m_refinement.Seed(corners);
        map.append(seed);
        m_tileEstimate += seed.EstimateTiles(resolution);
    }
    m_calculating.store(true);
    m_restart.store(false);
}

void C3dPlotRenderThread::run()
{
    QList<Quad> map;
    double resolution = ViewManager::DefaultResolution;
    const QuadRefinement::InterruptionCheck interrupted = [this] {
        if (m_abort.load())
            return QuadRefinement::Interruption::Abort;
        if (m_restart.load())
            return QuadRefinement::Interruption::Restart;
        return QuadRefinement::Interruption::None;
    };
    while (!m_abort.load())
    {
        if (m_restart.load())
        {
            m_mutex.lock();
            Seed(map, resolution);
            m_mutex.unlock();
        }

        QuadRefinement::PassResult pass = m_refinement.Pass(map, resolution, interrupted);
        if (pass.interruption == QuadRefinement::Interruption::Abort)
        {
            QMutexLocker lock(&m_mutex);
            m_planes.clear();
            break;
        }
        map += pass.newQuads;
        const double progress = QuadRefinement::Progress(pass.final, map.size(), m_tileEstimate);
        if (m_viewManager)
            m_viewManager->SetSplData(m_type, map);
        emit HighestSplChanged(m_refinement.Highest(), progress);

        m_mutex.lock();
        if (!m_abort.load() && !m_restart.load() && pass.final)
        {
            m_planes.clear();
            m_calculating.store(false);
            m_wait.wait(&m_mutex);
        }
        m_mutex.unlock();
    }
    m_calculating.store(false);
}
