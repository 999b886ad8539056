#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <cmath>

namespace TestSupport
{
// A host's screen look: the widget with its diagram, as a user sees it.
inline QImage Grab(QWidget& host)
{
    QImage picture(host.size(), QImage::Format_ARGB32);
    picture.fill(host.palette().color(QPalette::Window));
    {
        QPainter painter(&picture);
        host.render(&painter);
    }
    return picture;
}

// A printout of the host into a page-like picture at the resolution, in
// the printouts' 7-point face.
template <class Host>
QImage Print(Host& host, const QSize& size, int dpi)
{
    QImage page(size, QImage::Format_ARGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    {
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("Arial"), 7));
        host.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    return page;
}
} // namespace TestSupport
