#include "SourceGroups/UI/AimingViewWidget.h"

#include <QPainter>

AimingViewWidget::AimingViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

QSharedPointer<Loudspeaker> AimingViewWidget::GetLoudspeaker() const
{
    return m_loudspeaker;
}

void AimingViewWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    m_loudspeaker = cabinet;
    update();
}

void AimingViewWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    m_mainArray = mainArray;
    update();
}

void AimingViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_colors.background = color;
    update();
}

void AimingViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_colors.frame = color;
    update();
}

void AimingViewWidget::SetScaleColor(const QColor& color)
{
    m_colors.text = color;
    update();
}

void AimingViewWidget::SetPrintMode(bool on)
{
    m_printMode = on;
}

void AimingViewWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

void AimingViewWidget::Update()
{
    emit rectChanged(QRectF(QPointF(0.0, 0.0), QSizeF(size())));
    update();
}

void AimingViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, target, tr("Profile"), m_colors, penWidth);
}

void AimingViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Profile"), m_colors);
}
