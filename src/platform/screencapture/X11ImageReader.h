#pragma once

#include "platform/screencapture/ScreenCapture.h"

#include <QRect>

#include <optional>

// Reads the pixels of a window or pixmap from the X server on Qt's connection, through a
// memory segment shared with the server where it offers MIT-SHM, else through the socket.
// Images come as QImage::Format_ARGB32. Main thread only.
class X11ImageReader final
{
public:
    X11ImageReader();

    // The pixels of rect, which must lie inside the drawable. With opaque, the fourth byte
    // (undefined at depth 24) is set to 0xff.
    ScreenCapture::ImageResult read(quint32 drawable, const QRect &rect, bool opaque);

private:
    std::optional<QImage> readShared(quint32 drawable, const QRect &rect);

    bool m_hasShm = false;
    bool m_pixelsAre32BitWords = false;
};
