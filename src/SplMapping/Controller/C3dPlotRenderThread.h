#pragma once

#include "Application/Controller/ViewManager.h"
#include "SplMapping/Controller/QuadRenderThread.h"

#include <QList>
#include <QSharedPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class ApplicationExtended_Interface;
class ListeningPlane;

// Computes the SPL map of the whole venue for one 3D mapping view. The
// worker seeds one quad per enabled listening plane, refines the map pass
// by pass (each at most about a second) and publishes the whole map to the
// view manager after every pass, with its triangles and colours built here
// (the view's colour scale read once a pass), the progress (at most 99 %
// until the map is finished) and the highest level. Levels come from the
// application's block SPL entry, which sums every unmuted source group.
// Every Render starts a new calculation: a pass of an earlier one that was
// restarted or aborted is never published.
//
// Threads: the GUI thread constructs it and calls everything public; the
// worker runs run(). Abort, the slot and the destructor block until the
// worker has ended and must not be called while holding the application's
// or the view manager's mutex.
class C3dPlotRenderThread : public QuadRenderThread
{
    Q_OBJECT

public:
    C3dPlotRenderThread(ApplicationExtended_Interface* application, ViewPropertiesType type, QObject* parent = nullptr);
    ~C3dPlotRenderThread() override;

    // Aborts the worker before the venue's listening planes change.
    void ConnectSignals();
    // Asks for a new map from the venue's current listening planes; never
    // blocks. A request that meets the worker holding the mutex is kept and
    // carried out from the event loop once the worker lets go, so the map
    // always ends up computed for the latest state.
    void Render();
    void Abort();
    bool IsCalculating() const { return m_calculating.load(); }
    // Whether a map asked for is still to come: a request waits for the
    // worker, or the worker has yet to seed or finish it. False once the
    // latest request's map is final, or the worker was aborted with no
    // request waiting. GUI thread.
    bool IsBusy() const;
    // Called on the worker before each pass with whether the calculation
    // has been interrupted since, for the tests that hold the worker in the
    // middle of a calculation; it is to return once that check is true.
    void SetPassHook(std::function<void(const std::function<bool()>& interrupted)> hook);
    // The calculations asked for since construction; GUI thread.
    quint64 GetGeneration() const { return m_generation; }
    double GetHighestSpl() const { return m_refinement.Highest(); }
    // Whether a pass computes the new points of its splits on the global
    // thread pool (on from construction) or on the worker alone.
    void SetParallel(bool parallel);

    // A map of at most this many tiles is published while the next pass
    // computes; a larger one before it.
    static constexpr int MostTilesAlongside = 1 << 18;

signals:
    // Percent; 0 and 0 after an abort.
    void HighestSplChanged(double spl, double progress);

public slots:
    void OnRoomSettingsAboutToBeChanged();

protected:
    void run() override;

private:
    // Under the mutex; false when aborted meanwhile (an abort is asked for
    // before each block of the corners: a large venue has many).
    bool Seed(QVector<Quad>& map, double& resolution, const QuadRefinement::InterruptionCheck& interrupted);
    // Queues Render once more on this object's (the GUI) thread.
    void RetryPendingRender();
    // Through the application's block entry; the view settings are read
    // once per block. Worker and pool threads.
    void ApplicationLevels(const Point* points, int count, double* levels) const;

    ApplicationExtended_Interface* m_application = nullptr;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_restart{true};
    std::atomic<bool> m_pendingRender{false};
    std::mutex m_mutex;
    // Of any lock: the worker holds the mutex by hand around its waits.
    std::condition_variable_any m_wait;
    int m_tileEstimate = 0;
    std::atomic<bool> m_calculating{false};
    // Under the mutex.
    std::function<void(const std::function<bool()>&)> m_passHook;
    // The corners of the planes handed over by the latest Render.
    QList<QList<Point>> m_planes;
    // Raised by every Render, under the mutex; a pass publishes, under the
    // mutex, only while it still equals the value its seeds were made at.
    quint64 m_generation = 0;
    // The generation of the seeds being refined; worker only.
    quint64 m_seededGeneration = 0;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_type;
};
