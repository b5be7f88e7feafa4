#include "platform/screencapture/X11ScreenCapture.h"

#include "platform/screens/X11Screens.h"
#include "platform/workspace/X11Applications.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <xcb/composite.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

QByteArray propertyBytes(const xcb_get_property_reply_t *property)
{
    if (!property || property->format != 8)
        return {};
    return QByteArray(
        static_cast<const char *>(
            xcb_get_property_value(const_cast<xcb_get_property_reply_t *>(property))),
        xcb_get_property_value_length(const_cast<xcb_get_property_reply_t *>(property)));
}

QList<quint32> propertyWords(const xcb_get_property_reply_t *property)
{
    QList<quint32> words;
    if (!property || property->format != 32)
        return words;
    auto *mutableProperty = const_cast<xcb_get_property_reply_t *>(property);
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(mutableProperty));
    const int count = xcb_get_property_value_length(mutableProperty) / 4;
    for (int i = 0; i < count; ++i)
        words << values[i];
    return words;
}

// The server fills its image with depth-24 pixels whose fourth byte is undefined.
void makeOpaque(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0, width = image.width(); x < width; ++x)
            line[x] |= 0xff000000u;
    }
}

// A rectangle's pixels in an image of another size: the grabbed part at its offset, the
// rest transparent.
QImage placed(const QImage &part, const QPoint &offset, const QSize &size)
{
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, part);
    painter.end();
    return canvas;
}

QImage sizedTo(QImage image, const QSize &size)
{
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Qt's own XCB connection with the atoms and extensions the capture needs.
class X11ScreenCapture::Connection
{
public:
    Connection()
    {
        auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        root = screen->root;
        const char *names[] = {"_NET_CLIENT_LIST_STACKING",
                               "_NET_CLIENT_LIST",
                               "_NET_FRAME_EXTENTS",
                               "_NET_WM_NAME",
                               "UTF8_STRING",
                               "_NET_WM_PID",
                               "_NET_WM_STATE",
                               "_NET_WM_STATE_HIDDEN",
                               "_NET_WM_WINDOW_TYPE",
                               "_NET_WM_WINDOW_TYPE_DESKTOP",
                               "_NET_WM_WINDOW_TYPE_DOCK",
                               "_NET_WM_WINDOW_TYPE_TOOLBAR",
                               "_NET_WM_WINDOW_TYPE_MENU",
                               "_NET_WM_WINDOW_TYPE_UTILITY",
                               "_NET_WM_WINDOW_TYPE_SPLASH",
                               "_NET_WM_WINDOW_TYPE_DIALOG",
                               "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                               "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                               "_NET_WM_WINDOW_TYPE_TOOLTIP",
                               "_NET_WM_WINDOW_TYPE_NOTIFICATION",
                               "_NET_WM_WINDOW_TYPE_COMBO",
                               "_NET_WM_WINDOW_TYPE_DND",
                               "_NET_WM_WINDOW_TYPE_NORMAL"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            auto atomReply = reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
            atoms[names[i]] = atomReply ? atomReply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }

        auto shmVersion = reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
        hasShm = shmVersion != nullptr;
        auto compositeVersion = reply(
            xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 2), nullptr));
        hasComposite = compositeVersion != nullptr;

        // Our copy treats pixels as 32-bit little-endian words, as every server of this
        // century sends them at depth 24 and 32.
        const xcb_setup_t *setup = xcb_get_setup(c);
        bool depth24Is32Bits = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
            if (it.data->depth == 24 && it.data->bits_per_pixel == 32)
                depth24Is32Bits = true;
        }
        pixelsAre32BitWords =
            depth24Is32Bits && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    }

    xcb_atom_t atom(const char *name) const { return atoms.value(name, XCB_ATOM_NONE); }

    xcb_get_property_cookie_t property(xcb_window_t window, const char *name, xcb_atom_t type,
                                       quint32 length = 1024) const
    {
        return xcb_get_property(c, 0, window, atom(name), type, 0, length);
    }

    ScreenCapture::ImageResult grab(xcb_drawable_t drawable, const QRect &rect, bool opaque)
    {
        if (!pixelsAre32BitWords)
            return ScreenCaptureError(
                QStringLiteral("The display's pixel format is not supported."));
        if (rect.isEmpty())
            return ScreenCaptureError(QStringLiteral("The area to capture is empty."));
        if (hasShm) {
            if (auto image = grabShared(drawable, rect)) {
                if (opaque)
                    makeOpaque(*image);
                return *image;
            }
        }
        auto *error = static_cast<xcb_generic_error_t *>(nullptr);
        auto image = reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(rect.x()),
                          int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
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

    xcb_connection_t *c = nullptr;
    xcb_screen_t *screen = nullptr;
    xcb_window_t root = XCB_NONE;
    bool hasShm = false;
    bool hasComposite = false;
    bool pixelsAre32BitWords = false;

private:
    // Lets the server write the pixels straight into a shared segment, which then becomes
    // the image's own memory, so the pixels are never copied on our side.
    std::optional<QImage> grabShared(xcb_drawable_t drawable, const QRect &rect)
    {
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
            hasShm = false;
            shmctl(id, IPC_RMID, nullptr);
            shmdt(memory);
            return std::nullopt;
        }
        auto *error = static_cast<xcb_generic_error_t *>(nullptr);
        auto image = reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, drawable, int16_t(rect.x()), int16_t(rect.y()),
                              uint16_t(rect.width()), uint16_t(rect.height()), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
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

    QHash<QByteArray, xcb_atom_t> atoms;
};

