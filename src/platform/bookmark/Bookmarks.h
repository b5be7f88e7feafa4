#pragma once

#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

// Bookmarks that let the application reach a folder the user picked, and the access that
// is open while it uses one. Called on the main thread.
class Bookmarks
{
public:
    struct Resolved
    {
        QString path;
        // The bookmark still leads somewhere, but should be made anew.
        bool isStale = false;
    };

    virtual ~Bookmarks() = default;

    // Bookmark data for an existing folder; fails when the folder can't be reached.
    virtual Expected<QByteArray> createBookmark(const QString &folderPath) = 0;
    // Where the data leads; fails for data that is no bookmark or leads nowhere now.
    virtual Expected<Resolved> resolveBookmark(const QByteArray &data) = 0;
    // Opens access to the folder; false when it can't be opened.
    virtual bool startAccessing(const QString &folderPath) = 0;
    virtual void stopAccessing(const QString &folderPath) = 0;
};
