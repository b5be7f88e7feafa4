#pragma once

#include <QList>
#include <QRectF>

#include <optional>

// This process's top-level windows, kept out of the server's image of the screen while a
// capture reads it. Only windows the image would show are touched: mapped now (neither
// minimised nor on another desktop) and overlapping the captured region.
//
// The window manager is never involved: a window is not unmapped but taken out of the
// screen's drawing (a manual Composite redirect of its frame, so the server no longer
// draws it and what lies beneath shows), or, when a compositor already redirects every
// window, made fully transparent for the compositor. Nothing is activated, mapped,
// unmapped or restacked, so the active window, map states, stacking and desktops stay as
// they were. Main thread only.
class X11OwnWindows
{
public:
    X11OwnWindows();
    ~X11OwnWindows();

    // Takes the windows of ours that show inside region (global points) off the screen.
    void hide(const QRectF &region);
    // Puts back what hide() took away.
    void restore();

private:
    struct Hidden
    {
        quint32 frame = 0;
        bool redirected = false;
        // _NET_WM_WINDOW_OPACITY of the frame before, when it had one.
        std::optional<quint32> opacity;
    };

    QList<Hidden> m_hidden;
};
