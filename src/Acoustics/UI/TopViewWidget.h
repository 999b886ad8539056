/*
 * Declares a widget whose diagram colours are set from outside and which draws either in its own
 * paint event or, through render, into a target rectangle of another painter.
 */
#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;

class TopViewWidget : public QWidget
{
    Q_OBJECT

public:
    TopViewWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent);
    void SetGeometry(const QRect& rect);
    void SetDiagramBackgroundColor(const QColor& color);
    void SetDiagramFrameColor(const QColor& color);
    void SetScaleColor(const QColor& color);
    void SetPrintMode(bool on, QPainter* painter);
    void SetShowGrid(bool show);
    void Update();
    void render(QPainter* painter, const QRectF& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /* Starts as the screen colours; each of the three colour setters replaces one entry and leaves
       the others. */
    EmptyDiagramPainter::Colors m_colors;
    ViewPropertiesType m_type;
    bool m_printMode = false;
    bool m_showGrid = true;
};
