/*
 * Keeps the SPL map of one point-source group current on a worker thread. Render sets up seeds,
 * resolution and flags under the mutex and starts or wakes the worker; run then refines the map
 * pass by pass, with GroupLevels as the level function handed to the base class. Changes of the
 * group, the air or the view settings arrive as signals and end in Recalculate, which stops the
 * worker before anything else. Three marks tie the threads together: m_abort ends the worker,
 * m_restart keeps it from sleeping through a Render, and m_generation exposes a map that a newer
 * Render has outdated.
 */
#include "SplMapping/Controller/SplRenderThread.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SplMapping/Controller/MappedLevel.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "platform/ThreadPriority.h"

#include <mutex>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double NotStarted = 0.0;
}

SplRenderThread::SplRenderThread(
    ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager, QObject* parent)
    : QuadRenderThread(
        [this](const Point* points, int count, double* levels) { GroupLevels(points, count, levels); }, parent),
      m_application(application), m_viewManager(viewManager), m_type(type)
{
    // The pool threads of a pass compute levels alone; the worker holds the
    // mutex for them, so the group they read does not change.
    m_refinement.SetParallel(true);
    Project_Interface* project = application ? application->GetProject() : nullptr;
    // A manager given by the caller wins; the project's is taken for null alone. With neither, no
    // view signals are connected.
    if (!m_viewManager && project)
        m_viewManager = project->GetViewManager();
    if (project && project->GetProjectServiceProvider())
    {
        // Render takes the air into m_air for the passes that follow, so changed settings need a
        // new Render to show in the map.
        if (QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings())
            connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
                &SplRenderThread::OnRecalculationNeeded);
    }
    if (m_viewManager)
    {
        connect(m_viewManager, &ViewManager::BroadBandSignalWeightingChanged, this,
            &SplRenderThread::OnRecalculationNeeded);
        connect(m_viewManager, &ViewManager::SignalLevelChanged, this, &SplRenderThread::OnRecalculationNeeded);
        // Unlike the two signals above, this one and the next carry a view type, and the slot
        // ignores those of other maps.
        connect(m_viewManager, &ViewManager::MappingFrequencyChanged, this,
            &SplRenderThread::OnViewPropertyRequiresRecalcuation);
        connect(m_viewManager, &ViewManager::ShowInterferencesChanged, this,
            &SplRenderThread::OnViewPropertyRequiresRecalcuation);
    }
}

SplRenderThread::~SplRenderThread()
{
    // The worker uses members of this class, so it must have ended before they are destroyed.
    Abort();
}

void SplRenderThread::SetPointSourceGroup(QSharedPointer<PointSourceGroup> group)
{
    if (group == m_group)
        return;
    {
        // Waits for a running pass to end, so that its pool threads do not see the group change
        // between two blocks.
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Without this, later changes of the old group would still restart the map of the new one.
        if (m_group)
        {
            disconnect(m_group.data(), &SourceGroup_Abstract::SplRecalculationNeeded, this,
                &SplRenderThread::OnRecalculationNeeded);
            disconnect(
                m_group.data(), &PointSourceGroup::MuteStateChanged, this, &SplRenderThread::OnRecalculationNeeded);
        }
        m_group = group;
        if (m_group)
        {
            connect(m_group.data(), &SourceGroup_Abstract::SplRecalculationNeeded, this,
                &SplRenderThread::OnRecalculationNeeded);
            connect(m_group.data(), &PointSourceGroup::MuteStateChanged, this, &SplRenderThread::OnRecalculationNeeded);
        }
    }
    // Outside the locked block, because Render locks the same mutex and a std::mutex must not be
    // locked twice by one thread.
    if (m_viewManager && m_viewManager->GetAutocalculatePointSources())
        Render();
}

