#pragma once

#include "SharedViews/UI/DiagramWidget.h"
#include "Utility/Data/ResultGenerations.h"

#include <QColor>
#include <QFutureWatcher>
#include <QList>

#include <atomic>
#include <mutex>

class Loudspeaker;
class QObject;

// What the two polar diagrams share: the 30 dB polar grid with its labels,
// the curves of levels relative to each curve's maximum, the day and night
// greys, and the calculation of all curves as one task on the
// calculation pool (in print mode synchronously inside the paint). A new
// calculation aborts and waits for the one before; an aborted one hands
// back nothing and the last finished curves stay.
class PolarDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    ~PolarDiagramWidget() override;

    void Update();
    void Invalidate();
    void AbortCalculateData();
    bool IsCalculating() const;

    QColor GetBackgroundColor() const;
    QColor GetGridColor() const;
    void SetGridColor(const QColor& color);
    QColor GetTextColor() const;
    void SetTextColor(const QColor& color);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);

    QList<QList<double>> GetPolarData() const { return m_polarData; }
    // The curves shown are those of the group and settings as they are.
    bool ShowsCurrentState() const { return m_generations.ShowsCurrentState(); }
    // Calculations started on the thread pool by all polar diagrams.
    static qint64 TasksStarted();

signals:
    // generation: the state the calculation started in (ResultGenerations).
    void NewData(QList<QList<double>> data, quint64 generation);

public slots:
    void OnApplicationAboutToReset();
    void OnDayModeChanged(bool dayMode);
    void OnNewData(QList<QList<double>> data, quint64 generation);
    void OnInvalidationNeeded();

protected:
    PolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent, const QList<QColor>& lineColors);

    // Copies, on the GUI thread and while no calculation runs, what the
    // next CalculateData reads of the group and the view settings, so that
    // an edit during a calculation takes effect in the next one.
    virtual void TakeTask() = 0;
    // The cabinets the task taken reads.
    virtual QList<QSharedPointer<Loudspeaker>> TaskCabinets() const = 0;
    // Runs on a pool thread, or on the calling thread in print mode, on
    // what TakeTask copied; polls m_abort after every point and ends
    // without emitting when it is set; a result carries m_taskGeneration.
    virtual void CalculateData() = 0;
    virtual void DrawPolarMapping() = 0;
    // The source group's SPL-recalculation, parts and mechanics signals.
    template <class Group>
    void FollowGroup(Group* previous, Group* next)
    {
        if (previous)
        {
            disconnect(previous, &Group::SplRecalculationNeeded, this, &PolarDiagramWidget::OnInvalidationNeeded);
            disconnect(previous, &Group::PartsChanged, this, &PolarDiagramWidget::OnInvalidationNeeded);
            disconnect(previous, &Group::MechanicsChanged, this, &PolarDiagramWidget::OnInvalidationNeeded);
        }
        if (next)
        {
            connect(next, &Group::SplRecalculationNeeded, this, &PolarDiagramWidget::OnInvalidationNeeded);
            connect(next, &Group::PartsChanged, this, &PolarDiagramWidget::OnInvalidationNeeded);
            connect(next, &Group::MechanicsChanged, this, &PolarDiagramWidget::OnInvalidationNeeded);
        }
        Invalidate();
    }
    double Amplitude() const;

    void paintGL() override;

    QColor m_gridColor;
    QColor m_textColor;
    QList<QColor> m_lineColors;
    bool m_printMode = false;
    bool m_dataDirty = true;
    std::atomic<bool> m_abort{false};
    QFutureWatcher<void>* m_futureWatcher;
    // Held by a calculation while it reads the group and the project's
    // settings, and taken by AbortCalculateData after its wait: what the
    // GUI thread does next (a reset writes the settings) follows the
    // reads, also for ThreadSanitizer, which does not see through Qt's
    // futures.
    std::mutex m_calculating;
    QList<QList<double>> m_polarData;
    // The state the running or last calculation started in; written while
    // none runs.
    quint64 m_taskGeneration = 0;

private:
    static qint64& TaskStarts();
    ResultGenerations m_generations;
    void SetDiagramColors(bool dayMode);
    void UpdateData();
    void DrawGrid();
};
