#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

namespace TestSupport
{

// The relative luminance of an sRGB colour (WCAG 2), 0 for black to 1 for
// white.
inline double RelativeLuminance(const QColor& color)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

// The contrast ratio of two colours (WCAG 2), from 1 (equal) to 21 (black
// on white).
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextContrast
{
    QColor background;
    QColor text;
    double ratio = 1.0;
    // Pixels of the area that differ from the background.
    int textPixels = 0;

    QString Describe() const
    {
        return QStringLiteral("text %1 on %2: %3 : 1 (%4 text pixels)")
            .arg(text.name(), background.name())
            .arg(ratio, 0, 'f', 2)
            .arg(textPixels);
    }
};

// The contrast of the text in an area of a rendering that holds text on one
// background and nothing else (no frame, no second background): the
// background is the area's most frequent colour, the text colour the pixel
// that contrasts most with it (the core of a glyph; its anti-aliased edges
// lie between the two). An area without text gives a ratio of 1.
inline TextContrast MeasureTextContrast(const QImage& rendering, const QRect& area)
{
    const QImage image = rendering.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(image.rect());
    TextContrast result;
    if (inside.isEmpty())
        return result;
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    {
        if (it.value() > most)
        {
            most = it.value();
            background = it.key();
        }
    }
    result.background = QColor(background);
    result.text = result.background;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    {
        if (it.key() == background)
            continue;
        result.textPixels += it.value();
        const double ratio = ContrastRatio(QColor(it.key()), result.background);
        if (ratio > result.ratio)
        {
            result.ratio = ratio;
            result.text = QColor(it.key());
        }
    }
    return result;
}

} // namespace TestSupport