void SplRenderThread::GroupLevels(const Point* points, int count, double* levels) const
{
    if (!m_group || !m_viewManager)
    {
        // Minus infinity is the level of zero pressure; the finite floor of SplCalculationEntry is
        // not applied here.
        std::fill(levels, levels + count, -std::numeric_limits<double>::infinity());
        return;
    }
    const double amplitude = std::pow(10.0, m_viewManager->GetSignalLevel() / 20.0);
    const double frequency = m_viewManager->GetMappingFrequencyPointSources();
    const bool interferences = m_viewManager->ShowInterferences(m_type);
    constexpr bool MutedStaySilent = false;
    constexpr bool Energy = true;
    // The group's own sums: its broadband sum adds the cabinets without
    // phase over its whole grid, as in the venue map.
    if (!(frequency > 0.0))
    {
        // levels serves twice: the group writes energies into it, and the loop then replaces them
        // in place by decibels.
        m_group->CalculateBroadbandSplAtPoints(
            points, count, frequency, amplitude, m_viewManager->GetBroadBandSignalWeighting(), MutedStaySilent, levels);
        for (int i = 0; i < count; ++i)
            levels[i] = MappedLevel::PressureLevel(Complex(levels[i], 0.0), Energy);
        return;
    }
    // The bands' levels are added in the order f, f / 1.1, 1.1 f.
    constexpr int Bands = 3;
    const double bands[Bands] = {frequency, frequency / MappedLevel::BandFactor, frequency * MappedLevel::BandFactor};
    thread_local std::vector<Complex> sums;
    sums.resize(size_t(count) * Bands);
    constexpr double NoOffset = 0.0;
    // The sums come back band after band, count values each: with 100 points, point 5 of band 2 is
    // at 2 * 100 + 5 = 205.
    m_group->CalculateSplAtPointsAndFrequencies(
        points, count, bands, Bands, amplitude, NoOffset, interferences, MutedStaySilent, sums.data());
    std::fill(levels, levels + count, 0.0);
    // Without interferences the sums hold energies, which the negated flag tells PressureLevel.
    for (int k = 0; k < Bands; ++k)
        for (int i = 0; i < count; ++i)
            levels[i] += MappedLevel::PressureLevel(sums[size_t(k) * size_t(count) + size_t(i)], !interferences);
    for (int i = 0; i < count; ++i)
        levels[i] /= double(Bands);
}

void SplRenderThread::Render()
{
    if (m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateClearingProject)
        return;
    // Remembered here and emitted after the mutex is released, since a directly connected slot may
    // call Render or SetPointSourceGroup, which lock it.
    bool clearedRecalculation = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_generation;
        m_air = MapAir(m_application);
        m_refinement.Reset();
        if (m_viewManager)
        {
            // The old highest level and map go first, so that they do not stand beside the seeds
            // of the new state.
            m_viewManager->SetHighestCalculatedSpl(m_type, 0.0);
            m_viewManager->SetSplData(m_type, QVector<Quad>());
        }
        Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
        VenueManager* venue = project ? project->GetVenueManager() : nullptr;
        const QList<QSharedPointer<ListeningPlane>> planes =
            venue ? venue->GetListeningPlanes() : QList<QSharedPointer<ListeningPlane>>();
        const QVector<Quad> seeds = Seeds(PlaneCorners(planes));
        if (m_viewManager)
            m_viewManager->SetSplData(m_type, seeds);

        // A resolution read from a file may be anything: one that is not a
        // positive number would never end a refinement, and a fine one over
        // a large plane would not end within the machine's memory.
        double resolution = BoundedResolution(seeds,
            m_viewManager ? m_viewManager->GetResolution(m_type) : ViewManager::DefaultResolution,
            ViewManager::DefaultResolution);
        // A resolution already finer than 0.1 m is kept and merely estimated; the halving is for
        // coarser ones.
        if (resolution >= FinestResolution)
        {
            for (;;)
            {
                m_tileEstimate = TileEstimate(seeds, resolution);
                // From 1 m a small plane goes through 0.5, 0.25 and 0.125 to 0.1, where max()
                // replaces 0.0625. As max() returns the constant itself, the equality is exact and
                // the loop ends. An estimate of 999 is halved again, one of 1000 stops.
                if (resolution == FinestResolution || m_tileEstimate > MinimumTiles)
                    break;
                resolution = std::max(FinestResolution, resolution * 0.5);
            }
        }
        else
        {
            m_tileEstimate = TileEstimate(seeds, resolution);
        }
        // Stored because run reads the resolution from the view manager for each pass; the next
        // Render starts from the halved value too.
        if (m_viewManager)
            m_viewManager->SetResolution(m_type, resolution);

        // StopWorker leaves the abort set, and run would end at its first test if it were not
        // cleared before the start.
        m_abort.store(false);
        m_restart.store(true);
        m_calculating.store(true);
        if (m_recalculationNeeded)
        {
            m_recalculationNeeded = false;
            clearedRecalculation = true;
        }
        // Still under the mutex: a woken or newly started worker cannot begin its pass until
        // Render has finished setting up the state.
        if (isRunning())
            m_wait.notify_all();
        else
            start(QThread::LowPriority);
    }
    if (clearedRecalculation)
        emit RecalculationNeededChanged(false);
}

