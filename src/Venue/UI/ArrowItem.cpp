/*
 * Keeps every derived part of an arrow cached, so that painting, hit testing and bounds only read
 * stored values. The constructors and both setters end in UpdateGeometry, which recomputes head,
 * shaft, shape and bounds together from the line and the head size.
 */
#include "Venue/UI/ArrowItem.h"

#include <QPainter>

#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double PiThird = 1.0471975511965976;
} // namespace

ArrowItem::ArrowItem(QGraphicsItem* parent) : QAbstractGraphicsShapeItem(parent)
{
    UpdateGeometry();
}

ArrowItem::ArrowItem(const QLineF& line, double size, QGraphicsItem* parent)
    : QAbstractGraphicsShapeItem(parent), m_line(line), m_arrowSize(size)
{
    UpdateGeometry();
}

ArrowItem::~ArrowItem() = default;

QLineF ArrowItem::GetLine() const
{
    return m_line;
}

void ArrowItem::SetLine(const QLineF& line)
{
    if (line == m_line)
        return;
    m_line = line;
    UpdateGeometry();
}

void ArrowItem::SetArrowSize(double size)
{
    if (size == m_arrowSize)
        return;
    m_arrowSize = size;
    UpdateGeometry();
}

double ArrowItem::GetArrowSize() const
{
    return m_arrowSize;
}

QPolygonF ArrowItem::GetHead() const
{
    return m_head;
}

QLineF ArrowItem::GetShaft() const
{
    return m_shaft;
}

QRectF ArrowItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath ArrowItem::shape() const
{
    return m_shape;
}

void ArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->drawLine(m_shaft);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush());
    painter->drawPolygon(m_head, Qt::OddEvenFill);
}

void ArrowItem::UpdateGeometry()
{
    // Qt must be told before the bounds change, or the scene index goes on using the old
    // rectangle.
    prepareGeometryChange();
    // QLineF::angle() counts counter-clockwise with y pointing down, so the
    // sine goes with x and the cosine with y.
    const double a = m_line.angle() * Pi / 180.0;
    const QPointF tip = m_line.p2();
    const double s = m_arrowSize;
    m_head.clear();
    // For a line from (0, 0) to (10, 0) and size 2, a is 0 and the other corners fall at about
    // (8.27, -1) and (8.27, 1), each 2 away from the tip.
    m_head << tip << tip - s * QPointF(std::sin(a + PiThird), std::cos(a + PiThird))
           << tip - s * QPointF(std::sin(a + Pi - PiThird), std::cos(a + Pi - PiThird));

    m_shaft = m_line;
    // A line of zero length has no direction to normalise, so its shaft stays equal to the line.
    if (m_line.p1() != m_line.p2())
    {
        const QLineF unit = m_line.unitVector();
        const QPointF direction = unit.p2() - unit.p1();
        m_shaft.setP2(m_line.p1() + direction * (m_line.length() - s));
    }

    m_shape = QPainterPath();
    m_shape.moveTo(m_line.p1());
    m_shape.lineTo(m_line.p2());
    m_shape.addPolygon(m_head);
    m_shape.closeSubpath();
    m_boundingRect = m_shape.boundingRect();
}
