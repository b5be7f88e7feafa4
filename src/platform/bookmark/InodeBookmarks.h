#pragma once

#include "platform/bookmark/Bookmarks.h"

// Bookmarks as a small JSON record of the folder's path, device and inode. Resolving fails
// when nothing is at the path any more; a bookmark is stale when something else is there
// now (another inode). Access opens when the path is a folder we can read and write.
class InodeBookmarks final : public Bookmarks
{
public:
    Expected<QByteArray> createBookmark(const QString &folderPath) override;
    Expected<Resolved> resolveBookmark(const QByteArray &data) override;
    bool startAccessing(const QString &folderPath) override;
    void stopAccessing(const QString &folderPath) override;
};
