#pragma once

#include "platform/workspace/Workspace.h"

class X11ActiveWindowWatcher;

// The freedesktop workspace: files open through xdg-open (QDesktopServices), the file
// manager reveals a file over D-Bus (org.freedesktop.FileManager1.ShowItems). The
// frontmost application is that of the X11 window the window manager calls active.
class LinuxWorkspace final : public Workspace
{
    Q_OBJECT

public:
    explicit LinuxWorkspace(QObject *parent = nullptr);

    bool openFile(const QString &path) override;
    bool revealFile(const QString &path) override;
    bool openFolder(const QString &path) override;
    bool openSettingsAddress(const QString &address) override;
    std::optional<ApplicationInfo> frontmostApplication() const override;

private:
    X11ActiveWindowWatcher *m_activeWindowWatcher = nullptr;
};
