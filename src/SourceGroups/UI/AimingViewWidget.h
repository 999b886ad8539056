#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class QPainter;

class AimingViewWidget : public QWidget
{
    Q_OBJECT

public:
    AimingViewWidget(ApplicationExtended_Interface* app, QWidget* parent);
    QSharedPointer<Loudspeaker> GetLoudspeaker() const;
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    void SetDiagramBackgroundColor(const QColor& color);
    void SetDiagramFrameColor(const QColor& color);
    void SetScaleColor(const QColor& color);
    void SetPrintMode(bool on);
    void SetShowGrid(bool show);
    void Update();
    void render(QPainter* painter, const QRectF& target);

signals:
    void rectChanged(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    QSharedPointer<MainArrayController> m_mainArray;
    bool m_printMode = false;
    bool m_showGrid = true;
};
