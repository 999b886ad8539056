#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class QPainter;

class LevelOverDistanceViewWidget : public QWidget
{
    Q_OBJECT

public:
    LevelOverDistanceViewWidget(ApplicationExtended_Interface* app, QWidget* parent);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetFrequency(int curve, double frequency);
    void RemoveDataset(int curve);
    void setDiagramBackgroundColor(const QColor& color);
    void setDiagramFrameColor(const QColor& color);
    void setScaleColor(const QColor& color);
    void setPrintMode(bool on);
    void setShowGrid(bool show);
    void Update();
    void render(QPainter* painter, const QRectF& target);

public slots:
    void OnBuddyRectChanged(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    QSharedPointer<MainArrayController> m_mainArray;
    double m_frequencies[2] = {0.0, 0.0};
    QRectF m_buddyRect;
    bool m_printMode = false;
    bool m_showGrid = true;
};
