#include "SourceGroups/UI/AdvancedCouplingGraph.h"

#include <QPainter>

namespace kelvon
{
namespace Gui
{
namespace Graphics
{
AdvancedCouplingGraph::AdvancedCouplingGraph(double x1, double y1, double x2, double y2, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    setGeometry(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

void AdvancedCouplingGraph::SetCplLow(float dB)
{
    if (qFuzzyCompare(dB + 1.0f, m_cplLow + 1.0f))
        return;
    m_cplLow = dB;
    update();
}

void AdvancedCouplingGraph::SetCplMid(float dB)
{
    if (qFuzzyCompare(dB + 1.0f, m_cplMid + 1.0f))
        return;
    m_cplMid = dB;
    update();
}

void AdvancedCouplingGraph::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF frame = rect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->fillRect(rect(), palette().color(QPalette::Window));
    painter->setPen(palette().color(QPalette::Text));
    painter->drawRect(frame);
    painter->drawText(frame.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, tr("Coupling"));
    painter->setPen(QColor(125, 125, 125));
    painter->drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
}
} // namespace Graphics
} // namespace Gui
} // namespace kelvon
