#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// What our windows ask of the window system beyond what Qt offers. Main thread only.
class Windowing
{
public:
    virtual ~Windowing() = default;

    // Keeps the window on every virtual desktop; call before the window is first shown.
    virtual void showOnAllDesktops(QWindow &window) = 0;
    // Where the window's top-left corner really is on screen, in global device-independent
    // coordinates, also when another client (a tray, say) has reparented it and Qt still
    // thinks it is at 0, 0; none when the window system can't tell.
    virtual std::optional<QPoint> screenPosition(const QWindow &window) = 0;
};
