/*
 * Declares the widget that hosts the level-over-distance diagram and feeds it from a main array, a
 * single cabinet or both. The colour, grid and print settings are Qt properties, so they can also
 * be set by name, for example from a style sheet.
 */
#pragma once

#include <QColor>
#include <QRectF>
#include <QSharedPointer>
#include "SharedViews/UI/DiagramHostWidget.h"

class ApplicationExtended_Interface;
class LevelOverDistanceViewDiagramWidget;
class Loudspeaker;
class MainArrayController;
class QPainter;

// The host of the level-over-distance diagram: a distance scale (metres or
// feet) and a level scale from 74 to 140 dB around the diagram; the
// distance range follows the source's audience or a buddy rectangle (the
// aiming view above it).
class LevelOverDistanceViewWidget : public DiagramHostWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ diagramBackgroundColor WRITE setDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ diagramFrameColor WRITE setDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ scaleColor WRITE setScaleColor)
    Q_PROPERTY(bool printMode READ printMode WRITE setPrintMode)
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid)

public:
    LevelOverDistanceViewWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~LevelOverDistanceViewWidget() override;

    // Null takes the array away: the old one is disconnected and no new connection is made. The
    // same holds for SetLoudspeaker.
    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    void SetFrequency(int dataset, double frequency);
    void RemoveDataset(int dataset);
    void Update();
    void CalculateLayout() override;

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

    // The diagram stays with this widget; a caller may use the pointer while the widget lives but
    // must not delete it.
    LevelOverDistanceViewDiagramWidget* GetDiagram() const { return m_diagram; }

public slots:
    void OnUpdateNeeded();
    void OnApplicationReset();
    void OnBuddyRectChanged(const QRectF& rect);

protected:
    DiagramFrame::Scales MakeScales() const override;

private:
    // Created in the constructor and not replaced later, so the methods use it without a null
    // test.
    LevelOverDistanceViewDiagramWidget* m_diagram;
    // Shared with the rest of the program; holding it here keeps the array alive while it is
    // shown.
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_cabinet;
    // All zeros means that there is no buddy. A rectangle of zeros sent to OnBuddyRectChanged
    // therefore switches back to the source's own distance range.
    QRectF m_buddyRect{0.0, 0.0, 0.0, 0.0};
};
