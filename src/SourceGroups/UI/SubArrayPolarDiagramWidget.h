#pragma once

#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QFutureWatcher>
#include <QList>
#include <QSharedPointer>

#include <atomic>

class ApplicationExtended_Interface;
class SubArray;

// The polar pattern of a SUB array in the horizontal plane: eight curves
// (six third-octave frequencies 32 to 100 Hz and two octave bands, the
// mean of three of them), 72 values every 5 degrees on a circle five times
// the array's width (at least 25 m) about its base cabinets' centre, each
// normalised to its maximum; the four the view manager selects are drawn
// over a 30 dB grid.
// The curves are computed as one task on the global thread pool (in print
// mode synchronously inside the paint); a new calculation aborts and waits
// for the one before.
class SubArrayPolarDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    SubArrayPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~SubArrayPolarDiagramWidget() override;

    void SetSubArray(QSharedPointer<SubArray> subArray);
    void Update();
    void Invalidate();
    void AbortCalculateData();
    bool IsCalculating() const;

    QColor GetBackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    QColor GetGridColor() const;
    void SetGridColor(const QColor& color);
    QColor GetTextColor() const;
    void SetTextColor(const QColor& color);
    bool GetPrintMode() const;
    void SetPrintMode(bool printMode);

    QList<QList<double>> GetPolarData() const { return m_polarData; }
    static QList<QColor> GetPolarPlotLineColors();
    // The eight entries: a frequency in Hz, or -1 and -4 for the octave
    // bands of curves 0 to 2 and 3 to 5.
    static QList<double> GetFrequencyTable();

signals:
    void NewData(QList<QList<double>> data);

public slots:
    void OnApplicationAboutToReset();
    void OnDayModeChanged(bool dayMode);
    void OnNewData(QList<QList<double>> data);
    void OnInvalidationNeeded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void SetDiagramColors(bool dayMode);
    void UpdateData();
    void CalculateData();
    void DrawGrid();
    void DrawPolarMapping();
    void ConnectSource(QObject* source, bool connectIt);

    ApplicationExtended_Interface* m_application;
    double m_rotationX = 0.0;
    double m_rotationY = 0.0;
    double m_rotationZ = 0.0;
    double m_zoom = 1.0;
    QColor m_backgroundColor;
    QColor m_gridColor;
    QColor m_textColor;
    QList<QColor> m_lineColors;
    bool m_printMode = false;
    bool m_dataDirty = true;
    std::atomic<bool> m_abort{false};
    QFutureWatcher<void>* m_futureWatcher;
    QList<QList<double>> m_polarData;
    QList<double> m_frequencies;
    QSharedPointer<SubArray> m_subArray;
};
