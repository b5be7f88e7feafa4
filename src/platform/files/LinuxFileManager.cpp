#include "platform/files/LinuxFileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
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

FileError writeError(const QString &path, int error)
{
    return FileError(FileError::Code::writeFailed,
                     QStringLiteral("The file “%1” couldn’t be saved: %2")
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

std::optional<FileError> LinuxFileManager::createDirectories(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (!error)
        return std::nullopt;
    return FileError(FileError::Code::folderNotCreated,
                     QStringLiteral("The folder “%1” couldn’t be created: %2")
                         .arg(path, QString::fromStdString(error.message())));
}

std::optional<qint64> LinuxFileManager::fileSize(const QString &path) const
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_size);
}

std::optional<FileError> LinuxFileManager::createFile(const QString &path, const QByteArray &data)
{
    const QByteArray final = QFile::encodeName(path);
    QByteArray temporary =
        QFile::encodeName(QFileInfo(path).absolutePath() + QStringLiteral("/.tessarine-XXXXXX"));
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
    if (error == 0)
        return std::nullopt;

    ::unlink(temporary.constData());
    if (error == EEXIST) {
        return FileError(
            FileError::Code::alreadyExists,
            QStringLiteral("The file “%1” already exists.").arg(QFileInfo(path).fileName()));
    }
    return writeError(path, error);
}

std::optional<FileError> LinuxFileManager::removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return std::nullopt;
    return FileError(FileError::Code::writeFailed,
                     QStringLiteral("The file “%1” couldn’t be removed: %2")
                         .arg(QFileInfo(path).fileName(), systemMessage(errno)));
}

std::optional<FileError> LinuxFileManager::moveToTrash(const QString &path)
{
    // Without the data folder Qt cannot find the home Trash and quietly moves the file
    // into the current working folder instead, reporting success.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

    QFile file(path);
    const bool moved = file.moveToTrash();
    const QString pathInTrash = file.fileName();
    if (moved && QFileInfo(pathInTrash).isAbsolute())
        return std::nullopt;
    if (moved) {
        // Put the file back where the user had it.
        ::rename(QFile::encodeName(pathInTrash).constData(), QFile::encodeName(path).constData());
        return FileError(
            FileError::Code::trashFailed,
            QStringLiteral("No Trash folder was found for “%1”.").arg(QFileInfo(path).fileName()));
    }
    return FileError(FileError::Code::trashFailed, file.errorString());
}
