#pragma once

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Utility/Data/CalculationAir.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ApplicationExtended_Interface;
class MainArrayController;
class ProjectSettings;
class QMetaObject;
class QWidget;

// The life of a view's result that is calculated on the calculation pool.
// The view hands its calculation once (SetCalculation): take, on the GUI
// thread, copies what the calculation reads and names the cabinets whose
// balloon data and the main arrays whose aiming sections it reads; the
// work runs on those copies and touches nothing of the view; show takes
// the fresh result on the GUI thread. The view tells of every change of
// its own inputs it hears (Changed), and its next paint calculates again
// (StartIfDue).
//
// The inputs every such result shares are heard here, in one place, and
// each change of one is a Changed, whether a calculation runs or not: the
// project's air (temperature, humidity, the absorption switch), the source
// groups added and removed, the venue's planes whose copy the hidden-path
// tests read, the named cabinets' balloon data and the named arrays'
// aiming sections. A switch of the units, which no result holds and the
// view's paint formats, repaints the view. At the start the class finds
// the project's settings once (ProjectSettings::Of), hears them, and takes
// their air with the copy of the venue's opaque planes
// (VenueGeometryQueries::CalculationAirOf), and the change count of each
// input that also changes out of a signal's hearing: each named cabinet's
// balloon data (Loudspeaker::BalloonDataCount), each named array's aiming
// result (MainArrayGeometry::AimingResultCount) and the project's air
// (ProjectSettings::AirChangeCount, which a read moves too). The balloon
// and air counts move on the GUI thread only, and the aiming's is atomic:
// each is read here on the GUI thread, at the start and at the end.
//
// A result is shown as that of the state its calculation started in, which
// a change heard since makes out of date. But a result whose inputs changed
// on their own while it ran (one of those counts moved) is dropped, and the
// calculation starts again by itself, shown or not: several such changes
// before the restart give one restart. A shown result that lacked awaited
// balloon data, or that read an aiming still being calculated, is not
// current and is calculated again by itself once they have arrived.
//
// A new start and the view's end abort the running calculation (it polls
// Aborted) and cancel one not started yet; the application's reset does so
// too and drops what has not reached the view yet. In print mode the
// calculation runs inline and its result is shown before Start returns.
// GUI thread, but for Aborted.
class ViewCalculation : public QObject
{
    Q_OBJECT

public:
    // What take gives: the cabinets whose balloon data work reads, the
    // main arrays whose aiming sections it reads (or that which it reads
    // is taken from), and work, which returns its result, or no result
    // (std::nullopt) when aborted.
    template <typename Result>
    struct Run
    {
        QList<QSharedPointer<Loudspeaker>> cabinets;
        QList<QSharedPointer<MainArrayController>> aimings;
        std::function<std::optional<Result>()> work;
    };

    // view: repainted on a change and at a result's arrival; its class
    // counts the starts (TasksStarted).
    ViewCalculation(ApplicationExtended_Interface* application, QWidget* view);
    ~ViewCalculation() override;

    // take() -> Run<Result> on the GUI thread at each start; show(Result)
    // on the GUI thread with each result shown. Once, before any start.
    template <typename Result, typename Take, typename Show>
    void SetCalculation(Take take, Show show)
    {
        m_start = [this, take = std::move(take), show = std::move(show)]() { StartRun<Result>(take(), show); };
    }

    // An input changed: the shown result does not reflect it, and the
    // view's next paint calculates again.
    void Changed();
    // Whether a change is still to be calculated.
    bool IsDue() const { return m_due; }
    // The view's paint: starts when a change is to be calculated.
    void StartIfDue();
    // Starts the calculation of the inputs as they are now.
    void Start();
    bool IsCalculating() const { return m_future.isRunning(); }
    // The shown result is that of the inputs as they are.
    bool ShowsCurrentState() const { return m_shown == m_state; }
    // Ends the running calculation, if any, without a result; its change
    // is due again.
    void Abort();
    bool GetPrintMode() const { return m_printMode; }
    void SetPrintMode(bool printMode) { m_printMode = printMode; }
    // Read by a running calculation after each step: it returns no result
    // once this is set.
    bool Aborted() const { return m_abort.load(std::memory_order_relaxed); }
    // Calculations started on the pool by the views of kind (a view class
    // or one of its bases), and by every view.
    static qint64 TasksStarted(const QMetaObject& kind);
    static qint64 TasksStarted();
    // The "Updating..." text while a calculation runs.
    static QString UpdatingText();

private:
    // The work of the calculation on the pool, kept on the GUI thread until
    // it has ended, so that no last reference to a model object it holds
    // goes on the pool.
    struct AnyJob
    {
        virtual ~AnyJob() = default;
    };
    template <typename Work>
    struct Job final : AnyJob
    {
        explicit Job(Work work) : work(std::move(work)) {}
        Work work;
    };
    // An input that changes on its own, with its change count at the
    // start and whether it was still arriving then.
    struct CountedCabinet
    {
        QWeakPointer<Loudspeaker> cabinet;
        quint64 count = 0;
        bool arriving = false;
    };
    struct CountedAiming
    {
        QWeakPointer<MainArrayController> array;
        quint64 count = 0;
        bool arriving = false;
    };
    // What a calculation started with, its inputs' own states among them.
    struct Started
    {
        // The state of the changes heard, which it works for.
        quint64 state = 0;
        quint64 reset = 0;
        CalculationAir air;
        quint64 airCount = 0;
        QList<CountedCabinet> cabinets;
        QList<CountedAiming> aimings;
        // Some input was still arriving at the start.
        bool awaiting = false;
    };

