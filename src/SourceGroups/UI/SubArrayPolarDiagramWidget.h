#pragma once

#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class SubArray;

// The polar pattern of a SUB array in the horizontal plane: eight curves
// (six third-octave frequencies 32 to 100 Hz and two octave bands, the
// mean of three of them), 72 values every 5 degrees on a circle five times
// the array's width (at least 25 m) about its base cabinets' centre, each
// normalised to its maximum; the four the view manager selects are drawn
// over a 30 dB grid.
class SubArrayPolarDiagramWidget : public PolarDiagramWidget
{
    Q_OBJECT

public:
    SubArrayPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);

    void SetSubArray(QSharedPointer<SubArray> subArray);
    static QList<QColor> GetPolarPlotLineColors();
    // The eight entries: a frequency in Hz, or -1 and -4 for the octave
    // bands of curves 0 to 2 and 3 to 5.
    static QList<double> GetFrequencyTable();

protected:
    ViewCalculation::Run<Curves> TakeCalculation() const override;
    void DrawPolarMapping() override;

private:
    // The circle and the level as they were when the calculation started
    // (venue frame, metres).
    struct Task
    {
        QSharedPointer<SubArray> subArray;
        Point centre;
        double radius = 0.0;
        double amplitude = 1.0;
    };

    QList<double> m_frequencies;
    QSharedPointer<SubArray> m_subArray;
    // On a pool thread: the curves of task.
    static std::optional<Curves> Calculate(
        const Task& task, const QList<double>& frequencies, const ViewCalculation* calculation);
};
