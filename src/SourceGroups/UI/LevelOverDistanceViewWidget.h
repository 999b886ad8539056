#pragma once

#include <QColor>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class LevelOverDistanceViewDiagramWidget;
class Loudspeaker;
class MainArrayController;
class QPainter;

// The host of the level-over-distance diagram: a distance scale (metres or
// feet) and a level scale from 74 to 140 dB around the diagram; the
// distance range follows the source's audience or a buddy rectangle (the
// aiming view above it).
class LevelOverDistanceViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ diagramBackgroundColor WRITE setDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ diagramFrameColor WRITE setDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ scaleColor WRITE setScaleColor)
    Q_PROPERTY(bool printMode READ printMode WRITE setPrintMode)
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid)

public:
    LevelOverDistanceViewWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~LevelOverDistanceViewWidget() override;

    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    void SetFrequency(int dataset, double frequency);
    void RemoveDataset(int dataset);
    void Update();
    void SetDiagramColors(bool dayMode);
    void CalculateLayout();

    QColor diagramBackgroundColor() const;
    void setDiagramBackgroundColor(const QColor& color);
    QColor diagramFrameColor() const;
    void setDiagramFrameColor(const QColor& color);
    QColor scaleColor() const;
    void setScaleColor(const QColor& color);
    bool printMode() const;
    void setPrintMode(bool printMode);
    bool showGrid() const;
    void setShowGrid(bool show);

    QRectF GetRect() const { return m_rect; }
    double GetGridX() const { return m_gridX; }
    LevelOverDistanceViewDiagramWidget* GetDiagram() const { return m_diagram; }

    void render(QPainter* painter, const QRectF& target);

public slots:
    void OnUpdateNeeded();
    void OnApplicationReset();
    void OnBuddyRectChanged(const QRectF& rect);
    void OnDayModeChanged(bool dayMode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    ApplicationExtended_Interface* m_application;
    LevelOverDistanceViewDiagramWidget* m_diagram;
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_cabinet;
    QRectF m_rect{-10.0, 74.0, 20.0, 66.0};
    QColor m_frameColor;
    QColor m_scaleColor;
    double m_gridX = 1.0;
    double m_gridY = 6.0;
    QRectF m_buddyRect{0.0, 0.0, 0.0, 0.0};
};
