#pragma once

#include "platform/screencapture/ScreenCapture.h"

#include <QFuture>
#include <QImage>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// Reads the pixels of a window or pixmap from the X server on Qt's connection, through a
// memory segment shared with the server where it offers MIT-SHM, else through the socket.
// Images come as QImage::Format_ARGB32. Main thread only.
//
// A new segment costs more than the read itself (the server fills its pages, we fault
// ours in), so one segment is kept from capture to capture while it is large enough, and
// given back once no capture has used it for keepSegmentFor: an idle process holds none.
// So is a fresh image to copy the pixels into: its pages take as long to fault in as the
// copy itself, so after each capture the next one's image is made ready on a thread of
// its own, and let go of with the segment. A capture announced by prepareFor() finds both
// made on a thread of their own while it waits, when none was kept.
class X11ImageReader final
{
public:
    explicit X11ImageReader(std::chrono::milliseconds keepSegmentFor = std::chrono::minutes(1));
    ~X11ImageReader();

    // The pixels of rect, which must lie inside the drawable. With opaque, the fourth byte
    // (undefined at depth 24) is set to 0xff.
    Expected<QImage> read(quint32 drawable, const QRect &rect, bool opaque);

    // A read of about size pixels comes soon (a capture waits before it reads the screen):
    // a segment and an image for it are made ready on a thread of their own, unless kept
    // ones serve, so that the read does not wait for their pages on the calling thread.
    void prepareFor(const QSize &size);

private:
    class SharedSegment;
    struct MadeSegment;

    std::optional<QImage> readShared(quint32 drawable, const QRect &rect, bool opaque);
    SharedSegment *segmentFor(size_t bytes);
    void takePreparedSegment();
    void releaseSegment();
    QImage imageToFill(const QSize &size);
    void prepareSpareImage(const QSize &size);

    bool m_hasShm = false;
    bool m_pixelsAre32BitWords = false;
    std::unique_ptr<SharedSegment> m_segment;
    QFuture<std::shared_ptr<MadeSegment>> m_preparedSegment;
    QFuture<QImage> m_spareImage;
    QTimer m_releaseTimer;
};
