/*
 * Finds the tray icon's rectangle, asking the window system for an XEmbed icon and Qt for the
 * rest.
 */
#include "app/TrayIconGeometry.h"

#include "platform/windowing/Windowing.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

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

QRect trayIconGeometry(const QSystemTrayIcon &icon, Windowing &windowing)
{
    QWidget *widget = xembedIconWidget();
    // The window handle is null until the widget has a native window; Qt's answer serves then too.
    if (!widget || !widget->windowHandle())
        return icon.geometry();
    const std::optional<QPoint> position = windowing.screenPosition(*widget->windowHandle());
    return position ? QRect(*position, widget->size()) : QRect();
}
