#pragma once

#include <QAbstractGraphicsShapeItem>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

// An arrow of the measurement how-to drawing: the line from its tail (p1)
// to its tip (p2), stroked with the item's pen up to the head, and a filled
// equilateral head of side "arrow size" (scene units) in the item's brush
// whose tip is the line's end point.
class ArrowItem : public QAbstractGraphicsShapeItem
{
public:
    explicit ArrowItem(QGraphicsItem* parent = nullptr);
    ArrowItem(const QLineF& line, double size, QGraphicsItem* parent = nullptr);
    ~ArrowItem() override;

    QLineF GetLine() const;
    // Both do nothing for the present value.
    void SetLine(const QLineF& line);
    void SetArrowSize(double size);
    double GetArrowSize() const;

    // The three corners of the head: tip first.
    QPolygonF GetHead() const;
    // The stroked part of the line.
    QLineF GetShaft() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void UpdateGeometry();

    QRectF m_boundingRect;
    QPainterPath m_shape;
    QLineF m_line;
    QLineF m_shaft;
    QPolygonF m_head;
    double m_arrowSize = 0.0;
};
