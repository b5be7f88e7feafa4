#pragma once

// Makes a file or folder unwritable for as long as the guard lives, also for root, whom
// permission bits don't stop: as root it sets the file system's immutable flag (what
// `chattr +i` does), otherwise it takes the write bits away. Everything is put back when
// the guard goes, so the temporary folder can be removed.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(const QString &path) : m_path(QFile::encodeName(path))
    {
        struct stat status;
        if (::stat(m_path.constData(), &status) != 0)
            return;
        m_mode = status.st_mode & 07777;
        if (::geteuid() == 0) {
            m_immutable = setImmutable(true);
            m_active = m_immutable;
        } else {
            m_active = ::chmod(m_path.constData(), m_mode & ~mode_t(0222)) == 0;
        }
    }
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;
    ~ReadOnlyPath()
    {
        if (!m_active)
            return;
        if (m_immutable)
            setImmutable(false);
        else
            ::chmod(m_path.constData(), m_mode);
    }

    // False when the path could not be made read-only here (a file system without the
    // immutable flag, say); the test should skip then.
    bool isActive() const { return m_active; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    mode_t m_mode = 0;
    bool m_immutable = false;
    bool m_active = false;
};
