/*
 * Converts between the server's native pixels and Qt's global points, and describes monitors,
 * screens and the compositor to the rest of the program. A screen's top-left corner has the same
 * coordinates in both systems and only distances from it are scaled, so each conversion first
 * picks a screen and then scales about its corner. Monitors come from RandR, and screens() matches
 * them to Qt's screens by name or by native geometry. No monitor data is kept between calls.
 */
#include "platform/screens/X11Screens.h"

#include "platform/x11/XcbSupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace xcb_support;

xcb_screen_t *defaultScreen(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

// Scales the size but not the corner: a screen of 1440 by 900 points at (1920, 0) with ratio 2
// covers 2880 by 1800 pixels from the same (1920, 0).
QRect nativeGeometryOf(const QScreen *screen)
{
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(logical.topLeft(), QSize(int(std::lround(logical.width() * ratio)),
                                          int(std::lround(logical.height() * ratio))));
}

// A point outside every screen falls to the primary one, so the result is null only when there are
// no screens.
const QScreen *screenAtNative(const QPoint &native)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (nativeGeometryOf(screen).contains(native))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

const QScreen *screenAtPoints(const QPointF &point)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // Tested with fractions: x = 1919.5 lies on a screen that ends at 1920, while rounding it
        // to a whole point first would put it outside.
        if (QRectF(screen->geometry()).contains(point))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

QList<X11Screens::Monitor> X11Screens::monitors()
{
    QList<Monitor> result;
    xcb_connection_t *c = connection();
    if (!c)
        return result;
    xcb_screen_t *screen = defaultScreen(c);
    // The 1 asks for active monitors only.
    Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen->root, 1), nullptr),
        &std::free);
    if (reply) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t *info = it.data;
            Monitor monitor;
            // RandR names a monitor by an atom. Its number serves as the display id, and its text,
            // fetched below, is what screens() compares with Qt's name.
            monitor.id = info->name;
            monitor.nativeGeometry = QRect(info->x, info->y, info->width, info->height);
            Reply<xcb_get_atom_name_reply_t> name(
                xcb_get_atom_name_reply(c, xcb_get_atom_name(c, info->name), nullptr), &std::free);
            if (name)
                monitor.name = QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                                   xcb_get_atom_name_name_length(name.get()));
            result << monitor;
        }
    }
    if (result.isEmpty()) {
        // A server without RandR 1.5 still has its one root screen.
        result << Monitor{0, QString(),
                          QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels)};
    }
    return result;
}

bool X11Screens::isCompositorRunning()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    static const QByteArray selection = QByteArrayLiteral("_NET_WM_CM_S0");
    // The 1 forbids creating the atom: if it does not exist, no compositor can have claimed the
    // selection.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, uint16_t(selection.size()), selection.constData()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr),
        &std::free);
    // A compositor owns this selection for as long as it runs, so having an owner is the test.
    return owner && owner->owner != XCB_NONE;
}

QList<ScreenDescription> X11Screens::screens() const
{
    const QList<Monitor> known = monitors();
    QList<ScreenDescription> result;
    const auto qtScreens = QGuiApplication::screens();
    for (QScreen *screen : qtScreens) {
        ScreenDescription description;
        description.frame = screen->geometry();
        description.backingScaleFactor = screen->devicePixelRatio();
        description.screen = screen;
        const QRect native = nativeGeometryOf(screen);
        for (const Monitor &monitor : known) {
            // Either match is enough, and the first monitor that fits wins. With none, the screen
            // is still listed, without a display id.
            if (monitor.name == screen->name() || monitor.nativeGeometry == native) {
                description.displayID = monitor.id;
                break;
            }
        }
        result << description;
    }
    return result;
}

std::optional<ScreenDescription> X11Screens::mainScreen() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QList<ScreenDescription> all = screens();
    for (const ScreenDescription &screen : all) {
        if (screen.screen == primary)
            return screen;
    }
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QPointF X11Screens::pointerLocation() const
{
    return QCursor::pos();
}

// The centre picks the screen, so a rectangle across two screens is scaled by one ratio. On a
// screen at (1920, 0) with ratio 2, (2120, 100) sized 400 by 300 becomes (2020, 50) sized 200 by
// 150.
QRectF X11Screens::nativeToPoints(const QRect &native)
{
    const QScreen *screen = screenAtNative(native.center());
    if (!screen)
        return native;
    const qreal ratio = screen->devicePixelRatio();
    const QPointF origin = screen->geometry().topLeft();
    return QRectF(origin + (QPointF(native.topLeft()) - origin) / ratio,
                  QSizeF(native.size()) / ratio);
}

// The inverse of nativeToPoints(), rounded to whole pixels. Position and size are rounded
// separately, so equal sizes stay equal wherever the rectangle lies.
QRect X11Screens::pointsToNative(const QRectF &points)
{
    const QScreen *screen = screenAtPoints(points.center());
    if (!screen)
        return points.toRect();
    const qreal ratio = screen->devicePixelRatio();
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = origin + (points.topLeft() - origin) * ratio;
    return QRect(
        QPoint(int(std::lround(topLeft.x())), int(std::lround(topLeft.y()))),
        QSize(int(std::lround(points.width() * ratio)), int(std::lround(points.height() * ratio))));
}

qreal X11Screens::devicePixelRatioAtNative(const QPoint &native)
{
    const QScreen *screen = screenAtNative(native);
    return screen ? screen->devicePixelRatio() : 1.0;
}
