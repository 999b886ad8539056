#pragma once

#include "Measuring/Data/MeasurementData.h"
#include "Utility/Data/ResultGenerations.h"
#include "SharedViews/UI/DiagramWidget.h"

#include <QColor>
#include <QFutureWatcher>
#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <atomic>
#include <mutex>

class ApplicationExtended_Interface;
class SourceGroup_Abstract;
class SubArray;

// The phase over a logarithmic frequency axis of the SUB array for
// alignment at its phase-response test point and of the source for
// alignment at its own, each with its alignment time offset; the range
// outside 50 ... 125 Hz is veiled. The curves are computed as one task on
// the calculation pool at the next paint after a change; a new start
// aborts the running task, which stops after at most one more frequency,
// and waits for it. The result reaches the GUI thread through the queued
// NewData signal.
class SubArrayPhaseResponseDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    SubArrayPhaseResponseDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent);
    ~SubArrayPhaseResponseDiagramWidget() override;

    void AbortCalculateData();
    void Invalidate();
    void SetDiagramColors(bool dayMode);
    void SelectSourceForAlignment(const QSharedPointer<SourceGroup_Abstract>& source);
    void SelectSubArrayForAlignment(QSharedPointer<SubArray> subArray);
    QColor GetSourceForAlignmentColor() const;
    void SetSourceForAlignmentColor(const QColor& color);
    QColor GetSubArrayColor() const;
    void SetSubArrayColor(const QColor& color);
    bool GetShowFrequencyRanges() const;
    void SetShowFrequencyRanges(bool show);
    void UpdateData();
    void CalculateData();

    bool IsCalculating() const;
    QList<MeasurementData> GetSourceData() const { return m_sourceData; }
    QList<MeasurementData> GetSubArrayData() const { return m_subArrayData; }
    // The curves shown are those of the sources and settings as they are.
    bool ShowsCurrentState() const { return m_generations.ShowsCurrentState(); }

    // The frequencies of a result: 20 Hz times 10^(i / 80), i = 0 ... 81.
    static QVector<double> Frequencies();

signals:
    // generation: the state the calculation started in (ResultGenerations).
    void NewData(
        const QList<MeasurementData>& sourceForAlignmentData, QList<MeasurementData> subArrayData, quint64 generation);

public slots:
    void OnNewData(
        const QList<MeasurementData>& sourceForAlignmentData, QList<MeasurementData> subArrayData, quint64 generation);
    void OnSourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& source);
    void OnSelectedSubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray);
    void OnApplicationReset();
    void OnApplicationAboutToReset();
    void OnInvalidationNeeded();
    void OnDayModeChanged(bool dayMode);

protected:
    void paintGL() override;

private:
    void DrawGrid();
    void DrawSubArray();
    void DrawSelectedSourceForAlignment();
    void DrawNonRelevantRangeOverlay();
    void DrawCurve(const QList<MeasurementData>& data, const QColor& color);
    void ConnectSource(bool connectIt);

    QColor m_subArrayColor;
    QColor m_sourceColor;
    bool m_showFrequencyRanges = true;
    QSharedPointer<SourceGroup_Abstract> m_source;
    QSharedPointer<SubArray> m_subArray;
    bool m_updateNeeded = true;
    ResultGenerations m_generations;
    // The state the running or last calculation started in; written while
    // none runs.
    quint64 m_taskGeneration = 0;
    std::atomic<bool> m_abort{false};
    mutable std::mutex m_mutex;
    QFutureWatcher<void>* m_watcher = nullptr;
    QList<MeasurementData> m_subArrayData;
    QList<MeasurementData> m_sourceData;
};
