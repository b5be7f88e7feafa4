/*
 * Keeps a recency list that owns the images and a hash from key to list position, changed together
 * so that both hold the same keys. A hit moves its entry to the front, and insertion evicts from
 * the back until the count and byte limits hold.
 */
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
    // The cast drops the fraction: 480.9 gives 480.
    return qint64(requested);
}

std::optional<QImage> ThumbnailCache::find(const QString &key)
{
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.cend())
        return std::nullopt;
    // Splicing relinks the node without copying it, so the iterator stored in the hash stays
    // valid.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return m_entries.front().image;
}

void ThumbnailCache::insert(const QString &key, const QImage &image)
{
    // Replacing a key first takes the old image's bytes off the total; an oversized replacement
    // still drops the old entry.
    remove(key);
    // An image larger than the whole budget is not kept, and evicts nothing.
    if (image.sizeInBytes() > byteLimit)
        return;
    m_entries.push_front({key, image});
    m_byKey.insert(key, m_entries.begin());
    m_bytes += image.sizeInBytes();
    while (m_entries.size() > std::size_t(countLimit) || m_bytes > byteLimit)
        erase(std::prev(m_entries.end()));
}

void ThumbnailCache::remove(const QString &key)
{
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.cend())
        erase(*found);
}

void ThumbnailCache::clear()
{
    m_entries.clear();
    m_byKey.clear();
    m_bytes = 0;
}

void ThumbnailCache::erase(Entries::iterator entry)
{
    // The size and key are read from the node, so it must be freed last.
    m_bytes -= entry->image.sizeInBytes();
    m_byKey.remove(entry->key);
    m_entries.erase(entry);
}
