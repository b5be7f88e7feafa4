#include "platform/screencapture/X11ImageReader.h"

#include "platform/screens/XcbSupport.h"

#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace xcb_support;

// The server fills its image with depth-24 pixels whose fourth byte is undefined.
void makeOpaque(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0, width = image.width(); x < width; ++x)
            line[x] |= 0xff000000u;
    }
}

} // namespace

X11ImageReader::X11ImageReader()
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    m_hasShm = reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)) != nullptr;
    // Our copy treats pixels as 32-bit little-endian words, as every server of this
    // century sends them at depth 24 and 32.
    const xcb_setup_t *setup = xcb_get_setup(c);
    bool depth24Is32Bits = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == 24 && it.data->bits_per_pixel == 32)
            depth24Is32Bits = true;
    }
    m_pixelsAre32BitWords = depth24Is32Bits && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

ScreenCapture::ImageResult X11ImageReader::read(quint32 drawable, const QRect &rect, bool opaque)
{
    xcb_connection_t *c = connection();
    if (!c)
        return ScreenCaptureError(QStringLiteral("No X11 display is connected."));
    if (!m_pixelsAre32BitWords)
        return ScreenCaptureError(QStringLiteral("The display's pixel format is not supported."));
    if (rect.isEmpty())
        return ScreenCaptureError(QStringLiteral("The area to capture is empty."));
    if (m_hasShm) {
        if (auto image = readShared(drawable, rect)) {
            if (opaque)
                makeOpaque(*image);
            return *image;
        }
    }
    auto *error = static_cast<xcb_generic_error_t *>(nullptr);
    auto image = reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(rect.x()), int16_t(rect.y()),
                      uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
        &error));
    if (!image) {
        const int code = error ? error->error_code : 0;
        std::free(error);
        return ScreenCaptureError(
            QStringLiteral("The X server refused to read the screen (error %1).").arg(code));
    }
    QImage result(rect.size(), QImage::Format_ARGB32);
    const auto *data = xcb_get_image_data(image.get());
    const qsizetype sourceLine = qsizetype(rect.width()) * 4;
    if (xcb_get_image_data_length(image.get()) < sourceLine * rect.height())
        return ScreenCaptureError(QStringLiteral("The X server sent a short image."));
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(result.scanLine(y), data + y * sourceLine, size_t(sourceLine));
    if (opaque)
        makeOpaque(result);
    return result;
}

// Lets the server write the pixels straight into a shared segment, which then becomes
// the image's own memory, so the pixels are never copied on our side.
std::optional<QImage> X11ImageReader::readShared(quint32 drawable, const QRect &rect)
{
    xcb_connection_t *c = connection();
    const size_t bytes = size_t(rect.width()) * size_t(rect.height()) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return std::nullopt;
    void *memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return std::nullopt;
    }
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    if (auto *attachError =
            xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0))) {
        // A server that cannot share memory with us (a remote one) refuses the attach;
        // read through the socket from then on.
        std::free(attachError);
        m_hasShm = false;
        shmctl(id, IPC_RMID, nullptr);
        shmdt(memory);
        return std::nullopt;
    }
    auto *error = static_cast<xcb_generic_error_t *>(nullptr);
    auto image = reply(xcb_shm_get_image_reply(
        c,
        xcb_shm_get_image(c, drawable, int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()),
                          uint16_t(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        &error));
    xcb_shm_detach(c, segment);
    // The segment goes away once the image lets go of it.
    shmctl(id, IPC_RMID, nullptr);
    if (!image) {
        // The plain read below fails the same way and reports it.
        std::free(error);
        shmdt(memory);
        return std::nullopt;
    }
    return QImage(
        static_cast<uchar *>(memory), rect.width(), rect.height(), rect.width() * 4,
        QImage::Format_ARGB32, [](void *shared) { shmdt(shared); }, memory);
}
