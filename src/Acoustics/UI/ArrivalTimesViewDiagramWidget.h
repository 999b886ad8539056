#pragma once

#include "Utility/Data/Point.h"
#include "SharedViews/UI/DiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSharedPointer>
#include <QVector>

#include <optional>

class ApplicationExtended_Interface;
class Loudspeaker;
class SourceGroup_Abstract;

// When and how loud each source arrives at the arrival-times test point:
// one curve per main array, per partner array and per point-source
// cabinet, each of at most three bars at its earliest arrivals (ms, in
// steps of 0.1 ms) as high as the level summed in that step (dB SPL). The
// curves are computed as one task on the calculation pool at the next
// paint after a change (ViewCalculation), from the sources, their cabinets
// and the test point as the GUI thread took them when it started; a new
// start aborts the running task, which stops after at most one more
// source. The shown rectangle is the scale (ms across, dB up); its grid
// steps are the base's.
class ArrivalTimesViewDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    using Curve = QMap<double, double>;

    ArrivalTimesViewDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent);
    ~ArrivalTimesViewDiagramWidget() override;

    void Invalidate();
    void AbortCalculateData();
    void SetDiagramColors(bool dayMode);
    QRectF GetScale() const;
    void SetScale(const QRectF& rect);
    // Starts the calculation of the sources and test point as they are.
    void UpdateData();

    bool IsCalculating() const { return m_calculation->IsCalculating(); }
    QVector<Curve> GetData() const { return m_data; }
    QVector<QColor> GetColors() const { return m_colors; }
    // The curves shown are those of the sources and test point as they are.
    bool ShowsCurrentState() const { return m_calculation->ShowsCurrentState(); }
    bool GetCabinetsNotSimulated() const { return m_cabinetsNotSimulated; }

    // The arrival time in ms, truncated to 0.1 ms, of a source point at
    // distance metres with its own delay in seconds.
    static double ArrivalTime(double distance, double delay, double speedOfSound);
    // The scale that shows the curves: 40 to 130 dB, time from a multiple
    // of 10 ms over a multiple of 50 ms.
    static QRectF LayoutFor(const QVector<Curve>& data);

signals:
    void ScaleChanged(const QRectF& rect);
    // A result has been shown (ShowsCurrentState tells whether it is that
    // of the sources and test point as they are).
    void NewData();

public slots:
    void OnInvalidationNeeded();
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& sourceGroup);
    void OnDayModeChanged(bool dayMode);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    // One curve: the cabinets summed in it and its colour.
    struct Source
    {
        QColor colour;
        QList<QSharedPointer<Loudspeaker>> cabinets;
    };
    // What a calculation reads, taken on the GUI thread when it starts:
    // the held cabinets cannot go while it runs.
    struct Task
    {
        Point testPoint;
        // False without settings or a view manager: every curve is empty.
        bool haveProject = false;
        double speedOfSound = 0.0;
        double amplitude = 1.0;
        // Each main array with its partner, then each point-source cabinet.
        QVector<Source> arrays;
        QVector<Source> pointSources;
        bool cabinetsNotSimulated = false;
    };
    struct Result
    {
        QVector<Curve> curves;
        QVector<QColor> colours;
        bool cabinetsNotSimulated = false;
    };
    Task TakeTask() const;
    ViewCalculation::Run<Result> TakeCalculation() const;
    void ShowResult(Result result);
    // On a pool thread: the curves of task, none when aborted.
    static std::optional<Result> CalculateData(const Task& task, const ViewCalculation* calculation);
    static Curve CalculateImpulseResponse(const Task& task, const QList<QSharedPointer<Loudspeaker>>& loudspeakers);
    void CalculateLayout();
    void DrawGrid();
    void DrawData();

    bool m_automaticLayout = true;
    bool m_cabinetsNotSimulated = false;
    ViewCalculation* const m_calculation;
    QVector<QColor> m_colors;
    QVector<Curve> m_data;
};
