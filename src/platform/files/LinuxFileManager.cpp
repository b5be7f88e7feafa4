#include "platform/files/LinuxFileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

PlatformError writeError(const QString &path, int error)
{
    return PlatformError(QStringLiteral("The file “%1” couldn’t be saved: %2")
                             .arg(QFileInfo(path).fileName(), systemMessage(error)));
}

// Writes all of data to fd, retrying short and interrupted writes; 0 or errno.
int writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

// Gives the complete temporary file its final name unless that name is taken: rename
// without replacing where the file system has it, else a hard link, else (FAT and the like)
// a check and a rename. 0 or errno; EEXIST when the name is taken.
int publish(const QByteArray &temporary, const QByteArray &final)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, final.constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(temporary.constData(), final.constData()) == 0) {
        ::unlink(temporary.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    struct stat existing;
    if (::lstat(final.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(temporary.constData(), final.constData()) == 0 ? 0 : errno;
}

// Makes the folder's entries durable: a new name lives in the folder, not in the file, so
// until the folder is synced a power cut can lose a name the store already records.
// 0 or errno; a file system that can't sync folders (EINVAL) has nothing more to give.
int syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// The name createFile's temporary files get (mkostemp fills in letters and digits), and
// nothing else that could be in a captures folder.
constexpr char temporaryPrefix[] = ".tessarine-";
constexpr int temporarySuffixLength = 6;

bool isTemporaryName(const char *name)
{
    if (std::strncmp(name, temporaryPrefix, sizeof temporaryPrefix - 1) != 0)
        return false;
    const char *suffix = name + sizeof temporaryPrefix - 1;
    int length = 0;
    for (; suffix[length] != '\0'; ++length) {
        if (!std::isalnum(static_cast<unsigned char>(suffix[length])))
            return false;
    }
    return length == temporarySuffixLength;
}

// The permissions a file created the ordinary way would get (mkostemp makes it 0600).
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool LinuxFileManager::exists(const QString &path) const
{
    return QFileInfo::exists(path);
}

FileManager::EntryKind LinuxFileManager::entryKind(const QString &path) const
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return EntryKind::none;
    if (S_ISREG(status.st_mode))
        return EntryKind::regularFile;
    if (S_ISLNK(status.st_mode))
        return EntryKind::symbolicLink;
    if (S_ISDIR(status.st_mode))
        return EntryKind::folder;
    return EntryKind::other;
}

Expected<void> LinuxFileManager::createDirectories(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (!error)
        return {};
    return PlatformError(QStringLiteral("The folder “%1” couldn’t be created: %2")
                             .arg(path, QString::fromStdString(error.message())));
}

std::optional<qint64> LinuxFileManager::fileSize(const QString &path) const
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_size);
}

Expected<void> LinuxFileManager::createFile(const QString &path, const QByteArray &data)
{
    const QByteArray final = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QByteArray temporary = folder + '/' + temporaryPrefix + QByteArray(temporarySuffixLength, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return writeError(path, errno);

    int error = ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    if (error == 0)
        error = writeAll(fd, data);
    // The name must never point at a file whose bytes a crash could still lose.
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = publish(temporary, final);
    if (error == 0) {
        error = syncFolder(folder);
        if (error == 0)
            return {};
        // Its name may not survive: better no file than a record that may point at none.
        ::unlink(final.constData());
        return writeError(path, error);
    }

    ::unlink(temporary.constData());
    if (error == EEXIST) {
        return PlatformError(
            QStringLiteral("The file “%1” already exists.").arg(QFileInfo(path).fileName()),
            PlatformError::Kind::alreadyExists);
    }
    return writeError(path, error);
}

int LinuxFileManager::removeAbandonedTemporaryFiles(const QString &folder)
{
    DIR *directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return 0;
    // A save in progress (another instance's, say) changes its file all the time; one
    // untouched for a minute was left by a process that ended mid-write.
    const time_t abandonedBefore = ::time(nullptr) - 60;
    int removed = 0;
    while (const dirent *entry = ::readdir(directory)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat status;
        if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            status.st_mtime >= abandonedBefore)
            continue;
        if (::unlinkat(::dirfd(directory), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}

Expected<void> LinuxFileManager::removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return {};
    return PlatformError(QStringLiteral("The file “%1” couldn’t be removed: %2")
                             .arg(QFileInfo(path).fileName(), systemMessage(errno)));
}

Expected<void> LinuxFileManager::moveToTrash(const QString &path)
{
    // Without the data folder Qt cannot find the home Trash and quietly moves the file
    // into the current working folder instead, reporting success.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

    QFile file(path);
    const bool moved = file.moveToTrash();
    const QString pathInTrash = file.fileName();
    if (moved && QFileInfo(pathInTrash).isAbsolute())
        return {};
    if (moved) {
        // Put the file back where the user had it.
        ::rename(QFile::encodeName(pathInTrash).constData(), QFile::encodeName(path).constData());
        return PlatformError(
            QStringLiteral("No Trash folder was found for “%1”.").arg(QFileInfo(path).fileName()));
    }
    return PlatformError(file.errorString());
}
