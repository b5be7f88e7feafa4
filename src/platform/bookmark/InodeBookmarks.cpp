/*
 * Turns a folder path into a compact JSON record and reads it back. Creating and resolving take
 * device and inode from the same stat helper, so the two identities can be compared as text. A
 * mismatch still returns the path, only marked stale. The access check works on a path alone and
 * keeps no state between calls.
 */
#include "platform/bookmark/InodeBookmarks.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1StringView pathKey("path");
const QLatin1StringView deviceKey("device");
const QLatin1StringView inodeKey("inode");

struct FileIdentity
{
    QString device;
    QString inode;
};

Expected<FileIdentity> identityOf(const QString &path)
{
    // stat follows symbolic links, so a link to a folder gets the identity of its target.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return PlatformError{
            QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    // Kept as text: JSON numbers are doubles and would round large inode numbers.
    return FileIdentity{QString::number(quint64(status.st_dev)),
                        QString::number(quint64(status.st_ino))};
}

} // namespace

Expected<QByteArray> InodeBookmarks::createBookmark(const QString &folderPath)
{
    // Made absolute so that the record doesn't depend on the working directory; "/home/a/../b" is
    // stored as "/home/b".
    const QString path = QDir::cleanPath(QDir(folderPath).absolutePath());
    const Expected<FileIdentity> identity = identityOf(path);
    if (!identity)
        return PlatformError{identity.errorDescription()};
    const QJsonObject record{
        {pathKey, path}, {deviceKey, identity->device}, {inodeKey, identity->inode}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

Expected<Bookmarks::Resolved> InodeBookmarks::resolveBookmark(const QByteArray &data)
{
    // Malformed JSON gives an empty object, hence an empty path, which the check below refuses.
    const QJsonObject record = QJsonDocument::fromJson(data).object();
    const QString path = record.value(pathKey).toString();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return PlatformError{QStringLiteral("The bookmark data is not valid")};
    const Expected<FileIdentity> identity = identityOf(path);
    if (!identity)
        return PlatformError{identity.errorDescription()};
    // A record without device or inode reads as empty text, which equals no number, so it counts
    // as stale.
    const bool isStale = identity->device != record.value(deviceKey).toString() ||
                         identity->inode != record.value(inodeKey).toString();
    return Resolved{path, isStale};
}

bool InodeBookmarks::startAccessing(const QString &folderPath)
{
    const QByteArray path = QFile::encodeName(folderPath);
    struct stat status = {};
    // Execute permission is needed as well, since without it entries inside the folder can't be
    // reached.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(path.constData(), R_OK | W_OK | X_OK) == 0;
}

// Nothing stays open on this system: access is checked when it starts.
void InodeBookmarks::stopAccessing(const QString &) {}
