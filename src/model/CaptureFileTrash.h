#pragma once

#include <QString>

class FileManager;

// Moves one capture's file to the Trash, but only a file that is one: a regular file
// (a symbolic link is never followed, a folder never taken) at an absolute path, named as
// Tessarine names its captures. A record may hold any path, an edited or an old store's
// among them, and the Trash must never take what the user keeps elsewhere. Main thread
// only.
class CaptureFileTrash final
{
public:
    enum class Result {
        // The file is in the Trash.
        moved,
        // Nothing is at the path.
        missing,
        // What is there stays where it is; reason says why.
        failed,
    };
    struct Outcome
    {
        Result result;
        QString reason;
    };

    static Outcome moveToTrash(FileManager &files, const QString &path);
};
