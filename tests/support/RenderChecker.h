#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace TestSupport
{

// Compares a rendering with the control images of its name: the folder
// <controlRoot>/<name>/ holds one or more accepted pictures (a font or a
// driver may draw a little differently), and the rendering matches when,
// against one of them, at most allowedPixels pixels differ by more than
// channelTolerance in a colour channel. On a mismatch the rendering and a
// difference picture (differing pixels red on a faded copy) are written to
// <reportRoot>/<name>_rendered.png and <name>_difference.png. With
// TREVALO_UPDATE_CONTROL_IMAGES set, a name without control images gets the
// rendering as its first one. Returns an empty text on a match, else why.
inline QString CheckRendering(const QImage& rendered, const QString& controlRoot, const QString& reportRoot,
    const QString& name, int channelTolerance, int allowedPixels)
{
    const QImage image = rendered.convertToFormat(QImage::Format_RGB32);
    QDir folder(controlRoot + QLatin1Char('/') + name);
    QStringList controls = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (controls.isEmpty() && qEnvironmentVariableIsSet("TREVALO_UPDATE_CONTROL_IMAGES"))
    {
        QDir().mkpath(folder.path());
        image.save(folder.filePath(QStringLiteral("accepted.png")));
        controls = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    }
    if (controls.isEmpty())
        return QStringLiteral("no control image in %1").arg(folder.path());

    int fewest = -1;
    QImage bestDifference;
    for (const QString& file : controls)
    {
        const QImage control = QImage(folder.filePath(file)).convertToFormat(QImage::Format_RGB32);
        if (control.size() != image.size())
            continue;
        QImage difference(image.size(), QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor a = image.pixelColor(x, y);
                const QColor b = control.pixelColor(x, y);
                const bool differs = std::abs(a.red() - b.red()) > channelTolerance
                    || std::abs(a.green() - b.green()) > channelTolerance
                    || std::abs(a.blue() - b.blue()) > channelTolerance;
                differing += differs ? 1 : 0;
                difference.setPixelColor(x, y, differs ? QColor(255, 0, 0) : QColor(a).lighter(170));
            }
        }
        if (differing <= allowedPixels)
            return QString();
        if (fewest < 0 || differing < fewest)
        {
            fewest = differing;
            bestDifference = difference;
        }
    }
    QDir().mkpath(reportRoot);
    image.save(reportRoot + QLatin1Char('/') + name + QStringLiteral("_rendered.png"));
    if (!bestDifference.isNull())
        bestDifference.save(reportRoot + QLatin1Char('/') + name + QStringLiteral("_difference.png"));
    if (fewest < 0)
        return QStringLiteral("no control image of %1 x %2 pixels for %3")
            .arg(image.width())
            .arg(image.height())
            .arg(name);
    return QStringLiteral("%1 pixels differ from the closest control image of %2 (%3 allowed); see %4")
        .arg(fewest)
        .arg(name)
        .arg(allowedPixels)
        .arg(reportRoot);
}

} // namespace TestSupport
