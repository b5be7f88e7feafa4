#pragma once

#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The file system as the capture library uses it: existence tests, folders, sizes, new
// files that never replace anything, and the user's Trash. Main thread only, but for
// exists, fileSize and createFile, which a capture's writer calls from a thread of its own.
class FileManager
{
public:
    virtual ~FileManager() = default;

    // What is at a path itself: a symbolic link is reported as one, never followed.
    enum class EntryKind { none, regularFile, symbolicLink, folder, other };

    // True when anything (a file, a folder) exists at path.
    virtual bool exists(const QString &path) const = 0;
    virtual EntryKind entryKind(const QString &path) const = 0;
    // Creates the folder and any missing folders above it.
    virtual Expected<void> createDirectories(const QString &path) = 0;
    // The size in bytes of the file at path, when it can be read.
    virtual std::optional<qint64> fileSize(const QString &path) const = 0;
    // Writes data as a new file at path. The bytes go to a temporary file in the same folder
    // first and take the final name only when complete and on disk, folder entry included,
    // so neither a failure nor a power cut leaves a partial file under the name. Fails
    // with an error of the kind alreadyExists, and changes nothing, when path is taken.
    virtual Expected<void> createFile(const QString &path, const QByteArray &data) = 0;
    // Deletes the temporary files that createFile calls cut short by a crash left in
    // folder, once untouched for a minute; nothing else. How many went.
    virtual int removeAbandonedTemporaryFiles(const QString &folder) = 0;
    // Deletes the file at path at once (never a folder): only for a file this program has
    // just written and must take back, never for anything the user has seen.
    virtual Expected<void> removeFile(const QString &path) = 0;
    // Moves the item at path to the user's Trash; on failure it stays where it was.
    virtual Expected<void> moveToTrash(const QString &path) = 0;
};
