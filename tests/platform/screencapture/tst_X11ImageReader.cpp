// tessarine-test: display
// The pixel reader keeps one shared-memory segment from capture to capture: every image
// must still be the screen as the server has it, also after the screen changes size under
// the kept segment, and an idle reader must give the segment back.
#include "HelperWindows.h"
#include "TestSupport.h"

#include "platform/screencapture/X11ImageReader.h"

#include <QFile>
#include <QGuiApplication>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Resizes the screen the way a display settings tool does: a mode of that size on the one
// output, the output off, the new screen size, the output on again in the new mode.
bool resizeScreen(const QSize &size)
{
    xcb_connection_t *c = connection();
    auto *resources =
        xcb_randr_get_screen_resources_reply(c, xcb_randr_get_screen_resources(c, root()), nullptr);
    if (!resources || resources->num_crtcs < 1 || resources->num_outputs < 1) {
        std::free(resources);
        return false;
    }
    const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_crtcs(resources)[0];
    xcb_randr_output_t output = xcb_randr_get_screen_resources_outputs(resources)[0];
    const xcb_timestamp_t timestamp = resources->config_timestamp;
    // A mode of that size made by an earlier resize, or the server's own.
    xcb_randr_mode_t modeId = XCB_NONE;
    const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_modes(resources);
    for (int i = 0; i < xcb_randr_get_screen_resources_modes_length(resources); ++i) {
        if (modes[i].width == size.width() && modes[i].height == size.height())
            modeId = modes[i].id;
    }
    std::free(resources);

    if (modeId == XCB_NONE) {
        const QByteArray name =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "-test";
        xcb_randr_mode_info_t mode{};
        mode.width = uint16_t(size.width());
        mode.height = uint16_t(size.height());
        mode.htotal = mode.width;
        mode.vtotal = mode.height;
        mode.dot_clock = uint32_t(60 * size.width() * size.height());
        mode.name_len = uint16_t(name.size());
        auto *created = xcb_randr_create_mode_reply(
            c, xcb_randr_create_mode(c, root(), mode, uint32_t(name.size()), name.constData()),
            nullptr);
        if (!created)
            return false;
        modeId = created->mode;
        std::free(created);
        xcb_randr_add_output_mode(c, output, modeId);
    }

    const auto setCrtc = [&](xcb_randr_mode_t to, int outputs) {
        auto *done = xcb_randr_set_crtc_config_reply(
            c,
            xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, timestamp, 0, 0, to,
                                      XCB_RANDR_ROTATION_ROTATE_0, uint32_t(outputs), &output),
            nullptr);
        const bool ok = done && done->status == XCB_RANDR_SET_CONFIG_SUCCESS;
        std::free(done);
        return ok;
    };
    if (!setCrtc(XCB_NONE, 0))
        return false;
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_randr_set_screen_size_checked(
                                 c, root(), uint16_t(size.width()), uint16_t(size.height()),
                                 uint32_t(size.width() / 4), uint32_t(size.height() / 4)));
    std::free(error);
    return !error && setCrtc(modeId, 1);
}

// The same pixels read through the socket, the alpha byte set as a capture sets it.
QImage socketRead(const QSize &size)
{
    xcb_connection_t *c = connection();
    auto *image =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root(), 0, 0,
                                          uint16_t(size.width()), uint16_t(size.height()), ~0u),
                            nullptr);
    if (!image)
        return {};
    QImage result(size, QImage::Format_ARGB32);
    std::memcpy(result.bits(), xcb_get_image_data(image), size_t(result.sizeInBytes()));
    std::free(image);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return result;
}

// The System V segments this process made, as the kernel lists them: their sizes.
QList<qint64> ownSegmentSizes()
{
    QFile list(QStringLiteral("/proc/sysvipc/shm"));
    QList<qint64> sizes;
    if (!list.open(QIODevice::ReadOnly))
        return sizes;
    list.readLine(); // the column titles
    for (QByteArray line = list.readLine(); !line.isEmpty(); line = list.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // key shmid perms size cpid ...
        if (fields.size() > 4 && fields.at(4).toLongLong() == qint64(getpid()))
            sizes << fields.at(3).toLongLong();
    }
    return sizes;
}

qint64 bytesOf(const QSize &size)
{
    return qint64(size.width()) * size.height() * 4;
}

} // namespace

class tst_X11ImageReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void theKeptSegmentFollowsTheScreenSize();
    void anIdleReaderGivesTheSegmentBack();
    void aReadAnnouncedAheadFindsItsSegmentMade();

private:
    // A read of the whole screen at size, and the screen as the socket shows it before and
    // after; false while the screen still changes (a window manager redraws after a resize).
    bool readsTheScreenExactly(X11ImageReader &reader, const QSize &size);

    std::unique_ptr<HelperWindows> m_helper;
    QSize m_initialSize;
};

