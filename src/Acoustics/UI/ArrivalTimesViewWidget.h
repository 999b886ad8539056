#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;
class ArrivalTimesViewDiagramWidget;
class QPainter;

// The frame of the arrival-times diagram: places it, draws a one-pixel
// line around it, the time labels above and the level labels to its left,
// and prints the whole. GUI thread only.
class ArrivalTimesViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ GetDiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ GetDiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ GetScaleColor WRITE SetScaleColor)

public:
    ArrivalTimesViewWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void SetDiagramColors(bool dayMode);
    QColor GetDiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor GetDiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor GetScaleColor() const;
    void SetScaleColor(const QColor& color);
    void Render(QPainter* painter, const QRectF& rect);

    ArrivalTimesViewDiagramWidget* GetDiagram() const { return m_diagram; }

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString LevelLabel(double level) const;

    ApplicationExtended_Interface* m_app = nullptr;
    ArrivalTimesViewDiagramWidget* m_diagram = nullptr;
    QColor m_frameColor;
    QColor m_scaleColor;
};
