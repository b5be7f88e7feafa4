#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QUuid>

#include <list>
#include <optional>

// Decoded thumbnails by key, at most 250 of them and at most byteLimit of pixels; the
// least recently used ones go first. Nothing may rely on an entry staying. Main thread only.
class ThumbnailCache final
{
public:
    static constexpr int countLimit = 250;
    // 250 library cards would hold some 130 MB; a screen full of cards and the panel's
    // rows fit in this with room to scroll back.
    static constexpr qsizetype byteLimit = 16 * 1024 * 1024;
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
    void clear();
    qsizetype count() const { return m_entries.size(); }
    qsizetype byteCount() const { return m_bytes; }

private:
    struct Entry
    {
        QString key;
        QImage image;
    };
    using Entries = std::list<Entry>;

    void erase(Entries::iterator entry);

    // Most recently used first.
    Entries m_entries;
    QHash<QString, Entries::iterator> m_byKey;
    qsizetype m_bytes = 0;
};
