#include "app/TrayIconGeometry.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Qt's XEmbed tray icon is a widget of this name, one per visible icon.
QWidget *xembedIconWidget()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets)
        if (widget->objectName() == QLatin1String("QSystemTrayIconSys") && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

QRect trayIconGeometry(const QSystemTrayIcon &icon)
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWidget *widget = x11 ? xembedIconWidget() : nullptr;
    if (!widget || !widget->windowHandle())
        return icon.geometry();
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t window = xcb_window_t(widget->winId());
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
        &std::free);
    if (!reply)
        return {};
    // X reports device pixels; Qt's global coordinates are device-independent.
    const qreal ratio = widget->devicePixelRatioF();
    return QRect(QPoint(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio)),
                 widget->size());
}
