#include "SplMapping/Controller/C3dPlotRenderThread.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <utility>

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
    : QuadRenderThread(
        [this](const Point* points, int count, double* levels) { ApplicationLevels(points, count, levels); }, parent),
      m_application(application), m_viewManager(ProjectViewManager(application)), m_type(type)
{
    m_refinement.SetParallel(true);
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
    ++m_generation;
    VenueManager* venue = ProjectVenueManager(m_application);
    m_planes = venue ? PlaneCorners(venue->GetListeningPlanes()) : QList<QList<Point>>();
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

void C3dPlotRenderThread::ApplicationLevels(const Point* points, int count, double* levels) const
{
    if (!m_application || !m_viewManager)
    {
        std::fill(levels, levels + count, -std::numeric_limits<double>::infinity());
        return;
    }
    m_application->CalculateSplAtPoints(
        points, count, m_viewManager->GetMappingFrequency3dPlot(), m_viewManager->ShowInterferences(m_type), levels);
}

void C3dPlotRenderThread::Seed(QVector<Quad>& map, double& resolution)
{
    m_refinement.Reset();
    m_tileEstimate = 0;
    map = Seeds(m_planes);
    const double fallback = ViewManager::DefaultResolutionOf(m_type);
    resolution = BoundedResolution(map, m_viewManager ? m_viewManager->GetResolution(m_type) : fallback, fallback);
    m_tileEstimate = TileEstimate(map, resolution);
    m_seededGeneration = m_generation;
    m_calculating.store(true);
    m_restart.store(false);
}

void C3dPlotRenderThread::run()
{
    QVector<Quad> map;
    double resolution = ViewManager::DefaultResolution;
    const QuadRefinement::InterruptionCheck interrupted = [this] {
        if (m_abort.load())
            return QuadRefinement::Interruption::Abort;
        if (m_restart.load())
            return QuadRefinement::Interruption::Restart;
        return QuadRefinement::Interruption::None;
    };
    QSharedPointer<const SplMesh> kept;
    // The mesh kept before, freed while the next pass computes, after the
    // next publication when that pass computes nothing, or once the map is
    // finished.
    QSharedPointer<const SplMesh> retired;
    const std::function<void()> freeRetired = [&retired] { retired.reset(); };
    // The mesh this calculation published last: the stand-ins of a finer
    // one come from it, never from the mesh of an older state.
    QSharedPointer<const SplMesh> coarser;
    while (!m_abort.load())
    {
        if (m_restart.load())
        {
            m_mutex.lock();
            Seed(map, resolution);
            m_mutex.unlock();
            coarser.reset();
        }

        // The map and mesh published last, kept until the new ones are
        // published, so that they are freed here and not under the view
        // manager's mutex, which the GUI thread takes.
        QVector<Quad> published = map;
        QSharedPointer<const SplMesh> publishedMesh = m_viewManager ? m_viewManager->GetSplMesh(m_type) : nullptr;
        const QuadRefinement::PassResult pass = m_refinement.Pass(map, resolution, interrupted, freeRetired);
        if (pass.interruption == QuadRefinement::Interruption::Abort)
        {
            QMutexLocker lock(&m_mutex);
            m_planes.clear();
            break;
        }
        // A restarted pass holds a map of seeds that are out of date.
        if (pass.interruption == QuadRefinement::Interruption::Restart)
            continue;
        const double progress = QuadRefinement::Progress(pass.final, map.size(), m_tileEstimate);
        // The triangles outside the mutex: a large map takes a while. A
        // pass that split nothing keeps the mesh this calculation published
        // of its map.
        QSharedPointer<const SplMesh> mesh = pass.split ? nullptr : coarser;
        if (m_viewManager && !mesh)
            mesh = QSharedPointer<const SplMesh>::create(map, m_viewManager->GetColourScale(m_type), coarser);
        bool current = false;
        {
            QMutexLocker lock(&m_mutex);
            current = m_seededGeneration == m_generation && !m_abort.load();
            if (current && m_viewManager)
                m_viewManager->SetSplData(m_type, map, mesh);
        }
        published = QVector<Quad>();
        publishedMesh.reset();
        if (!current)
            continue;
        // Each publication queues a copy of its map to the GUI thread; the
        // thread that drops the last copy of a map frees it, which for a
        // map of millions of tiles takes a noticeable while. Kept here until
        // the next publication, a map is freed here: by then, a pass later,
        // the GUI thread has taken its copy.
        QSharedPointer<const SplMesh> before = std::move(kept);
        kept = mesh;
        coarser = mesh;

        emit HighestSplChanged(m_refinement.Highest(), progress);
        retired = std::move(before);
        // A finished map asks for no level again before the next seeding,
        // and the mesh before it is not drawn again.
        if (pass.final)
        {
            m_refinement.ReleaseCache();
            retired.reset();
        }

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
