#pragma once

#include "SharedViews/UI/DiagramWidget.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/ResultGenerations.h"

#include <QColor>
#include <QFutureWatcher>
#include <QMap>
#include <QRectF>
#include <QSharedPointer>
#include <QVector>

#include <atomic>
#include <mutex>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;

// The direct-sound level of one source (a main array, or a single cabinet,
// which wins when both are set) along its audience stretches in its
// vertical aiming plane: per dataset (a frequency in Hz, or a broadband
// code -1 pink noise, -2 IEC 60268) one curve of 51 samples per stretch,
// x the distance along the aiming direction in metres, z the level in dB.
// The levels are computed as one task on the calculation pool (in print
// mode synchronously inside the paint); a new calculation aborts and waits
// for the one before. The geometry the task needs is copied on the GUI
// thread when it starts, so venue and source edits during a calculation
// only take effect through the next one.
class LevelOverDistanceViewDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    using Curves = QMap<int, QVector<QVector<Point>>>;
    using Colours = QMap<int, QVector<QColor>>;

    static constexpr int SamplesPerCurve = 51;

    LevelOverDistanceViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~LevelOverDistanceViewDiagramWidget() override;

    void setPenWidth(int width);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    bool printMode() const;
    void setPrintMode(bool printMode);
    bool showGrid() const;
    void setShowGrid(bool show);
    void SetDiagramColors(bool dayMode);

    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetLoudspeaker(QSharedPointer<Loudspeaker> cabinet);
    void SetFrequency(int dataset, double frequency);
    void RemoveDataset(int dataset);
    void Invalidate();
    void UpdateData();
    void CalculateData();
    void AbortCalculateData();
    bool IsCalculating() const;
    bool IsInvalid() const { return m_invalid; }
    // The curves shown are those of the sources and settings as they are.
    bool ShowsCurrentState() const { return m_generations.ShowsCurrentState(); }
    // Calculations started on the pool by all such diagrams.
    static qint64 TasksStarted();

    Curves GetData() const { return m_data; }
    Colours GetColors() const { return m_colours; }

    // The indexes of the frequency vector whose levels a main array's
    // level at frequency averages: every second entry from half an octave
    // below to half an octave above the nearest entry (fewer at the ends).
    static QVector<int> AveragingIndexes(const QVector<double>& frequencies, double frequency);
    // The 51 samples from a to b raised by the listener height, ends
    // included.
    static QVector<Point> SamplePoints(const Point& a, const Point& b, double listenerHeight);

signals:
    // generation: the state the calculation started in (ResultGenerations).
    void NewData(
        const QMap<int, QVector<QVector<Point>>>& data, const QMap<int, QVector<QColor>>& colors, quint64 generation);

public slots:
    void OnInvalidationNeeded();
    void OnApplicationAboutToReset();
    void OnNewData(
        const QMap<int, QVector<QVector<Point>>>& data, const QMap<int, QVector<QColor>>& colors, quint64 generation);
    void OnDayModeChanged(bool dayMode);

protected:
    void hideEvent(QHideEvent* event) override;
    void paintGL() override;

private:
    // What one calculation works on, taken on the GUI thread at its start.
    struct Stretch
    {
        // Where the level is evaluated (venue coordinates) and where it is
        // stored (aiming frame); empty when the stretch has no two ends.
        QVector<Point> samples;
        QVector<Point> mapped;
        QColor colour;
    };
    struct Task
    {
        QSharedPointer<Loudspeaker> cabinet;
        QSharedPointer<MainArrayController> mainArray;
        QMap<int, double> frequencies;
        QVector<Stretch> stretches;
        int weighting = 0;
        double amplitude = 1.0;
        quint64 generation = 0;
    };

    void DrawGrid();
    void DrawDataset(const QVector<QVector<Point>>& curves, const QVector<QColor>& colours);
    void ConnectSource(QObject* source, bool connectIt);
    Task TakeTask() const;
    // The task of the calculation that starts now, handed over as m_task.
    void TakeTaskForCalculation();

    bool m_printMode = false;
    bool m_invalid = true;
    std::atomic<bool> m_abort{false};
    // Held by a calculation while it reads the sources and the project's
    // settings, and taken by AbortCalculateData after its wait: what the
    // GUI thread does next (a reset writes the settings) follows the
    // reads, also for ThreadSanitizer, which does not see through Qt's
    // futures and mutexes.
    std::mutex m_calculating;
    mutable std::mutex m_mutex;
    QFutureWatcher<void>* m_futureWatcher;
    QSharedPointer<Loudspeaker> m_cabinet;
    QSharedPointer<MainArrayController> m_mainArray;
    QMap<int, double> m_frequencies;
    Colours m_colours;
    QMap<int, quint16> m_linePatterns{{0, 0xFFFF}, {1, 0xFFF0}};
    Curves m_data;
    ResultGenerations m_generations;
    // Handed from UpdateData to the calculation under the mutex.
    Task m_task;
};
