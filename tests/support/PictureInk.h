#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

namespace TestSupport
{
// A picture's ink: how dark it is, summed (a white pixel none, a black one
// 1), and where its dark middle lies, in pixels.
struct Ink
{
    double amount = 0.0;
    QPointF middle;
};

inline Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const double dark = (255 - qGray(image.pixel(x, y))) / 255.0;
            ink.amount += dark;
            ink.middle += dark * QPointF(x + 0.5, y + 0.5);
        }
    }
    if (ink.amount > 0.0)
        ink.middle /= ink.amount;
    return ink;
}

// How a coarse picture of a page agrees with the page's picture scaled down
// to its size: the ink of each, where it lies, and their mean difference in
// grey levels (0 to 255) per pixel.
struct CoarseAgreement
{
    Ink coarse;
    Ink page;
    double meanDifference = 0.0;

    double InkRatio() const { return page.amount > 0.0 ? coarse.amount / page.amount : 0.0; }
    double MiddleDistance() const { return QLineF(coarse.middle, page.middle).length(); }
    QString Text() const
    {
        return QStringLiteral("ink %1 of %2, middle (%3, %4) of (%5, %6), mean difference %7")
            .arg(coarse.amount)
            .arg(page.amount)
            .arg(coarse.middle.x())
            .arg(coarse.middle.y())
            .arg(page.middle.x())
            .arg(page.middle.y())
            .arg(meanDifference);
    }
};

// The page's picture at the coarse picture's size, each pixel the darkest
// of the page's pixels it covers: a line of the thinnest width the page
// draws shows as the coarse picture's thinnest, one pixel.
inline QImage DarkestScaledDown(const QImage& full, const QSize& size)
{
    QImage darkest(size, QImage::Format_RGB32);
    darkest.fill(Qt::white);
    if (full.isNull() || size.isEmpty())
        return darkest;
    for (int y = 0; y < full.height(); ++y)
    {
        const int row = qMin(size.height() - 1, int(qint64(y) * size.height() / full.height()));
        for (int x = 0; x < full.width(); ++x)
        {
            const int column = qMin(size.width() - 1, int(qint64(x) * size.width() / full.width()));
            const QRgb pixel = full.pixel(x, y);
            if (qGray(pixel) < qGray(darkest.pixel(column, row)))
                darkest.setPixel(column, row, pixel);
        }
    }
    return darkest;
}

inline CoarseAgreement CompareCoarse(const QImage& coarse, const QImage& full)
{
    const QImage reference = full.scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CoarseAgreement agreement;
    agreement.coarse = InkOf(coarse);
    agreement.page = InkOf(reference);
    double difference = 0.0;
    for (int y = 0; y < coarse.height(); ++y)
    {
        for (int x = 0; x < coarse.width(); ++x)
            difference += qAbs(qGray(coarse.pixel(x, y)) - qGray(reference.pixel(x, y)));
    }
    if (!coarse.isNull())
        agreement.meanDifference = difference / (double(coarse.width()) * coarse.height());
    return agreement;
}
} // namespace TestSupport
