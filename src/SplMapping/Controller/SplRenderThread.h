#pragma once

#include "Application/Controller/ViewManager.h"
#include "SplMapping/Controller/QuadRenderThread.h"

#include <QSharedPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>

class ApplicationExtended_Interface;
class PointSourceGroup;

// Computes the SPL map of one point-source group for the Sources page. It
// refines as the venue render thread does, but Render seeds in the calling
// thread and publishes the seeds at once, the map being refined lives in
// the view manager (every pass starts from the map published last), and
// the level is computed here from the group and the view manager's signal
// settings. The thread follows the changes that make its map stale and
// recalculates at once or flags a recalculation, after the view manager's
// automatic-calculation switch for point sources.
//
// One mutex guards the flags, the group, the cache, the whole of Render
// and every pass, so a pass holds it for up to about a second. A pass
// computes the new points of its splits on the calculation pool, in
// blocks that read the group and the view settings only. Abort,
// Recalculate and the destructor block until the worker has ended; the
// pass sees their abort (set before they wait for the mutex) at its next
// block.
class SplRenderThread : public QuadRenderThread
{
    Q_OBJECT

public:
    // viewManager is the manager the map is read from and published to
    // (for example a print copy's); null takes the current project's.
    SplRenderThread(ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager,
        QObject* parent = nullptr);
    ~SplRenderThread() override;

    void SetPointSourceGroup(QSharedPointer<PointSourceGroup> group);
    void Render();
    void Recalculate();
    void Abort();
    void SetRecalculationNeeded(bool needed);
    bool IsRecalculationNeeded() const { return m_recalculationNeeded; }
    bool IsCalculating() const { return m_calculating.load(); }
    ViewManager* GetViewManager() const { return m_viewManager; }

    // Resolutions are halved down to this (m) until a map has more tiles
    // than MinimumTiles.
    static constexpr double FinestResolution = 0.1;
    static constexpr int MinimumTiles = 999;

signals:
    void HighestSplChanged(double spl);
    // Percent.
    void ProgressChanged(double progress);
    void RecalculationNeededChanged(bool recalculationNeeded);

public slots:
    void OnRecalculationNeeded();
    void OnViewPropertyRequiresRecalcuation(ViewPropertiesType type);

protected:
    void run() override;

private:
    // Ends the worker; emits nothing.
    void StopWorker();
    // The group's levels, the view settings read once per block.
    void GroupLevels(const Point* points, int count, double* levels) const;

    ApplicationExtended_Interface* m_application = nullptr;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_restart{true};
    std::mutex m_mutex;
    // Of any lock: the worker holds the mutex by hand around its waits.
    std::condition_variable_any m_wait;
    int m_tileEstimate = 0;
    std::atomic<bool> m_calculating{false};
    bool m_recalculationNeeded = false;
    // Raised by every Render; a pass publishes only when it is unchanged
    // since the pass took its map, so seeds of a later Render are never
    // replaced by a map refined from older ones.
    quint64 m_generation = 0;
    QSharedPointer<PointSourceGroup> m_group;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_type;
};
