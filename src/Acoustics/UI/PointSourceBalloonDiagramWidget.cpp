/*
 * Paints an empty diagram with a caption, in the screen colours taken at construction.
 */
#include "Acoustics/UI/PointSourceBalloonDiagramWidget.h"

#include <QPainter>

PointSourceBalloonDiagramWidget::PointSourceBalloonDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void PointSourceBalloonDiagramWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    m_loudspeaker = cabinet;
    // Only queues a paint event, so several calls in a row are merged into one repaint.
    update();
}

void PointSourceBalloonDiagramWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Attenuation balloon"), m_colors);
}
