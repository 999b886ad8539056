#pragma once

#include "../support/DiagramResults.h"
#include "../support/RenderChecker.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QSignalSpy>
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
// a 7-point face.
template <class Host>
QImage Print(Host& host, const QSize& size, int dpi)
{
    QImage page(size, QImage::Format_ARGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    {
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        host.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    return page;
}

// Waits until the diagram shows the result of its current state (see
// WaitForCurrentResult) and hasResult() holds for it.
template <class Diagram, class HasResult>
bool WaitForDiagramResult(const Diagram& diagram, HasResult hasResult, int timeoutMs = DiagramResultTimeoutMs)
{
    return WaitForCurrentResult(diagram, timeoutMs) && hasResult();
}

// Compares a diagram's picture with the control images of its name in the
// test's data/control folder (report in the build's render-report folder):
// a channel may differ by 24 (shading, antialiasing), and allowedShare of
// the pixels may differ more (glyphs of another font version). Empty on a
// match, else why.
inline QString CheckDiagram(const QImage& image, const QString& name, double allowedShare)
{
    const int allowedPixels = int(allowedShare * image.width() * image.height());
    return CheckControlImage(image, name, 24, allowedPixels);
}
} // namespace TestSupport
