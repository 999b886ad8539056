#pragma once

#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;

// The polar pattern of a main array built as a horizontal arc, in the
// horizontal plane of its rigging: the view manager's arc-array high and
// low frequency as two curves (each the mean pressure over ±25 % of the
// frequency, 360 values), 25 m about the array's origin, each normalised
// to its maximum and drawn over a 30 dB grid.
class ClusterPolarDiagramWidget : public PolarDiagramWidget
{
    Q_OBJECT

public:
    ClusterPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);

    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    static QList<QColor> GetPolarPlotLineColors();

protected:
    ViewCalculation::Run<Curves> TakeCalculation() const override;
    void DrawPolarMapping() override;

private:
    // The array's frame and the view settings as they were when the
    // calculation started (venue frame, degrees, Hz).
    struct Task
    {
        QSharedPointer<MainArrayController> mainArray;
        Point origin;
        double tilt = 0.0;
        double horizontalAngle = 0.0;
        QList<double> frequencies;
        double amplitude = 1.0;
    };

    QSharedPointer<MainArrayController> m_mainArray;
    // On a pool thread: the curves of task.
    static std::optional<Curves> Calculate(const Task& task, const ViewCalculation* calculation);
};
