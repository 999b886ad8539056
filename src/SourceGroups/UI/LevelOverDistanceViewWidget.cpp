#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"

#include <QPainter>

LevelOverDistanceViewWidget::LevelOverDistanceViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void LevelOverDistanceViewWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    m_loudspeaker = cabinet;
    update();
}

void LevelOverDistanceViewWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    m_mainArray = mainArray;
    update();
}

void LevelOverDistanceViewWidget::SetFrequency(int curve, double frequency)
{
    if (curve >= 0 && curve < 2)
        m_frequencies[curve] = frequency;
    update();
}

void LevelOverDistanceViewWidget::RemoveDataset(int curve)
{
    if (curve >= 0 && curve < 2)
        m_frequencies[curve] = 0.0;
    update();
}

void LevelOverDistanceViewWidget::setDiagramBackgroundColor(const QColor& color)
{
    m_colors.background = color;
    update();
}

void LevelOverDistanceViewWidget::setDiagramFrameColor(const QColor& color)
{
    m_colors.frame = color;
    update();
}

void LevelOverDistanceViewWidget::setScaleColor(const QColor& color)
{
    m_colors.text = color;
    update();
}

void LevelOverDistanceViewWidget::setPrintMode(bool on)
{
    m_printMode = on;
}

void LevelOverDistanceViewWidget::setShowGrid(bool show)
{
    m_showGrid = show;
}

void LevelOverDistanceViewWidget::Update()
{
    update();
}

void LevelOverDistanceViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, target, tr("Direct sound level"), m_colors, penWidth);
}

void LevelOverDistanceViewWidget::OnBuddyRectChanged(const QRectF& rect)
{
    m_buddyRect = rect;
    update();
}

void LevelOverDistanceViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Direct sound level"), m_colors);
}
