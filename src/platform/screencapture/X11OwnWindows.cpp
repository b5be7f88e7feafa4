#include "platform/screencapture/X11OwnWindows.h"

#include "platform/screens/X11Screens.h"
#include "platform/x11/XcbSupport.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/composite.h>
#include <xcb/xcb.h>

#include <cstring>

namespace {

using namespace xcb_support;

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    auto atom = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<xcb_window_t> windowList(xcb_connection_t *c, xcb_window_t root, xcb_atom_t property)
{
    QList<xcb_window_t> windows;
    auto list = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 65536), nullptr));
    if (!list || list->format != 32)
        return windows;
    const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i)
        windows << values[i];
    return windows;
}

// The child of the root that holds the window: the window manager's frame around it, or
// the window itself when nothing frames it. None when the window is embedded in another
// client's window (the tray icon in the tray): that one is not ours to take away.
xcb_window_t topLevelFrame(xcb_connection_t *c, xcb_window_t window,
                           const QList<xcb_window_t> &managed)
{
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return XCB_NONE;
    if (tree->parent == tree->root)
        return window;
    if (!managed.contains(window))
        return XCB_NONE;
    xcb_window_t frame = tree->parent;
    for (;;) {
        auto up = reply(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
        if (!up)
            return XCB_NONE;
        if (up->parent == up->root)
            return frame;
        frame = up->parent;
    }
}

} // namespace

X11OwnWindows::X11OwnWindows() = default;

X11OwnWindows::~X11OwnWindows()
{
    restore();
}

void X11OwnWindows::hide(const QRectF &region)
{
    xcb_connection_t *c = connection();
    if (!c || !m_hidden.isEmpty())
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QList<xcb_window_t> managed = windowList(c, root, internAtom(c, "_NET_CLIENT_LIST"));
    const xcb_atom_t opacityAtom = internAtom(c, "_NET_WM_WINDOW_OPACITY");
    const QRect nativeRegion = X11Screens::pointsToNative(region);

    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // A window Qt has never shown has nothing on the screen.
        if (!window->isVisible() || !window->handle())
            continue;
        const auto id = xcb_window_t(window->winId());
        // A minimised window, or one on another desktop, is not mapped: nothing to hide.
        auto attributes =
            reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const xcb_window_t frame = topLevelFrame(c, id, managed);
        if (frame == XCB_NONE)
            continue;
        auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
        if (!geometry)
            continue;
        const int border = geometry->border_width;
        const QRect frameRect(geometry->x, geometry->y, geometry->width + 2 * border,
                              geometry->height + 2 * border);
        if (!frameRect.intersects(nativeRegion))
            continue;

        Hidden hidden;
        hidden.frame = frame;
        // Once redirected by hand, the server keeps the frame's pixels off the screen and
        // repaints what lies beneath. A compositor redirects every window itself, and then
        // the server refuses: the compositor is asked to draw the frame transparent instead.
        const auto refused = reply(xcb_request_check(
            c, xcb_composite_redirect_window_checked(c, frame, XCB_COMPOSITE_REDIRECT_MANUAL)));
        hidden.redirected = !refused;
        if (!hidden.redirected && opacityAtom != XCB_ATOM_NONE) {
            auto previous = reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, frame, opacityAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            if (previous && previous->format == 32 &&
                xcb_get_property_value_length(previous.get()) == 4)
                hidden.opacity =
                    *static_cast<const quint32 *>(xcb_get_property_value(previous.get()));
            const quint32 transparent = 0;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, frame, opacityAtom, XCB_ATOM_CARDINAL, 32,
                                1, &transparent);
        }
        m_hidden << hidden;
    }
    xcb_flush(c);
}

void X11OwnWindows::restore()
{
    xcb_connection_t *c = connection();
    if (!c) {
        m_hidden.clear();
        return;
    }
    const xcb_atom_t opacityAtom =
        m_hidden.isEmpty() ? xcb_atom_t(XCB_ATOM_NONE) : internAtom(c, "_NET_WM_WINDOW_OPACITY");
    for (const Hidden &hidden : std::as_const(m_hidden)) {
        // Checked, so that a window closed meanwhile is no error on Qt's connection.
        xcb_void_cookie_t cookie;
        if (hidden.redirected)
            cookie = xcb_composite_unredirect_window_checked(c, hidden.frame,
                                                             XCB_COMPOSITE_REDIRECT_MANUAL);
        else if (hidden.opacity)
            cookie =
                xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, hidden.frame, opacityAtom,
                                            XCB_ATOM_CARDINAL, 32, 1, &*hidden.opacity);
        else
            cookie = xcb_delete_property_checked(c, hidden.frame, opacityAtom);
        std::free(xcb_request_check(c, cookie));
    }
    m_hidden.clear();
}
