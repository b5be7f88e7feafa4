#pragma once

#include <QRect>

class QSystemTrayIcon;
class Windowing;

// Where the tray icon is on screen, in global coordinates. An XEmbed icon lives in a window
// that the tray reparented, which Qt still places at 0, 0, so its place is asked of the
// window system; a StatusNotifierItem tells no place at all. Invalid when the place is
// unknown.
QRect trayIconGeometry(const QSystemTrayIcon &icon, Windowing &windowing);
