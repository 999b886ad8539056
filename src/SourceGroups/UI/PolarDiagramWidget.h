#pragma once

#include "SharedViews/UI/DiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>

#include <functional>
#include <optional>

class Loudspeaker;
class QObject;

// What the two polar diagrams share: the 30 dB polar grid with its labels,
// the curves of levels relative to each curve's maximum, the day and night
// greys, and the calculation of all curves as one task on the
// calculation pool (ViewCalculation; in print mode synchronously inside the
// paint). A new calculation aborts and waits for the one before; an
// aborted one hands back nothing and the last finished curves stay.
class PolarDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    ~PolarDiagramWidget() override;

    void Update();
    // Starts the calculation of the group and settings as they are now.
    void UpdateData();
    void Invalidate();
    void AbortCalculateData();
    bool IsCalculating() const { return m_calculation->IsCalculating(); }

    QColor GetBackgroundColor() const;
    QColor GetGridColor() const;
    void SetGridColor(const QColor& color);
    QColor GetTextColor() const;
    void SetTextColor(const QColor& color);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);

    QList<QList<double>> GetPolarData() const { return m_polarData; }
    // The curves shown are those of the group and settings as they are.
    bool ShowsCurrentState() const { return m_calculation->ShowsCurrentState(); }
    // Calculations started on the thread pool by all polar diagrams.
    static qint64 TasksStarted();

signals:
    // New curves have been shown.
    void NewData();

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnInvalidationNeeded();

protected:
    PolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent, const QList<QColor>& lineColors);

    using Curves = QList<QList<double>>;
    // Copies, on the GUI thread, what the calculation reads of the group
    // and the view settings, so that an edit during a calculation takes
    // effect in the next one, and gives the calculation of that copy with
    // the cabinets it reads: it runs on a pool thread, or on the calling
    // thread in print mode, polls the calculation's Aborted after every
    // point and gives no curves when it is set.
    virtual ViewCalculation::Run<Curves> TakeCalculation() const = 0;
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
    // Shows the curves of next in place of held's (nothing when next is
    // held already): the calculation under way stops, and the diagram
    // follows next's signals.
    template <class Group>
    void TakeGroup(QSharedPointer<Group>& held, const QSharedPointer<Group>& next)
    {
        if (next && next == held)
            return;
        AbortCalculateData();
        const QSharedPointer<Group> previous = held;
        held = next;
        FollowGroup(previous.data(), next.data());
    }
    double Amplitude() const;
    // On a pool thread: a curve of angles values for each of the
    // frequencies, value(frequency, angle, the curves made before) giving
    // each, normalised to its maximum; none once the calculation is
    // aborted, which is asked after every value.
    static std::optional<Curves> CalculateCurves(const QList<double>& frequencies, int angles,
        const ViewCalculation* calculation, const std::function<double(double, int, const Curves&)>& value);

    void paintGL() override;

    QColor m_gridColor;
    QColor m_textColor;
    QList<QColor> m_lineColors;
    ViewCalculation* const m_calculation;
    QList<QList<double>> m_polarData;

private:
    void SetDiagramColors(bool dayMode);
    void DrawGrid();
};
