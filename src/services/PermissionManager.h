#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ScreenCaptureAccess;
class Task;
class Workspace;

// The application's view of the screen-recording permission: a cached flag that its users
// refresh from the preflight when they care, a poll that waits for the grant, the settings
// page where the user grants it, and the relaunch that applies it. Main thread only.
class PermissionManager final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("platform/tasks/Task.h")
    Q_PROPERTY(bool screenRecordingGranted READ isScreenRecordingGranted WRITE
                   setScreenRecordingGranted NOTIFY screenRecordingGrantedChanged FINAL)
    Q_PROPERTY(
        Task *pollingTask READ pollingTask WRITE setPollingTask NOTIFY pollingTaskChanged FINAL)

public:
    // Starts a program detached; the error's description when it could not be started.
    using Launcher =
        std::function<std::optional<QString>(const QString &program, const QStringList &arguments)>;

    // The flag starts as the preflight's answer. access and workspace outlive the manager.
    PermissionManager(ScreenCaptureAccess &access, Workspace &workspace, QObject *parent = nullptr);
    ~PermissionManager() override;

    bool isScreenRecordingGranted() const { return m_screenRecordingGranted; }
    void setScreenRecordingGranted(bool granted);
    // The running poll, if any; it is a child of the manager. Callers stop a poll by
    // cancelling it and setting this to null.
    Task *pollingTask() const { return m_pollingTask; }
    void setPollingTask(Task *task);

    // Asks for the permission (the system may ask the user once); stores and returns the answer.
    Q_INVOKABLE bool requestAccess();
    // Replaces any running poll by one that checks the preflight every 1.5 seconds, the first
    // time 1.5 seconds from now, and calls onGranted once, on the main thread, when granted.
    void startPolling(std::function<void()> onGranted);
    // The same for the views: pollGranted() follows, once, when the permission is granted.
    Q_INVOKABLE void startPollingForGrant();
    // Cancels the running poll, if any, and forgets it.
    Q_INVOKABLE void stopPolling();
    // Stores the preflight's answer in the flag (observers hear only of a change).
    Q_INVOKABLE void refreshPermissionState();
    // Opens the desktop's settings page nearest to screen recording; nothing when it has none.
    Q_INVOKABLE void openScreenRecordingSettings();
    // Starts a new instance of this program with its arguments and a marker that makes it
    // wait for this process to end, then quits. When the new instance cannot be started it
    // logs why and keeps running, so the user is never left without the application.
    // Returns whether the new instance started.
    Q_INVOKABLE bool relaunchApplication();

    // For tests: how the new instance is started and how this one quits.
    void setRelaunchHandlers(Launcher launch, std::function<void()> quit);

signals:
    void screenRecordingGrantedChanged();
    void pollGranted();
    void pollingTaskChanged();

private:
    ScreenCaptureAccess &m_access;
    Workspace &m_workspace;
    bool m_screenRecordingGranted = false;
    QPointer<Task> m_pollingTask;
    Launcher m_launch;
    std::function<void()> m_quit;
};
