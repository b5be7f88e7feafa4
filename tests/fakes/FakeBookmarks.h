/*
 * Keeps no table of bookmarks: the path travels inside the data, so data built with dataFor
 * resolves even if createBookmark never made it. The failure sets are looked up at each call, so a
 * test may change them between calls.
 */
#pragma once

#include "platform/bookmark/Bookmarks.h"

#include <QSet>
#include <QStringList>

// Bookmarks whose data is "bookmark:" + the path. A test makes creation, resolution or
// access fail for chosen paths, marks bookmarks stale, and sees which access is open.
class FakeBookmarks final : public Bookmarks
{
public:
    static QByteArray dataFor(const QString &path) { return "bookmark:" + path.toUtf8(); }

    Expected<QByteArray> createBookmark(const QString &folderPath) override
    {
        // Noted before the failure check, so refused attempts are listed too.
        created << folderPath;
        if (failCreating.contains(folderPath))
            return PlatformError{QStringLiteral("cannot bookmark ") + folderPath};
        return dataFor(folderPath);
    }

    Expected<Resolved> resolveBookmark(const QByteArray &data) override
    {
        if (!data.startsWith("bookmark:"))
            return PlatformError{QStringLiteral("not a bookmark")};
        // The prefix is nine bytes: "bookmark:/a" gives "/a".
        const QString path = QString::fromUtf8(data.mid(9));
        if (unresolvable.contains(path))
            return PlatformError{QStringLiteral("gone")};
        return Resolved{path, stale.contains(path)};
    }

    bool startAccessing(const QString &folderPath) override
    {
        if (denyAccess.contains(folderPath))
            return false;
        open << folderPath;
        return true;
    }

    void stopAccessing(const QString &folderPath) override
    {
        // As open is a set, one stop undoes two starts of the same path, while stopped gains an
        // entry at every call, even without a start.
        open.remove(folderPath);
        stopped << folderPath;
    }

    QSet<QString> failCreating;
    QSet<QString> unresolvable;
    QSet<QString> stale;
    QSet<QString> denyAccess;
    QStringList created;
    QStringList stopped;
    QSet<QString> open;
};
