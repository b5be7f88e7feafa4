#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLockFile;

// One Tessarine per user session. The running instance holds a lock file and listens on a
// local socket in the user's runtime folder; a second start finds the lock taken, asks the
// running one over the socket to show its library window and ends. Only connections from
// processes of the same user are answered.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    // runtimeFolder: where the lock and the socket live ($XDG_RUNTIME_DIR); see folderFor().
    explicit SingleInstance(const QString &runtimeFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The folder for the lock and the socket: $XDG_RUNTIME_DIR/tessarine, else a private
    // folder of this user in the temporary folder. Empty when no safe folder can be made.
    static QString folderFor(const QString &xdgRuntimeDir);

    // Takes the lock of the running instance, waiting up to wait for an instance that is
    // ending (a relaunch); false when another instance holds it.
    bool tryBecomeRunningInstance(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // Running instance only: starts answering later starts. False when it cannot listen.
    bool listen();
    // A later start: asks the running instance to show its library window, trying for up to
    // timeout while that instance is still starting. False when no instance answered.
    bool askRunningInstanceToShowLibrary(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

    QString socketPath() const;

signals:
    // Another start of Tessarine asked this instance to come forward.
    void showLibraryRequested();

private:
    void answer();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
