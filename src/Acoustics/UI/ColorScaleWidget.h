#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;

class ColorScaleWidget : public QWidget
{
    Q_OBJECT

public:
    ColorScaleWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    void Render(QPainter* painter, const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    ViewPropertiesType m_type;
};
