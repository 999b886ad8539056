#pragma once

#include "SharedViews/UI/DiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QMap>
#include <QRectF>
#include <QSharedPointer>
#include <QVector>

#include <optional>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;

// The direct-sound level of one source (a main array, or a single cabinet,
// which wins when both are set) along its audience stretches in its
// vertical aiming plane: per dataset (a frequency in Hz, or a broadband
// code -1 pink noise, -2 IEC 60268) one curve of 51 samples per stretch,
// x the distance along the aiming direction in metres, z the level in dB.
// The levels are computed as one task on the calculation pool at the next
// paint after a change (ViewCalculation; in print mode synchronously inside
// the paint); a new calculation aborts and waits for the one before. The
// geometry the task needs is copied on the GUI thread when it starts, so
// venue and source edits during a calculation only take effect through the
// next one.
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
    // Starts the calculation of the sources and settings as they are now.
    void UpdateData();
    void AbortCalculateData();
    bool IsCalculating() const { return m_calculation->IsCalculating(); }
    bool IsInvalid() const { return m_calculation->IsDue(); }
    // The curves shown are those of the sources and settings as they are.
    bool ShowsCurrentState() const { return m_calculation->ShowsCurrentState(); }
    // Calculations started on the pool by all such diagrams.
    static qint64 TasksStarted();

    Curves GetData() const { return m_data; }
    Colours GetColors() const { return m_colours; }
    // Shows curves as a calculation's result would.
    void ShowCurves(const Curves& data, const Colours& colours);

    // The indexes of the frequency vector whose levels a main array's
    // level at frequency averages: every second entry from half an octave
    // below to half an octave above the nearest entry (fewer at the ends).
    static QVector<int> AveragingIndexes(const QVector<double>& frequencies, double frequency);
    // The 51 samples from a to b raised by the listener height, ends
    // included.
    static QVector<Point> SamplePoints(const Point& a, const Point& b, double listenerHeight);

signals:
    // New curves have been shown.
    void NewData();

public slots:
    void OnInvalidationNeeded();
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
    };
    struct Result
    {
        Curves data;
        Colours colours;
    };

    void DrawGrid();
    void DrawDataset(const QVector<QVector<Point>>& curves, const QVector<QColor>& colours);
    void ConnectSource(QObject* source, bool connectIt);
    Task TakeTask() const;
    ViewCalculation::Run<Result> TakeCalculation() const;
    // On a pool thread: the curves of task, none when aborted.
    static std::optional<Result> CalculateData(const Task& task, const ViewCalculation* calculation);

    ViewCalculation* const m_calculation;
    QSharedPointer<Loudspeaker> m_cabinet;
    QSharedPointer<MainArrayController> m_mainArray;
    QMap<int, double> m_frequencies;
    Colours m_colours;
    QMap<int, quint16> m_linePatterns{{0, 0xFFFF}, {1, 0xFFF0}};
    Curves m_data;
};
