#pragma once

#include "platform/workspace/Workspace.h"

// The freedesktop workspace: files open through xdg-open (QDesktopServices), the file
// manager reveals a file over D-Bus (org.freedesktop.FileManager1.ShowItems).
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
};