X11ScreenCapture::X11ScreenCapture() : m_connection(std::make_unique<Connection>()) {}

X11ScreenCapture::~X11ScreenCapture() = default;

ScreenCapture::ContentResult X11ScreenCapture::shareableContent(bool excludingDesktopWindows,
                                                                bool onScreenWindowsOnly)
{
    Connection &x = *m_connection;
    if (!x.c)
        return ScreenCaptureError(QStringLiteral("No X11 display is connected."));

    ShareableContent content;
    const QList<X11Screens::Monitor> monitors = X11Screens::monitors();
    for (const X11Screens::Monitor &monitor : monitors) {
        const QRectF points = X11Screens::nativeToPoints(monitor.nativeGeometry);
        content.displays << ShareableDisplay{monitor.id, int(std::lround(points.width())),
                                             int(std::lround(points.height()))};
    }

    auto stacking = reply(xcb_get_property_reply(
        x.c, x.property(x.root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, 65536), nullptr));
    QList<quint32> clients = propertyWords(stacking.get());
    if (clients.isEmpty()) {
        auto list = reply(xcb_get_property_reply(
            x.c, x.property(x.root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 65536), nullptr));
        clients = propertyWords(list.get());
    }
    // The window manager lists its clients bottom to top.
    std::reverse(clients.begin(), clients.end());

    struct Requests
    {
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t extents, type, state, netName, name, wmClass, pid;
    };
    // Every request goes out before the first reply is read: one round trip for the list.
    QList<Requests> requests;
    requests.reserve(clients.size());
    for (const quint32 window : clients) {
        requests << Requests{
            xcb_get_geometry(x.c, window),
            xcb_translate_coordinates(x.c, window, x.root, 0, 0),
            xcb_get_window_attributes(x.c, window),
            x.property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4),
            x.property(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32),
            x.property(window, "_NET_WM_STATE", XCB_ATOM_ATOM, 32),
            x.property(window, "_NET_WM_NAME", x.atom("UTF8_STRING")),
            x.property(window, "WM_NAME", XCB_GET_PROPERTY_TYPE_ANY),
            xcb_get_property(x.c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            x.property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 1)};
    }

    static const QList<QPair<const char *, int>> layers = {
        {"_NET_WM_WINDOW_TYPE_DESKTOP", ShareableWindow::desktopLayer},
        {"_NET_WM_WINDOW_TYPE_DOCK", ShareableWindow::dockLayer},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", ShareableWindow::floatingLayer},
        {"_NET_WM_WINDOW_TYPE_MENU", ShareableWindow::floatingLayer},
        {"_NET_WM_WINDOW_TYPE_UTILITY", ShareableWindow::floatingLayer},
        {"_NET_WM_WINDOW_TYPE_SPLASH", ShareableWindow::floatingLayer},
        {"_NET_WM_WINDOW_TYPE_DIALOG", ShareableWindow::normalLayer},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", ShareableWindow::popUpMenuLayer},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", ShareableWindow::popUpMenuLayer},
        {"_NET_WM_WINDOW_TYPE_COMBO", ShareableWindow::popUpMenuLayer},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", ShareableWindow::tooltipLayer},
        {"_NET_WM_WINDOW_TYPE_DND", ShareableWindow::tooltipLayer},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", ShareableWindow::notificationLayer},
        {"_NET_WM_WINDOW_TYPE_NORMAL", ShareableWindow::normalLayer}};

    for (qsizetype i = 0; i < clients.size(); ++i) {
        const Requests &r = requests.at(i);
        auto geometry = reply(xcb_get_geometry_reply(x.c, r.geometry, nullptr));
        auto position = reply(xcb_translate_coordinates_reply(x.c, r.position, nullptr));
        auto attributes = reply(xcb_get_window_attributes_reply(x.c, r.attributes, nullptr));
        auto extents = reply(xcb_get_property_reply(x.c, r.extents, nullptr));
        auto type = reply(xcb_get_property_reply(x.c, r.type, nullptr));
        auto state = reply(xcb_get_property_reply(x.c, r.state, nullptr));
        auto netName = reply(xcb_get_property_reply(x.c, r.netName, nullptr));
        auto name = reply(xcb_get_property_reply(x.c, r.name, nullptr));
        auto wmClass = reply(xcb_get_property_reply(x.c, r.wmClass, nullptr));
        auto pid = reply(xcb_get_property_reply(x.c, r.pid, nullptr));
        if (!geometry || !position || !attributes)
            continue; // gone since the list was read

        ShareableWindow window;
        window.windowID = clients.at(i);
        const QList<quint32> frame = propertyWords(extents.get()); // left, right, top, bottom
        const int left = int(frame.value(0)), right = int(frame.value(1));
        const int top = int(frame.value(2)), bottom = int(frame.value(3));
        const QRect native(position->dst_x - left, position->dst_y - top,
                           geometry->width + left + right, geometry->height + top + bottom);
        window.frame = X11Screens::nativeToPoints(native);

        const QList<quint32> states = propertyWords(state.get());
        window.isOnScreen = attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                            !states.contains(x.atom("_NET_WM_STATE_HIDDEN"));
        const QList<quint32> types = propertyWords(type.get());
        bool typed = false;
        for (const quint32 typeAtom : types) {
            for (const auto &[typeName, layer] : layers) {
                if (typeAtom == x.atom(typeName)) {
                    window.windowLayer = layer;
                    typed = true;
                    break;
                }
            }
            if (typed)
                break;
        }
        if (onScreenWindowsOnly && !window.isOnScreen)
            continue;
        if (excludingDesktopWindows && window.windowLayer == ShareableWindow::desktopLayer)
            continue;

        // xterm and other old clients set only WM_NAME.
        const QByteArray utf8Title = propertyBytes(netName.get());
        if (!utf8Title.isEmpty())
            window.title = QString::fromUtf8(utf8Title);
        else if (name && name->format == 8)
            window.title = QString::fromLocal8Bit(propertyBytes(name.get()));

        const QList<QByteArray> classParts = propertyBytes(wmClass.get()).split('\0');
        const QList<quint32> pidWords = propertyWords(pid.get());
        const QString instance = QString::fromLocal8Bit(classParts.value(0));
        const QString className = QString::fromLocal8Bit(classParts.value(1));
        if (!instance.isEmpty() || !className.isEmpty() || !pidWords.isEmpty()) {
            const ApplicationInfo info =
                X11Applications::fromWindowClass(instance, className, pidWords.value(0));
            ShareableApplication application{info.bundleIdentifier.value_or(QString()), info.name,
                                             info.processId};
            window.owningApplication = application;
            const bool listed =
                std::any_of(content.applications.cbegin(), content.applications.cend(),
                            [&](const ShareableApplication &known) {
                                return known.processId == application.processId &&
                                       known.bundleIdentifier == application.bundleIdentifier;
                            });
            if (!listed)
                content.applications << application;
        }
        content.windows << window;
    }
    return content;
}

