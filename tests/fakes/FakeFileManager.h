#pragma once

#include "platform/files/LinuxFileManager.h"

#include <QStringList>

#include <functional>

// The real file system, except that a test can make new files or moves to the Trash fail,
// as a full disk or a volume without a Trash would, or hold a new file's write where it
// starts. It records every move to the Trash.
class FakeFileManager final : public FileManager
{
public:
    bool exists(const QString &path) const override { return m_real.exists(path); }
    EntryKind entryKind(const QString &path) const override { return m_real.entryKind(path); }
    Expected<void> createDirectories(const QString &path) override
    {
        return m_real.createDirectories(path);
    }
    std::optional<qint64> fileSize(const QString &path) const override
    {
        return m_real.fileSize(path);
    }
    Expected<void> createFile(const QString &path, const QByteArray &data) override
    {
        if (beforeWrite)
            beforeWrite();
        if (failWrites)
            return PlatformError(QStringLiteral("No space left on device"));
        return m_real.createFile(path, data);
    }
    int removeAbandonedTemporaryFiles(const QString &folder) override
    {
        return m_real.removeAbandonedTemporaryFiles(folder);
    }
    Expected<void> removeFile(const QString &path) override { return m_real.removeFile(path); }
    Expected<void> moveToTrash(const QString &path) override
    {
        trashRequests << path;
        if (failTrash)
            return PlatformError(QStringLiteral("This volume has no Trash"));
        return m_real.moveToTrash(path);
    }

    bool failWrites = false;
    // Runs first in every createFile, on the thread that writes (set it before any write).
    std::function<void()> beforeWrite;
    bool failTrash = false;
    QStringList trashRequests;

private:
    LinuxFileManager m_real;
};
