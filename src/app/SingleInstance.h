#pragma once

#include "platform/Expected.h"

#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// One Tessarine per library. The running instance holds a lock on a file beside the record
// store, so that two instances never open one store, whatever their environment says; a
// second start finds it taken, asks the running one over a local socket in the user's
// runtime folder to show its library window, and ends. Only connections from processes of
// the same user are answered, each with one short line within a few seconds.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    // The longest request line read; a connection that sends more without ending its line
    // is closed.
    static constexpr qsizetype maxRequestLength = 4096;

    // libraryFolder: the record store's folder, where the lock lives. runtimeFolder: where
    // the socket lives (see folderFor()); empty when there is no safe one, and then later
    // starts can't reach this one.
    SingleInstance(const QString &libraryFolder, const QString &runtimeFolder,
                   QObject *parent = nullptr);
    ~SingleInstance() override;

    // The folder for the socket: $XDG_RUNTIME_DIR/tessarine, else a private folder of this
    // user in the temporary folder. A folder that is not this user's alone is never used
    // (logged); empty when no safe folder can be had.
    static QString folderFor(const QString &xdgRuntimeDir);

    // Takes the library's lock, waiting up to wait for an instance that is ending (a
    // relaunch): true when this is the running instance now, false when another holds the
    // lock, an error when the lock file can't be made or locked.
    Expected<bool>
    tryBecomeRunningInstance(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // Running instance only: starts answering later starts. False when it cannot listen.
    bool listen();
    // A later start: asks the running instance to show its library window, trying for up to
    // timeout while that instance is still starting. False when no instance answered.
    bool askRunningInstanceToShowLibrary(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

    QString lockPath() const;
    // One socket per library, so instances on two libraries don't take each other's.
    QString socketPath() const;

    // How long a connection may take to send its request line; a few seconds unless a test
    // says otherwise.
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }

signals:
    // Another start of Tessarine asked this instance to come forward.
    void showLibraryRequested();

private:
    void answer();
    void readRequest(QLocalSocket *socket);

    QString m_libraryFolder;
    QString m_folder;
    int m_lock = -1;
    QLocalServer *m_server = nullptr;
    std::chrono::milliseconds m_requestTimeout = std::chrono::seconds(3);
};
