#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <QUuid>

#include <optional>

// Decoded thumbnails by key, at most 250 of them; the oldest unused ones go first. Nothing
// may rely on an entry staying. Main thread only.
class ThumbnailCache final
{
public:
    static constexpr int countLimit = 250;
    // The library card's size, the one entry dropped when its capture is deleted.
    static constexpr qint64 cardSize = 480;

    // The capture's id in upper-case 8-4-4-4-12 form, "_", and the pixel size.
    static QString key(const QUuid &id, qint64 maxPixelSize);
    // The whole-pixel size a requested size stands for: none when it is not a finite,
    // positive number that fits in 64 bits.
    static std::optional<qint64> pixelSize(double requested);

    std::optional<QImage> find(const QString &key);
    void insert(const QString &key, const QImage &image);
    void remove(const QString &key);
    qsizetype count() const { return m_cache.count(); }

private:
    QCache<QString, QImage> m_cache{countLimit};
};
