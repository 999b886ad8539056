/*
 * Keeps rendered pixmaps in QPixmapCache, which may drop them, and shared icons in a store that
 * lasts as long as the application object.
 */
#include "Utility/UI/IconPixmaps.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPixmapCache>
#include <QPointer>

namespace
{
// The shared icons, held by the application object, so that they go
// before the toolkit does.
class IconStore : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};
} // namespace

namespace IconPixmaps
{
QPixmap Of(const QString& path, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The ratio is part of the key, so a pixmap rendered for ratio 1 is not given out at ratio 2.
    const QString key = QStringLiteral("IconPixmaps:%1:%2:%3").arg(path).arg(size).arg(ratio, 0, 'g', 4);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QIcon(path).pixmap(size, size, QIcon::Normal, QIcon::Off);
    // A null pixmap is not kept, so a file that failed is tried again at the next call.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon Icon(const QString& path)
{
    return Icon(path, QString());
}

QIcon Icon(const QString& path, const QString& disabledPath)
{
    const auto make = [&] {
        QIcon icon(path);
        if (!disabledPath.isEmpty())
        {
            icon.addFile(disabledPath, QSize(), QIcon::Disabled, QIcon::On);
            icon.addFile(disabledPath, QSize(), QIcon::Disabled, QIcon::Off);
        }
        return icon;
    };
    // Turns null when the application object deletes the store, so a later application gets a new
    // one; without an application the icon is made for this call alone.
    static QPointer<IconStore> store;
    if (!store && qApp)
        store = new IconStore(qApp);
    if (!store)
        return make();
    // A file name holds no line break.
    const QString key = disabledPath.isEmpty() ? path : path + QLatin1Char('\n') + disabledPath;
    auto found = store->icons.constFind(key);
    if (found == store->icons.constEnd())
        found = store->icons.insert(key, make());
    return *found;
}
} // namespace IconPixmaps
