/*
 * Declares a widget that paints itself on screen or into a rectangle of a painter handed in.
 */
#pragma once

#include "Application/Controller/ViewManager.h"

#include <QRectF>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;

class ColorScaleWidget : public QWidget
{
    Q_OBJECT

public:
    ColorScaleWidget(ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent = nullptr);

    /* The painter must not be null; its pen, brush and other state are restored on return. */
    void Render(QPainter* painter, const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ApplicationExtended_Interface* m_app = nullptr;
    ViewPropertiesType m_viewPropertiesType;
};
