#pragma once

#include "platform/workspace/Workspace.h"

#include <optional>

// Names the application behind an X11 window as the desktop does: the Name of its desktop
// entry (matched by WM_CLASS), else its WM_CLASS class; its bundle identifier is the desktop
// entry id, else the WM_CLASS instance. Main thread only.
class X11Applications
{
public:
    // The application of a top-level client window; none when the window has neither a
    // WM_CLASS nor a _NET_WM_PID, or is gone.
    static std::optional<ApplicationInfo> applicationOfWindow(quint32 window);

    // The naming rule on its own, for a window's WM_CLASS pair and process.
    static ApplicationInfo fromWindowClass(const QString &instance, const QString &className,
                                           qint64 processId);

    // This process as its own windows name it (Qt sets WM_CLASS from the program name).
    static ApplicationInfo ownApplication();
};
