/*
 * Paints an empty diagram with a caption, on screen through paintEvent and through Render for a
 * painter from outside. Both read the same m_colors, so a colour set here shows in either picture.
 */
#include "Acoustics/UI/SubArrayTopViewWidget.h"

#include <QPainter>

SubArrayTopViewWidget::SubArrayTopViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void SubArrayTopViewWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    m_subArray = subArray;
    // The array is stored first, so the queued paint event finds the new one.
    update();
}

void SubArrayTopViewWidget::SetDiagramFrameColor(QColor const& color)
{
    m_colors.frame = color;
    update();
}

void SubArrayTopViewWidget::SetDiagramBackgroundColor(QColor const& color)
{
    m_colors.background = color;
    update();
}

void SubArrayTopViewWidget::SetScaleColor(QColor const& color)
{
    m_colors.text = color;
    update();
}

bool SubArrayTopViewWidget::GetAutoSize() const
{
    return m_autoSize;
}

void SubArrayTopViewWidget::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
}

void SubArrayTopViewWidget::SetPrintMode(bool on, QPainter* painter)
{
    Q_UNUSED(painter)
    m_printMode = on;
}

void SubArrayTopViewWidget::AdjustDiagramSize() {}

void SubArrayTopViewWidget::Update()
{
    update();
}

void SubArrayTopViewWidget::Render(QPainter* painter, QRectF const& rect)
{
    if (!painter)
        return;
    // The division is an integer one: 300 dpi gives a pen width of 2, while 96 dpi gives 0, the
    // same as a painter without a device.
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, rect, tr("SPL mapping"), m_colors, penWidth);
}

void SubArrayTopViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("SPL mapping"), m_colors);
}