void SplRenderThread::StopWorker()
{
    // Before the mutex, which a pass holds: the pass sees the abort at its
    // next block.
    m_abort.store(true);
    {
        // Makes sure the notification arrives: a worker that tested m_abort just before it was set
        // keeps the mutex until it is waiting.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_wait.notify_all();
    }
    // Returns at once if no worker runs. It must not be reached on the worker's own thread, for
    // example through a slot connected directly to one of its signals, as a thread cannot wait for
    // its own end.
    wait();
}

void SplRenderThread::Abort()
{
    StopWorker();
    emit ProgressChanged(NotStarted);
}

void SplRenderThread::Recalculate()
{
    const bool autocalculate = m_viewManager && m_viewManager->GetAutocalculatePointSources();
    // Stopping first cuts a running pass short; Render alone would wait for the mutex until that
    // pass was complete. Render then clears the abort and starts the worker again.
    StopWorker();
    emit ProgressChanged(NotStarted);
    if (autocalculate)
    {
        Render();
        return;
    }
    SetRecalculationNeeded(true);
}

void SplRenderThread::SetRecalculationNeeded(bool needed)
{
    // A series of edits while the flag is already set announces itself once.
    if (m_recalculationNeeded == needed)
        return;
    m_recalculationNeeded = needed;
    emit RecalculationNeededChanged(needed);
}

void SplRenderThread::OnRecalculationNeeded()
{
    Recalculate();
}

void SplRenderThread::OnViewPropertyRequiresRecalcuation(ViewPropertiesType type)
{
    if (type == m_type)
        Recalculate();
}

void SplRenderThread::run()
{
    ThreadPriority::RunAsCalculation();
    // Only an abort stops a pass: a Render waits for the mutex the pass
    // holds.
    const QuadRefinement::InterruptionCheck aborted = [this] {
        return m_abort.load() ? QuadRefinement::Interruption::Abort : QuadRefinement::Interruption::None;
    };
    // Each round makes one pass over the map published last, then goes round again or, once the
    // map is final, sleeps until the next Render.
    while (!m_abort.load())
    {
        m_mutex.lock();
        // Cleared as the pass takes over the state of the latest Render; if it is found set
        // further down, a newer Render has come in between.
        m_restart.store(false);
        const quint64 generation = m_generation;
        const CalculationAirScope air(m_air);
        QVector<Quad> map = m_viewManager ? m_viewManager->GetSplData(m_type) : QVector<Quad>();
        // Kept until the pass's map is published, so that the quads of the
        // one it replaces are freed here, not under the view manager's
        // mutex, which the GUI thread takes.
        QVector<Quad> published = map;
        const double resolution = m_viewManager ? m_viewManager->GetResolution(m_type) : ViewManager::DefaultResolution;
        const QuadRefinement::PassResult pass = m_refinement.Pass(map, resolution, aborted);
        // Copied under the mutex, so that the progress can be worked out after it is released.
        const int quads = map.size();
        const int tileEstimate = m_tileEstimate;
        m_mutex.unlock();

        const double progress = QuadRefinement::Progress(pass.final, quads, tileEstimate);

        // A waiting Render or abort may have got the mutex since the pass released it, so both are
        // checked again before publishing.
        m_mutex.lock();
        if (m_abort.load())
        {
            m_calculating.store(false);
            m_mutex.unlock();
            return;
        }
        // A Render since the pass took its map has published new seeds;
        // the pass's map belongs to the old state.
        const bool current = generation == m_generation;
        const double highest = m_refinement.Highest();
        if (current && m_viewManager)
        {
            m_viewManager->SetSplData(m_type, map);
            m_viewManager->SetHighestCalculatedSpl(m_type, highest);
        }
        m_mutex.unlock();
        published = QVector<Quad>();
        if (current)
        {
            emit HighestSplChanged(highest);
            emit ProgressChanged(progress);
        }

        m_mutex.lock();
        // A Render may also come while the signals go out. Its notification then finds nobody
        // waiting, and sleeping now would leave its seeds unrefined; m_restart, read under the
        // mutex, prevents that.
        if (!m_abort.load() && !m_restart.load() && pass.final && current)
        {
            // The next Render starts a new cache.
            m_refinement.ReleaseCache();
            m_calculating.store(false);
            // Releases the mutex while asleep and holds it again on return, which the unlock below
            // relies on.
            m_wait.wait(m_mutex);
        }
        m_mutex.unlock();
    }
    m_calculating.store(false);
}