    template <typename Result, typename Show>
    void StartRun(Run<Result> run, const Show& show)
    {
        using Work = std::function<std::optional<Result>()>;
        Started started = Begin(run.cabinets, run.aimings);
        if (m_printMode)
        {
            std::optional<Result> result;
            // Inline: balloon data that arrive meanwhile are there for a
            // second pass.
            for (int pass = 0; pass < 2; ++pass)
            {
                const CalculationAirScope air(started.air);
                result = run.work();
                if (!result || !InputsChangedSince(started))
                    break;
                started = Begin(run.cabinets, run.aimings);
            }
            if (result)
                Shown(started, [&] { show(std::move(*result)); });
            return;
        }
        auto holder = std::make_shared<std::optional<Result>>();
        auto job = std::make_unique<Job<Work>>(std::move(run.work));
        Work* const running = &job->work;
        m_job = std::move(job);
        const quint64 jobNumber = ++m_jobs;
        CountStart();
        // Copied before the call: its arguments are made in no set order,
        // and the end's takes started whole.
        CalculationAir air = started.air;
        m_future = RunOnPoolThen(
            CalculationPool(),
            [air = std::move(air), holder, running]() {
                const CalculationAirScope scope(air);
                *holder = (*running)();
            },
            this,
            [this, jobNumber, started = std::move(started), holder, show]() {
                if (jobNumber == m_jobs)
                    m_job.reset();
                // Aborted, or from before the application's reset.
                if (!*holder || started.reset != m_resets)
                    return;
                if (InputsChangedSince(started))
                {
                    Restart();
                    return;
                }
                Shown(started, [&] { show(std::move(**holder)); });
            });
    }

    // Aborts the calculation before and takes the air and the inputs'
    // change counts.
    Started Begin(
        const QList<QSharedPointer<Loudspeaker>>& cabinets, const QList<QSharedPointer<MainArrayController>>& aimings);
    // Whether an input changed on its own since started: one of its change
    // counts moved, or the project's settings are others.
    bool InputsChangedSince(const Started& started) const;
    // Whether an input that was arriving at the start has arrived since.
    static bool ArrivedSince(const Started& started);
    // Hears the settings found at a start (the same again is heard once),
    // and the named cabinets and arrays of this start instead of the last's.
    void Hear(ProjectSettings* settings, const QList<QSharedPointer<Loudspeaker>>& cabinets,
        const QList<QSharedPointer<MainArrayController>>& aimings);
    template <typename ShowIt>
    void Shown(const Started& started, ShowIt showIt)
    {
        showIt();
        m_shown = started.awaiting ? NoState : started.state;
        m_shownAwaited.reset();
        if (started.awaiting)
            m_shownAwaited = std::make_unique<Started>(started);
        Repaint();
    }
    // Starts again on the GUI thread's next turn, once however often asked.
    void Restart();
    void OnAwaitedInputHeard();
    void OnAwaitedAimingEnded();
    void OnAboutToReset();
    void Repaint();
    void CountStart();

    static constexpr quint64 NoState = 0;
    ApplicationExtended_Interface* const m_application;
    QWidget* const m_view;
    std::function<void()> m_start;
    bool m_printMode = false;
    bool m_due = true;
    // The inputs' state, counted up by each change heard; a view has no
    // result before its first calculation.
    quint64 m_state = 1;
    quint64 m_shown = NoState;
    // What the shown result started with, while inputs it awaited have not
    // all arrived.
    std::unique_ptr<Started> m_shownAwaited;
    quint64 m_resets = 0;
    std::atomic<bool> m_abort{false};
    QFuture<void> m_future;
    std::unique_ptr<AnyJob> m_job;
    quint64 m_jobs = 0;
    QTimer m_restart;
    // The settings heard, found at the last start, and what it counted of
    // their air.
    QPointer<ProjectSettings> m_settings;
    QList<QMetaObject::Connection> m_settingsHeard;
    QList<QMetaObject::Connection> m_namedHeard;
};
