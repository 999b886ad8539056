#pragma once

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Utility/Data/CalculationAir.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class ApplicationExtended_Interface;
class QWidget;

// The life of a view's result that is calculated on the calculation pool:
// the view tells of every change of an input (Changed), and its next paint
// starts a calculation (IsDue, Start) on copies taken then, the project's
// air and the balloon data's readiness among them. The calculation hands a
// fresh result object to the GUI thread at its end and touches nothing of
// the view. A result is shown (the view's show call) as the result of the
// state its calculation started in, which a change since makes out of
// date, but a result of inputs that arrived late is dropped: balloon data
// still on their way when the calculation started and there by its end
// were read by it in part or not at all, so the view calculates again. A
// new start and the view's end abort the running calculation (it polls
// Aborted) and cancel one not started yet; the application's reset does
// so too and drops what has not reached the view yet. In print mode the
// calculation runs inline, its result shown before Start returns. GUI
// thread, but for Aborted.
class ViewCalculation : public QObject
{
    Q_OBJECT

public:
    // view: repainted on a change and at a result's arrival.
    ViewCalculation(ApplicationExtended_Interface* application, QWidget* view);
    ~ViewCalculation() override;

    // An input changed: the shown result does not reflect it, and the
    // view's next paint calculates again.
    void Changed();
    // Whether a change is still to be calculated.
    bool IsDue() const { return m_due; }
    bool IsCalculating() const { return m_future.isRunning(); }
    // The shown result is that of the inputs as they are.
    bool ShowsCurrentState() const { return m_shown == m_state; }
    // Ends the running calculation, if any, without a result.
    void Abort();
    bool GetPrintMode() const { return m_printMode; }
    void SetPrintMode(bool printMode) { m_printMode = printMode; }
    // Read by a running calculation after each step: it returns no result
    // once this is set.
    bool Aborted() const { return m_abort.load(std::memory_order_relaxed); }
    // Calculations started on the pool by every view.
    static qint64 TasksStarted();
    // The "Updating..." text while a calculation runs.
    static QString UpdatingText();

    // Starts the calculation work() (on the pool unless in print mode),
    // which returns its result, or no result (std::nullopt) when aborted;
    // show(result) is called on the GUI thread with a result of the
    // current inputs. cabinets: those whose balloon data work reads; one
    // whose data are still on their way makes the result out of date
    // until their arrival, which is heard as a change. work takes its
    // inputs by value: whatever it reads of the view is copied here.
    template <typename Work, typename Show>
    void Start(const QList<QSharedPointer<Loudspeaker>>& cabinets, Work work, Show show)
    {
        using Result = typename std::invoke_result_t<Work>::value_type;
        Started started = Begin(cabinets);
        if (m_printMode)
        {
            const CalculationAirScope air(m_air);
            std::optional<Result> result = work();
            if (result)
                Deliver(started, [&] { show(std::move(*result)); });
            return;
        }
        // The result alone is shared with the task: the work, with the
        // model objects it holds, stays with this thread, so that no
        // last reference to one goes on the pool.
        auto holder = std::make_shared<std::optional<Result>>();
        auto job = std::make_unique<Job<Work>>(std::move(work));
        Work* const running = &job->work;
        m_job = std::move(job);
        const quint64 jobNumber = ++m_jobs;
        ++TaskStarts();
        m_future = RunOnPoolThen(
            CalculationPool(),
            [air = m_air, holder, running]() {
                const CalculationAirScope scope(air);
                *holder = (*running)();
            },
            this,
            [this, jobNumber, started = std::move(started), holder, show = std::move(show)]() {
                if (jobNumber == m_jobs)
                    m_job.reset();
                // Aborted, or from before the application's reset.
                if (!*holder || started.reset != m_resets)
                    return;
                Deliver(started, [&] { show(std::move(**holder)); });
            });
    }

private:
    // The work of the calculation on the pool, kept until it has ended.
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
    // What a calculation started with.
    struct Started
    {
        // The state it works for.
        quint64 state = 0;
        quint64 reset = 0;
        // The cabinets whose balloon data were on their way.
        QList<QWeakPointer<Loudspeaker>> awaited;
    };
    // Aborts the calculation before and takes the air and the balloon
    // data's readiness.
    Started Begin(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    // Whether balloon data awaited at the start have arrived since.
    static bool ArrivedSince(const Started& started);
    // Shows the result unless inputs arrived late.
    template <typename ShowIt>
    void Deliver(const Started& started, ShowIt showIt)
    {
        if (ArrivedSince(started))
        {
            // Dropped: the next paint calculates with them.
            Changed();
            return;
        }
        showIt();
        m_shown = started.awaited.isEmpty() ? started.state : NoState;
        Repaint();
    }
    void OnAboutToReset();
    void Repaint();
    static qint64& TaskStarts();

    static constexpr quint64 NoState = 0;
    ApplicationExtended_Interface* const m_application;
    QWidget* const m_view;
    bool m_printMode = false;
    bool m_due = true;
    // The inputs' state, counted up by each change; a view has no result
    // before its first calculation.
    quint64 m_state = 1;
    quint64 m_shown = NoState;
    quint64 m_resets = 0;
    CalculationAir m_air;
    std::atomic<bool> m_abort{false};
    QFuture<void> m_future;
    std::unique_ptr<AnyJob> m_job;
    quint64 m_jobs = 0;
};
