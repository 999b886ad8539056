#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace TestSupport
{
// A picture's ink: how dark it is, summed (a white pixel none, a black one
// 1), and where its dark middle lies, in pixels.
struct Ink
{
    double amount = 0.0;
    QPointF middle;
};

// The picture with each pixel the mean of the 3 x 3 pixels around it (the
// edges repeated): a thin line one renderer puts on one row and another
// spreads over two holds the same ink around it.
inline QImage Softened(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage soft(source.size(), QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            int sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
            {
                const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(qBound(0, y + dy, h - 1)));
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const QRgb pixel = line[qBound(0, x + dx, w - 1)];
                    sum[0] += qRed(pixel);
                    sum[1] += qGreen(pixel);
                    sum[2] += qBlue(pixel);
                }
            }
            reinterpret_cast<QRgb*>(soft.scanLine(y))[x] = qRgb(sum[0] / 9, sum[1] / 9, sum[2] / 9);
        }
    }
    return soft;
}

// How many pixels of either picture (of one size) lie, in some colour
// channel, more than tolerance outside the range of the other picture's
// pixels within one pixel of theirs: an edge two renderers antialias
// differently, or a pixel apart, lies between the other's neighbours; a
// line, a dash or a letter that one lacks, or a grey line the other draws
// black, does not. difference shows those pixels red on a faded copy of a.
inline int UnlikePixels(const QImage& a, const QImage& b, int tolerance, QImage& difference)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    const int w = std::min(first.width(), second.width());
    const int h = std::min(first.height(), second.height());
    difference = QImage(w, h, QImage::Format_RGB32);
    const auto near = [&](const QImage& in, int x, int y, QRgb pixel) {
        int low[3] = {255, 255, 255};
        int high[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
        {
            if (y + dy < 0 || y + dy >= h)
                continue;
            const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(y + dy));
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (x + dx < 0 || x + dx >= w)
                    continue;
                const QRgb other = line[x + dx];
                const int channels[3] = {qRed(other), qGreen(other), qBlue(other)};
                for (int c = 0; c < 3; ++c)
                {
                    low[c] = std::min(low[c], channels[c]);
                    high[c] = std::max(high[c], channels[c]);
                }
            }
        }
        const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (int c = 0; c < 3; ++c)
            if (channels[c] < low[c] - tolerance || channels[c] > high[c] + tolerance)
                return false;
        return true;
    };
    int unlike = 0;
    for (int y = 0; y < h; ++y)
    {
        const QRgb* lineA = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const QRgb* lineB = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(difference.scanLine(y));
        for (int x = 0; x < w; ++x)
        {
            const bool differs = !near(second, x, y, lineA[x]) || !near(first, x, y, lineB[x]);
            unlike += differs ? 1 : 0;
            const int grey = 192 + qGray(lineA[x]) / 4;
            out[x] = differs ? qRgb(255, 0, 0) : qRgb(grey, grey, grey);
        }
    }
    return unlike;
}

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
