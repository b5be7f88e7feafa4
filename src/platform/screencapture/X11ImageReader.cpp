#include "platform/screencapture/X11ImageReader.h"

#include "platform/x11/XcbSupport.h"

#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace xcb_support;

// The pixels the server sent into an image of our own. At depth 24 the fourth byte is
// undefined; setting it while copying costs nothing over the copy itself.
// Fills image, of the source's size, with its pixels.
QImage copiedPixels(const uchar *source, QImage image, bool opaque)
{
    const QSize size = image.size();
    if (image.isNull())
        return image;
    const auto *from = reinterpret_cast<const quint32 *>(source);
    auto *to = reinterpret_cast<quint32 *>(image.bits());
    const qsizetype count = qsizetype(size.width()) * size.height();
    if (!opaque) {
        std::memcpy(to, from, size_t(count) * 4);
        return image;
    }
    for (qsizetype i = 0; i < count; ++i)
        to[i] = from[i] | 0xff000000u;
    return image;
}

} // namespace

// A System V segment attached both here and in the server. It is marked for removal as
// soon as both sides hold it, so that the kernel frees it even if this process dies.
class X11ImageReader::SharedSegment
{
public:
    // With touchPages, every page is written first, so that neither side faults it in
    // later: for a segment made ahead of a read on a thread of its own.
    static std::unique_ptr<SharedSegment> create(xcb_connection_t *c, size_t bytes, bool &refused,
                                                 bool touchPages = false)
    {
        refused = false;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0)
            return nullptr;
        void *memory = shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void *>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return nullptr;
        }
        if (touchPages)
            std::memset(memory, 0, bytes);
        const xcb_shm_seg_t segment = xcb_generate_id(c);
        xcb_generic_error_t *attachError =
            xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0));
        shmctl(id, IPC_RMID, nullptr);
        if (attachError) {
            // A server that cannot share memory with us (a remote one) refuses the attach.
            std::free(attachError);
            refused = true;
            shmdt(memory);
            return nullptr;
        }
        return std::unique_ptr<SharedSegment>(
            new SharedSegment(c, segment, static_cast<uchar *>(memory), bytes));
    }

    ~SharedSegment()
    {
        // At exit Qt's connection may be gone already; the server then lets go by itself.
        if (connection() == m_connection) {
            xcb_shm_detach(m_connection, m_segment);
            xcb_flush(m_connection);
        }
        shmdt(m_memory);
    }

    xcb_shm_seg_t id() const { return m_segment; }
    const uchar *memory() const { return m_memory; }
    size_t bytes() const { return m_bytes; }

private:
    SharedSegment(xcb_connection_t *c, xcb_shm_seg_t segment, uchar *memory, size_t bytes)
        : m_connection(c), m_segment(segment), m_memory(memory), m_bytes(bytes)
    {
    }

    xcb_connection_t *m_connection;
    xcb_shm_seg_t m_segment;
    uchar *m_memory;
    size_t m_bytes;
};

struct X11ImageReader::MadeSegment
{
    std::unique_ptr<SharedSegment> segment;
    bool refused = false;
};

X11ImageReader::X11ImageReader(std::chrono::milliseconds keepSegmentFor)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(keepSegmentFor);
    m_releaseTimer.callOnTimeout([this] { releaseSegment(); });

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

X11ImageReader::~X11ImageReader()
{
    releaseSegment();
}

void X11ImageReader::prepareFor(const QSize &size)
{
    xcb_connection_t *c = connection();
    if (!c || !m_hasShm || !m_pixelsAre32BitWords || size.isEmpty())
        return;
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    m_releaseTimer.start();
    if (!m_spareImage.isValid())
        prepareSpareImage(size);
    if ((m_segment && m_segment->bytes() >= bytes) || m_preparedSegment.isValid())
        return;
    // XCB serves requests from any thread; the segment is attached on the connection that
    // reads into it.
    m_preparedSegment = QtConcurrent::run([c, bytes] {
        auto made = std::make_shared<MadeSegment>();
        made->segment = SharedSegment::create(c, bytes, made->refused, true);
        return made;
    });
}

