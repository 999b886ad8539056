#pragma once

#include "Measuring/Data/MeasurementData.h"
#include "Utility/Data/Point.h"
#include "SharedViews/UI/DiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <optional>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class SourceGroup_Abstract;
class SubArray;

// The phase over a logarithmic frequency axis of the SUB array for
// alignment at its phase-response test point and of the source for
// alignment at its own, each with its alignment time offset; the range
// outside 50 ... 125 Hz is veiled. The curves are computed as one task on
// the calculation pool at the next paint after a change (ViewCalculation);
// a new start aborts the running task, which stops after at most one more
// frequency.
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
    // Starts the calculation of the sources as they are now.
    void UpdateData();

    bool IsCalculating() const { return m_calculation->IsCalculating(); }
    QList<MeasurementData> GetSourceData() const { return m_sourceData; }
    QList<MeasurementData> GetSubArrayData() const { return m_subArrayData; }
    // The curves shown are those of the sources and settings as they are.
    bool ShowsCurrentState() const { return m_calculation->ShowsCurrentState(); }

    // The frequencies of a result: 20 Hz times 10^(i / 80), i = 0 ... 81.
    static QVector<double> Frequencies();

signals:
    // A result has been shown (ShowsCurrentState tells whether it is that
    // of the sources as they are).
    void NewData();

public slots:
    void OnSourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& source);
    void OnSelectedSubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray);
    void OnApplicationReset();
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
    struct Curves
    {
        QList<MeasurementData> source;
        QList<MeasurementData> subArray;
    };
    // What one calculation reads, taken on the GUI thread at its start:
    // the groups, their test points (metres) and alignment offsets
    // (seconds). The source is a main array or one point-source cabinet.
    struct Task
    {
        QSharedPointer<SubArray> subArray;
        Point subArrayTestPoint;
        double subArrayOffset = 0.0;
        QSharedPointer<MainArrayController> mainArray;
        QSharedPointer<Loudspeaker> cabinet;
        Point sourceTestPoint;
        double sourceOffset = 0.0;
        double amplitude = 1.0;
    };
    ViewCalculation::Run<Curves> TakeCalculation() const;
    // On a pool thread: the curves of task, none when the calculation is
    // aborted.
    static std::optional<Curves> CalculateData(const Task& task, const ViewCalculation* calculation);

    QColor m_subArrayColor;
    QColor m_sourceColor;
    bool m_showFrequencyRanges = true;
    QSharedPointer<SourceGroup_Abstract> m_source;
    QSharedPointer<SubArray> m_subArray;
    ViewCalculation* const m_calculation;
    QList<MeasurementData> m_subArrayData;
    QList<MeasurementData> m_sourceData;
};
