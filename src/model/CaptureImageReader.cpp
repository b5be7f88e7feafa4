/*
 * Decodes image files with QImageReader and makes thumbnails by scaling the fully decoded image.
 */
#include "model/CaptureImageReader.h"

#include <QImageReader>

QImage CaptureImageReader::image(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage CaptureImageReader::thumbnail(const QString &path, qint64 maxPixelSize)
{
    const QImage full = image(path);
    if (full.isNull())
        return full;
    // Zero or a negative size counts as one pixel.
    const qint64 limit = qMax<qint64>(1, maxPixelSize);
    // Small images are returned as they are, never enlarged.
    if (full.width() <= limit && full.height() <= limit)
        return full;
    const int side = int(qMin<qint64>(limit, std::numeric_limits<int>::max()));
    // With a limit of 400, 4000 by 1000 pixels become 400 by 100.
    return full.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
