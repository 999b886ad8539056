#pragma once

#include <QColor>
#include <QWidget>

class ApplicationExtended_Interface;

// The ruler beside a venue editor view: a short tick and a length label at
// every multiple of the grid size within the visible range of scene
// coordinates (metres), labelled in the project's length unit. The view
// pushes range and grid size into it; it has no input of its own. Ticks
// and labels are black by day and white at night; metric by day until it
// is given the application whose project and look it follows.
class UnitLabel : public QWidget
{
    Q_OBJECT

public:
    enum DisplayMode : int
    {
        // Ticks along the bottom edge, values growing to the right.
        Horizontal = 0,
        // Ticks along the right edge, values growing upwards.
        Vertical = 1
    };

    // At most this many ticks are drawn; a grid too fine for the range
    // draws none.
    static constexpr int MaximumTickCount = 10000;

    explicit UnitLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Call once.
    void SetApplication(const ApplicationExtended_Interface* application);

    // Each setter stores its value and repaints only when it differs
    // (exactly; NaN always differs).
    void SetDisplayMode(DisplayMode mode);
    DisplayMode GetDisplayMode() const;
    // Metres.
    void SetGridSize(double size);
    void SetRangeStart(double start);
    void SetRangeEnd(double end);
    double GetGridSize() const;
    double GetRangeStart() const;
    double GetRangeEnd() const;
    void SetTickColor(const QColor& color);
    void SetTextColor(const QColor& color);
    QColor GetTickColor() const;
    QColor GetTextColor() const;
    // The pixels over which the range runs: from the left (or the bottom)
    // to this x (or up from this y to the top); the scroll bar's extent is
    // left beyond the end.
    int GetRulerLength() const;
    // Repaints at once; the unit is read at every paint.
    void UpdateWidgetToMeasuringSystem(bool metric);

    // The values that get a tick: the multiples of the grid size from the
    // one at or before (for a negative start: at or after) the range start,
    // below the range end. None for a grid size that is not positive, a
    // range that does not grow, or more than MaximumTickCount of them.
    static QList<double> TickValues(double start, double end, double gridSize);
    // The labels of the ticks now, with one decimal and the project's unit
    // after a blank ("10.0 m", "32.8 ft").
    QStringList GetTickLabels() const;

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ApplicationExtended_Interface* m_app = nullptr;
    DisplayMode m_mode = Horizontal;
    double m_gridSize = 10.0;
    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    QColor m_tickColor;
    QColor m_textColor;
};
