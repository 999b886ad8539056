#pragma once

#include <QWidget>

// The ruler beside a venue editor view: tick labels every grid step over
// the visible range, in the project's length unit.
class UnitLabel : public QWidget
{
    Q_OBJECT

public:
    enum DisplayMode : int
    {
        Horizontal = 0,
        Vertical = 1
    };

    explicit UnitLabel(QWidget* parent = nullptr);

    void SetDisplayMode(DisplayMode mode);
    DisplayMode GetDisplayMode() const;
    // Metres; each repaints only when the value changes.
    void SetGridSize(double size);
    void SetRangeStart(double start);
    void SetRangeEnd(double end);
    double GetGridSize() const;
    double GetRangeStart() const;
    double GetRangeEnd() const;
    void UpdateWidgetToMeasuringSystem(bool metric);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayMode m_mode = Horizontal;
    double m_gridSize = 10.0;
    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
};
