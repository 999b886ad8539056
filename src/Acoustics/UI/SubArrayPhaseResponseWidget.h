#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>

class ApplicationExtended_Interface;
class SubArrayPhaseResponseDiagramWidget;

// The frame of the SUB-array phase-response diagram: places it, draws a
// one-pixel line around it, the frequency labels above and the phase
// labels to its left, and prints the whole. The diagram's scale is fixed.
// GUI thread only.
class SubArrayPhaseResponseWidget : public DiagramHostWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor sourceForAlignmentColor READ GetSourceForAlignmentColor WRITE SetSourceForAlignmentColor)
    Q_PROPERTY(QColor subArrayColor READ GetSubArrayColor WRITE SetSubArrayColor)
    Q_PROPERTY(bool showFrequencyRanges READ GetShowFrequencyRanges WRITE SetShowFrequencyRanges)

public:
    SubArrayPhaseResponseWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void Update();
    void CalculateLayout() override {}
    QColor GetSourceForAlignmentColor() const;
    void SetSourceForAlignmentColor(const QColor& color);
    QColor GetSubArrayColor() const;
    void SetSubArrayColor(const QColor& color);
    bool GetShowFrequencyRanges() const;
    void SetShowFrequencyRanges(bool show);

    SubArrayPhaseResponseDiagramWidget* GetDiagram() const { return m_diagram; }
    // The column of a frequency label over a frame from left over width.
    static int FrequencyColumn(double frequency, double left, double width);

public slots:
    void OnApplicationReset();

protected:
    // The scales of the printout; the screen's are painted here.
    DiagramFrame::Scales MakeScales() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    SubArrayPhaseResponseDiagramWidget* m_diagram = nullptr;
};
