#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The desktop's clipboard. Main thread only.
class Pasteboard
{
public:
    virtual ~Pasteboard() = default;

    // Replaces the clipboard's contents with the image and, when pngData is not empty, the
    // same image as PNG bytes under "image/png".
    virtual void setImage(const QImage &image, const QByteArray &pngData) = 0;
    // Replaces the clipboard's contents with plain text.
    virtual void setText(const QString &text) = 0;
};
