#pragma once

#include "platform/files/FileManager.h"

// The local file system, with the freedesktop Trash (~/.local/share/Trash, or the
// .Trash-UID folder at the top of another volume).
class LinuxFileManager final : public FileManager
{
public:
    bool exists(const QString &path) const override;
    EntryKind entryKind(const QString &path) const override;
    Expected<void> createDirectories(const QString &path) override;
    std::optional<qint64> fileSize(const QString &path) const override;
    Expected<void> createFile(const QString &path, const QByteArray &data) override;
    Expected<void> removeFile(const QString &path) override;
    int removeAbandonedTemporaryFiles(const QString &folder) override;
    Expected<void> moveToTrash(const QString &path) override;
};
