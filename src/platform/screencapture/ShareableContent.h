#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// One display that can be captured. Sizes are in points (device-independent pixels).
struct ShareableDisplay
{
    quint32 displayID = 0;
    int width = 0;
    int height = 0;
};

// A running application that owns windows on the display.
struct ShareableApplication
{
    // The desktop entry id, else the WM_CLASS instance; empty when the window has neither.
    QString bundleIdentifier;
    QString applicationName;
    qint64 processId = 0;
};

// One top-level window. The frame is in global points, top-left origin, and includes the
// frame the window manager draws around it.
struct ShareableWindow
{
    // How the window is stacked: normalLayer for ordinary and dialog windows, another
    // value for the desktop, docks and panels, menus, tooltips and notifications.
    enum Layer : int {
        desktopLayer = -2147483623,
        normalLayer = 0,
        floatingLayer = 3,
        dockLayer = 20,
        notificationLayer = 23,
        popUpMenuLayer = 101,
        tooltipLayer = 500,
    };

    quint32 windowID = 0;
    QRectF frame;
    bool isOnScreen = false;
    int windowLayer = normalLayer;
    std::optional<QString> title;
    std::optional<ShareableApplication> owningApplication;
};

// Everything the service can capture at one moment. Windows are listed front to back.
struct ShareableContent
{
    QList<ShareableDisplay> displays;
    QList<ShareableWindow> windows;
    QList<ShareableApplication> applications;
};
