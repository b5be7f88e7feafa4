/*
 * Keeps one process per library folder with an flock, and lets later starts reach the lock holder
 * through a local socket. tryBecomeRunningInstance() has to succeed before listen(), because
 * listen() removes whatever socket file lies at the path. A later start sends one line through
 * plain POSIX calls; answer() checks the peer's user and arms a deadline, and readRequest()
 * acknowledges the line, emits the signal and disconnects. Both sides derive the socket path from
 * the library folder and the runtime folder.
 */
#include "app/SingleInstance.h"

#include "platform/log/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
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
    // lstat doesn't follow a symbolic link, so a link fails the directory test even when its
    // target is a private folder. Mode 0750 fails too: 0750 & 077 is 050.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Someone else's folder, or one others can enter, could hand our socket to them.
bool isUsableFolder(const QString &path)
{
    if (isPrivateFolder(path))
        return true;
    tessarineLog(QStringLiteral("Not using %1 for other starts to reach this one: it is not "
                                "a folder of this user's alone")
                     .arg(path));
    return false;
}

bool makePrivateFolder(const QString &path)
{
    // The result of mkdir needs no test: the check below looks at what is really there, including
    // a folder another process made in between.
    if (!QFileInfo::exists(path))
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isUsableFolder(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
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
    // The >= leaves a byte for the terminating zero, which the zeroed address supplies.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 ||
        ::connect(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return false;
    // Bounds the read of the reply, so a listener that never answers holds that read for about two
    // seconds.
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
    // The kernel records these credentials for the connected peer, so the user id doesn't depend
    // on anything the peer sends.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &libraryFolder, const QString &runtimeFolder,
                               QObject *parent)
    : QObject(parent), m_libraryFolder(libraryFolder), m_folder(runtimeFolder)
{
}

SingleInstance::~SingleInstance()
{
    // Closing the server before the lock goes keeps the next instance from binding the same path
    // while this one still removes its socket.
    if (m_server)
        m_server->close();
    if (m_lock >= 0)
        ::close(m_lock);
}

QString SingleInstance::folderFor(const QString &xdgRuntimeDir)
{
    // An unusable runtime folder leads to the temporary one, but an unusable tessarine folder
    // inside a good one gives an empty string, without that fallback.
    if (!xdgRuntimeDir.isEmpty() && isUsableFolder(xdgRuntimeDir)) {
        const QString folder = QDir(xdgRuntimeDir).filePath(QStringLiteral("tessarine"));
        return makePrivateFolder(folder) ? folder : QString();
    }
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("tessarine-%1").arg(::getuid()));
    return makePrivateFolder(folder) ? folder : QString();
}

QString SingleInstance::lockPath() const
{
    return QDir(m_libraryFolder).filePath(QStringLiteral("Tessarine.lock"));
}

QString SingleInstance::socketPath() const
{
    // Sixteen hex digits of the hash keep the file name the same length however long the library
    // path is, which matters as a socket address holds only a short path.
    const QByteArray library = QFile::encodeName(QDir(m_libraryFolder).absolutePath());
    const QByteArray tag =
        QCryptographicHash::hash(library, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(m_folder).filePath(
        QStringLiteral("instance-%1.socket").arg(QString::fromLatin1(tag)));
}

Expected<bool> SingleInstance::tryBecomeRunningInstance(std::chrono::milliseconds wait)
{
    QDir().mkpath(m_libraryFolder);
    // An flock ends with the process however it ends, kill -9 included, and is never
    // passed on to a program this one starts.
    const int lock =
        ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return PlatformError(lockPath() + QStringLiteral(": ") + systemError());
    QElapsedTimer elapsed;
    elapsed.start();
    while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another holder and EINTR an interrupted call; both go on to the wait
        // below. With a wait of 0 the lock is tried once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // Built before close(), which may overwrite errno.
            const PlatformError error(lockPath() + QStringLiteral(": ") + systemError());
            ::close(lock);
            return error;
        }
        if (elapsed.elapsed() >= wait.count()) {
            ::close(lock);
            return false;
        }
        QThread::msleep(20);
    }
    m_lock = lock;
    return true;
}

bool SingleInstance::listen()
{
    if (m_folder.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the library's lock, so a socket of this library left behind belongs to an
    // instance that ended.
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
            socket->deleteLater();
            continue;
        }
        // A later start sends its one short line at once; a connection that sends nothing,
        // or more than a line, is not one of ours and holds nothing of ours for long.
        socket->setReadBufferSize(maxRequestLength);
        // The socket owns the timer, so deleting the socket also cancels the deadline.
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        deadline->start(m_requestTimeout);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    // A line may arrive in pieces; this returns and the next readyRead tries again.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= maxRequestLength) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const QByteArray request = socket->readLine(maxRequestLength + 1);
    if (request == showLibraryRequest) {
        socket->write(acknowledgement);
        // The reply goes out before the signal, since directly connected handlers run inside the
        // emit and the asking process waits only briefly.
        socket->flush();
        emit showLibraryRequested();
    }
    socket->disconnectFromServer();
}

bool SingleInstance::askRunningInstanceToShowLibrary(std::chrono::milliseconds timeout) const
{
    if (m_folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(socketPath());
    QElapsedTimer elapsed;
    elapsed.start();
    while (true) {
        // Tried at least once, even with a timeout of 0. The limit is checked between attempts, so
        // one waiting for its reply can overrun it.
        if (sendRequest(path))
            return true;
        if (elapsed.elapsed() >= timeout.count())
            return false;
        QThread::msleep(50);
    }
}
