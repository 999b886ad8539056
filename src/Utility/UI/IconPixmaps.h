#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pixmap of an icon file at a size, rendered once per file, size and
// device pixel ratio and then taken from Qt's pixmap cache: a table that
// shows the same few status icons in every row would otherwise read and
// render the SVG file again for each cell it paints or measures. GUI thread
// only, as the pixmap cache is.
namespace IconPixmaps
{
// As QIcon(path).pixmap(size, size) for the normal mode and off state.
QPixmap Of(const QString& path, int size);
// As QIcon(path), made once per file while the application lives and then
// shared: QIcon's constructor reads and parses an SVG file to check it, and
// the editors a table opens in every row (the mute buttons) would do that
// twice a row; the shared icon also renders each size once.
QIcon Icon(const QString& path);
// As Icon(path) with the picture of disabledPath for the disabled mode in
// both states, shared as well.
QIcon Icon(const QString& path, const QString& disabledPath);
} // namespace IconPixmaps
