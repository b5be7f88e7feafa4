/*
 * Caches the screen-recording permission as one flag and keeps it current in three ways: an
 * explicit request, a refresh and a repeating poll. These write it through
 * setScreenRecordingGranted(), so observers are told of changes alone. A poll is a chain of single
 * sleeps on a Task owned by the manager, where a check that finds no grant schedules the next one.
 * Relaunching starts the new instance first and queues the quit only once that has worked.
 */
#include "services/PermissionManager.h"

#include "platform/captureaccess/ScreenCaptureAccess.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "platform/workspace/Workspace.h"
#include "services/InstanceHandover.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds pollInterval = 1500ms;

const QString screenRecordingSettingsAddress =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");

std::optional<QString> startDetached(const QString &program, const QStringList &arguments)
{
    // An object rather than the static call, so that errorString() can be read after a failure.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return std::nullopt;
    return process.errorString();
}

// One check of the poll, then the next sleep; ends when granted or when the manager is gone.
void scheduleCheck(Task *task, QPointer<PermissionManager> manager, ScreenCaptureAccess *access,
                   std::function<void()> onGranted)
{
    task->sleep(
        pollInterval,
        [task, manager, access, onGranted = std::move(onGranted)]() mutable {
            // The manager is tested first because the task is its child: once the manager is gone,
            // the task pointer must not be followed.
            if (!manager || task->isCancelled())
                return;
            const bool granted = access->preflight();
            manager->setScreenRecordingGranted(granted);
            if (granted) {
                if (onGranted)
                    onGranted();
                return;
            }
            // The callback moves on to the next check, which is why this lambda is mutable; it
            // must not run twice.
            scheduleCheck(task, manager, access, std::move(onGranted));
        },
        Task::Clock::boot);
}

} // namespace

PermissionManager::PermissionManager(ScreenCaptureAccess &access, Workspace &workspace,
                                     QObject *parent)
    : QObject(parent), m_access(access), m_workspace(workspace),
      m_screenRecordingGranted(access.preflight()), m_launch(startDetached),
      m_quit([] { QCoreApplication::quit(); })
{
}

PermissionManager::~PermissionManager() = default;

void PermissionManager::setScreenRecordingGranted(bool granted)
{
    // The poll calls this after every check; without the early return a refused permission would
    // signal every 1.5 seconds.
    if (m_screenRecordingGranted == granted)
        return;
    m_screenRecordingGranted = granted;
    emit screenRecordingGrantedChanged();
}

void PermissionManager::setPollingTask(Task *task)
{
    if (m_pollingTask == task)
        return;
    m_pollingTask = task;
    emit pollingTaskChanged();
}

bool PermissionManager::requestAccess()
{
    // The preflight is asked only when the request answers false, and its yes then counts.
    const bool granted = m_access.request() || m_access.preflight();
    setScreenRecordingGranted(granted);
    return m_screenRecordingGranted;
}

void PermissionManager::startPolling(std::function<void()> onGranted)
{
    if (m_pollingTask) {
        // Cancelled first, so that a check waking before the deferred delete returns at once. The
        // delete is deferred because onGranted, which runs inside the task's callback, may start a
        // new poll.
        m_pollingTask->cancel();
        m_pollingTask->deleteLater();
    }
    // A child of the manager: it goes with it, so it never outlives what it checks.
    auto *task = new Task(this);
    setPollingTask(task);
    scheduleCheck(task, QPointer<PermissionManager>(this), &m_access, std::move(onGranted));
}

void PermissionManager::startPollingForGrant()
{
    startPolling([this] { emit pollGranted(); });
}

void PermissionManager::stopPolling()
{
    if (m_pollingTask) {
        m_pollingTask->cancel();
        m_pollingTask->deleteLater();
    }
    setPollingTask(nullptr);
}

void PermissionManager::refreshPermissionState()
{
    setScreenRecordingGranted(m_access.preflight());
}

void PermissionManager::openScreenRecordingSettings()
{
    if (QUrl(screenRecordingSettingsAddress).isValid())
        m_workspace.openSettingsAddress(screenRecordingSettingsAddress);
}

bool PermissionManager::relaunchApplication()
{
    const QStringList arguments = InstanceHandover::argumentsForNewInstance(
        QCoreApplication::arguments(), QCoreApplication::applicationPid());
    // The optional holds an error, so a value means failure and an empty one goes on to the quit.
    if (const std::optional<QString> error =
            m_launch(QCoreApplication::applicationFilePath(), arguments)) {
        tessarineLog(QStringLiteral("Failed to relaunch Tessarine: ") + *error);
        return false;
    }
    // Quit from the event loop, after the caller's own work has finished.
    QMetaObject::invokeMethod(
        this, [quit = m_quit] { quit(); }, Qt::QueuedConnection);
    return true;
}

void PermissionManager::setRelaunchHandlers(Launcher launch, std::function<void()> quit)
{
    m_launch = std::move(launch);
    m_quit = std::move(quit);
}
