#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;

class ArrayViewWidget : public QWidget
{
    Q_OBJECT

public:
    ArrayViewWidget(ApplicationExtended_Interface* app, QWidget* parent);
    void SetCompressedModeSetup(bool on);
    void Update();
    void SetDiagramBackgroundColor(const QColor& color);
    void SetDiagramFrameColor(const QColor& color);
    void SetScaleColor(const QColor& color);
    void SetPickpointColor(const QColor& color);
    void SetCenterOfGravityColor(const QColor& color);
    void SetSelectionColor(const QColor& color);
    void SetGrabLinkColor(const QColor& color);
    void SetShowGrid(bool show);
    void render(QPainter* painter, const QRectF& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    bool m_compressedModeSetup = false;
    QColor m_pickpointColor;
    QColor m_centerOfGravityColor;
    QColor m_selectionColor;
    QColor m_grabLinkColor;
    bool m_showGrid = true;
};
