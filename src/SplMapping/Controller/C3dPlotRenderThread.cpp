#include "SplMapping/Controller/C3dPlotRenderThread.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "platform/ThreadPriority.h"

#include <mutex>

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
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_refinement.SetParallel(parallel);
}

void C3dPlotRenderThread::Render()
{
    if (!m_mutex.try_lock())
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
    m_air = MapAir(m_application);
    VenueManager* venue = ProjectVenueManager(m_application);
    m_planes = venue ? PlaneCorners(venue->GetListeningPlanes()) : QList<QList<Point>>();
    if (isRunning())
    {
        m_restart.store(true);
        m_wait.notify_all();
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

void C3dPlotRenderThread::SetPassHook(std::function<void(const std::function<bool()>& interrupted)> hook)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_passHook = std::move(hook);
}

bool C3dPlotRenderThread::IsBusy() const
{
    return m_pendingRender.load() || (isRunning() && (m_restart.load() || m_calculating.load()));
}

void C3dPlotRenderThread::Abort()
{
    if (!isRunning())
        return;
    // Before the mutex, which the worker holds while it seeds: the seeding
    // sees the abort at its next block.
    m_abort.store(true);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_wait.notify_all();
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

bool C3dPlotRenderThread::Seed(
    QVector<Quad>& map, double& resolution, const QuadRefinement::InterruptionCheck& interrupted)
{
    m_refinement.Reset();
    m_tileEstimate = 0;
    map = Seeds(m_planes, interrupted);
    if (m_abort.load())
        return false;
    const double fallback = ViewManager::DefaultResolutionOf(m_type);
    resolution = BoundedResolution(map, m_viewManager ? m_viewManager->GetResolution(m_type) : fallback, fallback);
    m_tileEstimate = TileEstimate(map, resolution);
    m_seededGeneration = m_generation;
    m_calculating.store(true);
    m_restart.store(false);
    return true;
}

void C3dPlotRenderThread::run()
{
    ThreadPriority::RunAsCalculation();
    QVector<Quad> map;
    double resolution = ViewManager::DefaultResolution;
    const QuadRefinement::InterruptionCheck interrupted = [this] {
        if (m_abort.load())
            return QuadRefinement::Interruption::Abort;
        if (m_restart.load())
            return QuadRefinement::Interruption::Restart;
        return QuadRefinement::Interruption::None;
    };
    // The seeding, which starts with the restart still set, stops for an
    // abort alone.
    const QuadRefinement::InterruptionCheck aborted = [this] {
        return m_abort.load() ? QuadRefinement::Interruption::Abort : QuadRefinement::Interruption::None;
    };
    const std::function<bool()> stopped = [&interrupted] {
        return interrupted() != QuadRefinement::Interruption::None;
    };
    // The mesh published last, kept until the next publication: each one
    // queues a copy of its map to the GUI thread, and the thread that drops
    // the last copy of a map frees it, which for a map of millions of tiles
    // takes a noticeable while. Kept here, a map is freed here: by the next
    // publication the GUI thread has taken its copy.
    QSharedPointer<const SplMesh> kept;
    // The mesh kept before: a small map's is freed while the next pass
    // computes, a large map's as soon as the map after it is published.
    QSharedPointer<const SplMesh> retired;
    // The mesh this calculation published last: the stand-ins of a finer
    // one come from it, never from the mesh of an older state.
    QSharedPointer<const SplMesh> coarser;
    // A pass's map with what is published beside it. A map of at most
    // MostTilesAlongside tiles waits for the next pass, whose first levels
    // the pool computes while this thread builds its mesh and publishes
    // it; a larger one is published before the next pass starts, so that
    // its mesh is never held beside the next pass's map.
    struct Finished
    {
        QVector<Quad> map;
        bool split = false;
        bool final = false;
        double highest = 0.0;
        double progress = 0.0;
    };
    Finished waiting;
    bool isWaiting = false;
    // Publishes a map with its mesh, built outside the mutex (a large map
    // takes a while) unless the pass split nothing; nothing once the
    // calculation is interrupted or stale. False then.
    const auto publish = [&](const Finished& finished) {
        QSharedPointer<const SplMesh> mesh = finished.split ? nullptr : coarser;
        // The stand-ins of a mesh that is drawn as it is serve only a finer
        // mesh, which a finished map's never has.
        const bool drawnAsItIs = finished.final && finished.map.size() <= SplMesh::StandInTiles;
        if (m_viewManager && !mesh)
            mesh = SplMesh::Build(
                finished.map, m_viewManager->GetColourScale(m_type), drawnAsItIs ? nullptr : coarser, stopped);
        if (m_viewManager && !mesh)
            return false;
        // The map and mesh published before, let go of here after the
        // publication rather than under the view manager's mutex, which
        // the GUI thread takes.
        QVector<Quad> replaced = m_viewManager ? m_viewManager->GetSplData(m_type) : QVector<Quad>();
        QSharedPointer<const SplMesh> replacedMesh = m_viewManager ? m_viewManager->GetSplMesh(m_type) : nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_seededGeneration != m_generation || m_abort.load())
                return false;
            if (m_viewManager)
                m_viewManager->SetSplData(m_type, finished.map, mesh);
        }
        replaced = QVector<Quad>();
        replacedMesh.reset();
        retired = std::move(kept);
        // A large map is published before the next pass, which would
        // otherwise hold the mesh before it, with its map, beside the map
        // it makes: three maps of about the final size at once.
        if (finished.map.size() > MostTilesAlongside)
            retired.reset();
        kept = mesh;
        coarser = mesh;
        emit HighestSplChanged(finished.highest, finished.progress);
        return true;
    };
    const auto publishWaiting = [&] {
        const bool published = isWaiting && publish(waiting);
        isWaiting = false;
        waiting = Finished();
        return published;
    };
    const std::function<void()> meanwhile = [&] {
        publishWaiting();
        retired.reset();
    };
    // The air of the seeding.
    CalculationAir air;
    while (!m_abort.load())
    {
        if (m_restart.load())
        {
            m_mutex.lock();
            air = m_air;
            bool seeded = false;
            {
                // The seeds' corners take their levels here.
                const CalculationAirScope seedAir(air);
                seeded = Seed(map, resolution, aborted);
            }
            if (!seeded)
                m_planes.clear();
            m_mutex.unlock();
            if (!seeded)
                break;
            coarser.reset();
            isWaiting = false;
            waiting = Finished();
        }

        m_mutex.lock();
        const std::function<void(const std::function<bool()>&)> hook = m_passHook;
        m_mutex.unlock();
        if (hook)
            hook(stopped);
        const CalculationAirScope passAir(air);
        const QuadRefinement::PassResult pass = m_refinement.Pass(map, resolution, interrupted, meanwhile);
        if (pass.interruption == QuadRefinement::Interruption::Abort)
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_planes.clear();
            break;
        }
        // A restarted pass holds a map of seeds that are out of date.
        if (pass.interruption == QuadRefinement::Interruption::Restart)
            continue;
        // A pass that computed no level published nothing meanwhile.
        if (isWaiting && !publishWaiting())
            continue;
        // A finished map asks for no level again before the next seeding:
        // a large one's cache goes before its mesh is built, rather than
        // being held beside both.
        if (pass.final && map.size() > MostTilesAlongside)
            m_refinement.ReleaseCache();
        waiting = Finished{map, pass.split, pass.final, m_refinement.Highest(),
            QuadRefinement::Progress(pass.final, map.size(), m_tileEstimate)};
        isWaiting = true;
        if (!pass.final && map.size() <= MostTilesAlongside)
            continue;
        if (!publishWaiting() || !pass.final)
            continue;
        // A finished map asks for no level again before the next seeding,
        // and the mesh before it is not drawn again.
        m_refinement.ReleaseCache();
        retired.reset();

        m_mutex.lock();
        if (!m_abort.load() && !m_restart.load())
        {
            m_planes.clear();
            m_calculating.store(false);
            m_wait.wait(m_mutex);
        }
        m_mutex.unlock();
    }
    m_calculating.store(false);
}