void tst_X11ImageReader::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    // Windows of different colours inside the smallest screen, so that a read with the
    // lines of another screen width would show them sheared.
    m_helper = std::make_unique<HelperWindows>(QList<HelperWindows::Window>{
        {QStringLiteral("Red Helper"), QColor(0xd0, 0x20, 0x20), QRect(60, 80, 310, 230)},
        {QStringLiteral("Blue Helper"), QColor(0x20, 0x40, 0xd0), QRect(520, 300, 250, 170)}});
    QVERIFY(m_helper->start());
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), root()), nullptr);
    QVERIFY(geometry);
    m_initialSize = QSize(geometry->width, geometry->height);
    std::free(geometry);
}

void tst_X11ImageReader::cleanupTestCase()
{
    if (m_initialSize.isValid())
        resizeScreen(m_initialSize);
    m_helper.reset();
}

bool tst_X11ImageReader::readsTheScreenExactly(X11ImageReader &reader, const QSize &size)
{
    const QImage before = socketRead(size);
    const Expected<QImage> read = reader.read(root(), QRect(QPoint(0, 0), size), true);
    const QImage after = socketRead(size);
    const QImage *image = read ? &read.value() : nullptr;
    if (!image || before.isNull() || before != after)
        return false;
    return image->size() == size && image->format() == QImage::Format_ARGB32 && *image == after;
}

void tst_X11ImageReader::theKeptSegmentFollowsTheScreenSize()
{
    const QSize small(1280, 720);
    const QSize odd(1001, 701);
    QVERIFY(resizeScreen(small));
    X11ImageReader reader;
    QTRY_VERIFY(readsTheScreenExactly(reader, small));
    QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(small)});

    // Larger than the segment: a new one replaces it.
    QVERIFY(resizeScreen(m_initialSize));
    QTRY_VERIFY(readsTheScreenExactly(reader, m_initialSize));
    QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});

    // Smaller, with lines of an odd length: the kept segment serves, and its earlier,
    // longer lines do not show.
    QVERIFY(resizeScreen(odd));
    QTRY_VERIFY(readsTheScreenExactly(reader, odd));
    QVERIFY(readsTheScreenExactly(reader, odd));
    QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});

    QVERIFY(resizeScreen(m_initialSize));
    QTRY_VERIFY(readsTheScreenExactly(reader, m_initialSize));
    QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});
}

void tst_X11ImageReader::anIdleReaderGivesTheSegmentBack()
{
    {
        // Long enough that a loaded machine's late timers don't end it early.
        X11ImageReader reader(std::chrono::milliseconds(1500));
        QTRY_VERIFY(readsTheScreenExactly(reader, m_initialSize));
        QCOMPARE(ownSegmentSizes().size(), 1);
        // Captures keep it: each one starts the idle time anew.
        QTest::qWait(800);
        QVERIFY(readsTheScreenExactly(reader, m_initialSize));
        QTest::qWait(800);
        QCOMPARE(ownSegmentSizes().size(), 1);
        QTRY_VERIFY(ownSegmentSizes().isEmpty());
        // And a capture after that makes a new one.
        QVERIFY(readsTheScreenExactly(reader, m_initialSize));
        QCOMPARE(ownSegmentSizes().size(), 1);
    }
    // Nor does a reader that is gone leave one behind.
    QTRY_VERIFY(ownSegmentSizes().isEmpty());
}

void tst_X11ImageReader::aReadAnnouncedAheadFindsItsSegmentMade()
{
    {
        X11ImageReader reader(std::chrono::milliseconds(1500));
        // Made while the capture waits, before any read; the read takes it and makes no
        // other, and its pixels are exact though the segment's pages were written first.
        reader.prepareFor(m_initialSize);
        QTRY_COMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});
        QTRY_VERIFY(readsTheScreenExactly(reader, m_initialSize));
        QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});

        // A smaller read is served by the kept segment.
        reader.prepareFor(QSize(640, 480));
        QVERIFY(readsTheScreenExactly(reader, m_initialSize));
        QCOMPARE(ownSegmentSizes(), QList<qint64>{bytesOf(m_initialSize)});

        // A capture announced and never made (cancelled) leaves nothing held once idle.
        QTRY_VERIFY(ownSegmentSizes().isEmpty());
        reader.prepareFor(m_initialSize);
        QTRY_COMPARE(ownSegmentSizes().size(), 1);
        QTRY_VERIFY(ownSegmentSizes().isEmpty());

        // Nor does a reader that goes while one is on its way.
        reader.prepareFor(m_initialSize);
    }
    QTRY_VERIFY(ownSegmentSizes().isEmpty());
}

QTEST_MAIN(tst_X11ImageReader)
#include "tst_X11ImageReader.moc"
