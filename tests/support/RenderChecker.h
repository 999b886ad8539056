#pragma once

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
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
//
// To make control images anew (after a change of a look, such as the night
// palette), delete their folders and run the tests once with the variable
// set, then look at every new picture before committing it (docs/testing.md, "Pictures"):
//   rm -r tests/*/data/control/*night* tests/application/controlimages/*night*
//   export TREVALO_UPDATE_CONTROL_IMAGES=1
//   xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir build -L gui --output-on-failure
// Draws the application's widgets in one font while it lives, DejaVu Sans
// (fonts-dejavu-core) at a pixel size, so that text in a control image does
// not depend on the desktop's font settings; restores the previous font.
class ControlImageFont
{
public:
    explicit ControlImageFont(int pixelSize = 12) : m_previous(QApplication::font())
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        QApplication::setFont(font);
    }
    ~ControlImageFont() { QApplication::setFont(m_previous); }
    ControlImageFont(const ControlImageFont&) = delete;
    ControlImageFont& operator=(const ControlImageFont&) = delete;

private:
    QFont m_previous;
};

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

#if defined(TREVALO_TEST_SOURCE_DIR) && defined(TREVALO_TEST_BINARY_DIR)
// The same with the test program's own folders: the control images in
// data/control beside its source, the report in render-report of its build
// folder.
inline QString CheckControlImage(const QImage& rendered, const QString& name, int channelTolerance, int allowedPixels)
{
    return CheckRendering(rendered, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
        QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, channelTolerance, allowedPixels);
}
#endif

} // namespace TestSupport
