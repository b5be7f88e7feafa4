/*
 * Puts a path through a chain of checks, each with its own outcome, and reaches the file manager's
 * Trash call only when all of them pass. The path's form is judged before the disk is asked about
 * it, and the kind of entry before its name.
 */
#include "model/CaptureFileTrash.h"

#include "model/ScreenshotFileNamer.h"
#include "platform/files/FileManager.h"

#include <QDir>
#include <QFileInfo>

CaptureFileTrash::Outcome CaptureFileTrash::moveToTrash(FileManager &files, const QString &path)
{
    using Kind = FileManager::EntryKind;
    // A relative path means whatever the working folder holds under that name.
    if (!QDir::isAbsolutePath(path))
        return {Result::failed, QStringLiteral("its path is not absolute, so it is left alone")};
    // A missing file is kept apart from a failure because a clean-up counts it as removed, while a
    // failed capture stays in the library.
    switch (files.entryKind(path)) {
    case Kind::none:
        return {Result::missing, {}};
    case Kind::symbolicLink:
        return {Result::failed, QStringLiteral("it is a symbolic link, which is left alone")};
    case Kind::folder:
        return {Result::failed, QStringLiteral("it is a folder, which is left alone")};
    case Kind::other:
        return {Result::failed, QStringLiteral("it is not a regular file, so it is left alone")};
    case Kind::regularFile:
        break;
    }
    // Only the last path component is tested, so the folder the capture lies in plays no part.
    if (!ScreenshotFileNamer::isCaptureFileName(QFileInfo(path).fileName()))
        return {Result::failed, QStringLiteral("it is not a capture file of Tessarine, so it is "
                                               "left alone")};
    if (const auto moved = files.moveToTrash(path); !moved)
        return {Result::failed, moved.errorDescription()};
    return {Result::moved, {}};
}
