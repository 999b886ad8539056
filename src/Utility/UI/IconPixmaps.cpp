#include "Utility/UI/IconPixmaps.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmapCache>

namespace IconPixmaps
{
QPixmap Of(const QString& path, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("IconPixmaps:%1:%2:%3").arg(path).arg(size).arg(ratio, 0, 'g', 4);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QIcon(path).pixmap(size, size, QIcon::Normal, QIcon::Off);
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
} // namespace IconPixmaps
