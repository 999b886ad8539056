#pragma once

#include <QBrush>
#include <QGraphicsView>
#include <QPen>

class ApplicationExtended_Interface;
class ArrowItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// The small drawing under the two measurement tabs of the venue page: a
// legend picture of 420 x 160 pixels (the plane or the arena drawing) with
// arrows, labels and point markers over it, the measurement of the focused
// field highlighted. Scene coordinates are the picture's pixels, y down.
class MeasurementHowToWidget : public QGraphicsView
{
    Q_OBJECT

public:
    enum HowToType : int
    {
        NoHowTo = 0,
        PlaneMeasurement = 1,
        ArenaMeasurement = 2
    };
    enum MeasurementElement : int
    {
        None = 0,
        Center = 1,
        LowerEdge0 = 2,
        LowerEdge90 = 3,
        LowerEdgeMidPoint1 = 4,
        LowerEdgeOffsetPos = 5,
        LowerEdgeMidPoint2 = 6,
        UpperEdge0 = 7,
        UpperEdge90 = 8,
        UpperEdgeMidPoint1 = 9,
        UpperEdgeOffsetPos = 10,
        UpperEdgeMidPoint2 = 11,
        InstrumentPosition = 12,
        InstrumentHeight = 13,
        FrontEdge = 14,
        BackEdge = 15
    };

    explicit MeasurementHowToWidget(QWidget* parent = nullptr);
    ~MeasurementHowToWidget() override;

    // Drawn by day until then; follows the application's look from then on
    // (call once).
    void SetApplication(const ApplicationExtended_Interface* application);

    HowToType GetHowToType() const;
    void SetHowToType(HowToType type);
    MeasurementElement GetHighlightedElement() const;
    void HighlightElement(MeasurementElement element);

    // The arrows in creation order: the six of the arena drawing (lower
    // edge 90°, 0°, mid point, upper edge 90°, 0°, mid point), then the four
    // of the plane drawing (instrument position, instrument height, front
    // edge, back edge).
    QList<ArrowItem*> GetArrows() const;
    // The fifteen labels in creation order.
    QList<QGraphicsSimpleTextItem*> GetLabels() const;
    QList<QGraphicsRectItem*> GetMarkers() const;

public slots:
    void OnDayModeChanged(bool dayMode);

private:
    void DisplayHowToType(HowToType type);
    void SetArenaMeasurementItemsVisible(bool visible);
    void SetPlaneMeasurementItemsVisible(bool visible);
    void UpdateWidgetToDayMode(bool dayMode);

    HowToType m_howToType = NoHowTo;
    MeasurementElement m_element = None;
    QList<ArrowItem*> m_arenaArrows;
    QList<ArrowItem*> m_planeArrows;
    QGraphicsPixmapItem* m_planeLegend = nullptr;
    QGraphicsPixmapItem* m_arenaLegend = nullptr;
    QList<QGraphicsSimpleTextItem*> m_labels;
    QGraphicsRectItem* m_centerMarker = nullptr;
    QGraphicsRectItem* m_offCenterMarker = nullptr;
    QGraphicsLineItem* m_xAxis = nullptr;
    QGraphicsLineItem* m_yAxis = nullptr;
    QPen m_axisPen;
    QPen m_normalPen;
    QPen m_dimmedPen;
    QPen m_highlightPen;
    QBrush m_normalBrush;
    QBrush m_dimmedBrush;
    QBrush m_highlightBrush;
};
