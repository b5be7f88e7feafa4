#include "model/ThumbnailCache.h"

#include <cmath>

QString ThumbnailCache::key(const QUuid &id, qint64 maxPixelSize)
{
    return id.toString(QUuid::WithoutBraces).toUpper() + u'_' + QString::number(maxPixelSize);
}

std::optional<qint64> ThumbnailCache::pixelSize(double requested)
{
    // 2^63 itself does not fit; every double below it does.
    if (!std::isfinite(requested) || requested <= 0 || requested >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(requested);
}

std::optional<QImage> ThumbnailCache::find(const QString &key)
{
    if (const QImage *image = m_cache.object(key))
        return *image;
    return std::nullopt;
}

void ThumbnailCache::insert(const QString &key, const QImage &image)
{
    m_cache.insert(key, new QImage(image));
}

void ThumbnailCache::remove(const QString &key)
{
    m_cache.remove(key);
}
