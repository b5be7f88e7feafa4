#pragma once

#include "platform/workspace/Workspace.h"

#include <QStringList>

// A workspace that records what it was asked to open and lets a test choose the
// frontmost application.
class FakeWorkspace final : public Workspace
{
    Q_OBJECT

public:
    using Workspace::Workspace;

    bool openFile(const QString &path) override { return record(openedFiles, path); }
    bool revealFile(const QString &path) override { return record(revealedFiles, path); }
    bool openFolder(const QString &path) override { return record(openedFolders, path); }
    bool openSettingsAddress(const QString &address) override
    {
        return record(openedSettingsAddresses, address);
    }
    std::optional<ApplicationInfo> frontmostApplication() const override { return frontmost; }

    // Makes application the frontmost one and announces it as the desktop would.
    void activate(const ApplicationInfo &application)
    {
        frontmost = application;
        emit applicationActivated(application);
    }

    QStringList openedFiles;
    QStringList revealedFiles;
    QStringList openedFolders;
    QStringList openedSettingsAddresses;
    std::optional<ApplicationInfo> frontmost;
    bool succeeds = true;

private:
    bool record(QStringList &list, const QString &value)
    {
        list << value;
        return succeeds;
    }
};
