#pragma once

#include "platform/windowing/Windowing.h"

// The window system as the X server and an EWMH window manager see it: nothing when the
// application does not run on X11.
class X11Windowing final : public Windowing
{
public:
    void showOnAllDesktops(QWindow &window) override;
    std::optional<QPoint> screenPosition(const QWindow &window) override;
};
