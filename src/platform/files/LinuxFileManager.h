#pragma once

#include "platform/files/FileManager.h"

// The local file system, with the freedesktop Trash (~/.local/share/Trash, or the
// .Trash-UID folder at the top of another volume).
class LinuxFileManager final : public FileManager
{
public:
    bool exists(const QString &path) const override;
    EntryKind entryKind(const QString &path) const override;
    std::optional<FileError> createDirectories(const QString &path) override;
    std::optional<qint64> fileSize(const QString &path) const override;
    std::optional<FileError> createFile(const QString &path, const QByteArray &data) override;
    std::optional<FileError> removeFile(const QString &path) override;
    int removeAbandonedTemporaryFiles(const QString &folder) override;
    std::optional<FileError> moveToTrash(const QString &path) override;
};
