#pragma once

#include <QImage>
#include <QString>

// Reads capture files for display: the whole image, or a thumbnail whose longer side is at
// most a given number of pixels. Both turn the image as its orientation tag says. A null
// image when the file cannot be decoded. Any thread.
class CaptureImageReader final
{
public:
    static QImage image(const QString &path);
    static QImage thumbnail(const QString &path, qint64 maxPixelSize);
};
