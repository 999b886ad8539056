#pragma once

#include "Application/Controller/ViewManager.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class ApplicationExtended_Interface;
class QPainter;
class QRectF;

// The vertical SPL colour legend beside a map: a fixed ruler from 144 dB
// down to 36 dB, the bands of the view's top-colour SPL and dB per
// division, and a marker at the highest SPL of the last calculation. The
// wheel moves the top-colour SPL. Every paint reads the view manager
// afresh; GUI thread only.
class ColorScaleWidget : public QWidget
{
    Q_OBJECT

public:
    // The ruler's ends (dB).
    static constexpr double TopOfScale = 144.0;
    static constexpr double BottomOfScale = 36.0;
    static constexpr double ScaleSpan = TopOfScale - BottomOfScale;
    static constexpr int LabelStep = 12;

    ColorScaleWidget(ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    // The highest calculated SPL of the view within the ruler (dB).
    double GetMarkerValue() const;
    // Draws the scale into rect of a page, in the painter's device units;
    // leaves the painter with the frame pen and no brush.
    void Render(QPainter* painter, const QRectF& rect);

    // The nine band colours of the SPL maps, top band first.
    static QList<QColor> SplColors();

    // Walks the bands down a ruler that ends at bottom: the first colour
    // runs from start for firstLength, every following one for
    // divisionLength, the band that reaches the bottom and the last colour
    // are cut at it. fill receives each colour with the band's top and
    // height (before any rounding).
    static void WalkBands(const QList<QColor>& colors, double start, double firstLength, double divisionLength,
        double bottom, const std::function<void(const QColor&, double top, double height)>& fill);

public slots:
    void OnViewPropertyChanged(ViewPropertiesType type);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QList<QColor> m_colors;
    ViewPropertiesType m_type = ViewPropertiesType::Plot3dTab;
    ViewManager* m_viewManager = nullptr;
};
