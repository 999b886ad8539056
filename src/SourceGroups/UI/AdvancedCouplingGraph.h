#pragma once

#include <QGraphicsWidget>

namespace kelvon
{
namespace Gui
{
namespace Graphics
{
class AdvancedCouplingGraph : public QGraphicsWidget
{
    Q_OBJECT

public:
    AdvancedCouplingGraph(double x1, double y1, double x2, double y2, QGraphicsItem* parent);
    void SetCplLow(float dB);
    void SetCplMid(float dB);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    float m_cplLow = 0.0f;
    float m_cplMid = 0.0f;
};
} // namespace Graphics
} // namespace Gui
} // namespace kelvon