ScreenCapture::ImageResult X11ScreenCapture::captureImage(const ContentFilter &filter,
                                                          const CaptureConfiguration &configuration)
{
    Connection &x = *m_connection;
    if (!x.c)
        return ScreenCaptureError(QStringLiteral("No X11 display is connected."));
    if (configuration.size.isEmpty())
        return ScreenCaptureError(QStringLiteral("The image size is empty."));
    const QRect rootRect(0, 0, x.screen->width_in_pixels, x.screen->height_in_pixels);

    if (const ShareableDisplay *display = filter.targetDisplay()) {
        const QList<X11Screens::Monitor> monitors = X11Screens::monitors();
        const auto monitor =
            std::find_if(monitors.cbegin(), monitors.cend(),
                         [&](const X11Screens::Monitor &m) { return m.id == display->displayID; });
        if (monitor == monitors.cend())
            return ScreenCaptureError(QStringLiteral("The display is no longer connected."));
        const QRect displayRect = monitor->nativeGeometry;
        QRect source = displayRect;
        if (configuration.sourceRect) {
            const qreal ratio = X11Screens::devicePixelRatioAtNative(displayRect.center());
            const QRectF r = *configuration.sourceRect;
            source =
                QRect(displayRect.x() + int(std::lround(r.x() * ratio)),
                      displayRect.y() + int(std::lround(r.y() * ratio)),
                      int(std::lround(r.width() * ratio)), int(std::lround(r.height() * ratio)));
        }
        // The server refuses a rectangle that reaches past the root window.
        source &= displayRect & rootRect;
        ImageResult grabbed = x.grab(x.root, source, true);
        if (auto *image = std::get_if<QImage>(&grabbed))
            return sizedTo(std::move(*image), configuration.size);
        return grabbed;
    }

    const ShareableWindow *window = filter.targetWindow();
    if (!window)
        return ScreenCaptureError(QStringLiteral("Nothing to capture."));

    if (x.hasComposite && X11Screens::isCompositorRunning()) {
        // The frame the window manager wraps around the client is the child of the root;
        // its pixmap holds the window with its decorations, whatever covers it on screen.
        xcb_window_t frame = window->windowID;
        for (;;) {
            auto tree = reply(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, frame), nullptr));
            if (!tree)
                return ScreenCaptureError(QStringLiteral("The window is gone."));
            if (tree->parent == x.root || tree->parent == XCB_NONE)
                break;
            frame = tree->parent;
        }
        const xcb_pixmap_t pixmap = xcb_generate_id(x.c);
        xcb_composite_name_window_pixmap(x.c, frame, pixmap);
        auto geometry = reply(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, pixmap), nullptr));
        ImageResult grabbed = geometry
                                  ? x.grab(pixmap, QRect(0, 0, geometry->width, geometry->height),
                                           geometry->depth != 32)
                                  : ImageResult(ScreenCaptureError(
                                        QStringLiteral("The window has no image of its own.")));
        xcb_free_pixmap(x.c, pixmap);
        if (auto *image = std::get_if<QImage>(&grabbed)) {
            const QSize listed = X11Screens::pointsToNative(window->frame).size();
            QImage framed =
                image->size() == listed ? std::move(*image) : placed(*image, QPoint(0, 0), listed);
            return sizedTo(std::move(framed), configuration.size);
        }
        return grabbed;
    }

    // Without a compositor a window has no image of its own: take its frame from the screen.
    const QRect frameRect = X11Screens::pointsToNative(window->frame);
    const QRect visible = frameRect & rootRect;
    if (visible.isEmpty())
        return ScreenCaptureError(QStringLiteral("The window is not on the screen."));
    ImageResult grabbed = x.grab(x.root, visible, true);
    if (auto *image = std::get_if<QImage>(&grabbed)) {
        QImage framed =
            visible == frameRect
                ? std::move(*image)
                : placed(*image, visible.topLeft() - frameRect.topLeft(), frameRect.size());
        return sizedTo(std::move(framed), configuration.size);
    }
    return grabbed;
}

std::optional<QString> X11ScreenCapture::ownBundleIdentifier() const
{
    return X11Applications::ownApplication().bundleIdentifier;
}

void X11ScreenCapture::hideOwnWindows()
{
    if (m_hideDepth++ > 0)
        return;
    // Widgets hide through their widget, so that the widget and its window agree.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets) {
            // The tray icon lives inside the tray, not on the screen of its own.
            if (!widget->isVisible() || widget->inherits("QSystemTrayIconSys"))
                continue;
            widget->hide();
            m_hiddenWidgets << widget;
        }
    }
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isVisible() || window->inherits("QWidgetWindow"))
            continue;
        window->hide();
        m_hiddenWindows << window;
    }
    if (m_connection->c)
        xcb_flush(m_connection->c);
}

void X11ScreenCapture::restoreOwnWindows()
{
    if (m_hideDepth == 0 || --m_hideDepth > 0)
        return;
    for (const QPointer<QWidget> &widget : std::as_const(m_hiddenWidgets)) {
        if (widget)
            widget->show();
    }
    for (const QPointer<QWindow> &window : std::as_const(m_hiddenWindows)) {
        if (window)
            window->show();
    }
    m_hiddenWidgets.clear();
    m_hiddenWindows.clear();
}
