#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;
class SubArrayPhaseResponseDiagramWidget;

// The frame of the SUB-array phase-response diagram: places it, draws a
// one-pixel line around it, the frequency labels above and the phase
// labels to its left, and prints the whole. GUI thread only.
class SubArrayPhaseResponseWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ GetDiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ GetDiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ GetScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor sourceForAlignmentColor READ GetSourceForAlignmentColor WRITE SetSourceForAlignmentColor)
    Q_PROPERTY(QColor subArrayColor READ GetSubArrayColor WRITE SetSubArrayColor)
    Q_PROPERTY(bool showFrequencyRanges READ GetShowFrequencyRanges WRITE SetShowFrequencyRanges)

public:
    SubArrayPhaseResponseWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void Update();
    void SetDiagramColors(bool dayMode);
    QColor GetDiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor GetSourceForAlignmentColor() const;
    void SetSourceForAlignmentColor(const QColor& color);
    QColor GetSubArrayColor() const;
    void SetSubArrayColor(const QColor& color);
    bool GetShowFrequencyRanges() const;
    void SetShowFrequencyRanges(bool show);
    QColor GetDiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor GetScaleColor() const;
    void SetScaleColor(const QColor& color);
    void Render(QPainter* painter, const QRectF& rect);

    SubArrayPhaseResponseDiagramWidget* GetDiagram() const { return m_diagram; }
    // The column of a frequency label over a frame from left over width.
    static int FrequencyColumn(double frequency, double left, double width);

public slots:
    void OnApplicationReset();
    void OnDayModeChanged(bool dayMode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ApplicationExtended_Interface* m_app = nullptr;
    SubArrayPhaseResponseDiagramWidget* m_diagram = nullptr;
    QColor m_frameColor;
    QColor m_scaleColor;
};
