/*
 * Lists what can be captured and reads the pixels of one display or window, over Qt's own XCB
 * connection. A listing reads native rectangles from the server and converts them to points; a
 * capture converts the chosen frame back to native pixels, reads them through one shared image
 * reader and scales the result to the requested size. The atoms are looked up once, at
 * construction, and serve every later property request. Own windows are hidden by a counter, so
 * hide and restore calls must come in pairs. Without a connection, listing and capturing return an
 * error.
 */
#include "platform/screencapture/X11ScreenCapture.h"

#include "platform/x11/XcbSupport.h"

#include "platform/screencapture/X11ImageReader.h"
#include "platform/screencapture/X11OwnWindows.h"

#include "platform/screens/X11Screens.h"
#include "platform/workspace/X11Applications.h"

#include <QGuiApplication>
#include <QPainter>

#include <xcb/composite.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace xcb_support;

// Copies the value, so the result outlives the reply. A null reply and one whose items are not 8
// bits wide both give an empty array, which callers read as "not set".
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
    // The length is in bytes and each item takes 4 on the wire: the 16 bytes of a frame-extents
    // property make 4 words.
    const int count = xcb_get_property_value_length(mutableProperty) / 4;
    for (int i = 0; i < count; ++i)
        words << values[i];
    return words;
}

// A text property as its type says: STRING is Latin-1, UTF8_STRING is UTF-8; anything else
// (COMPOUND_TEXT) is read in the locale's encoding, which its ASCII part shares.
QString textOf(const xcb_get_property_reply_t *property, xcb_atom_t utf8String)
{
    // The property must not be null: propertyBytes() would accept that, but the type is read from
    // it right after. The caller checks first.
    const QByteArray bytes = propertyBytes(property);
    if (property->type == XCB_ATOM_STRING)
        return QString::fromLatin1(bytes);
    if (property->type == utf8String)
        return QString::fromUtf8(bytes);
    return QString::fromLocal8Bit(bytes);
}

// A rectangle's pixels in an image of another size: the grabbed part at its offset, the
// rest transparent.
QImage placed(const QImage &part, const QPoint &offset, const QSize &size)
{
    QImage canvas(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so what the part does not cover has to be cleared.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Source mode copies the part's pixels, alpha included, instead of blending them with the
    // canvas. What reaches past the canvas is clipped.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, part);
    painter.end();
    return canvas;
}

// An image that already has the size passes through without resampling. Otherwise both sides are
// stretched independently: 200 by 100 asked for as 100 by 100 comes out squeezed.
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
    // Leaves c and screen null when there is no connection, so shareableContent() and
    // captureImage() test c before they use anything else here.
    Connection()
    {
        c = connection();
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
        // All requests are sent before the first reply is awaited, so the names share one wait
        // instead of costing one each. The 0 lets the server create a missing atom, so NONE in the
        // table means that the request itself failed.
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            auto atomReply = reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
            atoms[names[i]] = atomReply ? atomReply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }

        // Composite 0.2 is the version that introduced naming a window's pixmap, which
        // captureImage() uses.
        auto compositeVersion = reply(
            xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 2), nullptr));
        hasComposite = compositeVersion != nullptr;
    }

    // Gives NONE for a name that is not in the constructor's list: a new property has to be added
    // there first.
    xcb_atom_t atom(const char *name) const { return atoms.value(name, XCB_ATOM_NONE); }

    // Only sends the request; the caller collects the reply from the cookie. The length counts
    // 32-bit units, so the default of 1024 admits 4096 bytes. A property of another type than the
    // one asked for comes back without a value.
    xcb_get_property_cookie_t property(xcb_window_t window, const char *name, xcb_atom_t type,
                                       quint32 length = 1024) const
    {
        return xcb_get_property(c, 0, window, atom(name), type, 0, length);
    }

    // Borrowed from Qt: nothing here closes it. The screen below points into its setup data and is
    // valid only as long as it is.
    xcb_connection_t *c = nullptr;
    xcb_screen_t *screen = nullptr;
    xcb_window_t root = XCB_NONE;
    bool hasComposite = false;
    // Kept between captures, so that the size announced by prepareToCapture() reaches the reader
    // that captureImage() uses.
    X11ImageReader reader;

