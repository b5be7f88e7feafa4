#pragma once

#include "platform/workspace/Workspace.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <optional>

// Follows _NET_ACTIVE_WINDOW on the root window, which the window manager sets whenever
// another window becomes the active one. Main thread only; does nothing off X11.
class X11ActiveWindowWatcher final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit X11ActiveWindowWatcher(QObject *parent = nullptr);
    ~X11ActiveWindowWatcher() override;

    // The application of the window that is active now; none when no window is.
    std::optional<ApplicationInfo> activeApplication() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The active window now belongs to another application than before.
    void applicationActivated(const ApplicationInfo &application);

private:
    quint32 activeWindow() const;
    void activeWindowChanged();

    quint32 m_root = 0;
    quint32 m_activeWindowAtom = 0;
    std::optional<ApplicationInfo> m_lastApplication;
};
