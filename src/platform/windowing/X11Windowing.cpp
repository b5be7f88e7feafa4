#include "platform/windowing/X11Windowing.h"

#include "platform/x11/XcbSupport.h"

#include <QWindow>

void X11Windowing::showOnAllDesktops(QWindow &window)
{
    xcb_connection_t *connection = xcb_support::connection();
    if (!connection)
        return;
    static constexpr char name[] = "_NET_WM_DESKTOP";
    const auto atom = xcb_support::reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
    if (!atom)
        return;
    // 0xFFFFFFFF: every desktop. Set before the window is mapped, the window manager reads
    // it when it takes the window in.
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        atom->atom, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
}

std::optional<QPoint> X11Windowing::screenPosition(const QWindow &window)
{
    xcb_connection_t *connection = xcb_support::connection();
    if (!connection || !window.handle())
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto reply = xcb_support::reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(window.winId()), root, 0, 0),
        nullptr));
    if (!reply)
        return std::nullopt;
    // X reports device pixels; Qt's global coordinates are device-independent.
    const qreal ratio = window.devicePixelRatio();
    return QPoint(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
}