Expected<QImage> X11ImageReader::read(quint32 drawable, const QRect &rect, bool opaque)
{
    xcb_connection_t *c = connection();
    if (!c)
        return PlatformError(QStringLiteral("No X11 display is connected."));
    if (!m_pixelsAre32BitWords)
        return PlatformError(QStringLiteral("The display's pixel format is not supported."));
    if (rect.isEmpty())
        return PlatformError(QStringLiteral("The area to capture is empty."));
    if (m_hasShm) {
        if (auto image = readShared(drawable, rect, opaque))
            return *image;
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
        return PlatformError(
            QStringLiteral("The X server refused to read the screen (error %1).").arg(code));
    }
    const qsizetype sourceLine = qsizetype(rect.width()) * 4;
    if (xcb_get_image_data_length(image.get()) < sourceLine * rect.height())
        return PlatformError(QStringLiteral("The X server sent a short image."));
    return copiedPixels(xcb_get_image_data(image.get()), QImage(rect.size(), QImage::Format_ARGB32),
                        opaque);
}

// The server writes the pixels straight into the kept segment; they are copied out at
// once, since the next capture writes there again.
std::optional<QImage> X11ImageReader::readShared(quint32 drawable, const QRect &rect, bool opaque)
{
    xcb_connection_t *c = connection();
    SharedSegment *segment = segmentFor(size_t(rect.width()) * size_t(rect.height()) * 4);
    if (!segment)
        return std::nullopt;
    auto *error = static_cast<xcb_generic_error_t *>(nullptr);
    auto image = reply(
        xcb_shm_get_image_reply(c,
                                xcb_shm_get_image(c, drawable, int16_t(rect.x()), int16_t(rect.y()),
                                                  uint16_t(rect.width()), uint16_t(rect.height()),
                                                  ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id(), 0),
                                &error));
    m_releaseTimer.start();
    if (!image) {
        // The plain read after this fails the same way and reports it.
        std::free(error);
        return std::nullopt;
    }
    QImage copy = copiedPixels(segment->memory(), imageToFill(rect.size()), opaque);
    if (copy.isNull())
        return std::nullopt;
    prepareSpareImage(rect.size());
    return copy;
}

X11ImageReader::SharedSegment *X11ImageReader::segmentFor(size_t bytes)
{
    if (m_segment && m_segment->bytes() >= bytes)
        return m_segment.get();
    takePreparedSegment();
    if (m_segment && m_segment->bytes() >= bytes)
        return m_segment.get();
    if (!m_hasShm)
        return nullptr;
    m_segment.reset();
    bool refused = false;
    m_segment = SharedSegment::create(connection(), bytes, refused);
    if (refused)
        m_hasShm = false; // read through the socket from then on
    return m_segment.get();
}

// Waits for a segment on its way, made while the capture waited: a few milliseconds at
// most, which the read would otherwise spend making one itself.
void X11ImageReader::takePreparedSegment()
{
    if (!m_preparedSegment.isValid())
        return;
    m_preparedSegment.waitForFinished();
    const std::shared_ptr<MadeSegment> made = m_preparedSegment.result();
    m_preparedSegment = {};
    if (made->refused)
        m_hasShm = false; // read through the socket from then on
    if (made->segment)
        m_segment = std::move(made->segment);
}

void X11ImageReader::releaseSegment()
{
    m_releaseTimer.stop();
    takePreparedSegment();
    m_segment.reset();
    m_spareImage = {};
}

QImage X11ImageReader::imageToFill(const QSize &size)
{
    // Never waits: a spare still being made, or made for another size, is no use now.
    if (m_spareImage.isValid() && m_spareImage.isFinished()) {
        QImage spare = m_spareImage.result();
        m_spareImage = {};
        if (spare.size() == size)
            return spare;
    }
    return QImage(size, QImage::Format_ARGB32);
}

void X11ImageReader::prepareSpareImage(const QSize &size)
{
    m_spareImage = QtConcurrent::run([size] {
        QImage image(size, QImage::Format_ARGB32);
        // Writing every page now is what spares the next capture the faults.
        if (!image.isNull())
            std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
        return image;
    });
}