private:
    QHash<QByteArray, xcb_atom_t> atoms;
};

X11ScreenCapture::X11ScreenCapture()
    : m_connection(std::make_unique<Connection>()), m_ownWindows(std::make_unique<X11OwnWindows>())
{
}

// Defined here because the two owned classes are incomplete in the header. Members go in reverse
// order, so X11OwnWindows is destroyed first and brings back any window still hidden.
X11ScreenCapture::~X11ScreenCapture() = default;

Expected<ShareableContent> X11ScreenCapture::shareableContent(bool excludingDesktopWindows,
                                                              bool onScreenWindowsOnly)
{
    Connection &x = *m_connection;
    if (!x.c)
        return PlatformError(QStringLiteral("No X11 display is connected."));

    ShareableContent content;
    const QList<X11Screens::Monitor> monitors = X11Screens::monitors();
    for (const X11Screens::Monitor &monitor : monitors) {
        // Displays are listed in points: a monitor of 2880 by 1800 pixels at ratio 2 becomes 1440
        // by 900.
        const QRectF points = X11Screens::nativeToPoints(monitor.nativeGeometry);
        content.displays << ShareableDisplay{monitor.id, int(std::lround(points.width())),
                                             int(std::lround(points.height()))};
    }

    auto stacking = reply(xcb_get_property_reply(
        x.c, x.property(x.root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, 65536), nullptr));
    QList<quint32> clients = propertyWords(stacking.get());
    // Not every window manager publishes the stacking order. The plain client list names the
    // windows in the order they were first mapped, so after the reversal the newest comes first.
    if (clients.isEmpty()) {
        auto list = reply(xcb_get_property_reply(
            x.c, x.property(x.root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 65536), nullptr));
        clients = propertyWords(list.get());
    }
    // The window manager lists its clients bottom to top.
    std::reverse(clients.begin(), clients.end());

    // The cookies of one window. Entry i belongs to clients[i], so the loop that fills the list
    // must not skip a window.
    struct Requests
    {
        xcb_get_geometry_cookie_t geometry;
        // The geometry's own x and y are relative to the parent, often the window manager's frame,
        // so the place on the root is asked for separately.
        xcb_translate_coordinates_cookie_t position;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t extents, type, state, netName, name, wmClass, pid;
    };
    // Every request goes out before the first reply is read: one round trip for the list.
    QList<Requests> requests;
    requests.reserve(clients.size());
    for (const quint32 window : clients) {
        // The values follow the order of the members above. The property cookies share one type,
        // so a swapped pair would still compile.
        requests << Requests{
            xcb_get_geometry(x.c, window), xcb_translate_coordinates(x.c, window, x.root, 0, 0),
            xcb_get_window_attributes(x.c, window),
            x.property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4),
            x.property(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32),
            x.property(window, "_NET_WM_STATE", XCB_ATOM_ATOM, 32),
            x.property(window, "_NET_WM_NAME", x.atom("UTF8_STRING")),
            // WM_NAME is one of the atoms the protocol predefines: it is never interned.
            xcb_get_property(x.c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            xcb_get_property(x.c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            x.property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 1)};
    }

    // Maps a window type to the layer it is listed in. A window with none of these types keeps the
    // default layer of ShareableWindow.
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
        // Every reply is collected before any window is skipped, since an uncollected one would
        // stay queued in the connection.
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
        // Grows the client area by its decorations. A client of 800 by 600 at (102, 130) with
        // extents 2, 2, 30, 2 gives a frame of 804 by 632 at (100, 100). Missing extents count as
        // 0 and leave the client area as it is.
        const QRect native(position->dst_x - left, position->dst_y - top,
                           geometry->width + left + right, geometry->height + top + bottom);
        window.frame = X11Screens::nativeToPoints(native);

        const QList<quint32> states = propertyWords(state.get());
        // Both tests are needed: a window manager may keep a minimised window mapped and mark it
        // only by the hidden state.
        window.isOnScreen = attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                            !states.contains(x.atom("_NET_WM_STATE_HIDDEN"));
        const QList<quint32> types = propertyWords(type.get());
        bool typed = false;
        // A client names its types in order of preference, so the first one found in the table
        // decides: an unknown type followed by DIALOG gives the normal layer.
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
        // Skipping here, before the application is looked up, keeps an application out of the list
        // when none of its windows passes.
        if (onScreenWindowsOnly && !window.isOnScreen)
            continue;
        if (excludingDesktopWindows && window.windowLayer == ShareableWindow::desktopLayer)
            continue;

        // xterm and other old clients set only WM_NAME.
        const QByteArray utf8Title = propertyBytes(netName.get());
        // The UTF-8 title wins when both are set. The format test below also rules out an absent
        // WM_NAME, whose reply has format 0.
        if (!utf8Title.isEmpty())
            window.title = QString::fromUtf8(utf8Title);
        else if (name && name->format == 8)
            window.title = textOf(name.get(), x.atom("UTF8_STRING"));

        // WM_CLASS holds two strings, each ended by a null byte: "xterm\0XTerm\0" splits into the
        // instance "xterm", the class "XTerm" and an empty rest. A missing part reads as empty.
        const QList<QByteArray> classParts = propertyBytes(wmClass.get()).split('\0');
        const QList<quint32> pidWords = propertyWords(pid.get());
        const QString instance = QString::fromLocal8Bit(classParts.value(0));
        const QString className = QString::fromLocal8Bit(classParts.value(1));
        // One clue is enough to look the application up; with none, the window stays without an
        // owner. A missing process id is passed on as 0.
        if (!instance.isEmpty() || !className.isEmpty() || !pidWords.isEmpty()) {
            const ApplicationInfo info =
                X11Applications::fromWindowClass(instance, className, pidWords.value(0));
            ShareableApplication application{info.bundleIdentifier.value_or(QString()), info.name,
                                             info.processId};
            window.owningApplication = application;
            // An application counts as known only when process and identifier both match, so
            // several windows of one process with the same identifier add a single entry.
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

// Takes one of three routes: a display is cut from the root window, a window under a compositor is
// read from its own pixmap, and otherwise the window's frame is cut from the root.
Expected<QImage> X11ScreenCapture::captureImage(const ContentFilter &filter,
                                                const CaptureConfiguration &configuration)
{
    Connection &x = *m_connection;
    if (!x.c)
        return PlatformError(QStringLiteral("No X11 display is connected."));
    // Refused before any pixels are read, since scaling to an empty size would give a null image.
    if (configuration.size.isEmpty())
        return PlatformError(QStringLiteral("The image size is empty."));
    const QRect rootRect(0, 0, x.screen->width_in_pixels, x.screen->height_in_pixels);

    if (const ShareableDisplay *display = filter.targetDisplay()) {
        // Asked for again at each capture, so a display that has moved since the listing is read
        // at its present place.
        const QList<X11Screens::Monitor> monitors = X11Screens::monitors();
        const auto monitor =
            std::find_if(monitors.cbegin(), monitors.cend(),
                         [&](const X11Screens::Monitor &m) { return m.id == display->displayID; });
        if (monitor == monitors.cend())
            return PlatformError(QStringLiteral("The display is no longer connected."));
        const QRect displayRect = monitor->nativeGeometry;
        QRect source = displayRect;
        // The source rectangle is in points from the display's corner. On a display at native
        // (1920, 0) with ratio 2, (10, 20) sized 300 by 200 becomes (1940, 40) sized 600 by 400.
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
        Expected<QImage> grabbed = x.reader.read(x.root, source, true);
        if (grabbed)
            return sizedTo(std::move(grabbed).value(), configuration.size);
        return grabbed;
    }

    const ShareableWindow *window = filter.targetWindow();
    if (!window)
        return PlatformError(QStringLiteral("Nothing to capture."));

    // Both are needed: the extension provides the request, and the running compositor redirects
    // the windows, without which they have no pixmap to name.
    if (x.hasComposite && X11Screens::isCompositorRunning()) {
        // The frame the window manager wraps around the client is the child of the root;
        // its pixmap holds the window with its decorations, whatever covers it on screen.
        xcb_window_t frame = window->windowID;
        // Climbs from the client to the child of the root, ending at once for an unframed window.
        // NONE as the parent means the root itself was reached.
        for (;;) {
            auto tree = reply(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, frame), nullptr));
            if (!tree)
                return PlatformError(QStringLiteral("The window is gone."));
            if (tree->parent == x.root || tree->parent == XCB_NONE)
                break;
            frame = tree->parent;
        }
        const xcb_pixmap_t pixmap = xcb_generate_id(x.c);
        xcb_composite_name_window_pixmap(x.c, frame, pixmap);
        // Naming the pixmap sends no reply, so a failure shows here as a null geometry. The size
        // is the pixmap's, because the window may be resized after the naming.
        auto geometry = reply(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, pixmap), nullptr));
        Expected<QImage> grabbed =
            geometry ? x.reader.read(pixmap, QRect(0, 0, geometry->width, geometry->height),
                                     geometry->depth != 32)
                     : Expected<QImage>(
                           PlatformError(QStringLiteral("The window has no image of its own.")));
        // Released whether or not the read worked; otherwise each window capture would leave a
        // pixmap referenced on the server.
        xcb_free_pixmap(x.c, pixmap);
        if (grabbed) {
            QImage *image = &grabbed.value();
            // A window with an alpha channel keeps premultiplied pixels, as X11 does.
            if (geometry->depth == 32) {
                // The first call only relabels the pixels, the second divides the colours by
                // alpha: half-transparent white stored as 128, 128, 128 with alpha 128 becomes
                // 255, 255, 255 with alpha 128.
                image->reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
                *image = image->convertToFormat(QImage::Format_ARGB32);
            }
            // A window resized since the listing is cropped or padded at the right and bottom
            // instead of being stretched. A pixmap of 800 by 600 in a listed frame of 804 by 632
            // gets 4 transparent columns and 32 transparent rows.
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
        return PlatformError(QStringLiteral("The window is not on the screen."));
    // Reading the root takes whatever is drawn there, including other windows that cover this one.
    Expected<QImage> grabbed = x.reader.read(x.root, visible, true);
    if (grabbed) {
        QImage *image = &grabbed.value();
        // The part off the screen stays transparent, which keeps the window's proportions. A frame
        // of 400 by 300 at (-50, 100) is read from x = 0, 350 wide, and placed at offset (50, 0).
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

// Only the outermost call hides anything, so its region holds until the matching restore; nested
// calls just count.
void X11ScreenCapture::hideOwnWindows(const QRectF &region)
{
    if (m_hideDepth++ == 0)
        m_ownWindows->hide(region);
}

void X11ScreenCapture::prepareToCapture(const QRectF &region)
{
    // The image holds device pixels: at the largest ratio of any screen, never fewer.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Only the region's size matters here, not its place. Rounding up keeps a partly covered
    // pixel: 100.5 by 50 points at ratio 1.5 is 150.75 by 75, announced as 151 by 75.
    m_connection->reader.prepareFor(
        QSize(int(std::ceil(region.width() * ratio)), int(std::ceil(region.height() * ratio))));
}

void X11ScreenCapture::restoreOwnWindows()
{
    // A restore without a hide is ignored, so the depth never drops below zero. After two hides
    // the first restore only lowers it from 2 to 1, and the second brings the windows back.
    if (m_hideDepth == 0 || --m_hideDepth > 0)
        return;
    m_ownWindows->restore();
}
