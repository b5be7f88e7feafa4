#include "app/SingleInstance.h"

#include "platform/log/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QByteArray showLibraryRequest = QByteArrayLiteral("show-library\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

// A folder of ours that nobody else can read or write.
bool isPrivateFolder(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool makePrivateFolder(const QString &path)
{
    if (!QFileInfo::exists(path))
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isPrivateFolder(path);
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Plain POSIX, since a later start asks before any Qt application object exists.
bool sendRequest(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 ||
        ::connect(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return false;
    timeval timeout{2, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::write(socket.get(), showLibraryRequest.constData(), size_t(showLibraryRequest.size())) !=
        showLibraryRequest.size())
        return false;
    char reply[8] = {};
    const ssize_t read = ::read(socket.get(), reply, sizeof reply);
    return read > 0 && QByteArray(reply, int(read)) == acknowledgement;
}

bool isSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &runtimeFolder, QObject *parent)
    : QObject(parent), m_folder(runtimeFolder)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::folderFor(const QString &xdgRuntimeDir)
{
    if (!xdgRuntimeDir.isEmpty() && isPrivateFolder(xdgRuntimeDir)) {
        const QString folder = QDir(xdgRuntimeDir).filePath(QStringLiteral("tessarine"));
        return makePrivateFolder(folder) ? folder : QString();
    }
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("tessarine-%1").arg(::getuid()));
    return makePrivateFolder(folder) ? folder : QString();
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("instance.socket"));
}

bool SingleInstance::tryBecomeRunningInstance(std::chrono::milliseconds wait)
{
    if (m_folder.isEmpty())
        return true; // Nowhere safe to coordinate: run on our own rather than not at all.
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("instance.lock")));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(int(wait.count())))
        return true;
    m_lock.reset();
    return false;
}

bool SingleInstance::listen()
{
    if (m_folder.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left behind belongs to an instance that ended.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        tessarineLog(QStringLiteral("Failed to listen for other starts: ") +
                     m_server->errorString());
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine(64);
            if (request == showLibraryRequest) {
                socket->write(acknowledgement);
                socket->flush();
                emit showLibraryRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningInstanceToShowLibrary(std::chrono::milliseconds timeout) const
{
    if (m_folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(socketPath());
    QElapsedTimer elapsed;
    elapsed.start();
    while (true) {
        if (sendRequest(path))
            return true;
        if (elapsed.elapsed() >= timeout.count())
            return false;
        QThread::msleep(50);
    }
}
